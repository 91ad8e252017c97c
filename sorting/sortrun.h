#pragma once

#include "fileoperations.h"

#include <QFuture>
#include <QStringList>

#include <memory>

namespace Rapiko {

enum class SortMode { Copy, Move };

// Where one file went, or why it did not.
struct FilePlacement
{
    QString target;
    FileResult result;
};

// Copies or moves one file to the first free name for it in `destinationFolder`: the
// plain name, else "stem (n).ext" for n up to 1000. A name that is taken by the time of
// the write (another program got there first) passes to the next number; when all are
// taken the file fails and stays where it is.
FilePlacement placeFile(
    FileOperations &operations, SortMode mode, const QString &destinationFolder, const QString &sourcePath);

struct SortRunOutcome
{
    // Creating the destination folder; when it failed, no file was touched.
    FileResult destinationFolder;
    // The source paths of the files copied or moved, in the order given.
    QStringList succeeded;
};

// Creates `destinationFolder` (not recursively), then places each source in it, one at
// a time and in order, on a worker thread. A file that fails is skipped and the run
// goes on. The operations live as long as the run needs them.
QFuture<SortRunOutcome> startSortRun(std::shared_ptr<FileOperations> operations, SortMode mode,
    const QString &destinationFolder, const QStringList &sources);

} // namespace Rapiko
