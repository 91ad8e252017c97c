#pragma once

#include <QHash>
#include <QString>
#include <QUrl>

#include <optional>

namespace Rapiko {

// A link from one of the service's e-mails, as it comes back through the URL scheme.
struct AccountLink
{
    enum class Kind {
        Error, // the service reports a failure (an expired or used link)
        Code, // a one-time code to exchange with the stored verifier
        Tokens, // an implicit-flow link carrying the session's tokens
    };

    Kind kind = Kind::Error;
    QHash<QString, QString> parameters; // fragment and query together; the query wins on a clash

    QString value(const QString &name) const { return parameters.value(name); }
    bool has(const QString &name) const { return parameters.contains(name); }

    // Text of an error link, with the service's fallback when it gave none.
    QString errorMessage() const;
};

// An account link is one whose query or fragment names any of access_token, code, error, error_code,
// error_description; every other link gives nothing.
std::optional<AccountLink> parseAccountLink(const QUrl &url);

// The link as a log may show it: its place and its parameters' names, with the values of only those that
// carry no secret (type, the error fields, the token's lifetime and kind).
QString linkForLog(const QUrl &url);

} // namespace Rapiko
