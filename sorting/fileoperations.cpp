#include "fileoperations.h"

#include "destinationnaming.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <system_error>

namespace Rapiko {

namespace {

constexpr std::string_view temporaryPrefix = ".rapiko-copy-";
constexpr std::string_view temporarySuffix = ".part";
// Before a name is claimed, an empty file whose name says which name and which file it is for:
// its creation is one step, so a run killed at any moment leaves a claim that can be told apart
// from a file of the person's.
constexpr std::string_view intentPrefix = ".rapiko-claim-";

quint64 nameHash(std::string_view name)
{
    quint64 hash = 14695981039346656037ull;
    for (const char c : name)
        hash = (hash ^ quint8(c)) * 1099511628211ull;
    return hash;
}

QByteArray hashText(std::string_view name)
{
    return QByteArray::number(nameHash(name), 16).rightJustified(16, '0');
}

QByteArray intentName(const QByteArray &to, const QByteArray &from)
{
    return QByteArray(intentPrefix.data(), intentPrefix.size()) + hashText(to.toStdString()) + '-'
        + hashText(from.toStdString());
}

QString systemReason(int errorCode)
{
    return QString::fromStdString(std::generic_category().message(errorCode));
}

FileResult failed(int errorCode, const QString &what)
{
    return FileResult::failure(errorCode, what + QStringLiteral(": ") + systemReason(errorCode));
}

FileResult notARegularFile(const QString &what)
{
    return FileResult::failure(
        FileResult::Reason::NotARegularFile, EINVAL, what + QStringLiteral(": no longer a regular file"));
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

struct timespec changeTime(const struct stat &status)
{
#ifdef __APPLE__
    return status.st_ctimespec;
#else
    return status.st_ctim;
#endif
}

bool sameTime(const struct timespec &a, const struct timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Answers that mean "this file system has no such thing", as opposed to a failure of this file.
bool meansUnsupported(int error)
{
    return error == EOPNOTSUPP || error == ENOSYS || error == EINVAL || error == EXDEV || error == ENOTTY;
}

bool isTemporaryName(std::string_view name)
{
    return name.size() > temporaryPrefix.size() + temporarySuffix.size() && name.starts_with(temporaryPrefix)
        && name.ends_with(temporarySuffix);
}

class Descriptor
{
public:
    Descriptor(FileSystemCalls &calls, int fd)
        : m_calls(calls)
        , m_fd(fd)
    { }
    ~Descriptor()
    {
        if (m_fd >= 0)
            m_calls.close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    // Closes now, so that a late write error is not lost.
    int close()
    {
        const int result = m_calls.close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    FileSystemCalls &m_calls;
    int m_fd;
};

} // namespace

FileOperations::FileOperations(std::shared_ptr<FileSystemCalls> calls)
    : m_calls(std::move(calls))
{ }

Existence FileOperations::directoryExists(const QString &path)
{
    struct stat status;
    const int error = calls().status(AT_FDCWD, QFile::encodeName(path).constData(), status);
    if (error == 0)
        return { S_ISDIR(status.st_mode), {} };
    if (error == ENOENT || error == ENOTDIR)
        return {};
    return { false, failed(error, QStringLiteral("Cannot look at %1").arg(path)) };
}

FileResult FileOperations::openFolders(
    RunFolders &folders, const QString &sourceFolder, const QString &name, bool existing)
{
    folders.m_sourcePath = sourceFolder;
    folders.m_destinationPath = sourceFolder + u'/' + name;
    folders.m_destinationName = QFile::encodeName(name);
    // The folder the person chose may be reached through a link of theirs; the new one never is.
    const int source
        = ::open(QFile::encodeName(sourceFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (source < 0)
        return failed(errno, QStringLiteral("Cannot open folder %1").arg(sourceFolder));
    folders.m_source = source;
    const char *destinationName = folders.m_destinationName.constData();
    if (!existing) {
        if (const int error = calls().makeFolder(source, destinationName))
            return failed(error, QStringLiteral("Cannot create directory %1").arg(folders.m_destinationPath));
        folders.m_createdDestination = true;
    }
    const int destination = calls().openFolder(source, destinationName);
    if (destination < 0)
        return failed(-destination, QStringLiteral("Cannot open folder %1").arg(folders.m_destinationPath));
    folders.m_destination = destination;
    folders.flushEachFile = calls().isRemovableMedium(destination);
    if (existing)
        clearLeftovers(folders, MoveWay::Out);
    return {};
}

Existence FileOperations::entryExists(const RunFolders &folders, const QString &name)
{
    struct stat status;
    const int error = calls().status(folders.destination(), QFile::encodeName(name).constData(), status);
    if (error == 0)
        return { true, {} };
    if (error == ENOENT)
        return {};
    return { false,
        failed(error, QStringLiteral("Cannot look at %1/%2").arg(folders.destinationPath(), name)) };
}

FileResult FileOperations::copyFile(RunFolders &folders, const QString &source, const QString &target)
{
    const QString what = QStringLiteral("Cannot copy %1/%2 to %3/%4")
                             .arg(folders.sourcePath(), source, folders.destinationPath(), target);
    const QByteArray sourceName = QFile::encodeName(source);
    const QByteArray targetName = QFile::encodeName(target);
    // Looked at before it is opened: opening a device or a pipe can have effects of its own.
    struct stat listed;
    if (const int error = calls().status(folders.source(), sourceName.constData(), listed))
        return failed(error, what);
    if (!S_ISREG(listed.st_mode))
        return notARegularFile(what);
    Descriptor input(calls(), calls().openForReading(folders.source(), sourceName.constData()));
    if (input.get() < 0)
        return failed(-input.get(), what);
    struct stat status;
    if (const int error = calls().statusOf(input.get(), status))
        return failed(error, what);
    if (!S_ISREG(status.st_mode) || !sameFile(status, listed))
        return notARegularFile(what);

    if (folders.unnamedFiles) {
        const int unnamed = calls().openUnnamed(folders.destination());
        if (unnamed >= 0) {
            // Until it is named, the copy vanishes with its descriptor, whatever happens.
            Descriptor output(calls(), unnamed);
            FileResult result = finishedCopy(folders, input.get(), output.get(), status, what);
            if (!result.ok())
                return result;
            if (const int error
                = calls().nameUnnamed(output.get(), folders.destination(), targetName.constData()))
                return failed(error, what);
            return {};
        }
        if (unnamed != -EOPNOTSUPP)
            return failed(-unnamed, what);
        folders.unnamedFiles = false;
    }
    return copyThroughTemporary(folders, input.get(), status, targetName, what);
}

FileResult FileOperations::moveFile(RunFolders &folders, const QString &from, const QString &to, MoveWay way)
{
    const bool out = way == MoveWay::Out;
    const int fromFolder = out ? folders.source() : folders.destination();
    const int toFolder = out ? folders.destination() : folders.source();
    const QString what = QStringLiteral("Cannot move %1/%2 %3 %4/%5")
                             .arg(out ? folders.sourcePath() : folders.destinationPath(), from,
                                 out ? QStringLiteral("to") : QStringLiteral("back to"),
                                 out ? folders.destinationPath() : folders.sourcePath(), to);
    const QByteArray fromName = QFile::encodeName(from);
    // A link, folder or pipe that took the file's place stays where it is.
    struct stat listed;
    if (const int error = calls().status(fromFolder, fromName.constData(), listed))
        return failed(error, what);
    if (!S_ISREG(listed.st_mode))
        return notARegularFile(what);
    if (const int error
        = placeWithoutReplacing(folders, fromFolder, fromName, toFolder, QFile::encodeName(to), listed))
        return failed(error, what);
    return {};
}

FileIdentity FileIdentity::of(const struct stat &status)
{
#ifdef __APPLE__
    const struct timespec modified = status.st_mtimespec, changed = status.st_ctimespec;
#else
    const struct timespec modified = status.st_mtim, changed = status.st_ctim;
#endif
    return { quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
        qint64(modified.tv_sec) * 1'000'000'000 + modified.tv_nsec,
        qint64(changed.tv_sec) * 1'000'000'000 + changed.tv_nsec, 0 };
}

bool FileIdentity::sameFile(const FileIdentity &recorded) const
{
    if (!known())
        return false;
    if (device == recorded.device && inode == recorded.inode)
        return true;
    return recorded.fingerprint != 0 && fingerprint == recorded.fingerprint && size == recorded.size
        && modified == recorded.modified;
}

bool FileIdentity::unchangedFrom(const FileIdentity &recorded) const
{
    if (!known() || size != recorded.size || modified != recorded.modified)
        return false;
    if (recorded.fingerprint != 0)
        return fingerprint == recorded.fingerprint;
    return device == recorded.device && inode == recorded.inode && changed == recorded.changed;
}

std::optional<FileIdentity> FileOperations::identity(int folder, const QString &name, bool fingerprint)
{
    const QByteArray encoded = QFile::encodeName(name);
    struct stat status;
    if (folder < 0 || calls().status(folder, encoded.constData(), status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    FileIdentity identity = FileIdentity::of(status);
    if (!fingerprint)
        return identity;
    const int fd = calls().openForReading(folder, encoded.constData());
    if (fd < 0)
        return std::nullopt;
    struct stat opened;
    // The file read is the file looked at.
    bool ok = calls().statusOf(fd, opened) == 0 && sameFile(opened, status);
    constexpr off_t edge = 64 * 1024;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QByteArray buffer(edge, Qt::Uninitialized);
    const off_t size = status.st_size;
    for (const off_t from : { off_t(0), std::max<off_t>(edge, size - edge) }) {
        const off_t length = std::min<off_t>(edge, size - from);
        for (off_t done = 0; ok && done < length;) {
            const ssize_t got = calls().read(fd, buffer.data(), size_t(length - done), from + done);
            if (got <= 0) {
                ok = false;
                break;
            }
            hash.addData(QByteArrayView(buffer.constData(), got));
            done += got;
        }
    }
    calls().close(fd);
    if (!ok)
        return std::nullopt;
    quint64 value = 0;
    std::memcpy(&value, hash.result().constData(), sizeof value);
    // 0 stands for no fingerprint.
    identity.fingerprint = value | 1;
    return identity;
}

FileResult FileOperations::flushCopies(RunFolders &folders)
{
    if (const int error = calls().flushFileSystem(folders.destination()))
        return failed(error,
            QStringLiteral("Cannot write the copies in %1 to the drive").arg(folders.destinationPath()));
    return {};
}

bool FileOperations::removeEmptyDestination(RunFolders &folders)
{
    return folders.createdDestination()
        && calls().removeFolder(folders.source(), folders.destinationName().constData()) == 0;
}

void FileOperations::clearLeftovers(RunFolders &folders, MoveWay way)
{
    const bool out = way == MoveWay::Out;
    const int claimFolder = out ? folders.destination() : folders.source();
    const int fromFolder = out ? folders.source() : folders.destination();
    std::vector<std::string> names;
    if (calls().entries(claimFolder, names) != 0)
        return;
    std::vector<std::string> intents, temporaries;
    for (const std::string &name : names) {
        const bool intent = name.starts_with(intentPrefix);
        // Moving back, only claims are left: the source folder's other files are the person's.
        if (!out && !intent)
            continue;
        struct stat status;
        if (calls().status(claimFolder, name.c_str(), status) != 0 || !S_ISREG(status.st_mode))
            continue;
        if (intent) {
            intents.push_back(name);
            continue;
        }
        if (isTemporaryName(name)) {
            temporaries.push_back(name);
            continue;
        }
        if (status.st_nlink < 2)
            continue;
        // A move by link and unlink, killed between the two: the source name goes.
        std::vector<std::string> sourceNames = withoutNumbers(name);
        sourceNames.insert(sourceNames.begin(), name);
        for (const std::string &sourceName : sourceNames) {
            struct stat source;
            if (calls().status(fromFolder, sourceName.c_str(), source) == 0 && sameFile(source, status)) {
                calls().unlink(fromFolder, sourceName.c_str());
                break;
            }
        }
    }
    if (!intents.empty())
        clearClaims(claimFolder, fromFolder, names, intents, temporaries);
    for (const std::string &name : temporaries)
        calls().unlink(claimFolder, name.c_str());
}

// A claim whose file (a source, or a copy under a temporary name) is still where it came from was
// never filled: its empty name goes.
void FileOperations::clearClaims(int claimFolder, int fromFolder, const std::vector<std::string> &names,
    const std::vector<std::string> &intents, const std::vector<std::string> &temporaries)
{
    std::vector<std::string> sourceNames;
    calls().entries(fromFolder, sourceNames);
    QHash<QByteArray, std::string> targets;
    QSet<QByteArray> froms;
    for (const std::string &name : names)
        targets.insert(hashText(name), name);
    for (const std::string &name : sourceNames)
        froms.insert(hashText(name));
    for (const std::string &name : temporaries)
        froms.insert(hashText(name));
    for (const std::string &intent : intents) {
        const QByteArray hashes = QByteArray::fromStdString(intent.substr(intentPrefix.size()));
        const QByteArray to = hashes.first(std::min<qsizetype>(16, hashes.size()));
        const QByteArray from = hashes.sliced(std::min<qsizetype>(17, hashes.size()));
        struct stat status;
        if (froms.contains(from) && targets.contains(to)) {
            const std::string &claim = targets[to];
            if (calls().status(claimFolder, claim.c_str(), status) == 0 && S_ISREG(status.st_mode)
                && status.st_size == 0)
                calls().unlink(claimFolder, claim.c_str());
        }
        calls().unlink(claimFolder, intent.c_str());
    }
}

QByteArray FileOperations::temporaryName()
{
    return QByteArray(temporaryPrefix.data(), temporaryPrefix.size())
        + QByteArray::number(QRandomGenerator::global()->generate64(), 36)
        + QByteArray(temporarySuffix.data(), temporarySuffix.size());
}

// `from` ends up at `to` in the destination, or stays where it is. The first of these that the
// file system offers: a rename that refuses to replace; a link, then the unlink of `from`; a
// claim of `to`, then a rename over that claim.
int FileOperations::placeWithoutReplacing(RunFolders &folders, int fromFolder, const QByteArray &from,
    const QByteArray &to, const struct stat &status)
{
    return placeWithoutReplacing(folders, fromFolder, from, folders.destination(), to, status);
}

int FileOperations::placeWithoutReplacing(RunFolders &folders, int fromFolder, const QByteArray &from,
    int toFolder, const QByteArray &to, const struct stat &status)
{
    if (folders.renamesWithoutReplacing) {
        const int error
            = calls().renameWithoutReplacing(fromFolder, from.constData(), toFolder, to.constData());
        if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP)
            return error;
        folders.renamesWithoutReplacing = false;
    }
    if (folders.hardLinks) {
        const int error = calls().link(fromFolder, from.constData(), toFolder, to.constData());
        if (error == 0) {
            const int unlinked = calls().unlink(fromFolder, from.constData());
            if (unlinked == 0)
                return 0;
            // Never a file under two names: the new one goes again.
            calls().unlink(toFolder, to.constData());
            return unlinked;
        }
        if (error != EPERM && error != EOPNOTSUPP && error != ENOSYS)
            return error;
        folders.hardLinks = false;
    }
    return placeOverClaim(toFolder, fromFolder, from, to, status);
}

// For file systems with nothing but exclusive creates and plain renames (FAT, exFAT, phones).
int FileOperations::placeOverClaim(
    int destination, int fromFolder, const QByteArray &from, const QByteArray &to, const struct stat &status)
{
    const QByteArray intent = intentName(to, from);
    {
        // One left by a killed run for the same two names serves as well.
        Descriptor file(calls(), calls().createExclusive(destination, intent.constData(), 0600));
        if (file.get() < 0 && file.get() != -EEXIST)
            return -file.get();
    }
    const int error = claimAndReplace(destination, fromFolder, from, to);
    calls().unlink(destination, intent.constData());
    // FUSE FAT gives a renamed file the time of the rename.
    if (!error)
        calls().setTimes(destination, to.constData(), status);
    return error;
}

int FileOperations::claimAndReplace(
    int destination, int fromFolder, const QByteArray &from, const QByteArray &to)
{
    struct stat claimed;
    {
        Descriptor claim(calls(), calls().createExclusive(destination, to.constData(), 0600));
        if (claim.get() < 0)
            return -claim.get();
        int error = calls().statusOf(claim.get(), claimed);
        if (!error)
            error = claim.close();
        if (error) {
            calls().unlink(destination, to.constData());
            return error;
        }
    }
    // Only the claim made above is ever replaced: whatever took its place stays.
    struct stat now;
    if (calls().status(destination, to.constData(), now) != 0 || !sameFile(now, claimed) || now.st_size != 0)
        return EEXIST;
    const int error = calls().renameReplacing(fromFolder, from.constData(), destination, to.constData());
    if (error)
        calls().unlink(destination, to.constData());
    return error;
}

FileResult FileOperations::copyThroughTemporary(
    RunFolders &folders, int source, const struct stat &status, const QByteArray &target, const QString &what)
{
    const int destination = folders.destination();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray hidden = temporaryName();
        // Exclusive and without following links: a name that is taken is never written through.
        Descriptor output(calls(), calls().createExclusive(destination, hidden.constData(), 0600));
        if (output.get() == -EEXIST)
            continue;
        if (output.get() < 0)
            return failed(-output.get(), what);
        FileResult result = finishedCopy(folders, source, output.get(), status, what);
        if (result.ok()) {
            if (const int error = output.close())
                result = failed(error, what);
        }
        if (result.ok()) {
            if (const int error = placeWithoutReplacing(folders, destination, hidden, target, status))
                result = failed(error, what);
        }
        if (!result.ok())
            calls().unlink(destination, hidden.constData());
        return result;
    }
    return FileResult::failure(
        FileResult::Reason::Other, EEXIST, what + QStringLiteral(": no free temporary name"));
}

// Fills `target` and checks it against the source as it is now; a copy of a file that was cut or
// written meanwhile does not go on.
FileResult FileOperations::finishedCopy(
    RunFolders &folders, int source, int target, const struct stat &status, const QString &what)
{
    // Times in whole seconds (exFAT, FAT) miss a write in the same second: what was read is checked
    // against the source read again.
    const bool coarseTimes = changeTime(status).tv_nsec == 0;
    std::optional<QCryptographicHash> read;
    if (coarseTimes)
        read.emplace(QCryptographicHash::Sha1);
    if (const int error = fill(folders, source, target, status, read ? &*read : nullptr))
        return failed(error, what);
    struct stat sourceAfter, copied;
    if (const int error = calls().statusOf(source, sourceAfter))
        return failed(error, what);
    if (const int error = calls().statusOf(target, copied))
        return failed(error, what);
    if (sourceAfter.st_size != status.st_size || copied.st_size != status.st_size
        || !sameTime(changeTime(sourceAfter), changeTime(status))
        || (read && !readsTheSame(source, status.st_size, *read)))
        return FileResult::failure(FileResult::Reason::ChangedWhileCopying, EAGAIN,
            what + QStringLiteral(": the file changed while it was copied"));
    if (folders.flushEachFile) {
        if (const int error = calls().flushFile(target))
            return failed(error, what);
    }
    return {};
}

bool FileOperations::readsTheSame(int source, off_t size, const QCryptographicHash &read)
{
    QCryptographicHash again(QCryptographicHash::Sha1);
    constexpr size_t bufferSize = 256 * 1024;
    const auto buffer = std::make_unique<char[]>(bufferSize);
    for (off_t done = 0; done < size;) {
        const ssize_t got
            = calls().read(source, buffer.get(), size_t(std::min<off_t>(size - done, bufferSize)), done);
        if (got == -EINTR)
            continue;
        if (got <= 0)
            return false;
        again.addData(QByteArrayView(buffer.get(), got));
        done += got;
    }
    return again.result() == read.result();
}

int FileOperations::fill(
    RunFolders &folders, int source, int target, const struct stat &status, QCryptographicHash *read)
{
    if (const int error = copyContents(folders, source, target, status, read))
        return error;
    // Kept as far as the file system holds them; a card without modes does not fail the file. Only
    // the permission bits: set-user-ID on a copy owned by someone else would hand out rights.
    if (folders.modes && meansUnsupported(calls().setMode(target, status.st_mode & 0777)))
        folders.modes = false;
    calls().setTimes(target, status);
    return 0;
}

int FileOperations::copyContents(
    RunFolders &folders, int source, int target, const struct stat &status, QCryptographicHash *read)
{
    const off_t size = status.st_size;
    if (size == 0)
        return 0;
    // What is read is seen only through reads; file systems with such coarse times keep no holes.
    if (read)
        return copyExtent(folders, source, target, 0, size, false, read);
    if (folders.clones) {
        const int error = calls().clone(source, target);
        if (error == 0)
            return 0;
        if (meansUnsupported(error))
            folders.clones = false;
    }
#ifndef __APPLE__
    // A larger read-ahead for files that are not cached yet, as cp asks for.
    ::posix_fadvise(source, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    // Fewer blocks than the length says: holes, which stay holes, as cp keeps them.
    if (off_t(status.st_blocks) * 512 >= size)
        return copyExtent(folders, source, target, 0, size, false, nullptr);
    for (off_t offset = 0; offset < size;) {
        const off_t data = calls().seek(source, offset, SEEK_DATA);
        if (data == -ENXIO || data >= size)
            break;
        off_t hole = data < 0 ? size : calls().seek(source, data, SEEK_HOLE);
        if (hole < 0 || hole > size)
            hole = size;
        // No map of the holes (FUSE file systems without one): runs of zeros are left out instead.
        const bool mapped = data >= 0 && !(data == 0 && hole == size);
        if (const int error = copyExtent(folders, source, target, std::max<off_t>(data, offset),
                hole - std::max<off_t>(data, offset), !mapped, nullptr))
            return error;
        offset = hole;
    }
    return calls().truncate(target, size);
}

// Copies `length` bytes at `offset`; a source that ends early ends the copy, and the check after
// it tells.
int FileOperations::copyExtent(RunFolders &folders, int source, int target, off_t offset, off_t length,
    bool skipZeros, QCryptographicHash *read)
{
    off_t done = 0;
    if (folders.copyRanges && !skipZeros && !read) {
        while (done < length) {
            const size_t chunk = size_t(std::min<off_t>(length - done, off_t(1) << 30));
            const ssize_t n = calls().copyRange(source, offset + done, target, offset + done, chunk);
            if (n > 0) {
                done += n;
                continue;
            }
            if (n == -EINTR)
                continue;
            if (n == 0 && done > 0)
                return 0;
            // Some file systems report no data for files that have some; they are read instead.
            if (n == 0)
                break;
            if (done == 0 && meansUnsupported(int(-n))) {
                folders.copyRanges = false;
                break;
            }
            return int(-n);
        }
    }
    constexpr size_t bufferSize = 256 * 1024;
    constexpr ssize_t zeroRun = 64 * 1024;
    std::unique_ptr<char[]> buffer;
    while (done < length) {
        if (!buffer)
            buffer = std::make_unique<char[]>(bufferSize);
        const size_t wanted = size_t(std::min<off_t>(length - done, off_t(bufferSize)));
        const ssize_t got = calls().read(source, buffer.get(), wanted, offset + done);
        if (got == 0)
            return 0;
        if (got == -EINTR)
            continue;
        if (got < 0)
            return int(-got);
        if (read)
            read->addData(QByteArrayView(buffer.get(), got));
        for (ssize_t written = 0; written < got;) {
            // Pieces of a run of zeros stay holes; a piece is written whole or not at all.
            const ssize_t piece = skipZeros ? std::min<ssize_t>(got - written, zeroRun) : got - written;
            const char *at = buffer.get() + written;
            if (skipZeros && std::all_of(at, at + piece, [](char c) { return c == 0; })) {
                written += piece;
                continue;
            }
            const ssize_t n = calls().write(target, at, size_t(piece), offset + done + written);
            if (n == -EINTR)
                continue;
            if (n < 0)
                return int(-n);
            if (n == 0)
                return EIO;
            written += n;
        }
        done += got;
    }
    return 0;
}

} // namespace Rapiko
