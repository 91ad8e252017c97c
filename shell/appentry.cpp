#include "appentry.h"

#include "accountclient.h"
#include "appobjects.h"
#include "appstate.h"
#include "linkproblemnotice.h"
#include "linkreception.h"
#include "projectclient.h"
#include "rapikoauthgatestate.h"

#include <QGuiApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickView>

#include <QCoro/QCoroQml>

namespace Rapiko {

namespace {

Q_LOGGING_CATEGORY(lcEntry, "rapiko.entry")

void readyToolkit(QQuickView &window)
{
    // The toolkit's own texts (menus, tooltips) stay in US English whatever the interface language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    window.engine()->setUiLanguage(QStringLiteral("en_US"));
    window.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Invokables answer QML with tasks it can follow.
    QCoro::Qml::registerTypes();

    QGuiApplication::setApplicationDisplayName(AppState::applicationTitle());
    window.setTitle(AppState::applicationTitle());
    window.setResizeMode(QQuickView::SizeRootObjectToView);
}

// The stored session becomes current before anything is shown; from then on links become sessions and
// renewal follows the program's activation. A failure leaves the completed steps in place.
QCoro::Task<> connectAccountClient(AccountClient *client, PlatformServices services)
{
    try {
        QPointer<AccountClient> guard(client);
        co_await client->restore();
        if (!guard)
            co_return;
        QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, client,
            &AccountClient::applicationStateChanged);
        if (services.linkReception)
            services.linkReception->listen(client, [client](const QUrl &link) { client->handleLink(link); });
    } catch (const std::exception &) {
        // Start-up goes on: without a restored session the gate shows its card.
    }
}

bool showRoot(QQuickView &window, AppObjects &objects)
{
    window.setInitialProperties(
        { { QStringLiteral("gateState"), QVariant::fromValue(objects.gateState()) } });
    window.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Rapiko/RapikoApp.qml")));
    if (window.status() != QQuickView::Ready) {
        for (const QQmlError &error : window.errors())
            qCCritical(lcEntry).noquote() << error.toString();
        return false;
    }
    window.show();
    return true;
}

} // namespace

// The check takes any function named main for the program's entry point; this coroutine hands what it
// throws to its task. NOLINTNEXTLINE(bugprone-exception-escape)
QCoro::Task<bool> main(QQuickView &window, PlatformServices services, std::unique_ptr<AccountClient> client)
{
    try {
        readyToolkit(window);
        if (!client)
            client = buildProjectClient();
        co_await connectAccountClient(client.get(), services);
        AppObjects *objects = AppObjects::build(window.engine(), services, client.release());
        if (objects->accountClient())
            new LinkProblemNotice(objects->accountClient(), objects->messages(), objects);
        co_return showRoot(window, *objects);
    } catch (const std::exception &error) {
        qCCritical(lcEntry) << "start-up failed:" << error.what();
        co_return false;
    }
}

} // namespace Rapiko
