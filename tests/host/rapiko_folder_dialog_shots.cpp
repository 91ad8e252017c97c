// Writes screenshots of the app's own folder dialog over the home screen, opened at a remembered folder:
// light and dark, Indonesian and English, at the usual size and at the window's minimum; and once with
// the keyboard in its list.
//   xvfb-run -a rapiko_folder_dialog_shots OUT_DIR
#include "appobjects.h"
#include "appstate.h"
#include "quickfolderpicker.h"
#include "quickitems.h"
#include "rapikoauthgatestate.h"
#include "signedinclient.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool shoot(QQuickView &view, const QString &path)
{
    QTest::mouseMove(&view, QPoint(2, 2));
    QTest::qWait(600); // the dialog's entry, the theme's colours, the list's first layout
    return view.grabWindow().save(path);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QDir out(app.arguments().value(1, QStringLiteral(".")));

    QTemporaryDir root;
    const QDir base(root.path());
    base.mkpath(QStringLiteral("Klien/Klien-Sari-2023"));
    const QString remembered = base.filePath(QStringLiteral("Klien/Klien-Sari-2023"));
    for (const char *sub :
        { "Edited", "Raw", "Pilihan klien 1", "Pilihan klien 2", "Pilihan klien 10", "Video" })
        QDir(remembered).mkdir(QString::fromUtf8(sub));

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    auto *objects = Rapiko::AppObjects::build(view.engine(), {}, Rapiko::signedInClient().release());
    view.setInitialProperties({ { QStringLiteral("gateState"), QVariant::fromValue(objects->gateState()) } });
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Rapiko/RapikoApp.qml")));
    if (view.status() != QQuickView::Ready)
        return 1;
    view.resize(1100, 760);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return 1;
    QuickFolderPicker picker(view);
    Rapiko::AppState *state = objects->appState();

    bool saved = true;
    for (const QSize size : { QSize(1100, 760), QSize(720, 520) }) {
        view.resize(size);
        for (const bool dark : { false, true }) {
            for (const bool english : { false, true }) {
                state->setLanguage(english);
                if (state->isDarkMode() != dark)
                    state->toggleTheme();
                QCoro::Task<std::optional<QString>> asking = picker.chooseFolder(
                    // The source folder's title, as the app asks for it.
                    QCoreApplication::translate("Rapiko::SourceFolder", "Choose a source folder"),
                    remembered);
                QObject *dialog = view.findChild<QObject *>(QStringLiteral("folderPicker"));
                if (!dialog)
                    return 1;
                saved &= shoot(view,
                    out.filePath(QStringLiteral("folder-dialog-%1x%2-%3-%4.png")
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                         english ? QStringLiteral("en") : QStringLiteral("id"))));
                if (size.width() == 1100 && !dark && !english) {
                    auto *popup = dialog->property("contentItem").value<QQuickItem *>()->parentItem();
                    if (QQuickItem *list = QuickItems::find(popup, QStringLiteral("folderList"))) {
                        list->forceActiveFocus(Qt::TabFocusReason);
                        list->setProperty("currentIndex", 2);
                    }
                    saved &= shoot(view, out.filePath(QStringLiteral("folder-dialog-keyboard-list.png")));
                }
                QMetaObject::invokeMethod(dialog, "reject");
                QCoro::waitFor(asking);
                // The closed dialog goes before the next one is looked for.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
    }
    return saved ? 0 : 2;
}
