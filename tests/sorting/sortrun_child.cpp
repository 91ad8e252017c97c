// Runs one sort run for the crash test, which kills it at a random moment:
//   sortrun_child copy|move|clear MEDIUM SOURCE_FOLDER FOLDER_NAME [JOURNAL_FOLDER]
//   sortrun_child finish|undo|resume-finish|resume-undo MEDIUM SOURCE_FOLDER FOLDER_NAME JOURNAL_FOLDER
// MEDIUM is native, no-unnamed, links or claims: the destination answers as such a file system
// would (see scriptedcalls.h). The sources are the files of SOURCE_FOLDER named "pick*.dat", in name
// order, each with its companions (sidecars, and ".jpg" twins) in the folder. A destination folder that
// exists already is cleared of a killed run's leftovers and filled; otherwise the run creates it. Writes one
// byte to standard output as it starts. "clear" only clears the leftovers, as the next run into that folder
// does first. With a journal folder the run keeps its journal there; "finish" and "undo" take up the run
// of the one journal in it; "resume-…" the run the next start offers, if any (an undo cut short is
// finished as an undo).

#include "companions.h"
#include "journaledoperations.h"
#include "runrecovery.h"
#include "scriptedcalls.h"
#include "sortrun.h"

#include <QDir>

#include <unistd.h>

using namespace Rapiko;

int main(int argc, char *argv[])
{
    if (argc != 5 && argc != 6)
        return 2;
    const QByteArray modeName = argv[1], mediumName = argv[2];
    const Medium medium = mediumName == "no-unnamed" ? Medium::NoUnnamedFiles
        : mediumName == "links"                      ? Medium::LinksOnly
        : mediumName == "claims"                     ? Medium::ClaimsOnly
                                                     : Medium::Native;
    const QString journalFolder = argc == 6 ? QString::fromLocal8Bit(argv[5]) : QString();
    FileOperations operations(std::make_shared<ScriptedCalls>(medium));
    if (modeName == "finish" || modeName == "undo") {
        const QStringList journals = QDir(journalFolder).entryList({ "*.journal" }, QDir::Files);
        if (::write(STDOUT_FILENO, "R", 1) != 1 || journals.size() != 1)
            return 2;
        const QString path = journalFolder + u'/' + journals.front();
        if (modeName == "undo")
            return undoRun(operations, path).opened.ok() ? 0 : 1;
        const bool finished = finishRun(operations, path).destinationFolder.ok();
        QFile::remove(path);
        return finished ? 0 : 1;
    }
    if (modeName == "resume-finish" || modeName == "resume-undo") {
        // As the next start offers it: nothing when no run is left unended.
        if (::write(STDOUT_FILENO, "R", 1) != 1)
            return 2;
        const QList<RunRecord> runs = unfinishedRuns(operations, journalFolder);
        if (runs.isEmpty())
            return 0;
        const RunRecord &run = runs.front();
        if (run.undoing || modeName == "resume-undo")
            return undoRun(operations, run.path).opened.ok() ? 0 : 1;
        const bool finished = finishRun(operations, run.path).destinationFolder.ok();
        QFile::remove(run.path);
        return finished ? 0 : 1;
    }

    SortRunRequest request;
    request.mode = modeName == "copy" ? SortMode::Copy : SortMode::Move;
    request.sourceFolder = QString::fromLocal8Bit(argv[3]);
    request.folderName = QString::fromLocal8Bit(argv[4]);
    const QStringList picked = modeName == "clear"
        ? QStringList()
        : QDir(request.sourceFolder).entryList({ "pick*.dat" }, QDir::Files, QDir::Name);
    for (const QString &name : picked)
        request.sources.append(request.sourceFolder + u'/' + name);
    QStringList files;
    for (const QString &name : QDir(request.sourceFolder).entryList(QDir::Files, QDir::Name))
        files.append(request.sourceFolder + u'/' + name);
    request.companions = CompanionIndex(files, { QStringLiteral("dat"), QStringLiteral("jpg") })
                             .groups(request.sources, true, true);
    request.intoExistingFolder = QFileInfo(request.sourceFolder + u'/' + request.folderName).isDir();

    if (::write(STDOUT_FILENO, "R", 1) != 1)
        return 2;
    if (!journalFolder.isEmpty())
        return runJournaledSort(operations, request, journalFolder).outcome.destinationFolder.ok() ? 0 : 1;
    return runSort(operations, request).destinationFolder.ok() ? 0 : 1;
}
