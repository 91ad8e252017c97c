// Shows the control gallery, or writes a screenshot of it:
//   rapiko_gallery [--dark] [--dialog] [--drop-down] [--message] [--shot out.png] [--size 1100x900]
#include "appobjects.h"
#include "appstate.h"
#include "messagequeue.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

// Exit codes: 1 when Gallery.qml fails to load, 2 when the screenshot cannot be written, otherwise
// what the event loop returns, which is 0 after a written shot.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Dark theme."));
    const QCommandLineOption dialog(QStringLiteral("dialog"), QStringLiteral("Open the dialog."));
    const QCommandLineOption dropDown(
        QStringLiteral("drop-down"), QStringLiteral("Open the drop-down list."));
    const QCommandLineOption message(QStringLiteral("message"), QStringLiteral("Show a transient message."));
    const QCommandLineOption shot(
        QStringLiteral("shot"), QStringLiteral("Write a PNG and quit."), QStringLiteral("file"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size."),
        QStringLiteral("WxH"), QStringLiteral("1100x900"));
    parser.addOptions({ dark, dialog, dropDown, message, shot, size });
    parser.process(app);

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    // "1100x900" splits into "1100" and "900". A missing or non-numeric part reads as 0, because
    // value() gives an empty string past the end and toInt() gives 0 on failure.
    const QStringList dimensions = parser.value(size).split(QLatin1Char('x'));
    view.resize(dimensions.value(0).toInt(), dimensions.value(1).toInt());
    auto *objects = Rapiko::AppObjects::build(view.engine(), {});
    // Toggled before the source is set, so the gallery is first built in the dark theme.
    if (parser.isSet(dark))
        objects->appState()->toggleTheme();
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Rapiko/Gallery.qml")));
    if (view.status() != QQuickView::Ready)
        return 1;

    // These calls run only after a successful load, because they need the root object that
    // setSource created.
    if (parser.isSet(dialog))
        QMetaObject::invokeMethod(view.rootObject(), "openDialog");
    if (parser.isSet(dropDown))
        QMetaObject::invokeMethod(view.rootObject(), "openDropDown");
    if (parser.isSet(message))
        objects->messages()->show(QStringLiteral("3 files moved to Holiday 2024."));
    view.show();

    if (parser.isSet(shot)) {
        // After the theme animation and the enter transitions.
        QTimer::singleShot(1500, &view, [&] {
            // The view is the timer's context object, so the callback is dropped if the view is
            // destroyed first. The locals captured by reference live until exec() returns.
            const bool saved = view.grabWindow().save(parser.value(shot));
            QCoreApplication::exit(saved ? 0 : 2);
        });
    }
    return QGuiApplication::exec();
}
