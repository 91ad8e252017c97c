#pragma once

#include "fileresult.h"
#include "filesystemcalls.h"
#include "runfolders.h"

#include <QString>

class QCryptographicHash;

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Rapiko {

// Which file an entry is, and what it held, as far as an undo needs to tell it again.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    // Nanoseconds since the epoch. The change time moves with every write, also one whose tool puts
    // the modification time back.
    qint64 modified = 0;
    qint64 changed = 0;
    // A hash of the first and last 64 KiB, kept where inode numbers do not last and times are coarse
    // (FUSE exFAT and FAT); 0 for none.
    quint64 fingerprint = 0;

    static FileIdentity of(const struct stat &status);
    bool known() const { return size >= 0; }
    // The same file: its inode, or where it has a fingerprint, its size, time and fingerprint.
    bool sameFile(const FileIdentity &recorded) const;
    // Still the file as recorded: the same file with the same size and times (the fingerprint standing
    // for inode and change time where there is one).
    bool unchangedFrom(const FileIdentity &recorded) const;
    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

// Which way a move goes: a run's, from the source folder into the new one, or an undo's, back.
enum class MoveWay { Out, Back };

// The file-system steps of a sort run, its undo and its finish: everything they do on the disk goes
// through these, so that what wraps them (the journal, a test's failures) sees every step. None of them
// ever replaces an entry that is not the run's own, or leaves a partly written file under a final name.
// File names are bare names in the run's folders. Blocking: callers run these off the interface thread.
class FileSteps
{
public:
    virtual ~FileSteps() = default;

    // Looks at the entry itself, never following a final symbolic link.
    virtual Existence directoryExists(const QString &path) = 0;

    // Opens `sourceFolder` and the folder `name` directly in it, creating that one (not
    // recursively) unless `existing`. On a folder the run finds there, the leftovers of a killed
    // run are cleared first.
    virtual FileResult openFolders(
        RunFolders &folders, const QString &sourceFolder, const QString &name, bool existing = false)
        = 0;

    // Whether anything, a link of any kind included, is at `name` in the destination.
    virtual Existence entryExists(const RunFolders &folders, const QString &name) = 0;

    // Content (holes kept), permission bits, access and modification times as far as the
    // destination holds them. The copy appears complete or not at all; when the source changed
    // meanwhile, it does not appear. Fails with a taken name when something is at `target`.
    virtual FileResult copyFile(RunFolders &folders, const QString &source, const QString &target) = 0;

    // A rename within the one file system, `from` in one folder to `to` in the other (see MoveWay); fails
    // with a taken name when something is at `to`, and with EXDEV across file systems (never a copy and
    // delete).
    virtual FileResult moveFile(RunFolders &folders, const QString &from, const QString &to, MoveWay way) = 0;

    // Puts the run's copies on the medium, so that "copied" holds after the card is pulled.
    virtual FileResult flushCopies(RunFolders &folders) = 0;

    // Removes the destination when the run created it and it is empty; says whether it did.
    virtual bool removeEmptyDestination(RunFolders &folders) = 0;

    // What a killed step can leave in the folder a move goes to: claimed names whose file never came;
    // moving out, also hidden temporary copies, and a file left under both names by a move (the source
    // name goes).
    virtual void clearLeftovers(RunFolders &folders, MoveWay way) = 0;

    // The regular file at `name` in `folder`, not following a link; with `fingerprint`, also the hash
    // of its first and last 64 KiB.
    virtual std::optional<FileIdentity> identity(int folder, const QString &name, bool fingerprint = false)
        = 0;
    // Files in `folder` are told again by fingerprint too: their inode numbers may not last.
    virtual bool keepsFingerprints(int folder) = 0;
    virtual FileSystemCalls &systemCalls() = 0;
};

// The steps on the disk through the system calls, which can be replaced as a whole; the steps are
// virtual so that tests can make any of them fail.
class FileOperations : public FileSteps
{
public:
    explicit FileOperations(std::shared_ptr<FileSystemCalls> calls = std::make_shared<FileSystemCalls>());

    Existence directoryExists(const QString &path) override;
    FileResult openFolders(RunFolders &folders, const QString &sourceFolder, const QString &name,
        bool existing = false) override;
    Existence entryExists(const RunFolders &folders, const QString &name) override;
    FileResult copyFile(RunFolders &folders, const QString &source, const QString &target) override;
    FileResult moveFile(RunFolders &folders, const QString &from, const QString &to, MoveWay way) override;
    FileResult flushCopies(RunFolders &folders) override;
    bool removeEmptyDestination(RunFolders &folders) override;
    void clearLeftovers(RunFolders &folders, MoveWay way) override;
    std::optional<FileIdentity> identity(int folder, const QString &name, bool fingerprint = false) override;
    bool keepsFingerprints(int folder) override { return m_calls->isRemovableMedium(folder); }
    FileSystemCalls &systemCalls() override { return *m_calls; }

protected:
    // Hidden names for copies on their way; another is asked for while one is taken.
    virtual QByteArray temporaryName();
    FileSystemCalls &calls() { return *m_calls; }

private:
    int placeWithoutReplacing(RunFolders &folders, int fromFolder, const QByteArray &from,
        const QByteArray &to, const struct stat &status);
    int placeWithoutReplacing(RunFolders &folders, int fromFolder, const QByteArray &from, int toFolder,
        const QByteArray &to, const struct stat &status);
    int placeOverClaim(int destination, int fromFolder, const QByteArray &from, const QByteArray &to,
        const struct stat &status);
    void clearClaims(int claimFolder, int fromFolder, const std::vector<std::string> &names,
        const std::vector<std::string> &intents, const std::vector<std::string> &temporaries);
    int claimAndReplace(int destination, int fromFolder, const QByteArray &from, const QByteArray &to);
    int fill(
        RunFolders &folders, int source, int target, const struct stat &status, QCryptographicHash *read);
    int copyExtent(RunFolders &folders, int source, int target, off_t offset, off_t length, bool skipZeros,
        QCryptographicHash *read);
    int copyContents(
        RunFolders &folders, int source, int target, const struct stat &status, QCryptographicHash *read);
    bool readsTheSame(int source, off_t size, const QCryptographicHash &read);
    FileResult copyThroughTemporary(RunFolders &folders, int source, const struct stat &status,
        const QByteArray &target, const QString &what);
    FileResult finishedCopy(
        RunFolders &folders, int source, int target, const struct stat &status, const QString &what);

    std::shared_ptr<FileSystemCalls> m_calls;
};

} // namespace Rapiko
