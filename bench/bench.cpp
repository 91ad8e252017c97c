// Figures for the name search and the file filter on a folder of 100,000 files, and for
// the sort run's file operations on real files in the temporary folder (TMPDIR).
// Each figure is the median of several runs; a baseline, where there is one, is the
// plain file-by-file definition, or the system's own command, measured in the same run.

#include "companionlabels.h"
#include "companions.h"
#include "directdefinitions.h"
#include "fakefolderpicker.h"
#include "fakerunconfirmation.h"
#include "figures.h"
#include "filefilter.h"
#include "homefixture.h"
#include "homeframebench.h"
#include "homestatebench.h"
#include "journaledoperations.h"
#include "messagequeue.h"
#include "namesuggestions.h"
#include "runrecovery.h"
#include "searchnames.h"
#include "searchwork.h"
#include "sortrun.h"
#include "startbench.h"
#include "textpair.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>

using namespace Rapiko;

namespace {

QStringList generatedFolder(int count)
{
    QRandomGenerator random(100000);
    const QStringList patterns { "/shoot/IMG_%1.JPG", "/shoot/DSC%1.NEF", "/shoot/_MG_%1.CR2",
        "/shoot/Client pick %1.jpeg", "/shoot/Scan %1.png", "/docs/Invoice-%1.pdf",
        "/docs/Report %1 final.docx", "/docs/data_%1.xlsx", "/misc/clip_%1.mp4", "/misc/notes %1.txt" };
    QStringList files;
    files.reserve(count);
    for (int i = 0; i < count; ++i)
        files.append(patterns[random.bounded(patterns.size())].arg(i, 6, 10, QLatin1Char('0')));
    std::sort(files.begin(), files.end());
    return files;
}

QStringList pastedNames(const QStringList &files, int count)
{
    QRandomGenerator random(1000);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 9) {
            names.append(QStringLiteral("missing_%1.jpg").arg(i));
            continue;
        }
        const QString name = fileName(files[random.bounded(files.size())]).toString();
        names.append(i % 3 == 0 ? name.section(u'.', 0, 0) : name);
    }
    return names;
}

// Every list form: lines, commas, tabs, bullets, numbers, quotes, full paths, names with spaces.
QString megabytePaste()
{
    QString text;
    for (int i = 0; text.size() < (1 << 20); ++i) {
        switch (i % 8) {
        case 0:
            text += QStringLiteral("IMG_%1.JPG\n").arg(i);
            break;
        case 1:
            text += QStringLiteral("- DSC%1.NEF\r\n").arg(i);
            break;
        case 2:
            text += QStringLiteral("%1. \u201CClient pick %1.jpeg\u201D\n").arg(i);
            break;
        case 3:
            text += QStringLiteral("/Users/ana/Pictures/Scan %1.png, ").arg(i);
            break;
        case 4:
            text += QStringLiteral("C:\\Work\\Invoice-%1.pdf\t").arg(i);
            break;
        case 5:
            text += QStringLiteral("\u2022 a%1.jpg b%1.png c%1.jpg\n").arg(i);
            break;
        case 6:
            text += QStringLiteral("'Report %1 final.docx'; ").arg(i);
            break;
        default:
            text += QStringLiteral("1) x%1.jpg 2) y%1.jpg\n").arg(i);
            break;
        }
    }
    return text.left(1 << 20);
}

int failures = 0;

void checkSame(const char *name, qsizetype fast, qsizetype direct)
{
    if (fast == direct)
        return;
    std::fprintf(stderr, "%s: results differ from the baseline (%lld, %lld)\n", name, qlonglong(fast),
        qlonglong(direct));
    ++failures;
}

