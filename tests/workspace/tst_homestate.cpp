/*
 * Drives the home screen state built by HomeFixture end to end: SourceFolder opens and scans real
 * folders in a temporary directory through a fake picker, NameSearch filters the scan by text,
 * pasted names, kind, format and match mode, FileSelection ticks paths, and SortRunner reports
 * status texts. init rebuilds the temporary directory, message queue, message log, fake picker,
 * fake store and fixture before each test, and newHome wires those services into the fixture
 * before making a screen. Messages are observed through MessageLog, remembered values through
 * FakePreferencesStore, and asynchronous steps are awaited with boundedWait or QTRY. Texts are in
 * the default language unless setEnglish(true) is called.
 */
#include "boundedwait.h"
#include "clipboard.h"
#include "fakefolderpicker.h"
#include "fakepreferencesstore.h"
#include "folderlister.h"
#include "folderscan.h"
#include "homefixture.h"
#include "messagequeue.h"
#include "pastesplice.h"
#include "platformerror.h"
#include "shownfilesmodel.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace Rapiko;

namespace {

// Holds the clipboard text in a public field so tests can read what a copy action wrote.
class TextClipboard final : public Clipboard
{
public:
    QString text() const override { return m_text; }
    void setText(const QString &text) override { m_text = text; }
    QString m_text;
};

// Creates or truncates a file and writes that many 'x' bytes. A failed open fails the test with
// the path and returns early.
void touch(const QString &path, qsizetype bytes = 0)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    if (bytes > 0)
        file.write(QByteArray(bytes, 'x'));
}

// Every message the queue was asked to show, in order.
class MessageLog : public QObject
{
public:
    // Each rise in the queue's pending count appends a "?" placeholder. When the queue shows a
    // message, the last placeholder is replaced by its text, so a message queued but never shown
    // stays "?". A pending count that falls or stays the same adds nothing.
    explicit MessageLog(MessageQueue *queue)
    {
        connect(queue, &MessageQueue::pendingCountChanged, this, [this, queue] {
            if (queue->pendingCount() > m_lastPending)
                texts.append(QStringLiteral("?"));
            m_lastPending = queue->pendingCount();
        });
        connect(queue, &MessageQueue::currentChanged, this, [this, queue] {
            if (queue->isShown() && !texts.isEmpty() && texts.last() == u"?")
                texts.last() = queue->text();
        });
    }
    QStringList texts;

private:
    int m_lastPending = 0;
};

// A listing that fails part-way, as a folder removed or a disk failing mid-listing does.
class FailingLister final : public FolderLister
{
public:
    // Throws on every listing, so a scan through this lister fails after the folder has been
    // chosen and remembered.
    QStringList regularFileNames(const QString &) const override
    {
        throw PlatformError("Input/output error");
    }
};

} // namespace

// Every member is rebuilt in init, so each test starts from an empty temporary directory, no
// messages and an empty store.
class HomeStateTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MessageQueue> m_queue;
    std::unique_ptr<MessageLog> m_messages;
    FakeFolderPicker m_picker;
    FakePreferencesStore m_store;
    std::unique_ptr<HomeFixture> m_fixture;

    // The fixture gets the current queue, picker and store, plus the lister as given (null when
    // omitted), and makes a fresh screen from them.
    std::unique_ptr<HomeScreen> newHome(std::shared_ptr<const FolderLister> lister = {})
    {
        m_fixture->services.messages = m_queue.get();
        m_fixture->services.folderPicker = &m_picker;
        m_fixture->services.preferences = &m_store;
        m_fixture->services.lister = std::move(lister);
        return m_fixture->make();
    }
    void setEnglish(bool english) { m_fixture->app.setLanguage(english); }

    // Creates the folder and any missing parents under the temporary directory, fills it with
    // empty files, and returns its path.
    QString folder(const QString &name, const QStringList &files = {})
    {
        const QString path = m_dir->filePath(name);
        QDir().mkpath(path);
        for (const QString &file : files)
            touch(path + u'/' + file);
        return path;
    }

    // Chooses the folder through the picker and waits for the scan to end.
    void open(HomeScreen &home, const QString &path)
    {
        // The answer is set before chooseFolder, so the picker returns it at once and the wait
        // covers only the scan.
        m_picker.answerWith(path);
        // A folder of 100,000 files takes a while under the sanitizers.
        boundedWait(home.folder()->chooseFolder(), std::chrono::seconds(60));
    }

    // Keeps only the part after the last slash of each path.
    static QStringList names(const QStringList &paths)
    {
        QStringList result;
        for (const QString &path : paths)
            result.append(path.section(u'/', -1));
        return result;
    }

