#pragma once

#include "fileoperations.h"
#include "runjournal.h"
#include "sortrun.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace Rapiko {

// What an undo did, and what it left and why.
struct UndoOutcome
{
    SortMode mode = SortMode::Move;
    QString sourceFolder;
    QString folderName;
    // Opening the folders, or reading the journal; when it failed, nothing was changed.
    FileResult opened;
    // Moved files back in the source folder, or copies deleted.
    qsizetype putBack = 0;
    // Moved files whose name was taken meanwhile: the name, and the one they got back under.
    QList<std::pair<QString, QString>> renamed;
    // Left in the new folder: no longer the file the run put there (a copy changed or replaced).
    QStringList changed;
    // No longer where the run put them.
    QStringList missing;
    QList<FileFailure> failed;
    bool folderRemoved = false;
    // The run made the folder, and it still holds files.
    bool folderKept = false;
};

// The runs in `folder` that did not end, the newest first, each checked against the disk: a step the
// journal announced but a kill cut short is taken as done when the file is found where it was going (a
// move: the same file; a copy: the same content under the name it was to take); a file an undo put
// back counts as not placed. Journals of runs that ended are removed, except those in `keep`, or, given
// `ended`, listed there for the caller to remove once it knows which it still holds (a run may end while
// the folder is read); and so are those without a whole plan (or unreadable) that nothing has written to
// for a minute.
QList<RunRecord> unfinishedRuns(
    FileSteps &operations, const QString &folder, const QStringList &keep = {}, QStringList *ended = nullptr);

// Puts back what the run of the journal did: each moved file to its name in the source folder (the
// next numbered name when that is taken; never replacing anything), each copy deleted while it is
// still the file the run made; then the folder the run made, if empty. The journal goes afterwards.
UndoOutcome undoRun(FileSteps &operations, const QString &journalPath);

// Leaves the run of the journal as it is, without what its killed step left half made (claimed names,
// empty placeholders, hidden temporaries), and removes the journal.
void leaveRun(FileSteps &operations, const QString &journalPath);

// Places the files the run of the journal had not placed, as the run would have, and ends the journal,
// which stays so that the whole run can be undone. The outcome counts the files the run had placed
// before it stopped too.
SortRunOutcome finishRun(FileSteps &operations, const QString &journalPath);

} // namespace Rapiko