void benchFilterByNames(const QStringList &files, const FileCatalog &catalog)
{
    const QStringList names = pastedNames(files, 1000);
    const FileFilter filter { FileKind::All, allFileTypes.toString(), QString(), names, NameMatch::Contains };
    qsizetype fastCount = 0;
    const Runs fast = timedRuns(9, [&] {
        fastCount = catalog.filtered(filter).size()
            + catalog.missingSearchNames(filter.kind, names, NameMatch::Contains).size();
    });
    // The plain definition recomputes every key for every name; the missing-name half of
    // this baseline computes each file's key once per call, so the ratio is conservative.
    qsizetype directCount = 0;
    const Runs direct = timedRuns(3, [&] {
        directCount = Direct::filtered(files, filter).size();
        QStringList keys;
        for (const QString &file : files) {
            if (Direct::matchesFileKind(file, filter.kind))
                keys.append(Direct::normalizeSearchName(Direct::fileName(file)));
        }
        for (const QString &name : names) {
            const QString key = Direct::normalizeSearchName(name);
            directCount
                += std::none_of(keys.begin(), keys.end(), [&](const QString &k) { return k.contains(key); });
        }
    });
    checkSame("filter_names_100k_1k", fastCount, directCount);
    printAgainst("filter_names_100k_1k", fast, direct);
}

// 1,000 lines that find nothing as they stand, as people send them: remarks, prose, ls -l rows, ranges.
QStringList unmatchedLines(const QStringList &files)
{
    QRandomGenerator random(1001);
    auto stem = [&] { return fileName(files[random.bounded(files.size())]).toString().section(u'.', 0, 0); };
    QStringList lines;
    for (int i = 0; i < 1000; ++i) {
        switch (i % 4) {
        case 0:
            lines.append(stem() + QStringLiteral(" - crop tighter, warmer"));
            break;
        case 1:
            lines.append(QStringLiteral("could you send %1 and %2 as well? Thanks").arg(stem(), stem()));
            break;
        case 2:
            lines.append(QStringLiteral("-rw-r--r-- 1 ana ana 48213 May  1 12:00 ")
                + fileName(files[random.bounded(files.size())]).toString());
            break;
        default: {
            const int first = random.bounded(99000);
            lines.append(QStringLiteral("IMG_%1 \u2013 IMG_%2")
                             .arg(first, 6, 10, QLatin1Char('0'))
                             .arg(first + 20, 6, 10, QLatin1Char('0')));
            break;
        }
        }
    }
    return lines;
}

// The work of such a paste apart from any screen, against one frame: the search with the suggestions,
// and the suggestions alone (the home state works them out on a worker once the list is shown).
void benchSuggestions(const QStringList &files, const FileCatalog &catalog)
{
    const QStringList lines = unmatchedLines(files);
    SearchInputs inputs;
    inputs.kind = FileKind::All;
    inputs = withFieldText(inputs, lines.join(u'\n'));
    qsizetype suggested = 0;
    const Runs whole = timedRuns(9, [&] {
        SearchOutcome outcome = workOut(catalog, inputs);
        addSuggestions(catalog, inputs, outcome);
        suggested = outcome.suggestedCount;
    });
    const Runs alone = timedRuns(9, [&] {
        for (const QString &line : lines)
            suggestNames(line, catalog.folderNames());
    });
    if (matchesOffThread(inputs, catalog.size()) || suggested < 1000) {
        std::fprintf(stderr, "suggest_1k_100k_work: %lld names suggested, matched in place: %d\n",
            qlonglong(suggested), !matchesOffThread(inputs, catalog.size()));
        ++failures;
    }
    printAgainstGoal("suggest_1k_100k_work", whole, 1000.0 / 60.0, "ms", "budget");
    printAgainstGoal("suggest_1k_100k_alone", alone, 1000.0 / 60.0, "ms", "budget");
}

// The same names, each meeting its most precise matches, against the plain definition.
void benchFilterByNamesBest(const QStringList &files, const FileCatalog &catalog)
{
    const QStringList names = pastedNames(files, 1000);
    const FileFilter filter { FileKind::All, allFileTypes.toString(), QString(), names, NameMatch::Best };
    qsizetype fastCount = 0;
    const Runs fast = timedRuns(9, [&] {
        fastCount = catalog.filtered(filter).size() + catalog.missingSearchNames(filter.kind, names).size();
    });
    qsizetype directCount = 0;
    const Runs direct = timedRuns(3, [&] {
        directCount = Direct::filtered(files, filter).size()
            + Direct::missingSearchNames(files, filter.kind, names).size();
    });
    checkSame("filter_names_best_100k_1k", fastCount, directCount);
    printAgainst("filter_names_best_100k_1k", fast, direct);
}

