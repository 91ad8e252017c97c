#include "runrecovery.h"

#include "destinationnaming.h"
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

class FolderHandle
{
public:
    explicit FolderHandle(int fd)
        : m_fd(fd)
    { }
    ~FolderHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderHandle(const FolderHandle &) = delete;
    FolderHandle &operator=(const FolderHandle &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

int openFolder(int parent, const QString &name)
{
    return ::openat(
        parent, QFile::encodeName(name).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

std::optional<FileIdentity> identityAt(int folder, const QString &name, bool regularOnly = true)
{
    struct stat status;
    if (folder < 0
        || ::fstatat(folder, QFile::encodeName(name).constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    if (regularOnly && !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileIdentity::of(status);
}

bool sameContent(int folderA, const QString &nameA, int folderB, const QString &nameB)
{
    const int a = ::openat(
        folderA, QFile::encodeName(nameA).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const int b = ::openat(
        folderB, QFile::encodeName(nameB).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    bool same = a >= 0 && b >= 0;
    constexpr size_t chunk = 64 * 1024;
    QByteArray bufferA(chunk, Qt::Uninitialized), bufferB(chunk, Qt::Uninitialized);
    for (off_t offset = 0; same;) {
        const ssize_t gotA = ::pread(a, bufferA.data(), chunk, offset);
        const ssize_t gotB = ::pread(b, bufferB.data(), chunk, offset);
        if (gotA < 0 || gotA != gotB
            || std::memcmp(bufferA.constData(), bufferB.constData(), size_t(gotA)) != 0)
            same = false;
        else if (gotA == 0)
            break;
        offset += gotA;
    }
    if (a >= 0)
        ::close(a);
    if (b >= 0)
        ::close(b);
    return same;
}

// The new folder's files by inode, for moves whose lines a power cut took.
QHash<quint64, QString> filesByInode(int folder)
{
    QHash<quint64, QString> files;
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *stream = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!stream) {
        if (fd >= 0)
            ::close(fd);
        return files;
    }
    while (const dirent *entry = ::readdir(stream)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name == u"." || name == u"..")
            continue;
        if (const auto identity = identityAt(folder, name))
            files.insert(identity->inode, name);
    }
    ::closedir(stream);
    return files;
}

void resolve(RunRecord &record, int source, int destination)
{
    const bool move = record.mode == SortMode::Move;
    std::optional<QHash<quint64, QString>> byInode;
    for (JournalEntry &file : record.files) {
        if (file.placed) {
            // Taken back by an undo that was cut short: a move at its name again, a copy deleted.
            if (!record.undoing || identityAt(destination, file.target))
                continue;
            const bool back = !move || [&] {
                for (const QString &name : { file.sourceName, file.returnedAs }) {
                    const auto now = name.isEmpty() ? std::nullopt : identityAt(source, name);
                    if (now && now->sameFile(*file.placed))
                        return true;
                }
                return false;
            }();
            if (back)
                file.placed.reset();
            continue;
        }
        if (destination < 0 || !file.planned.known())
            continue;
        if (!move) {
            if (file.target.isEmpty())
                continue;
            const auto there = identityAt(destination, file.target);
            if (there && there->size == file.planned.size
                && sameContent(source, file.sourceName, destination, file.target))
                file.placed = *there;
            continue;
        }
        if (!file.target.isEmpty()) {
            const auto there = identityAt(destination, file.target);
            if (there && there->sameFile(file.planned))
                file.placed = *there;
            continue;
        }
        // No step written, yet the file left its name: the journal lost its last lines.
        const auto atSource = identityAt(source, file.sourceName);
        if (atSource && atSource->sameFile(file.planned))
            continue;
        if (!byInode)
            byInode = filesByInode(destination);
        const QString found = byInode->value(file.planned.inode);
        const auto there = found.isEmpty() ? std::nullopt : identityAt(destination, found);
        if (there && there->sameFile(file.planned)) {
            file.target = found;
            file.placed = *there;
        }
    }
}

void resolveOnDisk(RunRecord &record)
{
    const FolderHandle source(openFolder(AT_FDCWD, record.sourceFolder));
    const FolderHandle destination(source.get() >= 0 ? openFolder(source.get(), record.folderName) : -1);
    resolve(record, source.get(), destination.get());
}

QString sourcePath(const RunRecord &record, const JournalEntry &file)
{
    return record.sourceFolder + u'/' + file.sourceName;
}

} // namespace

QList<RunRecord> unfinishedRuns(const QString &folder, const QStringList &keep)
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
        if (record && record->ended) {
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
        resolveOnDisk(*record);
        runs.append(std::move(*record));
    }
    return runs;
}

UndoOutcome undoRun(FileOperations &operations, const QString &journalPath)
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
        // The run never made its folder, or it went since: nothing of the run is left to take back.
        for (const JournalEntry &file : std::as_const(record->files)) {
            if (file.placed)
                outcome.missing.append(file.sourceName);
        }
        journal.reset();
        QFile::remove(journalPath);
        return outcome;
    }
    journal->undoStarted();
    record->undoing = true;
    RunFolders folders;
    // A folder the run found: the leftovers of the killed step go first.
    outcome.opened = operations.openFolders(folders, record->sourceFolder, record->folderName, true);
    if (!outcome.opened.ok())
        return outcome;
    if (record->mode == SortMode::Move)
        operations.clearReturnLeftovers(folders);
    resolve(*record, folders.source(), folders.destination());

    for (qsizetype i = 0; i < record->files.size(); ++i) {
        const JournalEntry &file = record->files[i];
        if (!file.placed)
            continue;
        if (record->mode == SortMode::Move && !file.returnedAs.isEmpty()) {
            // Linked back but not yet unlinked from the new folder when the last undo was cut short.
            const auto back = identityAt(folders.source(), file.returnedAs);
            if (back && back->sameFile(*file.placed)) {
                ::unlinkat(folders.destination(), QFile::encodeName(file.target).constData(), 0);
                ++outcome.putBack;
                if (file.returnedAs != file.sourceName)
                    outcome.renamed.append({ file.sourceName, file.returnedAs });
                continue;
            }
        }
        const auto now = identityAt(folders.destination(), file.target);
        if (!now) {
            outcome.missing.append(file.sourceName);
            continue;
        }
        // Only the file as the run left it: one changed or put in its place since (which may even have
        // been given the same inode number) is the person's.
        if (*now != *file.placed) {
            outcome.changed.append(file.target);
            continue;
        }
        if (record->mode == SortMode::Copy) {
            if (::unlinkat(folders.destination(), QFile::encodeName(file.target).constData(), 0) == 0)
                ++outcome.putBack;
            else
                outcome.failed.append({ sourcePath(*record, file),
                    FileResult::failure(errno,
                        QStringLiteral("Cannot delete %1/%2").arg(folders.destinationPath(), file.target)) });
            continue;
        }
        const DestinationCandidates names(record->sourceFolder, file.sourceName);
        FileResult result
            = FileResult::failure(EEXIST, QStringLiteral("Every name for %1 is taken").arg(file.sourceName));
        for (int n = 0; n <= DestinationCandidates::highestNumber; ++n) {
            const QString name = names.fileName(n);
            journal->returning(i, name);
            result = operations.moveBack(folders, file.target, name);
            if (result.ok()) {
                ++outcome.putBack;
                if (n > 0)
                    outcome.renamed.append({ file.sourceName, name });
                break;
            }
            if (!result.nameTaken())
                break;
        }
        if (!result.ok())
            outcome.failed.append({ sourcePath(*record, file), result });
    }
    if (record->createsFolder) {
        if (::unlinkat(folders.source(), folders.destinationName().constData(), AT_REMOVEDIR) == 0)
            outcome.folderRemoved = true;
        else
            outcome.folderKept = errno == ENOTEMPTY || errno == EEXIST;
    }
    journal.reset();
    QFile::remove(journalPath);
    return outcome;
}

namespace {

// The number in `target` that `name` took, as numberedName() puts it; 0 for the name itself, -1 for
// another name.
int numberTaken(const QString &name, const QString &target)
{
    if (target == name)
        return 0;
    const qsizetype stem = stemLength(name);
    const QString before = name.first(stem) + QStringLiteral(" (");
    const QString after = u')' + name.sliced(stem);
    if (target.size() <= before.size() + after.size() || !target.startsWith(before)
        || !target.endsWith(after))
        return -1;
    bool ok = false;
    const int number
        = QStringView(target).sliced(before.size(), target.size() - before.size() - after.size()).toInt(&ok);
    return ok && number > 0 ? number : -1;
}

// Companions of files the killed run placed: each under its file's number when that name is free,
// else under its own first free name, as a run does when another program takes a name meanwhile.
void placeStrays(FileOperations &operations, const RunRecord &record, const QList<qsizetype> &strays,
    SortRunOutcome &outcome)
{
    RunFolders folders;
    const FileResult opened = operations.openFolders(folders, record.sourceFolder, record.folderName, true);
    const qsizetype placedBefore = outcome.companionsPlaced.size();
    for (const qsizetype i : strays) {
        const JournalEntry &file = record.files[i];
        const JournalEntry &lead = record.files[file.companionOf];
        const QString path = sourcePath(record, file);
        if (!opened.ok()) {
            outcome.failed.append({ path, opened });
            continue;
        }
        const int number = numberTaken(lead.sourceName, lead.target);
        if (number >= 0) {
            const QString target = numberedName(file.sourceName, file.stemLength, number);
            const FileResult result = record.mode == SortMode::Move
                ? operations.moveFile(folders, file.sourceName, target)
                : operations.copyFile(folders, file.sourceName, target);
            if (result.ok()) {
                outcome.companionsPlaced.append(path);
                continue;
            }
            if (!result.nameTaken()) {
                outcome.failed.append({ path, result });
                continue;
            }
        }
        const FilePlacement placement = placeFile(operations, folders, record.mode, path);
        if (placement.result.ok())
            outcome.companionsPlaced.append(path);
        else
            outcome.failed.append({ path, placement.result });
    }
    if (!opened.ok() || record.mode != SortMode::Copy || outcome.companionsPlaced.size() == placedBefore)
        return;
    // As in a run: a copy is reported only once it is on the medium.
    const FileResult flushed = operations.flushCopies(folders);
    if (flushed.ok())
        return;
    for (qsizetype i = placedBefore; i < outcome.companionsPlaced.size(); ++i)
        outcome.failed.append({ outcome.companionsPlaced[i], flushed });
    outcome.companionsPlaced.resize(placedBefore);
}

} // namespace

SortRunOutcome finishRun(FileOperations &operations, const QString &journalPath)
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
    resolveOnDisk(*record);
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
    if (!strays.isEmpty())
        placeStrays(journaled, *record, strays, outcome);
    if (record->mode == SortMode::Copy && !placedBefore.isEmpty()) {
        // The copies of the killed run were never put on the drive as a whole.
        const FolderHandle source(openFolder(AT_FDCWD, record->sourceFolder));
        const FolderHandle folder(source.get() >= 0 ? openFolder(source.get(), record->folderName) : -1);
        if (folder.get() >= 0)
            ::syncfs(folder.get());
    }
    journal->ended();
    journal.reset();
    QFile::remove(journalPath);
    outcome.succeeded = placedBefore + outcome.succeeded;
    outcome.destinationRemoved = outcome.destinationRemoved && placedBefore.isEmpty();
    return outcome;
}

} // namespace Rapiko
