// Kills a sort run at random moments and checks after every kill that no file was lost,
// duplicated, changed or left half-written, on each way of placing files that a file system may
// leave the run; then clears the leftovers as the next run into the folder does, and checks that
// none stay. The picked files bring their companions: every member of a group that arrived carries
// the group's one number, and a group cut by the kill has its first members in the new folder and
// the rest where they were. RAPIKO_CRASH_KILLS sets the number of kills.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int pickedFiles = 150;
constexpr int untouchedFiles = 10;

QByteArray contentFor(const QString &name, quint32 seed)
{
    QRandomGenerator random(seed);
    const QByteArray header = name.toUtf8() + '\n';
    QByteArray bytes(header.size() + 4 * qsizetype(random.bounded(2048)), Qt::Uninitialized);
    random.fillRange(
        reinterpret_cast<quint32 *>(bytes.data() + header.size()), (bytes.size() - header.size()) / 4);
    std::copy(header.begin(), header.end(), bytes.begin());
    return bytes;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// One folder as it was before the run.
struct Scene
{
    QTemporaryDir dir;
    QString source;
    QString destination;
    QHash<QString, QByteArray> sourceFiles; // name -> content, picked and untouched
    QHash<QString, QByteArray> existingFiles; // destination name -> content, before the run
    int pickedWithCompanions = 0;

    Scene(bool destinationExists, quint32 seed)
        : source(dir.path())
        , destination(dir.filePath("Picks"))
    {
        for (int i = 0; i < pickedFiles + untouchedFiles; ++i) {
            const QString stem = i < pickedFiles ? QStringLiteral("pick-%1").arg(i, 3, 10, QLatin1Char('0'))
                                                 : QStringLiteral("keep-%1").arg(i);
            // Edits under either name, and some twins.
            QStringList names { stem + ".dat" };
            names.append(stem + (i % 3 == 1 ? ".dat.xmp" : i % 3 == 0 ? ".xmp" : ".aae"));
            if (i % 5 == 0)
                names.append(stem + ".jpg");
            for (const QString &name : names) {
                sourceFiles.insert(name, contentFor(name, seed + i * 7 + quint32(sourceFiles.size())));
                writeFile(dir.filePath(name), sourceFiles[name]);
            }
            if (i < pickedFiles)
                pickedWithCompanions += int(names.size());
        }
        if (!destinationExists)
            return;
        QDir(source).mkdir("Picks");
        for (int i = 0; i < pickedFiles; i += 10) {
            QString name = QStringLiteral("pick-%1.dat").arg(i, 3, 10, QLatin1Char('0'));
            if (i % 20 == 0)
                name.insert(name.size() - 4, " (1)");
            existingFiles.insert(name, "there before the run: " + name.toUtf8());
            writeFile(destination + u'/' + name, existingFiles[name]);
        }
        // Only an edit's name is taken: its whole group takes the next number.
        for (int i = 3; i < pickedFiles; i += 30) {
            const QString name = QStringLiteral("pick-%1.xmp").arg(i, 3, 10, QLatin1Char('0'));
            existingFiles.insert(name, "there before the run: " + name.toUtf8());
            writeFile(destination + u'/' + name, existingFiles[name]);
        }
    }
};

struct Variant
{
    const char *mode;
    const char *medium;
    bool move() const { return qstrcmp(mode, "move") == 0; }
    // Only a claim of a name (FAT, exFAT) can be killed between its creation and its first write.
    bool claims() const { return qstrcmp(medium, "claims") == 0; }
    // A move by link and unlink can be killed between the two.
    bool links() const { return qstrcmp(medium, "links") == 0; }
};

const Variant variants[] = { { "copy", "native" }, { "move", "native" }, { "copy", "no-unnamed" },
    { "copy", "links" }, { "move", "links" }, { "copy", "claims" }, { "move", "claims" } };

struct Tally
{
    int kills = 0;
    int beforeAnyFile = 0;
    int midRun = 0;
    int finishedFirst = 0;
    // Left by the kill, each cleared by the next run into the folder.
    int hiddenTemporaries = 0;
    int claims = 0;
    int doubleNames = 0;
    // Groups with some members in the new folder and some not, after a kill.
    int splitGroups = 0;
    QStringList violations;
};

// Waits for the child's start byte, so that the random moment falls inside the run.
pid_t startChild(const char *mode, const char *medium, const QString &source, const QString &journals = {})
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        qFatal("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const QByteArray sourceArg = QFile::encodeName(source);
    const QByteArray journalArg = QFile::encodeName(journals);
    char *const argv[] = { const_cast<char *>(RAPIKO_SORTRUN_CHILD), const_cast<char *>(mode),
        const_cast<char *>(medium), const_cast<char *>(sourceArg.constData()), const_cast<char *>("Picks"),
        journals.isEmpty() ? nullptr : const_cast<char *>(journalArg.constData()), nullptr };
    pid_t pid = -1;
    if (::posix_spawn(&pid, RAPIKO_SORTRUN_CHILD, &actions, nullptr, argv, environ) != 0)
        qFatal("cannot start %s", RAPIKO_SORTRUN_CHILD);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    char started;
    while (::read(pipeFds[0], &started, 1) < 0 && errno == EINTR) { }
    ::close(pipeFds[0]);
    return pid;
}

void pauseMicroseconds(qint64 microseconds)
{
    struct timespec pause
    {
        time_t(microseconds / 1000000), long(microseconds % 1000000) * 1000
    };
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) { }
}

