#include "sortrun.h"

#include "destinationnaming.h"
#include "groupplacement.h"

#include <cerrno>

namespace Rapiko {

FilePlacement placeFile(
    FileOperations &operations, RunFolders &folders, SortMode mode, const QString &sourcePath)
{
    const qsizetype slash = sourcePath.lastIndexOf(u'/');
    const QString fileName = sourcePath.sliced(slash + 1);
    // Only files directly in the source folder ("/a.jpg" is directly in "/").
    const QStringView parent = QStringView(sourcePath).first(std::max<qsizetype>(slash, 0));
    if (parent != folders.sourcePath() && !(parent.isEmpty() && folders.sourcePath() == u"/"))
        return {
            {},
            FileResult::failure(EINVAL,
                QStringLiteral("Cannot place %1: not in the folder %2").arg(sourcePath, folders.sourcePath()))
        };
    const DestinationCandidates candidates(folders.destinationPath(), fileName);
    for (int n = 0; n <= DestinationCandidates::highestNumber; ++n) {
        const QString target = candidates.fileName(n);
        const Existence taken = operations.entryExists(folders, target);
        if (!taken.result.ok())
            return { candidates.path(n), taken.result };
        if (taken.exists)
            continue;
        FileResult result = mode == SortMode::Copy ? operations.copyFile(folders, fileName, target)
                                                   : operations.moveFile(folders, fileName, target);
        // Taken since the test: another program, or another run, got there first.
        if (result.nameTaken())
            continue;
        return { candidates.path(n), std::move(result) };
    }
    return { {},
        FileResult::failure(EEXIST,
            QStringLiteral("Cannot place %1 in %2: every name up to %3 is taken")
                .arg(sourcePath, folders.destinationPath(),
                    candidates.fileName(DestinationCandidates::highestNumber))) };
}

SortRunOutcome runSort(FileOperations &operations, const SortRunRequest &request)
{
    SortRunOutcome outcome;
    RunFolders folders;
    outcome.destinationFolder = operations.openFolders(
        folders, request.sourceFolder, request.folderName, request.intoExistingFolder);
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
        if (request.progress)
            request.progress(++done, request.sources.size());
    }
    if (request.mode == SortMode::Copy && !outcome.succeeded.isEmpty()) {
        // "Copied" means on the medium: copies that may not have reached it are not reported as done.
        const FileResult flushed = operations.flushCopies(folders);
        if (!flushed.ok()) {
            for (const QString &source : std::as_const(outcome.succeeded))
                outcome.failed.append({ source, flushed });
            for (const QString &source : std::as_const(outcome.companionsPlaced))
                outcome.failed.append({ source, flushed });
            outcome.succeeded.clear();
            outcome.companionsPlaced.clear();
        }
    }
    if (outcome.succeeded.isEmpty())
        outcome.destinationRemoved = operations.removeEmptyDestination(folders);
    return outcome;
}

} // namespace Rapiko