void benchFilterByQuery(const QStringList &files, const FileCatalog &catalog)
{
    const FileFilter filter { FileKind::All, allFileTypes.toString(), QStringLiteral(" pick 0"), {} };
    qsizetype fastCount = 0;
    qsizetype directCount = 0;
    const Runs fast = timedRuns(21, [&] { fastCount = catalog.filtered(filter).size(); });
    const Runs direct = timedRuns(5, [&] { directCount = Direct::filtered(files, filter).size(); });
    checkSame("filter_query_100k", fastCount, directCount);
    printAgainst("filter_query_100k", fast, direct);
}

void benchDetection()
{
    const QString paste = megabytePaste();
    const QSet<QString> extensions = searchExtensions(FileKind::All);
    qsizetype fastCount = 0;
    qsizetype directCount = 0;
    const Runs fast = timedRuns(9, [&] { fastCount = detectFileNames(paste, extensions).size(); });
    const Runs direct
        = timedRuns(3, [&] { directCount = Direct::detectFileNames(paste, extensions).size(); });
    checkSame("detect_1mib", fastCount, directCount);
    printAgainst("detect_1mib", fast, direct);
}

// The system's command as the baseline: one process for all the files, as a person would.
void runCommand(const QString &program, const QStringList &arguments)
{
    if (QProcess::execute(program, arguments) != 0) {
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
        ++failures;
    }
}

QStringList writeFiles(const QString &folder, int count, qsizetype size)
{
    QRandomGenerator random(count);
    QByteArray content(size, Qt::Uninitialized);
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        random.fillRange(reinterpret_cast<quint32 *>(content.data()), size / 4);
        paths.append(folder + QStringLiteral("/IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0')));
        QFile file(paths.last());
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != size)
            qFatal("cannot write %s", qPrintable(paths.last()));
    }
    return paths;
}

// Alternates which of the two goes first, so that neither always meets a busier disk.
void compareWithCommand(const char *name, int runs, const std::function<void()> &ours,
    const std::function<void()> &command, const std::function<void()> &reset, const char *what = "baseline")
{
    Runs oursTimes, commandTimes;
    for (int run = 0; run < runs; ++run) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool oursNow = (run + turn) % 2 == 0;
            (oursNow ? oursTimes : commandTimes).add(millisecondsOf(oursNow ? ours : command));
            reset();
        }
    }
    printAgainst(name, oursTimes, commandTimes, "ms", what);
}

// How a copy run makes sure its copies are on the medium before it reports them.
enum class Flush { FileSystemAtEnd, EachFile, Never };

// The system's copy with the same promise as the run's: cp -p, then, when the run flushes, sync -f of the
// destination's file system before it counts as done.
void copyWithCommand(const QString &destination, const QStringList &sources, Flush flush)
{
    QDir().mkdir(destination);
    runCommand("cp", QStringList { "-p", "-t", destination } + sources);
    if (flush != Flush::Never)
        runCommand("sync", { "-f", destination });
}

const char *copyBaselineName(Flush flush)
{
    return flush == Flush::Never ? "cp -p" : "cp -p; sync -f";
}

class FlushChoice : public FileSystemCalls
{
public:
    explicit FlushChoice(Flush flush)
        : m_flush(flush)
    { }
    bool isRemovableMedium(int) override { return m_flush == Flush::EachFile; }
    int flushFileSystem(int folder) override
    {
        return m_flush == Flush::FileSystemAtEnd ? FileSystemCalls::flushFileSystem(folder) : 0;
    }

private:
    Flush m_flush;
};

void checkPlaced(qsizetype placed, qsizetype expected)
{
    if (placed == expected)
        return;
    std::fprintf(stderr, "sort run placed %lld of %lld files\n", qlonglong(placed), qlonglong(expected));
    ++failures;
}

void runSortToEnd(SortMode mode, const QString &destination, const QStringList &sources,
    Flush flush = Flush::FileSystemAtEnd)
{
    const qsizetype slash = destination.lastIndexOf(u'/');
    FileOperations operations(std::make_shared<FlushChoice>(flush));
    const SortRunOutcome outcome = runSort(operations,
        SortRunRequest { mode, destination.first(slash), destination.sliced(slash + 1), sources });
    checkPlaced(outcome.succeeded.size(), sources.size());
}

