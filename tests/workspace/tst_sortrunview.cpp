/*
 * Drives the real app root in an offscreen QQuickView against a temporary folder of three real
 * files, clicking and pressing keys through the run button, the confirmation popup, the outcome
 * panel, undo and the interrupted-run banner, then checks the shown texts and the files on disk.
 * Before each test, init writes the files and points XDG_STATE_HOME at a fresh state folder.
 * openFoot then builds the app objects, sets language and theme, optionally opens the folder with
 * everything ticked, and loads the QML. cleanup drops the view, so each test and data row starts
 * from a new scene. Popup items are looked up from the window's content item, and dialogOf climbs
 * QObject parents to reach the popup that holds them.
 */
#include "appobjects.h"
#include "appstate.h"
#include "boundedwait.h"
#include "fakefolderpicker.h"
#include "homefixture.h"
#include "homescreen.h"
#include "journaledoperations.h"
#include "quickitems.h"
#include "rapikoauthgatestate.h"
#include "signedinclient.h"
#include "theme.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Rapiko;

namespace {

using QuickItems::centreOf;
using QuickItems::find;

// Sends the click through the item's window at the item's centre, so it is delivered by the scene
// like a user's click and lands on whatever item is on top there.
void click(QQuickItem *item)
{
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, centreOf(item));
}

} // namespace

// The run button, the status line and the confirmation dialog in the real workspace, offscreen, on real
// files; any QML warning fails the test.
class SortRunViewTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The runs' journals, as the state folder of the user.
    std::unique_ptr<QTemporaryDir> m_state;
    // Rebuilt on every openFoot call and reset in cleanup, so each test row gets its own QML
    // engine and scene.
    std::unique_ptr<QQuickView> m_view;
    // answerWith must be called before each chooseFolder, so the folder choice resolves to m_dir.
    FakeFolderPicker m_picker;

    // Set by openFoot; gives the app state for language and theme, the home screen, and the gate
    // state handed to the QML root.
    AppObjects *m_objects = nullptr;
    // Each URL the app asks to open, in order; cleared in cleanup so a row never sees an earlier
    // row's URLs.
    QList<QUrl> m_opened;

    // The real root, signed in, open on the folder with every file ticked and the folder name typed.
    HomeScreen *openFoot(bool english, bool dark, bool openFolder = true)
    {
        // A new view replaces any earlier one, which destroys its engine and scene.
        m_view = std::make_unique<QQuickView>();
        // Lets the Rapiko QML module load from the resources, where RapikoApp.qml lives.
        m_view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        // 900 by 560 to start; the outcome and undo tests enlarge it to 960 by 720 after opening.
        m_view->resize(900, 560);
        // Only the picker slot and the opener callback are filled in; the callback records each
        // URL into m_opened and reports success with true.
        m_objects = AppObjects::build(m_view->engine(), { nullptr, &m_picker, nullptr },
            signedInClient().release(), { {}, {}, nullptr, nullptr, [this](const QUrl &url) {
                                             m_opened.append(url);
                                             return true;
                                         } });
        // True selects English and false Indonesian, as the rows' expected texts show.
        m_objects->appState()->setLanguage(english);
        // toggleTheme flips the mode, so it is called only when the current mode differs from the
        // wanted one; calling it every time would invert a start that already matches.
        if (dark != m_objects->appState()->isDarkMode())
            m_objects->appState()->toggleTheme();
        HomeScreen *home = m_objects->home();
        if (openFolder) {
            // The answer must be in place before chooseFolder, and boundedWait lets the folder
            // finish loading before the kind, ticks and folder name are set.
            m_picker.answerWith(m_dir->path());
            boundedWait(home->folder()->chooseFolder());
            // With all kinds shown, toggleAll ticks all three files; the hidden-ticks test later
            // narrows the kind so that one ticked file is hidden.
            chooseKind(*home, NameSearch::All);
            home->selection()->toggleAll();
            home->run()->setFolderName(QStringLiteral("Picks"));
        }

        // Initial properties must be set before setSource, so the root is created with gateState
        // already set.
        m_view->setInitialProperties(
            { { QStringLiteral("gateState"), QVariant::fromValue(m_objects->gateState()) } });
        m_view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Rapiko/RapikoApp.qml")));
        // A load error returns null, which each test's QVERIFY(home) reports as a failure.
        if (m_view->status() != QQuickView::Ready)
            return nullptr;
        m_view->show();
        // Also null when the window never gets exposed, so no clicks go to a window that is not
        // shown.
        return QTest::qWaitForWindowExposed(m_view.get()) ? home : nullptr;
    }

    // A move of the folder's three files into "Picks" that stopped after the first, its journal where the
    // app looks.
    bool runStoppedAfterOneOfThree()
    {
        // Move mode, the source folder, the destination name "Picks" and, filled just below, all
        // three files as sources.
        SortRunRequest whole { SortMode::Move, m_dir->path(), QStringLiteral("Picks"), {} };
        for (const char *name : { "IMG_0001.jpg", "IMG_0002.jpg", "Invoice.pdf" })
            whole.sources.append(m_dir->filePath(QString::fromLatin1(name)));
        // The journal goes under defaultFolder, the state folder that init set through
        // XDG_STATE_HOME, so the app finds it when openFoot starts it.
        std::unique_ptr<RunJournal> journal = RunJournal::create(RunJournal::defaultFolder(), whole);
        if (!journal)
            return false;
        FileOperations operations;
        JournaledOperations journaled(operations, *journal, { { QStringLiteral("IMG_0001.jpg"), 0 } });
        // The journal describes the three-file request, but only the first file is run through the
        // journaled operations; this gives a run that has done 1 of 3 files, as the banner then
        // reports.
        SortRunRequest part = whole;
        part.sources = whole.sources.first(1);
        // Reports success only when the destination folder result of the one-file run is ok.
        return runSort(journaled, part).destinationFolder.ok();
    }

    QQuickItem *root() const { return m_view->rootObject(); }
    // Popups are not children of the root object, so their items are searched for from the
    // window's content item instead.
    QQuickItem *overlayItem(const QString &name) const { return find(m_view->contentItem(), name); }

    // With RAPIKO_SHOTS_DIR set (run under xvfb-run for real pixels), the window is saved there.
    void shoot(const QString &name)
    {
        // When the variable is unset or empty, no screenshot is taken and the wait below is
        // skipped too.
        const QString folder = qEnvironmentVariable("RAPIKO_SHOTS_DIR");
        if (folder.isEmpty())
            return;
        QTest::qWait(400); // the dialog's entry and exit animations
        // A failed save fails the test; the file is saved as the given name plus ".png" in that
        // folder.
        QVERIFY(m_view->grabWindow().save(folder + u'/' + name + QStringLiteral(".png")));
    }

