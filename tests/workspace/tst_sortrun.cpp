#include "boundedwait.h"
#include "fakefolderpicker.h"
#include "fakerunconfirmation.h"
#include "fileoperations.h"
#include "homefixture.h"
#include "messagequeue.h"
#include "runconfirmationdialog.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace Rapiko;

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(content), content.size());
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList entriesUnder(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(it.next().sliced(folder.size()));
    entries.sort();
    return entries;
}

QStringList names(const QStringList &paths)
{
    QStringList result;
    for (const QString &path : paths)
        result.append(path.section(u'/', -1));
    return result;
}

// Shown messages, in order.
class MessageLog : public QObject
{
public:
    explicit MessageLog(MessageQueue *queue)
    {
        connect(queue, &MessageQueue::currentChanged, this, [this, queue] {
            if (queue->isShown())
                texts.append(queue->text());
        });
    }
    QStringList texts;
};

// The real operations, recording which sources they were asked to place, failing where told.
class ScriptedOperations final : public FileOperations
{
public:
    QStringList placed;
    QSet<QString> failingSources;
    std::optional<FileResult> directoryFailure;
    std::optional<FileResult> directoryTestFailure;
    // Held at the folder's creation until released, so a test can act during the run.
    QSemaphore *gate = nullptr;
    QSemaphore *reachedGate = nullptr;

    Existence directoryExists(const QString &path) override
    {
        if (directoryTestFailure)
            return { false, *directoryTestFailure };
        return FileOperations::directoryExists(path);
    }
    FileResult openFolders(
        RunFolders &folders, const QString &sourceFolder, const QString &name, bool existing) override
    {
        if (reachedGate)
            reachedGate->release();
        if (gate)
            gate->acquire();
        return directoryFailure ? *directoryFailure
                                : FileOperations::openFolders(folders, sourceFolder, name, existing);
    }
    FileResult copyFile(RunFolders &folders, const QString &source, const QString &target) override
    {
        return place(source) ? FileOperations::copyFile(folders, source, target) : injected(source);
    }
    FileResult moveFile(RunFolders &folders, const QString &source, const QString &target) override
    {
        return place(source) ? FileOperations::moveFile(folders, source, target) : injected(source);
    }

private:
    bool place(const QString &source)
    {
        placed.append(source.section(u'/', -1));
        return !failingSources.contains(source.section(u'/', -1));
    }
    static FileResult injected(const QString &source)
    {
        return FileResult::failure(EIO, QStringLiteral("Cannot read %1: Input/output error").arg(source));
    }
};

} // namespace

class SortRunTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MessageQueue> m_queue;
    std::unique_ptr<MessageLog> m_messages;
    FakeFolderPicker m_picker;
    FakeRunConfirmation m_confirmation;
    std::shared_ptr<ScriptedOperations> m_operations;
    QString m_source;

    std::unique_ptr<HomeFixture> m_fixture;

    std::unique_ptr<HomeScreen> newHome()
    {
        m_fixture->services.messages = m_queue.get();
        m_fixture->services.folderPicker = &m_picker;
        m_fixture->services.fileOperations = m_operations;
        if (!m_fixture->services.confirmation)
            m_fixture->services.confirmation = &m_confirmation;
        return m_fixture->make();
    }

    // A home open on the source folder a.jpg, b.jpg, c.png, d.jpg with every kind shown.
    std::unique_ptr<HomeScreen> openHome(bool english = true)
    {
        auto home = newHome();
        setEnglish(english);
        m_picker.answerWith(m_source);
        boundedWait(home->folder()->chooseFolder());
        chooseKind(*home, NameSearch::All);
        return home;
    }

    void setEnglish(bool english) { m_fixture->app.setLanguage(english); }

    QString source(const QString &name) const { return m_source + u'/' + name; }

    void tick(HomeScreen &home, const QStringList &fileNames)
    {
        for (const QString &name : fileNames)
            home.selection()->setSelected(source(name), true);
        QCOMPARE(home.selection()->selectedCount(), fileNames.size());
    }

    static SortRunner::Mode modeOf(const QString &mode)
    {
        return mode == u"copy" ? SortRunner::Copy : SortRunner::Move;
    }

    static void run(HomeScreen &home) { boundedWait(home.run()->processSelected()); }

    // Every change the run announces.
    struct RunChanges
    {
        explicit RunChanges(SortRunner *run)
            : processing(run, &SortRunner::isProcessingChanged)
            , status(run, &SortRunner::statusLineChanged)
            , folderName(run, &SortRunner::folderNameChanged)
        { }
        qsizetype count() const { return processing.count() + status.count() + folderName.count(); }
        QSignalSpy processing;
        QSignalSpy status;
        QSignalSpy folderName;
    };

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The source sits two levels down, so a name that climbs would land inside the temporary folder.
        m_source = m_dir->filePath(QStringLiteral("outer/src"));
        QVERIFY(QDir().mkpath(m_source));
        for (const char *name : { "a.jpg", "b.jpg", "c.png", "d.jpg" })
            writeFile(source(QString::fromLatin1(name)), QByteArray("content of ") + name);
        m_queue = std::make_unique<MessageQueue>(std::chrono::milliseconds(5), std::chrono::milliseconds(1));
        m_messages = std::make_unique<MessageLog>(m_queue.get());
        m_picker = FakeFolderPicker();
        m_confirmation = FakeRunConfirmation();
        m_operations = std::make_shared<ScriptedOperations>();
        m_fixture = std::make_unique<HomeFixture>();
    }

    void runsInFileOrderWithHiddenTicksAndReportsOnce_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("question");
        QTest::addColumn<QString>("busyText");
        QTest::addColumn<QString>("status");
        QTest::newRow("copy, English")
            << "copy" << true
            << QStringList { "Copy files?", "Selected files will be copied to \"Picks 2024\".", "Cancel",
                   "Copy" }
            << "Copying\u2026"
            << "3 files copied successfully.";
        QTest::newRow("copy, Indonesian")
            << "copy" << false
            << QStringList { "Salin berkas?", "Berkas terpilih akan disalin ke folder \"Picks 2024\".",
                   "Batal", "Salin" }
            << "Menyalin\u2026"
            << "3 berkas berhasil disalin.";
        QTest::newRow("move, English")
            << "move" << true
            << QStringList { "Move files?", "Selected files will be moved to \"Picks 2024\".", "Cancel",
                   "Move" }
            << "Moving\u2026"
            << "3 files moved successfully.";
        QTest::newRow("move, Indonesian")
            << "move" << false
            << QStringList { "Pindahkan berkas?",
                   "Berkas terpilih akan dipindahkan ke folder \"Picks 2024\".", "Batal", "Pindahkan" }
            << "Memindahkan\u2026"
            << "3 berkas berhasil dipindahkan.";
    }
    void runsInFileOrderWithHiddenTicksAndReportsOnce()
    {
        QFETCH(QString, mode);
        QFETCH(bool, english);
        QFETCH(QStringList, question);
        QFETCH(QString, busyText);
        QFETCH(QString, status);
        auto state = openHome(english);
        state->run()->setMode(modeOf(mode));
        // Ticked out of list order; then c.png is hidden by the format list and still takes part.
        tick(*state, { QStringLiteral("c.png"), QStringLiteral("b.jpg"), QStringLiteral("a.jpg") });
        chooseFileType(*state, QStringLiteral("jpg"));
        QVERIFY(!state->search()->shown().contains(source(QStringLiteral("c.png"))));
        state->run()->setFolderName(QStringLiteral("  Picks\t 2024  "));

        struct Seen
        {
            bool processing;
            bool runEnabled;
            bool sortModeEnabled;
            QString runText;
        };
        std::vector<Seen> seen;
        connect(state->run(), &SortRunner::isProcessingChanged, this, [&] {
            seen.push_back({ state->run()->isProcessing(), state->run()->runEnabled(),
                state->run()->modeEnabled(), state->run()->runText() });
        });
        run(*state);

        QCOMPARE(m_confirmation.questions().size(), std::size_t(1));
        const RunQuestion &asked = m_confirmation.questions().front();
        QCOMPARE((QStringList { asked.title, asked.body, asked.cancelText, asked.confirmText }), question);
        // One change raises the busy flag, one ends the run with everything.
        QCOMPARE(seen.size(), std::size_t(2));
        QVERIFY(seen[0].processing && !seen[0].runEnabled && !seen[0].sortModeEnabled);
        QCOMPARE(seen[0].runText, busyText);
        QVERIFY(!seen[1].processing);

        const QString destination = source(QStringLiteral("Picks 2024"));
        QCOMPARE(m_operations->placed, (QStringList { "a.jpg", "b.jpg", "c.png" }));
        QCOMPARE(QDir(destination).entryList(QDir::Files, QDir::Name),
            (QStringList { "a.jpg", "b.jpg", "c.png" }));
        for (const char *name : { "a.jpg", "b.jpg", "c.png" })
            QCOMPARE(contentOf(destination + u'/' + QLatin1String(name)), QByteArray("content of ") + name);
        const bool moved = mode == u"move";
        QCOMPARE(QFile::exists(source(QStringLiteral("a.jpg"))), !moved);
        QCOMPARE(names(state->folder()->files()),
            (moved ? QStringList { "d.jpg" } : QStringList { "a.jpg", "b.jpg", "c.png", "d.jpg" }));
        QCOMPARE(names(state->search()->shown()),
            (moved ? QStringList { "d.jpg" } : QStringList { "a.jpg", "b.jpg", "d.jpg" }));
        QVERIFY(state->selection()->selectedCount() == 0);
        QVERIFY(!state->selection()->allShownSelected());
        QCOMPARE(state->run()->statusLine(), status);
        QCOMPARE(state->run()->folderName(), QString());
        QVERIFY(!state->run()->runEnabled());
        QVERIFY(m_messages->texts.isEmpty());

        // The status line was chosen when the run ended and stays so.
        setEnglish(!english);
        QCOMPARE(state->run()->statusLine(), status);
    }

    void badNamesNeverReachOutsideTheSourceFolder_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("created"); // empty: refused as invalid
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("two full stops") << ".."
                                        << "";
        QTest::newRow("full stops and spaces") << " . . "
                                               << ". .";
        QTest::newRow("climbing path") << "a/../../b"
                                       << "a_.._.._b";
        QTest::newRow("absolute path") << "/etc"
                                       << "_etc";
        QTest::newRow("10 kB of spaces") << QString(10240, u' ') << "";
        QTest::newRow("only replaced characters") << "<>|"
                                                  << "___";
        QTest::newRow("nested path becomes one folder") << "Photos/2024"
                                                        << "Photos_2024";
        QTest::newRow("pair split at the cut")
            << QString(63, u'x') + QStringLiteral("\U0001F600 tail") << QString(63, u'x');
    }
    void badNamesNeverReachOutsideTheSourceFolder()
    {
        QFETCH(QString, typed);
        QFETCH(QString, created);
        auto state = openHome();
        state->run()->setMode(SortRunner::Copy);
        tick(*state, { QStringLiteral("a.jpg") });
        state->run()->setFolderName(typed);
        const QStringList before = entriesUnder(m_dir->path());

        run(*state);

        QStringList expected = before;
        if (!created.isEmpty())
            expected << QStringLiteral("/outer/src/") + created
                     << QStringLiteral("/outer/src/") + created + "/a.jpg";
        expected.sort();
        QCOMPARE(entriesUnder(m_dir->path()), expected);
        if (created.isEmpty()) {
            QCOMPARE(m_messages->texts, QStringList { "Enter a valid folder name." });
            QVERIFY(m_confirmation.questions().empty());
            QCOMPARE(state->selection()->selectedCount(), 1);
            QCOMPARE(state->run()->folderName(), typed);
        } else {
            QVERIFY(m_confirmation.questions().front().body.contains(u'"' + created + u'"'));
            QCOMPARE(state->run()->statusLine(), QStringLiteral("1 files copied successfully."));
        }
    }

    void stopsWithoutAQuestion()
    {
        // Nothing ticked, and no folder: silent.
        auto state = openHome();
        state->run()->setFolderName(QStringLiteral("Picks"));
        run(*state);
        auto closed = newHome();
        closed->run()->setFolderName(QStringLiteral("Picks"));
        run(*closed);
        QVERIFY(m_messages->texts.isEmpty());

        // An existing folder of that name.
        QVERIFY(QDir().mkdir(source(QStringLiteral("Picks"))));
        tick(*state, { QStringLiteral("a.jpg") });
        RunChanges changes(state->run());
        run(*state);
        QCOMPARE(m_messages->texts, QStringList { "Destination folder already exists." });
        QVERIFY(m_confirmation.questions().empty());
        QCOMPARE(changes.count(), 0);
        QVERIFY(QDir(source(QStringLiteral("Picks"))).isEmpty());
        QCOMPARE(state->selection()->selectedCount(), 1);
    }

    void folderThatCannotBeTestedStopsBeforeTheQuestion()
    {
        const QString denied = QStringLiteral("Cannot examine %1: Permission denied").arg(source("Picks"));
        m_operations->directoryTestFailure = FileResult::failure(EACCES, denied);
        auto state = openHome();
        tick(*state, { QStringLiteral("a.jpg") });
        state->run()->setFolderName(QStringLiteral("Picks"));
        RunChanges changes(state->run());
        run(*state);
        QCOMPARE(m_messages->texts, QStringList { QStringLiteral("Move failed: ") + denied });
        QVERIFY(m_confirmation.questions().empty());
        QCOMPARE(changes.count(), 0);
        QCOMPARE(state->selection()->selectedCount(), 1);
        QVERIFY(!QFileInfo::exists(source(QStringLiteral("Picks"))));
    }

    void declinedQuestionChangesNothing()
    {
        auto state = openHome();
        tick(*state, { QStringLiteral("a.jpg"), QStringLiteral("b.jpg") });
        state->run()->setFolderName(QStringLiteral("Picks"));
        m_confirmation.answerWith(false);
        RunChanges changes(state->run());
        run(*state);
        QCOMPARE(m_confirmation.questions().size(), std::size_t(1));
        QCOMPARE(changes.count(), 0);
        QVERIFY(!QFileInfo::exists(source(QStringLiteral("Picks"))));
        QCOMPARE(state->selection()->selectedCount(), 2);
        QCOMPARE(state->run()->folderName(), QStringLiteral("Picks"));
        QVERIFY(m_messages->texts.isEmpty());
    }

    void stateGoneWhileAskingDoesNothing_data()
    {
        QTest::addColumn<bool>("viewDialog");
        QTest::newRow("answered yes after the state went") << false;
        QTest::newRow("the view's dialog goes with the state") << true;
    }
    void stateGoneWhileAskingDoesNothing()
    {
        QFETCH(bool, viewDialog);
        RunConfirmationDialog question(nullptr);
        if (viewDialog) {
            m_fixture->services.confirmation = &question;
            m_fixture->services.question = &question;
        }
        auto state = openHome();
        tick(*state, { QStringLiteral("a.jpg") });
        state->run()->setFolderName(QStringLiteral("Picks"));
        if (!viewDialog)
            m_confirmation.holdOpen();

        QCoro::Task<> running = state->run()->processSelected();
        if (viewDialog)
            QTRY_VERIFY(question.isOpen());
        else
            QTRY_VERIFY(m_confirmation.isOpen());
        state.reset();
        if (!viewDialog)
            m_confirmation.answer(true);
        boundedWait(std::move(running));

        QVERIFY(!QFileInfo::exists(source(QStringLiteral("Picks"))));
        QVERIFY(QFile::exists(source(QStringLiteral("a.jpg"))));
        QVERIFY(m_messages->texts.isEmpty());
        QVERIFY(!question.isOpen());
    }

    void skipsFailingFilesAndCountsTheRest_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<QString>("status");
        QTest::newRow("move, one deleted and one unreadable")
            << "move" << QStringList { "b.jpg", "c.png" }
            << "2 files moved, 2 failed: no longer in the folder (1), drive read or write error (1).";
        QTest::newRow("move, all fail")
            << "move" << QStringList { "a.jpg", "b.jpg", "c.png", "d.jpg" }
            << "No files were moved; 4 failed: drive read or write error (3), no longer in the folder (1).";
        QTest::newRow("copy, all fail")
            << "copy" << QStringList { "a.jpg", "b.jpg", "c.png", "d.jpg" }
            << "No files were copied; 4 failed: drive read or write error (3), no longer in the folder (1).";
        QTest::newRow("copy, one fails")
            << "copy" << QStringList { "c.png" } << "3 files copied, 1 failed: no longer in the folder (1).";
    }
    void skipsFailingFilesAndCountsTheRest()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, failing);
        QFETCH(QString, status);
        auto state = openHome();
        state->run()->setMode(modeOf(mode));
        state->selection()->toggleAll();
        state->run()->setFolderName(QStringLiteral("Picks"));
        // The first failing file is deleted outside the app after listing; the others fail to read.
        QVERIFY(QFile::remove(source(failing.front())));
        for (const QString &name : failing.sliced(1))
            m_operations->failingSources.insert(name);

        run(*state);

        const bool moved = mode == u"move";
        QStringList placed { "a.jpg", "b.jpg", "c.png", "d.jpg" };
        for (const QString &name : failing)
            placed.removeAll(name);
        QCOMPARE(QDir(source(QStringLiteral("Picks"))).entryList(QDir::Files, QDir::Name), placed);
        // A run that placed nothing leaves no empty folder behind, so the same name can be tried again.
        QCOMPARE(QFileInfo::exists(source(QStringLiteral("Picks"))), !placed.isEmpty());
        QStringList listed { "a.jpg", "b.jpg", "c.png", "d.jpg" };
        if (moved) {
            for (const QString &name : placed)
                listed.removeAll(name);
        }
        QCOMPARE(names(state->folder()->files()), listed);
        QCOMPARE(state->run()->statusLine(), status);
        QVERIFY(state->selection()->selectedCount() == 0);
        QCOMPARE(state->run()->folderName(), placed.isEmpty() ? QStringLiteral("Picks") : QString());
        QVERIFY(!state->run()->isProcessing());
        QVERIFY(m_messages->texts.isEmpty());
        for (const QString &name : failing.sliced(1))
            QVERIFY(QFile::exists(source(name)));
    }

    void folderThatCannotBeMadeEndsTheRun_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("injected");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("file of that name, move") << "move" << true << false << "Move failed: ";
        QTest::newRow("file of that name, copy, Indonesian")
            << "copy" << false << false << "Penyalinan gagal: ";
        QTest::newRow("disk full, copy") << "copy" << true << true << "Copy failed: ";
        QTest::newRow("disk full, move, Indonesian") << "move" << false << true << "Pemindahan gagal: ";
    }
    void folderThatCannotBeMadeEndsTheRun()
    {
        QFETCH(QString, mode);
        QFETCH(bool, english);
        QFETCH(bool, injected);
        QFETCH(QString, prefix);
        writeFile(source(QStringLiteral("Picks")), "a regular file");
        const QString noSpace = QStringLiteral("Cannot create directory %1: No space left on device")
                                    .arg(source(QStringLiteral("Picks")));
        if (injected)
            m_operations->directoryFailure = FileResult::failure(ENOSPC, noSpace);
        auto state = openHome(english);
        state->run()->setMode(modeOf(mode));
        tick(*state, { QStringLiteral("a.jpg"), QStringLiteral("b.jpg") });
        state->run()->setFolderName(QStringLiteral("Picks"));
        const QString statusBefore = state->run()->statusLine();
        const QStringList filesBefore = state->folder()->files();

        run(*state);

        // A file of the name does not stop the run before the question.
        QCOMPARE(m_confirmation.questions().size(), std::size_t(1));
        QCOMPARE(m_messages->texts.size(), 1);
        const QString message = m_messages->texts.front();
        QVERIFY2(message.startsWith(prefix), qPrintable(message));
        if (injected)
            QCOMPARE(message.sliced(prefix.size()), noSpace);
        else
            QVERIFY2(message.contains(source(QStringLiteral("Picks"))), qPrintable(message));
        QVERIFY(!state->run()->isProcessing());
        QCOMPARE(state->folder()->files(), filesBefore);
        QCOMPARE(state->selection()->selectedCount(), 2);
        QCOMPARE(state->run()->statusLine(), statusBefore);
        QCOMPARE(state->run()->folderName(), QStringLiteral("Picks"));
        QVERIFY(m_operations->placed.isEmpty());
        QCOMPARE(contentOf(source(QStringLiteral("Picks"))), QByteArray("a regular file"));
    }

    // With more names than are matched in place, the list after a move is worked out on a worker too.
    void moveUnderManyNamesWorksTheListOutAgain()
    {
        auto state = openHome();
        QStringList pasted { QStringLiteral("a.jpg"), QStringLiteral("d.jpg") };
        for (int i = 0; i < 3000; ++i)
            pasted.append(QStringLiteral("frame_%1.jpg").arg(i));
        boundedWait(state->search()->setFieldText(pasted.join(u'\n')));
        QCOMPARE(names(state->search()->shown()), (QStringList { "a.jpg", "d.jpg" }));
        tick(*state, { QStringLiteral("a.jpg") });
        state->run()->setFolderName(QStringLiteral("Picks"));
        run(*state);
        QTRY_VERIFY(!state->search()->isSearching());
        QCOMPARE(names(state->search()->shown()), QStringList { "d.jpg" });
        QCOMPARE(state->search()->names().size(), 3002);
        QCOMPARE(state->search()->missingNames().first(), QStringLiteral("a.jpg"));
        QCOMPARE(state->run()->statusLine(), QStringLiteral("1 files moved successfully."));
    }

    void screenStaysLiveDuringTheRunAndTheEndTakesItAsItIs()
    {
        QSemaphore gate, reached;
        m_operations->gate = &gate;
        m_operations->reachedGate = &reached;
        auto state = openHome();
        tick(*state, { QStringLiteral("a.jpg") });
        state->run()->setFolderName(QStringLiteral("Picks"));
        QCoro::Task<> running = state->run()->processSelected();
        QTRY_VERIFY(reached.available() == 1);
        QVERIFY(state->run()->isProcessing());

        // A second start and a mode change are refused; ticks and the name field still work.
        boundedWait(state->run()->processSelected());
        state->run()->setMode(SortRunner::Copy);
        QCOMPARE(state->run()->mode(), SortRunner::Move);
        state->selection()->setSelected(source(QStringLiteral("d.jpg")), true);
        state->run()->setFolderName(QStringLiteral("Next"));
        gate.release();
        boundedWait(std::move(running));

        QCOMPARE(m_confirmation.questions().size(), std::size_t(1));
        QCOMPARE(names(state->folder()->files()), (QStringList { "b.jpg", "c.png", "d.jpg" }));
        QVERIFY(state->selection()->selectedCount() == 0);
        QCOMPARE(state->run()->statusLine(), QStringLiteral("1 files moved successfully."));
        QVERIFY(QFile::exists(source(QStringLiteral("Picks/a.jpg"))));
        QVERIFY(!QFileInfo::exists(source(QStringLiteral("Next"))));
    }

    // The screen goes while its files are being placed: the run ends quietly, every file where it belongs.
    void screenClosedWhileRunningEndsQuietly()
    {
        QSemaphore gate, reached;
        m_operations->gate = &gate;
        m_operations->reachedGate = &reached;
        auto state = openHome();
        tick(*state, { QStringLiteral("a.jpg"), QStringLiteral("b.jpg") });
        state->run()->setFolderName(QStringLiteral("Picks"));
        QCoro::Task<> running = state->run()->processSelected();
        QTRY_VERIFY(reached.available() == 1);
        state.reset();
        gate.release();
        boundedWait(std::move(running));

        QCOMPARE(QDir(source(QStringLiteral("Picks"))).entryList(QDir::Files, QDir::Name),
            (QStringList { "a.jpg", "b.jpg" }));
        QVERIFY(!QFile::exists(source(QStringLiteral("a.jpg"))));
        QVERIFY(m_messages->texts.isEmpty());
    }

    // A large paste made while files move is still the search when the move ends, over what is left.
    void largePasteDuringAMoveStaysTheSearch()
    {
        QSemaphore gate, reached;
        m_operations->gate = &gate;
        m_operations->reachedGate = &reached;
        auto state = openHome();
        tick(*state, { QStringLiteral("a.jpg") });
        state->run()->setFolderName(QStringLiteral("Picks"));
        QCoro::Task<> running = state->run()->processSelected();
        QTRY_VERIFY(reached.available() == 1);

        QStringList pasted { QStringLiteral("a.jpg"), QStringLiteral("d.jpg") };
        for (int i = 0; pasted.join(u'\n').size() < 100 * 1024; ++i)
            pasted.append(QStringLiteral("frame_%1.jpg").arg(i));
        QCoro::Task<> pasting = state->search()->setFieldText(pasted.join(u'\n'));
        gate.release();
        boundedWait(std::move(running));
        boundedWait(std::move(pasting), std::chrono::seconds(30));
        QTRY_VERIFY(!state->search()->isSearching());

        QCOMPARE(state->search()->names().size(), pasted.size());
        QCOMPARE(names(state->search()->shown()), QStringList { "d.jpg" });
        QCOMPARE(state->search()->missingNames().first(), QStringLiteral("a.jpg"));
        QCOMPARE(state->run()->statusLine(), QStringLiteral("1 files moved successfully."));
    }
};

QTEST_GUILESS_MAIN(SortRunTest)
#include "tst_sortrun.moc"
