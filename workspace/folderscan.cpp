/*
 * Lists a folder's regular files and builds a FolderScan from them: full paths sorted by
 * lower-cased name, a FileCatalog, and the companion index with its labels. A listing of 20000
 * names or more is sorted as two halves, the second on a worker, and the two sorted runs are then
 * merged. The companion work runs on a worker while the catalog is built on the calling thread,
 * and both are joined before returning. Beside the scan sit small helpers: a folder check, a path
 * join, returning freed heap to the system on glibc, and the folder a picker opens in.
 */
#include "folderscan.h"

#include "companionlabels.h"
#include "ecmatext.h"
#include "filekinds.h"
#include "folderlister.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Rapiko {

bool isFolder(const QString &path)
{
    // An empty path is refused before the file system is asked.
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString joinedPath(const QString &folder, QStringView name)
{
    QString path;
    path.reserve(folder.size() + 1 + name.size());
    path += folder;
    // The slash is added only when missing, so "/a" and "/a/" joined with "b" both give "/a/b".
    if (!folder.endsWith(u'/'))
        path += u'/';
    path += name;
    return path;
}

namespace {

// Paths with their lower-cased names, in the order of those names. The names are views into one text.
struct SortedRun
{
    // Backing store for lowerNames: the views point into this text, so it must not be edited while
    // they are in use.
    QString lowerText;
    std::vector<QStringView> lowerNames;
    QStringList paths;
};

SortedRun sortedRun(const QString &folder, const QStringList &names, qsizetype begin, qsizetype end)
{
    const auto count = std::size_t(end - begin);
    SortedRun run;
    // One text for all the lower-cased names: no allocation per name, and neighbours stay near.
    std::vector<qsizetype> starts;
    // One offset more than names: name k spans starts[k] to starts[k+1], e.g. "Ab", "c" give text
    // "abc" and offsets 0, 2, 3.
    starts.reserve(count + 1);
    for (qsizetype i = begin; i < end; ++i) {
        starts.push_back(run.lowerText.size());
        Text::appendLowerFull(names[i], run.lowerText);
    }
    starts.push_back(run.lowerText.size());
    struct Entry
    {
        QStringView lower;
        qsizetype index;
    };
    std::vector<Entry> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The index keeps each entry's place in names, so the path is built from the name as
        // listed, not the lower-cased one.
        entries.push_back({ QStringView(run.lowerText).sliced(starts[i], starts[i + 1] - starts[i]),
            begin + qsizetype(i) });
    }
    // QStringView's < compares UTF-16 code units; std::sort is not stable, so names equal once
    // lower-cased keep no set order.
    std::sort(
        entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.lower < b.lower; });

    run.lowerNames.reserve(count);
    run.paths.reserve(qsizetype(count));
    for (const Entry &entry : entries) {
        run.lowerNames.push_back(entry.lower);
        run.paths.append(joinedPath(folder, names[entry.index]));
    }
    return run;
}

// Takes from b only when strictly smaller, so on equal names a's entry comes first; a's and b's
// paths are moved out and left empty.
QStringList merged(SortedRun &a, SortedRun &b)
{
    QStringList paths;
    paths.reserve(a.paths.size() + b.paths.size());
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.lowerNames.size() && j < b.lowerNames.size()) {
        if (b.lowerNames[j] < a.lowerNames[i])
            paths.append(std::move(b.paths[qsizetype(j++)]));
        else
            paths.append(std::move(a.paths[qsizetype(i++)]));
    }
    for (; i < a.lowerNames.size(); ++i)
        paths.append(std::move(a.paths[qsizetype(i)]));
    for (; j < b.lowerNames.size(); ++j)
        paths.append(std::move(b.paths[qsizetype(j)]));
    return paths;
}

} // namespace

FolderScan scanFolder(const FolderLister &lister, const QString &folder)
{
    const QStringList names = lister.regularFileNames(folder);

    // A large folder is sorted in two halves at once, then merged.
    constexpr qsizetype halvesFrom = 20000;
    QStringList files;
    if (names.size() < halvesFrom) {
        files = sortedRun(folder, names, 0, names.size()).paths;
    } else {
        // For 20001 names, middle is 10000: the worker sorts entries 10000 to 20000 and this
        // thread sorts 0 to 9999.
        const qsizetype middle = names.size() / 2;
        QFuture<SortedRun> second = QtConcurrent::run(sortedRun, folder, names, middle, names.size());
        SortedRun first = sortedRun(folder, names, 0, middle);
        // Blocks until the worker's half is sorted.
        SortedRun rest = second.takeResult();
        files = merged(first, rest);
    }
    // The companions beside the catalog: neither needs the other.
    QFuture<std::pair<CompanionIndex, QHash<QString, QString>>> companions = QtConcurrent::run([&files] {
        CompanionIndex index = companionIndexOf(files);
        QHash<QString, QString> labels = companionLabels(index);
        return std::pair(std::move(index), std::move(labels));
    });
    FileCatalog catalog(files);
    auto [index, labels] = companions.takeResult();
    return { std::move(files), std::move(catalog), std::move(index), std::move(labels) };
}

void returnFreedMemory()
{
#if defined(__GLIBC__)
    // With a pad of 0, glibc gives back as much free heap as it can; on other libraries the call
    // is compiled out.
    malloc_trim(0);
#endif
}

QString removableDrivesFolder()
{
#ifdef Q_OS_MACOS
    const QStringList candidates { QStringLiteral("/Volumes") };
#else
    const QString user = qEnvironmentVariable("USER");
    // Without USER there are no candidates and the result is empty.
    const QStringList candidates = user.isEmpty()
        ? QStringList()
        : QStringList { QStringLiteral("/run/media/") + user, QStringLiteral("/media/") + user };
#endif
    // The first existing candidate wins, so /run/media/<user> is preferred over /media/<user>.
    for (const QString &candidate : candidates) {
        if (isFolder(candidate))
            return candidate;
    }
    return QString();
}

QString pickerStartFolder(const QString &remembered)
{
    // An empty or vanished remembered folder falls through to the removable drives folder.
    if (isFolder(remembered))
        return remembered;
    return removableDrivesFolder();
}

} // namespace Rapiko
