#include "boundedwait.h"
#include "fileoperations.h"
#include "nativefiles.h"
#include "sortrun.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

using namespace Rapiko;

namespace {

QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char &b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::NewOnly), qPrintable(path));
    QCOMPARE(file.write(content), content.size());
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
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

QString reason(int errorCode)
{
    return QString::fromStdString(std::generic_category().message(errorCode));
}

struct stat statusOf(const QString &path)
{
    struct stat status
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

// Copies through a hidden temporary name, as on file systems without unnamed files.
class HiddenNameCopies : public FileOperations
{
protected:
    int openUnnamedFile(const QByteArray &) override { return -EOPNOTSUPP; }
};

std::unique_ptr<FileOperations> operationsCopyingThrough(bool hiddenName)
{
    if (hiddenName)
        return std::make_unique<HiddenNameCopies>();
    return std::make_unique<FileOperations>();
}

// Another program that creates a file at the chosen name just before the write.
class Intruder : public FileOperations
{
public:
    bool hiddenName = false;
    int intrusions = 1;

    FileResult copyFile(const QString &source, const QString &target) override
    {
        intrude(target);
        return FileOperations::copyFile(source, target);
    }
    FileResult moveFile(const QString &source, const QString &target) override
    {
        intrude(target);
        return FileOperations::moveFile(source, target);
    }

protected:
    int openUnnamedFile(const QByteArray &directory) override
    {
        return hiddenName ? -EOPNOTSUPP : FileOperations::openUnnamedFile(directory);
    }

private:
    void intrude(const QString &target)
    {
        if (intrusions-- > 0)
            writeFile(target, "intruder");
    }
};

// Fails the writes of chosen sources with a chosen error, as a full disk or a bind
// mount would.
class FailingWrites : public FileOperations
{
public:
    QSet<QString> failingSources;
    int errorCode = EIO;

    FileResult copyFile(const QString &source, const QString &target) override
    {
        if (failingSources.contains(source))
            return FileResult::failure(errorCode, QStringLiteral("injected"));
        return FileOperations::copyFile(source, target);
    }
    FileResult moveFile(const QString &source, const QString &target) override
    {
        if (failingSources.contains(source))
            return FileResult::failure(errorCode, QStringLiteral("injected"));
        return FileOperations::moveFile(source, target);
    }
};

QCoro::Task<SortRunOutcome> awaitRun(QFuture<SortRunOutcome> run)
{
    co_return co_await run;
}

SortRunOutcome runToEnd(std::shared_ptr<FileOperations> operations, SortMode mode, const QString &destination,
    const QStringList &sources)
{
    return boundedWait(awaitRun(startSortRun(std::move(operations), mode, destination, sources)));
}

} // namespace

class FileOperationsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyKeepsContentModeAndTimes_data()
    {
        QTest::addColumn<bool>("hiddenName");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("mode");
        for (const bool hidden : { false, true }) {
            const char *way = hidden ? "hidden name" : "unnamed file";
            QTest::addRow("%s, empty", way) << hidden << 0 << 0644;
            QTest::addRow("%s, one byte, private", way) << hidden << 1 << 0600;
            QTest::addRow("%s, 64 KiB + 1, executable", way) << hidden << 65537 << 0755;
            QTest::addRow("%s, 3 MiB, group-readable", way) << hidden << (3 << 20) << 0640;
        }
    }
    void copyKeepsContentModeAndTimes()
    {
        QFETCH(bool, hiddenName);
        QFETCH(int, size);
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString source = dir.filePath("IMG_0001.JPG");
        const QString target = dir.filePath("picks/IMG_0001.JPG");
        const QByteArray content = randomBytes(size, size);
        writeFile(source, content);
        QVERIFY(QDir(dir.path()).mkdir("picks"));
        QCOMPARE(::chmod(QFile::encodeName(source).constData(), mode_t(mode)), 0);
        const struct timespec times[2] = { { 1000000000, 111 }, { 1234567890, 987654321 } };
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(source).constData(), times, 0), 0);

        const FileResult result = operationsCopyingThrough(hiddenName)->copyFile(source, target);

        QVERIFY2(result.ok(), qPrintable(result.description()));
        // Before reading it, which may move its access time.
        const struct stat copied = statusOf(target);
        QCOMPARE(int(copied.st_mode & 07777), mode);
        QCOMPARE(copied.st_mtim.tv_sec, times[1].tv_sec);
        QCOMPARE(copied.st_mtim.tv_nsec, times[1].tv_nsec);
        QCOMPARE(copied.st_atim.tv_sec, times[0].tv_sec);
        QCOMPARE(contentOf(target), content);
        QCOMPARE(contentOf(source), content);
        QCOMPARE(entriesOf(dir.filePath("picks")), QStringList { "IMG_0001.JPG" });
    }

    void writesNeverReplace_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("occupant");
        for (const char *operation : { "copy", "copy via hidden name", "move" }) {
            for (const char *occupant : { "file", "directory", "dangling link", "link to a file" })
                QTest::addRow("%s onto %s", operation, occupant) << operation << occupant;
        }
    }
    void writesNeverReplace()
    {
        QFETCH(QString, operation);
        QFETCH(QString, occupant);
        QTemporaryDir dir;
        const QString source = dir.filePath("a.jpg");
        const QString target = dir.filePath("dest/a.jpg");
        writeFile(source, "source");
        QVERIFY(QDir(dir.path()).mkdir("dest"));
        writeFile(dir.filePath("other"), "other");
        if (occupant == "file")
            writeFile(target, "already there");
        else if (occupant == "directory")
            QVERIFY(QDir(dir.path()).mkdir("dest/a.jpg"));
        else if (occupant == "dangling link")
            QVERIFY(QFile::link(dir.filePath("nowhere"), target));
        else
            QVERIFY(QFile::link(dir.filePath("other"), target));
        const struct stat before = statusOf(target);

        FileResult result;
        if (operation == "move")
            result = FileOperations().moveFile(source, target);
        else
            result = operationsCopyingThrough(operation.contains("hidden"))->copyFile(source, target);

        QCOMPARE(result.errorCode(), EEXIST);
        QVERIFY(result.description().endsWith(": " + reason(EEXIST)));
        QCOMPARE(statusOf(target).st_ino, before.st_ino);
        QCOMPARE(contentOf(source), QByteArray("source"));
        QCOMPARE(contentOf(dir.filePath("other")), QByteArray("other"));
        QCOMPARE(entriesOf(dir.filePath("dest")), QStringList { "a.jpg" });
        if (occupant == "file")
            QCOMPARE(contentOf(target), QByteArray("already there"));
    }

    // A disk that fills up part-way, made real with a file size limit (root ignores
    // permission bits, but not this).
    void failedCopyLeavesNothing_data()
    {
        QTest::addColumn<bool>("hiddenName");
        QTest::newRow("unnamed file") << false;
        QTest::newRow("hidden name") << true;
    }
    void failedCopyLeavesNothing()
    {
        QFETCH(bool, hiddenName);
        QTemporaryDir dir;
        const QString source = dir.filePath("big.raw");
        const QByteArray content = randomBytes(1 << 20, 7);
        writeFile(source, content);
        QVERIFY(QDir(dir.path()).mkdir("dest"));

        struct rlimit saved;
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        small.rlim_cur = 64 * 1024;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const FileResult result
            = operationsCopyingThrough(hiddenName)->copyFile(source, dir.filePath("dest/big.raw"));
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        QCOMPARE(result.errorCode(), EFBIG);
        QCOMPARE(result.description(),
            "Cannot copy " + source + " to " + dir.filePath("dest/big.raw") + ": " + reason(EFBIG));
        QCOMPARE(entriesOf(dir.filePath("dest")), QStringList());
        QCOMPARE(contentOf(source), content);
    }

    void unusableSourceFailsCleanly_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("copyError");
        QTest::addColumn<int>("moveError");
        QTest::newRow("deleted after listing") << "gone.jpg" << ENOENT << ENOENT;
        QTest::newRow("a pipe in its place") << "pipe.jpg" << EINVAL << 0;
        QTest::newRow("a directory in its place") << "folder.jpg" << EINVAL << 0;
    }
    void unusableSourceFailsCleanly()
    {
        QFETCH(QString, source);
        QFETCH(int, copyError);
        QFETCH(int, moveError);
        QTemporaryDir dir;
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe.jpg")).constData(), 0644), 0);
        QVERIFY(QDir(dir.path()).mkdir("folder.jpg"));
        QVERIFY(QDir(dir.path()).mkdir("dest"));

        const FileResult copied = FileOperations().copyFile(dir.filePath(source), dir.filePath("dest/x"));
        QCOMPARE(copied.errorCode(), copyError);
        QCOMPARE(entriesOf(dir.filePath("dest")), QStringList());
        // A rename takes whatever entry is there now; it loses nothing.
        const FileResult moved = FileOperations().moveFile(dir.filePath(source), dir.filePath("dest/x"));
        QCOMPARE(moved.errorCode(), moveError);
    }

    void moveAcrossFileSystemsFailsCleanly()
    {
        QTemporaryDir here;
        QTemporaryDir elsewhere(QStringLiteral("/dev/shm/rapiko-XXXXXX"));
        if (!elsewhere.isValid() || statusOf(here.path()).st_dev == statusOf(elsewhere.path()).st_dev)
            QSKIP("needs two file systems: the temporary folder and /dev/shm");
        const QString source = elsewhere.filePath("a.jpg");
        writeFile(source, "content");

        const FileResult result = FileOperations().moveFile(source, here.filePath("a.jpg"));

        QCOMPARE(result.errorCode(), EXDEV);
        QCOMPARE(contentOf(source), QByteArray("content"));
        QCOMPARE(entriesOf(here.path()), QStringList());
    }

    // The way a file system that refuses the no-replace flag renames.
    void renameByLinkingNeverReplaces()
    {
        QTemporaryDir dir;
        const QByteArray a = QFile::encodeName(dir.filePath("a")), b = QFile::encodeName(dir.filePath("b")),
                         c = QFile::encodeName(dir.filePath("c"));
        writeFile(dir.filePath("a"), "a");
        writeFile(dir.filePath("b"), "b");
        QCOMPARE(NativeFiles::renameByLinking(a.constData(), b.constData()), EEXIST);
        QCOMPARE(contentOf(dir.filePath("b")), QByteArray("b"));
        QCOMPARE(NativeFiles::renameByLinking(a.constData(), c.constData()), 0);
        QCOMPARE(entriesOf(dir.path()), (QStringList { "b", "c" }));
        QCOMPARE(contentOf(dir.filePath("c")), QByteArray("a"));
    }

    void createDirectory_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("errorCode");
        QTest::newRow("new") << "Trip" << 0;
        QTest::newRow("directory there") << "existing" << EEXIST;
        QTest::newRow("regular file there") << "file" << EEXIST;
        QTest::newRow("parent missing, not recursive") << "missing/Trip" << ENOENT;
    }
    void createDirectory()
    {
        QFETCH(QString, path);
        QFETCH(int, errorCode);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("existing"));
        writeFile(dir.filePath("file"), "x");

        const FileResult result = FileOperations().createDirectory(dir.filePath(path));

        QCOMPARE(result.errorCode(), errorCode);
        if (errorCode)
            QCOMPARE(result.description(),
                "Cannot create directory " + dir.filePath(path) + ": " + reason(errorCode));
        else
            QVERIFY(QFileInfo(dir.filePath(path)).isDir());
        QCOMPARE(contentOf(dir.filePath("file")), QByteArray("x"));
    }

    void existence_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("file");
        QTest::addColumn<bool>("directory");
        QTest::newRow("nothing") << "absent" << false << false;
        QTest::newRow("regular file") << "file" << true << false;
        QTest::newRow("directory") << "folder" << false << true;
        QTest::newRow("link to a directory is not followed") << "link-to-folder" << true << false;
        QTest::newRow("dangling link") << "dangling" << true << false;
        QTest::newRow("below a regular file") << "file/x" << false << false;
    }
    void existence()
    {
        QFETCH(QString, name);
        QFETCH(bool, file);
        QFETCH(bool, directory);
        QTemporaryDir dir;
        writeFile(dir.filePath("file"), "x");
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        QVERIFY(QFile::link(dir.filePath("folder"), dir.filePath("link-to-folder")));
        QVERIFY(QFile::link(dir.filePath("absent"), dir.filePath("dangling")));

        FileOperations operations;
        const Existence fileTest = operations.fileExists(dir.filePath(name));
        const Existence directoryTest = operations.directoryExists(dir.filePath(name));
        QVERIFY(fileTest.result.ok() && directoryTest.result.ok());
        QCOMPARE(fileTest.exists, file);
        QCOMPARE(directoryTest.exists, directory);
    }

    void existenceTestThatCannotAnswer()
    {
        QTemporaryDir dir;
        const Existence test = FileOperations().fileExists(dir.filePath(QString(256, u'a')));
        QCOMPARE(test.result.errorCode(), ENAMETOOLONG);
        QVERIFY(test.result.description().endsWith(reason(ENAMETOOLONG)));
    }

    void placeFileNumbersTakenNames_data()
    {
        QTest::addColumn<SortMode>("mode");
        QTest::newRow("copy") << SortMode::Copy;
        QTest::newRow("move") << SortMode::Move;
    }
    void placeFileNumbersTakenNames()
    {
        QFETCH(SortMode, mode);
        QTemporaryDir dir;
        writeFile(dir.filePath("photo.jpg"), "mine");
        QVERIFY(QDir(dir.path()).mkpath("Trip/photo (1).jpg"));
        writeFile(dir.filePath("Trip/photo.jpg"), "theirs");
        FileOperations operations;

        const FilePlacement placement
            = placeFile(operations, mode, dir.filePath("Trip"), dir.filePath("photo.jpg"));

        QVERIFY2(placement.result.ok(), qPrintable(placement.result.description()));
        QCOMPARE(placement.target, dir.filePath("Trip/photo (2).jpg"));
        QCOMPARE(contentOf(placement.target), QByteArray("mine"));
        QCOMPARE(contentOf(dir.filePath("Trip/photo.jpg")), QByteArray("theirs"));
        QCOMPARE(QFileInfo::exists(dir.filePath("photo.jpg")), mode == SortMode::Copy);
    }

    void targetAppearingBeforeTheWriteTakesNextName_data()
    {
        QTest::addColumn<SortMode>("mode");
        QTest::addColumn<bool>("hiddenName");
        QTest::newRow("copy") << SortMode::Copy << false;
        QTest::newRow("copy via hidden name") << SortMode::Copy << true;
        QTest::newRow("move") << SortMode::Move << false;
    }
    void targetAppearingBeforeTheWriteTakesNextName()
    {
        QFETCH(SortMode, mode);
        QFETCH(bool, hiddenName);
        QTemporaryDir dir;
        writeFile(dir.filePath("a.jpg"), "mine");
        QVERIFY(QDir(dir.path()).mkdir("Trip"));
        Intruder operations;
        operations.hiddenName = hiddenName;
        operations.intrusions = 2;

        const FilePlacement placement
            = placeFile(operations, mode, dir.filePath("Trip"), dir.filePath("a.jpg"));

        QVERIFY2(placement.result.ok(), qPrintable(placement.result.description()));
        QCOMPARE(placement.target, dir.filePath("Trip/a (2).jpg"));
        QCOMPARE(entriesOf(dir.filePath("Trip")), (QStringList { "a (1).jpg", "a (2).jpg", "a.jpg" }));
        QCOMPARE(contentOf(dir.filePath("Trip/a.jpg")), QByteArray("intruder"));
        QCOMPARE(contentOf(dir.filePath("Trip/a (1).jpg")), QByteArray("intruder"));
        QCOMPARE(contentOf(dir.filePath("Trip/a (2).jpg")), QByteArray("mine"));
    }

    void fileFailsWhenNoNameIsFree_data()
    {
        QTest::addColumn<SortMode>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("takenNames");
        QTest::addColumn<int>("errorCode");
        const QString longest = QString(251, u'a') + ".jpg";
        for (const SortMode mode : { SortMode::Copy, SortMode::Move }) {
            const char *way = mode == SortMode::Copy ? "copy" : "move";
            QTest::addRow("%s, all 1001 names taken", way) << mode << "photo.jpg" << 1001 << EEXIST;
            QTest::addRow("%s, 255-byte name cannot take a number", way)
                << mode << longest << 1 << ENAMETOOLONG;
        }
    }
    void fileFailsWhenNoNameIsFree()
    {
        QFETCH(SortMode, mode);
        QFETCH(QString, name);
        QFETCH(int, takenNames);
        QFETCH(int, errorCode);
        QTemporaryDir dir;
        writeFile(dir.filePath(name), "mine");
        QVERIFY(QDir(dir.path()).mkdir("Trip"));
        for (int n = 0; n < takenNames; ++n) {
            const QString taken = n == 0 ? name : QStringLiteral("photo (%1).jpg").arg(n);
            writeFile(dir.filePath("Trip/" + taken), "theirs");
        }
        FileOperations operations;

        const FilePlacement placement = placeFile(operations, mode, dir.filePath("Trip"), dir.filePath(name));

        QCOMPARE(placement.result.errorCode(), errorCode);
        QVERIFY(!placement.result.description().isEmpty());
        QCOMPARE(contentOf(dir.filePath(name)), QByteArray("mine"));
        QCOMPARE(entriesOf(dir.filePath("Trip")).size(), takenNames);
        QCOMPARE(contentOf(dir.filePath("Trip/" + name)), QByteArray("theirs"));
    }

    // Files that fail are skipped; the others go on, in order, and nothing is lost.
    void runSkipsFailingFiles_data()
    {
        QTest::addColumn<SortMode>("mode");
        QTest::addColumn<int>("injectedError");
        QTest::newRow("copy, disk full") << SortMode::Copy << ENOSPC;
        QTest::newRow("move, bind mount") << SortMode::Move << EXDEV;
    }
    void runSkipsFailingFiles()
    {
        QFETCH(SortMode, mode);
        QFETCH(int, injectedError);
        QTemporaryDir dir;
        const QStringList names { "c.jpg", "gone.jpg", "renamed.jpg", "failing.jpg", "a.jpg" };
        QStringList sources;
        for (const QString &name : names) {
            sources.append(dir.filePath(name));
            writeFile(sources.last(), name.toUtf8());
        }
        QVERIFY(QFile::remove(dir.filePath("gone.jpg")));
        QVERIFY(QFile::rename(dir.filePath("renamed.jpg"), dir.filePath("elsewhere.jpg")));
        auto operations = std::make_shared<FailingWrites>();
        operations->failingSources = { dir.filePath("failing.jpg") };
        operations->errorCode = injectedError;

        const SortRunOutcome outcome = runToEnd(operations, mode, dir.filePath("Picks"), sources);

        QVERIFY(outcome.destinationFolder.ok());
        QCOMPARE(outcome.succeeded, (QStringList { dir.filePath("c.jpg"), dir.filePath("a.jpg") }));
        QCOMPARE(entriesOf(dir.filePath("Picks")), (QStringList { "a.jpg", "c.jpg" }));
        QCOMPARE(contentOf(dir.filePath("Picks/c.jpg")), QByteArray("c.jpg"));
        QCOMPARE(contentOf(dir.filePath("failing.jpg")), QByteArray("failing.jpg"));
        QCOMPARE(contentOf(dir.filePath("elsewhere.jpg")), QByteArray("renamed.jpg"));
        QCOMPARE(QFileInfo::exists(dir.filePath("a.jpg")), mode == SortMode::Copy);
    }

    void runStopsWhenTheFolderCannotBeCreated()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("Picks"), "a regular file named like the new folder");
        writeFile(dir.filePath("a.jpg"), "a");

        const SortRunOutcome outcome = runToEnd(std::make_shared<FileOperations>(), SortMode::Move,
            dir.filePath("Picks"), { dir.filePath("a.jpg") });

        QCOMPARE(outcome.destinationFolder.errorCode(), EEXIST);
        QCOMPARE(outcome.destinationFolder.description(),
            "Cannot create directory " + dir.filePath("Picks") + ": " + reason(EEXIST));
        QCOMPARE(outcome.succeeded, QStringList());
        QCOMPARE(contentOf(dir.filePath("a.jpg")), QByteArray("a"));
        QCOMPARE(contentOf(dir.filePath("Picks")), QByteArray("a regular file named like the new folder"));
    }

    // The run works off the interface thread: a timer there keeps ticking throughout.
    void interfaceThreadStaysLiveDuringRun()
    {
        QTemporaryDir dir;
        QStringList sources;
        for (int i = 0; i < 10000; ++i) {
            sources.append(dir.filePath(QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0'))));
            writeFile(sources.last(), QByteArray::number(i));
        }
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        int ticks = 0;
        QTimer ticker;
        ticker.setInterval(1);
        connect(&ticker, &QTimer::timeout, this, [&] {
            longestGap = std::max(longestGap, sinceTick.restart());
            ++ticks;
        });
        QElapsedTimer runTime;
        runTime.start();
        sinceTick.start();
        ticker.start();

        const SortRunOutcome outcome
            = runToEnd(std::make_shared<FileOperations>(), SortMode::Move, dir.filePath("Picks"), sources);

        ticker.stop();
        longestGap = std::max(longestGap, sinceTick.elapsed());
        QCOMPARE(outcome.succeeded.size(), 10000);
        qInfo("run of 10,000 moves: %lld ms, %d ticks, longest gap %lld ms", runTime.elapsed(), ticks,
            longestGap);
        QVERIFY2(longestGap < 100, qPrintable(QString::number(longestGap)));
    }
};

QTEST_GUILESS_MAIN(FileOperationsTest)
#include "tst_fileoperations.moc"