void benchCopy(const char *name, const QStringList &sources, int runs, Flush flush)
{
    const QString folder = sources.front().first(sources.front().lastIndexOf(u'/'));
    const QString destination = folder + QStringLiteral("/Picks");
    compareWithCommand(
        name, runs, [&] { runSortToEnd(SortMode::Copy, destination, sources, flush); },
        [&] { copyWithCommand(destination, sources, flush); },
        [&] {
            QDir(destination).removeRecursively();
            // Each run starts without the last one's writes still waiting to reach the disk.
            ::sync();
        },
        copyBaselineName(flush));
}

// The figure as the run makes it (one flush of the file system at the end) and with a flush of each file,
// both against cp -p; sync -f, and without any flush against cp -p alone.
void benchCopies(
    const char *name, int count, qsizetype size, int runs, const std::function<bool(const char *)> &wanted)
{
    const QByteArray base(name);
    if (!wanted(name) && !wanted((base + "_unflushed").constData())
        && !wanted((base + "_flush_each").constData()))
        return;
    QTemporaryDir dir;
    const QStringList sources = writeFiles(dir.path(), count, size);
    if (wanted(name))
        benchCopy(name, sources, runs, Flush::FileSystemAtEnd);
    if (wanted((base + "_unflushed").constData()))
        benchCopy((base + "_unflushed").constData(), sources, runs, Flush::Never);
    if (wanted((base + "_flush_each").constData()))
        benchCopy((base + "_flush_each").constData(), sources, runs, Flush::EachFile);
}

