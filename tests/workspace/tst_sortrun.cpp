/*
 * Drives the home screen's sort run end to end against a real temporary folder. Before each test,
 * init builds a source folder of four files and fresh fakes, and newHome wires them into a
 * HomeFixture. Each test opens a home on that folder, ticks files, names a destination and runs.
 * It then checks the disk, the listing, the question asked, the status and outcome texts and the
 * shown messages. ScriptedOperations wraps the real FileOperations so a test can record which
 * files were placed, inject failures, and hold the run with semaphores at the folder's creation or
 * between files.
 */
#include "boundedwait.h"
#include "fakefolderpicker.h"
#include "fakerunconfirmation.h"
#include "fileoperations.h"
#include "homefixture.h"
#include "journaledoperations.h"
#include "messagequeue.h"
#include "runconfirmation.h"
#include "runconfirmationdialog.h"
#include "shownfilesmodel.h"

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

// Lets RunAnswer::Files serve as a QTest data column read with QFETCH, as the confirmation tests
// need.
Q_DECLARE_METATYPE(Rapiko::RunAnswer::Files)

namespace {

// On a failed open or short write, the QTest macros fail the current test and return only from
// this helper, so the caller carries on.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(content), content.size());
}

// Returns the marker "<missing>" when the file cannot be opened, so a failed comparison prints a
// readable value instead of an empty array.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Snapshots everything below folder, hidden and system entries included, as sorted paths relative
// to folder. For example, ".../outer/src/a.jpg" becomes "/outer/src/a.jpg", so two snapshots match
// only if nothing anywhere beneath changed.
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

// Keeps the last '/'-separated section of each path in order, so ".../outer/src/a.jpg" becomes
// "a.jpg".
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
    // Records the queue's text on each change of current message, but only while one is shown, so
    // clearing a message adds nothing.
    explicit MessageLog(MessageQueue *queue)
    {
        connect(queue, &MessageQueue::currentChanged, this, [this, queue] {
            if (queue->isShown())
                texts.append(queue->text());
        });
    }
    // Every shown message, oldest first; quiet runs are checked by expecting this empty.
    QStringList texts;
};

// The real operations, recording which sources they were asked to place, failing where told.
class ScriptedOperations final : public FileOperations
{
public:
    // Last path section of each source the run asked to place forward, in call order, including
    // ones made to fail.
    QStringList placed;
    // Names, matched on the last path section only, whose forward copy or move returns an injected
    // EIO failure without touching the disk.
    QSet<QString> failingSources;
    // When set, openFolders returns this failure instead of creating the destination.
    std::optional<FileResult> directoryFailure;
    // When set, every directoryExists call reports not existing with this failure attached.
    std::optional<FileResult> directoryTestFailure;
    // Held at the folder's creation until released, so a test can act during the run.
    QSemaphore *gate = nullptr;
    // Released on entry to openFolders, before gate is taken, so a test can wait until the run is
    // about to create its folder.
    QSemaphore *reachedGate = nullptr;
    // Taken before each file, so a test can hold the run between files.
    QSemaphore *fileGate = nullptr;

    // Lets a test make examining the destination fail before the run asks its question.
    Existence directoryExists(const QString &path) override
    {
        if (directoryTestFailure)
            return { false, *directoryTestFailure };
        return FileOperations::directoryExists(path);
    }
    // Signals reachedGate and then blocks on gate. The held-run tests keep working on the screen
    // meanwhile, so they depend on this being called on a thread other than the test's own.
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
    // Records the source through place and copies for real, or returns the injected read failure
    // without copying.
    FileResult copyFile(RunFolders &folders, const QString &source, const QString &target) override
    {
        return place(source) ? FileOperations::copyFile(folders, source, target) : injected(source);
    }
    // Moves back (MoveWay::Back) skip recording, gating and injection, so putting files back
    // always reaches the real operation and never shows up in placed.
    FileResult moveFile(RunFolders &folders, const QString &from, const QString &to, MoveWay way) override
    {
        if (way == MoveWay::Back)
            return FileOperations::moveFile(folders, from, to, way);
        return place(from) ? FileOperations::moveFile(folders, from, to, way) : injected(from);
    }

private:
    // Waits on fileGate when set, so each file costs one permit. Then it records the name and
    // reports whether the file may proceed.
    bool place(const QString &source)
    {
        if (fileGate)
            fileGate->acquire();
        placed.append(source.section(u'/', -1));
        return !failingSources.contains(source.section(u'/', -1));
    }
    // Builds an EIO failure naming the source, worded like a disk read error, for the run to count
    // under its read or write reason.
    static FileResult injected(const QString &source)
    {
        return FileResult::failure(EIO, QStringLiteral("Cannot read %1: Input/output error").arg(source));
    }
};

} // namespace

