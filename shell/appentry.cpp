#include "appentry.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickView>

namespace Rapiko {

QCoro::Task<> main(QQuickView &window)
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Rapiko File"));
    window.setTitle(QStringLiteral("Rapiko File"));
    window.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    window.setResizeMode(QQuickView::SizeRootObjectToView);
    window.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Rapiko/RapikoApp.qml")));
    co_return;
}

} // namespace Rapiko