// A disk image of 1 GiB with 12 KiB of data: holes stay holes, as with cp.
void benchSparseCopy(const char *name, int runs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("disk.img"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    for (const qint64 at : { qint64(0), qint64(512) << 20, (qint64(1) << 30) - 4096 }) {
        file.seek(at);
        file.write(QByteArray(4096, 'x'));
    }
    file.close();
    benchCopy(name, { path }, runs, Flush::FileSystemAtEnd);
}

QString placedPath(const QString &destination, const QString &source)
{
    return destination + source.sliced(source.lastIndexOf(u'/'));
}

// Puts moved files back where they were, outside any timing, and removes the run's folder and journals.
void moveBack(const QStringList &sources, const QString &destination, const QString &journals = QString())
{
    for (const QString &source : sources)
        QFile::rename(placedPath(destination, source), source);
    QDir().rmdir(destination);
    if (journals.isEmpty())
        return;
    const QDir journalFolder(journals);
    for (const QString &journal : journalFolder.entryList(QDir::Files))
        QFile::remove(journalFolder.filePath(journal));
}

void moveWithCommand(const QString &destination, const QStringList &sources)
{
    QDir().mkdir(destination);
    runCommand("mv", QStringList { "-t", destination } + sources);
}

// A move as the app runs it: with its journal, so that it can be undone and survives a crash.
QString runJournaledMove(
    FileOperations &operations, const SortRunRequest &request, const QString &journals, qsizetype expected)
{
    const JournaledOutcome outcome = runJournaledSort(operations, request, journals);
    checkPlaced(outcome.outcome.succeeded.size() + outcome.outcome.companionsPlaced.size(), expected);
    if (outcome.journalPath.isEmpty()) {
        std::fprintf(stderr, "the run wrote no journal: %s\n", qPrintable(outcome.journalError));
        ++failures;
    }
    return outcome.journalPath;
}

// The journaled move against mv; what the journal adds to the same run without one; and the undo of such
// a move against mv of the files back.
void benchMoves(const char *name, int count, int runs, const std::function<bool(const char *)> &wanted)
{
    const QByteArray journalName = QByteArray(name) + "_journal";
    const QByteArray undoName = journalName + "_undo";
    if (!wanted(name) && !wanted(journalName.constData()) && !wanted(undoName.constData()))
        return;
    QTemporaryDir dir, journals;
    const QStringList sources = writeFiles(dir.path(), count, 0);
    const QString destination = dir.filePath("Picks");
    const SortRunRequest request { SortMode::Move, dir.path(), QStringLiteral("Picks"), sources };
    FileOperations operations;
    const auto journaledRun = [&] { return runJournaledMove(operations, request, journals.path(), count); };
    const auto reset = [&] { moveBack(sources, destination, journals.path()); };
    if (wanted(name)) {
        compareWithCommand(
            name, runs, journaledRun, [&] { moveWithCommand(destination, sources); }, reset, "mv");
    }
    if (wanted(journalName.constData())) {
        compareWithCommand(
            journalName.constData(), runs, journaledRun,
            [&] { runSortToEnd(SortMode::Move, destination, sources); }, reset, "no journal");
    }
    if (wanted(undoName.constData())) {
        QString journal = journaledRun();
        QStringList placed;
        for (const QString &source : sources)
            placed.append(placedPath(destination, source));
        compareWithCommand(
            undoName.constData(), runs,
            [&] {
                if (undoRun(operations, journal).putBack != sources.size())
                    ++failures;
            },
            [&] {
                runCommand("mv", QStringList { "-t", dir.path() } + placed);
            },
            [&] {
                reset();
                journal = journaledRun();
            },
            "mv back");
        reset();
    }
}

// RAW+JPEG pairs with an edit beside every raw, the raws ticked and all their companions brought: the
// journaled run's own work (finding the companions included) against mv of every file.
void benchMovePairs(const char *name, int pairs, int runs)
{
    QTemporaryDir dir, journals;
    QStringList raws, files;
    for (int i = 0; i < pairs; ++i) {
        const QString stem = dir.filePath(QStringLiteral("IMG_%1").arg(i, 5, 10, QLatin1Char('0')));
        raws.append(stem + QStringLiteral(".CR2"));
        files << raws.last() << stem + QStringLiteral(".JPG") << stem + QStringLiteral(".xmp");
    }
    for (const QString &path : std::as_const(files)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
    }
    const QString destination = dir.filePath("Picks");
    compareWithCommand(
        name, runs,
        [&] {
            FileOperations operations;
            SortRunRequest request { SortMode::Move, dir.path(), QStringLiteral("Picks"), raws };
            request.companions = CompanionIndex(files, { QStringLiteral("cr2"), QStringLiteral("jpg") })
                                     .groups(raws, true, true);
            runJournaledMove(operations, request, journals.path(), files.size());
        },
        [&] { moveWithCommand(destination, files); }, [&] { moveBack(files, destination, journals.path()); },
        "mv");
}

// The home state's run as a person starts it: the folder listed, every file ticked, a name typed and
// the question answered yes. Listing and ticking happen in prepare(), outside the timed run, each time
// on a new state as after a new sign-in.
class ProcessSelectedRun
{
public:
    ProcessSelectedRun(const QString &folder, SortMode mode, int count)
        : m_folder(folder)
        , m_mode(mode)
        , m_count(count)
    { }

    void prepare()
    {
        m_fixture.services.messages = &m_messages;
        m_fixture.services.folderPicker = &m_picker;
        m_fixture.services.confirmation = &m_confirmation;
        m_state = m_fixture.make();
        m_state->run()->setMode(m_mode == SortMode::Copy ? SortRunner::Copy : SortRunner::Move);
        // Set for each pick: the fake's co_return moves its answer out.
        m_picker.answerWith(m_folder);
        QCoro::waitFor(m_state->folder()->chooseFolder());
        chooseKind(*m_state, NameSearch::All);
        m_state->selection()->toggleAll();
        m_state->run()->setFolderName(QStringLiteral("Picks"));
    }

    void run()
    {
        const qsizetype ticked = m_state->selection()->selectedCount();
        QCoro::waitFor(m_state->run()->processSelected());
        // The listing's own status line also starts with the count: only a finished run clears the ticks.
        const QString status = m_state->run()->statusLine();
        if (ticked != m_count || m_state->selection()->selectedCount() != 0
            || !(status.startsWith(countText(m_count).indonesian + u' ')
                || status.startsWith(countText(m_count).english + u' '))) {
            std::fprintf(
                stderr, "%lld ticked, the run ended with: %s\n", qlonglong(ticked), qPrintable(status));
            ++failures;
        }
    }

private:
    FakeFolderPicker m_picker;
    MessageQueue m_messages { nullptr };
    FakeRunConfirmation m_confirmation;
    HomeFixture m_fixture;
    std::unique_ptr<HomeScreen> m_state;
    QString m_folder;
    SortMode m_mode;
    int m_count;
};

void benchProcessSelectedCopy(const char *name, int count, qsizetype size, int runs)
{
    QTemporaryDir dir;
    const QStringList sources = writeFiles(dir.path(), count, size);
    const QString destination = dir.filePath("Picks");
    ProcessSelectedRun sortRun(dir.path(), SortMode::Copy, count);
    sortRun.prepare();
    compareWithCommand(
        name, runs, [&] { sortRun.run(); },
        [&] { copyWithCommand(destination, sources, Flush::FileSystemAtEnd); },
        [&] {
            QDir(destination).removeRecursively();
            ::sync();
            sortRun.prepare();
        },
        copyBaselineName(Flush::FileSystemAtEnd));
}

void benchProcessSelectedMove(const char *name, int count, int runs)
{
    QTemporaryDir dir;
    const QStringList sources = writeFiles(dir.path(), count, 0);
    const QString destination = dir.filePath("Picks");
    ProcessSelectedRun sortRun(dir.path(), SortMode::Move, count);
    sortRun.prepare();
    compareWithCommand(
        name, runs, [&] { sortRun.run(); }, [&] { moveWithCommand(destination, sources); },
        [&] {
            moveBack(sources, destination);
            sortRun.prepare();
        },
        "mv");
}

} // namespace

