#pragma once

#include <sys/stat.h>

// The system calls behind FileOperations, one per step, so that the rest of the code
// never needs to know which system it runs on. Each returns 0 on success or an errno
// value; those that give a file descriptor return it, or a negated errno value.
namespace Rapiko::NativeFiles {

// Renames, failing with EEXIST instead of replacing whatever is at `to`.
int renameWithoutReplacing(const char *from, const char *to);

// The same by a hard link and an unlink, for file systems that refuse the no-replace
// flag. Never replaces either; a crash between the two steps leaves both names.
int renameByLinking(const char *from, const char *to);

// A new file in `directory` that has no name yet, open for writing; -EOPNOTSUPP where
// the system or the file system has no such files.
int openUnnamedFile(const char *directory);

// Gives an unnamed file its name, failing with EEXIST instead of replacing.
int nameUnnamedFile(int fd, const char *path);

// Copies everything from `from` (at offset 0) to the empty file `to` by the fastest
// way the file system offers.
int copyContents(int from, int to, off_t expectedSize);

// Gives `fd` the permission bits and the access and modification times of `source`.
int keepModeAndTimes(int fd, const struct stat &source);

} // namespace Rapiko::NativeFiles
