/*
 * Publishes launcher progress as Update signals and remembers in m_sent the last value shown, or
 * -1 while hidden, so repeated or tiny changes and repeated clears send nothing.
 */
#include "launcherprogress.h"

#include <QDBusMessage>

#include <algorithm>
#include <cmath>

namespace {

constexpr auto entryInterface = "com.canonical.Unity.LauncherEntry";
constexpr auto entryPath = "/org/rapiko/file/LauncherEntry";

} // namespace

LauncherProgress::LauncherProgress(QString desktopFileId, QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_appUri(QStringLiteral("application://") + desktopFileId)
    , m_bus(std::move(bus))
{ }

void LauncherProgress::setProgress(double fraction)
{
    // NaN and infinities become 0, and other values are clamped, so 1.7 is sent as 1.
    const double value = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    // After 0.50 was sent, 0.505 is dropped and 0.52 goes out; after a clear, the first value
    // always goes.
    if (m_sent >= 0 && std::abs(value - m_sent) < 0.01)
        return;
    m_sent = value;
    send({ { QStringLiteral("progress"), value }, { QStringLiteral("progress-visible"), true } });
}

void LauncherProgress::clearProgress()
{
    if (m_sent < 0)
        return;
    m_sent = -1;
    send({ { QStringLiteral("progress"), 0.0 }, { QStringLiteral("progress-visible"), false } });
}

void LauncherProgress::send(const QVariantMap &properties)
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage update = QDBusMessage::createSignal(
        QLatin1StringView(entryPath), QLatin1StringView(entryInterface), QStringLiteral("Update"));
    update << m_appUri << properties;
    m_bus.send(update);
}
