// Runs one sort run for the crash test, which kills it at a random moment:
//   sortrun_child copy|move|copy-hidden SOURCE_FOLDER DESTINATION
// ("copy-hidden" copies through hidden temporary names, as on file systems without
// unnamed files).
// The sources are the files of SOURCE_FOLDER whose names begin with "pick", in name
// order. A destination that exists already (with files of its own) is filled file by
// file; otherwise the run creates it. Writes one byte to standard output as it starts.

#include "sortrun.h"

#include <QDir>

#include <cerrno>
#include <unistd.h>

using namespace Rapiko;

namespace {
class HiddenNameCopies : public FileOperations
{
protected:
    int openUnnamedFile(const QByteArray &) override { return -EOPNOTSUPP; }
};
} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4)
        return 2;
    const QByteArray modeName = argv[1];
    const SortMode mode = modeName.startsWith("copy") ? SortMode::Copy : SortMode::Move;
    const std::shared_ptr<FileOperations> operations = modeName == "copy-hidden"
        ? std::make_shared<HiddenNameCopies>()
        : std::make_shared<FileOperations>();
    const QString sourceFolder = QString::fromLocal8Bit(argv[2]);
    const QString destination = QString::fromLocal8Bit(argv[3]);
    QStringList sources;
    for (const QString &name : QDir(sourceFolder).entryList({ "pick*" }, QDir::Files, QDir::Name))
        sources.append(sourceFolder + u'/' + name);
    const bool destinationExists = QFileInfo(destination).isDir();

    if (::write(STDOUT_FILENO, "R", 1) != 1)
        return 2;
    if (destinationExists) {
        for (const QString &source : sources)
            placeFile(*operations, mode, destination, source);
        return 0;
    }
    const SortRunOutcome outcome = startSortRun(operations, mode, destination, sources).result();
    return outcome.destinationFolder.ok() ? 0 : 1;
}
