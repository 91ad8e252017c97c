/*
 * Builds folders of generated empty files and measures the home screen's state objects against
 * them: opening a folder against a `find` listing, typing and pasting into the search field, and
 * the resident memory of the real window as it opens the folder. runHomeStateBenchmarks makes a
 * 100,000-file folder when any of its figures is wanted, and a 1,000,000-file one only on request.
 * The million-file folder also feeds runHomeFrameBenchmarks. Bench wires fakes into a HomeFixture,
 * so the figures drive HomeScreen directly without a window. Failures from the scan, memory and
 * frame figures are summed and returned.
 */
#include "homestatebench.h"

#include "appentry.h"
#include "appobjects.h"
#include "fakefolderpicker.h"
#include "fakepreferencesstore.h"
#include "figures.h"
#include "homefixture.h"
#include "homeframebench.h"
#include "messagequeue.h"
#include "signedinclient.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQuickView>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace Rapiko;

namespace {

constexpr double frameBudgetMs = 1000.0 / 60.0;

// Times one run of find, from process start until it exits, listing the regular files at the
// folder's top level with the output discarded. waitForFinished(-1) waits without a time limit.
double findBaseline(const QString &folder)
{
    QProcess find;
    find.setStandardOutputFile(QProcess::nullDevice());
    return millisecondsOf([&] {
        find.start(QStringLiteral("find"),
            { folder, QStringLiteral("-maxdepth"), QStringLiteral("1"), QStringLiteral("-type"),
                QStringLiteral("f") });
        find.waitForFinished(-1);
    });
}

// Members initialize in declaration order. The picker, store and queue therefore exist before the
// lambda that initializes home stores their addresses in fixture.services and makes the screen.
struct Bench
{
    FakeFolderPicker picker;
    FakePreferencesStore store;
    MessageQueue queue { nullptr };
    HomeFixture fixture;
    std::unique_ptr<HomeScreen> home = [this] {
        fixture.services.messages = &queue;
        fixture.services.folderPicker = &picker;
        fixture.services.preferences = &store;
        return fixture.make();
    }();

    // The picker is set to answer with the folder, and the time covers the whole chooseFolder task
    // until it completes.
    double open(const QString &folder)
    {
        picker.answerWith(folder);
        return millisecondsOf([&] { QCoro::waitFor(home->folder()->chooseFolder()); });
    }
};

int benchScan(const char *name, const QString &folder, int files, int runs)
{
    Bench bench;
    bench.open(folder); // warms the page cache for both
    findBaseline(folder);
    Runs ours;
    Runs baseline;
    // Alternately first, so that neither always meets the other's leftovers.
    for (int i = 0; i < runs; ++i) {
        // Even runs measure find first and odd runs ours first. With seven runs, find goes first
        // four times and ours goes first three times.
        if (i % 2 == 0) {
            baseline.add(findBaseline(folder));
            ours.add(bench.open(folder));
        } else {
            ours.add(bench.open(folder));
            baseline.add(findBaseline(folder));
        }
    }
    // Checks the count from the last opening, so a listing that is fast but incomplete fails the
    // figure.
    if (bench.home->folder()->files().size() != files) {
        std::fprintf(stderr, "%s: listed %lld of %d files\n", name,
            qlonglong(bench.home->folder()->files().size()), files);
        return 1;
    }
    printAgainst(name, ours, baseline, "ms", "find");
    return 0;
}

// How long a paste holds the interface thread (the figure, against one frame), and how long until its
// names are shown, where a worker reads them.
void benchPaste(const char *name, NameSearch &search, const QString &paste, int runs)
{
    Runs held;
    Runs done;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        QCoro::Task<> pasting = search.setFieldText(paste);
        // held covers only the part of setFieldText that runs before it returns its task. done
        // also includes waiting for that task to finish.
        held.add(double(timer.nsecsElapsed()) / 1e6);
        QCoro::waitFor(std::move(pasting));
        done.add(double(timer.nsecsElapsed()) / 1e6);
        // Clears the field, so each paste starts from empty text.
        QCoro::waitFor(search.setFieldText(QString()));
    }
    printAgainstGoal(name, held, frameBudgetMs, "ms", "budget");
    printFigure((QByteArray(name) + "_names_shown").constData(), done);
}

