#include "appobjects.h"
#include "appstate.h"
#include "fakefolderpicker.h"
#include "homescreen.h"
#include "quickitems.h"
#include "rapikoauthgatestate.h"
#include "runconfirmationdialog.h"
#include "shownfilesmodel.h"
#include "signedinclient.h"
#include "theme.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <memory>

using namespace Rapiko;

namespace {

using QuickItems::centreOf;
using QuickItems::find;

// After one more frame, so that the layouts have placed what the last change showed.
void click(QQuickItem *item)
{
    // Layouts settle at the next polish; the click goes where the item ends up.
    if (!QQuickTest::qWaitForPolish(item->window()))
        qWarning("the window never finished its layout");
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, centreOf(item));
}

// Types plain ASCII into the window, key by key.
void typeText(QWindow *window, const char *text)
{
    for (; *text; ++text)
        QTest::keyClick(window, *text);
}

QString accessibleName(QQuickItem *item)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

void writeFile(const QString &path, qsizetype bytes = 0)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
}

// The rows that the list has built, the reusable pool excluded.
int builtRows(QQuickItem *list)
{
    int rows = 0;
    for (QQuickItem *child : list->property("contentItem").value<QQuickItem *>()->childItems())
        rows += child->isVisible() && child->property("path").isValid();
    return rows;
}

} // namespace

