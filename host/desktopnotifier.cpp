/*
 * Sends a notification as an asynchronous Notify call on the D-Bus connection given at
 * construction; no reply is awaited, so errors go unseen.
 */
#include "desktopnotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCall>

DesktopNotifier::DesktopNotifier(
    QString applicationName, QString iconName, QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_applicationName(std::move(applicationName))
    , m_iconName(std::move(iconName))
    , m_bus(std::move(bus))
{ }

void DesktopNotifier::notify(const QString &title, const QString &body)
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("Notify"));
    // Nothing is started for it: a session without a notification service simply shows none.
    call.setAutoStartService(false);
    const QVariantMap hints { { QStringLiteral("desktop-entry"), QStringLiteral("rapiko-file") } };
    // Arguments follow the Notify signature: application name, replaces-id 0 for a new
    // notification, icon, summary, body, no actions, hints, and timeout -1 for the server's
    // default.
    call << m_applicationName << uint(0) << m_iconName << title << body << QStringList() << hints << int(-1);
    m_bus.asyncCall(call);
}
