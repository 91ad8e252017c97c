#include "nativefiles.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

#ifndef __APPLE__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

namespace Rapiko::NativeFiles {

namespace {

int readWriteLoop(int from, int to)
{
    constexpr size_t bufferSize = 256 * 1024;
    const auto buffer = std::make_unique<char[]>(bufferSize);
    for (;;) {
        const ssize_t got = ::read(from, buffer.get(), bufferSize);
        if (got == 0)
            return 0;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        for (ssize_t written = 0; written < got;) {
            const ssize_t n = ::write(to, buffer.get() + written, size_t(got - written));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            written += n;
        }
    }
}

} // namespace

int renameByLinking(const char *from, const char *to)
{
    if (::link(from, to) != 0)
        return errno;
    if (::unlink(from) != 0) {
        const int error = errno;
        ::unlink(to);
        return error;
    }
    return 0;
}

#ifdef __APPLE__

int renameWithoutReplacing(const char *from, const char *to)
{
    if (::renamex_np(from, to, RENAME_EXCL) == 0)
        return 0;
    return errno == ENOTSUP ? renameByLinking(from, to) : errno;
}

int openUnnamedFile(const char *)
{
    return -EOPNOTSUPP;
}

int nameUnnamedFile(int, const char *)
{
    return EOPNOTSUPP;
}

int copyContents(int from, int to, off_t)
{
    return readWriteLoop(from, to);
}

int keepModeAndTimes(int fd, const struct stat &source)
{
    if (::fchmod(fd, source.st_mode & 0777) != 0)
        return errno;
    const struct timespec times[2] = { source.st_atimespec, source.st_mtimespec };
    return ::futimens(fd, times) == 0 ? 0 : errno;
}

#else

int renameWithoutReplacing(const char *from, const char *to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    return errno == EINVAL || errno == ENOSYS ? renameByLinking(from, to) : errno;
}

int openUnnamedFile(const char *directory)
{
    const int fd = ::open(directory, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
    // Kernels and file systems without unnamed files answer in one of these ways.
    if (errno == EISDIR || errno == EINVAL)
        return -EOPNOTSUPP;
    return -errno;
}

int nameUnnamedFile(int fd, const char *path)
{
    // Through /proc rather than AT_EMPTY_PATH, which needs a capability.
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, path, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

namespace {
// Answers of copy_file_range that mean "not here", as opposed to a failure of the copy.
bool meansUnsupported(int error)
{
    return error == EOPNOTSUPP || error == EXDEV || error == EINVAL || error == ENOSYS;
}
} // namespace

int copyContents(int from, int to, off_t expectedSize)
{
    if (::ioctl(to, FICLONE, from) == 0)
        return 0;
    // A larger read-ahead for files that are not cached yet, as cp asks for.
    ::posix_fadvise(from, 0, 0, POSIX_FADV_SEQUENTIAL);
    off_t copied = 0;
    for (;;) {
        const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, size_t(1) << 30, 0);
        if (n > 0) {
            copied += n;
            continue;
        }
        if (n == 0) {
            // Some file systems report no data for files that have some; read them instead.
            if (copied == 0 && expectedSize > 0)
                return readWriteLoop(from, to);
            return 0;
        }
        if (errno == EINTR)
            continue;
        if (copied == 0 && meansUnsupported(errno))
            return readWriteLoop(from, to);
        return errno;
    }
}

int keepModeAndTimes(int fd, const struct stat &source)
{
    // Only the permission bits: set-user-ID on a copy owned by someone else would hand out rights.
    if (::fchmod(fd, source.st_mode & 0777) != 0)
        return errno;
    const struct timespec times[2] = { source.st_atim, source.st_mtim };
    return ::futimens(fd, times) == 0 ? 0 : errno;
}

#endif

} // namespace Rapiko::NativeFiles
