#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

namespace Rapiko {

// Hands a web address to the desktop's browser and notices when nothing could open it (no browser, no
// handler), which Qt's own openUrlExternally cannot tell: it only starts xdg-open. The address can then be
// copied instead.
class LinkOpener : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)

public:
    explicit LinkOpener(QObject *parent = nullptr);

    // The program given the address (xdg-open on Linux); tests put another in its place.
    static void setProgram(const QString &program);

    bool failed() const { return m_failed; }

    Q_INVOKABLE void open(const QUrl &url);
    Q_INVOKABLE void copy(const QUrl &url);

Q_SIGNALS:
    void failedChanged();

private:
    void setFailed(bool failed);

    bool m_failed = false;
};

} // namespace Rapiko
