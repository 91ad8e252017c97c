#include "accountlink.h"

#include <QUrlQuery>

namespace Rapiko {

namespace {

// Form encoding: "+" is a space, as the service writes error descriptions.
void addFormParameters(QHash<QString, QString> &parameters, QString encoded)
{
    encoded.replace(u'+', QStringLiteral("%20"));
    const QUrlQuery query(encoded);
    for (const auto &[name, value] : query.queryItems(QUrl::FullyDecoded))
        parameters.insert(name, value);
}

} // namespace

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
