#pragma once

// System calls that answer as a chosen kind of file system would, with chosen failures on top.

#include "filesystemcalls.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

namespace Rapiko {

// What the destination's file system offers, from most to least.
enum class Medium {
    // Unnamed files, renames that refuse to replace, links, modes (ext4, btrfs, tmpfs).
    Native,
    // Without unnamed files: copies through a hidden name.
    NoUnnamedFiles,
    // Links but no rename that refuses to replace, no unnamed files (ntfs-3g).
    LinksOnly,
    // Nothing but exclusive creates and plain renames, and no modes (FUSE FAT and exFAT, phones).
    ClaimsOnly,
};

class ScriptedCalls : public FileSystemCalls
{
public:
    explicit ScriptedCalls(Medium medium = Medium::Native)
        : medium(medium)
    { }

    Medium medium;
    // Called with the name of each step and the name it works on, before the step; a test acts
    // there as another program would. Returning an errno value makes the step fail with it.
    std::function<int(const char *step, const char *name)> before;
    // Copies go through reads and writes, as between file systems.
    bool noCopyRanges = false;
    // Holes are not mapped: the whole file reads as data, as FUSE file systems without one say.
    bool noHoleMap = false;
    int fileFlushes = 0;
    int fileSystemFlushes = 0;
    // A card, whose inode numbers change when the kernel drops its cache (FUSE exFAT and FAT): added
    // to every inode number told.
    bool removable = false;
    quint64 inodeShift = 0;
    // Times told in whole seconds, as exFAT and FAT keep them.
    bool wholeSeconds = false;

    int makeFolder(int folder, const char *name) override
    {
        return step("makeFolder", name) ?: FileSystemCalls::makeFolder(folder, name);
    }
    int openFolder(int folder, const char *name) override
    {
        const int error = step("openFolder", name);
        return error ? -error : FileSystemCalls::openFolder(folder, name);
    }
    int status(int folder, const char *name, struct stat &result) override
    {
        const int error = step("status", name) ?: FileSystemCalls::status(folder, name, result);
        if (!error)
            tell(result);
        return error;
    }
    int statusOf(int fd, struct stat &result) override
    {
        const int error = FileSystemCalls::statusOf(fd, result);
        if (!error)
            tell(result);
        return error;
    }
    bool isRemovableMedium(int folder) override
    {
        return removable || FileSystemCalls::isRemovableMedium(folder);
    }
    int openForReading(int folder, const char *name) override
    {
        const int error = step("openForReading", name);
        return error ? -error : FileSystemCalls::openForReading(folder, name);
    }
    int createExclusive(int folder, const char *name, mode_t mode) override
    {
        const int error = step("createExclusive", name);
        return error ? -error : FileSystemCalls::createExclusive(folder, name, mode);
    }
    int openUnnamed(int folder) override
    {
        if (medium != Medium::Native)
            return -EOPNOTSUPP;
        const int error = step("openUnnamed", "");
        return error ? -error : FileSystemCalls::openUnnamed(folder);
    }
    int renameWithoutReplacing(int fromFolder, const char *from, int toFolder, const char *to) override
    {
        if (medium == Medium::LinksOnly || medium == Medium::ClaimsOnly)
            return EINVAL;
        return step("rename", to) ?: FileSystemCalls::renameWithoutReplacing(fromFolder, from, toFolder, to);
    }
    int renameReplacing(int fromFolder, const char *from, int toFolder, const char *to) override
    {
        return step("renameReplacing", to)
            ?: FileSystemCalls::renameReplacing(fromFolder, from, toFolder, to);
    }
    int link(int fromFolder, const char *from, int toFolder, const char *to) override
    {
        if (medium == Medium::ClaimsOnly)
            return EPERM;
        return step("link", to) ?: FileSystemCalls::link(fromFolder, from, toFolder, to);
    }
    int unlink(int folder, const char *name) override
    {
        return step("unlink", name) ?: FileSystemCalls::unlink(folder, name);
    }
    int removeFolder(int folder, const char *name) override
    {
        return step("removeFolder", name) ?: FileSystemCalls::removeFolder(folder, name);
    }
    ssize_t read(int fd, void *buffer, size_t size, off_t offset) override
    {
        const int error = step("read", "");
        return error ? -error : FileSystemCalls::read(fd, buffer, size, offset);
    }
    ssize_t write(int fd, const void *buffer, size_t size, off_t offset) override
    {
        const int error = step("write", "");
        return error ? -error : FileSystemCalls::write(fd, buffer, size, offset);
    }
    ssize_t copyRange(int from, off_t fromOffset, int to, off_t toOffset, size_t size) override
    {
        if (noCopyRanges || medium == Medium::ClaimsOnly)
            return -EXDEV;
        const int error = step("copyRange", "");
        return error ? -error : FileSystemCalls::copyRange(from, fromOffset, to, toOffset, size);
    }
    int clone(int from, int to) override
    {
        // Off, so that the copying below it is what a test sees, on btrfs too.
        (void)from, (void)to;
        return EOPNOTSUPP;
    }
    off_t seek(int fd, off_t offset, int whence) override
    {
        struct stat status;
        if (noHoleMap && FileSystemCalls::statusOf(fd, status) == 0)
            return whence == SEEK_HOLE ? status.st_size : offset;
        return FileSystemCalls::seek(fd, offset, whence);
    }
    int setMode(int fd, mode_t mode) override
    {
        if (medium == Medium::ClaimsOnly)
            return ENOSYS;
        return step("setMode", "") ?: FileSystemCalls::setMode(fd, mode);
    }
    int flushFile(int fd) override
    {
        ++fileFlushes;
        return step("flushFile", "") ?: FileSystemCalls::flushFile(fd);
    }
    int flushFileSystem(int folder) override
    {
        ++fileSystemFlushes;
        return step("flushFileSystem", "") ?: FileSystemCalls::flushFileSystem(folder);
    }

private:
    void tell(struct stat &status) const
    {
        status.st_ino += inodeShift;
        if (wholeSeconds)
            status.st_mtim.tv_nsec = status.st_ctim.tv_nsec = status.st_atim.tv_nsec = 0;
    }
    int step(const char *name, const char *target) { return before ? before(name, target) : 0; }
};

} // namespace Rapiko
