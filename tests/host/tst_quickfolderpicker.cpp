/*
 * Drives the app's own folder dialog in a live Quick window through the picker's coroutine
 * interface. Each test gets a fresh view with the app objects built and a picker over it, and any
 * warning fails the test. A question is kept in an Asking record whose task stays alive while the
 * test finds dialog items by object name and clicks or types at them. The answer is read once the
 * coroutine has set answered. One test checks the folder browser's sorting on its own, without the
 * dialog.
 */
#include "appobjects.h"
#include "appstate.h"
#include "folderbrowser.h"
#include "quickfolderpicker.h"
#include "quickitems.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <QtQuickTest/quicktest.h>

using QuickItems::find;

namespace {

// One question to the picker, held while the test works the dialog.
struct Asking
{
    // Empty when the dialog is cancelled or its window goes away.
    std::optional<QString> answer;
    bool answered = false;
    // Holds the coroutine for as long as the record lives, so the question is not dropped before
    // the dialog answers.
    QCoro::Task<> task;
};

// The title is passed as given: the dialog shows this title whatever the app's language, which the
// first test checks.
QCoro::Task<> ask(QuickFolderPicker &picker, QString initial, Asking &asking)
{
    asking.answer = co_await picker.chooseFolder(QStringLiteral("Pilih folder sumber"), initial);
    asking.answered = true;
}

void press(QWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::sendKeyEvent(QTest::Click, window, key, QString(), modifiers);
}

} // namespace

// The app's own folder dialog: it opens at the remembered folder and chooses the folder it shows, so Open
// at once chooses the folder it opened at; it speaks the app's language and works without a mouse.
class QuickFolderPickerTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QQuickView> m_window;
    std::unique_ptr<QuickFolderPicker> m_picker;

    // Found by object name under the window; null once the dialog has closed and been deleted.
    QObject *dialog() const { return m_window->findChild<QObject *>(QStringLiteral("folderPicker")); }
    QQuickItem *inDialog(const QString &name) const
    {
        // The dialog's content item has a parent that holds the header, list and buttons, so names
        // are looked up from there.
        return find(dialog()->property("contentItem").value<QQuickItem *>()->parentItem(), name);
    }
    void click(QQuickItem *item)
    {
        // Item positions are only right after the pending polish has run, so the click waits for
        // it.
        QVERIFY(QQuickTest::qWaitForPolish(m_window.get()));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, QuickItems::centreOf(item));
    }
    void openAt(const QString &initial, Asking &asking)
    {
        asking.task = ask(*m_picker, initial, asking);
        // Waits for both the open state and a shown folder, so the tests start with the entry
        // animation over and the first folder loaded.
        QTRY_VERIFY(dialog() && dialog()->property("opened").toBool());
        QTRY_VERIFY(!dialog()->property("chosenFolder").toString().isEmpty());
    }

