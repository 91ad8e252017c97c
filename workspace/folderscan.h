#pragma once

#include "companions.h"
#include "filefilter.h"

#include <QString>
#include <QStringList>

namespace Rapiko {

class FolderLister;

// One listing of a source folder, ready to show: the files sorted, their catalog built and their
// companions found.
struct FolderScan
{
    QStringList files;
    FileCatalog catalog;
    CompanionIndex companions;
    // By path, for each listed file with companions: what its row says of them.
    QHash<QString, QString> companionLabels;
};

// Full paths of the folder's regular files, sorted by lower-cased name (code units), with their catalog
// and companions.
// Throws PlatformError when the listing fails.
FolderScan scanFolder(const FolderLister &lister, const QString &folder);

// Gives the memory that a scan's temporaries held back to the system, where the allocator keeps it
// otherwise (glibc keeps freed blocks of worker threads resident).
void returnFreedMemory();

// Whether the path names a folder (following links). Touches the file system.
bool isFolder(const QString &path);

// The folder, one "/" and the name.
QString joinedPath(const QString &folder, QStringView name);

// Where the picker opens: the remembered folder while it exists, else the folder where removable
// drives appear, else empty (the picker's own default). Touches the file system.
QString pickerStartFolder(const QString &remembered);

// Where the desktop mounts memory cards and drives; empty when there is none.
QString removableDrivesFolder();

} // namespace Rapiko
