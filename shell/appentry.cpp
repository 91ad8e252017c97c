#include "appentry.h"

#include "rapikoappstate.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickView>

namespace Rapiko {

QCoro::Task<> main(QQuickView &window)
{
    // The toolkit's own texts (menus, tooltips) stay in US English whatever the interface language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    window.engine()->setUiLanguage(QStringLiteral("en_US"));

    QGuiApplication::setApplicationDisplayName(RapikoAppState::applicationTitle());
    window.setTitle(RapikoAppState::applicationTitle());
    window.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    window.setResizeMode(QQuickView::SizeRootObjectToView);
    window.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Rapiko/RapikoApp.qml")));
    co_return;
}

} // namespace Rapiko
