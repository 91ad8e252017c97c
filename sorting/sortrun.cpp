#include "sortrun.h"

#include "destinationnaming.h"

#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>

namespace Rapiko {

FilePlacement placeFile(
    FileOperations &operations, SortMode mode, const QString &destinationFolder, const QString &sourcePath)
{
    const QString fileName = sourcePath.sliced(sourcePath.lastIndexOf(u'/') + 1);
    const DestinationCandidates candidates(destinationFolder, fileName);
    for (int n = 0; n <= DestinationCandidates::highestNumber; ++n) {
        QString target = candidates.path(n);
        const Existence file = operations.fileExists(target);
        if (!file.result.ok())
            return { target, file.result };
        if (file.exists)
            continue;
        const Existence directory = operations.directoryExists(target);
        if (!directory.result.ok())
            return { target, directory.result };
        if (directory.exists)
            continue;
        FileResult result = mode == SortMode::Copy ? operations.copyFile(sourcePath, target)
                                                   : operations.moveFile(sourcePath, target);
        // Taken since the test: another program, or another run, got there first.
        if (result.errorCode() == EEXIST)
            continue;
        return { std::move(target), std::move(result) };
    }
    return { {},
        FileResult::failure(EEXIST,
            QStringLiteral("Cannot place %1 in %2: every name up to %3 is taken")
                .arg(sourcePath, destinationFolder, candidates.path(DestinationCandidates::highestNumber))) };
}

QFuture<SortRunOutcome> startSortRun(std::shared_ptr<FileOperations> operations, SortMode mode,
    const QString &destinationFolder, const QStringList &sources)
{
    return QtConcurrent::run([operations = std::move(operations), mode, destinationFolder, sources] {
        SortRunOutcome outcome;
        outcome.destinationFolder = operations->createDirectory(destinationFolder);
        if (!outcome.destinationFolder.ok())
            return outcome;
        for (const QString &source : sources) {
            if (placeFile(*operations, mode, destinationFolder, source).result.ok())
                outcome.succeeded.append(source);
        }
        return outcome;
    });
}

} // namespace Rapiko
