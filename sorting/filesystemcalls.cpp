/*
 * Carries out each FileSystemCalls step as a thin wrapper over one POSIX or Linux call, with macOS
 * branches where the calls differ. Every call works relative to an open folder descriptor, and
 * name lookups do not follow a final symbolic link; the one exception is nameUnnamed, which
 * follows the /proc entry to reach the open file. Three helpers turn raw answers into the class's
 * convention: yes-or-no calls give 0 or an errno value, while descriptor and count calls give the
 * value or a negated errno.
 */
#include "filesystemcalls.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/statfs.h>
#include <unistd.h>

#ifndef __APPLE__
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#endif

namespace Rapiko {

namespace {

// For calls that answer 0 or -1 with errno set; read errno straight after the call, before
// anything can change it. For example, mkdirat failing with EEXIST gives EEXIST.
int answer(int result)
{
    return result == 0 ? 0 : errno;
}

// Valid descriptors are never negative, so a failing openat with ENOENT comes back as -ENOENT and
// is told apart by its sign.
int descriptor(int fd)
{
    return fd >= 0 ? fd : -errno;
}

// Negates in the call's own type, so ssize_t and off_t answers keep their width.
template<typename T> T count(T n)
{
    return n >= 0 ? n : -T(errno);
}

} // namespace

int FileSystemCalls::openFolder(int folder, const char *name)
{
    // O_DIRECTORY refuses a file at the name, and O_NOFOLLOW refuses a link there. O_CLOEXEC keeps
    // the descriptor out of child processes.
    return descriptor(::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

int FileSystemCalls::makeFolder(int folder, const char *name)
{
    // The 0777 is narrowed by the process umask.
    return answer(::mkdirat(folder, name, 0777));
}

int FileSystemCalls::removeFolder(int folder, const char *name)
{
    // AT_REMOVEDIR removes only an empty folder and fails with ENOTEMPTY otherwise.
    return answer(::unlinkat(folder, name, AT_REMOVEDIR));
}

int FileSystemCalls::status(int folder, const char *name, struct stat &result)
{
    // A link at the name is described itself, so a caller sees S_IFLNK rather than its target.
    return answer(::fstatat(folder, name, &result, AT_SYMLINK_NOFOLLOW));
}

int FileSystemCalls::statusOf(int fd, struct stat &result)
{
    return answer(::fstat(fd, &result));
}

bool FileSystemCalls::isRemovableMedium(int folder)
{
#ifdef __APPLE__
    struct statfs info;
    return ::fstatfs(folder, &info) == 0 && !(info.f_flags & MNT_LOCAL);
#else
    // A failed fstatfs answers false, as a fixed disk would.
    struct statfs info;
    if (::fstatfs(folder, &info) != 0)
        return false;
    constexpr long fuse = 0x65735546, exfat = 0x2011BAB0, ntfs = 0x5346544e;
    switch (info.f_type) {
    case fuse:
    case exfat:
    case ntfs:
    case MSDOS_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
#endif
}

// Names are appended to `names`, never replacing what is there, even when the listing stops on an
// error.
int FileSystemCalls::entries(int folder, std::vector<std::string> &names)
{
    // The stream takes its own descriptor, so that closing it leaves `folder` open.
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    DIR *stream = ::fdopendir(fd);
    if (!stream) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    // readdir answers null both at the end and on an error; errno cleared beforehand tells the two
    // apart.
    errno = 0;
    while (const dirent *entry = ::readdir(stream)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    // Taken before closedir, which may set errno itself.
    const int error = errno;
    ::closedir(stream);
    return error;
}

int FileSystemCalls::openForReading(int folder, const char *name)
{
    // Non-blocking, so that a pipe put in the file's place cannot hang the run.
    return descriptor(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

int FileSystemCalls::createExclusive(int folder, const char *name, mode_t mode)
{
    // O_EXCL with O_CREAT makes the create itself the check, so no entry is ever replaced. The
    // mode is narrowed by the umask.
    return descriptor(::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
}

int FileSystemCalls::openUnnamed(int folder)
{
#ifdef __APPLE__
    (void)folder;
    return -EOPNOTSUPP;
#else
    // The new inode lives on the folder's file system with no name, and it vanishes on close
    // unless named.
    const int fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
    // Kernels and file systems without unnamed files answer in one of these ways.
    if (errno == EISDIR || errno == EINVAL || errno == ENOSYS)
        return -EOPNOTSUPP;
    return -errno;
#endif
}

int FileSystemCalls::nameUnnamed(int fd, int folder, const char *name)
{
    // Through /proc rather than AT_EMPTY_PATH, which needs a capability.
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    // linkat fails with EEXIST when the name is taken, so naming never replaces an entry.
    return answer(::linkat(AT_FDCWD, procPath.c_str(), folder, name, AT_SYMLINK_FOLLOW));
}

int FileSystemCalls::renameWithoutReplacing(int fromFolder, const char *from, int toFolder, const char *to)
{
#ifdef __APPLE__
    return answer(::renameatx_np(fromFolder, from, toFolder, to, RENAME_EXCL));
#else
    // Atomic: fails with EEXIST when anything is at `to`, and with EXDEV across file systems.
    return answer(::renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE));
#endif
}

int FileSystemCalls::renameReplacing(int fromFolder, const char *from, int toFolder, const char *to)
{
    // Replaces whatever is at `to`.
    return answer(::renameat(fromFolder, from, toFolder, to));
}

int FileSystemCalls::link(int fromFolder, const char *from, int toFolder, const char *to)
{
    // With no flags, a link at `from` is linked itself, not its target.
    return answer(::linkat(fromFolder, from, toFolder, to, 0));
}

int FileSystemCalls::unlink(int folder, const char *name)
{
    return answer(::unlinkat(folder, name, 0));
}

ssize_t FileSystemCalls::read(int fd, void *buffer, size_t size, off_t offset)
{
    // pread leaves the file position alone; it may read short, and answers 0 at the end.
    return count(::pread(fd, buffer, size, offset));
}

ssize_t FileSystemCalls::write(int fd, const void *buffer, size_t size, off_t offset)
{
    return count(::pwrite(fd, buffer, size, offset));
}

ssize_t FileSystemCalls::copyRange(int from, off_t fromOffset, int to, off_t toOffset, size_t size)
{
#ifdef __APPLE__
    (void)from, (void)fromOffset, (void)to, (void)toOffset, (void)size;
    return -EOPNOTSUPP;
#else
    // The kernel advances these copies, never the callers' offsets or the descriptors' positions.
    loff_t in = fromOffset, out = toOffset;
    return count(::copy_file_range(from, &in, to, &out, size, 0));
#endif
}

int FileSystemCalls::clone(int from, int to)
{
#ifdef __APPLE__
    (void)from, (void)to;
    // Positive, per the 0-or-errno convention for clone, unlike copyRange's negated answer.
    return EOPNOTSUPP;
#else
    // The ioctl goes on the target, with the source as its argument.
    return answer(::ioctl(to, FICLONE, from));
#endif
}

off_t FileSystemCalls::seek(int fd, off_t offset, int whence)
{
    return count(::lseek(fd, offset, whence));
}

int FileSystemCalls::truncate(int fd, off_t size)
{
    return answer(::ftruncate(fd, size));
}

int FileSystemCalls::setMode(int fd, mode_t mode)
{
    return answer(::fchmod(fd, mode));
}

int FileSystemCalls::setTimes(int fd, const struct stat &like)
{
#ifdef __APPLE__
    const struct timespec times[2] = { like.st_atimespec, like.st_mtimespec };
#else
    // Index 0 is access and index 1 is modification, both to the nanosecond.
    const struct timespec times[2] = { like.st_atim, like.st_mtim };
#endif
    return answer(::futimens(fd, times));
}

int FileSystemCalls::setTimes(int folder, const char *name, const struct stat &like)
{
#ifdef __APPLE__
    const struct timespec times[2] = { like.st_atimespec, like.st_mtimespec };
#else
    const struct timespec times[2] = { like.st_atim, like.st_mtim };
#endif
    return answer(::utimensat(folder, name, times, AT_SYMLINK_NOFOLLOW));
}

int FileSystemCalls::flushFile(int fd)
{
#ifdef __APPLE__
    // Past the drive's own cache, as fsync alone does not go on macOS.
    if (::fcntl(fd, F_FULLFSYNC) == 0)
        return 0;
#endif
    // On macOS this is reached only when F_FULLFSYNC fails.
    return answer(::fsync(fd));
}

int FileSystemCalls::flushFileSystem(int folder)
{
#ifdef __APPLE__
    return flushFile(folder);
#else
    // Flushes the whole file system holding `folder`, not only that folder.
    return answer(::syncfs(folder));
#endif
}

int FileSystemCalls::close(int fd)
{
    return answer(::close(fd));
}

} // namespace Rapiko
