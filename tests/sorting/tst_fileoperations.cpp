// The run's file steps on real files. With RAPIKO_TEST_MEDIUM_DIR set, every folder lies there
// (a mounted card image, for one); each case also runs as on file systems that offer less.

#include "boundedwait.h"
#include "fileoperations.h"
#include "journaledoperations.h"
#include "scriptedcalls.h"
#include "sortrun.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

using namespace Rapiko;

namespace {

// The four media that every "all media" data table loops over, so each such row is built once per
// medium. A new Medium value needs an entry here and a case in nameOf to get rows and a readable
// name.
const Medium allMedia[] = { Medium::Native, Medium::NoUnnamedFiles, Medium::LinksOnly, Medium::ClaimsOnly };

const char *nameOf(Medium medium)
{
    // Gives the fragment that goes into row names. The switch covers every value in allMedia, so
    // the empty string after it is returned only for a value outside them.
    switch (medium) {
    case Medium::Native:
        return "native";
    case Medium::NoUnnamedFiles:
        return "no unnamed files";
    case Medium::LinksOnly:
        return "links only";
    case Medium::ClaimsOnly:
        return "claims only";
    }
    return "";
}

QString mediumFolder()
{
    // Takes the variable's value when it is set and otherwise Qt's temporary path. Every
    // QTemporaryDir in these tests is created under this folder, so one variable moves the whole
    // suite onto another file system.
    return qEnvironmentVariable("RAPIKO_TEST_MEDIUM_DIR", QDir::tempPath());
}

QByteArray randomBytes(qsizetype size, quint32 seed)
{
    // The content depends only on the seed, so a failing row gets the same bytes each time it
    // runs. Several callers pass the size as the seed, so rows of different sizes also differ in
    // content. A size of 0 gives an empty array and the loop does not run.
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char &b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // NewOnly makes the open fail if anything already has that name, so this helper never
    // overwrites. An intruder written by a hook therefore fails loudly when the name is already
    // taken. Because this is a helper, a failed QVERIFY2 or QCOMPARE returns only from it: the
    // failure is recorded, but the calling test keeps running.
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::NewOnly), qPrintable(path));
    QCOMPARE(file.write(content), content.size());
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as the literal "<missing>", not as an empty array. An
    // empty file that exists and a file that is absent therefore compare differently against
    // expected content.
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// Every entry, hidden ones included, so that a left-over temporary file shows.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray checksumOf(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The file is streamed into SHA-256 through the QIODevice overload, so a file of tens of MiB
    // is never held in memory at once. A file that cannot be opened or read gives "<unreadable>"
    // instead of a hex digest.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return "<unreadable>";
    return hash.result().toHex();
}

QString reason(int errorCode)
{
    // The system's text for an errno value. Tests compare the end of FileResult::description()
    // with ": " followed by this text, so a description must end in the standard message for its
    // error code.
    return QString::fromStdString(std::generic_category().message(errorCode));
}

struct stat statusOf(const QString &path)
{
    // Zero-initialised and returned as it is if lstat fails, so a missing path reads as inode 0,
    // mode 0 and size 0. lstat looks at a symbolic link itself and not at its target, which is
    // what lets tests see that a link was left in place.
    struct stat status
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

bool onMedium()
{
    // True whenever the variable is set, even if it names the ordinary temporary folder. Tests use
    // it to relax expectations that only a FUSE FAT card breaks, and to shrink file counts.
    return qEnvironmentVariableIsSet("RAPIKO_TEST_MEDIUM_DIR");
}

// Whether the folder's file system offers hard links, which a case that forces their use needs.
bool offersLinks(const QString &folder)
{
    // Creates .probe-a, tries a hard link named .probe-b, and then removes both names whatever
    // happened. If .probe-a cannot be created, the link fails too and the answer is false.
    const QByteArray a = QFile::encodeName(folder + "/.probe-a"), b = QFile::encodeName(folder + "/.probe-b");
    QFile(folder + "/.probe-a").open(QIODevice::WriteOnly);
    const bool linked = ::link(a.constData(), b.constData()) == 0;
    ::unlink(a.constData());
    ::unlink(b.constData());
    return linked;
}

bool makeLink(const QString &target, const QString &path)
{
    // Makes a symbolic link at path that points to target. The target need not exist, which is how
    // the dangling-link rows are built. A false return means the file system refused, and callers
    // skip the row then.
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}

// A source folder with a destination "Picks" in it, opened as a run opens them.
struct Scene
{
    // The name gets a random suffix under the medium folder, and the folder and its content go
    // when the Scene is destroyed.
    QTemporaryDir dir { mediumFolder() + QStringLiteral("/rapiko-XXXXXX") };
    // Shared with operations. Tests set its before hook and flags after building the Scene and
    // before the step they want to script. Declared before operations, because members are
    // initialised in declaration order and operations is built from calls.
    std::shared_ptr<ScriptedCalls> calls;
    FileOperations operations;
    // Left empty until open() fills it. The copy and move calls work relative to these folders, so
    // they must come after open().
    RunFolders folders;

    // A ScriptedCalls passed in is used as it is and the medium argument is then ignored.
    // Otherwise a fresh one is made for the medium.
    explicit Scene(Medium medium = Medium::Native, std::shared_ptr<ScriptedCalls> scripted = {})
        : calls(scripted ? scripted : std::make_shared<ScriptedCalls>(medium))
        , operations(calls)
    { }

    QString path(const QString &name) const { return dir.filePath(name); }
    // With no name this gives the destination folder itself ("Picks/"), which entriesOf lists to
    // check that nothing was left behind.
    QString picks(const QString &name = {}) const { return dir.filePath(QStringLiteral("Picks/") + name); }
    void open()
    {
        QVERIFY(dir.isValid());
        // The temporary folder is the source and "Picks" inside it the destination.
        // openingTheFolders shows that a new name is created. A failure is recorded, but QVERIFY2
        // returns only from open(), not from the test.
        const FileResult opened = operations.openFolders(folders, dir.path(), QStringLiteral("Picks"));
        QVERIFY2(opened.ok(), qPrintable(opened.description()));
    }
    FileResult place(SortMode mode, const QString &source, const QString &target)
    {
        // Copy calls copyFile and every other mode calls moveFile with MoveWay::Out. Source and
        // target are names within the opened folders, not paths.
        return mode == SortMode::Copy ? operations.copyFile(folders, source, target)
                                      : operations.moveFile(folders, source, target, MoveWay::Out);
    }
};

// The hidden names are the test's to choose: the first is one it has put something at.
class ChosenTemporaryNames : public FileOperations
{
public:
    using FileOperations::FileOperations;
    // Taken from the front, one per temporaryName() call. Once the list is empty the base class
    // chooses again, so only the first temporaries of a copy are forced.
    QList<QByteArray> names;

protected:
    QByteArray temporaryName() override
    {
        return names.isEmpty() ? FileOperations::temporaryName() : names.takeFirst();
    }
};

// Fails the writes of chosen sources with a chosen error, as a full disk or a bind mount would.
class FailingWrites : public FileOperations
{
public:
    using FileOperations::FileOperations;
    // Keyed exactly by the source argument as the caller passes it, with the errno value to
    // report. Only a listed source fails, and only in this object's copyFile and moveFile.
    QHash<QString, int> failing; // source name -> error
    FileResult copyFile(RunFolders &folders, const QString &source, const QString &target) override
    {
        // Returns before the base class runs, so a failing source leaves no trace in either
        // folder: the case that the run tests rely on.
        if (failing.contains(source))
            return FileResult::failure(failing[source], QStringLiteral("injected"));
        return FileOperations::copyFile(folders, source, target);
    }
    FileResult moveFile(
        RunFolders &folders, const QString &source, const QString &target, MoveWay way) override
    {
        // Only moves of MoveWay::Out are failed. A move of any other way goes through even for a
        // listed source.
        if (way == MoveWay::Out && failing.contains(source))
            return FileResult::failure(failing[source], QStringLiteral("injected"));
        return FileOperations::moveFile(folders, source, target, way);
    }
};

QCoro::Task<JournaledOutcome> awaitRun(QFuture<JournaledOutcome> run)
{
    // Wraps the QFuture in a QCoro task so that boundedWait can wait for it. co_await resumes once
    // the future has its result.
    co_return co_await run;
}

SortRunOutcome runToEnd(std::shared_ptr<FileOperations> operations, SortRunRequest request)
{
    // Generous: FUSE FAT takes tens of milliseconds a file, more on a busy machine.
    // As the home screen starts it, without a journal.
    return boundedWait(awaitRun(startJournaledSortRun(std::move(operations), std::move(request), QString())),
        std::chrono::minutes(5))
        .outcome;
}

} // namespace

