/*
 * Builds AccountError values, one factory per case, each filling only the fields its kind uses and
 * leaving the rest empty.
 */
#include "accounterror.h"

namespace Rapiko {

AccountError AccountError::refused(QString message, int httpStatus, QString code)
{
    return { Kind::Refused, std::move(message), httpStatus, std::move(code), {} };
}

AccountError AccountError::sessionMissing(QString message)
{
    return { Kind::SessionMissing, std::move(message), 0, {}, {} };
}

AccountError AccountError::failure(Kind kind, QString description, int httpStatus)
{
    return { kind, std::move(description), httpStatus, {}, {} };
}

AccountError AccountError::at(Kind kind, const QUrl &address, QString description)
{
    // Kept as display text without user info or a trailing slash, ready to fill the %1 of an
    // address message.
    return { kind, std::move(description), 0, {},
        address.toDisplayString(QUrl::RemoveUserInfo | QUrl::StripTrailingSlash) };
}

} // namespace Rapiko
