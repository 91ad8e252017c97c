#pragma once

#include "companions.h"
#include "fileoperations.h"

#include <QList>
#include <QStringList>

#include <functional>

#include <memory>

namespace Rapiko {

enum class SortMode { Copy, Move };

// Where one file went, or why it did not.
struct FilePlacement
{
    QString target;
    FileResult result;
};

// Copies or moves the file `sourcePath` of the run's source folder to the first free name for
// it in the destination: the plain name, else "stem (n).ext" for n up to 1000. A name that is
// taken by the time of the write (another program got there first) passes to the next number;
// when all are taken the file fails and stays where it is.
FilePlacement placeFile(FileSteps &operations, RunFolders &folders, SortMode mode, const QString &sourcePath);

struct SortRunRequest
{
    SortMode mode = SortMode::Move;
    QString sourceFolder;
    // The new folder, directly in the source folder.
    QString folderName;
    // Files of the source folder, by full path, in the order they are handled.
    QStringList sources;
    // Goes on in a folder that a run made before (the leftovers of a killed run are cleared first)
    // instead of creating it. The home screen never asks for this: it refuses a folder name that is
    // taken before it asks, so only tools and tests go on in a folder.
    bool intoExistingFolder = false;
    // Told after each file, on the thread that runs the files: how many are done of how many.
    std::function<void(qsizetype done, qsizetype total)> progress = nullptr;
    // For a source that has any, the companions that go with it under its number (its edits, its
    // other formats).
    QHash<QString, QList<CompanionIndex::Companion>> companions = {};
};

struct FileFailure
{
    QString sourcePath;
    FileResult result;
};

struct SortRunOutcome
{
    // Opening the folders; when it failed, no file was touched.
    FileResult destinationFolder;
    // The source paths of the files copied or moved, in the order given.
    QStringList succeeded;
    // The others, in the order given, each with its reason.
    QList<FileFailure> failed;
    // The source paths of the companions copied or moved with them; those that failed are in failed.
    QStringList companionsPlaced;
    // Nothing was placed, and the folder the run created is gone again.
    bool destinationRemoved = false;
};

// The whole run, blocking: opens the folders, places each source in turn (a file that fails is
// skipped and the run goes on), puts copies on the medium before it ends, and takes away a
// created folder in which nothing was placed.
SortRunOutcome runSort(FileSteps &operations, const SortRunRequest &request);

} // namespace Rapiko
