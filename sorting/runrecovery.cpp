#include "runrecovery.h"

#include "destinationnaming.h"
#include "groupplacement.h"
#include "journaledoperations.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Rapiko {

namespace {

// A folder opened through the operations' calls, closed with them.
class FolderHandle
{
public:
    FolderHandle(FileSteps &operations, int parent, const QString &name)
        : m_calls(operations.systemCalls())
        , m_fd(parent == AT_FDCWD || parent >= 0
                  ? m_calls.openFolder(parent, QFile::encodeName(name).constData())
                  : -1)
    { }
    ~FolderHandle()
    {
        if (m_fd >= 0)
            m_calls.close(m_fd);
    }
    FolderHandle(const FolderHandle &) = delete;
    FolderHandle &operator=(const FolderHandle &) = delete;
    int get() const { return m_fd; }

private:
    FileSystemCalls &m_calls;
    int m_fd;
};

bool sameContent(FileSystemCalls &calls, int folderA, const QString &nameA, int folderB, const QString &nameB)
{
    const int a = calls.openForReading(folderA, QFile::encodeName(nameA).constData());
    const int b = calls.openForReading(folderB, QFile::encodeName(nameB).constData());
    bool same = a >= 0 && b >= 0;
    constexpr size_t chunk = 64 * 1024;
    QByteArray bufferA(chunk, Qt::Uninitialized), bufferB(chunk, Qt::Uninitialized);
    for (off_t offset = 0; same;) {
        const ssize_t gotA = calls.read(a, bufferA.data(), chunk, offset);
        const ssize_t gotB = calls.read(b, bufferB.data(), chunk, offset);
        if (gotA < 0 || gotA != gotB
            || std::memcmp(bufferA.constData(), bufferB.constData(), size_t(gotA)) != 0)
            same = false;
        else if (gotA == 0)
            break;
        offset += gotA;
    }
    if (a >= 0)
        calls.close(a);
    if (b >= 0)
        calls.close(b);
    return same;
}

// The new folder's files by inode, for moves whose lines a power cut took.
QHash<quint64, QString> filesByInode(FileSteps &operations, int folder)
{
    QHash<quint64, QString> files;
    std::vector<std::string> names;
    if (operations.systemCalls().entries(folder, names) != 0)
        return files;
    for (const std::string &entry : names) {
        const QString name = QFile::decodeName(QByteArray::fromStdString(entry));
        if (const auto identity = operations.identity(folder, name))
            files.insert(identity->inode, name);
    }
    return files;
}

// The file at `name` as `recorded` was taken: with its fingerprint when it has one.
std::optional<FileIdentity> lookAgain(
    FileSteps &operations, int folder, const QString &name, const FileIdentity &recorded)
{
    return operations.identity(folder, name, recorded.fingerprint != 0);
}

void resolve(FileSteps &operations, RunRecord &record, int source, int destination)
{
    const bool move = record.mode == SortMode::Move;
    const bool fingerprints = destination >= 0 && operations.keepsFingerprints(destination);
    std::optional<QHash<quint64, QString>> byInode;
    for (JournalEntry &file : record.files) {
        if (file.placed) {
            if (!record.undoing)
                continue;
            // Taken back by an undo that was cut short: a copy deleted, its name free; a move at its name
            // again, whatever has taken its place in the new folder since.
            // A look at the entry only: the undo reads a fingerprint of what it goes on with anyway.
            const auto there = operations.identity(destination, file.target);
            if (there && (!move || there->sameFile(*file.placed)))
                continue;
            const bool back = !move || [&] {
                for (const QString &name : { file.sourceName, file.returnedAs }) {
                    const auto now
                        = name.isEmpty() ? std::nullopt : lookAgain(operations, source, name, *file.placed);
                    if (now && now->sameFile(*file.placed))
                        return true;
                }
                return false;
            }();
            if (back) {
                file.placed.reset();
                file.returned = true;
            }
            continue;
        }
        if (destination < 0 || !file.planned.known())
            continue;
        if (!move) {
            if (file.target.isEmpty())
                continue;
            const auto there = operations.identity(destination, file.target, fingerprints);
            if (there && there->size == file.planned.size
                && sameContent(operations.systemCalls(), source, file.sourceName, destination, file.target))
                file.placed = *there;
            continue;
        }
        if (!file.target.isEmpty()) {
            const auto there = operations.identity(destination, file.target, fingerprints);
            // Where inode numbers do not last: the source's name is free and a file of its size and time
            // is at the name it was going to (a claim there is empty).
            const bool moved = there
                && (there->sameFile(file.planned)
                    || (fingerprints && there->size == file.planned.size
                        && there->modified == file.planned.modified
                        && !operations.identity(source, file.sourceName)));
            if (moved)
                file.placed = *there;
            continue;
        }
        // No step written, yet the file left its name: the journal lost its last lines.
        const auto atSource = operations.identity(source, file.sourceName);
        if (atSource && atSource->sameFile(file.planned))
            continue;
        if (!byInode)
            byInode = filesByInode(operations, destination);
        const QString found = byInode->value(file.planned.inode);
        const auto there
            = found.isEmpty() ? std::nullopt : operations.identity(destination, found, fingerprints);
        if (there && there->sameFile(file.planned)) {
            file.target = found;
            file.placed = *there;
        }
    }
}

void resolveOnDisk(FileSteps &operations, RunRecord &record)
{
    const FolderHandle source(operations, AT_FDCWD, record.sourceFolder);
    const FolderHandle destination(operations, source.get(), record.folderName);
    resolve(operations, record, source.get(), destination.get());
}

// An undo cut short between linking a file back and unlinking it from the new folder left it under both
// names. The new folder's goes first: opening that folder would take the pair for a run's move cut short
// the same way, and finish that move instead.
void takeLinkedBackOut(FileSteps &operations, RunRecord &record)
{
    const FolderHandle source(operations, AT_FDCWD, record.sourceFolder);
    const FolderHandle destination(operations, source.get(), record.folderName);
    if (source.get() < 0 || destination.get() < 0)
        return;
    for (JournalEntry &file : record.files) {
        const FileIdentity &known = file.placed ? *file.placed : file.planned;
        if (file.returnedAs.isEmpty() || !known.known())
            continue;
        const auto back = lookAgain(operations, source.get(), file.returnedAs, known);
        const auto there = operations.identity(destination.get(), file.target);
        // Both names of the one file: only then is the new folder's name a leftover.
        if (back && back->sameFile(known) && there && there->device == back->device
            && there->inode == back->inode
            && operations.systemCalls().unlink(destination.get(), QFile::encodeName(file.target).constData())
                == 0) {
            file.placed.reset();
            file.returned = true;
        }
    }
}

// What an undo that was cut short did counts in the outcome of the one that finishes it.
void countReturned(const JournalEntry &file, UndoOutcome &outcome)
{
    if (!file.returned)
        return;
    ++outcome.putBack;
    if (!file.returnedAs.isEmpty() && file.returnedAs != file.sourceName && outcome.mode == SortMode::Move)
        outcome.renamed.append({ file.sourceName, file.returnedAs });
}

QString sourcePath(const RunRecord &record, const JournalEntry &file)
{
    return record.sourceFolder + u'/' + file.sourceName;
}

} // namespace

