#include "appentry.h"

#include <QGuiApplication>
#include <QQuickView>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Rapiko File"));
    QGuiApplication::setOrganizationName(QStringLiteral("Rapiko"));

    QQuickView window;
    window.resize(1100, 760);
    window.setMinimumSize(QSize(720, 520));
    Rapiko::main(window);
    window.show();
    return QGuiApplication::exec();
}
