#include "folderlister.h"

#include "platformerror.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace Rapiko {

namespace {

[[noreturn]] void fail(int error)
{
    throw PlatformError(std::strerror(error));
}

struct DirCloser
{
    void operator()(DIR *dir) const { closedir(dir); }
};

bool isRegularFile(DIR *dir, const dirent *entry)
{
    if (entry->d_type != DT_UNKNOWN)
        return entry->d_type == DT_REG;
    // Some file systems do not fill in the type.
    struct stat info
    {
    };
    if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    return S_ISREG(info.st_mode);
}

} // namespace

QStringList DirectoryLister::regularFileNames(const QString &folder) const
{
    const std::unique_ptr<DIR, DirCloser> dir(opendir(QFile::encodeName(folder).constData()));
    if (!dir)
        fail(errno);

    QStringList names;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    for (;;) {
        errno = 0;
        const dirent *entry = readdir(dir.get());
        if (!entry) {
            if (errno != 0)
                fail(errno);
            break;
        }
        if (!isRegularFile(dir.get(), entry))
            continue;
        // A name that does not decode would come back as other bytes and open nothing, so it is
        // not offered at all.
        const QByteArrayView bytes(entry->d_name, qsizetype(std::strlen(entry->d_name)));
        QString name = utf8.decode(bytes);
        if (utf8.hasError()) {
            utf8.resetState();
            continue;
        }
        names.append(std::move(name));
    }
    return names;
}

} // namespace Rapiko
