#include "portalfolderpicker.h"

#include <QCoro/QCoroSignal>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QUrl>
#include <QWindow>

Q_LOGGING_CATEGORY(lcPortal, "rapiko.portal")

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// The portal's answer to one request, as a typed signal.
class PortalResponse : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void respond(uint code, const QVariantMap &results) { Q_EMIT answered(code, results); }

Q_SIGNALS:
    void answered(uint code, const QVariantMap &results);
};

} // namespace

PortalFolderPicker::PortalFolderPicker(QWindow &window, Rapiko::FolderPicker &fallback, QDBusConnection bus)
    : m_window(window)
    , m_fallback(fallback)
    , m_bus(std::move(bus))
{ }

QString PortalFolderPicker::parentWindowHandle() const
{
    // Wayland needs an exported handle that Qt 6.4 does not offer; the dialog then has no parent.
    if (QGuiApplication::platformName() == QLatin1StringView("xcb"))
        return QStringLiteral("x11:") + QString::number(m_window.winId(), 16);
    return QString();
}

QCoro::Task<std::optional<QString>> PortalFolderPicker::chooseFolder(QString title, QString initialFolder)
{
    if (std::optional<std::optional<QString>> answer = co_await askPortal(title, initialFolder))
        co_return *answer;
    co_return co_await m_fallback.chooseFolder(title, initialFolder);
}

QCoro::Task<std::optional<std::optional<QString>>> PortalFolderPicker::askPortal(
    QString title, QString initialFolder)
{
    if (!m_bus.isConnected())
        co_return std::nullopt;
    // The request's path is known before the call, so the answer cannot slip past.
    const QString token = QStringLiteral("rapiko%1").arg(QRandomGenerator::global()->generate());
    QString sender = m_bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    QString requestPath = portalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
    PortalResponse response;
    const auto listen = [&](const QString &path) {
        return m_bus.connect(portalService, path, QStringLiteral("org.freedesktop.portal.Request"),
            QStringLiteral("Response"), &response, SLOT(respond(uint, QVariantMap)));
    };
    listen(requestPath);

    QVariantMap options {
        { QStringLiteral("handle_token"), token },
        { QStringLiteral("directory"), true },
        { QStringLiteral("modal"), true },
        { QStringLiteral("multiple"), false },
    };
    if (!initialFolder.isEmpty())
        options.insert(QStringLiteral("current_folder"), QFile::encodeName(initialFolder) + '\0');
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath,
        QStringLiteral("org.freedesktop.portal.FileChooser"), QStringLiteral("OpenFile"));
    call << parentWindowHandle() << title << options;

    // Waits for the first signal of either kind, so the answer is caught even before the call's reply.
    std::optional<std::pair<uint, QVariantMap>> answer;
    QObject::connect(&response, &PortalResponse::answered, &response,
        [&answer](uint code, const QVariantMap &results) { answer.emplace(code, results); });
    QDBusPendingCallWatcher watcher(m_bus.asyncCall(call));
    co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    const QDBusPendingReply<QDBusObjectPath> reply = watcher;
    if (reply.isError()) {
        qCInfo(lcPortal) << "no folder dialog from the desktop portal:" << reply.error().message();
        co_return std::nullopt;
    }
    // Portals before version 0.9 choose the path themselves.
    if (reply.value().path() != requestPath) {
        requestPath = reply.value().path();
        listen(requestPath);
    }
    if (!answer)
        co_await qCoro(&response, &PortalResponse::answered);
    const auto [code, results] = *answer;
    if (code == 1)
        co_return std::optional<QString>();
    if (code == 0) {
        const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
        const QUrl chosen = uris.isEmpty() ? QUrl() : QUrl(uris.first());
        co_return chosen.isLocalFile() ? std::optional<QString>(chosen.toLocalFile()) : std::nullopt;
    }
    // The portal could not show its dialog (no file chooser behind it), so nobody has been asked yet.
    qCInfo(lcPortal) << "the desktop portal's folder dialog ended with code" << code;
    co_return std::nullopt;
}

#include "portalfolderpicker.moc"