private Q_SLOTS:
    void init()
    {
        // Any warning at all, from the QML or the code, fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        m_window = std::make_unique<QQuickView>();
        m_window->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Registers the app's objects with this engine, which the picker's dialog and the language
        // setting need.
        Rapiko::AppObjects::build(m_window->engine(), {});
        m_window->setColor(Qt::white);
        m_window->resize(720, 520);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_picker = std::make_unique<QuickFolderPicker>(*m_window);
    }

    void cleanup()
    {
        // The picker is built over the window, so it goes first.
        m_picker.reset();
        m_window.reset();
    }

    void openAtOnceChoosesTheFolderItOpenedAt_data()
    {
        QTest::addColumn<bool>("remembered");
        QTest::addColumn<bool>("english");
        QTest::newRow("remembered, with sub-folders") << true << false;
        // Nothing remembered opens at the home folder, here with English labels.
        QTest::newRow("nothing remembered: home") << false << true;
    }

    void openAtOnceChoosesTheFolderItOpenedAt()
    {
        QFETCH(bool, remembered);
        QFETCH(bool, english);
        QTemporaryDir folder;
        for (const char *sub : { "Edited", "Raw" })
            QVERIFY(QDir(folder.path()).mkdir(QString::fromLatin1(sub)));
        Rapiko::AppObjects::of(m_window->engine())->appState()->setLanguage(english);

        Asking asking;
        openAt(remembered ? folder.path() : QString(), asking);
        // With an empty start the dialog falls back to the home folder.
        const QString expected = remembered ? folder.path() : QDir::homePath();
        // The title stays as the caller gave it; only the buttons follow the app's language.
        QCOMPARE(dialog()->property("title").toString(), QStringLiteral("Pilih folder sumber"));
        QCOMPARE(inDialog(QStringLiteral("folderPath"))->property("text").toString(), expected);
        QQuickItem *open = inDialog(QStringLiteral("folderOpenButton"));
        QCOMPARE(
            open->property("text").toString(), english ? QStringLiteral("Open") : QStringLiteral("Buka"));
        QCOMPARE(inDialog(QStringLiteral("folderCancelButton"))->property("text").toString(),
            english ? QStringLiteral("Cancel") : QStringLiteral("Batal"));
        if (remembered)
            QTRY_COMPARE(inDialog(QStringLiteral("folderList"))->property("count").toInt(), 2);

        click(open);
        QTRY_VERIFY(asking.answered);
        QCOMPARE(asking.answer, std::optional<QString>(expected));
        // The dialog is gone after answering, so a later question builds a new one.
        QTRY_VERIFY(!dialog());
    }

    void cancelAndEscapeChooseNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("cancel") << false;
        QTest::newRow("escape") << true;
    }

    void cancelAndEscapeChooseNothing()
    {
        QFETCH(bool, escape);
        QTemporaryDir folder;
        Asking asking;
        openAt(folder.path(), asking);
        if (escape)
            press(m_window.get(), Qt::Key_Escape);
        else
            click(inDialog(QStringLiteral("folderCancelButton")));
        QTRY_VERIFY(asking.answered);
        // Cancel and Escape both end the question with no folder.
        QCOMPARE(asking.answer, std::nullopt);
    }

    // Opens on Open with its ring; Tab reaches the list, the arrows and Return go in, Backspace goes back
    // up to the folder just left, and Return on Open chooses the folder shown.
    void theKeyboardAloneChoosesAFolder()
    {
        QTemporaryDir folder;
        // In the order alpha, Beta, gamma with case ignored, Down from the first row lands on
        // Beta.
        for (const char *sub : { "alpha", "Beta", "gamma" })
            QVERIFY(QDir(folder.path()).mkdir(QString::fromLatin1(sub)));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Beta/inner")));
        Asking asking;
        asking.task = ask(*m_picker, folder.path(), asking);
        QTRY_VERIFY(dialog() && dialog()->property("visible").toBool());
        QQuickItem *open = inDialog(QStringLiteral("folderOpenButton"));
        // On the button as soon as the dialog shows, before its entry animation ends.
        QTRY_VERIFY(open->hasActiveFocus());
        // Focus is checked before the dialog counts as opened, that is while its entry animation
        // still runs.
        QVERIFY(!dialog()->property("opened").toBool());
        QVERIFY(open->property("visualFocus").toBool());
        QTRY_VERIFY(inDialog(QStringLiteral("focusRing"))->isVisible());

        QQuickItem *list = inDialog(QStringLiteral("folderList"));
        QTRY_COMPARE(list->property("count").toInt(), 3);
        // At most six Tabs; the loop stops as soon as the list has focus.
        for (int tab = 0; tab < 6 && !list->hasActiveFocus(); ++tab)
            press(m_window.get(), Qt::Key_Tab);
        QVERIFY(list->hasActiveFocus());
        press(m_window.get(), Qt::Key_Down);
        press(m_window.get(), Qt::Key_Return);
        QTRY_COMPARE(dialog()->property("chosenFolder").toString(), folder.filePath(QStringLiteral("Beta")));
        // Inside Beta only its one sub-folder, inner, is listed.
        QTRY_COMPARE(list->property("count").toInt(), 1);
        press(m_window.get(), Qt::Key_Backspace);
        QTRY_COMPARE(dialog()->property("chosenFolder").toString(), folder.path());
        // Back in the parent, the row of the folder just left, Beta at index 1, is current again.
        QTRY_COMPARE(list->property("currentIndex").toInt(), 1);
        // Right enters the current row just as Return does.
        press(m_window.get(), Qt::Key_Right);
        QTRY_COMPARE(dialog()->property("chosenFolder").toString(), folder.filePath(QStringLiteral("Beta")));

        for (int tab = 0; tab < 6 && !open->hasActiveFocus(); ++tab)
            press(m_window.get(), Qt::Key_Tab);
        QVERIFY(open->hasActiveFocus());
        press(m_window.get(), Qt::Key_Return);
        QTRY_VERIFY(asking.answered);
        QCOMPARE(asking.answer, std::optional<QString>(folder.filePath(QStringLiteral("Beta"))));
    }

    // The window goes while the dialog is open: the question ends with no folder.
    // Sub-folders as a file manager lists them: numbers as numbers, case ignored, hidden ones left out,
    // whatever the program's locale.
    void subfoldersInAFileManagersOrder()
    {
        // The order the browser must give is A, b, klien 2, klien 10, with .hidden left out.
        QTemporaryDir dir;
        for (const char *name : { "klien 10", "b", "klien 2", "A", ".hidden" })
            QVERIFY(QDir(dir.path()).mkdir(QString::fromLatin1(name)));
        Rapiko::FolderBrowser browser;
        browser.open(dir.path());
        // Loading is asynchronous, so the list is read only after it ends.
        QTRY_VERIFY(!browser.loading());
        QCOMPARE(browser.subfolders(),
            QStringList({ QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("klien 2"),
                QStringLiteral("klien 10") }));
    }

    void aClosedWindowAnswersNothing()
    {
        QTemporaryDir folder;
        Asking asking;
        openAt(folder.path(), asking);
        // Destroys the view while the dialog is open; the picker itself stays until cleanup.
        m_window.reset();
        QTRY_VERIFY(asking.answered);
        QCOMPARE(asking.answer, std::nullopt);
    }
};

// Builds a main that runs every private slot, each data-driven test once per row.
QTEST_MAIN(QuickFolderPickerTest)
#include "tst_quickfolderpicker.moc"