int waitFor(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    return status;
}

// The checks after a kill, or after the leftovers were cleared; returns the number of files the
// run had placed.
int check(const Scene &scene, const Variant &variant, bool cleared, Tally &tally, const QString &label)
{
    auto violation = [&](const QString &what) { tally.violations.append(label + ": " + what); };
    // "pick-003 (1).dat.xmp": the number goes after the group's stem.
    static const QRegularExpression numbered(QStringLiteral("^([^ .]*) \\((\\d+)\\)(\\..*)$"));
    QHash<QString, QSet<int>> groupNumbers; // stem -> numbers its placed members carry

    QHash<QString, int> placed; // source name -> copies in the destination
    const QStringList inDestination = entriesOf(scene.destination);
    for (const QString &name : inDestination) {
        const QByteArray content = contentOf(scene.destination + u'/' + name);
        if (scene.existingFiles.contains(name)) {
            if (content != scene.existingFiles[name])
                violation("a file that was there before changed: " + name);
            continue;
        }
        if (name.startsWith(u'.')) {
            if (cleared)
                violation("a hidden leftover stayed: " + name);
            ++tally.hiddenTemporaries;
            continue;
        }
        // Every source has content: an empty file is a claimed name not yet filled.
        if (content.isEmpty() && variant.claims() && !cleared) {
            ++tally.claims;
            continue;
        }
        const QRegularExpressionMatch match = numbered.match(name);
        const QString sourceName = match.hasMatch() ? match.captured(1) + match.captured(3) : name;
        groupNumbers[sourceName.section(u'.', 0, 0)].insert(match.hasMatch() ? match.captured(2).toInt() : 0);
        if (!scene.sourceFiles.contains(sourceName) || content != scene.sourceFiles[sourceName])
            violation("wrong content under a final name: " + name);
        ++placed[sourceName];
    }

    for (auto it = scene.sourceFiles.cbegin(); it != scene.sourceFiles.cend(); ++it) {
        const QString path = scene.source + u'/' + it.key();
        const bool stillThere = QFileInfo::exists(path);
        if (stillThere && contentOf(path) != it.value())
            violation("a source changed: " + it.key());
        const int copies = placed.value(it.key());
        if (it.key().startsWith("keep") && (!stillThere || copies))
            violation("an untouched file was taken: " + it.key());
        if (variant.move() && int(stillThere) + copies == 2 && variant.links() && !cleared)
            ++tally.doubleNames;
        else if (variant.move() && int(stillThere) + copies != 1)
            violation(QStringLiteral("%1 exists %2 times").arg(it.key()).arg(int(stillThere) + copies));
        if (!variant.move() && (!stillThere || copies > 1))
            violation(QStringLiteral("%1 copied %2 times, source there: %3")
                          .arg(it.key())
                          .arg(copies)
                          .arg(stillThere));
    }
    QHash<QString, int> membersPlaced, members; // stem -> count
    for (auto it = scene.sourceFiles.cbegin(); it != scene.sourceFiles.cend(); ++it) {
        const QString stem = it.key().section(u'.', 0, 0);
        ++members[stem];
        membersPlaced[stem] += placed.value(it.key());
    }
    for (auto it = members.cbegin(); it != members.cend(); ++it) {
        if (groupNumbers.value(it.key()).size() > 1)
            violation("a group under several numbers: " + it.key());
        const int arrived = membersPlaced.value(it.key());
        if (!cleared && arrived > 0 && arrived < it.value())
            ++tally.splitGroups;
    }
    const QStringList inSource = entriesOf(scene.source);
    for (const QString &name : inSource) {
        if (name != "Picks" && !scene.sourceFiles.contains(name))
            violation("an unknown entry in the source folder: " + name);
    }
    int placedCount = 0;
    for (const int copies : placed)
        placedCount += copies;
    return placedCount;
}

