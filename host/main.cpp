#include "appentry.h"
#include "hostservices.h"
#include "mainwindow.h"
#include "singleinstance.h"
#include "systemlinkevents.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTimer>

#include <atomic>

namespace {

std::atomic_bool g_warned = false;
QtMessageHandler g_defaultHandler = nullptr;

// The self-test fails on any warning, QML's included.
void noteWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warned = true;
    g_defaultHandler(type, context, message);
}

void exitLater(int code)
{
    // Queued, so that it also ends an event loop that has not started yet.
    QTimer::singleShot(0, qApp, [code] { QCoreApplication::exit(code); });
}

std::optional<QUrl> launchLink(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (std::optional<QUrl> link = SingleInstance::schemeLink(argument))
            return link;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Rapiko File"));
    QGuiApplication::setOrganizationName(QStringLiteral("Rapiko"));
    QGuiApplication::setDesktopFileName(QStringLiteral("rapiko-file"));
    QGuiApplication::setQuitOnLastWindowClosed(true);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption selfTest(QStringLiteral("self-test"),
        QStringLiteral("Load the root, draw one frame and quit; exit 1 on any warning."));
    parser.addOption(selfTest);
    parser.addPositionalArgument(QStringLiteral("link"), QStringLiteral("A vuvuzeziro: link to open."));
    parser.process(app);
    const std::optional<QUrl> link = launchLink(parser.positionalArguments());

    MainWindow window;
    HostServices host(window);
    // The self-test runs beside a running app and never takes its place.
    SingleInstance instance(SingleInstance::defaultSocketPath());
    if (parser.isSet(selfTest)) {
        g_defaultHandler = qInstallMessageHandler(noteWarnings);
    } else {
        if (instance.handOverToRunningInstance(link))
            return 0;
        instance.listen();
        QObject::connect(
            &instance, &SingleInstance::linkReceived, &host.linkReception, &Rapiko::LinkReception::deliver);
        QObject::connect(&instance, &SingleInstance::raiseRequested, &window, &MainWindow::comeForward);
    }
    if (link)
        host.linkReception.deliver(*link);
    SystemLinkEvents systemLinks;
    app.installEventFilter(&systemLinks);
    QObject::connect(
        &systemLinks, &SystemLinkEvents::linkReceived, &host.linkReception, &Rapiko::LinkReception::deliver);
    QObject::connect(&systemLinks, &SystemLinkEvents::linkReceived, &window, &MainWindow::comeForward);

    QCoro::Task<bool> entry = Rapiko::main(window, RegisterGeneratedPlugins(host));
    QCoro::Task<> started = entry.then(
        [&](bool shown) {
            if (!shown)
                exitLater(1);
            else if (parser.isSet(selfTest))
                QObject::connect(
                    &window, &QQuickWindow::frameSwapped, &app, [] { exitLater(g_warned ? 1 : 0); },
                    Qt::SingleShotConnection);
        },
        [](const std::exception &) { exitLater(1); });
    return QGuiApplication::exec();
}
