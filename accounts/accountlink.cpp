/*
 * Decodes links that come back through the URL scheme into named parameters and sorts them into
 * error, code or token links. It also renders links for logs with secret values hidden. Fragment
 * and query are both read as form data, and the query is added second, so its values replace the
 * fragment's on a clash.
 */
#include "accountlink.h"

#include <QUrlQuery>

namespace Rapiko {

namespace {

// Form encoding: "+" is a space, as the service writes error descriptions.
void addFormParameters(QHash<QString, QString> &parameters, QString encoded)
{
    // Done before QUrlQuery decodes, which would otherwise keep "+" as a literal plus:
    // "Email+link+expired" becomes "Email link expired".
    encoded.replace(u'+', QStringLiteral("%20"));
    const QUrlQuery query(encoded);
    for (const auto &[name, value] : query.queryItems(QUrl::FullyDecoded))
        parameters.insert(name, value);
}

// Parameters that say what kind of link it is; every other value may be a code or a token.
bool isPublicParameter(const QString &name)
{
    static const QStringList publicNames { QStringLiteral("type"), QStringLiteral("error"),
        QStringLiteral("error_code"), QStringLiteral("error_description"), QStringLiteral("expires_in"),
        QStringLiteral("expires_at"), QStringLiteral("token_type") };
    return publicNames.contains(name);
}

QString parametersForLog(QString encoded)
{
    encoded.replace(u'+', QStringLiteral("%20"));
    QStringList shown;
    for (const auto &[name, value] : QUrlQuery(encoded).queryItems(QUrl::FullyDecoded))
        shown.append(name + u'=' + (isPublicParameter(name) ? value.left(200) : QStringLiteral("(hidden)")));
    return shown.join(u'&');
}

} // namespace

QString linkForLog(const QUrl &url)
{
    // Query and fragment are removed here and added back filtered, because either may carry
    // tokens.
    QString text = url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (url.hasQuery())
        text += u'?' + parametersForLog(url.query(QUrl::FullyEncoded));
    if (url.hasFragment())
        text += u'#' + parametersForLog(url.fragment(QUrl::FullyEncoded));
    return text;
}

QString AccountLink::errorMessage() const
{
    const QString description = value(QStringLiteral("error_description"));
    return description.isEmpty() ? QStringLiteral("Error in URL with unspecified error_description")
                                 : description;
}

std::optional<AccountLink> parseAccountLink(const QUrl &url)
{
    AccountLink link;
    addFormParameters(link.parameters, url.fragment(QUrl::FullyEncoded));
    addFormParameters(link.parameters, url.query(QUrl::FullyEncoded));

    // Error is tested first, so a link carrying both an error and a code is treated as an error.
    if (link.has(QStringLiteral("error")) || link.has(QStringLiteral("error_code"))
        || link.has(QStringLiteral("error_description")))
        link.kind = AccountLink::Kind::Error;
    else if (link.has(QStringLiteral("code")))
        link.kind = AccountLink::Kind::Code;
    else if (link.has(QStringLiteral("access_token")))
        link.kind = AccountLink::Kind::Tokens;
    else
        return std::nullopt;
    return link;
}

} // namespace Rapiko
