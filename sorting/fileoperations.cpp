#include "fileoperations.h"

#include "nativefiles.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace Rapiko {

namespace {

QString systemReason(int errorCode)
{
    return QString::fromStdString(std::generic_category().message(errorCode));
}

FileResult failed(int errorCode, const QString &what)
{
    return FileResult::failure(errorCode, what + QStringLiteral(": ") + systemReason(errorCode));
}

FileResult copyFailed(int errorCode, const QString &source, const QString &target)
{
    return failed(errorCode, QStringLiteral("Cannot copy %1 to %2").arg(source, target));
}

QString parentOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.first(slash);
}

class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    { }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    // Closes now, so that a late write error is not lost.
    int close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

int fill(int source, int target, const struct stat &sourceStatus)
{
    if (const int error = NativeFiles::copyContents(source, target, sourceStatus.st_size))
        return error;
    return NativeFiles::keepModeAndTimes(target, sourceStatus);
}

// For file systems without unnamed files: a hidden name in the destination folder,
// moved to the final name only when complete, and removed on every failure.
int copyThroughHiddenName(
    int source, const struct stat &sourceStatus, const QByteArray &folder, const QByteArray &target)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray hidden = folder + "/.rapiko-copy-"
            + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".part";
        Descriptor file(::open(hidden.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (file.get() < 0) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        int error = fill(source, file.get(), sourceStatus);
        const int closeError = file.close();
        if (!error)
            error = closeError;
        if (!error)
            error = NativeFiles::renameWithoutReplacing(hidden.constData(), target.constData());
        if (error)
            ::unlink(hidden.constData());
        return error;
    }
    return EEXIST;
}

} // namespace

FileResult FileResult::failure(int errorCode, QString description)
{
    FileResult result;
    result.m_errorCode = errorCode;
    result.m_description = std::move(description);
    return result;
}

Existence FileOperations::entryType(const QString &path, bool wantDirectory)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) == 0)
        return { S_ISDIR(status.st_mode) == wantDirectory, {} };
    if (errno == ENOENT || errno == ENOTDIR)
        return {};
    return { false, failed(errno, QStringLiteral("Cannot look at %1").arg(path)) };
}

Existence FileOperations::fileExists(const QString &path)
{
    return entryType(path, false);
}

Existence FileOperations::directoryExists(const QString &path)
{
    return entryType(path, true);
}

FileResult FileOperations::createDirectory(const QString &path)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
        return {};
    return failed(errno, QStringLiteral("Cannot create directory %1").arg(path));
}

FileResult FileOperations::copyFile(const QString &source, const QString &target)
{
    // Non-blocking, so that a pipe put in the file's place cannot hang the run.
    Descriptor input(
        ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (input.get() < 0)
        return copyFailed(errno, source, target);
    struct stat status;
    if (::fstat(input.get(), &status) != 0)
        return copyFailed(errno, source, target);
    if (!S_ISREG(status.st_mode))
        return FileResult::failure(
            EINVAL, QStringLiteral("Cannot copy %1 to %2: not a regular file").arg(source, target));

    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(parentOf(target));
    const int unnamed = openUnnamedFile(folder);
    if (unnamed == -EOPNOTSUPP) {
        if (const int error = copyThroughHiddenName(input.get(), status, folder, targetName))
            return copyFailed(error, source, target);
        return {};
    }
    if (unnamed < 0)
        return copyFailed(-unnamed, source, target);
    // Until it is named, the copy vanishes with its descriptor, whatever happens.
    Descriptor output(unnamed);
    int error = fill(input.get(), output.get(), status);
    if (!error)
        error = NativeFiles::nameUnnamedFile(output.get(), targetName.constData());
    if (error)
        return copyFailed(error, source, target);
    return {};
}

FileResult FileOperations::moveFile(const QString &source, const QString &target)
{
    const int error = NativeFiles::renameWithoutReplacing(
        QFile::encodeName(source).constData(), QFile::encodeName(target).constData());
    if (error)
        return failed(error, QStringLiteral("Cannot move %1 to %2").arg(source, target));
    return {};
}

int FileOperations::openUnnamedFile(const QByteArray &directory)
{
    return NativeFiles::openUnnamedFile(directory.constData());
}

} // namespace Rapiko