private Q_SLOTS:
    void init()
    {
        // The pattern matches every message, so any warning during the test fails it, including
        // QML binding and type warnings from the scene.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_state = std::make_unique<QTemporaryDir>();
        QVERIFY(m_state->isValid());
        // Set before any view is built, so each test's journals go to its own empty folder, and a
        // stopped run from one test never turns up as a banner in another.
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_state->path()));
        for (const char *name : { "IMG_0001.jpg", "IMG_0002.jpg", "Invoice.pdf" }) {
            QFile file(m_dir->filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Each file holds its own name, so every file is non-empty and its content differs
            // from the others.
            file.write(name);
        }
    }
    void cleanup()
    {
        // Destroying the scene here means the next init replaces the temporary folders while no
        // view is using them.
        m_view.reset();
        m_opened.clear();
    }

    // The dialog that holds a popup's item.
    QObject *dialogOf(const QString &itemName, const QString &dialogName) const
    {
        // Starts from the item found in the overlay and walks QObject parents until one is named
        // dialogName; returns null if the item is not found or no ancestor has that name.
        QObject *dialog = overlayItem(itemName);
        while (dialog && dialog->objectName() != dialogName)
            dialog = dialog->parent();
        return dialog;
    }

    // Each row gives how the popup is answered, the language, the theme and the expected status
    // line; only "confirm" and "return" carry out the move.
    void runButtonAsksAndOnlyConfirmRuns_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("status");
        QTest::newRow("confirm") << "confirm" << true << false << "3 files moved successfully.";
        QTest::newRow("confirm, Indonesian, dark")
            << "confirm" << false << true << "3 berkas berhasil dipindahkan.";
        QTest::newRow("Return on the confirm button, focused as it opens")
            << "return" << true << false << "3 files moved successfully.";
        // Every way of leaving without confirming keeps all three ticked files in place, and the
        // status line stays at its ready text.
        QTest::newRow("cancel") << "cancel" << true << false << "3 files ready to sort.";
        QTest::newRow("escape") << "escape" << true << false << "3 files ready to sort.";
        QTest::newRow("click outside") << "outside" << true << false << "3 files ready to sort.";
    }
    void runButtonAsksAndOnlyConfirmRuns()
    {
        QFETCH(QString, answer);
        QFETCH(bool, english);
        QFETCH(bool, dark);
        QFETCH(QString, status);
        // Opens with all three files ticked and "Picks" typed, so a confirmed run reports 3 moved.
        HomeScreen *home = openFoot(english, dark);
        QVERIFY(home);
        auto *runButton = find(root(), QStringLiteral("runButton"));
        QVERIFY(runButton);
        click(runButton);

        // The popup's items exist only once it has been created, so the lookup is retried until
        // then.
        QTRY_VERIFY(overlayItem(QStringLiteral("confirmRunConfirm")));
        // The popup owns its items; its button leads up to it.
        QObject *dialog = dialogOf(QStringLiteral("confirmRunConfirm"), QStringLiteral("confirmRunDialog"));
        QVERIFY(dialog);
        // Waits for opened rather than visible, so the entry transition is over before texts are
        // read or keys are sent.
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("title").toString(),
            english ? QStringLiteral("Move files?") : QStringLiteral("Pindahkan berkas?"));
        QCOMPARE(overlayItem(QStringLiteral("confirmRunBody"))->property("text").toString(),
            english ? QStringLiteral("Selected files will be moved to \"Picks\".")
                    : QStringLiteral("Berkas terpilih akan dipindahkan ke folder \"Picks\"."));
        // Without companions, no choices about them.
        QVERIFY(!overlayItem(QStringLiteral("confirmRunSidecars"))->isVisible());
        QVERIFY(!overlayItem(QStringLiteral("confirmRunTwins"))->isVisible());
        shoot(QStringLiteral("confirm-run-dialog-%1-%2").arg(english ? "en" : "id", dark ? "dark" : "light"));

        // The last branch clicks view point (10, 10), outside the popup; this has to close it
        // without running.
        if (answer == u"confirm")
            click(overlayItem(QStringLiteral("confirmRunConfirm")));
        else if (answer == u"cancel")
            click(overlayItem(QStringLiteral("confirmRunCancel")));
        else if (answer == u"return") {
            QQuickItem *confirm = overlayItem(QStringLiteral("confirmRunConfirm"));
            // Return only reaches the confirm button if that button holds active focus as the
            // popup opens; visualFocus and the visible focus ring check that the focus is also
            // shown.
            QTRY_VERIFY(confirm->hasActiveFocus());
            QVERIFY(confirm->property("visualFocus").toBool());
            QTRY_VERIFY(overlayItem(QStringLiteral("focusRing"))->isVisible());
            QTest::keyClick(m_view.get(), Qt::Key_Return);
        } else if (answer == u"escape")
            QTest::keyClick(m_view.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(10, 10));

        // Both the popup and the home's run question must close, whatever the answer was.
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QTRY_VERIFY(!home->runQuestion()->isOpen());
        auto *statusLine = find(root(), QStringLiteral("statusLine"));
        QTRY_COMPARE(statusLine->property("text").toString(), status);
        // Only when the move ran do Picks exist and IMG_0001.jpg leave the folder, and the run
        // button turns disabled.
        const bool ran = answer == u"confirm" || answer == u"return";
        QCOMPARE(QFileInfo::exists(m_dir->filePath(QStringLiteral("Picks"))), ran);
        QCOMPARE(QFile::exists(m_dir->filePath(QStringLiteral("IMG_0001.jpg"))), !ran);
        QCOMPARE(runButton->isEnabled(), !ran);
        if (ran)
            shoot(
                QStringLiteral("finished-status-%1-%2").arg(english ? "en" : "id", dark ? "dark" : "light"));
    }

    // A row tells what travels with its file; the question offers the unticked edits (checked) and other
    // formats (not), and brings what the boxes say.
    void companionsShownAndChosen_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("status");
        // texts holds, in order: the first row's companions label, then the sidecars box text and
        // the twins box text.
        QTest::newRow("English") << true
                                 << QStringList { "+JPG +XMP", "Bring their edits (2 sidecar files)",
                                        "Bring their other formats (1 files)" }
                                 << "3 files and 3 companion files moved successfully.";
        QTest::newRow("Indonesian") << false
                                    << QStringList { "+JPG +XMP", "Bawa hasil editnya (2 berkas sidecar)",
                                           "Bawa format lainnya (1 berkas)" }
                                    << "3 berkas dan 3 berkas pendamping berhasil dipindahkan.";
    }
    void companionsShownAndChosen()
    {
        QFETCH(bool, english);
        QFETCH(QStringList, texts);
        QFETCH(QString, status);
        // Adds a raw twin and an edit for IMG_0001 and an edit for IMG_0002.jpg, giving six files
        // in all.
        for (const char *name : { "IMG_0001.CR2", "IMG_0001.xmp", "IMG_0002.jpg.xmp" }) {
            QFile file(m_dir->filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name);
        }
        HomeScreen *home = openFoot(english, false);
        QVERIFY(home);
        // The raw is unticked, so it is counted as a companion of IMG_0001.jpg: 3 ticked files, 2
        // sidecars and 1 twin give "3 files and 3 companion files".
        home->selection()->setSelected(m_dir->filePath(QStringLiteral("IMG_0001.CR2")), false);
        // The first row is the raw, with its JPEG and its edits.
        QQuickItem *label = find(root(), QStringLiteral("companionsLabel"));
        QVERIFY(label);
        QTRY_VERIFY(label->isVisible());
        QCOMPARE(label->property("text").toString(), texts[0]);
        shoot(QStringLiteral("row-companions-%1").arg(english ? "en" : "id"));

        click(find(root(), QStringLiteral("runButton")));
        QTRY_VERIFY(overlayItem(QStringLiteral("confirmRunTwins")));
        QObject *dialog = dialogOf(QStringLiteral("confirmRunTwins"), QStringLiteral("confirmRunDialog"));
        QTRY_VERIFY(dialog->property("opened").toBool());
        QQuickItem *sidecars = overlayItem(QStringLiteral("confirmRunSidecars"));
        QQuickItem *twins = overlayItem(QStringLiteral("confirmRunTwins"));
        QVERIFY(sidecars->isVisible() && twins->isVisible());
        QCOMPARE(sidecars->property("text").toString(), texts[1]);
        QCOMPARE(twins->property("text").toString(), texts[2]);
        // Sidecars start checked and twins unchecked; the click below has to turn bringTwins on,
        // so the raw travels too.
        QVERIFY(sidecars->property("checked").toBool());
        QVERIFY(!twins->property("checked").toBool());
        shoot(QStringLiteral("confirm-run-companions-offered-%1").arg(english ? "en" : "id"));
        click(twins);
        QTRY_VERIFY(twins->property("checked").toBool());
        QVERIFY(home->runQuestion()->bringTwins());
        shoot(QStringLiteral("confirm-run-companions-%1").arg(english ? "en" : "id"));
        click(overlayItem(QStringLiteral("confirmRunConfirm")));

        QTRY_COMPARE(find(root(), QStringLiteral("statusLine"))->property("text").toString(), status);
        // All six end up in Picks: the three ticked files, both edits and the raw.
        QCOMPARE(QDir(m_dir->filePath(QStringLiteral("Picks"))).entryList(QDir::Files, QDir::Name),
            (QStringList { "IMG_0001.CR2", "IMG_0001.jpg", "IMG_0001.xmp", "IMG_0002.jpg", "IMG_0002.jpg.xmp",
                "Invoice.pdf" }));
    }

    // A ticked file that the list hides is counted in the counts line and the question, which can leave
    // it out; the outcome shows over the list with its folder, and a failed file can be looked up.
    void hiddenTicksOutcomeAndFailedFiles()
    {
        HomeScreen *home = openFoot(true, false);
        QVERIFY(home);
        // Tall enough that the outcome over the list leaves the foot in view.
        m_view->resize(960, 720);
        // Photos hides Invoice.pdf while it stays ticked, so the counts read 2 shown, 3 selected
        // and 1 not shown.
        chooseKind(*home, NameSearch::Photos);
        auto *countsLine = find(root(), QStringLiteral("countsLine"));
        QTRY_COMPARE(countsLine->property("text").toString(),
            QStringLiteral("2 files \u00B7 3 selected, 1 not shown"));
        click(find(root(), QStringLiteral("runButton")));

        QTRY_VERIFY(overlayItem(QStringLiteral("confirmRunShownOnly")));
        QObject *dialog = dialogOf(QStringLiteral("confirmRunShownOnly"), QStringLiteral("confirmRunDialog"));
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(overlayItem(QStringLiteral("confirmRunDetail"))->property("text").toString(),
            QStringLiteral("3 files will be moved, 1 of them not shown in the list."));
        QQuickItem *shownOnly = overlayItem(QStringLiteral("confirmRunShownOnly"));
        QVERIFY(shownOnly->isVisible());
        QCOMPARE(shownOnly->property("text").toString(), QStringLiteral("Only the 2 shown"));
        shoot(QStringLiteral("confirm-run-hidden-ticks"));
        // This answer runs the move on its own, leaving Invoice.pdf in the folder; the status then
        // counts 2.
        click(shownOnly);

        auto *statusLine = find(root(), QStringLiteral("statusLine"));
        QTRY_COMPARE(statusLine->property("text").toString(), QStringLiteral("2 files moved successfully."));
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("Invoice.pdf"))));
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("Picks/IMG_0001.jpg"))));
        QQuickItem *outcome = find(root(), QStringLiteral("runOutcome"));
        QVERIFY(outcome->isVisible());
        QCOMPARE(find(outcome, QStringLiteral("outcomeText"))->property("text").toString(),
            QStringLiteral("2 files moved to \"Picks\""));
        // Nothing failed, so the foot offers no failed-files button.
        QVERIFY(!find(root(), QStringLiteral("footShowFailedButton"))->isVisible());
        shoot(QStringLiteral("after-move-outcome"));
        click(find(outcome, QStringLiteral("openDestinationButton")));
        // The open button hands the Picks folder, as a local-file URL, to the callback from
        // openFoot exactly once.
        QCOMPARE(m_opened, QList<QUrl> { QUrl::fromLocalFile(m_dir->filePath(QStringLiteral("Picks"))) });

        // The left-out file vanishes before the next run: the result says so, and which file and why.
        chooseKind(*home, NameSearch::Documents);
        // A new name keeps this run apart from Picks; Invoice.pdf is the file shown under
        // Documents.
        home->selection()->toggleAll();
        home->run()->setFolderName(QStringLiteral("Docs"));
        // Deleted after it is listed as ticked, so the run finds it gone: nothing moved, one
        // failure with the reason "no longer in the folder".
        QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("Invoice.pdf"))));
        click(find(root(), QStringLiteral("runButton")));
        QTRY_VERIFY(overlayItem(QStringLiteral("confirmRunConfirm")));
        QTRY_VERIFY(dialog->property("opened").toBool());
        // No ticked file is hidden now, so the "only the shown" answer is not offered.
        QVERIFY(!overlayItem(QStringLiteral("confirmRunShownOnly"))->isVisible());
        click(overlayItem(QStringLiteral("confirmRunConfirm")));
        QTRY_COMPARE(statusLine->property("text").toString(),
            QStringLiteral("No files were moved; 1 failed: no longer in the folder (1)."));
        QTRY_VERIFY(!dialog->property("visible").toBool());
        // Nothing was moved, so there is no destination to open.
        QVERIFY(!find(outcome, QStringLiteral("openDestinationButton"))->isVisible());
        QQuickItem *showFailed = find(root(), QStringLiteral("footShowFailedButton"));
        QVERIFY(showFailed->isVisible());
        click(showFailed);
        QTRY_VERIFY(overlayItem(QStringLiteral("failedFilesList")));
        QObject *failedDialog
            = dialogOf(QStringLiteral("failedFilesList"), QStringLiteral("failedFilesDialog"));
        QTRY_VERIFY(failedDialog->property("opened").toBool());
        QQuickItem *list = overlayItem(QStringLiteral("failedFilesList"));
        // One entry for the one missing file; a contentHeight above zero shows that the row was
        // laid out.
        QCOMPARE(list->property("count").toInt(), 1);
        QTRY_VERIFY(list->property("contentHeight").toReal() > 0);
        shoot(QStringLiteral("failed-files"));
        click(overlayItem(QStringLiteral("failedFilesClose")));
        QTRY_VERIFY(!failedDialog->property("visible").toBool());

        // Dismissed, the outcome goes; the status line stays.
        click(find(outcome, QStringLiteral("dismissOutcomeButton")));
        QTRY_VERIFY(!outcome->isVisible());
        // The failed-files button stays in the foot after the outcome is dismissed.
        QVERIFY(showFailed->isVisible());
    }

    // After a run the outcome offers the undo, and the foot once the outcome is dismissed; a click puts
    // every file back and says so.
    void undoFromTheOutcome_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("fromFoot");
        QTest::addColumn<QString>("undoText");
        QTest::addColumn<QString>("status");
        // fromFoot picks the foot's undo over the outcome's; both paths expect the same text.
        QTest::newRow("English") << true << false << "Undo"
                                 << "3 files put back.";
        QTest::newRow("Indonesian") << false << false << "Urungkan"
                                    << "3 berkas dikembalikan.";
        QTest::newRow("from the foot") << true << true << "Undo"
                                       << "3 files put back.";
    }
    void undoFromTheOutcome()
    {
        QFETCH(bool, english);
        QFETCH(bool, fromFoot);
        QFETCH(QString, undoText);
        QFETCH(QString, status);
        HomeScreen *home = openFoot(english, false);
        QVERIFY(home);
        m_view->resize(960, 720);
        click(find(root(), QStringLiteral("runButton")));
        QTRY_VERIFY(overlayItem(QStringLiteral("confirmRunConfirm")));
        QObject *dialog = dialogOf(QStringLiteral("confirmRunConfirm"), QStringLiteral("confirmRunDialog"));
        QTRY_VERIFY(dialog->property("opened").toBool());
        click(overlayItem(QStringLiteral("confirmRunConfirm")));
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QQuickItem *outcome = find(root(), QStringLiteral("runOutcome"));
        QTRY_VERIFY(outcome->isVisible());
        QQuickItem *undo = find(outcome, QStringLiteral("undoButton"));
        QVERIFY(undo->isVisible());
        QCOMPARE(undo->property("text").toString(), undoText);
        // While the outcome shows its undo, the foot does not show a second one.
        QVERIFY(!find(root(), QStringLiteral("footUndoButton"))->isVisible());
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("IMG_0001.jpg"))));
        // Dismissing the outcome is what brings the undo into the foot.
        if (fromFoot) {
            click(find(outcome, QStringLiteral("dismissOutcomeButton")));
            QTRY_VERIFY(!outcome->isVisible());
            QQuickItem *footUndo = find(root(), QStringLiteral("footUndoButton"));
            QTRY_VERIFY(footUndo->isVisible());
            shoot(QStringLiteral("undo-offer-foot"));
            click(footUndo);
        } else {
            shoot(QStringLiteral("undo-offer-%1").arg(english ? "en" : "id"));
            click(undo);
        }
        auto *statusLine = find(root(), QStringLiteral("statusLine"));
        QTRY_COMPARE(statusLine->property("text").toString(), status);
        // After the undo, the outcome shows again with the put-back text in place of the move
        // result, and without its undo button.
        QTRY_VERIFY(outcome->isVisible());
        QVERIFY(!undo->isVisible());
        QCOMPARE(find(outcome, QStringLiteral("outcomeText"))->property("text").toString(), status);
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("IMG_0001.jpg"))));
        // The undo also removes the Picks folder it made, not only the files.
        QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("Picks"))));
        // The file list reloads to all three files, retried until the reload lands.
        QTRY_COMPARE(home->folder()->files().size(), 3);
        QVERIFY(!find(root(), QStringLiteral("footUndoButton"))->isVisible());
        if (!fromFoot)
            shoot(QStringLiteral("undo-done-%1").arg(english ? "en" : "id"));
    }

    // A run that stopped half-way waits at the top of the home with its three answers; Finish places
    // the rest.
    void interruptedRunQuestion_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("status");
        // "1 of 3" comes from runStoppedAfterOneOfThree; Finish then moves the other two, so the
        // status counts all three.
        QTest::newRow("English") << true << "The last run into \"Picks\" stopped after 1 of 3 files"
                                 << QStringList { "Finish", "Undo", "Leave it" }
                                 << "3 files moved successfully.";
        QTest::newRow("Indonesian") << false
                                    << "Pemindahan terakhir ke \"Picks\" berhenti setelah 1 dari 3 berkas"
                                    << QStringList { "Selesaikan", "Urungkan", "Biarkan" }
                                    << "3 berkas berhasil dipindahkan.";
    }
    void interruptedRunQuestion()
    {
        QFETCH(bool, english);
        QFETCH(QString, question);
        QFETCH(QStringList, answers);
        QFETCH(QString, status);
        // Must run before openFoot, so the journal is already there when the app starts and looks
        // for unfinished runs.
        QVERIFY(runStoppedAfterOneOfThree());
        HomeScreen *home = openFoot(english, false);
        QVERIFY(home);
        QQuickItem *banner = find(root(), QStringLiteral("interruptedRun"));
        QTRY_VERIFY(banner->isVisible());
        QCOMPARE(find(banner, QStringLiteral("interruptedText"))->property("text").toString(), question);
        QCOMPARE((QStringList {
                     find(banner, QStringLiteral("finishInterruptedButton"))->property("text").toString(),
                     find(banner, QStringLiteral("undoInterruptedButton"))->property("text").toString(),
                     find(banner, QStringLiteral("leaveInterruptedButton"))->property("text").toString() }),
            answers);
        shoot(QStringLiteral("interrupted-run-%1").arg(english ? "en" : "id"));

        click(find(banner, QStringLiteral("finishInterruptedButton")));
        auto *statusLine = find(root(), QStringLiteral("statusLine"));
        // The status reports the whole run, 3 files, although only two were moved by Finish.
        QTRY_COMPARE(statusLine->property("text").toString(), status);
        QTRY_VERIFY(!banner->isVisible());
        QCOMPARE(QDir(m_dir->filePath(QStringLiteral("Picks"))).entryList(QDir::Files, QDir::Name),
            (QStringList { "IMG_0001.jpg", "IMG_0002.jpg", "Invoice.pdf" }));
        // The finished run keeps its journal for an undo, and is not offered again as unfinished.
        QCOMPARE(QDir(RunJournal::defaultFolder()).entryList(QDir::Files).size(), 1);
        // Checked again after the journal count: the kept journal must not bring the banner back.
        QVERIFY(!banner->isVisible());
    }

    // Finished from the start screen, before any folder is open: the result shows there, and stays with
    // its undo when a folder opens.
    void interruptedRunFinishedFromTheStartScreen()
    {
        QVERIFY(runStoppedAfterOneOfThree());
        // With openFolder false no folder is chosen, so the start screen stays up when the banner
        // appears.
        HomeScreen *home = openFoot(true, false, false);
        QVERIFY(home);
        QVERIFY(find(root(), QStringLiteral("welcomeView"))->isVisible());
        QQuickItem *banner = find(root(), QStringLiteral("interruptedRun"));
        QTRY_VERIFY(banner->isVisible());
        click(find(banner, QStringLiteral("finishInterruptedButton")));

        // Before any folder is open, the result shows in the start screen's own outcome panel.
        QQuickItem *outcome = find(root(), QStringLiteral("startRunOutcome"));
        QTRY_VERIFY(outcome->isVisible());
        QCOMPARE(find(outcome, QStringLiteral("outcomeText"))->property("text").toString(),
            QStringLiteral("3 files moved to \"Picks\""));
        shoot(QStringLiteral("interrupted-run-finished-at-start"));

        m_picker.answerWith(m_dir->path());
        boundedWait(home->folder()->chooseFolder());
        QTRY_VERIFY(find(root(), QStringLiteral("workspaceView"))->isVisible());
        // Opening the folder hides the start-screen outcome, and the workspace outcome shows the
        // same result.
        QVERIFY(!outcome->isVisible());
        QQuickItem *inWorkspace = find(root(), QStringLiteral("runOutcome"));
        QTRY_VERIFY(inWorkspace->isVisible());
        QCOMPARE(find(inWorkspace, QStringLiteral("outcomeText"))->property("text").toString(),
            QStringLiteral("3 files moved to \"Picks\""));
        // The finished run can still be undone after the folder has opened.
        QVERIFY(home->run()->canUndo());
    }
};

// Creates the application that QQuickView needs and runs every private slot, with init before and
// cleanup after each test function and each of its data rows.
QTEST_MAIN(SortRunViewTest)
#include "tst_sortrunview.moc"