QList<RunRecord> unfinishedRuns(
    FileSteps &operations, const QString &folder, const QStringList &keep, QStringList *ended)
{
    QList<RunRecord> runs;
    const QDir dir(folder);
    const QStringList names = dir.entryList(
        { QStringLiteral("run-*.journal") }, QDir::Files | QDir::Hidden, QDir::Name | QDir::Reversed);
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        if (keep.contains(path))
            continue;
        std::optional<RunRecord> record = RunRecord::read(path);
        // An undo begun after the run ended and cut short is still to be finished.
        if (record && record->ended && !record->undoing) {
            if (ended)
                ended->append(path);
            else
                QFile::remove(path);
            continue;
        }
        if (!record || !record->planned) {
            // Killed before it touched anything, or not a journal at all; but a run may be writing its
            // plan right now.
            if (QFileInfo(path).lastModified().secsTo(QDateTime::currentDateTime()) > 60)
                QFile::remove(path);
            continue;
        }
        resolveOnDisk(operations, *record);
        runs.append(std::move(*record));
    }
    return runs;
}

UndoOutcome undoRun(FileSteps &operations, const QString &journalPath)
{
    UndoOutcome outcome;
    std::optional<RunRecord> record = RunRecord::read(journalPath);
    std::unique_ptr<RunJournal> journal = record ? RunJournal::reopen(journalPath) : nullptr;
    if (!record || !record->planned || !journal) {
        outcome.opened = FileResult::failure(
            EINVAL, QStringLiteral("Cannot read the run's journal %1").arg(journalPath));
        return outcome;
    }
    outcome.mode = record->mode;
    outcome.sourceFolder = record->sourceFolder;
    outcome.folderName = record->folderName;
    const Existence destination = operations.directoryExists(record->destinationPath());
    if (!destination.result.ok()) {
        outcome.opened = destination.result;
        return outcome;
    }
    if (!destination.exists) {
        // The run never made its folder, or it went since (an undo cut short after removing it): nothing
        // of the run is left to take back.
        if (record->undoing) {
            const FolderHandle source(operations, AT_FDCWD, record->sourceFolder);
            resolve(operations, *record, source.get(), -1);
        }
        for (const JournalEntry &file : std::as_const(record->files)) {
            if (file.placed)
                outcome.missing.append(file.sourceName);
            else
                countReturned(file, outcome);
        }
        journal.reset();
        QFile::remove(journalPath);
        return outcome;
    }
    if (record->undoing && record->mode == SortMode::Move)
        takeLinkedBackOut(operations, *record);
    journal->undoStarted();
    record->undoing = true;
    RunFolders folders;
    // A folder the run found: the leftovers of the killed step go first.
    outcome.opened = operations.openFolders(folders, record->sourceFolder, record->folderName, true);
    if (!outcome.opened.ok())
        return outcome;
    if (record->mode == SortMode::Move)
        operations.clearLeftovers(folders, MoveWay::Back);
    resolve(operations, *record, folders.source(), folders.destination());
    FileSystemCalls &calls = operations.systemCalls();

    for (qsizetype i = 0; i < record->files.size(); ++i) {
        const JournalEntry &file = record->files[i];
        if (!file.placed) {
            countReturned(file, outcome);
            continue;
        }
        const auto now = lookAgain(operations, folders.destination(), file.target, *file.placed);
        if (!now) {
            outcome.missing.append(file.sourceName);
            continue;
        }
        // Only the file as the run left it: one changed or put in its place since (which may even have
        // been given the same inode number) is the person's.
        if (!now->unchangedFrom(*file.placed)) {
            outcome.changed.append(file.target);
            continue;
        }
        if (record->mode == SortMode::Copy) {
            if (const int error
                = calls.unlink(folders.destination(), QFile::encodeName(file.target).constData()))
                outcome.failed.append({ sourcePath(*record, file),
                    FileResult::failure(error,
                        QStringLiteral("Cannot delete %1/%2").arg(folders.destinationPath(), file.target)) });
            else
                ++outcome.putBack;
            continue;
        }
        // Back under its own name, else the next free number; the journal names each try before it.
        const qsizetype stem = stemLength(file.sourceName);
        const NumberedPlacement back = placeNumbered({ { file.sourceName, stem } }, 0, {}, [&](int n) {
            const QString name = numberedName(file.sourceName, stem, n);
            journal->returning(i, name);
            return operations.moveFile(folders, file.target, name, MoveWay::Back);
        });
        if (!back.result.ok()) {
            outcome.failed.append({ sourcePath(*record, file), back.result });
            continue;
        }
        ++outcome.putBack;
        if (back.number > 0)
            outcome.renamed.append({ file.sourceName, numberedName(file.sourceName, stem, back.number) });
    }
    if (record->createsFolder) {
        const int error = calls.removeFolder(folders.source(), folders.destinationName().constData());
        outcome.folderRemoved = error == 0;
        outcome.folderKept = error == ENOTEMPTY || error == EEXIST;
    }
    journal.reset();
    QFile::remove(journalPath);
    return outcome;
}

