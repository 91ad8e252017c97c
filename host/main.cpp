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
#include "userfolders.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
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

// The window system's own options, which QGuiApplication takes out of the arguments itself.
bool isToolkitOption(QStringView argument, bool *takesValue)
{
    static const QStringList withValue { QStringLiteral("-platform"), QStringLiteral("-platformpluginpath"),
        QStringLiteral("-platformtheme"), QStringLiteral("-plugin"), QStringLiteral("-display"),
        QStringLiteral("-qwindowgeometry"), QStringLiteral("-geometry"), QStringLiteral("-qwindowtitle"),
        QStringLiteral("-title"), QStringLiteral("-qwindowicon"), QStringLiteral("-name"),
        QStringLiteral("-session") };
    *takesValue = withValue.contains(argument);
    return *takesValue || argument == QLatin1StringView("-reverse");
}

void nameApplication();

// Read before any window system is touched, so that help, version and a wrong option answer without a
// display and never abort.
struct CommandLine
{
    bool selfTest = false;
    std::optional<QUrl> link;
};

std::optional<CommandLine> readCommandLine(int argc, char *argv[], int *exitCode)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        bool takesValue = false;
        if (i > 0 && isToolkitOption(argument, &takesValue)) {
            i += takesValue ? 1 : 0;
            continue;
        }
        arguments << argument;
    }
    QCommandLineParser parser;
    describeOptions(parser);
    const bool parsed = parser.parse(arguments);
    const bool help = parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"));
    if (parsed && !help && !parser.isSet(QStringLiteral("version")))
        return CommandLine { parser.isSet(selfTest), launchLink(parser.positionalArguments()) };

    // The help text names the program as it was called.
    QCoreApplication textOnly(argc, argv);
    nameApplication();
    if (!parsed) {
        std::fprintf(
            stderr, "rapiko_file: %s\n\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        *exitCode = 1;
    } else if (help) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        *exitCode = 0;
    } else {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
            qPrintable(QCoreApplication::applicationVersion()));
        *exitCode = 0;
    }
    return std::nullopt;
}

// Whether the window system named by the environment can be reached at all; Qt aborts when it cannot.
bool hasDisplay()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith(QLatin1StringView("xcb"))
        && !platform.startsWith(QLatin1StringView("wayland")))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Without a display a link can still reach a running instance; otherwise there is nowhere to show it.
int startWithoutDisplay(int argc, char *argv[], const CommandLine &commandLine)
{
    QCoreApplication bare(argc, argv);
    nameApplication();
    if (commandLine.link) {
        SingleInstance instance(SingleInstance::defaultSocketPath());
        if (instance.claim(commandLine.link) == SingleInstance::Claim::HandedOver)
            return 0;
    }
    std::fputs("rapiko_file: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
               "set)\n",
        stderr);
    return 1;
}

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Rapiko File"));
    QCoreApplication::setOrganizationName(QStringLiteral("Rapiko"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RAPIKO_VERSION));
}

// A start that found the running instance stalled says so on screen, not only on stderr, and still ends
// with status 1. The interface language is kept with the account, which this process never reaches, so
// the notice speaks both.
int tellNotAnswering(qint64 holder)
{
    QQuickView notice;
    notice.setTitle(QStringLiteral("Rapiko File"));
    notice.setResizeMode(QQuickView::SizeViewToRootObject);
    notice.setInitialProperties({ { QStringLiteral("holder"), holder } });
    notice.setSource(QUrl(QStringLiteral("qrc:/rapiko/host/NotAnsweringNotice.qml")));
    if (notice.status() != QQuickView::Ready)
        return 1;
    QObject::connect(notice.rootObject(), SIGNAL(closeRequested()), &notice, SLOT(close()));
    notice.show();
    QGuiApplication::exec();
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    int exitCode = 0;
    const std::optional<CommandLine> commandLine = readCommandLine(argc, argv, &exitCode);
    if (!commandLine)
        return exitCode;
    if (!hasDisplay())
        return startWithoutDisplay(argc, argv, *commandLine);

    QGuiApplication app(argc, argv);
    nameApplication();
    QGuiApplication::setDesktopFileName(QStringLiteral("rapiko-file"));
    QGuiApplication::setQuitOnLastWindowClosed(true);
    const std::optional<QUrl> link = commandLine->link;

    MainWindow window;
    HostServices host(window);
    // The self-test runs beside a running app and never takes its place.
    SingleInstance instance(SingleInstance::defaultSocketPath());
    if (commandLine->selfTest) {
        g_defaultHandler = qInstallMessageHandler(noteWarnings);
    } else {
        switch (instance.claim(link)) {
        case SingleInstance::Claim::HandedOver:
            return 0;
        case SingleInstance::Claim::Unanswered:
            std::fprintf(stderr,
                "rapiko_file: Rapiko File is already running (process %lld) but does not answer; not "
                "starting a second one.\n",
                static_cast<long long>(instance.lockHolder()));
            return tellNotAnswering(instance.lockHolder());
        case SingleInstance::Claim::First:
            break;
        }
        // Only the one instance moves earlier versions' folders, before anything reads them.
        Rapiko::moveEarlierUserData();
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
            if (commandLine->selfTest)
                QObject::connect(
                    &window, &QQuickWindow::frameSwapped, &app, [] { exitLater(g_warned ? 1 : 0); },
                    Qt::SingleShotConnection);
        },
        [](const std::exception &) { exitLater(1); });
    return QGuiApplication::exec();
}
