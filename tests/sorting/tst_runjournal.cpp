#include "journaledoperations.h"
#include "runjournal.h"
#include "runrecovery.h"
#include "scriptedcalls.h"
#include "undoreport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

using namespace Rapiko;

Q_DECLARE_METATYPE(Rapiko::SortMode)

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(content), content.size());
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList entriesOf(const QString &folder)
{
    QStringList names = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    return names;
}

QByteArray header(const QByteArray &count = "1")
{
    return "rapiko-run 1 move new " + encodeField(QStringLiteral("/src")) + ' '
        + encodeField(QStringLiteral("Picks")) + ' ' + count + '\n';
}

QByteArray planLine(const QString &name)
{
    return "plan " + encodeField(name) + " 1 2 3 4\n";
}

} // namespace

// The journal of a run, and what undo and finish make of it, on real files.
// Runs `work` in a child process that a step named `killedAt` (on `name`, when given) ends at once, as a
// kill would; true when the child got there.
bool killedInChild(const std::shared_ptr<ScriptedCalls> &calls, const char *killedAt, const char *name,
    const std::function<void()> &work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        calls->before = [killedAt, name](const char *step, const char *target) {
            if (std::strcmp(step, killedAt) == 0 && (!name || std::strcmp(target, name) == 0))
                ::_exit(0);
            return 0;
        };
        work();
        ::_exit(1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class RunJournalTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_source;
    QString m_journals;
    FileOperations m_operations;

    QString source(const QString &name) const { return m_source + u'/' + name; }
    QString placed(const QString &name) const { return m_source + QStringLiteral("/Picks/") + name; }

    SortRunRequest request(
        SortMode mode, const QStringList &names, const QString &folder = QStringLiteral("Picks")) const
    {
        SortRunRequest request { mode, m_source, folder, {} };
        for (const QString &name : names)
            request.sources.append(source(name));
        return request;
    }

    // A run of `names` with its journal; only the first `done` are placed, as if it were killed then.
    QString runStoppedAfter(SortMode mode, const QStringList &names, qsizetype done)
    {
        const SortRunRequest whole = request(mode, names);
        std::unique_ptr<RunJournal> journal = RunJournal::create(m_journals, whole);
        if (!journal)
            qFatal("no journal");
        QHash<QString, qsizetype> indices;
        for (qsizetype i = 0; i < names.size(); ++i)
            indices.insert(names[i], i);
        JournaledOperations journaled(m_operations, *journal, indices);
        SortRunRequest part = whole;
        part.sources = whole.sources.first(done);
        runSort(journaled, part);
        return journal->path();
    }

    QString journalOfWholeRun(
        SortMode mode, const QStringList &names, const QString &folder = QStringLiteral("Picks"))
    {
        const JournaledOutcome outcome
            = runJournaledSort(m_operations, request(mode, names, folder), m_journals);
        if (!outcome.journalError.isEmpty() || outcome.journalPath.isEmpty())
            qFatal("no journal: %s", qPrintable(outcome.journalError));
        return outcome.journalPath;
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_source = m_dir->filePath(QStringLiteral("src"));
        m_journals = m_dir->filePath(QStringLiteral("state/rapiko/runs"));
        QVERIFY(QDir().mkpath(m_source));
        for (const char *name : { "a.jpg", "b.jpg", "c.png", "d.jpg" })
            writeFile(source(QString::fromLatin1(name)), QByteArray("content of ") + name);
    }

    void defaultFolderFollowsXdgStateHome()
    {
        const QByteArray saved = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", "/var/state-of-it");
        QCOMPARE(RunJournal::defaultFolder(), QStringLiteral("/var/state-of-it/rapiko-file/runs"));
        // Relative values are not to be used, by the XDG base directories.
        qputenv("XDG_STATE_HOME", "relative");
        QCOMPARE(
            RunJournal::defaultFolder(), QDir::homePath() + QStringLiteral("/.local/state/rapiko-file/runs"));
        qputenv("XDG_STATE_HOME", saved);
    }

    // Every name a folder may hold comes back as it went in, a line break or a percent sign included.
    void namesRoundTrip()
    {
        const QStringList names { QStringLiteral("line\nbreak.jpg"), QStringLiteral("50% off =.jpg"),
            QStringLiteral("Café ☕ 写真.jpg"), QStringLiteral("tab\there\r.jpg"),
            QStringLiteral("-dash .jpg") };
        for (const QString &name : names)
            writeFile(source(name), name.toUtf8());
        const QString path = journalOfWholeRun(SortMode::Copy, names);
        const std::optional<RunRecord> record = RunRecord::read(path);
        QVERIFY(record);
        QVERIFY(record->planned && record->ended);
        QCOMPARE(record->sourceFolder, m_source);
        QCOMPARE(record->files.size(), names.size());
        for (qsizetype i = 0; i < names.size(); ++i) {
            QCOMPARE(record->files[i].sourceName, names[i]);
            QCOMPARE(record->files[i].target, names[i]);
            QVERIFY(record->files[i].placed);
            QCOMPARE(contentOf(placed(names[i])), names[i].toUtf8());
        }
        // One line per step, whatever the names hold.
        QVERIFY(!contentOf(path).contains("line\n"));
    }

    // A journal is outside input: what does not parse is no run, a line that makes no sense is skipped.
    void readsJournalsDefensively_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("isRun");
        QTest::addColumn<bool>("planned");
        QTest::addColumn<int>("placed");
        const QByteArray planned = header("2") + planLine("a.jpg") + planLine("b.jpg") + "planned\n";
        QTest::newRow("empty") << QByteArray() << false << false << 0;
        QTest::newRow("no whole line") << QByteArray("rapiko-run 1") << false << false << 0;
        QTest::newRow("another format")
            << QByteArray("rapiko-run 3 move new =%2Fsrc =Picks 0\n") << false << false << 0;
        QTest::newRow("folder not absolute")
            << QByteArray("rapiko-run 1 move new =src =Picks 0\nplanned\n") << false << false << 0;
        QTest::newRow("folder name climbs")
            << QByteArray("rapiko-run 1 move new =%2Fsrc =.. 0\nplanned\n") << false << false << 0;
        QTest::newRow("folder name is a path")
            << QByteArray("rapiko-run 1 move new =%2Fsrc =a%2Fb 0\nplanned\n") << false << false << 0;
        QTest::newRow("bad escape") << QByteArray("rapiko-run 1 move new =%2Fsrc =Pi%zz 0\n") << false
                                    << false << 0;
        QTest::newRow("raw byte") << QByteArray("rapiko-run 1 move new =%2Fsrc =Pi\xffks 0\n") << false
                                  << false << 0;
        QTest::newRow("NUL in a name")
            << QByteArray("rapiko-run 1 move new =%2Fsrc =Pi%00 0\n") << false << false << 0;
        QTest::newRow("plan far too long")
            << QByteArray("rapiko-run 1 move new =%2Fsrc =Picks 999999999999\n") << false << false << 0;
        QTest::newRow("plan shorter than said") << header("2") + planLine("a.jpg") + "planned\n"
                                                << false << false << 0;
        QTest::newRow("plan cut by a kill") << header("2") + planLine("a.jpg") << true << false << 0;
        QTest::newRow("source name climbs") << header() + planLine("..") + "planned\n" << false << false << 0;
        QTest::newRow("negative inode") << header() + "plan =a.jpg 1 -2 3 4\nplanned\n"
                                        << false << false << 0;
        // A companion goes with a ticked file before it, its number inside its own name.
        QTest::newRow("companion") << header("2") + planLine("a.cr2")
                + "companion =a.xmp 0 1 1 2 3 4\nplanned\n"
                                   << true << true << 0;
        QTest::newRow("companion of a later file")
            << header("2") + "companion =a.xmp 1 1 1 2 3 4\n" + planLine("a.cr2") + "planned\n"
            << false << false << 0;
        QTest::newRow("companion of a companion") << header("3") + planLine("a.cr2")
                + "companion =a.xmp 0 1 1 2 3 4\ncompanion =a.jpg 1 1 1 2 3 4\nplanned\n"
                                                  << false << false << 0;
        QTest::newRow("companion's number past its name")
            << header("2") + planLine("a.cr2") + "companion =a.xmp 0 6 1 2 3 4\nplanned\n"
            << false << false << 0;
        QTest::newRow("placed") << planned + "try 0 =a.jpg\nplaced 0 1 2 3 4\n" << true << true << 1;
        QTest::newRow("index past the plan") << planned + "try 2 =a.jpg\nplaced 2 1 2 3 4\n"
                                             << true << true << 0;
        QTest::newRow("placed without a try") << planned + "placed 1 1 2 3 4\n" << true << true << 0;
        QTest::newRow("target climbs") << planned + "try 0 =..\nplaced 0 1 2 3 4\n" << true << true << 0;
        QTest::newRow("torn last line")
            << planned + "try 0 =a.jpg\nplaced 0 1 2 3 4\ntry 1 =b.jpg\nplaced 1 1 2" << true << true << 1;
        QTest::newRow("unknown and broken lines skipped")
            << planned + "what 1\ntry x =a.jpg\ntry 0 =a.jpg\nplaced 0 1 2 3\nplaced 0 1 2 3 4\n"
            << true << true << 1;
        QTest::newRow("a later try takes the place of an earlier")
            << planned + "try 0 =a.jpg\nplaced 0 1 2 3 4\ntry 0 =a%20%281%29.jpg\n"
            << true << true << 0;
    }
    void readsJournalsDefensively()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, isRun);
        QFETCH(bool, planned);
        QFETCH(int, placed);
        const std::optional<RunRecord> record = RunRecord::parse(text);
        QCOMPARE(record.has_value(), isRun);
        if (!record)
            return;
        QCOMPARE(record->planned, planned);
        QCOMPARE(int(record->placedCount()), placed);
    }

    void undoPutsMovedFilesBackAndTakesTheFolderAway()
    {
        const QString path = journalOfWholeRun(SortMode::Move, { "a.jpg", "b.jpg", "c.png" });
        QVERIFY(!QFile::exists(source("a.jpg")));
        const UndoOutcome outcome = undoRun(m_operations, path);
        QVERIFY(outcome.opened.ok());
        QCOMPARE(outcome.putBack, 3);
        QVERIFY(outcome.folderRemoved);
        QCOMPARE(entriesOf(m_source), (QStringList { "a.jpg", "b.jpg", "c.png", "d.jpg" }));
        QCOMPARE(contentOf(source("b.jpg")), QByteArray("content of b.jpg"));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(undoResultText(outcome),
            (TextPair { QStringLiteral("3 berkas dikembalikan."), QStringLiteral("3 files put back.") }));
    }

    // A name taken since the run gets the next number; a file put in a moved one's place is not the
    // run's and stays, and so does the folder that holds it.
    void undoNeverReplacesAndLeavesWhatIsNotTheRuns()
    {
        const QString path = journalOfWholeRun(SortMode::Move, { "a.jpg", "b.jpg", "c.png" });
        writeFile(source("a.jpg"), "a new a.jpg");
        QVERIFY(QFile::remove(placed("b.jpg")));
        writeFile(placed("b.jpg"), "another b.jpg");
        QVERIFY(QFile::remove(placed("c.png")));
        const UndoOutcome outcome = undoRun(m_operations, path);
        QCOMPARE(outcome.putBack, 1);
        QCOMPARE(contentOf(source("a.jpg")), QByteArray("a new a.jpg"));
        QCOMPARE(contentOf(source("a (1).jpg")), QByteArray("content of a.jpg"));
        QCOMPARE(contentOf(placed("b.jpg")), QByteArray("another b.jpg"));
        QVERIFY(!QFile::exists(source("b.jpg")));
        QVERIFY(outcome.folderKept);
        QCOMPARE(undoResultText(outcome),
            (TextPair {
                QStringLiteral("1 berkas dikembalikan; 1 dengan nama baru karena namanya sudah terpakai: "
                               "a.jpg \u2192 a (1).jpg; 1 dibiarkan di \"Picks\" karena berubah sejak "
                               "dijalankan: b.jpg; 1 sudah tidak ada di \"Picks\": c.png; folder \"Picks\" "
                               "tetap ada karena masih berisi berkas."),
                QStringLiteral(
                    "1 files put back; 1 under a new name, theirs being taken: a.jpg \u2192 a (1).jpg; "
                    "1 left in \"Picks\", changed since the run: b.jpg; 1 no longer in \"Picks\": "
                    "c.png; the folder \"Picks\" stays, as it still holds files.") }));
    }

    // Copies go only while they are the files the run made; the sources are never touched.
    void undoDeletesOnlyUnchangedCopies_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("none") << QString();
        QTest::newRow("written") << QStringLiteral("written");
        QTest::newRow("same size, same time, new content") << QStringLiteral("rewritten");
        QTest::newRow("replaced") << QStringLiteral("replaced");
        QTest::newRow("edited in place, its time put back") << QStringLiteral("edited");
    }
    void undoDeletesOnlyUnchangedCopies()
    {
        QFETCH(QString, change);
        const QString path = journalOfWholeRun(SortMode::Copy, { "a.jpg", "b.jpg" });
        const QString copy = placed("b.jpg");
        struct stat before;
        QCOMPARE(::stat(QFile::encodeName(copy).constData(), &before), 0);
        if (change == u"written") {
            writeFile(copy, "edited after the run");
        } else if (change == u"rewritten") {
            // Another file of the same size under the same name, its time set back to the copy's.
            QVERIFY(QFile::remove(copy));
            writeFile(copy, "CONTENT OF B.JPG");
            const struct utimbuf times
            {
                before.st_atime, before.st_mtime
            };
            QCOMPARE(::utime(QFile::encodeName(copy).constData(), &times), 0);
        } else if (change == u"edited") {
            // As a metadata writer does: the same file, the same size, its modification time kept.
            QFile file(copy);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QCOMPARE(file.write("CONTENT"), 7);
            file.close();
            const struct timespec times[2] = { before.st_atim, before.st_mtim };
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(copy).constData(), times, 0), 0);
        } else if (change == u"replaced") {
            QVERIFY(QFile::remove(copy));
            writeFile(copy, "content of b.jpg");
        }
        const UndoOutcome outcome = undoRun(m_operations, path);
        const bool kept = !change.isEmpty();
        QCOMPARE(outcome.putBack, kept ? 1 : 2);
        QCOMPARE(QFile::exists(copy), kept);
        QCOMPARE(outcome.changed, kept ? QStringList { "b.jpg" } : QStringList());
        QCOMPARE(QFileInfo::exists(m_source + QStringLiteral("/Picks")), kept);
        QCOMPARE(contentOf(source("a.jpg")), QByteArray("content of a.jpg"));
        QCOMPARE(contentOf(source("b.jpg")), QByteArray("content of b.jpg"));
        QCOMPARE(undoResultText(outcome).english.section(u';', 0, 0).section(u'.', 0, 0),
            kept ? QStringLiteral("1 copies deleted") : QStringLiteral("2 copies deleted"));
    }

    // A run that stopped half-way is found with how far it got, and finishing places the rest by the
    // run's rules; a step the kill cut short counts as done when its file is where it was going.
    void interruptedRunIsFoundAndFinished_data()
    {
        QTest::addColumn<SortMode>("mode");
        QTest::newRow("move") << SortMode::Move;
        QTest::newRow("copy") << SortMode::Copy;
    }
    void interruptedRunIsFoundAndFinished()
    {
        QFETCH(SortMode, mode);
        const QStringList names { "a.jpg", "b.jpg", "c.png", "d.jpg" };
        const QString path = runStoppedAfter(mode, names, 2);
        // The kill came after b.jpg was placed and before that was written down.
        QFile journal(path);
        QVERIFY(journal.open(QIODevice::ReadWrite));
        QByteArray text = journal.readAll();
        text.truncate(text.lastIndexOf("placed 1 "));
        QVERIFY(journal.resize(0));
        journal.write(text);
        journal.close();
        // A name the rest will find taken.
        writeFile(placed("d.jpg"), "there before");

        const QList<RunRecord> runs = unfinishedRuns(m_operations, m_journals);
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.front().placedCount(), 2);
        QCOMPARE(interruptedRunText(runs.front()),
            (TextPair { mode == SortMode::Move
                    ? QStringLiteral("Pemindahan terakhir ke \"Picks\" berhenti setelah 2 dari 4 berkas")
                    : QStringLiteral("Penyalinan terakhir ke \"Picks\" berhenti setelah 2 dari 4 berkas"),
                QStringLiteral("The last run into \"Picks\" stopped after 2 of 4 files") }));

        const SortRunOutcome outcome = finishRun(m_operations, path);
        QVERIFY(outcome.destinationFolder.ok());
        QCOMPARE(outcome.succeeded.size(), 4);
        QCOMPARE(entriesOf(m_source + QStringLiteral("/Picks")),
            (QStringList { "a.jpg", "b.jpg", "c.png", "d (1).jpg", "d.jpg" }));
        QCOMPARE(contentOf(placed("d (1).jpg")), QByteArray("content of d.jpg"));
        QCOMPARE(QFile::exists(source("a.jpg")), mode == SortMode::Copy);
        QVERIFY(unfinishedRuns(m_operations, m_journals, { path }).isEmpty());

        // A finished run is undone like any other.
        const UndoOutcome undone = undoRun(m_operations, path);
        QCOMPARE(undone.putBack, 4);
        QVERIFY(undone.folderKept);
        QCOMPARE(entriesOf(m_source + QStringLiteral("/Picks")), QStringList { "d.jpg" });
        QCOMPARE(entriesOf(m_source), (QStringList { "Picks", "a.jpg", "b.jpg", "c.png", "d.jpg" }));
        QVERIFY(!QFile::exists(path));
    }

    void interruptedRunIsUndone()
    {
        const QString path = runStoppedAfter(SortMode::Move, { "a.jpg", "b.jpg", "c.png", "d.jpg" }, 3);
        const UndoOutcome outcome = undoRun(m_operations, path);
        QCOMPARE(outcome.putBack, 3);
        QVERIFY(outcome.folderRemoved);
        QCOMPARE(entriesOf(m_source), (QStringList { "a.jpg", "b.jpg", "c.png", "d.jpg" }));
        QVERIFY(!QFile::exists(path));
    }

    // An undo killed part of the way, after the run had ended, is offered at the next start and
    // finishes; what the killed one did counts in the result.
    void interruptedUndoIsOfferedAndFinished_data()
    {
        QTest::addColumn<SortMode>("mode");
        QTest::addColumn<bool>("folderGone");
        QTest::newRow("move") << SortMode::Move << false;
        QTest::newRow("copy") << SortMode::Copy << false;
        QTest::newRow("move, killed after the folder went") << SortMode::Move << true;
        QTest::newRow("copy, killed after the folder went") << SortMode::Copy << true;
    }
    void interruptedUndoIsOfferedAndFinished()
    {
        QFETCH(SortMode, mode);
        QFETCH(bool, folderGone);
        const QStringList names { "a.jpg", "b.jpg", "c.png", "d.jpg" };
        const QString path = journalOfWholeRun(mode, names);
        const bool move = mode == SortMode::Move;
        // What the killed undo got to: its lines, and the files it took back.
        QFile journal(path);
        QVERIFY(journal.open(QIODevice::Append));
        journal.write("undo\n");
        for (qsizetype i = 0; i < (folderGone ? names.size() : 1); ++i) {
            const QString name = names[i];
            if (move) {
                journal.write("back " + QByteArray::number(i) + ' ' + encodeField(name) + '\n');
                QVERIFY(QFile::rename(placed(name), source(name)));
            } else {
                QVERIFY(QFile::remove(placed(name)));
            }
        }
        journal.close();
        if (folderGone)
            QVERIFY(QDir(m_source).rmdir(QStringLiteral("Picks")));

        const QList<RunRecord> runs = unfinishedRuns(m_operations, m_journals);
        QCOMPARE(runs.size(), 1);
        QVERIFY(runs.front().undoing);
        if (!folderGone) {
            QCOMPARE(interruptedRunText(runs.front()),
                (TextPair {
                    QStringLiteral("Pengembalian terakhir berhenti; 3 dari 4 berkas masih di \"Picks\""),
                    QStringLiteral("The last undo stopped with 3 of 4 files still in \"Picks\"") }));
        }
        const UndoOutcome outcome = undoRun(m_operations, path);
        QVERIFY(outcome.opened.ok());
        QCOMPARE(outcome.putBack, 4);
        QCOMPARE(outcome.missing, QStringList());
        QCOMPARE(outcome.renamed.size(), 0);
        QVERIFY(!QFileInfo::exists(m_source + QStringLiteral("/Picks")));
        QCOMPARE(entriesOf(m_source), (QStringList { "a.jpg", "b.jpg", "c.png", "d.jpg" }));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(undoResultText(outcome).english,
            move ? QStringLiteral("4 files put back.") : QStringLiteral("4 copies deleted."));
    }

    // On a card whose inode numbers change (FUSE exFAT and FAT drop them with the kernel's cache), the
    // undo knows the run's files by their fingerprint; a copy edited with its time put back stays.
    void undoWhereInodeNumbersDoNotLast_data()
    {
        QTest::addColumn<SortMode>("mode");
        QTest::newRow("move") << SortMode::Move;
        QTest::newRow("copy") << SortMode::Copy;
    }
    void undoWhereInodeNumbersDoNotLast()
    {
        QFETCH(SortMode, mode);
        const auto calls = std::make_shared<ScriptedCalls>(Medium::ClaimsOnly);
        calls->removable = true;
        FileOperations card(calls);
        const JournaledOutcome run
            = runJournaledSort(card, request(mode, { "a.jpg", "b.jpg", "c.png" }), m_journals);
        QVERIFY(!run.journalPath.isEmpty());
        calls->inodeShift = 1'000'000;
        const bool copy = mode == SortMode::Copy;
        struct stat before;
        QCOMPARE(::stat(QFile::encodeName(placed("c.png")).constData(), &before), 0);
        if (copy) {
            QFile file(placed("c.png"));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QCOMPARE(file.write("CONTENT"), 7);
            file.close();
            const struct timespec times[2] = { before.st_atim, before.st_mtim };
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(placed("c.png")).constData(), times, 0), 0);
        }
        const UndoOutcome outcome = undoRun(card, run.journalPath);
        QVERIFY(outcome.opened.ok());
        QCOMPARE(outcome.putBack, copy ? 2 : 3);
        QCOMPARE(outcome.changed, copy ? QStringList { "c.png" } : QStringList());
        QCOMPARE(entriesOf(m_source),
            copy ? (QStringList { "Picks", "a.jpg", "b.jpg", "c.png", "d.jpg" })
                 : (QStringList { "a.jpg", "b.jpg", "c.png", "d.jpg" }));
        QCOMPARE(contentOf(source("c.png")), QByteArray("content of c.png"));
    }

    // A finish reports a copy only once the drive took it: a failed flush makes the killed run's copies
    // and the finish's own not placed, with the reason.
    void finishReportsCopiesOnlyOnTheDrive()
    {
        const QString path = runStoppedAfter(SortMode::Copy, { "a.jpg", "b.jpg", "c.png", "d.jpg" }, 2);
        const auto calls = std::make_shared<ScriptedCalls>();
        calls->before = [](const char *step, const char *) {
            return std::strcmp(step, "flushFileSystem") == 0 ? EIO : 0;
        };
        FileOperations failing(calls);
        const SortRunOutcome outcome = finishRun(failing, path);
        QVERIFY(outcome.destinationFolder.ok());
        QCOMPARE(outcome.succeeded, QStringList());
        QCOMPARE(outcome.failed.size(), 4);
        for (const FileFailure &failure : outcome.failed)
            QCOMPARE(failure.result.errorCode(), EIO);
    }

    // Errors in the middle of an undo: the file stays where it is and is told as failed with its reason;
    // the rest go on, and the folder that still holds it stays.
    void undoGoesOnPastAFailingFile_data()
    {
        QTest::addColumn<SortMode>("mode");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("error");
        QTest::newRow("copy, delete fails: EIO") << SortMode::Copy << "unlink" << EIO;
        QTest::newRow("copy, delete refused: EPERM") << SortMode::Copy << "unlink" << EPERM;
        QTest::newRow("move, rename back fails: EIO") << SortMode::Move << "rename" << EIO;
        QTest::newRow("move, across file systems: EXDEV") << SortMode::Move << "rename" << EXDEV;
        QTest::newRow("move, disk full: ENOSPC") << SortMode::Move << "rename" << ENOSPC;
    }
    void undoGoesOnPastAFailingFile()
    {
        QFETCH(SortMode, mode);
        QFETCH(QString, step);
        QFETCH(int, error);
        const QString path = journalOfWholeRun(mode, { "a.jpg", "b.jpg", "c.png" });
        const auto calls = std::make_shared<ScriptedCalls>();
        calls->before = [&](const char *name, const char *target) {
            return QLatin1String(name) == step && std::strcmp(target, "b.jpg") == 0 ? error : 0;
        };
        FileOperations failing(calls);
        const UndoOutcome outcome = undoRun(failing, path);
        QVERIFY(outcome.opened.ok());
        QCOMPARE(outcome.putBack, 2);
        QCOMPARE(outcome.failed.size(), 1);
        QCOMPARE(outcome.failed.front().sourcePath, source("b.jpg"));
        QCOMPARE(outcome.failed.front().result.errorCode(), error);
        QVERIFY(outcome.folderKept);
        QCOMPARE(entriesOf(m_source + QStringLiteral("/Picks")), QStringList { "b.jpg" });
        QCOMPARE(contentOf(mode == SortMode::Move ? placed("b.jpg") : source("b.jpg")),
            QByteArray("content of b.jpg"));
        QCOMPARE(QFile::exists(source("b.jpg")), mode == SortMode::Copy);
    }

    // An undo killed between linking a file back and unlinking it from the new folder, on a medium whose
    // renames cannot refuse to replace, is finished at the next start: the file is back once, unchanged.
    void undoCutShortBetweenLinkAndUnlinkIsFinished()
    {
        const auto calls = std::make_shared<ScriptedCalls>(Medium::LinksOnly);
        FileOperations card(calls);
        const JournaledOutcome run
            = runJournaledSort(card, request(SortMode::Move, { "a.jpg", "b.jpg" }), m_journals);
        QVERIFY(killedInChild(calls, "unlink", "b.jpg", [&] { undoRun(card, run.journalPath); }));
        QVERIFY(QFile::exists(placed("b.jpg")) && QFile::exists(source("b.jpg")));
        const QList<RunRecord> runs = unfinishedRuns(m_operations, m_journals);
        QCOMPARE(runs.size(), 1);
        QVERIFY(runs.front().undoing);
        const UndoOutcome outcome = undoRun(card, runs.front().path);
        QCOMPARE(outcome.putBack, 2);
        QCOMPARE(outcome.changed, QStringList());
        QVERIFY(outcome.folderRemoved);
        QCOMPARE(entriesOf(m_source), (QStringList { "a.jpg", "b.jpg", "c.png", "d.jpg" }));
        QCOMPARE(contentOf(source("b.jpg")), QByteArray("content of b.jpg"));
        QCOMPARE(entriesOf(m_journals), QStringList());
    }

    // An undo killed after it had put every file back, and a new file at one of their names in the new
    // folder since: the next start's undo leaves that file alone.
    void resumedUndoLeavesAFileNamedLikeOneItReturned()
    {
        const auto calls = std::make_shared<ScriptedCalls>(Medium::LinksOnly);
        FileOperations card(calls);
        const JournaledOutcome run
            = runJournaledSort(card, request(SortMode::Move, { "a.jpg", "b.jpg" }), m_journals);
        QVERIFY(killedInChild(calls, "removeFolder", nullptr, [&] { undoRun(card, run.journalPath); }));
        writeFile(placed("b.jpg"), "a new picture");
        const QList<RunRecord> runs = unfinishedRuns(m_operations, m_journals);
        QCOMPARE(runs.size(), 1);
        const UndoOutcome outcome = undoRun(card, runs.front().path);
        QCOMPARE(outcome.putBack, 2);
        QCOMPARE(contentOf(placed("b.jpg")), QByteArray("a new picture"));
        QCOMPARE(contentOf(source("b.jpg")), QByteArray("content of b.jpg"));
        QVERIFY(outcome.folderKept);
    }

    // A move killed between claiming its name and renaming over the claim, on a card that offers no
    // rename without replacing: leaving the run takes the empty claim away, the photo stays.
    void leavingARunClearsItsClaims()
    {
        const auto calls = std::make_shared<ScriptedCalls>(Medium::ClaimsOnly);
        QVERIFY(killedInChild(calls, "renameReplacing", nullptr, [&] {
            FileOperations card(calls);
            runJournaledSort(card, request(SortMode::Move, { "a.jpg", "b.jpg" }), m_journals);
        }));
        QCOMPARE(QFileInfo(placed("a.jpg")).size(), 0);
        const QList<RunRecord> runs = unfinishedRuns(m_operations, m_journals);
        QCOMPARE(runs.size(), 1);
        FileOperations card(calls);
        leaveRun(card, runs.front().path);
        QCOMPARE(entriesOf(m_source + QStringLiteral("/Picks")), QStringList());
        QCOMPARE(contentOf(source("a.jpg")), QByteArray("content of a.jpg"));
        QCOMPARE(entriesOf(m_journals), QStringList());
    }

    // Old journals do not pile up: ended ones go, the one kept for an undo stays, and so does one whose
    // plan is still being written.
    void endedJournalsGo()
    {
        const QString ended = journalOfWholeRun(SortMode::Copy, { "a.jpg" });
        const QString kept = journalOfWholeRun(SortMode::Copy, { "b.jpg" }, QStringLiteral("More"));
        const QString beingWritten = m_journals + QStringLiteral("/run-9-0.journal");
        writeFile(beingWritten, header("2") + planLine("a.jpg"));
        const QString garbage = m_journals + QStringLiteral("/run-1-0.journal");
        writeFile(garbage, "not a journal\n");
        QFile old(garbage);
        QVERIFY(old.open(QIODevice::ReadWrite));
        QVERIFY(
            old.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
        old.close();
        QVERIFY(unfinishedRuns(m_operations, m_journals, { kept }).isEmpty());
        QVERIFY(!QFile::exists(ended));
        QVERIFY(!QFile::exists(garbage));
        QVERIFY(QFile::exists(kept));
        QVERIFY(QFile::exists(beingWritten));
    }
};

QTEST_GUILESS_MAIN(RunJournalTest)
#include "tst_runjournal.moc"
