// Writes screenshots of the home screen: the welcome view, and the workspace of a generated folder
// with pasted names (one not found) and a few ticked files, in light and dark, Indonesian and English.
//   rapiko_workspace_shots OUT_DIR [--size 1100x760]
#include "appobjects.h"
#include "appstate.h"
#include "fakefolderpicker.h"
#include "homefixture.h"
#include "homescreen.h"
#include "quickitems.h"
#include "rapikoauthgatestate.h"
#include "signedinclient.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

namespace {

void writeFolder(const QDir &dir)
{
    const QList<QPair<QString, int>> files {
        { QStringLiteral("IMG_0001.JPG"), 2'400'000 },
        { QStringLiteral("IMG_0002.JPG"), 2'310'000 },
        { QStringLiteral("IMG_0003.CR2"), 24'800'000 },
        // Edits beside their pictures: never listed, shown on their pictures' rows.
        { QStringLiteral("IMG_0003.xmp"), 9'000 },
        { QStringLiteral("IMG_0001.AAE"), 1'000 },
        { QStringLiteral("IMG_0010.jpg"), 1'950'000 },
        { QStringLiteral("IMG_0011.jpg"), 2'050'000 },
        { QStringLiteral("DSC_4021.jpg"), 3'100'000 },
        { QStringLiteral("holiday beach.png"), 830'000 },
        { QStringLiteral("Sunset über Bali.heic"), 1'200'000 },
        { QStringLiteral("invoice_2024.pdf"), 96'000 },
        { QStringLiteral("client list.xlsx"), 18'000 },
    };
    for (const auto &[name, size] : files) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.resize(size);
    }
}

bool shoot(QQuickView &view, const QString &path)
{
    // The pointer off every control, past the theme's colour animation and the list's first layout.
    QTest::mouseMove(&view, QPoint(view.width() - 2, view.height() / 2));
    QTest::qWait(600);
    return view.grabWindow().save(path);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("Folder for the PNGs."));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size."),
        QStringLiteral("WxH"), QStringLiteral("1100x760"));
    parser.addOption(size);
    parser.process(app);
    const QDir out(parser.positionalArguments().value(0, QStringLiteral(".")));

    QTemporaryDir folder;
    writeFolder(QDir(folder.path()));
    Rapiko::FakeFolderPicker picker;
    Rapiko::PlatformServices services;
    services.folderPicker = &picker;

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    const QStringList dimensions = parser.value(size).split(QLatin1Char('x'));
    view.resize(dimensions.value(0).toInt(), dimensions.value(1).toInt());
    auto *objects = Rapiko::AppObjects::build(view.engine(), services, Rapiko::signedInClient().release());
    Rapiko::AppState *root = objects->appState();
    Rapiko::HomeScreen *home = objects->home();
    view.setInitialProperties({ { QStringLiteral("gateState"), QVariant::fromValue(objects->gateState()) } });
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Rapiko/RapikoApp.qml")));
    if (view.status() != QQuickView::Ready)
        return 1;
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return 1;

    bool saved = true;
    const auto everyLook = [&](const QString &screen) {
        for (const bool dark : { false, true }) {
            for (const bool english : { false, true }) {
                root->setLanguage(english);
                if (root->isDarkMode() != dark)
                    root->toggleTheme();
                saved &= shoot(view,
                    out.filePath(QStringLiteral("%1-%2-%3.png")
                                     .arg(screen, dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                         english ? QStringLiteral("en") : QStringLiteral("id"))));
            }
        }
    };
    everyLook(QStringLiteral("welcome"));

    picker.answerWith(folder.path());
    QCoro::waitFor(home->folder()->chooseFolder());
    if (home->folder()->files().size() != 12)
        return 1;
    Rapiko::chooseKind(*home, Rapiko::NameSearch::All);
    Rapiko::edit(
        *home, QStringLiteral("IMG_0001\nIMG_001\nholiday beach.png\nIMG_0099.jpg\nreport final.pdf"));
    home->selection()->setSelected(QDir(folder.path()).filePath(QStringLiteral("IMG_0001.JPG")), true);
    home->selection()->setSelected(QDir(folder.path()).filePath(QStringLiteral("IMG_0011.jpg")), true);
    home->run()->setFolderName(QStringLiteral("Client picks"));
    everyLook(QStringLiteral("workspace"));

    // More names than the chip row holds: it scrolls, and ends with how many more there are.
    QStringList names;
    for (int i = 0; i < 620; ++i)
        names.append(QStringLiteral("IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0')));
    Rapiko::edit(*home, names.join(u'\n'));
    saved &= shoot(view, out.filePath(QStringLiteral("many-names.png")));
    if (QQuickItem *chips = QuickItems::find(view.rootObject(), QStringLiteral("chipsRow"))) {
        chips->setProperty("contentY", chips->property("contentHeight").toReal() - chips->height());
        saved &= shoot(view, out.filePath(QStringLiteral("many-names-end.png")));
    }
    Rapiko::edit(
        *home, QStringLiteral("IMG_0001\nIMG_001\nholiday beach.png\nIMG_0099.jpg\nreport final.pdf"));

    // Where the keyboard has landed: a button with its ring, then the list with its current row.
    for (const QString &name : { QStringLiteral("changeFolderButton"), QStringLiteral("fileList") }) {
        if (auto *target = view.rootObject()->findChild<QQuickItem *>(name))
            target->forceActiveFocus(Qt::TabFocusReason);
        saved &= shoot(view, out.filePath(QStringLiteral("keyboard-%1.png").arg(name)));
    }

    // What a list that finds nothing as it stands offers: the line under the field, a chip's own
    // suggestion with its tooltip, and whole-name matching in the summary.
    root->setLanguage(true);
    if (root->isDarkMode())
        root->toggleTheme();
    Rapiko::edit(*home, QStringLiteral("IMG_0010.jpg IMG_0011.jpg DSC_4021.jpg"));
    saved &= shoot(view, out.filePath(QStringLiteral("suggestion-line.png")));
    Rapiko::edit(*home,
        QStringLiteral("IMG_0010 - crop tighter\nIMG_0001 \u2013 IMG_0003\nIMG_001\nholiday beach.png"));
    // The chips are built as their row lays out.
    QQuickItem *chip = nullptr;
    if (QTest::qWaitFor([&] {
            return (
                chip = QuickItems::find(view.rootObject(), QStringLiteral("chip_IMG_0010 - crop tighter")));
        })) {
        // The offer is built once the suggestions are worked out.
        QQuickItem *offer = nullptr;
        if (QTest::qWaitFor(
                [&] { return (offer = QuickItems::find(chip, QStringLiteral("chipSuggestionButton"))); })) {
            QTest::mouseMove(&view, QuickItems::centreOf(offer));
            QTest::qWait(900);
            saved &= view.grabWindow().save(out.filePath(QStringLiteral("chip-suggestion.png")));
        }
    }
    Rapiko::boundedWait(home->search()->setMatch(Rapiko::NameSearch::Exact));
    saved &= shoot(view, out.filePath(QStringLiteral("exact.png")));
    return saved ? 0 : 2;
}