int main(int argc, char *argv[])
{
    // An argument picks the figures whose names contain it.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    auto wanted = [&](const char *name) { return QString::fromLatin1(name).contains(only); };
    // The home state's figures need an event loop, and the memory figure a window, drawn offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList files = generatedFolder(100000);
    FileCatalog catalog(files);
    if (wanted("catalog_build_100k"))
        printAgainstGoal("catalog_build_100k", timedRuns(5, [&] { catalog = FileCatalog(files); }), 20.0);
    if (wanted("filter_names_100k_1k"))
        benchFilterByNames(files, catalog);
    if (wanted("filter_names_best_100k_1k"))
        benchFilterByNamesBest(files, catalog);
    if (wanted("suggest_1k_100k"))
        benchSuggestions(files, catalog);
    if (wanted("filter_query_100k"))
        benchFilterByQuery(files, catalog);
    if (wanted("detect_1mib"))
        benchDetection();
    benchMoves("move_10k", 10000, 5, wanted);
    if (wanted("move_10k_pairs"))
        benchMovePairs("move_10k_pairs", 5000, 5);
    if (wanted("companions_100k")) {
        // A flat folder of raws, JPEGs and edits: the companions and the rows' labels, which the scan
        // works out beside the catalog, against the catalog itself.
        QStringList shoot;
        for (int i = 0; shoot.size() < 100000; ++i) {
            const QString stem = QStringLiteral("/shoot/IMG_%1").arg(i, 6, 10, QLatin1Char('0'));
            shoot << stem + QStringLiteral(".CR2") << stem + QStringLiteral(".JPG")
                  << stem + QStringLiteral(".xmp");
        }
        qsizetype labelled = 0;
        const Runs companions = timedRuns(5, [&] {
            const CompanionIndex index = companionIndexOf(shoot);
            labelled = companionLabels(index).size();
        });
        if (labelled != shoot.size() / 3 * 2)
            ++failures;
        printAgainst(
            "companions_100k", companions, timedRuns(5, [&] { FileCatalog built(shoot); }), "ms", "catalog");
    }
    benchCopies("copy_10k_64k", 10000, 64 * 1024, 3, wanted);
    if (wanted("processselected_move_10k"))
        benchProcessSelectedMove("processselected_move_10k", 10000, 5);
    if (wanted("processselected_copy_10k_64k"))
        benchProcessSelectedCopy("processselected_copy_10k_64k", 10000, 64 * 1024, 3);
    benchCopies("copy_1g", 1, qsizetype(1) << 30, 5, wanted);
    if (wanted("copy_1g_sparse"))
        benchSparseCopy("copy_1g_sparse", 5);
    failures += runHomeStateBenchmarks(wanted, only.contains(QStringLiteral("1m")));
    failures += runHomeFrameBenchmarks(wanted, "100k", QString(), 100'000);
    failures += runStartBenchmark(wanted);
    return failures == 0 ? 0 : 1;
}
