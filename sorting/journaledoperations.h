#pragma once

#include "fileoperations.h"
#include "runjournal.h"

#include <QFuture>
#include <QHash>

namespace Rapiko {

// A run's file operations with each placement written to the run's journal: the name a file is
// about to take before the step, and what ended up there after it.
class JournaledOperations final : public FileOperations
{
public:
    // `indices`: each source's bare name to its place in the journal's plan.
    JournaledOperations(FileOperations &operations, RunJournal &journal, QHash<QString, qsizetype> indices);

    Existence directoryExists(const QString &path) override;
    FileResult openFolders(RunFolders &folders, const QString &sourceFolder, const QString &name,
        bool existing = false) override;
    Existence entryExists(const RunFolders &folders, const QString &name) override;
    FileResult copyFile(RunFolders &folders, const QString &source, const QString &target) override;
    FileResult moveFile(RunFolders &folders, const QString &source, const QString &target) override;
    FileResult flushCopies(RunFolders &folders) override;

    qsizetype placedCount() const { return m_placed; }

private:
    template<typename Step>
    FileResult recorded(RunFolders &folders, const QString &source, const QString &target, Step step);

    FileOperations &m_operations;
    RunJournal &m_journal;
    QHash<QString, qsizetype> m_indices;
    qsizetype m_placed = 0;
    // Learned on the first file placed.
    std::optional<bool> m_fingerprints;
};

// What a run with a journal ended with; the journal stays for an undo while it can give one.
struct JournaledOutcome
{
    SortRunOutcome outcome;
    // Empty when there is nothing to undo, or no journal could be written.
    QString journalPath;
    // Why there is no journal, when one could not be written.
    QString journalError;
};

// runSort with a new journal in `journalFolder` (see RunJournal::create); without one when the folder
// is empty or the journal cannot be written.
JournaledOutcome runJournaledSort(
    FileOperations &operations, const SortRunRequest &request, const QString &journalFolder);

QFuture<JournaledOutcome> startJournaledSortRun(
    std::shared_ptr<FileOperations> operations, SortRunRequest request, QString journalFolder);

} // namespace Rapiko
