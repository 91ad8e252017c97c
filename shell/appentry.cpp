#include "appentry.h"

#include "appobjects.h"
#include "rapikoappstate.h"
#include "rapikohomestate.h"

#include <QGuiApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickView>

namespace Rapiko {

namespace {

Q_LOGGING_CATEGORY(lcEntry, "rapiko.entry")

void readyToolkit(QQuickView &window)
{
    // The toolkit's own texts (menus, tooltips) stay in US English whatever the interface language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    window.engine()->setUiLanguage(QStringLiteral("en_US"));
    window.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));

    QGuiApplication::setApplicationDisplayName(RapikoAppState::applicationTitle());
    window.setTitle(RapikoAppState::applicationTitle());
    window.setResizeMode(QQuickView::SizeRootObjectToView);
}

bool showRoot(QQuickView &window, AppObjects &objects)
{
    window.setInitialProperties({ { QStringLiteral("appState"), QVariant::fromValue(objects.appState()) },
        { QStringLiteral("homeState"), QVariant::fromValue(objects.homeState()) } });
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

QCoro::Task<bool> main(QQuickView &window, PlatformServices services)
{
    try {
        readyToolkit(window);
        AppObjects *objects = AppObjects::build(window.engine(), services);
        co_return showRoot(window, *objects);
    } catch (const std::exception &error) {
        qCCritical(lcEntry) << "start-up failed:" << error.what();
        co_return false;
    }
}

} // namespace Rapiko