// The home screen inside the real root, offscreen, on real files; any QML warning fails the test.
class TestWorkspaceViews : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<FakeFolderPicker> m_picker;
    std::unique_ptr<QQuickView> m_view;
    AppObjects *m_objects = nullptr;

    HomeScreen *home() const { return m_objects->home(); }
    QQuickItem *item(const QString &name) const { return find(m_view->rootObject(), name); }

    // The root as the entry shows it, with a picker that answers with the test's folder.
    // Every control of the home lies within the window's width.
    void controlsFitTheWidth()
    {
        const QRectF window(QPointF(), m_view->size());
        for (const char *name : { "searchPanel", "folderNameField", "kindControl", "formatList",
                 "selectAllButton", "folderPath", "countsLine", "changeFolderButton", "footBand",
                 "statusLine", "sortModeControl", "runButton" }) {
            QQuickItem *control = item(QString::fromLatin1(name));
            QVERIFY2(control && control->isVisible(), name);
            const QRectF box = control->mapRectToScene(QRectF(QPointF(), control->size()));
            QVERIFY2(box.left() >= 0 && box.right() <= window.right(), name);
        }
    }

    bool showApp(QSize size = QSize(1100, 760))
    {
        m_picker = std::make_unique<FakeFolderPicker>();
        PlatformServices services;
        services.folderPicker = m_picker.get();
        m_view = std::make_unique<QQuickView>();
        m_view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->resize(size);
        m_objects = AppObjects::build(m_view->engine(), services, signedInClient().release());
        m_view->setInitialProperties(
            { { QStringLiteral("gateState"), QVariant::fromValue(m_objects->gateState()) } });
        m_view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Rapiko/RapikoApp.qml")));
        if (m_view->status() != QQuickView::Ready)
            return false;
        m_view->show();
        return QTest::qWaitForWindowExposed(m_view.get());
    }

    // Presses "Choose Folder" and waits for the workspace with the folder's files.
    bool openFolder(const QString &path, int files)
    {
        m_picker->answerWith(path);
        click(item(QStringLiteral("chooseFolderButton")));
        // A large folder on a busy machine can take a while to list.
        return QTest::qWaitFor(
            [&] { return home()->folder()->isOpen() && home()->folder()->files().size() == files; }, 60'000);
    }

    QString text(const QString &name) const { return item(name)->property("text").toString(); }

    // The nearest named item at or above the given one: the control the keyboard is on.
    static QString stopOf(QQuickItem *focused)
    {
        while (focused && focused->objectName().isEmpty())
            focused = focused->parentItem();
        return focused ? focused->objectName() : QString();
    }

    void paste(const QString &text)
    {
        QQuickItem *field = item(QStringLiteral("searchField"));
        field->forceActiveFocus();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(m_view.get(), Qt::Key_V, Qt::ControlModifier);
    }

    QQuickItem *rowOf(const QString &fileName) const
    {
        QQuickItem *list = item(QStringLiteral("fileList"));
        for (QQuickItem *child : list->property("contentItem").value<QQuickItem *>()->childItems())
            if (child->isVisible() && child->property("name").toString() == fileName)
                return child;
        return nullptr;
    }

private Q_SLOTS:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        const QDir dir(m_folder->path());
        writeFile(dir.filePath(QStringLiteral("IMG_0001.jpg")), 2500);
        writeFile(dir.filePath(QStringLiteral("IMG_0002.JPG")), 10);
        writeFile(dir.filePath(QStringLiteral("holiday.png")));
        writeFile(dir.filePath(QStringLiteral("report.pdf")), 2048);
        writeFile(dir.filePath(QStringLiteral("notes.txt")));
    }

    void cleanup()
    {
        m_view.reset();
        m_objects = nullptr;
        m_picker.reset();
        m_folder.reset();
    }

    void welcomeLeadsThroughThePickerToTheWorkspace()
    {
        QVERIFY(showApp());
        QVERIFY(item(QStringLiteral("welcomeView"))->isVisible());
        QVERIFY(!item(QStringLiteral("workspaceView"))->isVisible());
        QCOMPARE(item(QStringLiteral("titleBarIcon"))->size(), QSizeF(38, 38));
        QCOMPARE(item(QStringLiteral("welcomeIcon"))->size(), QSizeF(72, 72));
        QCOMPARE(item(QStringLiteral("titleBarIcon"))->property("status").toInt(), 1); // Image.Ready
        QCOMPARE(text(QStringLiteral("tagline")), QStringLiteral("Atur file dengan mudah"));
        QCOMPARE(text(QStringLiteral("chooseFolderButton")), QStringLiteral("Pilih Folder"));
        QCOMPARE(accessibleName(item(QStringLiteral("accountButton"))), QStringLiteral("Akun"));
        // The welcome view's one button follows the title bar's three, and Enter presses it.
        item(QStringLiteral("accountButton"))->forceActiveFocus(Qt::TabFocusReason);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(m_view.get(), Qt::Key_Tab);
        QCOMPARE(m_view->activeFocusItem(), item(QStringLiteral("chooseFolderButton")));

        // A cancelled picker leaves the welcome view.
        m_picker->answerWith(std::nullopt);
        QTest::keyClick(m_view.get(), Qt::Key_Return);
        QTRY_COMPARE(m_picker->requests().size(), std::size_t(1));
        QVERIFY(item(QStringLiteral("welcomeView"))->isVisible());

        QVERIFY(openFolder(m_folder->path(), 5));
        QVERIFY(!item(QStringLiteral("welcomeView"))->isVisible());
        QVERIFY(item(QStringLiteral("workspaceView"))->isVisible());
        QCOMPARE(text(QStringLiteral("folderPath")), m_folder->path());
        // Photos by default: three of the five files.
        QCOMPARE(text(QStringLiteral("countsLine")), QStringLiteral("3 berkas · 0 dipilih"));
        QCOMPARE(text(QStringLiteral("statusLine")), home()->run()->statusLine());
        QTRY_COMPARE(builtRows(item(QStringLiteral("fileList"))), 3);
        QQuickItem *photo = rowOf(QStringLiteral("IMG_0001.jpg"));
        QVERIFY(photo);
        QCOMPARE(find(photo, QStringLiteral("fileDetail"))->property("text").toString(),
            QStringLiteral("JPG • 2.4 KB"));
        QCOMPARE(
            find(photo, QStringLiteral("kindMark"))->property("name").toString(), QStringLiteral("image"));
        QVERIFY(!item(QStringLiteral("noMatchingFiles"))->isVisible());
        QVERIFY(!item(QStringLiteral("runButton"))->isEnabled());
        QVERIFY(!item(QStringLiteral("searchSummary"))->isVisible());

        // "Change" opens the picker again; an empty folder shows the empty text.
        QTemporaryDir empty;
        m_picker->answerWith(empty.path());
        click(item(QStringLiteral("changeFolderButton")));
        QTRY_COMPARE(home()->folder()->path(), empty.path());
        QVERIFY(item(QStringLiteral("noMatchingFiles"))->isVisible());
        QCOMPARE(text(QStringLiteral("noMatchingFiles")), QStringLiteral("Tidak ada berkas yang cocok."));
        QVERIFY(!item(QStringLiteral("selectAllButton"))->isEnabled());
    }

    void pastedNamesBecomeChipsAndTheSummaryFollows()
    {
        QVERIFY(showApp());
        QVERIFY(openFolder(m_folder->path(), 5));

        paste(QStringLiteral("IMG_0001.jpg\nmissing.jpg\nreport.pdf"));
        QTRY_COMPARE(home()->search()->names().size(), 3);
        QCOMPARE(text(QStringLiteral("searchField")), QString());
        QVERIFY(item(QStringLiteral("chipsRow"))->isVisible());
        QVERIFY(item(QStringLiteral("chipsRow"))->height() <= 74);
        // The chips are built as the row lays out, before the next frame.
        QQuickItem *found = nullptr;
        QQuickItem *missing = nullptr;
        QTRY_VERIFY((found = item(QStringLiteral("chip_IMG_0001.jpg")))
            && (missing = item(QStringLiteral("chip_missing.jpg"))));
        QVERIFY(!found->property("error").toBool());
        // Photos only: the document is not found either.
        QVERIFY(missing->property("error").toBool());
        QVERIFY(item(QStringLiteral("chip_report.pdf"))->property("error").toBool());
        QVERIFY(item(QStringLiteral("searchSummary"))->isVisible());
        QCOMPARE(text(QStringLiteral("summaryLine")), home()->search()->summaryLine());
        QCOMPARE(text(QStringLiteral("missingNamesLine")), home()->search()->missingNamesLine());
        QVERIFY(item(QStringLiteral("missingNamesLine"))->isVisible());
        QCOMPARE(item(QStringLiteral("missingNamesLine"))->property("color").value<QColor>(),
            m_objects->theme()->error());
        QTRY_COMPARE(builtRows(item(QStringLiteral("fileList"))), 1);

        click(find(missing, QStringLiteral("chipDeleteButton")));
        QCOMPARE(home()->search()->names(),
            QStringList({ QStringLiteral("IMG_0001.jpg"), QStringLiteral("report.pdf") }));
        QTRY_VERIFY(!item(QStringLiteral("chip_missing.jpg")));

        // One typed letter drops every chip and filters by the letter.
        item(QStringLiteral("searchField"))->forceActiveFocus();
        QTest::keyClick(m_view.get(), Qt::Key_H);
        QCOMPARE(home()->search()->names(), QStringList());
        QCOMPARE(home()->search()->text(), QStringLiteral("h"));
        QVERIFY(!item(QStringLiteral("chipsRow"))->isVisible());
        QVERIFY(!item(QStringLiteral("searchSummary"))->isVisible());
        QTRY_COMPARE(builtRows(item(QStringLiteral("fileList"))), 1);
        QVERIFY(rowOf(QStringLiteral("holiday.png")));

        // A paste without a separator takes the selection's place, and the cursor goes after it; the
        // edit menu's Paste does the same.
        for (const char key : { 'o', 'l', 'x', 'd', 'a', 'y' })
            QTest::keyClick(m_view.get(), key);
        auto *input = item(QStringLiteral("searchField"))->property("input").value<QQuickItem *>();
        QMetaObject::invokeMethod(input, "select", Q_ARG(int, 2), Q_ARG(int, 4));
        paste(QStringLiteral("li"));
        QCOMPARE(home()->search()->text(), QStringLiteral("holiday"));
        QCOMPARE(text(QStringLiteral("searchField")), QStringLiteral("holiday"));
        QCOMPARE(input->property("cursorPosition").toInt(), 4);
        QMetaObject::invokeMethod(input, "select", Q_ARG(int, 0), Q_ARG(int, 7));
        QGuiApplication::clipboard()->setText(QStringLiteral("IMG_0001.jpg\nholiday.png"));
        auto *menuPaste
            = item(QStringLiteral("searchField"))->findChild<QObject *>(QStringLiteral("editMenuPaste"));
        QVERIFY(menuPaste);
        QMetaObject::invokeMethod(menuPaste, "triggered");
        QCOMPARE(home()->search()->names(),
            QStringList({ QStringLiteral("IMG_0001.jpg"), QStringLiteral("holiday.png") }));
        QCOMPARE(text(QStringLiteral("searchField")), QString());
    }

    void suggestionsMatchChoiceAndCopiesAreClicked()
    {
        writeFile(QDir(m_folder->path()).filePath(QStringLiteral("IMG_0045.jpg")));
        writeFile(QDir(m_folder->path()).filePath(QStringLiteral("IMG_1045.jpg")));
        QVERIFY(showApp());
        QVERIFY(openFolder(m_folder->path(), 7));
        NameSearch *search = home()->search();

        // Names without a separator: the line under the field makes them chips.
        paste(QStringLiteral("IMG_0001.jpg IMG_0002.JPG"));
        QTRY_VERIFY(item(QStringLiteral("textSuggestion"))->isVisible());
        QCOMPARE(text(QStringLiteral("textSuggestion")), QStringLiteral("2 nama file? Temukan"));
        click(item(QStringLiteral("textSuggestion")));
        QTRY_COMPARE(
            search->names(), QStringList({ QStringLiteral("IMG_0001.jpg"), QStringLiteral("IMG_0002.JPG") }));
        QVERIFY(!item(QStringLiteral("textSuggestion"))->isVisible());

        // A chip with a name inside offers it on the chip and in the summary.
        paste(QStringLiteral("IMG_0001 - crop tighter\n45\nIMG_0002 please"));
        QTRY_COMPARE(search->names().size(), 3);
        // Suggestions are worked out once the list is shown; the chip builds its offer then.
        QQuickItem *chip = nullptr;
        QQuickItem *offer = nullptr;
        QTRY_VERIFY((chip = item(QStringLiteral("chip_IMG_0001 - crop tighter")))
            && (offer = find(chip, QStringLiteral("chipSuggestionButton"))) && offer->isVisible());
        QCOMPARE(accessibleName(offer), QStringLiteral("Temukan: IMG_0001"));
        QQuickItem *noOffer = find(item(QStringLiteral("chip_45")), QStringLiteral("chipSuggestionButton"));
        QVERIFY(!noOffer || !noOffer->isVisible());
        QCOMPARE(text(QStringLiteral("useSuggestions")), QStringLiteral("Pakai 2 nama yang disarankan"));
        click(offer);
        QTRY_COMPARE(search->names(),
            QStringList(
                { QStringLiteral("IMG_0001"), QStringLiteral("45"), QStringLiteral("IMG_0002 please") }));
        click(item(QStringLiteral("useSuggestions")));
        QTRY_COMPARE(search->names(),
            QStringList({ QStringLiteral("IMG_0001"), QStringLiteral("45"), QStringLiteral("IMG_0002") }));
        QVERIFY(!item(QStringLiteral("useSuggestions"))->isVisible());

        // "45" is frame 45; matching every name that holds it (offered once worked out) finds IMG_1045 too.
        QTRY_VERIFY(item(QStringLiteral("matchChoice"))->isVisible());
        QCOMPARE(search->shownCount(), 3);
        QVERIFY(!rowOf(QStringLiteral("IMG_1045.jpg")));
        click(item(QStringLiteral("segment_contains")));
        QTRY_COMPARE(search->match(), NameSearch::Contains);
        QCOMPARE(search->shownCount(), 4);

        // Plain lines on the clipboard.
        paste(QStringLiteral("IMG_0001\nnothing.jpg"));
        QTRY_COMPARE(search->missingNames(), QStringList { QStringLiteral("nothing.jpg") });
        click(item(QStringLiteral("copyMissingNames")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("nothing.jpg\n"));
        click(item(QStringLiteral("copyFoundNames")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("IMG_0001.jpg\n"));
    }

    void manyChipsScrollWithinTheirRow()
    {
        QVERIFY(showApp());
        QVERIFY(openFolder(m_folder->path(), 5));
        QStringList names;
        for (int i = 0; i < 60; ++i)
            names << QStringLiteral("frame_%1.jpg").arg(i);
        paste(names.join(QLatin1Char('\n')));
        QTRY_COMPARE(home()->search()->names().size(), 60);
        QQuickItem *row = item(QStringLiteral("chipsRow"));
        // Two rows whole, the rest behind a scroll bar.
        QTRY_COMPARE(row->height(), 76.0);
        QVERIFY(row->property("contentHeight").toReal() > 2 * 32.0 + 6);
        QVERIFY(row->property("interactive").toBool());
        // Only the lines in sight are built; the keyboard still reaches the last chip, which scrolls in.
        const auto builtChips = [&] {
            int built = 0;
            for (const QString &name : std::as_const(names)) {
                QList<QQuickItem *> found;
                QuickItems::collect(row, QStringLiteral("chip_") + name, found);
                built += int(found.size());
            }
            return built;
        };
        QVERIFY2(builtChips() < 20, qPrintable(QString::number(builtChips())));
        row->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(m_view.get(), Qt::Key_End);
        QQuickItem *last = nullptr;
        QTRY_VERIFY(
            (last = item(QStringLiteral("chip_frame_59.jpg"))) && last->property("keyboardCurrent").toBool());
        const QPointF lastInRow = last->mapToItem(row, QPointF(0, last->height()));
        QVERIFY(lastInRow.y() <= row->height());
        QVERIFY(builtChips() < 30);
        QTest::keyClick(m_view.get(), Qt::Key_Delete);
        QTRY_COMPARE(home()->search()->names().size(), 59);
        QTRY_VERIFY(item(QStringLiteral("chip_frame_58.jpg"))->property("keyboardCurrent").toBool());

        // Two rows exactly fit: nothing to scroll.
        paste(names.mid(0, 4).join(QLatin1Char('\n')));
        QTRY_COMPARE(home()->search()->names().size(), 4);
        m_view->resize(720, 760);
        QTRY_COMPARE(row->property("contentHeight").toReal(), 2 * 32.0 + 6);
        QCOMPARE(row->height(), 76.0);
        QVERIFY(!row->property("interactive").toBool());
    }

    // The chips are one Tab stop: the arrows move along them and Delete removes the one under the keyboard.
    void chipRowIsOneStopWithArrowsAndDelete()
    {
        QVERIFY(showApp());
        QVERIFY(openFolder(m_folder->path(), 5));
        paste(QStringLiteral("IMG_0001.jpg\nholiday.png\nreport.pdf"));
        QTRY_COMPARE(home()->search()->names().size(), 3);
        item(QStringLiteral("accountButton"))->forceActiveFocus(Qt::TabFocusReason);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(m_view.get(), Qt::Key_Tab);
        QCOMPARE(m_view->activeFocusItem(), item(QStringLiteral("chipsRow")));
        const auto ringOn = [&](const QString &name) {
            return item(QStringLiteral("chip_") + name)->property("keyboardCurrent").toBool();
        };
        QVERIFY(ringOn(QStringLiteral("IMG_0001.jpg")));

        QTest::keyClick(m_view.get(), Qt::Key_Right);
        QVERIFY(ringOn(QStringLiteral("holiday.png")) && !ringOn(QStringLiteral("IMG_0001.jpg")));
        QTest::keyClick(m_view.get(), Qt::Key_Delete);
        QTRY_COMPARE(home()->search()->names(),
            QStringList({ QStringLiteral("IMG_0001.jpg"), QStringLiteral("report.pdf") }));
        // The keyboard stays in the row, on the chip that took the removed one's place.
        QCOMPARE(m_view->activeFocusItem(), item(QStringLiteral("chipsRow")));
        QTRY_VERIFY(ringOn(QStringLiteral("report.pdf")));
        QTest::keyClick(m_view.get(), Qt::Key_End);
        QTest::keyClick(m_view.get(), Qt::Key_Backspace);
        QTRY_COMPARE(home()->search()->names(), QStringList({ QStringLiteral("IMG_0001.jpg") }));
        QTRY_VERIFY(ringOn(QStringLiteral("IMG_0001.jpg")));

        // One Tab leaves the row for the search field: no chip's delete button is a stop.
        QTest::keyClick(m_view.get(), Qt::Key_Tab);
        QCOMPARE(stopOf(m_view->activeFocusItem()), QStringLiteral("searchField"));
    }

    // A paste of 10 MB is read off the interface thread: the window keeps drawing meanwhile.
    void hugePasteKeepsTheWindowDrawing()
    {
        QVERIFY(showApp());
        QVERIFY(openFolder(m_folder->path(), 5));
        QString big;
        int count = 0;
        for (; big.size() < 10 * 1024 * 1024; ++count)
            big += QStringLiteral("IMG_%1.JPG\n").arg(count);
        paste(big);
        // Back from the paste at once, busy, with the filters waiting.
        QVERIFY(home()->search()->isSearching());
        QVERIFY(item(QStringLiteral("searchBusy"))->isVisible());
        QVERIFY(!item(QStringLiteral("kindControl"))->isEnabled());
        QCOMPARE(text(QStringLiteral("searchField")), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!home()->search()->isSearching(), 60'000);
        QCOMPARE(home()->search()->names().size(), count);
        QVERIFY(!item(QStringLiteral("searchBusy"))->isVisible());
        QVERIFY(item(QStringLiteral("kindControl"))->isEnabled());
        // The count of names beyond the chips ends the row, at the end of its scroll.
        QMetaObject::invokeMethod(item(QStringLiteral("chipsRow")), "positionViewAtEnd");
        QTRY_VERIFY(item(QStringLiteral("moreChips")));
        QCOMPARE(text(QStringLiteral("moreChips")),
            QStringLiteral("+%1 nama lagi").arg(QLocale(QLocale::Indonesian).toString(count - 500)));
        QCOMPARE(text(QStringLiteral("searchField")), QString());
    }

    void kindAndFormatNarrowTheList()
    {
        QVERIFY(showApp());
        QVERIFY(openFolder(m_folder->path(), 5));
        QQuickItem *kind = item(QStringLiteral("kindControl"));
        click(find(kind, QStringLiteral("segment_documents")));
        QCOMPARE(home()->search()->kind(), NameSearch::Documents);
        QTRY_COMPARE(builtRows(item(QStringLiteral("fileList"))), 2);
        QCOMPARE(find(rowOf(QStringLiteral("report.pdf")), QStringLiteral("kindMark"))
                     ->property("name")
                     .toString(),
            QStringLiteral("description"));

        click(find(kind, QStringLiteral("segment_all")));
        QCOMPARE(home()->search()->kind(), NameSearch::All);
        QQuickItem *format = item(QStringLiteral("formatList"));
        QCOMPARE(format->property("displayText").toString(), QStringLiteral("Semua format"));
        format->forceActiveFocus();
        // Every format of the kind is offered; the arrow keys walk to jpg.
        qsizetype jpg = 0;
        while (home()->search()->formatOptions().at(jpg).toMap().value(QStringLiteral("value"))
            != QStringLiteral("jpg"))
            ++jpg;
        for (qsizetype i = 0; i < jpg; ++i)
            QTest::keyClick(m_view.get(), Qt::Key_Down);
        QCOMPARE(home()->search()->fileType(), QStringLiteral("jpg"));
        QCOMPARE(format->property("displayText").toString(), QStringLiteral("JPG (2)"));
        QTRY_COMPARE(builtRows(item(QStringLiteral("fileList"))), 2);

        // A new kind resets the format.
        click(find(kind, QStringLiteral("segment_photos")));
        QCOMPARE(home()->search()->fileType(), QStringLiteral("all"));
        QCOMPARE(format->property("displayText").toString(), QStringLiteral("Semua format"));
    }

    void selectAllAndRowTicks()
    {
        QVERIFY(showApp());
        QVERIFY(openFolder(m_folder->path(), 5));
        QQuickItem *selectAll = item(QStringLiteral("selectAllButton"));
        QCOMPARE(selectAll->property("text").toString(), QStringLiteral("Pilih semua"));
        QCOMPARE(selectAll->property("iconName").toString(), QStringLiteral("select_all"));

        click(selectAll);
        QCOMPARE(home()->selection()->selectedCount(), 3);
        QCOMPARE(selectAll->property("text").toString(), QStringLiteral("Bersihkan pilihan"));
        QCOMPARE(selectAll->property("iconName").toString(), QStringLiteral("deselect"));
        QCOMPARE(text(QStringLiteral("countsLine")), QStringLiteral("3 berkas · 3 dipilih"));
        QVERIFY(item(QStringLiteral("runButton"))->isEnabled());
        QTRY_VERIFY(rowOf(QStringLiteral("holiday.png")));
        QQuickItem *row = rowOf(QStringLiteral("holiday.png"));
        QQuickItem *box = find(row, QStringLiteral("rowCheckBox"));
        QVERIFY(box->property("checked").toBool());

        // The row's body and its box both flip the tick, through the state.
        click(find(row, QStringLiteral("fileName")));
        QCOMPARE(home()->selection()->selectedCount(), 2);
        QTRY_VERIFY(!box->property("checked").toBool());
        QCOMPARE(selectAll->property("text").toString(), QStringLiteral("Pilih semua"));
        click(box);
        QCOMPARE(home()->selection()->selectedCount(), 3);
        QTRY_VERIFY(box->property("checked").toBool());

        click(selectAll);
        QCOMPARE(home()->selection()->selectedCount(), 0);
        QVERIFY(!item(QStringLiteral("runButton"))->isEnabled());
        QCOMPARE(text(QStringLiteral("runButton")), QStringLiteral("Pindahkan Pilihan"));
        const QRectF modeBefore = item(QStringLiteral("sortModeControl"))->mapRectToScene(QRectF(0, 0, 1, 1));

        click(find(item(QStringLiteral("sortModeControl")), QStringLiteral("segment_copy")));
        QCOMPARE(home()->run()->mode(), SortRunner::Copy);
        QCOMPARE(text(QStringLiteral("runButton")), QStringLiteral("Salin Pilihan"));
        QCOMPARE(item(QStringLiteral("runButton"))->property("iconName").toString(),
            QStringLiteral("content_copy"));
        // A shorter label does not move the controls beside it.
        QVERIFY(QQuickTest::qWaitForPolish(m_view.get()));
        QCOMPARE(item(QStringLiteral("sortModeControl"))->mapRectToScene(QRectF(0, 0, 1, 1)), modeBefore);

        // Compact rows: lower, the details beside the name.
        QCOMPARE(rowOf(QStringLiteral("holiday.png"))->height(), 64.0);
        click(item(QStringLiteral("rowDensityButton")));
        QVERIFY(home()->compactRows());
        QTRY_COMPARE(rowOf(QStringLiteral("holiday.png"))->height(), 40.0);
    }

    // The whole road on the real screen: tick, name the folder, press the run button, confirm.
    void runButtonAsksAndMovesTheTickedFiles()
    {
        QVERIFY(showApp());
        QVERIFY(openFolder(m_folder->path(), 5));
        click(item(QStringLiteral("selectAllButton")));
        home()->run()->setFolderName(QStringLiteral("Picks"));
        click(item(QStringLiteral("runButton")));

        QTRY_VERIFY(find(m_view->contentItem(), QStringLiteral("confirmRunConfirm")));
        // The popup owns its items; its button leads up to it.
        QObject *dialog = find(m_view->contentItem(), QStringLiteral("confirmRunConfirm"));
        while (dialog && dialog->objectName() != QStringLiteral("confirmRunDialog"))
            dialog = dialog->parent();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        click(find(m_view->contentItem(), QStringLiteral("confirmRunConfirm")));

        QTRY_COMPARE(home()->folder()->files().size(), 2);
        const QDir picks(m_folder->filePath(QStringLiteral("Picks")));
        QCOMPARE(picks.entryList(QDir::Files, QDir::Name),
            QStringList({ QStringLiteral("IMG_0001.jpg"), QStringLiteral("IMG_0002.JPG"),
                QStringLiteral("holiday.png") }));
        QTRY_VERIFY(text(QStringLiteral("statusLine")).startsWith(QStringLiteral("3 ")));
        QCOMPARE(home()->selection()->selectedCount(), 0);
        QVERIFY(!item(QStringLiteral("runButton"))->isEnabled());
    }

    void languageAndThemeButtonsKeepTheWorkspace()
    {
        QVERIFY(showApp());
        QVERIFY(openFolder(m_folder->path(), 5));
        paste(QStringLiteral("IMG_0001.jpg, holiday.png"));
        QTRY_COMPARE(home()->search()->names().size(), 2);
        click(item(QStringLiteral("selectAllButton")));
        QCOMPARE(home()->selection()->selectedCount(), 2);
        QCOMPARE(text(QStringLiteral("statusLine")), QStringLiteral("5 berkas siap disortir."));

        click(item(QStringLiteral("languageButton")));
        QVERIFY(m_objects->appState()->isEnglish());
        QCOMPARE(text(QStringLiteral("languageButton")), QStringLiteral("EN"));
        QCOMPARE(text(QStringLiteral("tagline")), QStringLiteral("Organize files with ease"));
        QCOMPARE(text(QStringLiteral("countsLine")), QStringLiteral("2 files · 2 selected"));
        QCOMPARE(text(QStringLiteral("changeFolderButton")), QStringLiteral("Change"));
        QCOMPARE(item(QStringLiteral("searchField"))->property("placeholderText").toString(),
            QStringLiteral("Search or paste a list of file names…"));
        QCOMPARE(accessibleName(item(QStringLiteral("accountButton"))), QStringLiteral("Account"));
        // The workspace was not rebuilt from scratch: folder, names and ticks are kept; the status line is
        // told again in English.
        QCOMPARE(home()->folder()->path(), m_folder->path());
        QCOMPARE(home()->search()->names().size(), 2);
        QVERIFY(item(QStringLiteral("chip_holiday.png")));
        QCOMPARE(home()->selection()->selectedCount(), 2);
        QCOMPARE(text(QStringLiteral("statusLine")), QStringLiteral("5 files ready to sort."));

        QQuickItem *themeButton = item(QStringLiteral("themeButton"));
        QCOMPARE(themeButton->property("iconName").toString(), QStringLiteral("dark_mode"));
        click(themeButton);
        QVERIFY(m_objects->theme()->dark());
        QCOMPARE(themeButton->property("iconName").toString(), QStringLiteral("light_mode"));
        QVERIFY(item(QStringLiteral("workspaceView"))->isVisible());
        QCOMPARE(home()->selection()->selectedCount(), 2);
        QCOMPARE(home()->search()->names().size(), 2);
    }

    void tabReachesEveryControlInReadingOrder()
    {
        QVERIFY(showApp());
        QVERIFY(openFolder(m_folder->path(), 5));
        QTRY_COMPARE(stopOf(m_view->activeFocusItem()), QStringLiteral("searchField"));
        QQuickItem *account = item(QStringLiteral("accountButton"));
        account->forceActiveFocus(Qt::TabFocusReason);

        // Each stop: an item with that name, or the nearest ancestor with a name.
        const auto stop = [&] { return stopOf(m_view->activeFocusItem()); };
        QStringList stops { stop() };
        for (int i = 0; i < 14; ++i) {
            QTest::keyClick(m_view.get(), Qt::Key_Tab);
            stops << stop();
        }
        const QStringList expected { QStringLiteral("accountButton"), QStringLiteral("languageButton"),
            QStringLiteral("themeButton"), QStringLiteral("searchField"), QStringLiteral("folderNameField"),
            QStringLiteral("segment_photos"), QStringLiteral("segment_documents"),
            QStringLiteral("segment_all"), QStringLiteral("formatList"), QStringLiteral("selectAllButton"),
            QStringLiteral("rowDensityButton"), QStringLiteral("changeFolderButton"),
            QStringLiteral("fileList"), QStringLiteral("segment_move"), QStringLiteral("segment_copy") };
        QCOMPARE(stops, expected);
        // The editors that take the focus carry their hints as names.
        item(QStringLiteral("searchField"))->forceActiveFocus(Qt::TabFocusReason);
        QCOMPARE(
            accessibleName(m_view->activeFocusItem()), QStringLiteral("Cari atau paste daftar nama file…"));
        item(QStringLiteral("folderNameField"))->forceActiveFocus(Qt::TabFocusReason);
        QCOMPARE(accessibleName(m_view->activeFocusItem()), QStringLiteral("Nama folder tujuan"));
        item(QStringLiteral("segment_copy"))->forceActiveFocus(Qt::TabFocusReason);

        // The keyboard ring is drawn around a reached button.
        QTest::keyClick(m_view.get(), Qt::Key_Backtab);
        QTest::keyClick(m_view.get(), Qt::Key_Backtab);
        QCOMPARE(stop(), QStringLiteral("fileList"));
        // Arriving in the list marks its first row.
        QQuickItem *list = item(QStringLiteral("fileList"));
        QCOMPARE(list->property("currentIndex").toInt(), 0);
        auto *firstRow = list->property("currentItem").value<QQuickItem *>();
        QVERIFY(firstRow->property("keyboardCurrent").toBool());
        // Assistive technology hears a check box named by the file.
        QAccessibleInterface *accessibleRow = QAccessible::queryAccessibleInterface(firstRow);
        QVERIFY(accessibleRow);
        QCOMPARE(accessibleRow->role(), QAccessible::CheckBox);
        QCOMPARE(accessibleRow->text(QAccessible::Name), QStringLiteral("holiday.png, PNG • 0 B"));
        // In the list the arrows move and Space ticks the row under the keyboard.
        QTest::keyClick(m_view.get(), Qt::Key_Down);
        QTest::keyClick(m_view.get(), Qt::Key_Space);
        QCOMPARE(home()->selection()->selectedCount(), 1);
        QTest::keyClick(m_view.get(), Qt::Key_Return);
        QCOMPARE(home()->selection()->selectedCount(), 0);

        QTest::keyClick(m_view.get(), Qt::Key_Backtab);
        QCOMPARE(stop(), QStringLiteral("changeFolderButton"));
        QQuickItem *ring = item(QStringLiteral("focusRing"));
        QVERIFY(ring->isVisible());
        const QRectF button
            = item(QStringLiteral("changeFolderButton"))
                  ->mapRectToScene(QRectF(QPointF(), item(QStringLiteral("changeFolderButton"))->size()));
        QVERIFY(ring->mapRectToScene(QRectF(QPointF(), ring->size())).contains(button));

        // Enter presses a focused button.
        QTest::keyClick(m_view.get(), Qt::Key_Backtab);
        QTest::keyClick(m_view.get(), Qt::Key_Backtab);
        QCOMPARE(stop(), QStringLiteral("selectAllButton"));
        QTest::keyClick(m_view.get(), Qt::Key_Return);
        QCOMPARE(home()->selection()->selectedCount(), 3);
    }

    // The desktop's shortcuts: Ctrl+F to the search, Ctrl+A ticks the shown files from the empty search
    // or the list (and selects typed text as everywhere), Ctrl+O the folder, Ctrl+Enter and Return in the
    // folder name the run.
    void shortcutsDoTheJob()
    {
        QVERIFY(showApp());
        QVERIFY(openFolder(m_folder->path(), 5));
        // The tooltips name the keys as the desktop writes them.
        for (const auto &[button, keys] : { std::pair { "changeFolderButton", "Ctrl+O" },
                 std::pair { "selectAllButton", "Ctrl+A" }, std::pair { "runButton", "Ctrl+Enter" } })
            QCOMPARE(item(QString::fromLatin1(button))->property("toolTipText").toString(),
                QString::fromLatin1(keys));
        item(QStringLiteral("changeFolderButton"))->forceActiveFocus();

        QTest::keyClick(m_view.get(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(stopOf(m_view->activeFocusItem()), QStringLiteral("searchField"));
        QGuiApplication::clipboard()->setText(QStringLiteral("IMG_0001.jpg\nholiday.png"));
        QTest::keyClick(m_view.get(), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(home()->search()->shownCount(), 2);
        QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(home()->selection()->selectedCount(), 2);

        home()->selection()->clear();
        typeText(m_view.get(), "IMG");
        QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(home()->selection()->selectedCount(), 0);
        QCOMPARE(m_view->activeFocusItem()->property("selectedText").toString(), QStringLiteral("IMG"));
        QTest::keyClick(m_view.get(), Qt::Key_Delete);
        QTRY_COMPARE(home()->search()->shownCount(), 3); // every photo

        item(QStringLiteral("fileList"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(home()->selection()->selectedCount(), 3);

        m_picker->answerWith(std::nullopt);
        const qsizetype asked = qsizetype(m_picker->requests().size());
        QTest::keyClick(m_view.get(), Qt::Key_O, Qt::ControlModifier);
        QTRY_COMPARE(qsizetype(m_picker->requests().size()), asked + 1);

        RunConfirmationDialog *question = home()->runQuestion();
        QVERIFY(!question->isOpen());
        item(QStringLiteral("folderNameField"))->forceActiveFocus(Qt::TabFocusReason);
        typeText(m_view.get(), "Picks");
        QTest::keyClick(m_view.get(), Qt::Key_Return);
        QTRY_VERIFY(question->isOpen());
        question->answer(false);
        QTRY_VERIFY(!home()->run()->isProcessing());

        for (const char *from : { "folderNameField", "searchField", "fileList" }) {
            item(QString::fromLatin1(from))->forceActiveFocus(Qt::TabFocusReason);
            // Asked again while the last question's dialog is still closing: the new one stays.
            QTest::keyClick(m_view.get(), Qt::Key_Return, Qt::ControlModifier);
            QTRY_VERIFY2(question->isOpen(), from);
            QTest::qWait(300);
            QVERIFY2(question->isOpen(), from);
            question->answer(false);
            QTRY_VERIFY(!home()->run()->isProcessing());
        }
        QVERIFY(!QDir(m_folder->filePath(QStringLiteral("Picks"))).exists());
    }

    // A folder that opens starts at the top of its list, with the keyboard in the search field: the first
    // Ctrl+V is the paste.
    void openedFolderStartsAtTheTopWithTheSearchField()
    {
        QVERIFY(showApp());
        QTemporaryDir first, second;
        for (int i = 0; i < 80; ++i) {
            const QString name = QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QChar(u'0'));
            writeFile(first.filePath(name));
            writeFile(second.filePath(name));
        }
        QVERIFY(openFolder(first.path(), 80));
        QTRY_COMPARE(stopOf(m_view->activeFocusItem()), QStringLiteral("searchField"));
        QQuickItem *list = item(QStringLiteral("fileList"));
        QVERIFY(QMetaObject::invokeMethod(list, "positionViewAtEnd"));
        const auto scrolled
            = [&] { return list->property("contentY").toReal() - list->property("originY").toReal(); };
        QTRY_VERIFY(scrolled() > 100);
        list->forceActiveFocus(Qt::TabFocusReason);

        m_picker->answerWith(second.path());
        click(item(QStringLiteral("changeFolderButton")));
        QTRY_COMPARE(home()->folder()->path(), second.path());
        QTRY_COMPARE(scrolled(), 0.0);
        QCOMPARE(stopOf(m_view->activeFocusItem()), QStringLiteral("searchField"));
    }

    // Shift+click ticks a range of rows, and so do Shift+Space and Shift with the arrows.
    void shiftTicksRanges()
    {
        QVERIFY(showApp());
        QVERIFY(openFolder(m_folder->path(), 5));
        QQuickItem *list = item(QStringLiteral("fileList"));
        QTRY_COMPARE(list->property("count").toInt(), 3);
        const auto rowAt = [&](int index) {
            QQuickItem *row = nullptr;
            QMetaObject::invokeMethod(
                list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, index));
            return row;
        };
        FileSelection *selection = home()->selection();
        click(rowAt(0));
        QCOMPARE(selection->selectedCount(), 1);
        QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::ShiftModifier, centreOf(rowAt(2)));
        QCOMPARE(selection->selectedCount(), 3);
        QCOMPARE(list->property("currentIndex").toInt(), 2);

        list->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(m_view.get(), Qt::Key_Space); // the last row alone, unticked
        QCOMPARE(selection->selectedCount(), 2);
        QTest::keyClick(m_view.get(), Qt::Key_Up, Qt::ShiftModifier); // from it, unticking
        QCOMPARE(selection->selectedCount(), 1);
        QCOMPARE(list->property("currentIndex").toInt(), 1);
        QTest::keyClick(m_view.get(), Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(selection->selectedCount(), 3);
    }

    // A paste found only through its suggestions, each certain, is read at once and says so, with the
    // way back to the names as pasted.
    void certainReadingIsToldAndUndone()
    {
        QVERIFY(showApp());
        QVERIFY(openFolder(m_folder->path(), 5));
        paste(QStringLiteral("IMG_0001 - crop tighter\nholiday please"));
        QTRY_COMPARE(home()->search()->readAsCount(), 2);
        QQuickItem *line = item(QStringLiteral("readAsLine"));
        QTRY_VERIFY(line->isVisible());
        QCOMPARE(text(QStringLiteral("readAsLine")), QStringLiteral("Dibaca sebagai 2 nama file"));
        QCOMPARE(text(QStringLiteral("undoReading")), QStringLiteral("Batalkan"));
        click(item(QStringLiteral("undoReading")));
        QTRY_COMPARE(home()->search()->names(),
            QStringList({ QStringLiteral("IMG_0001 - crop tighter"), QStringLiteral("holiday please") }));
        QTRY_VERIFY(!line->isVisible());
    }

    // The whole job by keyboard: paste the list, tick what it found, name the folder, run, confirm. Five
    // presses besides the folder's name.
    void pasteToMovedFilesInFiveKeys()
    {
        QVERIFY(showApp());
        QVERIFY(openFolder(m_folder->path(), 5));
        QGuiApplication::clipboard()->setText(QStringLiteral("1.\tIMG_0001.jpg\n2.\tholiday.png"));
        int presses = 0;
        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            ++presses;
            QTest::keyClick(m_view.get(), key, modifiers);
        };

        press(Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(home()->search()->shownCount(), 2);
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Tab);
        QCOMPARE(stopOf(m_view->activeFocusItem()), QStringLiteral("folderNameField"));
        typeText(m_view.get(), "Picks");
        press(Qt::Key_Return);
        QTRY_VERIFY(home()->runQuestion()->isOpen());
        QTRY_COMPARE(stopOf(m_view->activeFocusItem()), QStringLiteral("confirmRunConfirm"));
        press(Qt::Key_Return);

        QTRY_COMPARE(home()->folder()->files().size(), 3);
        QCOMPARE(QDir(m_folder->filePath(QStringLiteral("Picks"))).entryList(QDir::Files, QDir::Name),
            QStringList({ QStringLiteral("IMG_0001.jpg"), QStringLiteral("holiday.png") }));
        QVERIFY(presses <= 5);
    }

    // Every shown file ticked, then a pasted list narrows the view: Return in the question takes only the
    // files the list shows, and the others stay where they are.
    void returnNeverTakesHiddenTicks()
    {
        QVERIFY(showApp());
        QVERIFY(openFolder(m_folder->path(), 5));
        item(QStringLiteral("searchField"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(home()->selection()->selectedCount(), 3); // the photos
        QGuiApplication::clipboard()->setText(QStringLiteral("IMG_0001.jpg\nholiday.png"));
        QTest::keyClick(m_view.get(), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(home()->search()->shownCount(), 2);
        QTest::keyClick(m_view.get(), Qt::Key_Tab);
        typeText(m_view.get(), "Picks");
        QTest::keyClick(m_view.get(), Qt::Key_Return);
        QTRY_VERIFY(home()->runQuestion()->isOpen());
        QTRY_COMPARE(stopOf(m_view->activeFocusItem()), QStringLiteral("confirmRunShownOnly"));
        const auto dialogItem
            = [&](const char *name) { return find(m_view->contentItem(), QString::fromLatin1(name)); };
        QCOMPARE(dialogItem("confirmRunConfirm")->property("text").toString(),
            QStringLiteral("Pindahkan semua 3"));
        // The counts warn, in the dialog and in the foot, in the colour that the body is not.
        const QColor warning = dialogItem("confirmRunDetail")->property("color").value<QColor>();
        QVERIFY(warning != dialogItem("confirmRunBody")->property("color").value<QColor>());
        QCOMPARE(item(QStringLiteral("countsLine"))->property("color").value<QColor>(), warning);
        QTest::keyClick(m_view.get(), Qt::Key_Return);

        QTRY_COMPARE(home()->folder()->files().size(), 3);
        QCOMPARE(QDir(m_folder->filePath(QStringLiteral("Picks"))).entryList(QDir::Files, QDir::Name),
            QStringList({ QStringLiteral("IMG_0001.jpg"), QStringLiteral("holiday.png") }));
    }

    // At the window's smallest every control is whole, the run stays in sight and the keyboard scrolls
    // what it reaches into view.
    void minimumWindowCutsNothing()
    {
        QVERIFY(showApp(QSize(720, 520)));
        QVERIFY(openFolder(m_folder->path(), 5));
        m_objects->appState()->setLanguage(false);
        paste(QStringLiteral(
            "IMG_0001.jpg\nholiday.png\nIMG_0099.jpg\nreport final.pdf\nanother missing name.jpg"));
        QTRY_COMPARE(home()->search()->names().size(), 5);
        home()->run()->setFolderName(QStringLiteral("A rather long folder name for the picks"));
        QVERIFY(QQuickTest::qWaitForPolish(m_view.get()));

        const QRectF window(QPointF(), m_view->size());
        controlsFitTheWidth();
        if (QTest::currentTestFailed())
            return;
        QQuickItem *summaryCard = item(QStringLiteral("searchSummary"));
        QVERIFY(summaryCard->isVisible());
        QVERIFY(
            summaryCard->mapRectToScene(QRectF(QPointF(), summaryCard->size())).right() <= window.right());
        const auto sceneBox
            = [](QQuickItem *item) { return item->mapRectToScene(QRectF(QPointF(), item->size())); };
        // Buttons keep their whole labels.
        for (const char *name :
            { "kindControl", "selectAllButton", "changeFolderButton", "sortModeControl", "runButton" })
            QVERIFY2(item(QString::fromLatin1(name))->width()
                    >= item(QString::fromLatin1(name))->implicitWidth() - 0.5,
                name);
        // The run is never scrolled away.
        QVERIFY(window.contains(sceneBox(item(QStringLiteral("runButton")))));
        // The summary's lines stay inside their card.
        QQuickItem *summary = item(QStringLiteral("searchSummary"));
        for (const char *line : { "summaryLine", "missingNamesLine" }) {
            QQuickItem *text = item(QString::fromLatin1(line));
            QVERIFY2(sceneBox(summary).contains(sceneBox(text)), line);
        }
        // A line that does not fit wraps inside its card.
        QVERIFY(sceneBox(item(QStringLiteral("controlsBand")))
                    .contains(sceneBox(item(QStringLiteral("selectAllButton")))));

        // Tab into the list below the fold scrolls the page to it.
        item(QStringLiteral("changeFolderButton"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(m_view.get(), Qt::Key_Tab);
        QCOMPARE(stopOf(m_view->activeFocusItem()), QStringLiteral("fileList"));
        QQuickItem *list = item(QStringLiteral("fileList"));
        QTRY_VERIFY(sceneBox(list).top() >= 0
            && sceneBox(list).top() < sceneBox(item(QStringLiteral("footBand"))).top() - 100);
    }

    // A window made narrow after the lines were laid out wide lays them out again: a line that fitted
    // once must not hold its band at its old width.
    void shrinkingTheWindowCutsNothing()
    {
        QVERIFY(showApp(QSize(1100, 760)));
        QVERIFY(openFolder(m_folder->path(), 5));
        m_objects->appState()->setLanguage(false);
        // "Clear selection" is the longer label.
        home()->selection()->toggleAll();
        QVERIFY(QQuickTest::qWaitForPolish(m_view.get()));
        m_view->resize(720, 520);
        QTRY_COMPARE(item(QStringLiteral("controlsBand"))->width(), 720.0 - 48);
        controlsFitTheWidth();
    }

    void aHundredThousandFilesBuildOnlyTheRowsInView()
    {
        QTemporaryDir big;
        QVERIFY(big.isValid());
        const QDir dir(big.path());
        for (int i = 0; i < 100'000; ++i) {
            QFile file(dir.filePath(QStringLiteral("IMG_%1.jpg").arg(i, 6, 10, QLatin1Char('0'))));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(showApp(QSize(1100, 760)));
        QVERIFY(openFolder(big.path(), 100'000));
        QQuickItem *list = item(QStringLiteral("fileList"));
        QCOMPARE(home()->search()->shownFiles()->rowCount(), 100'000);
        // Counted once the layouts have given the list its full height.
        QSignalSpy frame(m_view.get(), &QQuickWindow::frameSwapped);
        m_view->update();
        QVERIFY(frame.wait());
        QVERIFY(list->height() > 300);
        QVERIFY(builtRows(list) > 0);
        // The rows that fit, plus the list's small look-ahead on either side.
        const int inView = int((list->height() + 2 * list->property("cacheBuffer").toReal()) / 64) + 4;
        QVERIFY2(builtRows(list) <= inView, qPrintable(QString::number(builtRows(list))));

        list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
        QTRY_VERIFY(rowOf(QStringLiteral("IMG_099999.jpg")));
        QVERIFY2(builtRows(list) <= inView, qPrintable(QString::number(builtRows(list))));
    }
};

QTEST_MAIN(TestWorkspaceViews)
#include "tst_workspaceviews.moc"