private Q_SLOTS:
    // The log connects to the queue's signals, so it is made only after the queue it watches.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_queue = std::make_unique<MessageQueue>(std::chrono::milliseconds(50), std::chrono::milliseconds(1));
        m_messages = std::make_unique<MessageLog>(m_queue.get());
        m_picker = FakeFolderPicker();
        m_store = FakePreferencesStore();
        m_fixture = std::make_unique<HomeFixture>();
    }

    // A fresh screen has no folder and shows Photos, all formats and Move mode, with run and
    // select-all disabled. The run label is in the default language.
    void startsWithTheDefaults()
    {
        auto home = newHome();
        QCOMPARE(home->search()->text(), QString());
        QCOMPARE(home->run()->folderName(), QString());
        QVERIFY(!home->folder()->isOpen());
        QCOMPARE(home->folder()->path(), QString());
        QVERIFY(home->folder()->files().isEmpty());
        QCOMPARE(home->selection()->selectedCount(), 0);
        QCOMPARE(home->search()->kind(), NameSearch::Photos);
        QCOMPARE(home->search()->fileType(), QStringLiteral("all"));
        QCOMPARE(home->run()->mode(), SortRunner::Move);
        QVERIFY(!home->run()->isProcessing());
        QVERIFY(home->search()->names().isEmpty());
        QCOMPARE(home->run()->runText(), QStringLiteral("Pindahkan Pilihan"));
        QVERIFY(!home->run()->runEnabled());
        QVERIFY(!home->selection()->selectAllEnabled());
    }

    // Only regular files directly inside the folder are listed. The sub folder, the links to a
    // file and to a folder, and the dangling link are all left out, while the hidden file and
    // names with quotes, a newline, a space or Turkish and Greek letters stay. The order ignores
    // case, so a.png, a.pngx, B.jpg, C.txt.
    void scanListsDirectRegularFilesSortedByLowerCasedName()
    {
        const QString path = folder(QStringLiteral("shoot"),
            { QStringLiteral("B.jpg"), QStringLiteral("a.png"), QStringLiteral("C.txt"),
                QStringLiteral(".DS_Store"), QStringLiteral("with space.jpg"),
                QStringLiteral("quo\"te's.jpg"), QStringLiteral("line\nbreak.jpg"),
                QStringLiteral("Ölmüş ΑΣ.jpg"), QStringLiteral("a.pngx") });
        folder(QStringLiteral("shoot/sub"), { QStringLiteral("inside.jpg") });
        QVERIFY(QFile::link(path + QStringLiteral("/B.jpg"), path + QStringLiteral("/link-to-file.jpg")));
        QVERIFY(QFile::link(path + QStringLiteral("/sub"), path + QStringLiteral("/link-to-folder")));
        QVERIFY(QFile::link(path + QStringLiteral("/gone.jpg"), path + QStringLiteral("/dangling.jpg")));
        // Bytes that are not UTF-8 cannot come back as the same path: such a file is left out.
        const QByteArray badName = QFile::encodeName(path) + "/bad\xff\xfe.jpg";
        // POSIX open creates the name from raw bytes, which a QString path could not express.
        const int fd = ::open(badName.constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);

        auto home = newHome();
        setEnglish(true);
        QSignalSpy opened(home->folder(), &SourceFolder::opened);
        open(*home, path);

        // One scan gives nine files, an English status, the folder remembered in the store, and an
        // English picker title. No message is queued.
        QCOMPARE(opened.count(), 1);
        QCOMPARE(names(home->folder()->files()),
            QStringList({ QStringLiteral(".DS_Store"), QStringLiteral("a.png"), QStringLiteral("a.pngx"),
                QStringLiteral("B.jpg"), QStringLiteral("C.txt"), QStringLiteral("line\nbreak.jpg"),
                QStringLiteral("quo\"te's.jpg"), QStringLiteral("with space.jpg"),
                QStringLiteral("Ölmüş ΑΣ.jpg") }));
        for (const QString &file : home->folder()->files()) {
            QVERIFY2(QFile(file).open(QIODevice::ReadOnly), qPrintable(file));
            QCOMPARE(file, path + u'/' + file.section(u'/', -1));
        }
        QCOMPARE(home->folder()->path(), path);
        QCOMPARE(home->run()->statusLine(), QStringLiteral("9 files ready to sort."));
        QCOMPARE(m_store.values.value(SourceFolder::lastSourceFolderKey), path);
        QCOMPARE(m_picker.requests().back().title, QStringLiteral("Choose a source folder"));
        QVERIFY(m_messages->texts.isEmpty());
        // The hidden file is counted but never shown.
        QVERIFY(!names(home->search()->shown()).contains(QStringLiteral(".DS_Store")));
        ::unlink(badName.constData());
    }

    // A folder that holds only sub folders still opens, with zero files in both count lines.
    void folderWithOnlySubFoldersOpensEmpty()
    {
        const QString path = folder(QStringLiteral("only-folders"));
        folder(QStringLiteral("only-folders/a"), { QStringLiteral("x.jpg") });
        auto home = newHome();
        open(*home, path);
        QVERIFY(home->folder()->isOpen());
        QCOMPARE(home->run()->statusLine(), QStringLiteral("0 berkas siap disortir."));
        QCOMPARE(home->selection()->countsLine(), QStringLiteral("0 berkas \u00B7 0 dipilih"));
    }

    // Opening again clears the ticks, the target folder name, the search text and the pasted
    // names, but keeps the kind, format and copy mode chosen before.
    void rescanResetsTheWorkButKeepsTheChoices()
    {
        const QString path
            = folder(QStringLiteral("f"), { QStringLiteral("a.jpg"), QStringLiteral("b.pdf") });
        auto home = newHome();
        open(*home, path);
        chooseKind(*home, NameSearch::All);
        chooseFileType(*home, QStringLiteral("pdf"));
        home->run()->setMode(SortRunner::Copy);
        home->selection()->setSelected(path + QStringLiteral("/b.pdf"), true);
        home->run()->setFolderName(QStringLiteral("Picks"));
        edit(*home, QStringLiteral("a.jpg\nb.pdf"));
        QCOMPARE(home->search()->names().size(), 2);
        // A plain text edit replaces the two pasted names, so the rescan below starts from text.
        edit(*home, QStringLiteral("b"));

        open(*home, path);
        QCOMPARE(home->selection()->selectedCount(), 0);
        QCOMPARE(home->run()->folderName(), QString());
        QCOMPARE(home->search()->text(), QString());
        QVERIFY(home->search()->names().isEmpty());
        QCOMPARE(home->search()->kind(), NameSearch::All);
        QCOMPARE(home->search()->fileType(), QStringLiteral("pdf"));
        QCOMPARE(home->run()->mode(), SortRunner::Copy);
        QCOMPARE(home->run()->statusLine(), QStringLiteral("2 berkas siap disortir."));
    }

    // The row density is kept on the machine and comes back with the next home; a store that fails
    // leaves the rows as they are, without a message.
    void compactRowsAreRemembered()
    {
        {
            auto home = newHome();
            QVERIFY(!home->compactRows());
            home->setCompactRows(true);
            // QTRY because the store write may land after setCompactRows returns.
            QTRY_COMPARE(m_store.values.value(HomeScreen::compactRowsKey), QStringLiteral("1"));
        }
        auto home = newHome();
        QTRY_VERIFY(home->compactRows());

        // With the store failing, the new value still holds in this screen and another new screen
        // starts not compact, and no message is queued.
        m_store.failWith = QStringLiteral("no keyring");
        home->setCompactRows(false);
        QVERIFY(!home->compactRows());
        auto another = newHome();
        QVERIFY(!another->compactRows());
        QVERIFY(m_messages->texts.isEmpty());
    }

    // A folder given from outside the picker (dropped on the window) opens and is remembered as a chosen one.
    void folderGivenFromOutsideOpensAndIsRemembered()
    {
        const QString path = folder(QStringLiteral("dropped"), { QStringLiteral("a.jpg") });
        auto home = newHome();
        // openFolder skips the picker but opens and remembers like a chosen folder.
        boundedWait(home->folder()->openFolder(path));
        QCOMPARE(home->folder()->path(), path);
        QCOMPARE(home->folder()->files().size(), 1);
        QCOMPARE(m_store.values.value(SourceFolder::lastSourceFolderKey), path);

        // A path that does not exist leaves the open folder in place and queues one message in the
        // default language.
        boundedWait(home->folder()->openFolder(path + QStringLiteral("/gone")));
        QCOMPARE(home->folder()->path(), path);
        QCOMPARE(m_messages->texts, QStringList { QStringLiteral("Folder tidak ditemukan.") });
    }

    void pickerOpensAtTheRememberedFolderWhileItExists()
    {
        const QString remembered = folder(QStringLiteral("remembered"));
        auto home = newHome();
        m_store.values.insert(SourceFolder::lastSourceFolderKey, remembered);
        // A nullopt answer acts as a cancelled picker, so only the request is recorded.
        m_picker.answerWith(std::nullopt);
        boundedWait(home->folder()->chooseFolder());
        QCOMPARE(m_picker.requests().back().initialFolder, remembered);
        QCOMPARE(m_picker.requests().back().title, QStringLiteral("Pilih folder sumber"));

        QVERIFY(QDir(remembered).removeRecursively());
        boundedWait(home->folder()->chooseFolder());
        // Once the remembered folder is gone, the picker starts at removableDrivesFolder()
        // instead, still without a message.
        QCOMPARE(m_picker.requests().back().initialFolder, removableDrivesFolder());
        QVERIFY(m_messages->texts.isEmpty());
    }

    // Each failure leaves every field as it was; only the message tells.
    void failuresLeaveTheStateAsItWas_data()
    {
        // Each row names how the opening fails, the one message expected (empty for none), and
        // whether the second folder ends up remembered.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("remembered");
        QTest::newRow("cancelled") << "cancel" << QString() << false;
        QTest::newRow("not a folder") << "missing"
                                      << "Folder not found." << false;
        QTest::newRow("store fails") << "store"
                                     << "Could not open folder: disk is full" << false;
        QTest::newRow("turns into a file before the listing")
            << "becomes-file"
            << "Could not open folder: Not a directory" << true;
        // In the becomes-file and vanishes rows the store's write hook changes the folder, so it
        // is remembered first and breaks only before its listing.
        QTest::newRow("vanishes before the listing")
            << "vanishes"
            << "Could not open folder: No such file or directory" << true;
        QTest::newRow("listing fails") << "listing"
                                       << "Could not open folder: Input/output error" << true;
    }

    void failuresLeaveTheStateAsItWas()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        QFETCH(bool, remembered);

        const QString first = folder(QStringLiteral("first"), { QStringLiteral("a.jpg") });
        const QString second = folder(QStringLiteral("second"), { QStringLiteral("b.jpg") });
        // With the failing lister even the first folder never opens, so the tick below finds no
        // file and the selection count stays 0.
        auto home = newHome(failure == u"listing" ? std::make_shared<FailingLister>() : nullptr);
        setEnglish(true);
        if (failure != u"listing")
            open(*home, first);
        home->selection()->setSelected(first + QStringLiteral("/a.jpg"), true);
        const QStringList files = home->folder()->files();
        const QString status = home->run()->statusLine();
        m_store.values.insert(SourceFolder::lastSourceFolderKey, first);

        QString target = second;
        if (failure == u"cancel")
            target.clear();
        if (failure == u"missing")
            target = m_dir->filePath(QStringLiteral("nowhere"));
        if (failure == u"store")
            m_store.failWith = QStringLiteral("disk is full");
        if (failure == u"becomes-file") {
            // The hook receives the value being stored, which is the chosen folder's path.
            m_store.onWrite = [&](const QString &, const QString &value) {
                QDir(value).removeRecursively();
                touch(value);
            };
        }
        if (failure == u"vanishes")
            m_store.onWrite = [&](const QString &, const QString &value) { QDir(value).removeRecursively(); };

        QSignalSpy opened(home->folder(), &SourceFolder::opened);
        // An empty target stands for a cancelled picker.
        m_picker.answerWith(target.isEmpty() ? std::nullopt : std::optional<QString>(target));
        boundedWait(home->folder()->chooseFolder());

        // No opened signal, the same files and status, and the earlier remembered folder unless
        // the failure came after the write.
        QCOMPARE(opened.count(), 0);
        QCOMPARE(home->folder()->files(), files);
        QCOMPARE(home->run()->statusLine(), status);
        QCOMPARE(home->selection()->selectedCount(), failure == u"listing" ? 0 : 1);
        QCOMPARE(m_messages->texts, message.isEmpty() ? QStringList() : QStringList { message });
        QCOMPARE(m_store.values.value(SourceFolder::lastSourceFolderKey), remembered ? second : first);
    }

    // Two pickers are held open and answered in reverse order. The scan that finishes last wins,
    // even though it was started first.
    void lastScanToCompleteWins()
    {
        const QString first = folder(QStringLiteral("first"), { QStringLiteral("a.jpg") });
        const QString second = folder(QStringLiteral("second"), { QStringLiteral("b.jpg") });
        auto home = newHome();
        m_picker.holdOpen();
        QCoro::Task<> one = home->folder()->chooseFolder();
        QTRY_COMPARE(m_picker.openCount(), 1);
        QCoro::Task<> two = home->folder()->chooseFolder();
        QTRY_COMPARE(m_picker.openCount(), 2);
        m_picker.answer(1, second);
        boundedWait(std::move(two));
        QCOMPARE(home->folder()->path(), second);
        m_picker.answer(0, first);
        boundedWait(std::move(one));
        QCOMPARE(home->folder()->path(), first);
        QCOMPARE(names(home->folder()->files()), QStringList { QStringLiteral("a.jpg") });
        QCOMPARE(names(home->search()->shown()), QStringList { QStringLiteral("a.jpg") });
    }

    // Destroying the screen while its picker waits means the later answer opens nothing, queues no
    // message and writes nothing to the store.
    void screenClosedWhileThePickerIsOpenDropsTheResult()
    {
        const QString path = folder(QStringLiteral("f"), { QStringLiteral("a.jpg") });
        auto home = newHome();
        m_picker.holdOpen();
        QCoro::Task<> choosing = home->folder()->chooseFolder();
        QTRY_COMPARE(m_picker.openCount(), 1);
        home.reset();
        m_picker.answer(0, path);
        boundedWait(std::move(choosing));
        QVERIFY(m_messages->texts.isEmpty());
        QCOMPARE(m_store.writes, 0);
    }

    // Shift+click and Shift+arrows tick ranges of shown rows, as in a file manager; hidden ticks stay.
    void rangesOfTicks()
    {
        // Filtering to jpg hides f.png, so the shown rows are a to e at indexes 0 to 4.
        const QString path = folder(QStringLiteral("range"),
            { QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg"),
                QStringLiteral("d.jpg"), QStringLiteral("e.jpg"), QStringLiteral("f.png") });
        auto home = newHome();
        open(*home, path);
        FileSelection *selection = home->selection();
        const auto ticked = [&] {
            QStringList names = home->selection()->paths().paths();
            for (QString &name : names)
                name = name.section(u'/', -1);
            names.sort();
            return names.join(u' ');
        };
        selection->setSelected(path + QStringLiteral("/f.png"), true);
        chooseFileType(*home, QStringLiteral("jpg"));

        selection->toggleRangeTo(1); // the range starts at the hidden f.png: b alone
        QCOMPARE(ticked(), QStringLiteral("b.jpg f.png"));
        selection->toggleRangeTo(3);
        QCOMPARE(ticked(), QStringLiteral("b.jpg c.jpg d.jpg f.png"));
        selection->toggleRangeTo(2); // c flips off, and so does every row from d, the last one clicked
        QCOMPARE(ticked(), QStringLiteral("b.jpg f.png"));
        selection->setSelected(path + QStringLiteral("/a.jpg"), true);
        // Starting from the ticked a, each step ticks the row it reaches: b, then c.
        selection->extendRange(0, 1);
        selection->extendRange(1, 2);
        QCOMPARE(ticked(), QStringLiteral("a.jpg b.jpg c.jpg f.png"));
        selection->setSelected(path + QStringLiteral("/e.jpg"), false);
        selection->extendRange(4, 3); // from an unticked row, the range unticks
        QCOMPARE(ticked(), QStringLiteral("a.jpg b.jpg c.jpg f.png"));
        // From the unticked d back to b, the range unticks d, c and b, leaving a and the hidden
        // f.png.
        selection->extendRange(3, 1);
        QCOMPARE(ticked(), QStringLiteral("a.jpg f.png"));
        QCOMPARE(selection->hiddenCount(), 1);
    }

    // A format chosen for one folder goes at a folder without that format; while it hides files that the
    // pasted names find, the summary says how many.
    void formatFilterHidesNothingUnsaid()
    {
        // The first folder has both jpg and png, the second only jpg, so png cannot stay chosen
        // there.
        const QString first = folder(QStringLiteral("formats"),
            { QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.png") });
        const QString second
            = folder(QStringLiteral("jpegs"), { QStringLiteral("d.jpg"), QStringLiteral("e.jpg") });
        auto home = newHome();
        setEnglish(true);
        open(*home, first);
        NameSearch *search = home->search();
        chooseFileType(*home, QStringLiteral("png"));
        edit(*home, QStringLiteral("a.jpg\nb.jpg\nc.png"));
        QCOMPARE(names(search->shown()), QStringList { QStringLiteral("c.png") });
        // Names hidden only by the format still count as found, so none is missing, and the two
        // hidden jpg files are reported instead.
        QCOMPARE(search->missingNames(), QStringList());
        QCOMPARE(search->hiddenByFormatText(), QStringLiteral("2 files hidden by the format filter"));
        setEnglish(false);
        QCOMPARE(search->hiddenByFormatText(), QStringLiteral("2 berkas tersembunyi oleh filter format"));
        setEnglish(true);
        chooseFileType(*home, QStringLiteral("all"));
        QCOMPARE(search->shown().size(), 3);
        QCOMPARE(search->hiddenByFormatText(), QString());

        chooseFileType(*home, QStringLiteral("png"));
        open(*home, second);
        // Opening a folder with no png resets the format to all formats.
        QCOMPARE(search->fileType(), QStringLiteral("all"));
        QCOMPARE(search->shown().size(), 2);
        // A format the next folder has stays chosen.
        chooseFileType(*home, QStringLiteral("jpg"));
        open(*home, first);
        QCOMPARE(search->fileType(), QStringLiteral("jpg"));
    }

    void kindsFormatsAndSelection()
    {
        const QString path = folder(QStringLiteral("mix"),
            { QStringLiteral("IMG_0001.JPG"), QStringLiteral("holiday.jpg"), QStringLiteral("MyHoliday2.png"),
                QStringLiteral("my_holiday.jpg"), QStringLiteral("report.pdf"), QStringLiteral("archive.zip"),
                QStringLiteral("movie.mp4"), QStringLiteral("README"), QStringLiteral("notes.") });
        auto home = newHome();
        setEnglish(true);
        open(*home, path);
        NameSearch *search = home->search();
        FileSelection *selection = home->selection();
        // The model tester checks the shown-files model's consistency through every change below
        // and reports through QtTest.
        QAbstractItemModelTester tester(
            search->shownFiles(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy textChanges(search, &NameSearch::textChanged);
        QSignalSpy counts(selection, &FileSelection::countsChanged);
        QSignalSpy resets(search->shownFiles(), &QAbstractItemModel::modelReset);
        QSignalSpy rowChanges(search->shownFiles(), &QAbstractItemModel::dataChanged);

        // Photos only, ordered without regard to case. The pdf, zip, mp4, README and notes. stay
        // out, though the status counts all nine files.
        QCOMPARE(names(search->shown()),
            QStringList({ QStringLiteral("holiday.jpg"), QStringLiteral("IMG_0001.JPG"),
                QStringLiteral("my_holiday.jpg"), QStringLiteral("MyHoliday2.png") }));
        QCOMPARE(home->run()->statusLine(), QStringLiteral("9 files ready to sort."));

        edit(*home, QStringLiteral("  Holiday "));
        QCOMPARE(names(search->shown()),
            QStringList({ QStringLiteral("holiday.jpg"), QStringLiteral("my_holiday.jpg"),
                QStringLiteral("MyHoliday2.png") }));
        edit(*home, QStringLiteral("my holiday"));
        QVERIFY(search->shown().isEmpty());
        QVERIFY(!selection->selectAllEnabled());
        selection->toggleAll(); // nothing shown: nothing happens
        QCOMPARE(selection->selectedCount(), 0);
        edit(*home, QString());
        // Each of the three edits changed the shown list, so each gave one text change and one
        // model reset.
        QCOMPARE(textChanges.count(), 3);
        QCOMPARE(resets.count(), 3);

        chooseFileType(*home, QStringLiteral("jpg"));
        QCOMPARE(search->currentFormat(), QStringLiteral("jpg"));
        QCOMPARE(names(search->shown()),
            QStringList({ QStringLiteral("holiday.jpg"), QStringLiteral("IMG_0001.JPG"),
                QStringLiteral("my_holiday.jpg") }));

        // Select all ticks the shown ones; clearing then clears every tick, a hidden one too, and says so.
        const QString png = path + QStringLiteral("/MyHoliday2.png");
        chooseFileType(*home, QStringLiteral("png"));
        selection->setSelected(png, true);
        QCOMPARE(selection->countsLine(), QStringLiteral("1 file \u00B7 1 selected"));
        QVERIFY(selection->allShownSelected());
        QCOMPARE(selection->selectAllText(), QStringLiteral("Clear selection"));
        chooseFileType(*home, QStringLiteral("jpg"));
        counts.clear();
        resets.clear();
        rowChanges.clear();
        // Select all adds the three shown jpg files to the hidden png tick (4 in all) with one
        // counts signal and one dataChanged, and without a model reset.
        selection->toggleAll();
        QCOMPARE(counts.count(), 1);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(rowChanges.count(), 1);
        QCOMPARE(selection->selectedCount(), 4);
        QCOMPARE(selection->selectAllText(), QStringLiteral("Clear selection"));
        QCOMPARE(selection->selectAllIcon(), QStringLiteral("deselect"));
        QVERIFY(home->run()->runEnabled());
        // Clearing also drops the hidden png tick, and one message tells how many hidden ticks
        // went.
        selection->toggleAll();
        QCOMPARE(selection->paths().paths(), QStringList());
        QCOMPARE(m_messages->texts, QStringList { "Also cleared: 1 ticked file not shown" });
        QCOMPARE(selection->selectAllText(), QStringLiteral("Select all"));
        chooseFileType(*home, QStringLiteral("png"));
        selection->setSelected(png, true);
        chooseFileType(*home, QStringLiteral("jpg")); // the png ticked and hidden from here on

        // A row tick changes that row only.
        rowChanges.clear();
        selection->setSelected(path + QStringLiteral("/holiday.jpg"), true);
        QCOMPARE(rowChanges.count(), 1);
        // Ticking holiday.jpg changes only row 0, the first shown under jpg.
        QCOMPARE(rowChanges.at(0).at(0).value<QModelIndex>().row(), 0);
        QCOMPARE(search->shownFiles()->index(0).data(ShownFilesModel::SelectedRole).toBool(), true);

        // Changing the kind resets the format and keeps the selection.
        chooseKind(*home, NameSearch::Documents);
        QCOMPARE(search->fileType(), QStringLiteral("all"));
        QCOMPARE(names(search->shown()), QStringList { QStringLiteral("report.pdf") });
        // The png and holiday.jpg ticks are hidden under Documents, so 2 selected are not shown.
        QCOMPARE(selection->countsLine(), QStringLiteral("1 file \u00B7 2 selected, 2 not shown"));
        QCOMPARE(selection->hiddenCount(), 2);
        selection->setSelected(path + QStringLiteral("/report.pdf"), true);
        QCOMPARE(selection->countsLine(), QStringLiteral("1 file \u00B7 3 selected, 2 not shown"));
        QVERIFY(selection->allShownSelected());
        selection->setSelected(path + QStringLiteral("/report.pdf"), false);
        chooseKind(*home, NameSearch::All);
        // All shows the four photos and report.pdf; the zip, mp4 and the files without an
        // extension stay out.
        QCOMPARE(search->shown().size(), 5);
        // The folder's formats come first, the most common first, counted; every other one stays reachable.
        const QVariantList options = search->formatOptions();
        // 42 options: "All formats" and each of the 41 extensions. The folder's own formats come
        // first with their counts, JPG (3) ahead of the single PDF and PNG, then the rest from
        // 3FR.
        QCOMPARE(options.size(), 42);
        QStringList labels;
        for (const QVariant &option : options)
            labels << option.toMap().value(QStringLiteral("text")).toString();
        QCOMPARE(labels.mid(0, 5),
            QStringList({ QStringLiteral("All formats"), QStringLiteral("JPG (3)"), QStringLiteral("PDF (1)"),
                QStringLiteral("PNG (1)"), QStringLiteral("3FR") }));
        QCOMPARE(options.at(1).toMap().value(QStringLiteral("value")).toString(), QStringLiteral("jpg"));
    }

    // A keystroke re-evaluates only what it touched: the kind, format and chip bindings stay quiet.
    void anEditNotifiesOnlyWhatItChanged()
    {
        const QString path = folder(QStringLiteral("quiet"),
            { QStringLiteral("a1.jpg"), QStringLiteral("a2.jpg"), QStringLiteral("b1.jpg") });
        auto home = newHome();
        open(*home, path);
        NameSearch *search = home->search();
        std::vector<std::pair<const char *, std::unique_ptr<QSignalSpy>>> spies;
        const auto spy = [&](const char *name, auto signal) {
            spies.emplace_back(name, std::make_unique<QSignalSpy>(search, signal));
        };
        spy("kind", &NameSearch::kindChanged);
        spy("format", &NameSearch::formatChanged);
        spy("names", &NameSearch::namesChanged);
        spy("chips", &NameSearch::chipsChanged);
        spy("text", &NameSearch::textChanged);
        spy("shown", &NameSearch::shownChanged);
        QSignalSpy folderOpened(home->folder(), &SourceFolder::opened);
        QSignalSpy status(home->run(), &SortRunner::statusLineChanged);

        // A text edit may only fire text and shown; kind, format, names and chips stay silent, as
        // do the folder and the status line.
        edit(*home, QStringLiteral("a"));
        QStringList fired;
        for (const auto &[name, counter] : spies) {
            if (counter->count() > 0)
                fired.append(QString::fromLatin1(name));
        }
        QCOMPARE(fired, QStringList({ QStringLiteral("text"), QStringLiteral("shown") }));
        QCOMPARE(folderOpened.count(), 0);
        QCOMPARE(status.count(), 0);

        // The same list again: the model keeps its rows.
        QSignalSpy resets(search->shownFiles(), &QAbstractItemModel::modelReset);
        // "a " trims to the same query, so the model keeps its rows without a reset.
        edit(*home, QStringLiteral("a "));
        QCOMPARE(resets.count(), 0);
    }

    void rowsReadTheirSizeWhenBuilt()
    {
        const QString path = folder(QStringLiteral("sizes"));
        // 2516582 bytes is 2516582/1048576 = 2.39999 MB, which rounds to 2.4 MB.
        touch(path + QStringLiteral("/big.JPG"), 2516582);
        touch(path + QStringLiteral("/gone.pdf"), 10);
        auto home = newHome();
        open(*home, path);
        chooseKind(*home, NameSearch::All);
        // The file is deleted after the scan, and its row then shows 0 B rather than the 10 bytes
        // it had.
        QFile::remove(path + QStringLiteral("/gone.pdf"));
        const auto row = [&](int i, int role) { return home->search()->shownFiles()->index(i).data(role); };
        QCOMPARE(row(0, ShownFilesModel::DetailRole).toString(), QStringLiteral("JPG \u2022 2.4 MB"));
        QCOMPARE(row(0, ShownFilesModel::IsPhotoRole).toBool(), true);
        QCOMPARE(row(0, ShownFilesModel::NameRole).toString(), QStringLiteral("big.JPG"));
        QCOMPARE(row(1, ShownFilesModel::DetailRole).toString(), QStringLiteral("PDF \u2022 0 B"));
        QCOMPARE(row(1, ShownFilesModel::IsPhotoRole).toBool(), false);
    }

    void pastedNamesBecomeChips()
    {
        const QString path = folder(QStringLiteral("names"),
            { QStringLiteral("IMG_1.jpg"), QStringLiteral("IMG_10.jpg"), QStringLiteral("IMG_11.jpg"),
                QStringLiteral("img001.jpg"), QStringLiteral("report.pdf") });
        auto home = newHome();
        setEnglish(true);
        open(*home, path);
        NameSearch *search = home->search();

        // No separator: plain filter, no chips.
        edit(*home, QStringLiteral("IMG_1 report.pdf"));
        QVERIFY(search->names().isEmpty());
        QCOMPARE(search->text(), QStringLiteral("IMG_1 report.pdf"));
        // Separators but no name: the text stays.
        edit(*home, QStringLiteral(",,;"));
        QVERIFY(search->names().isEmpty());
        QCOMPARE(search->text(), QStringLiteral(",,;"));

        QSignalSpy namesChanges(search, &NameSearch::namesChanged);
        // Newlines split the paste into three names with one namesChanged, and the field empties.
        edit(*home, QStringLiteral("IMG_1\nreport.pdf\nnothing.jpg"));
        QCOMPARE(namesChanges.count(), 1);
        QCOMPARE(search->text(), QString());
        QCOMPARE(search->names(),
            QStringList(
                { QStringLiteral("IMG_1"), QStringLiteral("report.pdf"), QStringLiteral("nothing.jpg") }));
        // A pasted name shows its whole match, not every name that holds it.
        QCOMPARE(names(search->shown()), QStringList({ QStringLiteral("IMG_1.jpg") }));
        QCOMPARE(search->missingNames(),
            QStringList({ QStringLiteral("report.pdf"), QStringLiteral("nothing.jpg") }));
        QCOMPARE(search->summaryLine(), QStringLiteral("1 file found \u00B7 2 file names not found"));
        QCOMPARE(search->missingNamesLine(), QStringLiteral("Names not found: report.pdf, nothing.jpg"));
        QCOMPARE(search->chips().at(0).toMap().value(QStringLiteral("matched")).toBool(), true);
        QCOMPARE(search->chips().at(1).toMap().value(QStringLiteral("matched")).toBool(), false);
        // The catalogue matches "IMG-1" to the same photo as "IMG_1".
        QVERIFY(home->folder()->catalog()->nameHasMatch(FileKind::Photos, QStringLiteral("IMG-1")));

        // The kind decides what can match, without a new paste.
        chooseKind(*home, NameSearch::Documents);
        QCOMPARE(
            search->missingNames(), QStringList({ QStringLiteral("IMG_1"), QStringLiteral("nothing.jpg") }));
        chooseKind(*home, NameSearch::All);
        chooseFileType(*home, QStringLiteral("png"));
        // After this removal IMG_1 and report.pdf remain; both match under All but only in files
        // that png hides, so the summary counts none found and none missing.
        removeName(*home, QStringLiteral("nothing.jpg"));
        removeName(*home, QStringLiteral("NOTHING.JPG"));
        QCOMPARE(search->summaryLine(), QStringLiteral("0 files found \u00B7 0 file names not found"));
        QCOMPARE(search->missingNamesLine(), QString());

        // One letter ends the names.
        edit(*home, QStringLiteral("r"));
        QVERIFY(search->names().isEmpty());
        QVERIFY(!search->hasNames());
    }

    void suggestionsMatchingAndCopiedNames()
    {
        const QString path = folder(QStringLiteral("shoot"),
            { QStringLiteral("IMG_0012.jpg"), QStringLiteral("IMG_0040.jpg"), QStringLiteral("IMG_0045.jpg"),
                QStringLiteral("IMG_1045.jpg"), QStringLiteral("DSC_45.NEF"), QStringLiteral("report.pdf") });
        TextClipboard clipboard;
        m_fixture->services.clipboard = &clipboard;
        auto home = newHome();
        setEnglish(true);
        open(*home, path);
        NameSearch *search = home->search();
        auto chip = [&](int i, const char *field) { return search->chips().at(i).toMap().value(field); };

        // Names without a separator are offered; one click makes them chips as a paste of them would.
        edit(*home, QStringLiteral("IMG_0012.jpg IMG_0040.jpg"));
        QVERIFY(search->names().isEmpty());
        QCOMPARE(search->textSuggestionLine(), QStringLiteral("2 file names? Find them"));
        boundedWait(search->useTextSuggestions());
        QCOMPARE(
            search->names(), QStringList({ QStringLiteral("IMG_0012.jpg"), QStringLiteral("IMG_0040.jpg") }));
        QCOMPARE(search->text(), QString());
        QCOMPARE(search->textSuggestionLine(), QString());

        // A chip that finds nothing but holds names offers them; one action takes every chip's.
        edit(*home, QStringLiteral("IMG_0012 - crop tighter\nIMG_0040 and IMG_0045\n45"));
        QCOMPARE(chip(0, "suggestion").toString(), QStringLiteral("IMG_0012"));
        QCOMPARE(chip(1, "suggestion").toString(), QStringLiteral("IMG_0040, IMG_0045"));
        QCOMPARE(chip(2, "suggestion").toString(), QString());
        QCOMPARE(search->useSuggestionsText(), QStringLiteral("Use 3 suggested names"));
        // Taking one chip's suggestion replaces only that chip, leaving two offers.
        boundedWait(search->useSuggestions(QStringLiteral("IMG_0012 - crop tighter")));
        QCOMPARE(search->names(),
            QStringList({ QStringLiteral("IMG_0012"), QStringLiteral("IMG_0040 and IMG_0045"),
                QStringLiteral("45") }));
        QCOMPARE(search->useSuggestionsText(), QStringLiteral("Use 2 suggested names"));
        // Taking every suggestion splits "IMG_0040 and IMG_0045" into two names, giving four.
        boundedWait(search->useSuggestions());
        QCOMPARE(search->names(),
            QStringList({ QStringLiteral("IMG_0012"), QStringLiteral("IMG_0040"), QStringLiteral("IMG_0045"),
                QStringLiteral("45") }));
        QCOMPARE(search->useSuggestionsText(), QString());
        // Removing a chip undoes it, as for any name.
        removeName(*home, QStringLiteral("IMG_0040"));
        QCOMPARE(search->names().size(), 3);

        // "45" is the frame 45 of either camera, by value; containing it, IMG_1045 too.
        const QStringList frames { QStringLiteral("DSC_45.NEF"), QStringLiteral("IMG_0012.jpg"),
            QStringLiteral("IMG_0045.jpg") };
        // In Best mode "45" meets DSC_45 and IMG_0045 by value, and IMG_0012 is the other name, in
        // case-free order.
        QCOMPARE(search->match(), NameSearch::Best);
        QCOMPARE(names(search->shown()), frames);
        QVERIFY(search->offersMatchChoice());
        QSignalSpy matchChanges(search, &NameSearch::matchChanged);
        boundedWait(search->setMatch(NameSearch::Contains));
        QCOMPARE(matchChanges.count(), 1);
        QVERIFY(names(search->shown()).contains(QStringLiteral("IMG_1045.jpg")));
        boundedWait(search->setMatch(NameSearch::Exact));
        QCOMPARE(search->match(), NameSearch::Exact);
        QCOMPARE(names(search->shown()), frames);
        QVERIFY(search->offersMatchChoice());

        // The names not found follow the mode.
        edit(*home, QStringLiteral("IMG_004\nIMG_0012"));
        QCOMPARE(search->missingNames(), QStringList { QStringLiteral("IMG_004") });
        QCOMPARE(search->summaryLine(), QStringLiteral("1 file found \u00B7 1 file name not found"));
        boundedWait(search->setMatch(NameSearch::Contains));
        QVERIFY(search->missingNames().isEmpty());
        QVERIFY(search->offersMatchChoice());
        boundedWait(search->setMatch(NameSearch::Exact));

        // Plain lines, to answer whoever sent the list.
        search->copyMissingNames();
        QCOMPARE(clipboard.m_text, QStringLiteral("IMG_004\n"));
        search->copyFoundNames();
        QCOMPARE(clipboard.m_text, QStringLiteral("IMG_0012.jpg\n"));

        // Both languages.
        setEnglish(false);
        // The second match option reads the default-language word for Exact.
        QCOMPARE(search->matchOptions().at(1).toMap().value(QStringLiteral("text")).toString(),
            QStringLiteral("Persis"));
        edit(*home, QStringLiteral("IMG_0012 IMG_0040"));
        QCOMPARE(search->textSuggestionLine(), QStringLiteral("2 nama file? Temukan"));
    }

    // A paste that finds files only through its suggestions, each of one picture, is read at once; an
    // undo brings the names back as pasted, and they stay so.
    void certainSuggestionsReadThemselves()
    {
        const QString path = folder(QStringLiteral("certain"),
            { QStringLiteral("IMG_0012.jpg"), QStringLiteral("IMG_0012.CR2"), QStringLiteral("IMG_0040.jpg"),
                QStringLiteral("IMG_0045.jpg"), QStringLiteral("DSC_45.NEF") });
        auto home = newHome();
        open(*home, path);
        NameSearch *search = home->search();
        const QStringList pasted { QStringLiteral("IMG_0012 - crop tighter"),
            QStringLiteral("IMG_0040 please") };
        edit(*home, pasted.join(u'\n'));
        // QTRY because the certain reading arrives after the edit returns. Both lines become their
        // embedded names, and IMG_0012 matches the jpg and the CR2, so three files show.
        QTRY_COMPARE(
            search->names(), QStringList({ QStringLiteral("IMG_0012"), QStringLiteral("IMG_0040") }));
        QCOMPARE(search->readAsCount(), 2);
        QCOMPARE(search->pastedNames(), pasted);
        QCOMPARE(search->shownCount(), 3);
        // Undo restores the pasted lines. The short wait shows the reading is not applied again.
        boundedWait(search->undoReadAs());
        QCOMPARE(search->names(), pasted);
        QCOMPARE(search->readAsCount(), 0);
        QTest::qWait(50);
        QCOMPARE(search->names(), pasted);

        // ls -l output: its first line is no name, and goes with the reading.
        edit(*home,
            QStringLiteral("total 8\n-rw-r--r-- 1 ana ana 10 May  1 12:00 IMG_0012.jpg\n"
                           "-rw-r--r-- 1 ana ana 10 May  1 12:00 IMG_0040.jpg"));
        // The "total 8" line yields no name, and the two listed names match whole.
        QTRY_COMPARE(
            search->names(), QStringList({ QStringLiteral("IMG_0012.jpg"), QStringLiteral("IMG_0040.jpg") }));
        QCOMPARE(search->missingNames(), QStringList());

        // Frame 45 of two cameras is no certain reading: the offer stays.
        edit(*home, QStringLiteral("0045 and 0012 please\nthanks"));
        QTRY_VERIFY(!search->useSuggestionsText().isEmpty());
        QCOMPARE(search->readAsCount(), 0);
        QCOMPARE(search->names().size(), 2);
    }

    // The clipboard's text takes the selection's place, whichever way the selection runs.
    void pasteSplice_data()
    {
        // Each row gives the field, a selection start and end, the pasted text, and the expected
        // text and cursor.
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::newRow("into an empty field") << "" << 0 << 0 << "a\nb"
                                             << "a\nb" << 3;
        QTest::newRow("at the cursor") << "IMG_" << 4 << 4 << "12"
                                       << "IMG_12" << 6;
        QTest::newRow("over the selection") << "abcdef" << 1 << 4 << "XY"
                                            << "aXYef" << 3;
        QTest::newRow("selection made backwards") << "abcdef" << 4 << 1 << "XY"
                                                  << "aXYef" << 3;
        // Positions past the end behave as the end, 3, so "!" is appended and the cursor lands at
        // 4.
        QTest::newRow("positions past the end") << "abc" << 7 << 9 << "!"
                                                << "abc!" << 4;
        // The negative start counts as 0, so the range 0 to 1 replaces "a" with "Z".
        QTest::newRow("negative positions") << "abc" << -3 << 1 << "Z"
                                            << "Zbc" << 1;
        // An empty paste leaves the text alone and puts the cursor at the selection's end, 2.
        QTest::newRow("nothing to paste") << "abc" << 1 << 2 << ""
                                          << "abc" << 2;
    }
    void pasteSplice()
    {
        QFETCH(QString, field);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, pasted);
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QCOMPARE(splicePaste(field, start, end, pasted), (PastedText { text, cursor }));
    }

    void hugeAndJunkPastesEndInNames_data()
    {
        QTest::addColumn<QString>("paste");
        QString big;
        // Lines are appended until the paste passes 10,485,760 characters.
        for (int i = 0; big.size() < 10 * 1024 * 1024; ++i)
            big += QStringLiteral("IMG_%1.JPG\n").arg(i);
        QTest::newRow("10 MB") << big;
        QString junk;
        // 1,048,576 UTF-16 code units from a fixed arithmetic sequence, not readable text.
        for (int i = 0; i < 1 << 20; ++i)
            junk += QChar(char16_t((quint32(i) * 7919u) % 0x10000));
        QTest::newRow("binary junk") << junk;
    }

    void hugeAndJunkPastesEndInNames()
    {
        QFETCH(QString, paste);
        const QString path = folder(QStringLiteral("p"), { QStringLiteral("IMG_1.JPG") });
        auto home = newHome();
        setEnglish(true);
        open(*home, path);
        NameSearch *search = home->search();
        QSignalSpy busy(search, &NameSearch::isSearchingChanged);
        QSignalSpy namesChanges(search, &NameSearch::namesChanged);
        // The returned task is held and awaited later, so the search stays busy while it runs.
        QCoro::Task<> pasting = search->setFieldText(paste);
        // The window goes on while the paste is read: the search says it is busy and nothing else yet.
        QVERIFY(search->isSearching());
        QCOMPARE(busy.count(), 1);
        QVERIFY(search->names().isEmpty());
        boundedWait(std::move(pasting), std::chrono::seconds(120));

        QVERIFY(!search->isSearching());
        QCOMPARE(busy.count(), 2);
        QCOMPARE(namesChanges.count(), 1);
        QVERIFY(!search->names().isEmpty());
        QCOMPARE(search->text(), QString());
        QVERIFY(search->missingNames().size() <= search->names().size());
        // The row and the line hold what a person can read, and say how much more there is.
        const qsizetype chips = search->chips().size();
        // At most 500 chips are built. When names exceed them, the extra text reads "+N more" with
        // N grouped in English.
        QCOMPARE(chips, std::min<qsizetype>(search->names().size(), 500));
        QCOMPARE(search->moreChipsText().isEmpty(), chips == search->names().size());
        if (!search->moreChipsText().isEmpty())
            QCOMPARE(search->moreChipsText(),
                u'+' + QLocale(QLocale::English).toString(search->names().size() - chips) + " more");
        QVERIFY(search->missingNamesLine().size() < 2100);
    }

    // While a large paste is read, the filters and chips wait, a later edit replaces the paste, and a new
    // folder drops it; many names keep their list worked out off the interface thread.
    void largeSearchesYieldToLaterEdits()
    {
        const QString path = folder(QStringLiteral("large"),
            { QStringLiteral("IMG_1.JPG"), QStringLiteral("IMG_2.JPG"), QStringLiteral("report.pdf") });
        QString paste;
        for (int i = 0; paste.size() < 200 * 1024; ++i)
            paste += QStringLiteral("IMG_%1.JPG\n").arg(i);
        auto home = newHome();
        open(*home, path);
        NameSearch *search = home->search();

        // The 200 KB paste is still being read while the next calls arrive.
        QCoro::Task<> pasting = search->setFieldText(paste);
        QVERIFY(search->isSearching());
        // The kind change and chip removal are ignored during the read, so the kind stays Photos.
        chooseKind(*home, NameSearch::Documents);
        removeName(*home, QStringLiteral("IMG_1.JPG"));
        QCOMPARE(search->kind(), NameSearch::Photos);
        // A later edit ends the read at once, and its text wins over the paste.
        edit(*home, QStringLiteral("img_2"));
        QVERIFY(!search->isSearching());
        boundedWait(std::move(pasting));
        QCOMPARE(search->text(), QStringLiteral("img_2"));
        QVERIFY(search->names().isEmpty());
        QCOMPARE(names(search->shown()), QStringList { QStringLiteral("IMG_2.JPG") });

        // Opening the folder again drops the pending paste, so no names appear and both photos
        // show.
        pasting = search->setFieldText(paste);
        open(*home, path);
        boundedWait(std::move(pasting));
        QVERIFY(!search->isSearching());
        QVERIFY(search->names().isEmpty());
        QCOMPARE(search->shown().size(), 2);

        // 3,000 names fit in place but their list is worked out on a worker, for the kind as well.
        QStringList many;
        // Names IMG_1, IMG_8, IMG_15 and so on; only IMG_1.JPG exists here.
        for (int i = 0; i < 3000; ++i)
            many.append(QStringLiteral("IMG_%1.JPG").arg(i * 7 + 1));
        edit(*home, many.join(u'\n'));
        QCOMPARE(search->names().size(), 3000);
        QCOMPARE(names(search->shown()), QStringList { QStringLiteral("IMG_1.JPG") });
        home->selection()->setSelected(path + QStringLiteral("/IMG_1.JPG"), true);
        // Seen as it happens: a worker this small can finish before the call returns.
        int searches = 0;
        bool runWhileSearching = true;
        // Counting searches from the signal catches a worker that finishes before setKind returns.
        const QMetaObject::Connection watching = connect(search, &NameSearch::isSearchingChanged, this, [&] {
            if (search->isSearching()) {
                ++searches;
                runWhileSearching = home->run()->runEnabled();
            }
        });
        // During the worker's search run is disabled; afterwards the hidden IMG_1.JPG tick enables
        // it again, no document shows, and all 3000 names are missing.
        boundedWait(search->setKind(NameSearch::Documents), std::chrono::seconds(30));
        disconnect(watching);
        QCOMPARE(searches, 1);
        QVERIFY(!runWhileSearching);
        QVERIFY(home->run()->runEnabled());
        QCOMPARE(search->kind(), NameSearch::Documents);
        QCOMPARE(search->names().size(), 3000);
        QVERIFY(search->shown().isEmpty());
        QCOMPARE(search->missingNames().size(), 3000);
    }

    // Texts built from counts are kept in both languages: the status line follows the language too.
    void languageChangeRetellsEveryText()
    {
        const QString path = folder(QStringLiteral("f"), { QStringLiteral("a.jpg") });
        auto home = newHome();
        setEnglish(true);
        open(*home, path);
        QSignalSpy counts(home->selection(), &FileSelection::countsChanged);
        QSignalSpy summary(home->search(), &NameSearch::summaryChanged);
        QSignalSpy status(home->run(), &SortRunner::statusLineChanged);
        // One language switch fires each count-based text signal once and rewrites every text.
        setEnglish(false);
        QCOMPARE(counts.count(), 1);
        QCOMPARE(summary.count(), 1);
        QCOMPARE(status.count(), 1);
        QCOMPARE(home->run()->statusLine(), QStringLiteral("1 berkas siap disortir."));
        QCOMPARE(home->selection()->countsLine(), QStringLiteral("1 berkas \u00B7 0 dipilih"));
        QCOMPARE(home->selection()->selectAllText(), QStringLiteral("Pilih semua"));
        QCOMPARE(home->run()->runText(), QStringLiteral("Pindahkan Pilihan"));
    }

    void hundredThousandEntriesWithFoldersAndLinks()
    {
        const QString path = folder(QStringLiteral("big"));
        const QByteArray base = QFile::encodeName(path);
        // Six-digit, zero-padded frames; every third one (0, 3, ...) is a jpg and the rest are
        // NEF, all photos.
        for (int i = 0; i < 100000; ++i) {
            const QByteArray name = base
                + QStringLiteral("/DSC_%1.%2")
                      .arg(i, 6, 10, QLatin1Char('0'))
                      .arg(i % 3 == 0 ? QStringLiteral("jpg") : QStringLiteral("NEF"))
                      .toUtf8();
            const int fd = ::open(name.constData(), O_CREAT | O_WRONLY, 0644);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
        // A hundred sub folders and a hundred links each to a file, a folder and nothing; none of
        // them is counted.
        for (int i = 0; i < 100; ++i) {
            folder(QStringLiteral("big/sub%1").arg(i));
            QFile::link(path + QStringLiteral("/DSC_000001.NEF"), path + QStringLiteral("/f%1.jpg").arg(i));
            QFile::link(path + QStringLiteral("/sub0"), path + QStringLiteral("/d%1").arg(i));
            QFile::link(path + QStringLiteral("/none"), path + QStringLiteral("/x%1.jpg").arg(i));
        }
        auto home = newHome();
        open(*home, path);
        // Frames 0 and 99999 are both multiples of three, hence jpg at both ends.
        QCOMPARE(home->folder()->files().size(), 100000);
        QCOMPARE(home->folder()->files().first(), path + QStringLiteral("/DSC_000000.jpg"));
        QCOMPARE(home->folder()->files().last(), path + QStringLiteral("/DSC_099999.jpg"));
        QCOMPARE(home->search()->shownCount(), 100000);
        // Counts are grouped as each language writes them.
        setEnglish(false);
        QCOMPARE(home->run()->statusLine(), QStringLiteral("100.000 berkas siap disortir."));
        QCOMPARE(home->selection()->countsLine(), QStringLiteral("100.000 berkas \u00B7 0 dipilih"));
        setEnglish(true);
        QCOMPARE(home->run()->statusLine(), QStringLiteral("100,000 files ready to sort."));
        QCOMPARE(home->selection()->countsLine(), QStringLiteral("100,000 files \u00B7 0 selected"));
        // "dsc_00001" appears inside DSC_000010 to DSC_000019 only, so ten files show.
        edit(*home, QStringLiteral("dsc_00001"));
        QCOMPARE(home->search()->shownCount(), 10);
    }
};

// An application object without widgets provides the event loop that the coroutines, timers and
// QTRY waits need.
QTEST_GUILESS_MAIN(HomeStateTest)
#include "tst_homestate.moc"