// Each private slot is a Qt Test function. init runs before every one and replaces all members, so
// no files, answers, messages or gates carry over between tests.
class SortRunTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Receives every message the home shows; MessageLog watches it.
    std::unique_ptr<MessageQueue> m_queue;
    std::unique_ptr<MessageLog> m_messages;
    // Answers folder choices; tests point it at m_source before choosing or re-choosing the
    // folder.
    FakeFolderPicker m_picker;
    // Used unless a test has already put its own confirmation into the fixture; it records every
    // question asked and answers as told.
    FakeRunConfirmation m_confirmation;
    // Shared with the fixture's services, so failures and gates set after the home is built still
    // reach the running code.
    std::shared_ptr<ScriptedOperations> m_operations;
    // Absolute path of the source folder, outer/src inside the temporary folder.
    QString m_source;

    // Holds the services and app a home is built from; tests may fill services before openHome.
    std::unique_ptr<HomeFixture> m_fixture;

    // Sets the queue, picker and operations on every call. A confirmation already set, as in the
    // view-dialog case, is kept. The home starts with no folder open.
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
        // Waiting for the choice means the listing is in place before kinds are chosen or files
        // ticked.
        boundedWait(home->folder()->chooseFolder());
        // With every kind shown, c.png stays listed until a test narrows the format.
        chooseKind(*home, NameSearch::All);
        return home;
    }

    // Switches the app's language; runs keep their texts in both languages, so later reads come in
    // the new one.
    void setEnglish(bool english) { m_fixture->app.setLanguage(english); }

    // A run of these ticked files into "Picks", held at its folder's creation until gate is released.
    QCoro::Task<> startHeldRun(HomeScreen &state, const QStringList &files, QSemaphore &gate)
    {
        // reached is local to this function, so reachedGate is cleared before returning. Otherwise
        // a later openFolders would release a destroyed semaphore.
        QSemaphore reached;
        m_operations->gate = &gate;
        m_operations->reachedGate = &reached;
        tick(state, files);
        state.run()->setFolderName(QStringLiteral("Picks"));
        QCoro::Task<> running = state.run()->processSelected();
        // qWaitFor spins the event loop up to its default five-second limit. qFatal aborts the
        // whole binary, since carrying on would leave a run blocked on gate for good.
        if (!QTest::qWaitFor([&] { return reached.available() == 1; }))
            qFatal("the run never reached its folder's creation");
        m_operations->reachedGate = nullptr;
        // The task is returned unawaited, so the test can act on the screen while the run is held
        // at its folder's creation.
        return running;
    }

    // Absolute path of name inside the source folder.
    QString source(const QString &name) const { return m_source + u'/' + name; }

    // The count check assumes nothing was ticked before, so it doubles as a check that every tick
    // took.
    void tick(HomeScreen &home, const QStringList &fileNames)
    {
        for (const QString &name : fileNames)
            home.selection()->setSelected(source(name), true);
        QCOMPARE(home.selection()->selectedCount(), fileNames.size());
    }

    // Any text other than "copy" gives Move.
    static SortRunner::Mode modeOf(const QString &mode)
    {
        return mode == u"copy" ? SortRunner::Copy : SortRunner::Move;
    }

    // Starts a run of the ticked files and waits within boundedWait's limit for it to finish.
    static void run(HomeScreen &home) { boundedWait(home.run()->processSelected()); }

    // Every change the run announces.
    struct RunChanges
    {
        // Spies on the three signals a started run would emit; a run that stops before starting
        // must leave count() at zero.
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
    // Runs before every test function and replaces all state the previous test left.
    void init()
    {
        // A fresh temporary folder; the previous one is removed as its owner is replaced.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The source sits two levels down, so a name that climbs would land inside the temporary folder.
        m_source = m_dir->filePath(QStringLiteral("outer/src"));
        QVERIFY(QDir().mkpath(m_source));
        // Each file holds "content of" plus its own name, so later checks can tell which file
        // landed where.
        for (const char *name : { "a.jpg", "b.jpg", "c.png", "d.jpg" })
            writeFile(source(QString::fromLatin1(name)), QByteArray("content of ") + name);
        m_queue = std::make_unique<MessageQueue>(std::chrono::milliseconds(5), std::chrono::milliseconds(1));
        // Built on the new queue, so the message list starts empty for each test.
        m_messages = std::make_unique<MessageLog>(m_queue.get());
        // Assigning fresh fakes drops answers, held questions and recorded questions from the
        // previous test.
        m_picker = FakeFolderPicker();
        m_confirmation = FakeRunConfirmation();
        // A new shared instance clears placed names, failures and gates.
        m_operations = std::make_shared<ScriptedOperations>();
        m_fixture = std::make_unique<HomeFixture>();
    }

    // The status and retold columns swap between rows of one mode. The status is read in the
    // chosen language, and retold in the other after switching. The question's "Picks 2024" comes
    // from the typed "  Picks\t 2024  ", trimmed, with the inner tab and space made one space.
    void runsInFileOrderWithHiddenTicksAndReportsOnce_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("question");
        QTest::addColumn<QString>("busyText");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("retold");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("copy, English")
            << "copy" << true
            << QStringList { "Copy files?", "Selected files will be copied to \"Picks 2024\".",
                   "3 files will be copied, 1 of them not shown in the list.", "Cancel", "Copy all 3",
                   "Only the 2 shown" }
            << "Copying\u2026"
            << "3 files copied successfully."
            << "3 berkas berhasil disalin."
            << "3 files copied to \"Picks 2024\"";
        QTest::newRow("copy, Indonesian")
            << "copy" << false
            << QStringList { "Salin berkas?", "Berkas terpilih akan disalin ke folder \"Picks 2024\".",
                   "3 berkas akan disalin, 1 di antaranya tidak tampil di daftar.", "Batal", "Salin semua 3",
                   "Hanya 2 yang tampil" }
            << "Menyalin\u2026"
            << "3 berkas berhasil disalin."
            << "3 files copied successfully."
            << "3 berkas disalin ke \"Picks 2024\"";
        QTest::newRow("move, English")
            << "move" << true
            << QStringList { "Move files?", "Selected files will be moved to \"Picks 2024\".",
                   "3 files will be moved, 1 of them not shown in the list.", "Cancel", "Move all 3",
                   "Only the 2 shown" }
            << "Moving\u2026"
            << "3 files moved successfully."
            << "3 berkas berhasil dipindahkan."
            << "3 files moved to \"Picks 2024\"";
        QTest::newRow("move, Indonesian")
            << "move" << false
            << QStringList { "Pindahkan berkas?",
                   "Berkas terpilih akan dipindahkan ke folder \"Picks 2024\".",
                   "3 berkas akan dipindahkan, 1 di antaranya tidak tampil di daftar.", "Batal",
                   "Pindahkan semua 3", "Hanya 2 yang tampil" }
            << "Memindahkan\u2026"
            << "3 berkas berhasil dipindahkan."
            << "3 files moved successfully."
            << "3 berkas dipindahkan ke \"Picks 2024\"";
    }
    void runsInFileOrderWithHiddenTicksAndReportsOnce()
    {
        QFETCH(QString, mode);
        QFETCH(bool, english);
        QFETCH(QStringList, question);
        QFETCH(QString, busyText);
        QFETCH(QString, status);
        QFETCH(QString, retold);
        QFETCH(QString, outcome);
        // openHome shows every kind, so all four files are listed before the format is narrowed.
        auto state = openHome(english);
        state->run()->setMode(modeOf(mode));
        // Ticked out of list order; then c.png is hidden by the format list and still takes part.
        tick(*state, { QStringLiteral("c.png"), QStringLiteral("b.jpg"), QStringLiteral("a.jpg") });
        // Narrowing to jpg hides c.png while its tick stays, giving one hidden tick among three,
        // as the question's detail counts.
        chooseFileType(*state, QStringLiteral("jpg"));
        QVERIFY(!state->search()->shown().contains(source(QStringLiteral("c.png"))));
        state->run()->setFolderName(QStringLiteral("  Picks\t 2024  "));

        // Snapshot taken inside each isProcessingChanged, so it shows the screen as it was at that
        // moment rather than after the run.
        struct Seen
        {
            bool processing;
            bool runEnabled;
            bool sortModeEnabled;
            QString runText;
        };
        std::vector<Seen> seen;
        // The lambda captures state and seen by reference; both outlive the run, which ends before
        // this function returns.
        connect(state->run(), &SortRunner::isProcessingChanged, this, [&] {
            seen.push_back({ state->run()->isProcessing(), state->run()->runEnabled(),
                state->run()->modeEnabled(), state->run()->runText() });
        });
        run(*state);

        // Exactly one question is asked, and its texts must match the row in order.
        QCOMPARE(m_confirmation.questions().size(), std::size_t(1));
        const RunQuestion &asked = m_confirmation.questions().front();
        QCOMPARE((QStringList { asked.title, asked.body, asked.detail, asked.cancelText, asked.confirmText,
                     asked.shownOnlyText }),
            question);
        // One change raises the busy flag, one ends the run with everything.
        QCOMPARE(seen.size(), std::size_t(2));
        QVERIFY(seen[0].processing && !seen[0].runEnabled && !seen[0].sortModeEnabled);
        QCOMPARE(seen[0].runText, busyText);
        QVERIFY(!seen[1].processing);

        const QString destination = source(QStringLiteral("Picks 2024"));
        // Placed in file order a, b, c even though they were ticked c, b, a.
        QCOMPARE(m_operations->placed, (QStringList { "a.jpg", "b.jpg", "c.png" }));
        QCOMPARE(QDir(destination).entryList(QDir::Files, QDir::Name),
            (QStringList { "a.jpg", "b.jpg", "c.png" }));
        for (const char *name : { "a.jpg", "b.jpg", "c.png" })
            QCOMPARE(contentOf(destination + u'/' + QLatin1String(name)), QByteArray("content of ") + name);
        const bool moved = mode == u"move";
        QCOMPARE(QFile::exists(source(QStringLiteral("a.jpg"))), !moved);
        // After a move only d.jpg is left in the folder's files; after a copy all four remain.
        QCOMPARE(names(state->folder()->files()),
            (moved ? QStringList { "d.jpg" } : QStringList { "a.jpg", "b.jpg", "c.png", "d.jpg" }));
        // The jpg filter still applies after a copy, so c.png stays out of the shown list.
        QCOMPARE(names(state->search()->shown()),
            (moved ? QStringList { "d.jpg" } : QStringList { "a.jpg", "b.jpg", "d.jpg" }));
        // A finished run clears every tick, so nothing is left selected and the all-shown box is
        // off.
        QVERIFY(state->selection()->selectedCount() == 0);
        QVERIFY(!state->selection()->allShownSelected());
        QCOMPARE(state->run()->statusLine(), status);
        // The folder name is cleared after a run that placed files, so the next run needs a new
        // name.
        QCOMPARE(state->run()->folderName(), QString());
        QVERIFY(!state->run()->runEnabled());
        // A clean run reports through the status line and outcome only, never through a message.
        QVERIFY(m_messages->texts.isEmpty());
        QVERIFY(state->run()->outcomeShown());
        QCOMPARE(state->run()->outcomeText(), outcome);
        QCOMPARE(state->run()->failedCount(), 0);
        // The destination is the trimmed name inside the source folder.
        QCOMPARE(state->run()->destinationPath(), destination);

        // Every text is kept in both languages and told again in the new one.
        QSignalSpy statusChanges(state->run(), &SortRunner::statusLineChanged);
        // Switching language emits statusLineChanged exactly once, with the stored text in the
        // other language.
        setEnglish(!english);
        QCOMPARE(statusChanges.count(), 1);
        QCOMPARE(state->run()->statusLine(), retold);
        QVERIFY(state->run()->outcomeText() != outcome);
    }

    // Rows with an empty created column must be refused before the question, and others must
    // create exactly that folder inside the source. For example, "a/../../b" has each '/' replaced
    // by '_' and so becomes the one folder "a_.._.._b", never a climb out.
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
        // Ten thousand two hundred forty spaces trim to nothing, so the name is refused like an
        // empty one.
        QTest::newRow("10 kB of spaces") << QString(10240, u' ') << "";
        QTest::newRow("only replaced characters") << "<>|"
                                                  << "___";
        QTest::newRow("nested path becomes one folder") << "Photos/2024"
                                                        << "Photos_2024";
        // 63 x followed by an emoji, a UTF-16 surrogate pair, then " tail". Only the 63 x are
        // expected to remain, so neither half of the pair nor the tail survives the cut.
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
        // Snapshot of the whole temporary folder, so anything created outside outer/src, or under
        // another name, shows up in the comparison.
        const QStringList before = entriesUnder(m_dir->path());

        run(*state);

        QStringList expected = before;
        // An accepted name adds just the new folder and the copied a.jpg inside it, relative to
        // the temporary folder.
        if (!created.isEmpty())
            expected << QStringLiteral("/outer/src/") + created
                     << QStringLiteral("/outer/src/") + created + "/a.jpg";
        expected.sort();
        QCOMPARE(entriesUnder(m_dir->path()), expected);
        // A refused name shows one message, asks nothing, and keeps both the tick and the typed
        // text so the user can correct it.
        if (created.isEmpty()) {
            QCOMPARE(m_messages->texts, QStringList { "Enter a valid folder name." });
            QVERIFY(m_confirmation.questions().empty());
            QCOMPARE(state->selection()->selectedCount(), 1);
            QCOMPARE(state->run()->folderName(), typed);
        } else {
            // The question's body quotes the name as it will be created, not as typed.
            QVERIFY(m_confirmation.questions().front().body.contains(u'"' + created + u'"'));
            QCOMPARE(state->run()->statusLine(), QStringLiteral("1 files copied successfully."));
        }
    }

    void stopsWithoutAQuestion()
    {
        // Nothing ticked, and no folder: silent.
        auto state = openHome();
        // A folder is open but nothing is ticked, so the run stops without any message.
        state->run()->setFolderName(QStringLiteral("Picks"));
        run(*state);
        // This home never had a folder chosen, so its run also stops silently.
        auto closed = newHome();
        closed->run()->setFolderName(QStringLiteral("Picks"));
        run(*closed);
        QVERIFY(m_messages->texts.isEmpty());

        // An existing folder of that name.
        QVERIFY(QDir().mkdir(source(QStringLiteral("Picks"))));
        // With one file ticked, the existing folder is what stops the run.
        tick(*state, { QStringLiteral("a.jpg") });
        RunChanges changes(state->run());
        run(*state);
        QCOMPARE(m_messages->texts, QStringList { "Destination folder already exists." });
        QVERIFY(m_confirmation.questions().empty());
        // Nothing about the run changed: no busy flag, status or name change.
        QCOMPARE(changes.count(), 0);
        // The existing folder is left empty, with nothing copied or moved into it.
        QVERIFY(QDir(source(QStringLiteral("Picks"))).isEmpty());
        QCOMPARE(state->selection()->selectedCount(), 1);
    }

    // Move is the mode a home starts in, so the message is prefixed "Move failed: ".
    void folderThatCannotBeTestedStopsBeforeTheQuestion()
    {
        const QString denied = QStringLiteral("Cannot examine %1: Permission denied").arg(source("Picks"));
        // Every check for the destination fails with EACCES, so the run cannot tell whether the
        // folder exists.
        m_operations->directoryTestFailure = FileResult::failure(EACCES, denied);
        auto state = openHome();
        tick(*state, { QStringLiteral("a.jpg") });
        state->run()->setFolderName(QStringLiteral("Picks"));
        RunChanges changes(state->run());
        run(*state);
        // The message is the mode's failure prefix followed by the operation's own error text,
        // unchanged.
        QCOMPARE(m_messages->texts, QStringList { QStringLiteral("Move failed: ") + denied });
        QVERIFY(m_confirmation.questions().empty());
        QCOMPARE(changes.count(), 0);
        QCOMPARE(state->selection()->selectedCount(), 1);
        // No folder is created when its existence cannot be tested.
        QVERIFY(!QFileInfo::exists(source(QStringLiteral("Picks"))));
    }

    void declinedQuestionChangesNothing()
    {
        auto state = openHome();
        tick(*state, { QStringLiteral("a.jpg"), QStringLiteral("b.jpg") });
        state->run()->setFolderName(QStringLiteral("Picks"));
        // The fake answers no to the question.
        m_confirmation.answerWith(false);
        RunChanges changes(state->run());
        run(*state);
        QCOMPARE(m_confirmation.questions().size(), std::size_t(1));
        // A declined question starts nothing, so no run signal fires and the name and ticks stay.
        QCOMPARE(changes.count(), 0);
        QVERIFY(!QFileInfo::exists(source(QStringLiteral("Picks"))));
        QCOMPARE(state->selection()->selectedCount(), 2);
        QCOMPARE(state->run()->folderName(), QStringLiteral("Picks"));
        QVERIFY(m_messages->texts.isEmpty());
    }

    void stateGoneWhileAskingDoesNothing_data()
    {
        // false holds the fake's question open and answers yes after the home is gone; true uses a
        // real dialog that must close with the home.
        QTest::addColumn<bool>("viewDialog");
        QTest::newRow("answered yes after the state went") << false;
        QTest::newRow("the view's dialog goes with the state") << true;
    }
    void stateGoneWhileAskingDoesNothing()
    {
        QFETCH(bool, viewDialog);
        // A dialog with no parent, living for the whole test, so it can be checked after the home
        // is destroyed.
        RunConfirmationDialog question(nullptr);
        if (viewDialog) {
            // Set before openHome, so newHome keeps it instead of the fake confirmation.
            m_fixture->services.confirmation = &question;
            m_fixture->services.question = &question;
        }
        auto state = openHome();
        tick(*state, { QStringLiteral("a.jpg") });
        state->run()->setFolderName(QStringLiteral("Picks"));
        // The fake keeps the question unanswered until answer is called.
        if (!viewDialog)
            m_confirmation.holdOpen();

        // Started but not awaited, so the home can be destroyed while its question is open.
        QCoro::Task<> running = state->run()->processSelected();
        if (viewDialog)
            QTRY_VERIFY(question.isOpen());
        else
            QTRY_VERIFY(m_confirmation.isOpen());
        // Destroying the home while the run waits on its question must end the run without acting.
        state.reset();
        if (!viewDialog)
            m_confirmation.answer(true);
        boundedWait(std::move(running));

        // Nothing was created or moved, and no message was shown for the home that went.
        QVERIFY(!QFileInfo::exists(source(QStringLiteral("Picks"))));
        QVERIFY(QFile::exists(source(QStringLiteral("a.jpg"))));
        QVERIFY(m_messages->texts.isEmpty());
        // The view's dialog was closed when the home went.
        QVERIFY(!question.isOpen());
    }

    // In each row, the first failing file is deleted before the run and counted as "no longer in
    // the folder", while the others get the injected EIO, counted as drive read or write errors.
    // For example, "move, one deleted and one unreadable" removes b.jpg, fails c.png, and moves
    // a.jpg and d.jpg, so the result is 2 moved and 2 failed.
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
        // Ticks all four shown files.
        state->selection()->toggleAll();
        state->run()->setFolderName(QStringLiteral("Picks"));
        // The first failing file is deleted outside the app after listing; the others fail to read.
        QVERIFY(QFile::remove(source(failing.front())));
        // The rest are made to fail on read through the scripted operations.
        for (const QString &name : failing.sliced(1))
            m_operations->failingSources.insert(name);

        run(*state);

        const bool moved = mode == u"move";
        QStringList placed { "a.jpg", "b.jpg", "c.png", "d.jpg" };
        // Expected in the destination are the ticked files that did not fail, in name order.
        for (const QString &name : failing)
            placed.removeAll(name);
        QCOMPARE(QDir(source(QStringLiteral("Picks"))).entryList(QDir::Files, QDir::Name), placed);
        // A run that placed nothing leaves no empty folder behind, so the same name can be tried again.
        QCOMPARE(QFileInfo::exists(source(QStringLiteral("Picks"))), !placed.isEmpty());
        // The deleted file stays in the expected listing: only files the run placed leave it, and
        // only on a move.
        QStringList listed { "a.jpg", "b.jpg", "c.png", "d.jpg" };
        if (moved) {
            for (const QString &name : placed)
                listed.removeAll(name);
        }
        QCOMPARE(names(state->folder()->files()), listed);
        QCOMPARE(state->run()->statusLine(), status);
        QVERIFY(state->selection()->selectedCount() == 0);
        // The name is kept when nothing was placed, so the same folder name can be tried again.
        QCOMPARE(state->run()->folderName(), placed.isEmpty() ? QStringLiteral("Picks") : QString());
        QVERIFY(!state->run()->isProcessing());
        // Which files failed, and why, in the run's order; the folder can be opened only if it holds some.
        QCOMPARE(state->run()->failedCount(), failing.size());
        // The deleted file comes first in file order in every row, so it heads the failure list
        // with its reason.
        QCOMPARE(state->run()->failedFiles().first(),
            failing.front() + QStringLiteral(" \u2014 no longer in the folder"));
        QVERIFY(state->run()->outcomeShown());
        // The destination can be opened only when it exists, which is only when something was
        // placed.
        QCOMPARE(state->run()->canOpenDestination(), !placed.isEmpty());
        // The outcome's failure line starts with the count, for example "4 failed: ".
        QVERIFY(
            state->run()->outcomeFailuresText().startsWith(QString::number(failing.size()) + " failed: "));
        QVERIFY(m_messages->texts.isEmpty());
        // Files that failed on read are untouched in the source folder.
        for (const QString &name : failing.sliced(1))
            QVERIFY(QFile::exists(source(name)));
    }

    // Without injection, a regular file named Picks blocks the folder's creation. With injection,
    // openFolders returns ENOSPC. The prefix follows mode and language.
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
        // Occupies the destination name with a regular file, not a folder.
        writeFile(source(QStringLiteral("Picks")), "a regular file");
        const QString noSpace = QStringLiteral("Cannot create directory %1: No space left on device")
                                    .arg(source(QStringLiteral("Picks")));
        if (injected)
            m_operations->directoryFailure = FileResult::failure(ENOSPC, noSpace);
        auto state = openHome(english);
        state->run()->setMode(modeOf(mode));
        tick(*state, { QStringLiteral("a.jpg"), QStringLiteral("b.jpg") });
        state->run()->setFolderName(QStringLiteral("Picks"));
        // Snapshots taken before the run, to show that a failed folder leaves the status and
        // listing as they were.
        const QString statusBefore = state->run()->statusLine();
        const QStringList filesBefore = state->folder()->files();

        run(*state);

        // A file of the name does not stop the run before the question.
        QCOMPARE(m_confirmation.questions().size(), std::size_t(1));
        // One message: the mode's failure prefix followed by the error.
        QCOMPARE(m_messages->texts.size(), 1);
        const QString message = m_messages->texts.front();
        QVERIFY2(message.startsWith(prefix), qPrintable(message));
        if (injected)
            QCOMPARE(message.sliced(prefix.size()), noSpace);
        else
            QVERIFY2(message.contains(source(QStringLiteral("Picks"))), qPrintable(message));
        QVERIFY(!state->run()->isProcessing());
        // Nothing moved, the ticks stay, the status and name are unchanged, and no file was ever
        // asked to be placed.
        QCOMPARE(state->folder()->files(), filesBefore);
        QCOMPARE(state->selection()->selectedCount(), 2);
        QCOMPARE(state->run()->statusLine(), statusBefore);
        QCOMPARE(state->run()->folderName(), QStringLiteral("Picks"));
        QVERIFY(m_operations->placed.isEmpty());
        // The blocking file keeps its content.
        QCOMPARE(contentOf(source(QStringLiteral("Picks"))), QByteArray("a regular file"));
    }

    // With more names than are matched in place, the list after a move is worked out on a worker too.
    void moveUnderManyNamesWorksTheListOutAgain()
    {
        auto state = openHome();
        QStringList pasted { QStringLiteral("a.jpg"), QStringLiteral("d.jpg") };
        // Three thousand extra names that match nothing, bringing the list to 3002.
        for (int i = 0; i < 3000; ++i)
            pasted.append(QStringLiteral("frame_%1.jpg").arg(i));
        // Setting the field text is awaited, so the search has finished before checking.
        boundedWait(state->search()->setFieldText(pasted.join(u'\n')));
        QCOMPARE(names(state->search()->shown()), (QStringList { "a.jpg", "d.jpg" }));
        tick(*state, { QStringLiteral("a.jpg") });
        state->run()->setFolderName(QStringLiteral("Picks"));
        run(*state);
        // The list is worked out again after the move, so the test waits until searching ends.
        QTRY_VERIFY(!state->search()->isSearching());
        QCOMPARE(names(state->search()->shown()), QStringList { "d.jpg" });
        QCOMPARE(state->search()->names().size(), 3002);
        // Unmatched names are reported in pasted order, so frame_0.jpg comes first.
        QCOMPARE(state->search()->missingNames().first(), QStringLiteral("frame_0.jpg"));
        // a.jpg matched a file that moved, so it counts as moved, not missing.
        QCOMPARE(state->search()->movedNames(), QStringList { "a.jpg" });
        QCOMPARE(state->run()->statusLine(), QStringLiteral("1 files moved successfully."));
    }

    void screenStaysLiveDuringTheRunAndTheEndTakesItAsItIs()
    {
        QSemaphore gate;
        auto state = openHome();
        // The run of a.jpg is held at its folder's creation, after the question was answered.
        QCoro::Task<> running = startHeldRun(*state, { QStringLiteral("a.jpg") }, gate);
        QVERIFY(state->run()->isProcessing());

        // A second start and a mode change are refused; ticks and the name field still work.
        boundedWait(state->run()->processSelected());
        state->run()->setMode(SortRunner::Copy);
        // The mode change was ignored, so the run stays a move.
        QCOMPARE(state->run()->mode(), SortRunner::Move);
        // A tick and a new name made during the run are accepted but must not join or change it.
        state->selection()->setSelected(source(QStringLiteral("d.jpg")), true);
        state->run()->setFolderName(QStringLiteral("Next"));
        gate.release();
        boundedWait(std::move(running));

        QCOMPARE(m_confirmation.questions().size(), std::size_t(1));
        // Only a.jpg moved, so d.jpg, ticked mid-run, is still in the folder.
        QCOMPARE(names(state->folder()->files()), (QStringList { "b.jpg", "c.png", "d.jpg" }));
        // The end of the run clears every tick, including the one made while it worked.
        QVERIFY(state->selection()->selectedCount() == 0);
        QCOMPARE(state->run()->statusLine(), QStringLiteral("1 files moved successfully."));
        QVERIFY(QFile::exists(source(QStringLiteral("Picks/a.jpg"))));
        // The name typed mid-run was not used, and the run's name was cleared afterwards.
        QVERIFY(!QFileInfo::exists(source(QStringLiteral("Next"))));
    }

    // How far a run is reaches the desktop (not the window) while it works.
    void runTellsItsProgress()
    {
        // One permit lets the first file through, and the second blocks on acquire. Progress is
        // then seen after exactly one of two files, 1 / 2 = 0.5.
        QSemaphore fileGate(1);
        m_operations->fileGate = &fileGate;
        auto state = openHome();
        tick(*state, { QStringLiteral("a.jpg"), QStringLiteral("b.jpg") });
        state->run()->setFolderName(QStringLiteral("Picks"));
        QSignalSpy progress(state->run(), &SortRunner::progressed);
        QCoro::Task<> running = state->run()->processSelected();
        QTRY_COMPARE(progress.size(), 1);
        QCOMPARE(progress.at(0).at(0).toDouble(), 0.5);
        // Frees the second file so the run can finish.
        fileGate.release();
        boundedWait(std::move(running));
        QVERIFY(!state->run()->isProcessing());
    }

    // The screen goes while its files are being placed: the run ends quietly, every file where it belongs.
    void screenClosedWhileRunningEndsQuietly()
    {
        QSemaphore gate;
        auto state = openHome();
        // Both files are ticked, and the run is held before its folder exists.
        QCoro::Task<> running
            = startHeldRun(*state, { QStringLiteral("a.jpg"), QStringLiteral("b.jpg") }, gate);
        // The home is destroyed while the run is held.
        state.reset();
        gate.release();
        boundedWait(std::move(running));

        // Both files still reach the destination, and the move is complete in the source.
        QCOMPARE(QDir(source(QStringLiteral("Picks"))).entryList(QDir::Files, QDir::Name),
            (QStringList { "a.jpg", "b.jpg" }));
        QVERIFY(!QFile::exists(source(QStringLiteral("a.jpg"))));
        QVERIFY(m_messages->texts.isEmpty());
    }

    // A large paste made while files move is still the search when the move ends, over what is left.
    void largePasteDuringAMoveStaysTheSearch()
    {
        QSemaphore gate;
        auto state = openHome();
        // The move of a.jpg is held while the paste starts.
        QCoro::Task<> running = startHeldRun(*state, { QStringLiteral("a.jpg") }, gate);

        QStringList pasted { QStringLiteral("a.jpg"), QStringLiteral("d.jpg") };
        // Frame names are added until the joined text reaches 100 KiB, so the paste is large.
        for (int i = 0; pasted.join(u'\n').size() < 100 * 1024; ++i)
            pasted.append(QStringLiteral("frame_%1.jpg").arg(i));
        // Started while the move is held, so the paste's search and the move's end overlap.
        QCoro::Task<> pasting = state->search()->setFieldText(pasted.join(u'\n'));
        gate.release();
        boundedWait(std::move(running));
        // The large paste gets a 30-second limit instead of boundedWait's default.
        boundedWait(std::move(pasting), std::chrono::seconds(30));
        QTRY_VERIFY(!state->search()->isSearching());

        // Every pasted name is kept as the search, none lost to the move's own recount.
        QCOMPARE(state->search()->names().size(), pasted.size());
        QCOMPARE(names(state->search()->shown()), QStringList { "d.jpg" });
        QCOMPARE(state->search()->missingNames().first(), QStringLiteral("frame_0.jpg"));
        QCOMPARE(state->search()->movedNames(), QStringList { "a.jpg" });
        QCOMPARE(state->run()->statusLine(), QStringLiteral("1 files moved successfully."));
    }

    // Return (the question's default) never takes a file the list hides; the run of every file says how
    // many it takes.
    void confirmationCountsHiddenTicksAndCanLeaveThemOut_data()
    {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("format");
        QTest::addColumn<RunAnswer::Files>("answer");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("shownOnly");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<RunAnswer::Files>("byDefault");
        QTest::addColumn<QStringList>("placed");
        const QStringList jpgAndPng { "a.jpg", "c.png" };
        QTest::newRow("every tick shown")
            << QStringList { "a.jpg", "b.jpg" } << "all" << RunAnswer::All << "2 files will be moved."
            << ""
            << "Move" << RunAnswer::All << QStringList { "a.jpg", "b.jpg" };
        QTest::newRow("one hidden, all of them") << jpgAndPng << "jpg" << RunAnswer::All
                                                 << "2 files will be moved, 1 of them not shown in the list."
                                                 << "Only the 1 shown"
                                                 << "Move all 2" << RunAnswer::ShownOnly << jpgAndPng;
        QTest::newRow("one hidden, only the shown")
            << jpgAndPng << "jpg" << RunAnswer::ShownOnly
            << "2 files will be moved, 1 of them not shown in the list."
            << "Only the 1 shown"
            << "Move all 2" << RunAnswer::ShownOnly << QStringList { "a.jpg" };
        QTest::newRow("every tick hidden: no shown-only choice, Return cancels")
            << QStringList { "c.png" } << "jpg" << RunAnswer::All
            << "1 files will be moved, 1 of them not shown in the list."
            << ""
            << "Move all 1" << RunAnswer::No << QStringList { "c.png" };
    }
    void confirmationCountsHiddenTicksAndCanLeaveThemOut()
    {
        QFETCH(QStringList, ticked);
        QFETCH(QString, format);
        QFETCH(RunAnswer::Files, answer);
        QFETCH(QString, detail);
        QFETCH(QString, shownOnly);
        QFETCH(QString, confirm);
        QFETCH(RunAnswer::Files, byDefault);
        QFETCH(QStringList, placed);
        auto state = openHome();
        tick(*state, ticked);
        chooseFileType(*state, format);
        state->run()->setFolderName(QStringLiteral("Picks"));
        // The fake gives this answer whatever the default is.
        m_confirmation.answerWith(answer);
        run(*state);

        const RunQuestion &asked = m_confirmation.questions().front();
        QCOMPARE(asked.detail, detail);
        QCOMPARE(asked.shownOnlyText, shownOnly);
        QCOMPARE(asked.confirmText, confirm);
        QCOMPARE(asked.defaultAnswer, byDefault);
        // The question marks hidden files as taken whenever its default would not take them all.
        QCOMPARE(asked.takesHiddenFiles, byDefault != RunAnswer::All);
        // Answering ShownOnly places only the shown a.jpg; hidden c.png is never asked to be
        // placed.
        QCOMPARE(m_operations->placed, placed);
        QCOMPARE(QDir(source(QStringLiteral("Picks"))).entryList(QDir::Files, QDir::Name), placed);
        // A file left out stays in the folder and the list, untouched.
        for (const QString &name : ticked)
            QCOMPARE(state->folder()->files().contains(source(name)), !placed.contains(name));
        QCOMPARE(state->selection()->selectedCount(), 0);
        // The count is the number of files placed.
        QCOMPARE(state->run()->statusLine(), QString::number(placed.size()) + " files moved successfully.");
    }

    // Unticked edits and other formats of the ticked files: counted in the question, brought as chosen
    // (edits checked, other formats not, as offered), counted in the result, and gone from the list.
    void companionsComeAlongAsChosen_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<int>("choice"); // -1 as offered, else bit 1 edits, bit 2 other formats
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("placed");
        QTest::addColumn<QString>("status");
        const QStringList ab { "a.jpg", "b.jpg" };
        QTest::newRow("move, English, as offered")
            << "move" << true << ab << -1
            << QStringList { "Bring their edits (2 sidecar files)", "Bring their other formats (1 files)" }
            << QStringList { "a.jpg", "a.xmp", "b.jpg", "b.jpg.xmp" }
            << "2 files and 2 companion files moved successfully.";
        QTest::newRow("copy, Indonesian, both")
            << "copy" << false << ab << 3
            << QStringList { "Bawa hasil editnya (2 berkas sidecar)", "Bawa format lainnya (1 berkas)" }
            << QStringList { "a.CR2", "a.jpg", "a.xmp", "b.jpg", "b.jpg.xmp" }
            << "2 berkas dan 3 berkas pendamping berhasil disalin.";
        QTest::newRow("move, other formats only")
            << "move" << true << ab << 2
            << QStringList { "Bring their edits (2 sidecar files)", "Bring their other formats (1 files)" }
            << QStringList { "a.CR2", "a.jpg", "b.jpg" }
            << "2 files and 1 companion files moved successfully.";
        QTest::newRow("move, neither")
            << "move" << true << ab << 0
            << QStringList { "Bring their edits (2 sidecar files)", "Bring their other formats (1 files)" }
            << ab << "2 files moved successfully.";
        QTest::newRow("a ticked twin is simply ticked")
            << "move" << true << QStringList { "a.CR2", "a.jpg" } << -1
            << QStringList { "Bring their edits (1 sidecar files)", "" }
            << QStringList { "a.CR2", "a.jpg", "a.xmp" }
            << "2 files and 1 companion files moved successfully.";
        QTest::newRow("none: the question as before")
            << "move" << true << QStringList { "c.png", "d.jpg" } << -1 << QStringList { "", "" }
            << QStringList { "c.png", "d.jpg" } << "2 files moved successfully.";
    }
    void companionsComeAlongAsChosen()
    {
        QFETCH(QString, mode);
        QFETCH(bool, english);
        QFETCH(QStringList, ticked);
        QFETCH(int, choice);
        QFETCH(QStringList, offered);
        QFETCH(QStringList, placed);
        QFETCH(QString, status);
        // Adds the companions, plus notes.txt, before the folder is opened, so the listing works
        // them out.
        for (const char *name : { "a.CR2", "a.xmp", "b.jpg.xmp", "notes.txt" })
            writeFile(source(QString::fromLatin1(name)), QByteArray("content of ") + name);
        auto state = openHome(english);
        // Worked out with the listing: what each row says of its companions.
        const auto labelOf = [&](const QString &name) {
            ShownFilesModel *rows = state->search()->shownFiles();
            const qsizetype row = rows->paths().indexOf(source(name));
            return row < 0 ? QStringLiteral("<not shown>")
                           : rows->data(rows->index(int(row)), ShownFilesModel::CompanionsRole).toString();
        };
        QCOMPARE((QStringList { labelOf("a.CR2"), labelOf("a.jpg"), labelOf("b.jpg"), labelOf("c.png") }),
            (QStringList { "+JPG +XMP", "+CR2 +XMP", "+XMP", "" }));
        state->run()->setMode(modeOf(mode));
        tick(*state, ticked);
        state->run()->setFolderName(QStringLiteral("Picks"));
        // With choice 3, edits and other formats both come; with 2, only other formats; with 0,
        // neither. Otherwise the fake takes the question's own defaults.
        if (choice >= 0)
            m_confirmation.answerWith(RunAnswer(RunAnswer::All, choice & 1, choice & 2));
        run(*state);

        const RunQuestion &asked = m_confirmation.questions().front();
        QCOMPARE((QStringList { asked.sidecarsText, asked.twinsText }), offered);
        // By default the question checks edits and leaves other formats unchecked.
        QVERIFY(asked.bringSidecars && !asked.bringTwins);
        // The detail counts only ticked files, never companions.
        QCOMPARE(asked.detail,
            QString(english ? "2 files will be " : "2 berkas akan ")
                + (mode == u"copy" ? (english ? "copied." : "disalin.") : "moved."));
        QCOMPARE(QDir(source(QStringLiteral("Picks"))).entryList(QDir::Files, QDir::Name), placed);
        // Each placed file has its own content, so no companion was swapped with another.
        for (const QString &name : placed)
            QCOMPARE(contentOf(source("Picks/" + name)), "content of " + name.toUtf8());
        QCOMPARE(state->run()->statusLine(), status);
        // Moved companions leave the folder's files, which the next run's question counts, and the rows
        // left say so.
        for (const QString &name : placed)
            QCOMPARE(state->folder()->files().contains(source(name)), mode == u"copy");
        // When a.jpg and a.xmp moved without a.CR2, the row left for a.CR2 must show no
        // companions.
        if (mode == u"move" && !placed.contains(u"a.CR2") && placed.contains(u"a.xmp"))
            QCOMPARE(labelOf("a.CR2"), QString());
    }

    // With Exact chosen, a name that only part of a moved file's name holds is not found, not moved.
    void movedNamesFollowTheMatch()
    {
        // holiday.jpg contains "holi" but is not named exactly "holi".
        writeFile(source(QStringLiteral("holiday.jpg")), "a picture");
        auto state = openHome();
        edit(*state, QStringLiteral("holi\nb.jpg"));
        NameSearch *search = state->search();
        // Contains matches holiday.jpg and b.jpg, so two files are shown.
        boundedWait(search->setMatch(NameSearch::Contains));
        QCOMPARE(search->shownCount(), 2);
        // Ticks both shown files, which move since the home starts in Move mode.
        state->selection()->toggleAll();
        state->run()->setFolderName(QStringLiteral("Picks"));
        run(*state);
        // Both names matched moved files, so both count as moved.
        QCOMPARE(search->movedNames(), (QStringList { "holi", "b.jpg" }));
        // Under Exact, "holi" matches no file, moved or not, so it becomes missing.
        boundedWait(search->setMatch(NameSearch::Exact));
        QCOMPARE(search->movedNames(), QStringList { "b.jpg" });
        QCOMPARE(search->missingNames(), QStringList { "holi" });
    }

    // After a move, the names of the moved files are told as moved, not as missing; another folder forgets
    // them.
    void namesOfMovedFilesAreNotMissing()
    {
        auto state = openHome();
        // Two names match existing files; zzz.jpg matches none.
        edit(*state, QStringLiteral("a.jpg\nb.jpg\nzzz.jpg"));
        state->selection()->toggleAll();
        state->run()->setFolderName(QStringLiteral("Picks"));
        run(*state);

        NameSearch *search = state->search();
        // Both matched files moved, so nothing is shown, and the names are not counted as missing.
        QCOMPARE(search->shownCount(), 0);
        QCOMPARE(search->missingNames(), QStringList { "zzz.jpg" });
        QCOMPARE(search->movedNames(), (QStringList { "a.jpg", "b.jpg" }));
        QCOMPARE(search->summaryLine(),
            QStringLiteral("0 files found \u00B7 1 file name not found \u00B7 2 already moved"));
        QCOMPARE(search->missingNamesLine(), QStringLiteral("Names not found: zzz.jpg"));
        QStringList unmatched, moved;
        // Each chip is a map with name, matched and moved keys; moved names count as matched.
        for (const QVariant &chip : search->chips()) {
            const QVariantMap map = chip.toMap();
            if (!map.value(QStringLiteral("matched")).toBool())
                unmatched.append(map.value(QStringLiteral("name")).toString());
            if (map.value(QStringLiteral("moved")).toBool())
                moved.append(map.value(QStringLiteral("name")).toString());
        }
        QCOMPARE(unmatched, QStringList { "zzz.jpg" });
        QCOMPARE(moved, (QStringList { "a.jpg", "b.jpg" }));

        // The same names pasted again are still known as moved.
        edit(*state, QStringLiteral("b.jpg, d.jpg"));
        QCOMPARE(search->movedNames(), QStringList { "b.jpg" });
        QCOMPARE(search->missingNames(), QStringList());

        // Choosing the folder again, even the same path, forgets moved names.
        m_picker.answerWith(m_source);
        boundedWait(state->folder()->chooseFolder());
        edit(*state, QStringLiteral("a.jpg\nzzz.jpg"));
        QCOMPARE(search->movedNames(), QStringList());
        QCOMPARE(search->missingNames(), (QStringList { "a.jpg", "zzz.jpg" }));
    }

    void outcomeOpensItsFolderAndGoesAway()
    {
        QList<QUrl> opened;
        bool opens = true;
        // Records each URL and returns opens, so a test can make opening fail.
        m_fixture->services.openUrl = [&](const QUrl &url) {
            opened.append(url);
            return opens;
        };
        auto state = openHome(true);
        SortRunner *runner = state->run();
        QVERIFY(!runner->outcomeShown());
        runner->setMode(SortRunner::Copy);
        tick(*state, { QStringLiteral("a.jpg"), QStringLiteral("b.jpg") });
        runner->setFolderName(QStringLiteral("Picks"));
        QSignalSpy outcomeChanges(runner, &SortRunner::outcomeChanged);
        run(*state);
        // A run's end changes the outcome exactly once.
        QCOMPARE(outcomeChanges.count(), 1);
        QVERIFY(runner->outcomeShown());
        QVERIFY(runner->canOpenDestination());

        // Opens the destination folder as a local-file URL.
        runner->openDestination();
        QCOMPARE(opened, QList<QUrl> { QUrl::fromLocalFile(source(QStringLiteral("Picks"))) });
        QVERIFY(m_messages->texts.isEmpty());
        opens = false;
        // A failed open shows a message; QTRY waits for it to be shown.
        runner->openDestination();
        QTRY_COMPARE(m_messages->texts, QStringList { "The folder could not be opened." });

        // Dismissing hides the outcome but leaves the status line.
        runner->dismissOutcome();
        QVERIFY(!runner->outcomeShown());
        QCOMPARE(runner->statusLine(), QStringLiteral("2 files copied successfully."));

        // The next run's outcome shows again; another folder takes it away with the status line.
        tick(*state, { QStringLiteral("c.png") });
        runner->setFolderName(QStringLiteral("More"));
        run(*state);
        QVERIFY(runner->outcomeShown());
        QCOMPARE(runner->outcomeText(), QStringLiteral("1 files copied to \"More\""));
        m_picker.answerWith(m_source);
        // Choosing a folder hides the outcome and takes away the destination.
        boundedWait(state->folder()->chooseFolder());
        QVERIFY(!runner->outcomeShown());
        QVERIFY(!runner->canOpenDestination());
        // With no destination, opening does nothing, so the URL count stays at two.
        runner->openDestination();
        QCOMPARE(opened.size(), 2);
    }

    // The undo is offered from the end of a run until the next run or another folder; it puts the files
    // back, says so, and lists them in the folder again.
    void undoPutsTheLastRunBackUntilTheNextRunOrFolder()
    {
        // Journals are written under the temporary folder's state directory.
        const QString journals = m_dir->filePath(QStringLiteral("state"));
        m_fixture->services.runJournalFolder = journals;
        auto state = openHome(true);
        SortRunner *runner = state->run();
        QVERIFY(!runner->canUndo());
        tick(*state, { QStringLiteral("a.jpg"), QStringLiteral("b.jpg") });
        runner->setFolderName(QStringLiteral("Picks"));
        QSignalSpy undoChanges(runner, &SortRunner::undoChanged);
        run(*state);
        QVERIFY(runner->canUndo());
        QVERIFY(!undoChanges.isEmpty());
        // After moving a.jpg and b.jpg, two files are left in the folder.
        QCOMPARE(state->folder()->files().size(), 2);

        // Undoing moves both back and ends the undo offer.
        boundedWait(runner->undoLastRun());
        QVERIFY(!runner->canUndo());
        QCOMPARE(runner->statusLine(), QStringLiteral("2 files put back."));
        QVERIFY(runner->outcomeShown());
        QCOMPARE(runner->outcomeText(), QStringLiteral("2 files put back."));
        // The outcome after an undo has no destination to open.
        QVERIFY(!runner->canOpenDestination());
        // The put-back status is kept in both languages.
        setEnglish(false);
        QCOMPARE(runner->statusLine(), QStringLiteral("2 berkas dikembalikan."));
        QCOMPARE(contentOf(source(QStringLiteral("a.jpg"))), QByteArray("content of a.jpg"));
        // The emptied destination folder is removed.
        QVERIFY(!QFileInfo::exists(source(QStringLiteral("Picks"))));
        // The listing is refreshed after the undo; QTRY waits for it.
        QTRY_COMPARE(state->folder()->files().size(), 4);
        QTRY_COMPARE(state->search()->shown().size(), 4);
        // The journal is removed once the run is undone.
        QCOMPARE(QDir(journals).entryList(QDir::Files), QStringList());

        // A later run's undo goes with another folder, and its journal with it.
        tick(*state, { QStringLiteral("c.png") });
        runner->setFolderName(QStringLiteral("More"));
        run(*state);
        QVERIFY(runner->canUndo());
        // The c.png run keeps one journal while its undo is offered.
        QCOMPARE(QDir(journals).entryList(QDir::Files).size(), 1);
        m_picker.answerWith(m_source);
        // Choosing a folder drops the undo and its journal, but leaves the file where the run put
        // it.
        boundedWait(state->folder()->chooseFolder());
        QVERIFY(!runner->canUndo());
        QCOMPARE(QDir(journals).entryList(QDir::Files), QStringList());
        QVERIFY(QFile::exists(source(QStringLiteral("More/c.png"))));
    }

    // Files an undo puts back are listed again with what travels with them.
    void undoneFilesKeepTheirCompanions()
    {
        m_fixture->services.runJournalFolder = m_dir->filePath(QStringLiteral("state"));
        // With a.CR2 and a.xmp added, the folder holds six files.
        for (const char *name : { "a.CR2", "a.xmp" })
            writeFile(source(QString::fromLatin1(name)), QByteArray("content of ") + name);
        auto state = openHome(true);
        const QString label = state->folder()->companionLabels().value(source(QStringLiteral("a.CR2")));
        QCOMPARE(label, QStringLiteral("+JPG +XMP"));
        // a.xmp is brought as an edit, and a.jpg, another format, stays by default.
        tick(*state, { QStringLiteral("a.CR2") });
        state->run()->setFolderName(QStringLiteral("Picks"));
        run(*state);
        QVERIFY(QFileInfo::exists(source(QStringLiteral("Picks/a.xmp"))));
        boundedWait(state->run()->undoLastRun());
        QVERIFY(QFileInfo::exists(source(QStringLiteral("a.xmp"))));
        // The undo returns a.CR2 and a.xmp, so all six files are listed again.
        QTRY_COMPARE(state->folder()->files().size(), 6);
        QCOMPARE(state->folder()->companionLabels().value(source(QStringLiteral("a.CR2"))), label);
        ShownFilesModel *rows = state->search()->shownFiles();
        QTRY_VERIFY(rows->paths().contains(source(QStringLiteral("a.CR2"))));
        const int row = int(rows->paths().indexOf(source(QStringLiteral("a.CR2"))));
        QCOMPARE(rows->data(rows->index(row), ShownFilesModel::CompanionsRole).toString(), label);
    }

    // A run that stopped half-way (killed, or the machine went down) is found as the home starts and
    // can be finished, undone or left as it is; its journal goes with each answer.
    void interruptedRunIsOfferedAtStart_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("inSource");
        QTest::addColumn<QStringList>("inPicks");
        QTest::addColumn<QString>("status");
        QTest::newRow("finish") << "finish" << QStringList { "Picks" }
                                << QStringList { "a.jpg", "b.jpg", "c.png", "d.jpg" }
                                << "4 files moved successfully.";
        QTest::newRow("undo") << "undo" << QStringList { "a.jpg", "b.jpg", "c.png", "d.jpg" } << QStringList()
                              << "2 files put back.";
        QTest::newRow("leave") << "leave" << QStringList { "Picks", "c.png", "d.jpg" }
                               << QStringList { "a.jpg", "b.jpg" } << "2 files ready to sort.";
    }
    void interruptedRunIsOfferedAtStart()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, inSource);
        QFETCH(QStringList, inPicks);
        QFETCH(QString, status);
        const QString journals = m_dir->filePath(QStringLiteral("state"));
        {
            // A request to move all four files into Picks, journaled as one run.
            SortRunRequest whole { SortMode::Move, m_source, QStringLiteral("Picks"), {} };
            for (const char *name : { "a.jpg", "b.jpg", "c.png", "d.jpg" })
                whole.sources.append(source(QString::fromLatin1(name)));
            std::unique_ptr<RunJournal> journal = RunJournal::create(journals, whole);
            QVERIFY(journal);
            FileOperations operations;
            // Maps each file name to its index in the request, so the journal records entries by
            // position.
            JournaledOperations journaled(operations, *journal,
                { { QStringLiteral("a.jpg"), 0 }, { QStringLiteral("b.jpg"), 1 },
                    { QStringLiteral("c.png"), 2 }, { QStringLiteral("d.jpg"), 3 } });
            // Only the first two files are run, leaving the journal as a run stopped after 2 of 4
            // files.
            SortRunRequest part = whole;
            part.sources = whole.sources.first(2);
            QVERIFY(runSort(journaled, part).destinationFolder.ok());
        }
        m_fixture->services.runJournalFolder = journals;
        auto state = openHome(true);
        SortRunner *runner = state->run();
        // The interrupted run is found as the home starts; QTRY waits for it.
        QTRY_VERIFY(runner->interruptedShown());
        QCOMPARE(runner->interruptedText(),
            QStringLiteral("The last run into \"Picks\" stopped after 2 of 4 files"));
        setEnglish(false);
        QCOMPARE(runner->interruptedText(),
            QStringLiteral("Pemindahan terakhir ke \"Picks\" berhenti setelah 2 dari 4 berkas"));
        setEnglish(true);

        if (answer == u"finish")
            boundedWait(runner->finishInterrupted());
        else if (answer == u"undo")
            boundedWait(runner->undoInterrupted());
        else
            runner->leaveInterrupted();
        QVERIFY(!runner->interruptedShown());
        QCOMPARE(runner->statusLine(), status);
        QCOMPARE(QDir(m_source).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), inSource);
        QCOMPARE(QDir(source(QStringLiteral("Picks"))).entryList(QDir::Files, QDir::Name), inPicks);
        // A finished run can be undone like any other: its journal stays for that.
        QCOMPARE(runner->canUndo(), answer == u"finish");
        QTRY_COMPARE(QDir(journals).entryList(QDir::Files).size(), answer == u"finish" ? 1 : 0);
        // The source listing counts files only, so the Picks folder is left out of the expected
        // size.
        QTRY_COMPARE(state->folder()->files().size(), inSource.size() - int(inSource.contains("Picks")));
        // Nothing is offered again on the next folder.
        boundedWait(state->folder()->openFolder(m_source));
        // Gives any late offer time to appear before checking that none did.
        QTest::qWait(50);
        QVERIFY(!runner->interruptedShown());
        QCOMPARE(QDir(journals).entryList(QDir::Files), QStringList());
    }

    // An undo killed part of the way is offered as the home starts, and finishing it puts back the rest;
    // the result counts what the killed one did too.
    void interruptedUndoIsOfferedAtStart()
    {
        const QString journals = m_dir->filePath(QStringLiteral("state"));
        SortRunRequest whole { SortMode::Move, m_source, QStringLiteral("Picks"), {} };
        for (const char *name : { "a.jpg", "b.jpg", "c.png", "d.jpg" })
            whole.sources.append(source(QString::fromLatin1(name)));
        FileOperations operations;
        // Moves all four files into Picks with a journal, and returns its path.
        const QString path = runJournaledSort(operations, whole, journals).journalPath;
        QVERIFY(!path.isEmpty());
        QFile journal(path);
        QVERIFY(journal.open(QIODevice::Append));
        // Appends an undo mark and one put-back record for file 0, as a killed undo would leave
        // after moving a.jpg back.
        journal.write("undo\nback 0 " + encodeField(QStringLiteral("a.jpg")) + '\n');
        journal.close();
        // Moves a.jpg back on disk to match that record.
        QVERIFY(QFile::rename(source(QStringLiteral("Picks/a.jpg")), source(QStringLiteral("a.jpg"))));

        m_fixture->services.runJournalFolder = journals;
        auto state = openHome(true);
        SortRunner *runner = state->run();
        QTRY_VERIFY(runner->interruptedShown());
        QVERIFY(runner->interruptedIsUndo());
        QCOMPARE(runner->interruptedText(),
            QStringLiteral("The last undo stopped with 3 of 4 files still in \"Picks\""));
        boundedWait(runner->finishInterrupted());
        // The count includes the file the killed undo put back, so 1 plus 3 gives 4.
        QCOMPARE(runner->statusLine(), QStringLiteral("4 files put back."));
        QCOMPARE(QDir(m_source).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
            (QStringList { "a.jpg", "b.jpg", "c.png", "d.jpg" }));
        QCOMPARE(QDir(journals).entryList(QDir::Files), QStringList());
    }
};

// Runs the tests with a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(SortRunTest)
#include "tst_sortrun.moc"
