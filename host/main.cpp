#include "appentry.h"
#include "quickfolderpicker.h"
#include "settingspreferencesstore.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QIcon>
#include <QQuickView>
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

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Rapiko File"));
    QGuiApplication::setOrganizationName(QStringLiteral("Rapiko"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption selfTest(QStringLiteral("self-test"),
        QStringLiteral("Load the root, draw one frame and quit; exit 1 on any warning."));
    parser.addOption(selfTest);
    parser.process(app);
    if (parser.isSet(selfTest))
        g_defaultHandler = qInstallMessageHandler(noteWarnings);

    QQuickView window;
    window.resize(1100, 760);
    window.setMinimumSize(QSize(720, 520));
    window.setIcon(QIcon(QStringLiteral(":/qt/qml/Rapiko/assets/rapiko_file_icon.png")));

    QuickFolderPicker folderPicker(window);
    SettingsPreferencesStore preferences;
    Rapiko::PlatformServices services;
    services.folderPicker = &folderPicker;
    services.preferencesStore = &preferences;
    QCoro::Task<bool> entry = Rapiko::main(window, services);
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
