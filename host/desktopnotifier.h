#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// Desktop notifications through org.freedesktop.Notifications on the session bus. Without a bus or a
// notification service the call goes nowhere and nothing waits for it.
class DesktopNotifier : public QObject
{
    Q_OBJECT

public:
    explicit DesktopNotifier(QString applicationName = QStringLiteral("Rapiko File"),
        QString iconName = QStringLiteral("rapiko-file"), QDBusConnection bus = QDBusConnection::sessionBus(),
        QObject *parent = nullptr);

    void notify(const QString &title, const QString &body);

private:
    QString m_applicationName;
    QString m_iconName;
    QDBusConnection m_bus;
};
