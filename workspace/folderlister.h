#pragma once

#include <QString>
#include <QStringList>

namespace Rapiko {

// Lists a folder's direct entries. Runs off the interface thread.
class FolderLister
{
public:
    virtual ~FolderLister() = default;

    // Names of the entries that are regular files, in the file system's order. Sub-folders, symbolic
    // links (whatever they point to) and names that are not valid UTF-8 are left out. Throws
    // PlatformError with the system's description when the folder cannot be read to its end.
    virtual QStringList regularFileNames(const QString &folder) const = 0;
};

// The real file system.
class DirectoryLister final : public FolderLister
{
public:
    QStringList regularFileNames(const QString &folder) const override;
};

} // namespace Rapiko