void benchTyping(const char *keystrokeName, const char *pasteName, const QString &folder,
    const std::function<bool(const char *)> &wanted)
{
    Bench bench;
    bench.open(folder);
    if (wanted(keystrokeName)) {
        // One keystroke at a time, as a person types a query and then deletes it.
        const QString query = QStringLiteral("client pick 00");
        Runs times;
        // Each sample sets the field to the first n characters of the query. The query is 14
        // characters long, so each round is 14 steps forward and 14 back down to empty, giving 84
        // samples over the three rounds.
        const auto type = [&](qsizetype n) {
            times.add(
                millisecondsOf([&] { QCoro::waitFor(bench.home->search()->setFieldText(query.left(n))); }));
        };
        for (int round = 0; round < 3; ++round) {
            for (qsizetype n = 1; n <= query.size(); ++n)
                type(n);
            for (qsizetype n = query.size() - 1; n >= 0; --n)
                type(n);
        }
        printAgainstGoal(keystrokeName, times, frameBudgetMs, "ms", "budget");
    }
    if (wanted(pasteName)) {
        // 1,000 names of the folder, every tenth one missing, some without their extension.
        QRandomGenerator random(1000);
        QStringList names;
        const QStringList &files = bench.home->folder()->files();
        // The seeded generator picks the same names on every run. Indices with i % 10 == 9 give
        // 100 missing names. Of the others, the 300 with i % 3 == 0 keep only the text before
        // their first dot.
        for (int i = 0; i < 1000; ++i) {
            if (i % 10 == 9) {
                names.append(QStringLiteral("missing_%1.jpg").arg(i));
                continue;
            }
            const QString name = files[random.bounded(files.size())].section(u'/', -1);
            names.append(i % 3 == 0 ? name.section(u'.', 0, 0) : name);
        }
        benchPaste(pasteName, *bench.home->search(), names.join(u'\n'), 9);
    }
    // Runs only in the 100,000-file pass, which is detected by its keystroke figure's name.
    if (wanted("suggest_1k_100k") && QByteArray(keystrokeName) == "keystroke_100k") {
        // 1,000 lines that find nothing as they stand (remarks, prose, ls -l rows, ranges): the matching
        // holds the interface thread, the suggestions follow from a worker.
        QRandomGenerator random(1001);
        const QStringList &files = bench.home->folder()->files();
        auto name = [&] { return files[random.bounded(files.size())].section(u'/', -1); };
        QStringList lines;
        for (int i = 0; i < 1000; ++i) {
            // The four kinds of line take turns, so each fills 250 of the 1,000 lines.
            switch (i % 4) {
            case 0:
                lines.append(name().section(u'.', 0, 0) + QStringLiteral(" - crop tighter, warmer"));
                break;
            case 1:
                lines.append(QStringLiteral("could you send %1 and %2 as well? Thanks")
                                 .arg(name().section(u'.', 0, 0), name().section(u'.', 0, 0)));
                break;
            case 2:
                lines.append(QStringLiteral("-rw-r--r-- 1 ana ana 48213 May  1 12:00 ") + name());
                break;
            default: {
                // first lies in [0, 99000) and both numbers are zero-padded to seven digits: 42
                // gives IMG_0000042 – IMG_0000062.
                const int first = random.bounded(99000);
                lines.append(QStringLiteral("IMG_%1 \u2013 IMG_%2")
                                 .arg(first, 7, 10, QLatin1Char('0'))
                                 .arg(first + 20, 7, 10, QLatin1Char('0')));
                break;
            }
            }
        }
        benchPaste("suggest_1k_100k", *bench.home->search(), lines.join(u'\n'), 9);
    }
    if (wanted("paste_10mib_100k") && QByteArray(keystrokeName) == "keystroke_100k") {
        // A paste far beyond any list a person makes.
        QString paste;
        // Grows until the QString holds at least 10 × 1024 × 1024 UTF-16 code units. Only three
        // runs are made.
        for (int i = 0; paste.size() < 10 * 1024 * 1024; ++i)
            paste += QStringLiteral("IMG_%1.JPG\n").arg(i);
        benchPaste("paste_10mib_100k", *bench.home->search(), paste, 3);
    }
}

