#include "fileresult.h"

#include <cerrno>

namespace Rapiko {

FileResult FileResult::failure(int errorCode, QString description)
{
    return failure(reasonFor(errorCode), errorCode, std::move(description));
}

FileResult FileResult::failure(Reason reason, int errorCode, QString description)
{
    FileResult result;
    result.m_errorCode = errorCode;
    result.m_reason = reason;
    result.m_description = std::move(description);
    return result;
}

FileResult::Reason FileResult::reasonFor(int errorCode)
{
    switch (errorCode) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Reason::DiskFull;
    case EACCES:
    case EPERM:
        return Reason::NotAllowed;
    case EROFS:
        return Reason::ReadOnlyDrive;
    case EXDEV:
        return Reason::OtherDrive;
    case ENOENT:
    case ENOTDIR:
        return Reason::Gone;
    // Opening without following links, where a link now stands.
    case ELOOP:
        return Reason::NotARegularFile;
    case EEXIST:
        return Reason::NameTaken;
    case ENAMETOOLONG:
        return Reason::NameTooLong;
    // The drive itself: a bad sector, a pulled card, a FUSE mount that went away.
    case EIO:
    case ENXIO:
    case ENODEV:
    case ENOTCONN:
    case ESTALE:
        return Reason::DriveError;
    default:
        return Reason::Other;
    }
}

} // namespace Rapiko