// A QTest data-driven suite: each name_data slot builds rows, and the slot of the same name
// fetches those columns by name and type.
class FileOperationsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Logs which folder the files go to, so a run's output shows whether it ran on the medium or
    // in the temporary folder.
    void initTestCase() { qInfo("files in %s", qPrintable(mediumFolder())); }

    void copyKeepsContentModeAndTimes_data()
    {
        // Four rows per medium, sixteen in all: sizes 0, 1, 65537 (one byte past 64 KiB) and 3 <<
        // 20 = 3145728 bytes, each with a different octal mode.
        QTest::addColumn<Medium>("medium");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("mode");
        for (const Medium medium : allMedia) {
            QTest::addRow("%s, empty", nameOf(medium)) << medium << 0 << 0644;
            QTest::addRow("%s, one byte, private", nameOf(medium)) << medium << 1 << 0600;
            QTest::addRow("%s, 64 KiB + 1, executable", nameOf(medium)) << medium << 65537 << 0755;
            QTest::addRow("%s, 3 MiB, group-readable", nameOf(medium)) << medium << (3 << 20) << 0640;
        }
    }
    void copyKeepsContentModeAndTimes()
    {
        QFETCH(Medium, medium);
        QFETCH(int, size);
        QFETCH(int, mode);
        Scene scene(medium);
        scene.open();
        const QString source = scene.path("IMG_0001.JPG");
        // The size doubles as the seed, so each size has its own content. For size 0 this is an
        // empty array.
        const QByteArray content = randomBytes(size, size);
        writeFile(source, content);
        // Some file systems accept chmod but do not keep the bits. The mode is only checked later
        // if lstat really reports the mode just set.
        const bool keepsModes = ::chmod(QFile::encodeName(source).constData(), mode_t(mode)) == 0
            && int(statusOf(source).st_mode & 0777) == mode;
        // Access time 1000000000 and modification time 1234567890, both with zero nanoseconds so
        // that file systems that keep whole seconds can store them exactly.
        const struct timespec times[2] = { { 1000000000, 0 }, { 1234567890, 0 } };
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(source).constData(), times, 0), 0);
        // FUSE FAT takes the times and keeps the old ones.
        const bool keepsTimes = statusOf(source).st_mtim.tv_sec == times[1].tv_sec;

        // Both arguments are names within the scene's folders: the source folder's IMG_0001.JPG
        // goes to Picks/IMG_0001.JPG.
        const FileResult result = scene.operations.copyFile(scene.folders, "IMG_0001.JPG", "IMG_0001.JPG");

        QVERIFY2(result.ok(), qPrintable(result.description()));
        const struct stat copied = statusOf(scene.picks("IMG_0001.JPG"));
        // On ClaimsOnly the mode is not expected to survive. Elsewhere the 07777 mask takes in the
        // set-ID and sticky bits, so a copy that gained any of them fails the check.
        if (keepsModes && medium != Medium::ClaimsOnly)
            QCOMPARE(int(copied.st_mode & 07777), mode);
        if (keepsTimes)
            QCOMPARE(copied.st_mtim.tv_sec, times[1].tv_sec);
        QCOMPARE(contentOf(scene.picks("IMG_0001.JPG")), content);
        QCOMPARE(contentOf(source), content);
        // Picks must hold the copy and nothing else, hidden entries included, so no temporary file
        // or claim may remain.
        QCOMPARE(entriesOf(scene.picks()), QStringList { "IMG_0001.JPG" });
    }

    void writesNeverReplace_data()
    {
        // Two modes, four media and four occupants: thirty-two rows, each putting something at the
        // target name before the write.
        QTest::addColumn<SortMode>("mode");
        QTest::addColumn<Medium>("medium");
        QTest::addColumn<QString>("occupant");
        for (const SortMode mode : { SortMode::Copy, SortMode::Move }) {
            for (const Medium medium : allMedia) {
                for (const char *occupant : { "file", "directory", "dangling link", "link to a file" })
                    QTest::addRow(
                        "%s, %s, onto %s", mode == SortMode::Copy ? "copy" : "move", nameOf(medium), occupant)
                        << mode << medium << occupant;
            }
        }
    }
    void writesNeverReplace()
    {
        QFETCH(SortMode, mode);
        QFETCH(Medium, medium);
        QFETCH(QString, occupant);
        Scene scene(medium);
        scene.open();
        writeFile(scene.path("a.jpg"), "source");
        writeFile(scene.path("other"), "other");
        const QString target = scene.picks("a.jpg");
        // The links are made in the source folder: "other" exists and "nowhere" does not. A link's
        // target being written would show in the check on "other".
        if (occupant == "file")
            writeFile(target, "already there");
        else if (occupant == "directory")
            QVERIFY(QDir().mkdir(target));
        else if (!makeLink(scene.path(occupant == "dangling link" ? "nowhere" : "other"), target))
            QSKIP("no symbolic links here");
        // lstat of the occupant itself, so if a file, folder or link were removed and replaced,
        // the inode would differ afterwards.
        const struct stat before = statusOf(target);

        const FileResult result = scene.place(mode, "a.jpg", "a.jpg");

        // A directory and a dangling link must be reported as a taken name (EEXIST) just as a file
        // is. The description must end in the standard EEXIST text.
        QVERIFY(result.nameTaken());
        QCOMPARE(result.errorCode(), EEXIST);
        QVERIFY(result.description().endsWith(": " + reason(EEXIST)));
        QCOMPARE(statusOf(target).st_ino, before.st_ino);
        QCOMPARE(contentOf(scene.path("a.jpg")), QByteArray("source"));
        QCOMPARE(contentOf(scene.path("other")), QByteArray("other"));
        // A single entry: the occupant. No temporary file or claim may be left beside it.
        QCOMPARE(entriesOf(scene.picks()), QStringList { "a.jpg" });
        if (occupant == "file")
            QCOMPARE(contentOf(target), QByteArray("already there"));
    }

    // On the fallbacks the name is claimed before the finished file is put over it; something put
    // in the claim's place meanwhile is never replaced.
    void claimTakenOverIsNeverReplaced_data()
    {
        QTest::addColumn<SortMode>("mode");
        // One row per mode, both on ClaimsOnly, the medium where a claim is made.
        QTest::newRow("copy") << SortMode::Copy;
        QTest::newRow("move") << SortMode::Move;
    }
    void claimTakenOverIsNeverReplaced()
    {
        QFETCH(SortMode, mode);
        Scene scene(Medium::ClaimsOnly);
        scene.open();
        writeFile(scene.path("a.jpg"), "mine");
        bool claimed = false;
        // Two steps: the createExclusive step on a.jpg marks that the claim was made, and the next
        // status step on a.jpg swaps the claim for another file holding "theirs". The flag is
        // reset, so the swap happens only once. Every step returns 0, so none of them fails.
        scene.calls->before = [&](const char *step, const char *name) {
            if (std::string_view(step) == "createExclusive" && std::string_view(name) == "a.jpg")
                claimed = true;
            else if (claimed && std::string_view(step) == "status" && std::string_view(name) == "a.jpg") {
                claimed = false;
                QFile::remove(scene.picks("a.jpg"));
                writeFile(scene.picks("a.jpg"), "theirs");
            }
            return 0;
        };

        // placeFile takes the full source path and picks the target name itself, so the test can
        // see which name it ended on.
        const FilePlacement placement = placeFile(scene.operations, scene.folders, mode, scene.path("a.jpg"));

        QVERIFY2(placement.result.ok(), qPrintable(placement.result.description()));
        // Having found its claim replaced, the placement keeps "theirs" and moves on to the next
        // numbered name, "a (1).jpg".
        QCOMPARE(placement.target, scene.picks("a (1).jpg"));
        QCOMPARE(contentOf(scene.picks("a.jpg")), QByteArray("theirs"));
        QCOMPARE(contentOf(scene.picks("a (1).jpg")), QByteArray("mine"));
        QCOMPARE(entriesOf(scene.picks()), (QStringList { "a (1).jpg", "a.jpg" }));
    }

    // A disk that fills up part-way, made real with a file size limit (root ignores permission bits,
    // but not this).
    void failedCopyLeavesNothing_data()
    {
        QTest::addColumn<Medium>("medium");
        // One row per medium, with the row named by nameOf.
        for (const Medium medium : allMedia)
            QTest::newRow(nameOf(medium)) << medium;
    }
    void failedCopyLeavesNothing()
    {
        QFETCH(Medium, medium);
        Scene scene(medium);
        scene.open();
        // 1 MiB of seeded bytes, sixteen times the 64 KiB limit set below, so the copy fails well
        // before it ends.
        const QByteArray content = randomBytes(1 << 20, 7);
        writeFile(scene.path("big.raw"), content);

        struct rlimit saved;
        // RLIMIT_FSIZE caps how large this process may make a file. A write past the cap raises
        // SIGXFSZ, whose default action ends the process, so the signal is ignored and the write
        // fails with EFBIG instead.
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        // Only the soft limit is lowered, and the hard limit stays as it was so that the saved
        // limits can be put back.
        small.rlim_cur = 64 * 1024;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const FileResult result = scene.operations.copyFile(scene.folders, "big.raw", "big.raw");
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        QCOMPARE(result.errorCode(), EFBIG);
        QCOMPARE(result.reason(), FileResult::Reason::DiskFull);
        // The whole description is fixed: "Cannot copy", the source path, "to", the target path,
        // then the error text.
        QCOMPARE(result.description(),
            "Cannot copy " + scene.path("big.raw") + " to " + scene.picks("big.raw") + ": " + reason(EFBIG));
        // The partial copy must be gone from Picks, and the source below must be untouched.
        QCOMPARE(entriesOf(scene.picks()), QStringList());
        QCOMPARE(contentOf(scene.path("big.raw")), content);
    }

    // A step that fails fails the file with its error and reason, and leaves nothing behind: no
    // partial copy, no claim, no second name.
    void injectedFailuresLeaveNothing_data()
    {
        QTest::addColumn<SortMode>("mode");
        QTest::addColumn<Medium>("medium");
        QTest::addColumn<bool>("readAndWrite");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("errorCode");
        QTest::addColumn<FileResult::Reason>("expected");
        using R = FileResult::Reason;
        const SortMode copy = SortMode::Copy, move = SortMode::Move;
        QTest::newRow("copy, disk full")
            << copy << Medium::Native << false << "copyRange" << ENOSPC << R::DiskFull;
        QTest::newRow("copy, read error in the read/write loop")
            << copy << Medium::NoUnnamedFiles << true << "read" << EIO << R::DriveError;
        QTest::newRow("copy, write error on a card")
            << copy << Medium::ClaimsOnly << true << "write" << ENOSPC << R::DiskFull;
        QTest::newRow("copy, the flush of a card's copy fails")
            << copy << Medium::Native << false << "flushFile" << EIO << R::DriveError;
        QTest::newRow("copy, temporary cannot be put in place")
            << copy << Medium::NoUnnamedFiles << false << "rename" << EACCES << R::NotAllowed;
        QTest::newRow("copy, the claim cannot be replaced")
            << copy << Medium::ClaimsOnly << false << "renameReplacing" << EIO << R::DriveError;
        QTest::newRow("move, bind mount")
            << move << Medium::Native << false << "rename" << EXDEV << R::OtherDrive;
        QTest::newRow("move, read-only")
            << move << Medium::Native << false << "rename" << EROFS << R::ReadOnlyDrive;
        QTest::newRow("move by link, the unlink fails")
            << move << Medium::LinksOnly << false << "unlink" << EACCES << R::NotAllowed;
        QTest::newRow("move by link, the link fails")
            << move << Medium::LinksOnly << false << "link" << EMLINK << R::Other;
        QTest::newRow("move over a claim fails")
            << move << Medium::ClaimsOnly << false << "renameReplacing" << ENOSPC << R::DiskFull;
    }
    void injectedFailuresLeaveNothing()
    {
        QFETCH(SortMode, mode);
        QFETCH(Medium, medium);
        QFETCH(bool, readAndWrite);
        QFETCH(QString, step);
        QFETCH(int, errorCode);
        QFETCH(FileResult::Reason, expected);
        Scene scene(medium);
        // Set before open(), so the scripted calls already refuse copy ranges when the folders are
        // opened. The rows for the read and write steps need that.
        scene.calls->noCopyRanges = readAndWrite;
        scene.open();
        // Checked in the scene's own folder after it exists, since hard links depend on that
        // folder's file system.
        if (medium == Medium::LinksOnly && !offersLinks(scene.dir.path()))
            QSKIP("no hard links here");
        // 300000 bytes, seed 3: a file large enough to be read and written in more than one piece.
        const QByteArray content = randomBytes(300000, 3);
        writeFile(scene.path("a.jpg"), content);
        // The flush of each copy comes only on removable media: the case asks for it.
        scene.folders.flushEachFile = step == "flushFile";
        // The step name as bytes, for comparing with the names the hook receives.
        const QByteArray wanted = step.toUtf8();
        // Once: for an unlink, the source's; the clean-up after it works.
        bool failed = false;
        // Where times have whole seconds the copy is read and written, to be hashed on the way: the
        // data's transfer fails there in its write.
        const bool transfer = wanted == "copyRange";
        // Fails exactly one step: the first whose name matches, or the first write when copyRange
        // is wanted, with the row's errno. Every later step gets 0. For example, in "move by link,
        // the unlink fails" the first unlink gets EACCES and later unlinks succeed.
        scene.calls->before = [&](const char *name, const char *) {
            if (failed || (wanted != name && !(transfer && qstrcmp(name, "write") == 0)))
                return 0;
            failed = true;
            return errorCode;
        };

        const FileResult result = scene.place(mode, "a.jpg", "a.jpg");

        // The error code, the reason derived from it and the text must all be those of the
        // injected error, whichever step failed.
        QCOMPARE(result.errorCode(), errorCode);
        QCOMPARE(result.reason(), expected);
        QVERIFY(result.description().endsWith(": " + reason(errorCode)));
        // Whatever step failed, Picks ends empty and the source keeps its bytes.
        QCOMPARE(entriesOf(scene.picks()), QStringList());
        QCOMPARE(contentOf(scene.path("a.jpg")), content);
    }

    // The failure of the temporary's creation is the file's, and every descriptor of the process
    // (standard error included) outlives it.
    void temporaryThatCannotBeCreatedClosesNothingElse_data()
    {
        QTest::addColumn<Medium>("medium");
        // Three rows: where a named temporary is made (createExclusive) and where an unnamed one
        // is opened (openUnnamed).
        QTest::newRow("no unnamed files") << Medium::NoUnnamedFiles;
        QTest::newRow("claims only") << Medium::ClaimsOnly;
        QTest::newRow("unnamed file") << Medium::Native;
    }
    void temporaryThatCannotBeCreatedClosesNothingElse()
    {
        QFETCH(Medium, medium);
        Scene scene(medium);
        scene.open();
        writeFile(scene.path("a.jpg"), "a");
        // Descriptors at every number up to 40, so that a wrong number closes one of them.
        std::vector<int> open;
        // dup returns the lowest free descriptor, so this loop fills every free number up to 40
        // with copies of standard error. It stops early if dup fails.
        for (int fd = ::dup(STDERR_FILENO); fd >= 0 && fd <= 40; fd = ::dup(STDERR_FILENO))
            open.push_back(fd);
        // Both ways of making a temporary fail with EMFILE, whatever the name, so the copy fails
        // at its first file it has to create.
        scene.calls->before = [](const char *step, const char *) {
            return std::string_view(step) == "createExclusive" || std::string_view(step) == "openUnnamed"
                ? EMFILE
                : 0;
        };

        const FileResult result = scene.operations.copyFile(scene.folders, "a.jpg", "a.jpg");

        QCOMPARE(result.errorCode(), EMFILE);
        // F_GETFD returns -1 on a closed descriptor, so each check shows that the number is still
        // open after the failure.
        QVERIFY(::fcntl(STDERR_FILENO, F_GETFD) >= 0);
        for (const int fd : open) {
            QVERIFY2(::fcntl(fd, F_GETFD) >= 0, qPrintable(QString::number(fd)));
            ::close(fd);
        }
        // The run's own folder descriptors must also still be open.
        QVERIFY(::fcntl(scene.folders.source(), F_GETFD) >= 0);
        QVERIFY(::fcntl(scene.folders.destination(), F_GETFD) >= 0);
        QCOMPARE(entriesOf(scene.picks()), QStringList());
    }

    void temporaryNameThatIsTakenIsNeverWrittenThrough_data()
    {
        QTest::addColumn<QString>("occupant");
        // The name is taken either by a file or by a symbolic link that points outside the scene.
        QTest::newRow("a file") << "file";
        QTest::newRow("a link to a file outside") << "link";
    }
    void temporaryNameThatIsTakenIsNeverWrittenThrough()
    {
        QFETCH(QString, occupant);
        QTemporaryDir outside(mediumFolder() + QStringLiteral("/rapiko-XXXXXX"));
        // NoUnnamedFiles makes the copy use a named temporary, and ChosenTemporaryNames makes the
        // first such name ".taken.part".
        auto calls = std::make_shared<ScriptedCalls>(Medium::NoUnnamedFiles);
        ChosenTemporaryNames operations(calls);
        operations.names = { ".taken.part" };
        QTemporaryDir dir(mediumFolder() + QStringLiteral("/rapiko-XXXXXX"));
        RunFolders folders;
        QVERIFY(operations.openFolders(folders, dir.path(), "Picks").ok());
        writeFile(dir.filePath("a.jpg"), "mine");
        writeFile(outside.filePath("secret"), "outside");
        // The occupant is put at the first temporary name. The link points to a file in a separate
        // folder.
        if (occupant == "file")
            writeFile(dir.filePath("Picks/.taken.part"), "theirs");
        else if (!makeLink(outside.filePath("secret"), dir.filePath("Picks/.taken.part")))
            QSKIP("no symbolic links here");

        const FileResult result = operations.copyFile(folders, "a.jpg", "a.jpg");

        // The copy must still succeed. With the list used up, the next temporary name comes from
        // the base class.
        QVERIFY2(result.ok(), qPrintable(result.description()));
        QCOMPARE(contentOf(dir.filePath("Picks/a.jpg")), QByteArray("mine"));
        QCOMPARE(contentOf(outside.filePath("secret")), QByteArray("outside"));
        // The occupant is untouched. For the link, contentOf follows it, so it reads "outside"
        // from the file it points to.
        QCOMPARE(contentOf(dir.filePath("Picks/.taken.part")), occupant == "file" ? "theirs" : "outside");
        // Only the occupant and the finished copy: the temporary that was used must not remain.
        QCOMPARE(entriesOf(dir.filePath("Picks")), (QStringList { ".taken.part", "a.jpg" }));
    }

    // A source cut or rewritten while it is copied (a camera still writing, a sync client) gives
    // no copy at all.
    void sourceChangedDuringCopyGivesNoCopy_data()
    {
        // Three changes on each of two media, plus one whole-second row: seven rows.
        QTest::addColumn<Medium>("medium");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("wholeSeconds");
        for (const Medium medium : { Medium::Native, Medium::ClaimsOnly }) {
            QTest::addRow("%s, cut short", nameOf(medium)) << medium << "cut" << false;
            QTest::addRow("%s, rewritten in place", nameOf(medium)) << medium << "rewritten" << false;
            QTest::addRow("%s, grown", nameOf(medium)) << medium << "grown" << false;
        }
        // Within the same second, where times have no more (exFAT, FAT).
        QTest::addRow("times in whole seconds, rewritten in place")
            << Medium::ClaimsOnly << "rewritten" << true;
    }
    void sourceChangedDuringCopyGivesNoCopy()
    {
        QFETCH(Medium, medium);
        QFETCH(QString, change);
        QFETCH(bool, wholeSeconds);
        Scene scene(medium);
        // Set before open(), as noCopyRanges is, so the scripted calls act on them from the start.
        scene.calls->wholeSeconds = wholeSeconds;
        // Read in pieces, so that the change comes after the start was copied.
        scene.calls->noCopyRanges = true;
        scene.open();
        const QString source = scene.path("clip.mp4");
        // 2 MiB, seed 11: several reads' worth, so the change comes part-way through.
        writeFile(source, randomBytes(2 << 20, 11));
        bool changed = false;
        int reads = 0;
        // On the second read step the source is changed once through a separate QFile, and the
        // read then goes on as usual. If the file cannot be opened, that read fails with EIO
        // instead. "cut" leaves 1000 bytes, "grown" appends 4 bytes, and "rewritten" overwrites 4
        // bytes at offset 100 with the size unchanged.
        scene.calls->before = [&](const char *step, const char *) {
            if (changed || std::string_view(step) != "read" || ++reads < 2)
                return 0;
            changed = true;
            QFile file(source);
            if (!file.open(QIODevice::ReadWrite))
                return EIO;
            if (change == "cut")
                file.resize(1000);
            else if (change == "grown")
                file.seek(file.size()), file.write("more");
            else
                file.seek(100), file.write("edit");
            return 0;
        };

        const FileResult result = scene.operations.copyFile(scene.folders, "clip.mp4", "clip.mp4");

        // Proves that at least two reads happened, so the change really came during the copy.
        QVERIFY(changed);
        QVERIFY(!result.ok());
        // FUSE FAT may refuse to read a file grown under it (EPERM): a failure all the same.
        if (!onMedium() || result.reason() == FileResult::Reason::ChangedWhileCopying) {
            QCOMPARE(result.reason(), FileResult::Reason::ChangedWhileCopying);
            QVERIFY(result.description().endsWith(": the file changed while it was copied"));
        }
        // Whatever the reason, a failed copy leaves Picks empty.
        QCOMPARE(entriesOf(scene.picks()), QStringList());
    }

    void holesStayHoles_data()
    {
        QTest::addColumn<Medium>("medium");
        QTest::addColumn<bool>("readAndWrite");
        QTest::addColumn<bool>("holeMap");
        // Copy ranges with a hole map, reads and writes with a hole map, and no hole map at all.
        QTest::newRow("copy ranges") << Medium::Native << false << true;
        QTest::newRow("reads and writes, hidden name") << Medium::NoUnnamedFiles << true << true;
        QTest::newRow("no map of the holes") << Medium::LinksOnly << false << false;
    }
    void holesStayHoles()
    {
        QFETCH(Medium, medium);
        QFETCH(bool, readAndWrite);
        QFETCH(bool, holeMap);
        Scene scene(medium);
        scene.calls->noCopyRanges = readAndWrite;
        scene.calls->noHoleMap = !holeMap;
        scene.open();
        const QString source = scene.path("disk.img");
        // 64 MiB, so the sparse check below compares allocated space against this length.
        const qint64 size = qint64(64) << 20;
        {
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly));
            for (const qint64 at : { qint64(0), qint64(100) << 20, size - 4096 }) {
                file.seek(at);
                // Each 4 KiB piece is seeded with its own offset, so the pieces differ and a piece
                // that lands in the wrong place changes the checksum.
                file.write(randomBytes(4096, quint32(at)));
            }
            // Ends in a hole.
            QVERIFY(file.resize(size + (1 << 20)));
        }
        // st_blocks counts 512-byte units. A source that takes up its whole length is not sparse,
        // and the case is skipped there.
        if (statusOf(source).st_blocks * 512 >= size)
            QSKIP("no sparse files here");

        const FileResult result = scene.operations.copyFile(scene.folders, "disk.img", "disk.img");

        QVERIFY2(result.ok(), qPrintable(result.description()));
        const struct stat copied = statusOf(scene.picks("disk.img"));
        QCOMPARE(copied.st_size, statusOf(source).st_size);
        // At most 1 MiB allocated to the copy: the few written pieces are copied as data and the
        // holes, the trailing one included, stay holes.
        QVERIFY2(copied.st_blocks * 512 <= 1 << 20, qPrintable(QString::number(copied.st_blocks)));
        // Same length and same hash, so the holes read back as zeros in the same places.
        QCOMPARE(checksumOf(scene.picks("disk.img")), checksumOf(source));
    }

    // A file put in a listed file's place, or a folder put in the new folder's place, is never
    // followed out of the source folder.
    void swappedEntryIsNeitherFollowedNorTaken_data()
    {
        // Each replacement for each mode: six rows.
        QTest::addColumn<SortMode>("mode");
        QTest::addColumn<QString>("replacement");
        for (const SortMode mode : { SortMode::Copy, SortMode::Move }) {
            const char *way = mode == SortMode::Copy ? "copy" : "move";
            QTest::addRow("%s, a link to a file outside", way) << mode << "link";
            QTest::addRow("%s, a folder", way) << mode << "folder";
            QTest::addRow("%s, a pipe", way) << mode << "pipe";
        }
    }
    void swappedEntryIsNeitherFollowedNorTaken()
    {
        QFETCH(SortMode, mode);
        QFETCH(QString, replacement);
        QTemporaryDir outside(mediumFolder() + QStringLiteral("/rapiko-XXXXXX"));
        writeFile(outside.filePath("secret"), "outside");
        Scene scene;
        scene.open();
        const QString source = scene.path("a.jpg");
        // Puts, at the listed name, a symbolic link to the outside file, a directory or a FIFO, in
        // place of a regular file.
        bool made = replacement == "link" ? makeLink(outside.filePath("secret"), source)
            : replacement == "folder"     ? QDir().mkdir(source)
                                          : ::mkfifo(QFile::encodeName(source).constData(), 0644) == 0;
        if (!made)
            QSKIP("cannot make that here");
        // lstat of the entry itself, to check later that it was neither moved nor replaced.
        const struct stat before = statusOf(source);

        const FilePlacement placement = placeFile(scene.operations, scene.folders, mode, source);

        // Each replacement is refused as not a regular file, and nothing reaches Picks. The inode
        // check shows that a move left the entry where it was.
        QCOMPARE(placement.result.reason(), FileResult::Reason::NotARegularFile);
        QCOMPARE(entriesOf(scene.picks()), QStringList());
        QCOMPARE(statusOf(source).st_ino, before.st_ino);
        QCOMPARE(contentOf(outside.filePath("secret")), QByteArray("outside"));
    }

    // Put in the listed file's place after it was looked at and before it is opened: what is opened is
    // checked to be the file looked at, and a pipe never holds the run up.
    void fileSwappedBeforeItIsOpenedIsNotCopied_data()
    {
        QTest::addColumn<QString>("replacement");
        // Another regular file, a link to a file outside the scene, or a FIFO.
        QTest::newRow("another file") << "file";
        QTest::newRow("a link to a file outside") << "link";
        QTest::newRow("a pipe") << "pipe";
    }
    void fileSwappedBeforeItIsOpenedIsNotCopied()
    {
        QFETCH(QString, replacement);
        QTemporaryDir outside(mediumFolder() + QStringLiteral("/rapiko-XXXXXX"));
        writeFile(outside.filePath("secret"), "outside");
        Scene scene;
        scene.open();
        const QString source = scene.path("a.jpg");
        writeFile(source, "the listed file");
        bool swapped = false;
        bool made = false;
        // On the first openForReading of a.jpg, the listed file is replaced just before the open.
        // Every step returns 0, so only the swap itself can make the copy fail.
        scene.calls->before = [&](const char *step, const char *name) {
            if (swapped || std::string_view(step) != "openForReading" || std::string_view(name) != "a.jpg")
                return 0;
            swapped = true;
            if (replacement == "file") {
                // Made before the listed one goes, so that it cannot take its inode number.
                QFile other(source + QStringLiteral(".new"));
                // 12 is the length of "another file", so made is true only if the whole content
                // was written.
                made = other.open(QIODevice::WriteOnly) && other.write("another file") == 12;
                other.close();
                made = made
                    && ::rename(QFile::encodeName(other.fileName()).constData(),
                           QFile::encodeName(source).constData())
                        == 0;
            } else {
                // The listed file is removed first, and then a link or a FIFO is made at its name.
                made = QFile::remove(source)
                    && (replacement == "link" ? makeLink(outside.filePath("secret"), source)
                                              : ::mkfifo(QFile::encodeName(source).constData(), 0644) == 0);
            }
            return 0;
        };

        const FileResult result = scene.operations.copyFile(scene.folders, "a.jpg", "a.jpg");

        QVERIFY(swapped);
        // Checked after the call, because whether the swap worked is only known once the hook has
        // run.
        if (!made)
            QSKIP("cannot make that here");
        // Any failure is accepted here; the reason is not checked.
        QVERIFY(!result.ok());
        QCOMPARE(entriesOf(scene.picks()), QStringList());
        QCOMPARE(contentOf(outside.filePath("secret")), QByteArray("outside"));
    }

    void swappedDestinationIsNeverWrittenThrough_data()
    {
        QTest::addColumn<SortMode>("mode");
        // Both modes on Native and ClaimsOnly: four rows.
        QTest::addColumn<Medium>("medium");
        for (const SortMode mode : { SortMode::Copy, SortMode::Move }) {
            for (const Medium medium : { Medium::Native, Medium::ClaimsOnly })
                QTest::addRow("%s, %s", mode == SortMode::Copy ? "copy" : "move", nameOf(medium))
                    << mode << medium;
        }
    }
    void swappedDestinationIsNeverWrittenThrough()
    {
        QFETCH(SortMode, mode);
        QFETCH(Medium, medium);
        QTemporaryDir outside(mediumFolder() + QStringLiteral("/rapiko-XXXXXX"));
        // Made by hand, not through a Scene, because the run opens the folders itself in runSort.
        auto calls = std::make_shared<ScriptedCalls>(medium);
        QTemporaryDir dir(mediumFolder() + QStringLiteral("/rapiko-XXXXXX"));
        QStringList sources;
        for (const char *name : { "a.jpg", "b.jpg", "c.jpg" }) {
            sources.append(dir.filePath(name));
            writeFile(sources.last(), name);
        }
        // After the first file, another program puts a link to a folder outside in the new folder's place.
        int files = 0;
        bool swapped = false;
        // The third status step renames Picks to Picks-away and puts a symbolic link to the
        // outside folder at "Picks". swapped keeps it from happening twice.
        calls->before = [&](const char *step, const char *) {
            if (std::string_view(step) == "status" && ++files == 3 && !swapped) {
                swapped = QDir(dir.path()).rename("Picks", "Picks-away")
                    && makeLink(outside.path(), dir.filePath("Picks"));
            }
            return 0;
        };

        // The shared_ptr is a temporary that lives until the end of the full expression, so the
        // FileOperations outlives the runSort call.
        const SortRunOutcome outcome = runSort(*std::make_shared<FileOperations>(calls),
            SortRunRequest { mode, dir.path(), QStringLiteral("Picks"), sources });

        if (!swapped)
            QSKIP("no symbolic links here");
        // Every file succeeds, the outside folder stays empty, and all three are found in
        // Picks-away. The run kept writing into the folder it had opened, not into whatever took
        // its name.
        QCOMPARE(outcome.succeeded, sources);
        QCOMPARE(entriesOf(outside.path()), QStringList());
        QCOMPARE(entriesOf(dir.filePath("Picks-away")), (QStringList { "a.jpg", "b.jpg", "c.jpg" }));
    }

    void setUserIdSourceGivesAPlainCopy()
    {
        Scene scene;
        scene.open();
        writeFile(scene.path("tool"), "#!/bin/sh\n");
        if (::chmod(QFile::encodeName(scene.path("tool")).constData(), 06755) != 0
            || (statusOf(scene.path("tool")).st_mode & 06000) != 06000)
            QSKIP("no set-user-ID bits here");
        QVERIFY(scene.operations.copyFile(scene.folders, "tool", "tool").ok());
        // The 07777 mask includes the set-ID bits, so the copy must have lost both and kept 0755.
        QCOMPARE(int(statusOf(scene.picks("tool")).st_mode & 07777), 0755);
    }

    void existence_data()
    {
        // Each row names an entry in Picks and says whether entryExists and directoryExists should
        // find it.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("entry");
        QTest::addColumn<bool>("directory");
        QTest::newRow("nothing") << "absent" << false << false;
        QTest::newRow("regular file") << "file" << true << false;
        QTest::newRow("directory") << "folder" << true << true;
        QTest::newRow("link to a directory is not followed") << "link-to-folder" << true << false;
        QTest::newRow("dangling link") << "dangling" << true << false;
    }
    void existence()
    {
        QFETCH(QString, name);
        QFETCH(bool, entry);
        QFETCH(bool, directory);
        Scene scene;
        scene.open();
        writeFile(scene.picks("file"), "x");
        QVERIFY(QDir().mkdir(scene.picks("folder")));
        if (!makeLink(scene.picks("folder"), scene.picks("link-to-folder"))
            || !makeLink(scene.picks("absent"), scene.picks("dangling")))
            QSKIP("no symbolic links here");

        // entryExists takes a name within the destination folder and directoryExists a full path.
        // A link to a folder is an entry but not a directory, because it is not followed.
        const Existence inFolder = scene.operations.entryExists(scene.folders, name);
        const Existence byPath = scene.operations.directoryExists(scene.picks(name));
        QVERIFY(inFolder.result.ok() && byPath.result.ok());
        QCOMPARE(inFolder.exists, entry);
        QCOMPARE(byPath.exists, directory);
        // A path below a regular file is answered as not existing, with a result that is ok rather
        // than an error.
        const Existence below = scene.operations.directoryExists(scene.picks("file/x"));
        QVERIFY(below.result.ok() && !below.exists);
        // 256 ASCII characters are 256 bytes, beyond the 255-byte name limit of common file
        // systems. An error result is expected, not a plain "does not exist".
        const Existence tooLong = scene.operations.entryExists(scene.folders, QString(256, u'a'));
        QCOMPARE(tooLong.result.errorCode(), ENAMETOOLONG);
    }

    void openingTheFolders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("errorCode");
        QTest::addColumn<QString>("description");
        // The description's %1 takes the full path of the folder that the row names. "new" expects
        // no error and no description.
        QTest::newRow("new") << "Trip" << 0 << "";
        QTest::newRow("directory there") << "existing" << EEXIST << "Cannot create directory %1";
        QTest::newRow("regular file there") << "file" << EEXIST << "Cannot create directory %1";
        QTest::newRow("not recursive") << "missing/Trip" << ENOENT << "Cannot create directory %1";
        QTest::newRow("swapped for a link at once") << "swapped" << ENOTDIR << "Cannot open folder %1";
    }
    void openingTheFolders()
    {
        QFETCH(QString, name);
        QFETCH(int, errorCode);
        QFETCH(QString, description);
        QTemporaryDir dir(mediumFolder() + QStringLiteral("/rapiko-XXXXXX"));
        QVERIFY(QDir(dir.path()).mkdir("existing"));
        writeFile(dir.filePath("file"), "x");
        // Default-constructed, with no medium given.
        auto calls = std::make_shared<ScriptedCalls>();
        // When the run opens "swapped", it is renamed to "away" and a symbolic link to it is put
        // at the old name. If the link cannot be made, the step fails with ENOTDIR, so the row
        // expects the same error either way.
        calls->before = [&](const char *step, const char *folder) {
            if (std::string_view(step) == "openFolder" && std::string_view(folder) == "swapped") {
                QDir(dir.path()).rename("swapped", "away");
                if (!makeLink(dir.filePath("away"), dir.filePath("swapped")))
                    return ENOTDIR;
            }
            return 0;
        };
        FileOperations operations(calls);
        RunFolders folders;

        const FileResult result = operations.openFolders(folders, dir.path(), name);

        QCOMPARE(result.errorCode(), errorCode);
        // On failure the full description is fixed; on success the folder exists and a destination
        // descriptor is held.
        if (errorCode)
            QCOMPARE(result.description(), description.arg(dir.filePath(name)) + ": " + reason(errorCode));
        else
            QVERIFY(QFileInfo(dir.filePath(name)).isDir() && folders.destination() >= 0);
        // In the "regular file there" row the file must come through the failed create unchanged.
        QCOMPARE(contentOf(dir.filePath("file")), QByteArray("x"));
    }

    void placeFileNumbersTakenNames_data()
    {
        // Both modes on every medium. Two later data functions reuse these rows.
        QTest::addColumn<SortMode>("mode");
        QTest::addColumn<Medium>("medium");
        for (const SortMode mode : { SortMode::Copy, SortMode::Move }) {
            for (const Medium medium : allMedia)
                QTest::addRow("%s, %s", mode == SortMode::Copy ? "copy" : "move", nameOf(medium))
                    << mode << medium;
        }
    }
    void placeFileNumbersTakenNames()
    {
        QFETCH(SortMode, mode);
        QFETCH(Medium, medium);
        Scene scene(medium);
        scene.open();
        writeFile(scene.path("photo.jpg"), "mine");
        // The plain name is taken by a file and "photo (1).jpg" by a directory, so the first free
        // name is "photo (2).jpg".
        QVERIFY(QDir().mkdir(scene.picks("photo (1).jpg")));
        writeFile(scene.picks("photo.jpg"), "theirs");

        const FilePlacement placement
            = placeFile(scene.operations, scene.folders, mode, scene.path("photo.jpg"));

        QVERIFY2(placement.result.ok(), qPrintable(placement.result.description()));
        QCOMPARE(placement.target, scene.picks("photo (2).jpg"));
        QCOMPARE(contentOf(placement.target), QByteArray("mine"));
        QCOMPARE(contentOf(scene.picks("photo.jpg")), QByteArray("theirs"));
        // The source remains only when it was copied.
        QCOMPARE(QFileInfo::exists(scene.path("photo.jpg")), mode == SortMode::Copy);
        QCOMPARE(entriesOf(scene.picks()), (QStringList { "photo (1).jpg", "photo (2).jpg", "photo.jpg" }));
    }

    // Another program creates a file at the chosen name just before each of the first two writes.
    void targetAppearingBeforeTheWriteTakesNextName_data() { placeFileNumbersTakenNames_data(); }
    void targetAppearingBeforeTheWriteTakesNextName()
    {
        QFETCH(SortMode, mode);
        QFETCH(Medium, medium);
        Scene scene(medium);
        scene.open();
        writeFile(scene.path("a.jpg"), "mine");
        // Each name is looked at, then the source: the intruder comes in between.
        int intrusions = 0;
        bool atTarget = true;
        QString target;
        // Status steps alternate: first the target name, then the source. On a target step the
        // name is noted, and on the source step that follows an intruder is written at the noted
        // name, twice in all. Trace: a.jpg is noted and taken, then "a (1).jpg" is noted and
        // taken, then "a (2).jpg" is noted and left free.
        scene.calls->before = [&](const char *step, const char *name) {
            if (std::string_view(step) != "status")
                return 0;
            if (atTarget)
                target = QString::fromUtf8(name);
            else if (intrusions++ < 2)
                writeFile(scene.picks(target), "intruder");
            atTarget = !atTarget;
            return 0;
        };

        const FilePlacement placement = placeFile(scene.operations, scene.folders, mode, scene.path("a.jpg"));

        QVERIFY2(placement.result.ok(), qPrintable(placement.result.description()));
        // The placement ends on the third name it tried, and both intruders keep their content.
        QCOMPARE(placement.target, scene.picks("a (2).jpg"));
        QCOMPARE(entriesOf(scene.picks()), (QStringList { "a (1).jpg", "a (2).jpg", "a.jpg" }));
        QCOMPARE(contentOf(scene.picks("a.jpg")), QByteArray("intruder"));
        QCOMPARE(contentOf(scene.picks("a (1).jpg")), QByteArray("intruder"));
        QCOMPARE(contentOf(scene.picks("a (2).jpg")), QByteArray("mine"));
    }

    void fileFailsWhenNoNameIsFree_data()
    {
        QTest::addColumn<SortMode>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("takenNames");
        QTest::addColumn<int>("errorCode");
        QTest::addColumn<QString>("placedAs");
        // 251 + 4 = 255 characters, one name at the longest that common file systems allow.
        const QString longest = QString(251, u'a') + ".jpg";
        for (const SortMode mode : { SortMode::Copy, SortMode::Move }) {
            const char *way = mode == SortMode::Copy ? "copy" : "move";
            // With photo.jpg and "photo (1)" to "photo (999)" taken, 1000 names in all, the file
            // is expected at "photo (1000).jpg". With 1001 taken, EEXIST is expected, so numbering
            // stops at 1000.
            QTest::addRow("%s, plain and (1) to (999) taken", way)
                << mode << "photo.jpg" << 1000 << 0 << "photo (1000).jpg";
            QTest::addRow("%s, all 1001 names taken", way) << mode << "photo.jpg" << 1001 << EEXIST << "";
            // Only the long name itself is taken; adding " (1)" would give 259 bytes, so
            // ENAMETOOLONG is expected.
            QTest::addRow("%s, 255-byte name cannot take a number", way)
                << mode << longest << 1 << ENAMETOOLONG << "";
        }
    }
    void fileFailsWhenNoNameIsFree()
    {
        QFETCH(SortMode, mode);
        QFETCH(QString, name);
        QFETCH(int, takenNames);
        QFETCH(int, errorCode);
        QFETCH(QString, placedAs);
        // Rows that create a thousand or more files are skipped on the medium.
        if (takenNames > 1 && onMedium())
            QSKIP("a thousand files take many minutes on a FUSE card");
        Scene scene;
        scene.open();
        writeFile(scene.path(name), "mine");
        // The first taken name is the source's own name, and the others are numbered "photo
        // (n).jpg".
        for (int n = 0; n < takenNames; ++n)
            writeFile(scene.picks(n == 0 ? name : QStringLiteral("photo (%1).jpg").arg(n)), "theirs");

        const FilePlacement placement = placeFile(scene.operations, scene.folders, mode, scene.path(name));

        // FUSE FAT answers EPERM to a name that is too long.
        if (errorCode == ENAMETOOLONG && onMedium())
            QVERIFY(!placement.result.ok());
        else
            QCOMPARE(placement.result.errorCode(), errorCode);
        // The taken names all stay, plus one more entry only when the file was placed.
        QCOMPARE(entriesOf(scene.picks()).size(), takenNames + (errorCode ? 0 : 1));
        // The occupant of the plain name is never replaced.
        QCOMPARE(contentOf(scene.picks(name)), QByteArray("theirs"));
        if (errorCode) {
            QVERIFY(!placement.result.description().isEmpty());
            QCOMPARE(contentOf(scene.path(name)), QByteArray("mine"));
        } else {
            QCOMPARE(placement.target, scene.picks(placedAs));
            QCOMPARE(contentOf(placement.target), QByteArray("mine"));
        }
    }

    // Files that fail are skipped with their reasons; the others go on, in order, and nothing is
    // lost. A run that placed nothing takes its folder away again.
    void runReportsEachFailure_data()
    {
        // Two rows per medium where only failing.jpg fails, and two where a.jpg and c.jpg fail
        // too, so that nothing is placed.
        QTest::addColumn<SortMode>("mode");
        QTest::addColumn<Medium>("medium");
        QTest::addColumn<int>("injectedError");
        QTest::addColumn<bool>("allFail");
        for (const Medium medium : { Medium::Native, Medium::ClaimsOnly }) {
            QTest::addRow("copy, disk full, %s", nameOf(medium))
                << SortMode::Copy << medium << ENOSPC << false;
            QTest::addRow("move, bind mount, %s", nameOf(medium))
                << SortMode::Move << medium << EXDEV << false;
            QTest::addRow("copy, nothing placed, %s", nameOf(medium))
                << SortMode::Copy << medium << EIO << true;
            QTest::addRow("move, nothing placed, %s", nameOf(medium))
                << SortMode::Move << medium << EPERM << true;
        }
    }
    void runReportsEachFailure()
    {
        QFETCH(SortMode, mode);
        QFETCH(Medium, medium);
        QFETCH(int, injectedError);
        QFETCH(bool, allFail);
        QTemporaryDir dir(mediumFolder() + QStringLiteral("/rapiko-XXXXXX"));
        // Not in name order, so the order checks below show that the run keeps the order of the
        // request.
        const QStringList names { "c.jpg", "gone.jpg", "renamed.jpg", "failing.jpg", "a.jpg" };
        QStringList sources;
        for (const QString &name : names) {
            sources.append(dir.filePath(name));
            writeFile(sources.last(), name.toUtf8());
        }
        // gone.jpg is deleted and renamed.jpg moved away, and both are expected to fail as Gone.
        QVERIFY(QFile::remove(dir.filePath("gone.jpg")));
        QVERIFY(QFile::rename(dir.filePath("renamed.jpg"), dir.filePath("elsewhere.jpg")));
        auto calls = std::make_shared<ScriptedCalls>(medium);
        auto operations = std::make_shared<FailingWrites>(calls);
        // failing.jpg always fails. allFail adds the two remaining files, so all five fail.
        operations->failing = { { "failing.jpg", injectedError } };
        if (allFail)
            operations->failing.insert({ { "a.jpg", injectedError }, { "c.jpg", injectedError } });

        const SortRunOutcome outcome
            = runToEnd(operations, SortRunRequest { mode, dir.path(), QStringLiteral("Picks"), sources });

        QVERIFY(outcome.destinationFolder.ok());
        QHash<QString, FileResult::Reason> failed;
        for (const FileFailure &failure : outcome.failed)
            failed.insert(failure.sourcePath.section(u'/', -1), failure.result.reason());
        // The reason the injected error is expected to map to, so the table holds for each errno
        // used.
        const FileResult::Reason injected = FileResult::reasonFor(injectedError);
        QHash<QString, FileResult::Reason> expected { { "gone.jpg", FileResult::Reason::Gone },
            { "renamed.jpg", FileResult::Reason::Gone }, { "failing.jpg", injected } };
        if (allFail)
            expected.insert({ { "a.jpg", injected }, { "c.jpg", injected } });
        QCOMPARE(failed, expected);
        // The folder is taken away only when no file was placed.
        QCOMPARE(outcome.destinationRemoved, allFail);
        QCOMPARE(QFileInfo::exists(dir.filePath("Picks")), !allFail);
        if (allFail) {
            // Failures are listed in request order, so the first is c.jpg, the first source.
            QCOMPARE(outcome.failed.front().sourcePath, sources.front());
            return;
        }
        // The two that succeed, in request order: c.jpg before a.jpg.
        QCOMPARE(outcome.succeeded, (QStringList { dir.filePath("c.jpg"), dir.filePath("a.jpg") }));
        QCOMPARE(entriesOf(dir.filePath("Picks")), (QStringList { "a.jpg", "c.jpg" }));
        QCOMPARE(contentOf(dir.filePath("Picks/c.jpg")), QByteArray("c.jpg"));
        QCOMPARE(contentOf(dir.filePath("failing.jpg")), QByteArray("failing.jpg"));
        QCOMPARE(contentOf(dir.filePath("elsewhere.jpg")), QByteArray("renamed.jpg"));
        // a.jpg remains in the source folder only when it was copied.
        QCOMPARE(QFileInfo::exists(dir.filePath("a.jpg")), mode == SortMode::Copy);
    }

    // "Copied" means on the medium: one flush of the file system at the end of a copy run, and
    // each file on its own before it takes its name where a card may be pulled.
    void copiesReachTheMediumBeforeTheRunEnds_data()
    {
        QTest::addColumn<SortMode>("mode");
        QTest::addColumn<bool>("removable");
        QTest::addColumn<int>("flushFailure");
        // Copy runs on fixed and removable media, a move run, and a copy run whose flush of the
        // file system fails.
        QTest::newRow("copy, fixed disk") << SortMode::Copy << false << 0;
        QTest::newRow("copy, removable") << SortMode::Copy << true << 0;
        QTest::newRow("move") << SortMode::Move << false << 0;
        QTest::newRow("copy, the flush fails") << SortMode::Copy << false << EIO;
    }
    void copiesReachTheMediumBeforeTheRunEnds()
    {
        QFETCH(SortMode, mode);
        QFETCH(bool, removable);
        QFETCH(int, flushFailure);
        // Scripted calls whose answer to the removable check is set by the row, to drive whether
        // each file is flushed.
        class Removable : public ScriptedCalls
        {
        public:
            bool removable = false;
            bool isRemovableMedium(int) override { return removable; }
        };
        auto calls = std::make_shared<Removable>();
        calls->removable = removable;
        // The flush of the file system returns the row's errno; 0 lets it succeed. No other step
        // is scripted.
        calls->before = [&](const char *step, const char *) {
            return std::string_view(step) == "flushFileSystem" ? flushFailure : 0;
        };
        QTemporaryDir dir(mediumFolder() + QStringLiteral("/rapiko-XXXXXX"));
        QStringList sources;
        for (const char *name : { "a.jpg", "b.jpg", "c.jpg" }) {
            sources.append(dir.filePath(name));
            writeFile(sources.last(), name);
        }
        FileOperations operations(calls);

        const SortRunOutcome outcome
            = runSort(operations, SortRunRequest { mode, dir.path(), QStringLiteral("Picks"), sources });

        const bool copy = mode == SortMode::Copy;
        // One flush of the file system for a copy run and none for a move. Each of the three files
        // is flushed only on removable media.
        QCOMPARE(calls->fileSystemFlushes, copy ? 1 : 0);
        QCOMPARE(calls->fileFlushes, removable ? 3 : 0);
        // When the final flush fails, all three files are reported failed with DriveError, and
        // none succeeded.
        QCOMPARE(outcome.succeeded.size(), flushFailure ? 0 : 3);
        QCOMPARE(outcome.failed.size(), flushFailure ? 3 : 0);
        if (flushFailure)
            QCOMPARE(outcome.failed.front().result.reason(), FileResult::Reason::DriveError);
    }

    // A raw with its edits and its JPEG, every name taken once in the folder: the four take one number.
    void groupTakesOneNumber_data() { placeFileNumbersTakenNames_data(); }
    void groupTakesOneNumber()
    {
        QFETCH(SortMode, mode);
        QFETCH(Medium, medium);
        QTemporaryDir dir(mediumFolder() + QStringLiteral("/rapiko-XXXXXX"));
        // Four members of one group; the JPEG's name is lower-case, with an upper-case extension.
        const QStringList group { "IMG_0412.CR2", "IMG_0412.xmp", "IMG_0412.CR2.xmp", "img_0412.JPG" };
        QVERIFY(QDir(dir.path()).mkdir("Picks"));
        // Each file is written in the source folder. Every member of the group also has an
        // occupant of its own name in Picks, and solo.jpg does not.
        for (const QString &name : group + QStringList { "solo.jpg" }) {
            writeFile(dir.filePath(name), "mine: " + name.toUtf8());
            if (name != u"solo.jpg")
                writeFile(dir.filePath("Picks/" + name), "theirs");
        }
        // An index over the five paths, with "cr2" and "jpg" as extensions. The request's
        // companions are taken from it for the two sources.
        const CompanionIndex index({ dir.filePath(group[0]), dir.filePath(group[1]), dir.filePath(group[2]),
                                       dir.filePath(group[3]), dir.filePath("solo.jpg") },
            { "cr2", "jpg" });
        const QStringList sources { dir.filePath("IMG_0412.CR2"), dir.filePath("solo.jpg") };
        SortRunRequest request { mode, dir.path(), QStringLiteral("Picks"), sources, true };
        request.companions = index.groups(sources, true, true);

        const SortRunOutcome outcome
            = runToEnd(std::make_shared<FileOperations>(std::make_shared<ScriptedCalls>(medium)), request);

        QCOMPARE(outcome.failed.size(), 0);
        QCOMPARE(outcome.succeeded, sources);
        // The three members other than the raw, listed in this order.
        QCOMPARE(outcome.companionsPlaced,
            (QStringList { dir.filePath("IMG_0412.xmp"), dir.filePath("IMG_0412.CR2.xmp"),
                dir.filePath("img_0412.JPG") }));
        // Each member takes the same number, put after the shared stem, so "IMG_0412.CR2.xmp"
        // becomes "IMG_0412 (1).CR2.xmp".
        const QStringList numbered { "IMG_0412 (1).CR2", "IMG_0412 (1).xmp", "IMG_0412 (1).CR2.xmp",
            "img_0412 (1).JPG" };
        QStringList expected = group + numbered + QStringList { "solo.jpg" };
        expected.sort();
        QCOMPARE(entriesOf(dir.filePath("Picks")), expected);
        // Each numbered copy holds that member's own content, the occupants keep "theirs", and a
        // source remains only in copy mode.
        for (qsizetype i = 0; i < group.size(); ++i) {
            QCOMPARE(contentOf(dir.filePath("Picks/" + numbered[i])), "mine: " + group[i].toUtf8());
            QCOMPARE(contentOf(dir.filePath("Picks/" + group[i])), QByteArray("theirs"));
            QCOMPARE(QFileInfo::exists(dir.filePath(group[i])), mode == SortMode::Copy);
        }
    }

    // Each member is placed whole or not at all, on its own: a raw that fails keeps its edits with it,
    // an edit that fails or is gone stays or is reported, and one whose name is taken meanwhile takes
    // the next.
    void groupMembersFailAlone_data()
    {
        // Four cases per mode: a raw fails, an edit fails, an edit is gone, and an edit's name is
        // taken. Each row lists the entries expected in Picks and the sources expected to fail.
        QTest::addColumn<SortMode>("mode");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("gone");
        QTest::addColumn<QString>("intruder");
        QTest::addColumn<QStringList>("placed");
        QTest::addColumn<QStringList>("failed");
        for (const SortMode mode : { SortMode::Copy, SortMode::Move }) {
            const char *way = mode == SortMode::Copy ? "copy" : "move";
            QTest::addRow("%s, the raw fails: its edits stay", way)
                << mode << "A.CR2"
                << ""
                << "" << QStringList { "B.CR2", "B.xmp" } << QStringList { "A.CR2" };
            QTest::addRow("%s, an edit fails", way)
                << mode << "A.xmp"
                << ""
                << "" << QStringList { "A.CR2", "A.CR2.xmp", "B.CR2", "B.xmp" } << QStringList { "A.xmp" };
            QTest::addRow("%s, an edit is gone", way)
                << mode << ""
                << "A.CR2.xmp"
                << "" << QStringList { "A.CR2", "A.xmp", "B.CR2", "B.xmp" } << QStringList { "A.CR2.xmp" };
            QTest::addRow("%s, an edit's name is taken meanwhile", way)
                << mode << ""
                << ""
                << "A.xmp" << QStringList { "A (1).xmp", "A.CR2", "A.CR2.xmp", "A.xmp", "B.CR2", "B.xmp" }
                << QStringList();
        }
    }
    void groupMembersFailAlone()
    {
        QFETCH(SortMode, mode);
        QFETCH(QString, failing);
        QFETCH(QString, gone);
        QFETCH(QString, intruder);
        QFETCH(QStringList, placed);
        QFETCH(QStringList, failed);
        // Writes an intruder at a member's target just before that member's copy or move.
        // std::exchange clears intruder, so this happens only once.
        class Intruding : public FailingWrites
        {
        public:
            using FailingWrites::FailingWrites;
            QString intruder;
            FileResult moveFile(
                RunFolders &folders, const QString &source, const QString &target, MoveWay way) override
            {
                intrude(folders, source, target);
                return FailingWrites::moveFile(folders, source, target, way);
            }
            FileResult copyFile(RunFolders &folders, const QString &source, const QString &target) override
            {
                intrude(folders, source, target);
                return FailingWrites::copyFile(folders, source, target);
            }

        private:
            void intrude(RunFolders &folders, const QString &source, const QString &target)
            {
                // The target is a name within the destination folder, so it is joined to the
                // destination path to get the file to write.
                if (source == intruder && std::exchange(intruder, QString()) == source)
                    writeFile(folders.destinationPath() + u'/' + target, "intruder");
            }
        };
        // The default temporary folder, not the medium folder.
        QTemporaryDir dir;
        QStringList paths;
        for (const char *name : { "A.CR2", "A.CR2.xmp", "A.xmp", "B.CR2", "B.xmp" }) {
            paths.append(dir.filePath(name));
            writeFile(paths.last(), name);
        }
        // Indexed with only "cr2" as the raw extension; both raws are sources.
        const CompanionIndex index(paths, { "cr2" });
        const QStringList sources { dir.filePath("A.CR2"), dir.filePath("B.CR2") };
        SortRunRequest request { mode, dir.path(), QStringLiteral("Picks"), sources };
        request.companions = index.groups(sources, true, true);
        auto operations = std::make_shared<Intruding>();
        if (!failing.isEmpty())
            operations->failing.insert(failing, EIO);
        operations->intruder = intruder;
        if (!gone.isEmpty())
            QVERIFY(QFile::remove(dir.filePath(gone)));

        const SortRunOutcome outcome = runToEnd(operations, request);

        QStringList failedNames;
        for (const FileFailure &failure : outcome.failed)
            failedNames.append(failure.sourcePath.section(u'/', -1));
        QCOMPARE(failedNames, failed);
        QCOMPARE(entriesOf(dir.filePath("Picks")), placed);
        for (const QString &name : placed) {
            // Each placed file holds its source's name, so " (1)" is removed to get the expected
            // content. A.xmp holds "intruder" in the row where its name was taken.
            QCOMPARE(contentOf(dir.filePath("Picks/" + name)),
                name == u"A.xmp" && !intruder.isEmpty() ? QByteArray("intruder")
                                                        : QString(name).remove(" (1)").toUtf8());
        }
        // Whatever was not placed is still where it was.
        for (const QString &path : paths) {
            // A gone file does not exist. Otherwise a source remains in copy mode, or in move mode
            // when it was not placed. The intruder's source counts as placed, since it went to "A
            // (1).xmp".
            const QString name = path.section(u'/', -1);
            const bool wasPlaced = placed.contains(name) || name == intruder;
            QCOMPARE(QFileInfo::exists(path), name != gone && (mode == SortMode::Copy || !wasPlaced));
        }
    }

    // What a killed run leaves is cleared by the next run into its folder: hidden temporaries and
    // claims go, and a move left under both names is finished. Files of the person stay.
    void leftoversOfAKilledRunAreCleared()
    {
        QTemporaryDir dir(mediumFolder() + QStringLiteral("/rapiko-XXXXXX"));
        QVERIFY(QDir(dir.path()).mkdir("Picks"));
        // A hidden partial copy left by a killed run.
        writeFile(dir.filePath("Picks/.rapiko-copy-1x2y.part"), "half a cop");
        // A claim of b.jpg killed before b.jpg was put over it.
        writeFile(dir.filePath("Picks/b.jpg"), "");
        // A hidden, empty claim entry, left beside the empty b.jpg it claimed.
        writeFile(dir.filePath("Picks/.rapiko-claim-c0f271a5d6dd7b8c-c0f271a5d6dd7b8c"), "");
        // A claim of e.jpg whose file had been put over it.
        writeFile(dir.filePath("Picks/e.jpg"), "");
        writeFile(dir.filePath("Picks/.rapiko-claim-6588c7d1d367c875-6588c7d1d367c875"), "");
        writeFile(dir.filePath("Picks/.hidden"), "the person's");
        writeFile(dir.filePath("Picks/mine.jpg"), "the person's");
        writeFile(dir.filePath("b.jpg"), "b");
        writeFile(dir.filePath("c.jpg"), "c");
        writeFile(dir.filePath("d.jpg"), "d");
        writeFile(dir.filePath("Picks/c.jpg"), "theirs");
        // An edit of a group that took a number, left under both names.
        writeFile(dir.filePath("g.CR2.xmp"), "g");
        // Hard links give one file two names, one in the source folder and one in Picks, as an
        // unfinished move leaves it. The && stops at the first link that fails, and then links is
        // false and those names are not expected to change.
        const bool links = ::link(QFile::encodeName(dir.filePath("g.CR2.xmp")).constData(),
                               QFile::encodeName(dir.filePath("Picks/g (1).CR2.xmp")).constData())
                == 0
            && ::link(QFile::encodeName(dir.filePath("c.jpg")).constData(),
                   QFile::encodeName(dir.filePath("Picks/c (1).jpg")).constData())
                == 0
            && ::link(QFile::encodeName(dir.filePath("d.jpg")).constData(),
                   QFile::encodeName(dir.filePath("Picks/d.jpg")).constData())
                == 0;
        FileOperations operations;

        // A move run with no sources, opening Picks that already exists, so only the clearing
        // runs.
        const SortRunOutcome outcome = runSort(
            operations, SortRunRequest { SortMode::Move, dir.path(), QStringLiteral("Picks"), {}, true });

        QVERIFY(outcome.destinationFolder.ok());
        QVERIFY(!outcome.destinationRemoved);
        // The partial copy, both claims and the empty b.jpg are gone from Picks. e.jpg, the
        // person's files and the occupant c.jpg stay.
        QStringList expected { ".hidden", "c.jpg", "e.jpg", "mine.jpg" };
        if (links)
            expected << "c (1).jpg"
                     << "d.jpg"
                     << "g (1).CR2.xmp";
        expected.sort();
        QCOMPARE(entriesOf(dir.filePath("Picks")), expected);
        // With links, the source names of c.jpg, d.jpg and g.CR2.xmp are removed, which finishes
        // the moves. b.jpg stays in the source folder.
        QCOMPARE(entriesOf(dir.path()),
            (QStringList { "Picks", "b.jpg" })
                + (links ? QStringList() : QStringList { "c.jpg", "d.jpg", "g.CR2.xmp" }));
        QCOMPARE(contentOf(dir.filePath("Picks/c.jpg")), QByteArray("theirs"));
        if (links)
            QCOMPARE(statusOf(dir.filePath("Picks/d.jpg")).st_nlink, nlink_t(1));
    }

    // The run works off the interface thread: no file step runs there, and its events go on.
    void interfaceThreadStaysLiveDuringRun()
    {
        QTemporaryDir dir(mediumFolder() + QStringLiteral("/rapiko-XXXXXX"));
        QStringList sources;
        // FUSE FAT takes seconds per file in a folder of hundreds.
        const int count = onMedium() ? 100 : 10000;
        for (int i = 0; i < count; ++i) {
            // Names from IMG_00000.JPG, zero-padded to five digits, so they sort in creation
            // order.
            sources.append(dir.filePath(QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0'))));
            writeFile(sources.last(), QByteArray::number(i));
        }
        auto calls = std::make_shared<ScriptedCalls>();
        const QThread *interfaceThread = QThread::currentThread();
        // Atomic, because the hook can run on threads other than this one.
        std::atomic<int> stepsOnInterfaceThread = 0;
        calls->before = [&](const char *, const char *) {
            if (QThread::currentThread() == interfaceThread)
                ++stepsOnInterfaceThread;
            return 0;
        };
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        int ticks = 0;
        QTimer ticker;
        // A 1 ms timer. Each tick records the time since the one before, so longestGap is the
        // longest the event loop went without handling it.
        ticker.setInterval(1);
        connect(&ticker, &QTimer::timeout, this, [&] {
            longestGap = std::max(longestGap, sinceTick.restart());
            ++ticks;
        });
        QElapsedTimer runTime;
        runTime.start();
        sinceTick.start();
        ticker.start();

        const SortRunOutcome outcome = runToEnd(std::make_shared<FileOperations>(calls),
            SortRunRequest { SortMode::Move, dir.path(), QStringLiteral("Picks"), sources });

        ticker.stop();
        // The time since the last tick counts too, in case the run ended during a stall.
        longestGap = std::max(longestGap, sinceTick.elapsed());
        QCOMPARE(outcome.succeeded.size(), count);
        // Every file moved, and no scripted step ran on the interface thread.
        QCOMPARE(stepsOnInterfaceThread.load(), 0);
        // Figures only: a machine busy with other work delays the timer itself.
        qInfo("run of %d moves: %lld ms, %d ticks, longest gap %lld ms", count, runTime.elapsed(), ticks,
            longestGap);
    }
};

// A main function with a QCoreApplication and no GUI, running every private slot of the class.
QTEST_GUILESS_MAIN(FileOperationsTest)
#include "tst_fileoperations.moc"
