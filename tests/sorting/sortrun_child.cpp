// Runs one sort run for the crash test, which kills it at a random moment:
//   sortrun_child copy|move SOURCE_FOLDER DESTINATION
// The sources are the files of SOURCE_FOLDER whose names begin with "pick", in name
// order. A destination that exists already (with files of its own) is filled file by
// file; otherwise the run creates it. Writes one byte to standard output as it starts.

#include "sortrun.h"

#include <QDir>

#include <cstdio>
#include <unistd.h>

using namespace Rapiko;

int main(int argc, char *argv[])
{
    if (argc != 4)
        return 2;
    const SortMode mode = QByteArray(argv[1]) == "copy" ? SortMode::Copy : SortMode::Move;
    const QString sourceFolder = QString::fromLocal8Bit(argv[2]);
    const QString destination = QString::fromLocal8Bit(argv[3]);
    QStringList sources;
    for (const QString &name : QDir(sourceFolder).entryList({ "pick*" }, QDir::Files, QDir::Name))
        sources.append(sourceFolder + u'/' + name);
    const bool destinationExists = QFileInfo(destination).isDir();

    if (::write(STDOUT_FILENO, "R", 1) != 1)
        return 2;
    if (destinationExists) {
        FileOperations operations;
        for (const QString &source : sources)
            placeFile(operations, mode, destination, source);
        return 0;
    }
    const SortRunOutcome outcome
        = startSortRun(std::make_shared<FileOperations>(), mode, destination, sources).result();
    return outcome.destinationFolder.ok() ? 0 : 1;
}
