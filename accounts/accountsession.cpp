/*
 * Turns the account service's token answers, and the text this program stores, into AccountSession
 * values and back. Either one is rejected without both tokens and a user id. fromTokenResponse
 * fills expiresAt from the clock when the answer has none, while fromStoredJson requires it.
 * toStoredJson writes the same keys fromStoredJson reads, so a stored session reads back
 * unchanged. needsRefresh compares the time left with refreshMargin, which scales with the token's
 * original lifetime.
 */
#include "accountsession.h"

#include <QJsonDocument>

#include <algorithm>

namespace Rapiko {

namespace {

QString stringField(const QJsonObject &json, QLatin1StringView name)
{
    return json.value(name).toString();
}

} // namespace

std::optional<AccountUser> AccountUser::fromJson(const QJsonObject &json)
{
    // A missing or non-string "id" reads as an empty string, and an absent "user" reads as an
    // empty object, so both are rejected here.
    AccountUser user { stringField(json, QLatin1StringView("id")),
        stringField(json, QLatin1StringView("email")) };
    if (user.id.isEmpty())
        return std::nullopt;
    return user;
}

QJsonObject AccountUser::toJson() const
{
    return { { QStringLiteral("id"), id }, { QStringLiteral("email"), email } };
}

std::optional<AccountSession> AccountSession::fromTokenResponse(const QJsonObject &json, qint64 nowSeconds)
{
    AccountSession session;
    session.accessToken = stringField(json, QLatin1StringView("access_token"));
    session.refreshToken = stringField(json, QLatin1StringView("refresh_token"));
    session.tokenType = stringField(json, QLatin1StringView("token_type"));
    // toInteger gives 0 for a missing or non-numeric value, which the check below rejects.
    session.expiresIn = json.value(QLatin1StringView("expires_in")).toInteger();
    const auto user = AccountUser::fromJson(json.value(QLatin1StringView("user")).toObject());
    if (session.accessToken.isEmpty() || session.refreshToken.isEmpty() || session.expiresIn <= 0 || !user)
        return std::nullopt;
    session.user = *user;
    const qint64 expiresAt = json.value(QLatin1StringView("expires_at")).toInteger();
    // E.g. expires_in 3600 with no expires_at, at nowSeconds 1000, gives expiresAt 4600.
    session.expiresAt = expiresAt > 0 ? expiresAt : nowSeconds + session.expiresIn;
    return session;
}

std::optional<AccountSession> AccountSession::fromStoredJson(const QByteArray &text)
{
    const QJsonObject json = QJsonDocument::fromJson(text).object();
    AccountSession session;
    session.accessToken = stringField(json, QLatin1StringView("access_token"));
    session.refreshToken = stringField(json, QLatin1StringView("refresh_token"));
    session.tokenType = stringField(json, QLatin1StringView("token_type"));
    session.expiresIn = json.value(QLatin1StringView("expires_in")).toInteger();
    session.expiresAt = json.value(QLatin1StringView("expires_at")).toInteger();
    const auto user = AccountUser::fromJson(json.value(QLatin1StringView("user")).toObject());
    // Unlike a token answer, a stored session needs its own positive expires_at. expiresIn may be
    // 0 here, which makes refreshMargin 1 second.
    if (session.accessToken.isEmpty() || session.refreshToken.isEmpty() || session.expiresAt <= 0 || !user)
        return std::nullopt;
    session.user = *user;
    return session;
}

QByteArray AccountSession::toStoredJson() const
{
    const QJsonObject json {
        { QStringLiteral("access_token"), accessToken },
        { QStringLiteral("token_type"), tokenType },
        { QStringLiteral("expires_in"), expiresIn },
        { QStringLiteral("expires_at"), expiresAt },
        { QStringLiteral("refresh_token"), refreshToken },
        { QStringLiteral("user"), user.toJson() },
    };
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

std::chrono::seconds AccountSession::refreshMargin() const
{
    // Short-lived tokens (a test service) would otherwise be renewed again and again.
    const qint64 half = std::max<qint64>(expiresIn / 2, 1);
    // E.g. expiresIn 3600 gives 90 seconds, 60 gives 30, and 1 or 0 gives 1.
    return std::chrono::seconds(std::min<qint64>(90, half));
}

bool AccountSession::needsRefresh(qint64 nowSeconds) const
{
    // E.g. expiresAt 4600 with a margin of 90 asks for renewal from nowSeconds 4511 on (89 < 90)
    // but not at 4510. A token already past expiry always needs it.
    return expiresAt - nowSeconds < refreshMargin().count();
}

} // namespace Rapiko