void leaveRun(FileSteps &operations, const QString &journalPath)
{
    const std::optional<RunRecord> record = RunRecord::read(journalPath);
    if (record && record->planned) {
        RunFolders folders;
        // Opening a folder the run found clears the leftovers of its killed step.
        if (operations.openFolders(folders, record->sourceFolder, record->folderName, true).ok()
            && record->undoing && record->mode == SortMode::Move)
            operations.clearLeftovers(folders, MoveWay::Back);
    }
    QFile::remove(journalPath);
}

namespace {

// Companions of files the killed run placed.
void placeStrays(FileSteps &operations, RunFolders &folders, const FileResult &opened,
    const RunRecord &record, const QList<qsizetype> &strays, SortRunOutcome &outcome)
{
    for (const qsizetype i : strays) {
        const JournalEntry &file = record.files[i];
        const JournalEntry &lead = record.files[file.companionOf];
        const QString path = sourcePath(record, file);
        if (!opened.ok()) {
            outcome.failed.append({ path, opened });
            continue;
        }
        // The number its file took, else the next free one, as a run does when another program takes a
        // name meanwhile.
        const int number = std::max(0, numberOf(lead.sourceName, stemLength(lead.sourceName), lead.target));
        const GroupMember member { file.sourceName, file.stemLength };
        const NumberedPlacement placed = placeNumbered(
            { member }, number, [&](const QString &name) { return operations.entryExists(folders, name); },
            [&](int n) {
                return transferFile(operations, folders, record.mode, file.sourceName,
                    numberedName(file.sourceName, file.stemLength, n));
            });
        if (placed.result.ok())
            outcome.companionsPlaced.append(path);
        else
            outcome.failed.append({ path, placed.result });
    }
}

} // namespace

