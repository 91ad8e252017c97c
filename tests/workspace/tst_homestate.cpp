#include "fakefolderpicker.h"
#include "fakepreferencesstore.h"
#include "folderlister.h"
#include "folderscan.h"
#include "messagequeue.h"
#include "platformerror.h"
#include "rapikohomestate.h"
#include "shownfilesmodel.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace Rapiko;

namespace {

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
    QStringList regularFileNames(const QString &) const override
    {
        throw PlatformError("Input/output error");
    }
};

} // namespace

class HomeStateTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MessageQueue> m_queue;
    std::unique_ptr<MessageLog> m_messages;
    FakeFolderPicker m_picker;
    FakePreferencesStore m_store;

    std::unique_ptr<RapikoHomeState> newState(std::shared_ptr<const FolderLister> lister = {})
    {
        return std::make_unique<RapikoHomeState>(
            m_queue.get(), PlatformServices { nullptr, &m_picker, &m_store }, nullptr, std::move(lister));
    }

    QString folder(const QString &name, const QStringList &files = {})
    {
        const QString path = m_dir->filePath(name);
        QDir().mkpath(path);
        for (const QString &file : files)
            touch(path + u'/' + file);
        return path;
    }

    // Chooses the folder through the picker and waits for the scan to end.
    void open(RapikoHomeState &state, const QString &path)
    {
        m_picker.answerWith(path);
        QCoro::waitFor(state.chooseFolder());
    }

    static QStringList names(const QStringList &paths)
    {
        QStringList result;
        for (const QString &path : paths)
            result.append(path.section(u'/', -1));
        return result;
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_queue = std::make_unique<MessageQueue>(std::chrono::milliseconds(50), std::chrono::milliseconds(1));
        m_messages = std::make_unique<MessageLog>(m_queue.get());
        m_picker = FakeFolderPicker();
        m_store = FakePreferencesStore();
    }

    void startsWithTheDefaults()
    {
        auto state = newState();
        QCOMPARE(state->searchText(), QString());
        QCOMPARE(state->folderName(), QString());
        QVERIFY(!state->sourceFolderPath());
        QVERIFY(!state->hasSourceFolder());
        QVERIFY(state->files().isEmpty());
        QVERIFY(state->selectedPaths().isEmpty());
        QCOMPARE(state->fileKind(), QStringLiteral("photos"));
        QCOMPARE(state->fileType(), QStringLiteral("all"));
        QCOMPARE(state->sortMode(), QStringLiteral("move"));
        QVERIFY(!state->suppressSearchUpdate());
        QVERIFY(!state->isProcessing());
        QVERIFY(!state->statusMessage());
        QVERIFY(state->searchNames().isEmpty());
        QCOMPARE(state->statusLine(), QStringLiteral("0 berkas ditemukan"));
        QCOMPARE(state->runText(), QStringLiteral("Pindahkan Pilihan"));
        QVERIFY(!state->runEnabled());
        QVERIFY(!state->selectAllEnabled());
    }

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
        const int fd = ::open(badName.constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);

        auto state = newState();
        state->setEnglish(true);
        QSignalSpy changes(state.get(), &RapikoHomeState::changed);
        open(*state, path);

        QCOMPARE(changes.count(), 1);
        QCOMPARE(names(state->files()),
            QStringList({ QStringLiteral(".DS_Store"), QStringLiteral("a.png"), QStringLiteral("a.pngx"),
                QStringLiteral("B.jpg"), QStringLiteral("C.txt"), QStringLiteral("line\nbreak.jpg"),
                QStringLiteral("quo\"te's.jpg"), QStringLiteral("with space.jpg"),
                QStringLiteral("Ölmüş ΑΣ.jpg") }));
        for (const QString &file : state->files()) {
            QVERIFY2(QFile(file).open(QIODevice::ReadOnly), qPrintable(file));
            QCOMPARE(file, path + u'/' + file.section(u'/', -1));
        }
        QCOMPARE(state->sourceFolder(), path);
        QCOMPARE(state->statusLine(), QStringLiteral("9 files ready to sort."));
        QCOMPARE(m_store.values.value(RapikoHomeState::lastSourceFolderKey), path);
        QCOMPARE(m_picker.requests().back().title, QStringLiteral("Choose a source folder"));
        QVERIFY(m_messages->texts.isEmpty());
        // The hidden file is counted but never shown.
        QVERIFY(!names(state->_filtered()).contains(QStringLiteral(".DS_Store")));
        ::unlink(badName.constData());
    }

    void folderWithOnlySubFoldersOpensEmpty()
    {
        const QString path = folder(QStringLiteral("only-folders"));
        folder(QStringLiteral("only-folders/a"), { QStringLiteral("x.jpg") });
        auto state = newState();
        open(*state, path);
        QVERIFY(state->hasSourceFolder());
        QCOMPARE(state->statusLine(), QStringLiteral("0 berkas siap disortir."));
        QCOMPARE(state->countsLine(), QStringLiteral("0 berkas \u00B7 0 dipilih"));
    }

    void rescanResetsTheWorkButKeepsTheChoices()
    {
        const QString path
            = folder(QStringLiteral("f"), { QStringLiteral("a.jpg"), QStringLiteral("b.pdf") });
        auto state = newState();
        open(*state, path);
        state->_setFileKind(QStringLiteral("all"));
        state->_setFileType(QStringLiteral("pdf"));
        state->_setSortMode(QStringLiteral("copy"));
        state->_setSelected(path + QStringLiteral("/b.pdf"), true);
        state->setFolderName(QStringLiteral("Picks"));
        state->_updateSearch(QStringLiteral("a.jpg\nb.pdf"));
        QCOMPARE(state->searchNames().size(), 2);
        state->_updateSearch(QStringLiteral("b"));

        QSignalSpy changes(state.get(), &RapikoHomeState::changed);
        open(*state, path);
        QCOMPARE(changes.count(), 1);
        QVERIFY(state->selectedPaths().isEmpty());
        QCOMPARE(state->folderName(), QString());
        QCOMPARE(state->searchText(), QString());
        QVERIFY(state->searchNames().isEmpty());
        QCOMPARE(state->fileKind(), QStringLiteral("all"));
        QCOMPARE(state->fileType(), QStringLiteral("pdf"));
        QCOMPARE(state->sortMode(), QStringLiteral("copy"));
        QCOMPARE(state->statusLine(), QStringLiteral("2 berkas siap disortir."));
    }

    void pickerOpensAtTheRememberedFolderWhileItExists()
    {
        const QString remembered = folder(QStringLiteral("remembered"));
        auto state = newState();
        m_store.values.insert(RapikoHomeState::lastSourceFolderKey, remembered);
        m_picker.answerWith(std::nullopt);
        QCoro::waitFor(state->chooseFolder());
        QCOMPARE(m_picker.requests().back().initialFolder, remembered);
        QCOMPARE(m_picker.requests().back().title, QStringLiteral("Pilih folder sumber"));

        QVERIFY(QDir(remembered).removeRecursively());
        QCoro::waitFor(state->chooseFolder());
        QCOMPARE(m_picker.requests().back().initialFolder, removableDrivesFolder());
        QVERIFY(m_messages->texts.isEmpty());
    }

    // Each failure leaves every field as it was; only the message tells.
    void failuresLeaveTheStateAsItWas_data()
    {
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
        auto state = newState(failure == u"listing" ? std::make_shared<FailingLister>() : nullptr);
        state->setEnglish(true);
        if (failure != u"listing")
            open(*state, first);
        else
            state->setEnglish(true);
        state->_setSelected(first + QStringLiteral("/a.jpg"), true);
        const QStringList files = state->files();
        const QString status = state->statusLine();
        m_store.values.insert(RapikoHomeState::lastSourceFolderKey, first);

        QString target = second;
        if (failure == u"cancel")
            target.clear();
        if (failure == u"missing")
            target = m_dir->filePath(QStringLiteral("nowhere"));
        if (failure == u"store")
            m_store.failWith = QStringLiteral("disk is full");
        if (failure == u"becomes-file") {
            m_store.onWrite = [&](const QString &, const QString &value) {
                QDir(value).removeRecursively();
                touch(value);
            };
        }
        if (failure == u"vanishes")
            m_store.onWrite = [&](const QString &, const QString &value) { QDir(value).removeRecursively(); };

        QSignalSpy changes(state.get(), &RapikoHomeState::changed);
        m_picker.answerWith(target.isEmpty() ? std::nullopt : std::optional<QString>(target));
        QCoro::waitFor(state->chooseFolder());

        QCOMPARE(changes.count(), 0);
        QCOMPARE(state->files(), files);
        QCOMPARE(state->statusLine(), status);
        QCOMPARE(state->selectedPaths().size(), failure == u"listing" ? 0 : 1);
        QCOMPARE(m_messages->texts, message.isEmpty() ? QStringList() : QStringList { message });
        QCOMPARE(m_store.values.value(RapikoHomeState::lastSourceFolderKey), remembered ? second : first);
    }

    void lastScanToCompleteWins()
    {
        const QString first = folder(QStringLiteral("first"), { QStringLiteral("a.jpg") });
        const QString second = folder(QStringLiteral("second"), { QStringLiteral("b.jpg") });
        auto state = newState();
        m_picker.holdOpen();
        QCoro::Task<> one = state->chooseFolder();
        QTRY_COMPARE(m_picker.openCount(), 1);
        QCoro::Task<> two = state->chooseFolder();
        QTRY_COMPARE(m_picker.openCount(), 2);
        m_picker.answer(1, second);
        QCoro::waitFor(std::move(two));
        QCOMPARE(state->sourceFolder(), second);
        m_picker.answer(0, first);
        QCoro::waitFor(std::move(one));
        QCOMPARE(state->sourceFolder(), first);
        QCOMPARE(names(state->files()), QStringList { QStringLiteral("a.jpg") });
    }

    void screenClosedWhileThePickerIsOpenDropsTheResult()
    {
        const QString path = folder(QStringLiteral("f"), { QStringLiteral("a.jpg") });
        auto state = newState();
        m_picker.holdOpen();
        QCoro::Task<> choosing = state->chooseFolder();
        QTRY_COMPARE(m_picker.openCount(), 1);
        state.reset();
        m_picker.answer(0, path);
        QCoro::waitFor(std::move(choosing));
        QVERIFY(m_messages->texts.isEmpty());
        QCOMPARE(m_store.writes, 0);
    }

    void kindsFormatsAndSelection()
    {
        const QString path = folder(QStringLiteral("mix"),
            { QStringLiteral("IMG_0001.JPG"), QStringLiteral("holiday.jpg"), QStringLiteral("MyHoliday2.png"),
                QStringLiteral("my_holiday.jpg"), QStringLiteral("report.pdf"), QStringLiteral("archive.zip"),
                QStringLiteral("movie.mp4"), QStringLiteral("README"), QStringLiteral("notes.") });
        auto state = newState();
        state->setEnglish(true);
        open(*state, path);
        QAbstractItemModelTester tester(
            state->shownFiles(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changes(state.get(), &RapikoHomeState::changed);
        QSignalSpy resets(state->shownFiles(), &QAbstractItemModel::modelReset);
        QSignalSpy rowChanges(state->shownFiles(), &QAbstractItemModel::dataChanged);

        QCOMPARE(names(state->_filtered()),
            QStringList({ QStringLiteral("holiday.jpg"), QStringLiteral("IMG_0001.JPG"),
                QStringLiteral("my_holiday.jpg"), QStringLiteral("MyHoliday2.png") }));
        QCOMPARE(state->statusLine(), QStringLiteral("9 files ready to sort."));

        state->_updateSearch(QStringLiteral("  Holiday "));
        QCOMPARE(names(state->_filtered()),
            QStringList({ QStringLiteral("holiday.jpg"), QStringLiteral("my_holiday.jpg"),
                QStringLiteral("MyHoliday2.png") }));
        state->_updateSearch(QStringLiteral("my holiday"));
        QVERIFY(state->_filtered().isEmpty());
        QVERIFY(!state->selectAllEnabled());
        state->_toggleSelectAll(); // nothing shown: nothing happens
        QVERIFY(state->selectedPaths().isEmpty());
        state->_updateSearch(QString());
        QCOMPARE(changes.count(), 3);
        QCOMPARE(resets.count(), 3);

        state->_setFileType(QStringLiteral("jpg"));
        QCOMPARE(state->currentFormat(), QStringLiteral("jpg"));
        QCOMPARE(names(state->_filtered()),
            QStringList({ QStringLiteral("holiday.jpg"), QStringLiteral("IMG_0001.JPG"),
                QStringLiteral("my_holiday.jpg") }));

        // Select all, then clear: only the shown ones; a hidden selected file stays selected throughout.
        const QString png = path + QStringLiteral("/MyHoliday2.png");
        state->_setFileType(QStringLiteral("png"));
        state->_setSelected(png, true);
        QCOMPARE(state->countsLine(), QStringLiteral("1 files \u00B7 1 selected"));
        QVERIFY(state->allShownSelected());
        QCOMPARE(state->selectAllText(), QStringLiteral("Clear selection"));
        state->_setFileType(QStringLiteral("jpg"));
        changes.clear();
        resets.clear();
        rowChanges.clear();
        state->_toggleSelectAll();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(rowChanges.count(), 1);
        QCOMPARE(state->selectedCount(), 4);
        QCOMPARE(state->selectAllText(), QStringLiteral("Clear selection"));
        QCOMPARE(state->selectAllIcon(), QStringLiteral("deselect"));
        QVERIFY(state->runEnabled());
        state->_toggleSelectAll();
        QCOMPARE(state->selectedPaths().paths(), QStringList { png });
        QCOMPARE(state->selectAllText(), QStringLiteral("Select all"));

        // A row tick changes that row only.
        rowChanges.clear();
        state->_setSelected(path + QStringLiteral("/holiday.jpg"), true);
        QCOMPARE(rowChanges.count(), 1);
        QCOMPARE(rowChanges.at(0).at(0).value<QModelIndex>().row(), 0);
        QCOMPARE(state->shownFiles()->index(0).data(ShownFilesModel::SelectedRole).toBool(), true);

        // Changing the kind resets the format and keeps the selection.
        state->_setFileKind(QStringLiteral("documents"));
        QCOMPARE(state->fileType(), QStringLiteral("all"));
        QCOMPARE(names(state->_filtered()), QStringList { QStringLiteral("report.pdf") });
        QCOMPARE(state->countsLine(), QStringLiteral("1 files \u00B7 2 selected"));
        state->_setFileKind(QStringLiteral("all"));
        QCOMPARE(state->_filtered().size(), 5);
        QCOMPARE(state->formatOptions().size(), 42);
        QCOMPARE(state->formatOptions().at(1).toMap().value(QStringLiteral("text")).toString(),
            QStringLiteral("3FR"));
    }

    void rowsReadTheirSizeWhenBuilt()
    {
        const QString path = folder(QStringLiteral("sizes"));
        touch(path + QStringLiteral("/big.JPG"), 2516582);
        touch(path + QStringLiteral("/gone.pdf"), 10);
        auto state = newState();
        open(*state, path);
        state->_setFileKind(QStringLiteral("all"));
        QFile::remove(path + QStringLiteral("/gone.pdf"));
        const auto row = [&](int i, int role) { return state->shownFiles()->index(i).data(role); };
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
        auto state = newState();
        state->setEnglish(true);
        open(*state, path);
        QSignalSpy changes(state.get(), &RapikoHomeState::changed);

        // No separator: plain filter, no chips.
        state->_updateSearch(QStringLiteral("IMG_1 report.pdf"));
        QVERIFY(state->searchNames().isEmpty());
        QCOMPARE(state->searchText(), QStringLiteral("IMG_1 report.pdf"));
        // Separators but no name: the text stays.
        state->_updateSearch(QStringLiteral(",,;"));
        QVERIFY(state->searchNames().isEmpty());
        QCOMPARE(state->searchText(), QStringLiteral(",,;"));

        // The field echoes the state's clearing of it as a text change: that is not an edit.
        changes.clear();
        int echoes = 0;
        const auto echo = connect(state.get(), &RapikoHomeState::changed, this, [&] {
            ++echoes;
            state->_updateSearch(state->searchText());
        });
        state->_updateSearch(QStringLiteral("IMG_1\nreport.pdf\nnothing.jpg"));
        disconnect(echo);
        QCOMPARE(echoes, 1);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(state->searchText(), QString());
        QCOMPARE(state->searchNames(),
            QStringList(
                { QStringLiteral("IMG_1"), QStringLiteral("report.pdf"), QStringLiteral("nothing.jpg") }));
        QCOMPARE(names(state->_filtered()),
            QStringList(
                { QStringLiteral("IMG_1.jpg"), QStringLiteral("IMG_10.jpg"), QStringLiteral("IMG_11.jpg") }));
        QCOMPARE(state->_missingSearchNames(),
            QStringList({ QStringLiteral("report.pdf"), QStringLiteral("nothing.jpg") }));
        QCOMPARE(state->summaryLine(), QStringLiteral("3 files found \u00B7 2 file names not found"));
        QCOMPARE(state->missingNamesLine(), QStringLiteral("Names not found: report.pdf, nothing.jpg"));
        QCOMPARE(state->searchChips().at(0).toMap().value(QStringLiteral("matched")).toBool(), true);
        QCOMPARE(state->searchChips().at(1).toMap().value(QStringLiteral("matched")).toBool(), false);
        QVERIFY(state->_nameHasMatch(QStringLiteral("IMG-1")));

        // The kind decides what can match, without a new paste.
        state->_setFileKind(QStringLiteral("documents"));
        QCOMPARE(state->_missingSearchNames(),
            QStringList({ QStringLiteral("IMG_1"), QStringLiteral("nothing.jpg") }));
        state->_setFileKind(QStringLiteral("all"));
        state->_setFileType(QStringLiteral("png"));
        state->_removeSearchName(QStringLiteral("nothing.jpg"));
        state->_removeSearchName(QStringLiteral("NOTHING.JPG"));
        QCOMPARE(state->summaryLine(), QStringLiteral("0 files found \u00B7 0 file names not found"));
        QCOMPARE(state->missingNamesLine(), QString());

        // One letter ends the names.
        state->_updateSearch(QStringLiteral("r"));
        QVERIFY(state->searchNames().isEmpty());
        QVERIFY(!state->hasSearchNames());
    }

    void hugeAndJunkPastesEndInNames_data()
    {
        QTest::addColumn<QString>("paste");
        QString big;
        for (int i = 0; big.size() < 10 * 1024 * 1024; ++i)
            big += QStringLiteral("IMG_%1.JPG\n").arg(i);
        QTest::newRow("10 MB") << big;
        QString junk;
        for (int i = 0; i < 1 << 20; ++i)
            junk += QChar(char16_t((i * 7919) % 0x10000));
        QTest::newRow("binary junk") << junk;
    }

    void hugeAndJunkPastesEndInNames()
    {
        QFETCH(QString, paste);
        const QString path = folder(QStringLiteral("p"), { QStringLiteral("IMG_1.JPG") });
        auto state = newState();
        state->setEnglish(true);
        open(*state, path);
        QSignalSpy changes(state.get(), &RapikoHomeState::changed);
        QCoro::Task<> pasting = state->updateSearch(paste);
        // The window goes on while the paste is read: the state says it is busy and nothing else yet.
        QVERIFY(state->isSearching());
        QCOMPARE(changes.count(), 1);
        QVERIFY(state->searchNames().isEmpty());
        QCoro::waitFor(std::move(pasting));

        QVERIFY(!state->isSearching());
        QCOMPARE(changes.count(), 2);
        QVERIFY(!state->searchNames().isEmpty());
        QCOMPARE(state->searchText(), QString());
        QVERIFY(state->_missingSearchNames().size() <= state->searchNames().size());
        // The row and the line hold what a person can read, and say how much more there is.
        const qsizetype chips = state->searchChips().size();
        QCOMPARE(chips, std::min<qsizetype>(state->searchNames().size(), 500));
        QCOMPARE(state->moreChipsText().isEmpty(), chips == state->searchNames().size());
        if (!state->moreChipsText().isEmpty())
            QCOMPARE(state->moreChipsText(),
                u'+' + QString::number(state->searchNames().size() - chips) + " more");
        QVERIFY(state->missingNamesLine().size() < 2100);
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
        auto state = newState();
        open(*state, path);

        QCoro::Task<> pasting = state->updateSearch(paste);
        QVERIFY(state->isSearching());
        state->_setFileKind(QStringLiteral("documents"));
        state->_removeSearchName(QStringLiteral("IMG_1.JPG"));
        QCOMPARE(state->fileKind(), QStringLiteral("photos"));
        state->_updateSearch(QStringLiteral("img_2"));
        QVERIFY(!state->isSearching());
        QCoro::waitFor(std::move(pasting));
        QCOMPARE(state->searchText(), QStringLiteral("img_2"));
        QVERIFY(state->searchNames().isEmpty());
        QCOMPARE(names(state->_filtered()), QStringList { QStringLiteral("IMG_2.JPG") });

        pasting = state->updateSearch(paste);
        open(*state, path);
        QCoro::waitFor(std::move(pasting));
        QVERIFY(!state->isSearching());
        QVERIFY(state->searchNames().isEmpty());
        QCOMPARE(state->_filtered().size(), 2);

        // 3,000 names fit in place but their list is worked out on a worker, for the kind as well.
        QStringList many;
        for (int i = 0; i < 3000; ++i)
            many.append(QStringLiteral("IMG_%1.JPG").arg(i * 7 + 1));
        QCoro::waitFor(state->updateSearch(many.join(u'\n')));
        QCOMPARE(state->searchNames().size(), 3000);
        QCOMPARE(names(state->_filtered()), QStringList { QStringLiteral("IMG_1.JPG") });
        QCoro::Task<> changingKind = state->setFileKind(QStringLiteral("documents"));
        QVERIFY(state->isSearching());
        QVERIFY(!state->runEnabled());
        QCoro::waitFor(std::move(changingKind));
        QCOMPARE(state->fileKind(), QStringLiteral("documents"));
        QCOMPARE(state->searchNames().size(), 3000);
        QVERIFY(state->_filtered().isEmpty());
        QCOMPARE(state->_missingSearchNames().size(), 3000);
    }

    void languageChangeKeepsTheStatusLine()
    {
        const QString path = folder(QStringLiteral("f"), { QStringLiteral("a.jpg") });
        auto state = newState();
        state->setEnglish(true);
        open(*state, path);
        QSignalSpy changes(state.get(), &RapikoHomeState::changed);
        state->setEnglish(false);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(state->statusLine(), QStringLiteral("1 files ready to sort."));
        QCOMPARE(state->countsLine(), QStringLiteral("1 berkas \u00B7 0 dipilih"));
        QCOMPARE(state->selectAllText(), QStringLiteral("Pilih semua"));
    }

    void hundredThousandEntriesWithFoldersAndLinks()
    {
        const QString path = folder(QStringLiteral("big"));
        const QByteArray base = QFile::encodeName(path);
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
        for (int i = 0; i < 100; ++i) {
            folder(QStringLiteral("big/sub%1").arg(i));
            QFile::link(path + QStringLiteral("/DSC_000001.NEF"), path + QStringLiteral("/f%1.jpg").arg(i));
            QFile::link(path + QStringLiteral("/sub0"), path + QStringLiteral("/d%1").arg(i));
            QFile::link(path + QStringLiteral("/none"), path + QStringLiteral("/x%1.jpg").arg(i));
        }
        auto state = newState();
        open(*state, path);
        QCOMPARE(state->files().size(), 100000);
        QCOMPARE(state->files().first(), path + QStringLiteral("/DSC_000000.jpg"));
        QCOMPARE(state->files().last(), path + QStringLiteral("/DSC_099999.jpg"));
        QCOMPARE(state->shownCount(), 100000);
        state->_updateSearch(QStringLiteral("dsc_00001"));
        QCOMPARE(state->shownCount(), 10);
    }
};

QTEST_GUILESS_MAIN(HomeStateTest)
#include "tst_homestate.moc"
