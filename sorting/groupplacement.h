#pragma once

#include "companions.h"
#include "sortrun.h"

#include <QList>

#include <utility>

namespace Rapiko {

// Where a file and its companions went.
struct GroupPlacement
{
    FilePlacement lead;
    // Each companion's source path and where it went, in the order given; none when the lead failed.
    QList<std::pair<QString, FilePlacement>> companions;
};

// Copies or moves `name` in the source folder to `target` in the destination.
FileResult transferFile(
    FileSteps &operations, RunFolders &folders, SortMode mode, const QString &name, const QString &target);

// Places `sourcePath` as placeFile() does, under the first number for which its own name and every
// companion's is free, then each companion under that number ("IMG_0412 (1).CR2", "IMG_0412 (1).xmp",
// "IMG_0412 (1).CR2.xmp"). When the lead fails, its companions stay where they are. A companion whose
// name another program takes meanwhile goes on to its own next free number; one that fails stays.
GroupPlacement placeGroup(FileSteps &operations, RunFolders &folders, SortMode mode,
    const QString &sourcePath, const QList<CompanionIndex::Companion> &companions);

} // namespace Rapiko
