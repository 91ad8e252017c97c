/*
 * Records each copy or outward move of a planned file in a RunJournal around the wrapped FileSteps
 * call, so that an undo or finish can find what a run did. runJournaledSort builds the plan and
 * journal and maps each source name to its plan index. It then runs the sort through the wrapper
 * and keeps the journal file only when it held and something was placed; startJournaledSortRun
 * does this on a worker thread.
 */
#include "journaledoperations.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <fcntl.h>
#include <sys/stat.h>

namespace Rapiko {

JournaledOperations::JournaledOperations(
    FileSteps &steps, RunJournal &journal, QHash<QString, qsizetype> indices)
    : m_steps(steps)
    , m_journal(journal)
    , m_indices(std::move(indices))
{ }

template<typename Step>
FileResult JournaledOperations::recorded(
    RunFolders &folders, const QString &source, const QString &target, Step step)
{
    const auto index = m_indices.constFind(source);
    // A source outside the plan runs unjournaled.
    if (index == m_indices.cend())
        return step();
    // Written before the step: a run killed during it leaves the name to look at.
    m_journal.tried(*index, target);
    FileResult result = step();
    if (result.ok()) {
        // Counts every success, even one whose identity cannot be read afterwards.
        ++m_placed;
        // Asked once, on the first success, then cached.
        if (!m_fingerprints)
            m_fingerprints = m_steps.keepsFingerprints(folders.destination());
        // With no regular file at the target, no placement is written.
        if (const auto identity = m_steps.identity(folders.destination(), target, *m_fingerprints))
            m_journal.placed(*index, *identity);
    } else if (!result.nameTaken()) {
        m_journal.failed(*index);
    }
    return result;
}

FileResult JournaledOperations::copyFile(RunFolders &folders, const QString &source, const QString &target)
{
    return recorded(folders, source, target, [&] { return m_steps.copyFile(folders, source, target); });
}

FileResult JournaledOperations::moveFile(
    RunFolders &folders, const QString &from, const QString &to, MoveWay way)
{
    // An undo names each try in the journal itself, before it.
    if (way == MoveWay::Back)
        return m_steps.moveFile(folders, from, to, way);
    return recorded(folders, from, to, [&] { return m_steps.moveFile(folders, from, to, way); });
}

JournaledOutcome runJournaledSort(
    FileSteps &operations, const SortRunRequest &request, const QString &journalFolder)
{
    JournaledOutcome result;
    // Companions are in the plan too: an undo puts them back, a finish places those not reached.
    const QList<JournalEntry> planned
        = journalFolder.isEmpty() ? QList<JournalEntry>() : plannedFiles(request);
    std::unique_ptr<RunJournal> journal = journalFolder.isEmpty()
        ? nullptr
        : RunJournal::create(journalFolder, request, planned, &result.journalError);
    // When the journal cannot be created, the run still goes ahead unjournaled, and journalError
    // says why.
    if (!journal) {
        result.outcome = runSort(operations, request);
        return result;
    }
    QHash<QString, qsizetype> indices;
    indices.reserve(planned.size());
    // A repeated source name keeps the later index.
    for (qsizetype i = 0; i < planned.size(); ++i)
        indices.insert(planned[i].sourceName, i);
    JournaledOperations journaled(operations, *journal, std::move(indices));
    result.outcome = runSort(journaled, request);
    journal->ended();
    // Copies that were made but not reported (the drive would not flush) are the undo's too.
    const bool undoable = !journal->broken() && journaled.placedCount() > 0;
    const QString path = journal->path();
    // Closes the journal before its file is removed or handed on.
    journal.reset();
    if (undoable)
        result.journalPath = path;
    else
        QFile::remove(path);
    return result;
}

QFuture<JournaledOutcome> startJournaledSortRun(
    std::shared_ptr<FileOperations> operations, SortRunRequest request, QString journalFolder)
{
    // The lambda holds the shared operations, so they outlive the calling scope until the worker
    // finishes.
    return QtConcurrent::run([operations = std::move(operations), request = std::move(request),
                                 journalFolder = std::move(journalFolder)] {
        return runJournaledSort(*operations, request, journalFolder);
    });
}

} // namespace Rapiko
