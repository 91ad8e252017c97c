#include "folderscan.h"

#include "ecmatext.h"
#include "filekinds.h"
#include "folderlister.h"

#include <QFileInfo>

#include <algorithm>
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

FolderScan scanFolder(const FolderLister &lister, const QString &folder)
{
    const QStringList names = lister.regularFileNames(folder);

    std::vector<QString> lowerNames;
    lowerNames.reserve(std::size_t(names.size()));
    for (const QString &name : names)
        lowerNames.push_back(Text::toLowerFull(name));
    std::vector<qsizetype> order(std::size_t(names.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return QStringView(lowerNames[std::size_t(a)]) < QStringView(lowerNames[std::size_t(b)]);
    });

    QStringList files;
    files.reserve(names.size());
    for (const qsizetype i : order)
        files.append(joinedPath(folder, names[i]));
    FileCatalog catalog(files);
    return { std::move(files), std::move(catalog) };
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