SortRunOutcome finishRun(FileSteps &operations, const QString &journalPath)
{
    SortRunOutcome outcome;
    std::optional<RunRecord> record = RunRecord::read(journalPath);
    std::unique_ptr<RunJournal> journal
        = record && record->planned ? RunJournal::reopen(journalPath) : nullptr;
    if (!journal) {
        outcome.destinationFolder = FileResult::failure(
            EINVAL, QStringLiteral("Cannot read the run's journal %1").arg(journalPath));
        return outcome;
    }
    // Which files the journal itself says were placed, before the disk is looked at.
    std::vector<bool> placedInJournal;
    placedInJournal.reserve(std::size_t(record->files.size()));
    for (const JournalEntry &file : std::as_const(record->files))
        placedInJournal.push_back(file.placed.has_value());
    resolveOnDisk(operations, *record);
    SortRunRequest request { record->mode, record->sourceFolder, record->folderName, {} };
    QHash<QString, qsizetype> indices;
    QStringList placedBefore;
    // Companions whose file the killed run placed: they take the number it took.
    QList<qsizetype> strays;
    for (qsizetype i = 0; i < record->files.size(); ++i) {
        const JournalEntry &file = record->files[i];
        if (file.placed) {
            // What the disk showed goes into the journal before anything else is done.
            if (!placedInJournal[std::size_t(i)]) {
                journal->tried(i, file.target);
                journal->placed(i, *file.placed);
            }
            placedBefore.append(sourcePath(*record, file));
            continue;
        }
        indices.insert(file.sourceName, i);
        if (file.companionOf < 0) {
            request.sources.append(sourcePath(*record, file));
            continue;
        }
        const JournalEntry &lead = record->files[file.companionOf];
        if (lead.placed)
            strays.append(i);
        else
            request.companions[sourcePath(*record, lead)].append(
                { sourcePath(*record, file), CompanionIndex::Kind::Sidecar, file.stemLength });
    }
    const Existence destination = operations.directoryExists(record->destinationPath());
    request.intoExistingFolder = destination.exists || !record->createsFolder;
    JournaledOperations journaled(operations, *journal, std::move(indices));
    outcome = runSort(journaled, request);
    if (!outcome.destinationFolder.ok())
        return outcome;
    const qsizetype companionsBefore = outcome.companionsPlaced.size();
    if (!strays.isEmpty() || (record->mode == SortMode::Copy && !placedBefore.isEmpty())) {
        RunFolders folders;
        const FileResult opened
            = operations.openFolders(folders, record->sourceFolder, record->folderName, true);
        placeStrays(journaled, folders, opened, *record, strays, outcome);
        // The copies of the killed run were never put on the drive as a whole, and the strays not at all:
        // as in a run, a copy is reported only once it is on the medium.
        const FileResult flushed
            = !opened.ok() || record->mode != SortMode::Copy ? FileResult() : operations.flushCopies(folders);
        if (!flushed.ok()) {
            for (const QString &path : std::as_const(placedBefore))
                outcome.failed.append({ path, flushed });
            for (qsizetype i = companionsBefore; i < outcome.companionsPlaced.size(); ++i)
                outcome.failed.append({ outcome.companionsPlaced[i], flushed });
            outcome.companionsPlaced.resize(companionsBefore);
            placedBefore.clear();
        }
    }
    journal->ended();
    outcome.succeeded = placedBefore + outcome.succeeded;
    outcome.destinationRemoved = outcome.destinationRemoved && placedBefore.isEmpty();
    return outcome;
}

} // namespace Rapiko