// The second field of /proc/self/statm is the resident page count, which is multiplied by the page
// size here. Returns 0 when the file cannot be read or parsed.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// The real window, offscreen: resident memory before and after the folder opens in it.
int benchWindowMemory(const char *name, const QString &folder, int files, double goalMb)
{
    FakeFolderPicker picker;
    FakePreferencesStore store;
    QQuickView window;
    window.resize(1100, 760);
    // Signed in, so the gate shows the home.
    if (!QCoro::waitFor(
            Rapiko::main(window, PlatformServices { nullptr, &picker, &store }, signedInClient())))
        return 1;
    // Waits up to 5 s for a first frame, so memory is read only after the home has been drawn.
    QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
    frames.wait(5000);
    const qint64 before = residentBytes();
    picker.answerWith(folder);
    HomeScreen *home = AppObjects::of(window.engine())->home();
    QCoro::waitFor(home->folder()->chooseFolder());
    // Old frames are cleared so the wait needs a frame drawn after the folder opened. The extra
    // wait of up to one second lets later drawing settle before memory is read.
    frames.clear();
    frames.wait(5000);
    frames.wait(1000);
    const qint64 after = residentBytes();
    if (home->folder()->files().size() != files) {
        std::fprintf(stderr, "%s: the window did not open the folder\n", name);
        return 1;
    }
    // One run: the growth of a second opening in the same process would count what the first left.
    printAgainstGoal(name, Runs { { double(after - before) / (1024.0 * 1024.0) } }, goalMb, "MB");
    return 0;
}

} // namespace

// The seed is fixed, so each call makes the same names. Each file's index is zero-padded to seven
// digits, so names never collide: i = 5 with the first pattern gives IMG_0000005.JPG. Files are
// created empty.
void fillFolder(const QString &path, int count)
{
    QRandomGenerator random(8);
    const QStringList patterns { QStringLiteral("IMG_%1.JPG"), QStringLiteral("DSC%1.NEF"),
        QStringLiteral("_MG_%1.CR2"), QStringLiteral("Client pick %1.jpeg"), QStringLiteral("Café %1.png"),
        QStringLiteral("Invoice-%1.pdf"), QStringLiteral("Über %1 final.docx"), QStringLiteral("clip_%1.mp4"),
        QStringLiteral("scan%1.tif"), QStringLiteral("Ξ photo %1.heic") };
    const QByteArray base = QFile::encodeName(path) + '/';
    for (int i = 0; i < count; ++i) {
        const QString name = patterns[random.bounded(patterns.size())].arg(i, 7, 10, QLatin1Char('0'));
        const int fd = ::open((base + name.toUtf8()).constData(), O_CREAT | O_WRONLY, 0644);
        if (fd >= 0)
            ::close(fd);
    }
}

// Each figure runs only when wanted by name. The temporary folders are deleted when their block
// ends.
int runHomeStateBenchmarks(const std::function<bool(const char *)> &wanted, bool millionAsked)
{
    int failures = 0;
    const bool scan = wanted("scan_100k");
    const bool keystroke = wanted("keystroke_100k");
    // All three paste figures go through benchTyping, which then checks each name itself.
    const bool paste = wanted("paste_100k_1k") || wanted("paste_10mib_100k") || wanted("suggest_1k_100k");
    const bool memory = wanted("memory_100k");
    if (scan || keystroke || paste || memory) {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("card"));
        QDir().mkpath(folder);
        fillFolder(folder, 100000);
        // Memory first: heap that later figures free would absorb the growth.
        if (memory)
            failures += benchWindowMemory("memory_100k", folder, 100000, 25.0);
        if (scan)
            failures += benchScan("scan_100k", folder, 100000, 7);
        if (keystroke || paste)
            benchTyping("keystroke_100k", "paste_100k_1k", folder, wanted);
    }
    // A million files takes a while to make: only when asked for by name.
    if (millionAsked) {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("card"));
        QDir().mkpath(folder);
        fillFolder(folder, 1000000);
        if (wanted("memory_1m"))
            failures += benchWindowMemory("memory_1m", folder, 1000000, 250.0);
        if (wanted("scan_1m"))
            failures += benchScan("scan_1m", folder, 1000000, 5);
        if (wanted("keystroke_1m") || wanted("paste_1m_1k"))
            benchTyping("keystroke_1m", "paste_1m_1k", folder, wanted);
        failures += runHomeFrameBenchmarks(wanted, "1m", folder, 1000000);
    }
    return failures;
}