quint32 seedFromEnvironment()
{
    // A failure is replayed with the seed it printed.
    const quint32 seed = qEnvironmentVariableIsSet("RAPIKO_CRASH_SEED")
        ? quint32(qEnvironmentVariable("RAPIKO_CRASH_SEED").toULong())
        : QRandomGenerator::global()->generate();
    qInfo("seed %u (replay: RAPIKO_CRASH_SEED=%u)", seed, seed);
    return seed;
}

int killCount()
{
    return qEnvironmentVariableIsSet("RAPIKO_CRASH_KILLS")
        ? qEnvironmentVariableIntValue("RAPIKO_CRASH_KILLS")
        : 105;
}

qint64 timedChild(const char *mode, const char *medium, const QString &source, const QString &journals)
{
    QElapsedTimer timer;
    const pid_t pid = startChild(mode, medium, source, journals);
    timer.start();
    const int status = waitFor(pid);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        qFatal("%s on %s did not end well", mode, medium);
    return timer.nsecsElapsed() / 1000;
}

// Kills the child at a random moment within `microseconds` and a margin past it; true when it was
// killed before it ended.
bool killChildAt(pid_t pid, qint64 delay)
{
    pauseMicroseconds(delay);
    ::kill(pid, SIGKILL);
    return !WIFEXITED(waitFor(pid));
}

struct RecoveryTally
{
    int kills = 0;
    int beforeThePlan = 0;
    int finished = 0;
    int undone = 0;
    int undoKills = 0;
    int undoKilledMidway = 0;
    QStringList violations;
};

} // namespace

class SortCrashTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedRunsLoseNothing()
    {
        const int kills = killCount();
        const quint32 seed = seedFromEnvironment();
        QRandomGenerator random(seed);

        // How long a whole run takes here (the median of three), so that the kills spread over it.
        constexpr int variantCount = int(std::size(variants));
        qint64 runMicroseconds[variantCount] = {};
        for (int v = 0; v < variantCount; ++v) {
            std::vector<qint64> times;
            for (int i = 0; i < 3; ++i) {
                Scene scene(false, seed);
                QElapsedTimer timer;
                const pid_t pid = startChild(variants[v].mode, variants[v].medium, scene.source);
                timer.start();
                const int status = waitFor(pid);
                times.push_back(timer.nsecsElapsed() / 1000);
                QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                Tally calibration;
                QCOMPARE(
                    check(scene, variants[v], true, calibration, "whole run"), scene.pickedWithCompanions);
                QCOMPARE(calibration.splitGroups, 0);
                QCOMPARE(calibration.violations, QStringList());
            }
            std::sort(times.begin(), times.end());
            runMicroseconds[v] = times[1];
            qInfo("whole run, %s on %s: %lld us", variants[v].mode, variants[v].medium, runMicroseconds[v]);
        }

        Tally tally[variantCount];
        for (int i = 0; i < kills; ++i) {
            const int v = i % variantCount;
            const Variant &variant = variants[v];
            const bool destinationExists = (i / variantCount) % 2;
            Scene scene(destinationExists, seed + quint32(i) * 1000);
            // A random moment within the run, with a margin past its end.
            const qint64 delay = qint64(random.bounded(double(runMicroseconds[v]) * 1.2));
            const pid_t pid = startChild(variant.mode, variant.medium, scene.source);
            pauseMicroseconds(delay);
            ::kill(pid, SIGKILL);
            const int status = waitFor(pid);

            Tally &t = tally[v];
            ++t.kills;
            const QString label = QStringLiteral("kill %1 after %2 us").arg(i).arg(delay);
            const int placed = check(scene, variant, false, t, label);
            if (WIFEXITED(status))
                ++t.finishedFirst;
            else if (placed == 0)
                ++t.beforeAnyFile;
            else
                ++t.midRun;
            // The next run into the folder clears what the kill left (a killed run that had not made
            // the folder yet left none).
            if (QFileInfo(scene.destination).isDir()) {
                QCOMPARE(WEXITSTATUS(waitFor(startChild("clear", variant.medium, scene.source))), 0);
                check(scene, variant, true, t, label + ", cleared");
            }
        }
        for (int v = 0; v < variantCount; ++v) {
            const Tally &t = tally[v];
            qInfo("%s on %s: %d kills: %d before any file, %d mid-run, %d after the run ended; left and "
                  "cleared: "
                  "%d hidden temporaries, %d claims, %d double names; %d split groups; %lld violations",
                variants[v].mode, variants[v].medium, t.kills, t.beforeAnyFile, t.midRun, t.finishedFirst,
                t.hiddenTemporaries, t.claims, t.doubleNames, t.splitGroups, qlonglong(t.violations.size()));
            for (const QString &violation : t.violations.first(std::min<qsizetype>(t.violations.size(), 20)))
                qWarning("%s", qPrintable(violation));
            QVERIFY(t.violations.isEmpty());
        }
        int midRun = 0;
        for (const Tally &t : tally)
            midRun += t.midRun;
        // The kills must land inside runs for the checks to mean anything.
        QVERIFY(midRun > kills / 10);
    }

    // A run with its journal, killed at random; then finished, or undone (the undo itself killed at
    // random, then taken up as the next start offers it): a finished move has every file once, in the
    // new folder; an undone one every file back at its name; copies leave the sources as they were;
    // nothing else changes, and no journal stays.
    void killedRunsAreFinishedOrUndone()
    {
        const int kills = killCount();
        const quint32 seed = seedFromEnvironment();
        QRandomGenerator random(seed);
        constexpr int variantCount = int(std::size(variants));
        qint64 runMicroseconds[variantCount] = {};
        qint64 undoMicroseconds[variantCount] = {};
        for (int v = 0; v < variantCount; ++v) {
            std::vector<qint64> runs, undos;
            for (int i = 0; i < 3; ++i) {
                Scene scene(false, seed);
                QTemporaryDir journals;
                runs.push_back(
                    timedChild(variants[v].mode, variants[v].medium, scene.source, journals.path()));
                undos.push_back(timedChild("undo", variants[v].medium, scene.source, journals.path()));
                Tally calibration;
                QCOMPARE(check(scene, variants[v], true, calibration, "undone whole run"), 0);
                QCOMPARE(calibration.violations, QStringList());
                QVERIFY(!QFileInfo::exists(scene.destination));
                QCOMPARE(entriesOf(journals.path()), QStringList());
            }
            std::sort(runs.begin(), runs.end());
            std::sort(undos.begin(), undos.end());
            runMicroseconds[v] = runs[1];
            undoMicroseconds[v] = undos[1];
            qInfo("whole run with its journal, %s on %s: %lld us, its undo %lld us", variants[v].mode,
                variants[v].medium, runMicroseconds[v], undoMicroseconds[v]);
        }

        RecoveryTally tally[variantCount];
        for (int i = 0; i < kills; ++i) {
            const int v = i % variantCount;
            const Variant &variant = variants[v];
            const bool destinationExists = (i / variantCount) % 2;
            Scene scene(destinationExists, seed + quint32(i) * 1000);
            QTemporaryDir journals;
            RecoveryTally &t = tally[v];
            Tally base;
            const qint64 delay = qint64(random.bounded(double(runMicroseconds[v]) * 1.2));
            killChildAt(startChild(variant.mode, variant.medium, scene.source, journals.path()), delay);
            ++t.kills;
            QString label = QStringLiteral("kill %1 after %2 us").arg(i).arg(delay);
            const QStringList journalFiles = entriesOf(journals.path());
            if (journalFiles.isEmpty()
                || !contentOf(journals.filePath(journalFiles.front())).contains("\nplanned\n")) {
                // Killed before its plan was written: it touched nothing.
                ++t.beforeThePlan;
                QCOMPARE(check(scene, variant, true, base, label), 0);
                QCOMPARE(QFileInfo::exists(scene.destination), destinationExists);
                t.violations += base.violations;
                continue;
            }
            const bool finish = random.bounded(2) == 0;
            // Whether the run stands finished at the next start: a finish asked for, or a run that had
            // ended and whose undo was killed before it wrote a line (it touched nothing then).
            bool finished = finish;
            if (!finish) {
                // The undo takes about as long as the share of the files that the run got to.
                qsizetype placedNow = 0;
                for (const QString &name : entriesOf(scene.destination))
                    placedNow += !name.startsWith(u'.') && !scene.existingFiles.contains(name);
                const double share = std::max(0.05, double(placedNow) / pickedFiles);
                const qint64 undoDelay = qint64(random.bounded(double(undoMicroseconds[v]) * share * 1.2));
                ++t.undoKills;
                if (killChildAt(startChild("undo", variant.medium, scene.source, journals.path()), undoDelay))
                    ++t.undoKilledMidway;
                label += QStringLiteral(", its undo killed after %1 us").arg(undoDelay);
                const QByteArray journal = contentOf(journals.filePath(journalFiles.front()));
                finished = journal.contains("\nend\n") && !journal.contains("\nundo\n");
                if (finished)
                    label += QStringLiteral(" before it began");
            }
            // Taken up as the next start offers it: a killed undo is offered as one to finish.
            const char *action = finish ? "resume-finish" : "resume-undo";
            QCOMPARE(
                WEXITSTATUS(waitFor(startChild(action, variant.medium, scene.source, journals.path()))), 0);
            label += finished ? QStringLiteral(", finished") : QStringLiteral(", undone");
            ++(finished ? t.finished : t.undone);

            const int placed = check(scene, variant, true, base, label);
            auto violation = [&](const QString &what) { base.violations.append(label + ": " + what); };
            if (!entriesOf(journals.path()).isEmpty())
                violation("a journal stayed");
            // Every picked file with every companion: the journal's plan names them all.
            if (finished && placed != scene.pickedWithCompanions)
                violation(QStringLiteral("%1 of %2 placed").arg(placed).arg(scene.pickedWithCompanions));
            if (!finished && placed != 0)
                violation(QStringLiteral("%1 still placed").arg(placed));
            if (!finished) {
                QStringList left
                    = QFileInfo::exists(scene.destination) ? entriesOf(scene.destination) : QStringList();
                QStringList before = scene.existingFiles.keys();
                left.sort();
                before.sort();
                if (QFileInfo::exists(scene.destination) != destinationExists || left != before)
                    violation("the folder is not as it was: " + left.join(u','));
            }
            t.violations += base.violations;
        }
        for (int v = 0; v < variantCount; ++v) {
            const RecoveryTally &t = tally[v];
            qInfo("%s on %s: %d kills (%d before the plan), %d finished, %d undone; %d undos killed, %d of "
                  "them midway; %lld violations",
                variants[v].mode, variants[v].medium, t.kills, t.beforeThePlan, t.finished, t.undone,
                t.undoKills, t.undoKilledMidway, qlonglong(t.violations.size()));
            for (const QString &violation : t.violations.first(std::min<qsizetype>(t.violations.size(), 20)))
                qWarning("%s", qPrintable(violation));
            QVERIFY(t.violations.isEmpty());
        }
        int undoMidway = 0;
        for (const RecoveryTally &t : tally)
            undoMidway += t.undoKilledMidway;
        QVERIFY(undoMidway > kills / 20);
    }
};

QTEST_GUILESS_MAIN(SortCrashTest)
#include "tst_sortcrash.moc"
