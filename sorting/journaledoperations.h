#pragma once

#include "fileoperations.h"
#include "runjournal.h"

#include <QFuture>
#include <QHash>

namespace Rapiko {

// A run's steps with each placement written to the run's journal: the name a file is about to take
// before the step, and what ended up there after it. Every other step goes through as it is.
class JournaledOperations final : public FileSteps
{
public:
    // `indices`: each source's bare name to its place in the journal's plan.
    JournaledOperations(FileSteps &steps, RunJournal &journal, QHash<QString, qsizetype> indices);

    Existence directoryExists(const QString &path) override { return m_steps.directoryExists(path); }
    FileResult openFolders(
        RunFolders &folders, const QString &sourceFolder, const QString &name, bool existing = false) override
    {
        return m_steps.openFolders(folders, sourceFolder, name, existing);
    }
    Existence entryExists(const RunFolders &folders, const QString &name) override
    {
        return m_steps.entryExists(folders, name);
    }
    FileResult copyFile(RunFolders &folders, const QString &source, const QString &target) override;
    FileResult moveFile(RunFolders &folders, const QString &from, const QString &to, MoveWay way) override;
    FileResult flushCopies(RunFolders &folders) override { return m_steps.flushCopies(folders); }
    bool removeEmptyDestination(RunFolders &folders) override
    {
        return m_steps.removeEmptyDestination(folders);
    }
    void clearLeftovers(RunFolders &folders, MoveWay way) override { m_steps.clearLeftovers(folders, way); }
    std::optional<FileIdentity> identity(int folder, const QString &name, bool fingerprint = false) override
    {
        return m_steps.identity(folder, name, fingerprint);
    }
    bool keepsFingerprints(int folder) override { return m_steps.keepsFingerprints(folder); }
    FileSystemCalls &systemCalls() override { return m_steps.systemCalls(); }

    qsizetype placedCount() const { return m_placed; }

private:
    template<typename Step>
    FileResult recorded(RunFolders &folders, const QString &source, const QString &target, Step step);

    FileSteps &m_steps;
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
    FileSteps &operations, const SortRunRequest &request, const QString &journalFolder);

QFuture<JournaledOutcome> startJournaledSortRun(
    std::shared_ptr<FileOperations> operations, SortRunRequest request, QString journalFolder);

} // namespace Rapiko
