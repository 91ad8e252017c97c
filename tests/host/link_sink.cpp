// Stands in for a running instance: listens on the socket given, prints the first link handed to it and
// exits.
//   rapiko_link_sink SOCKET_PATH
#include "singleinstance.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2)
        return 2;
    SingleInstance instance(app.arguments().at(1));
    if (instance.claim(std::nullopt) != SingleInstance::Claim::First || !instance.listen())
        return 3;
    QObject::connect(&instance, &SingleInstance::linkReceived, &app, [](const QUrl &link) {
        QTextStream(stdout) << link.toString() << Qt::endl;
        QCoreApplication::exit(0);
    });
    QTextStream(stdout) << "listening" << Qt::endl;
    QTimer::singleShot(60000, &app, [] { QCoreApplication::exit(4); });
    return QCoreApplication::exec();
}
