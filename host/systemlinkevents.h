#pragma once

#include <QObject>
#include <QUrl>

// Links the operating system hands the running program as URL-open events (macOS opens links of the
// app's scheme this way), passed on when they are of the scheme.
class SystemLinkEvents : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void linkReceived(const QUrl &link);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
