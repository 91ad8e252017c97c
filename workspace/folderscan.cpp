#include "folderscan.h"

#include "ecmatext.h"
#include "filekinds.h"
#include "folderlister.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <numeric>

namespace Rapiko {

namespace {

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QString joinedPath(const QString &folder, QStringView name)
{
    QString path;
    path.reserve(folder.size() + 1 + name.size());
    path += folder;
    if (!folder.endsWith(u'/'))
        path += u'/';
    path += name;
    return path;
}

namespace {

// Paths with their lower-cased names, in the order of those names.
struct SortedRun
{
    std::vector<QString> lowerNames;
    QStringList paths;
};

SortedRun sortedRun(const QString &folder, const QStringList &names, qsizetype begin, qsizetype end)
{
    const auto count = std::size_t(end - begin);
    std::vector<QString> lower;
    lower.reserve(count);
    for (qsizetype i = begin; i < end; ++i)
        lower.push_back(Text::toLowerFull(names[i]));
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return QStringView(lower[a]) < QStringView(lower[b]); });

    SortedRun run;
    run.lowerNames.reserve(count);
    run.paths.reserve(qsizetype(count));
    for (const std::size_t i : order) {
        run.lowerNames.push_back(std::move(lower[i]));
        run.paths.append(joinedPath(folder, names[begin + qsizetype(i)]));
    }
    return run;
}

QStringList merged(SortedRun &a, SortedRun &b)
{
    QStringList paths;
    paths.reserve(a.paths.size() + b.paths.size());
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.lowerNames.size() && j < b.lowerNames.size()) {
        if (QStringView(b.lowerNames[j]) < QStringView(a.lowerNames[i]))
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
        const qsizetype middle = names.size() / 2;
        QFuture<SortedRun> second = QtConcurrent::run(sortedRun, folder, names, middle, names.size());
        SortedRun first = sortedRun(folder, names, 0, middle);
        SortedRun rest = second.takeResult();
        files = merged(first, rest);
    }
    FileCatalog catalog(files);
    return { std::move(files), std::move(catalog) };
}

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

QString removableDrivesFolder()
{
#ifdef Q_OS_MACOS
    const QStringList candidates { QStringLiteral("/Volumes") };
#else
    const QString user = qEnvironmentVariable("USER");
    const QStringList candidates = user.isEmpty()
        ? QStringList()
        : QStringList { QStringLiteral("/run/media/") + user, QStringLiteral("/media/") + user };
#endif
    for (const QString &candidate : candidates) {
        if (isFolder(candidate))
            return candidate;
    }
    return QString();
}

QString pickerStartFolder(const QString &remembered)
{
    if (isFolder(remembered))
        return remembered;
    return removableDrivesFolder();
}

} // namespace Rapiko
