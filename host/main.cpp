#include "appentry.h"
#include "appobjects.h"
#include "desktopnotifier.h"
#include "folderdrop.h"
#include "homescreen.h"
#include "hostservices.h"
#include "launcherprogress.h"
#include "mainwindow.h"
#include "rapikoauthgatestate.h"
#include "rundesktopreport.h"
#include "singleinstance.h"
#include "systemlinkevents.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTimer>

#include <atomic>
#include <cstdio>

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

const QCommandLineOption selfTest(QStringLiteral("self-test"),
    QStringLiteral("Load the root, draw one frame and quit; exit 1 on any warning."));

void describeOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral("Tidies the files of one folder."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(selfTest);
    parser.addPositionalArgument(QStringLiteral("link"), QStringLiteral("A vuvuzeziro: link to open."));
}

// Help and version are answered before the window system is touched, so they work without a display.
bool asksOnlyForText(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "-h" || argument == "--help" || argument == "-?" || argument == "--help-all"
            || argument == "-v" || argument == "--version")
            return true;
    }
    return false;
}

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Rapiko File"));
    QCoreApplication::setOrganizationName(QStringLiteral("Rapiko"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RAPIKO_VERSION));
}

} // namespace

int main(int argc, char *argv[])
{
    if (asksOnlyForText(argc, argv)) {
        QCoreApplication textOnly(argc, argv);
        nameApplication();
        QCommandLineParser parser;
        describeOptions(parser);
        parser.process(textOnly); // prints and exits
        return 0;
    }

    QGuiApplication app(argc, argv);
    nameApplication();
    QGuiApplication::setDesktopFileName(QStringLiteral("rapiko-file"));
    QGuiApplication::setQuitOnLastWindowClosed(true);

    QCommandLineParser parser;
    describeOptions(parser);
    parser.process(app);
    const std::optional<QUrl> link = launchLink(parser.positionalArguments());

    MainWindow window;
    HostServices host(window);
    // The self-test runs beside a running app and never takes its place.
    SingleInstance instance(SingleInstance::defaultSocketPath());
    if (parser.isSet(selfTest)) {
        g_defaultHandler = qInstallMessageHandler(noteWarnings);
    } else {
        switch (instance.claim(link)) {
        case SingleInstance::Claim::HandedOver:
            return 0;
        case SingleInstance::Claim::Unanswered:
            std::fprintf(stderr,
                "rapiko_file: Rapiko File is already running (process %lld) but does not answer; not "
                "starting a "
                "second one.\n",
                static_cast<long long>(instance.lockHolder()));
            return 1;
        case SingleInstance::Claim::First:
            break;
        }
        if (!instance.listen())
            qWarning("rapiko_file: cannot listen for later starts; their links will not reach this window");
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

    // A folder dropped on the window opens as "Choose Folder" would open it, once someone is signed in.
    FolderDrop folderDrop;
    window.installEventFilter(&folderDrop);
    QObject::connect(&folderDrop, &FolderDrop::folderDropped, &window, [&window](const QString &folder) {
        Rapiko::AppObjects *objects = Rapiko::AppObjects::of(window.engine());
        if (Rapiko::HomeScreen *home = objects ? objects->home() : nullptr)
            QCoro::connect(home->folder()->openFolder(folder), home, [] {});
    });

    // Outside the window: the launcher entry's progress during a long run, a notification when one ends
    // while the window is behind others.
    LauncherProgress launcher;
    DesktopNotifier notifier;
    RunDesktopReport runReport(window, launcher, notifier);
    const auto followHome = [&window, &runReport] {
        Rapiko::AppObjects *objects = Rapiko::AppObjects::of(window.engine());
        Rapiko::HomeScreen *home = objects ? objects->home() : nullptr;
        runReport.follow(home ? home->run() : nullptr);
    };

    QCoro::Task<bool> entry = Rapiko::main(window, RegisterGeneratedPlugins(host));
    QCoro::Task<> started = entry.then(
        [&](bool shown) {
            if (!shown) {
                exitLater(1);
                return;
            }
            QObject::connect(Rapiko::AppObjects::of(window.engine())->gateState(),
                &Rapiko::RapikoAuthGateState::homeChanged, &runReport, followHome);
            followHome();
            if (parser.isSet(selfTest))
                QObject::connect(
                    &window, &QQuickWindow::frameSwapped, &app, [] { exitLater(g_warned ? 1 : 0); },
                    Qt::SingleShotConnection);
        },
        [](const std::exception &) { exitLater(1); });
    return QGuiApplication::exec();
}
