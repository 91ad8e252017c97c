/*
 * Keeps a key–value table of credentials as one compact JSON object in a single file. It uses
 * POSIX calls so that ownership and permissions are checked on the opened descriptor itself. Every
 * read, write and removal loads the whole file again, changes the table and saves it whole, so
 * nothing is cached between calls. load refuses links, non-regular files, files of another user
 * and files with any group or other permission bit. save writes a 0600 temporary file and renames
 * it over the old one.
 */
#include "filecredentialstore.h"

#include "userfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Rapiko {

namespace {

Q_LOGGING_CATEGORY(lcCredentialFile, "rapiko.credentials")

constexpr qint64 maximumFileSize = 1024 * 1024;

// The whole of a file descriptor's content, up to the cap.
std::optional<QByteArray> readAll(int fd)
{
    // Reads in 16 KiB pieces until end of file. A file longer than maximumFileSize yields nothing
    // rather than a cut-off table.
    QByteArray content;
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // E.g. a file of exactly 1 MiB passes, and one byte more fails.
        if (got < 0 || content.size() + got > maximumFileSize)
            return std::nullopt;
        if (got == 0)
            return content;
        content.append(buffer, got);
    }
}

bool writeAll(int fd, const QByteArray &content)
{
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t put = ::write(fd, content.constData() + done, size_t(content.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        // A write of zero bytes would otherwise repeat forever, so it counts as a failure.
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}

} // namespace

FileCredentialStore::FileCredentialStore(QString path)
    : m_path(std::move(path))
{ }

QString FileCredentialStore::defaultPath()
{
    return userStateFolder() + QStringLiteral("/credentials");
}

std::optional<QHash<QString, QString>> FileCredentialStore::load() const
{
    // O_NOFOLLOW makes a symbolic link at the path fail to open instead of being followed.
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // No file yet means an empty table, not a failure, so a first write can create it.
        if (errno == ENOENT)
            return QHash<QString, QString>();
        qCWarning(lcCredentialFile).noquote() << "cannot open" << m_path << ":" << qt_error_string(errno);
        return std::nullopt;
    }
    struct stat status
    {
    };
    std::optional<QByteArray> content;
    // fstat checks the descriptor, not the path, so the checks apply to the very file that is
    // read. The mask 077 covers every group and other permission bit.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::getuid()
        && (status.st_mode & 077) == 0)
        content = readAll(fd);
    else
        qCWarning(lcCredentialFile).noquote()
            << m_path << "is not a private file of this user; its sign-in is not used";
    ::close(fd);
    if (!content)
        return std::nullopt;
    QHash<QString, QString> entries;
    // Content that is not a JSON object gives an empty table, and values that are not strings are
    // dropped.
    const QJsonObject table = QJsonDocument::fromJson(*content).object();
    for (auto entry = table.constBegin(); entry != table.constEnd(); ++entry) {
        if (entry->isString())
            entries.insert(entry.key(), entry->toString());
    }
    return entries;
}

bool FileCredentialStore::save(const QHash<QString, QString> &entries) const
{
    const QFileInfo target(m_path);
    if (!QDir().mkpath(target.absolutePath()))
        return false;
    ::chmod(QFile::encodeName(target.absolutePath()).constData(), 0700);
    if (entries.isEmpty())
        return ::unlink(QFile::encodeName(m_path).constData()) == 0 || errno == ENOENT;

    QJsonObject table;
    for (auto entry = entries.constBegin(); entry != entries.constEnd(); ++entry)
        table.insert(entry.key(), *entry);
    const QByteArray content = QJsonDocument(table).toJson(QJsonDocument::Compact);
    // Made private from its first byte, then put in place in one step.
    const QByteArray temporary = QFile::encodeName(m_path + QStringLiteral(".new"));
    ::unlink(temporary.constData());
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // fsync comes before the rename so the file put in place already has its content on disk.
    const bool written = writeAll(fd, content) && ::fsync(fd) == 0;
    ::close(fd);
    // rename replaces the old file in one step. On any failure the temporary file is removed and
    // the old file stays as it was.
    if (!written || ::rename(temporary.constData(), QFile::encodeName(m_path).constData()) != 0) {
        qCWarning(lcCredentialFile).noquote() << "cannot write" << m_path << ":" << qt_error_string(errno);
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

QCoro::Task<CredentialRead> FileCredentialStore::read(QString key)
{
    const std::optional<QHash<QString, QString>> entries = load();
    if (!entries)
        co_return CredentialRead { CredentialRead::Status::Unavailable, {} };
    const auto found = entries->constFind(key);
    if (found == entries->constEnd())
        co_return CredentialRead { CredentialRead::Status::Missing, {} };
    co_return CredentialRead { CredentialRead::Status::Found, *found };
}

QCoro::Task<bool> FileCredentialStore::write(QString key, QString value)
{
    std::optional<QHash<QString, QString>> entries = load();
    if (!entries)
        co_return false;
    entries->insert(key, value);
    co_return save(*entries);
}

QCoro::Task<bool> FileCredentialStore::remove(QString key)
{
    std::optional<QHash<QString, QString>> entries = load();
    if (!entries)
        co_return false;
    // Removing a key that is not there saves nothing and succeeds.
    if (entries->remove(key) == 0)
        co_return true;
    co_return save(*entries);
}

} // namespace Rapiko
