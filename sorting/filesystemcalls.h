#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace Rapiko {

// The system calls behind a sort run, each relative to an open folder and never following a
// final symbolic link. Calls that give a descriptor or a count return it, or a negated errno
// value; the others return 0 or an errno value. Virtual, so that tests can make any one of them
// answer as a card reader, a full disk or a broken drive would.
class FileSystemCalls
{
public:
    virtual ~FileSystemCalls() = default;

    // AT_FDCWD as `folder` takes `name` as a path.
    virtual int openFolder(int folder, const char *name);
    virtual int makeFolder(int folder, const char *name);
    virtual int removeFolder(int folder, const char *name);
    virtual int status(int folder, const char *name, struct stat &result);
    virtual int statusOf(int fd, struct stat &result);
    // Whether the folder lies on a card, a stick or a FUSE mount, where a pulled medium is common.
    virtual bool isRemovableMedium(int folder);
    // Names in `folder`, without "." and "..".
    virtual int entries(int folder, std::vector<std::string> &names);

    virtual int openForReading(int folder, const char *name);
    // Fails with EEXIST when anything is at `name`, a dangling link included.
    virtual int createExclusive(int folder, const char *name, mode_t mode);
    // A file in `folder` without a name; EOPNOTSUPP where the file system has none.
    virtual int openUnnamed(int folder);
    virtual int nameUnnamed(int fd, int folder, const char *name);

    virtual int renameWithoutReplacing(int fromFolder, const char *from, int toFolder, const char *to);
    virtual int renameReplacing(int fromFolder, const char *from, int toFolder, const char *to);
    virtual int link(int fromFolder, const char *from, int toFolder, const char *to);
    virtual int unlink(int folder, const char *name);

    virtual ssize_t read(int fd, void *buffer, size_t size, off_t offset);
    virtual ssize_t write(int fd, const void *buffer, size_t size, off_t offset);
    virtual ssize_t copyRange(int from, off_t fromOffset, int to, off_t toOffset, size_t size);
    virtual int clone(int from, int to);
    // SEEK_DATA or SEEK_HOLE: the offset, or a negated errno value.
    virtual off_t seek(int fd, off_t offset, int whence);
    virtual int truncate(int fd, off_t size);
    virtual int setMode(int fd, mode_t mode);
    virtual int setTimes(int fd, const struct stat &like);
    virtual int setTimes(int folder, const char *name, const struct stat &like);
    virtual int flushFile(int fd);
    virtual int flushFileSystem(int folder);
    virtual int close(int fd);
};

} // namespace Rapiko
