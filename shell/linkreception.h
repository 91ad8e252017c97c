#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>

namespace Rapiko {

// The feed of links of the app's URL scheme that the system opened, the one that launched the program
// included. Links that arrive before anyone listens are kept and handed to the first listener.
class LinkReception : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Called by the platform side for every link it receives.
    void deliver(const QUrl &link);

    // Hands the kept links to receiver at once, then each new one, while context lives.
    void listen(QObject *context, std::function<void(const QUrl &)> receiver);

Q_SIGNALS:
    void linkReceived(const QUrl &link);

private:
    QList<QUrl> m_kept;
    bool m_heard = false;
};

} // namespace Rapiko
