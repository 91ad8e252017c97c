/*
 * Places each requested source file, with its companions, in the run's destination folder and
 * sorts the results into succeeded and failed. runSort opens the folders once, hands each source
 * to placeGroup and reports progress. For copies it then flushes before counting anything done,
 * and at the end it removes the destination when no lead file went in. placeFile is the
 * single-file form, with no companions.
 */
#include "sortrun.h"

#include "groupplacement.h"

#include <cerrno>

namespace Rapiko {

FilePlacement placeFile(FileSteps &operations, RunFolders &folders, SortMode mode, const QString &sourcePath)
{
    return placeGroup(operations, folders, mode, sourcePath, {}).lead;
}

SortRunOutcome runSort(FileSteps &operations, const SortRunRequest &request)
{
    SortRunOutcome outcome;
    RunFolders folders;
    outcome.destinationFolder = operations.openFolders(
        folders, request.sourceFolder, request.folderName, request.intoExistingFolder);
    // When the folders cannot be opened, no file is tried and the outcome holds only that result.
    if (!outcome.destinationFolder.ok())
        return outcome;
    qsizetype done = 0;
    for (const QString &source : request.sources) {
        GroupPlacement placement
            = placeGroup(operations, folders, request.mode, source, request.companions.value(source));
        if (placement.lead.result.ok())
            outcome.succeeded.append(source);
        else
            outcome.failed.append({ source, std::move(placement.lead.result) });
        for (auto &[companion, placed] : placement.companions) {
            if (placed.result.ok())
                outcome.companionsPlaced.append(companion);
            else
                outcome.failed.append({ companion, std::move(placed.result) });
        }
        // Progress counts lead files only, so the second of five reports (2, 5).
        if (request.progress)
            request.progress(++done, request.sources.size());
    }
    if (request.mode == SortMode::Copy && !outcome.succeeded.isEmpty()) {
        // "Copied" means on the medium: copies that may not have reached it are not reported as done.
        const FileResult flushed = operations.flushCopies(folders);
        // A failed flush turns every success, companions included, into a failure carrying the
        // flush's result.
        if (!flushed.ok()) {
            for (const QString &source : std::as_const(outcome.succeeded))
                outcome.failed.append({ source, flushed });
            for (const QString &source : std::as_const(outcome.companionsPlaced))
                outcome.failed.append({ source, flushed });
            outcome.succeeded.clear();
            outcome.companionsPlaced.clear();
        }
    }
    // This is also reached after a failed flush empties succeeded.
    if (outcome.succeeded.isEmpty())
        outcome.destinationRemoved = operations.removeEmptyDestination(folders);
    return outcome;
}

} // namespace Rapiko
