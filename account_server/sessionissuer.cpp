/*
 * Issues the token pair for a user. startSession stamps the sign-in on the user row and creates a
 * session, then hands over to continueSession, which can also be called directly for an existing
 * session. continueSession stores a fresh refresh token by its SHA-256 hex, touches the session,
 * signs an access token with the context's secret, and fills both the returned fields and the auth
 * API's token response JSON.
 */
#include "sessionissuer.h"

#include "cryptoutil.h"
#include "jwt.h"
#include "userjson.h"

namespace accountserver {

namespace {
// Twelve characters of [a-z2-7], the hosted service's refresh token form; stored only as a hash.
constexpr std::size_t refreshTokenLength = 12;
} // namespace

// The user row is written before the response is built, so userJson reports the new lastSignInAt
// and updatedAt. No parent token is passed because a new session has none.
IssuedSession SessionIssuer::startSession(UserRecord &user, const std::string &amrMethod, Micros now)
{
    user.lastSignInAt = now;
    user.updatedAt = now;
    m_repository.updateUser(user);
    const SessionRecord session = m_repository.createSession(user.id, amrMethod, now);
    return continueSession(user, session, std::nullopt, now);
}

IssuedSession SessionIssuer::continueSession(const UserRecord &user, const SessionRecord &session,
    std::optional<std::int64_t> parentTokenId, Micros now)
{
    IssuedSession issued;
    // The plain token exists only in the response, so later lookups must hash a presented token
    // with the same sha256Hex to find its row.
    issued.refreshToken = randomBase32(refreshTokenLength);
    m_repository.insertRefreshToken(sha256Hex(issued.refreshToken), session.id, parentTokenId, now);
    m_repository.touchSession(session.id, now);

    // Truncates to whole seconds. For example, now = 1700000000900000 gives iat 1700000000, and
    // with the default 3600-second expiry, expires_at 1700003600.
    const std::int64_t issuedAt = now / microsPerSecond;
    issued.expiresIn = m_context.config.jwtExpirySeconds;
    issued.expiresAt = issuedAt + issued.expiresIn;
    issued.accessToken = accessToken(user, session, issuedAt, issued.expiresAt);

    issued.response["access_token"] = issued.accessToken;
    issued.response["token_type"] = "bearer";
    issued.response["expires_in"] = issued.expiresIn;
    issued.response["expires_at"] = issued.expiresAt;
    issued.response["refresh_token"] = issued.refreshToken;
    issued.response["user"] = userJson(user);
    return issued;
}

std::string SessionIssuer::accessToken(
    const UserRecord &user, const SessionRecord &session, std::int64_t issuedAt, std::int64_t expiresAt) const
{
    // ordered_json keeps the claims in insertion order in the payload. The amr timestamp comes
    // from session.amrAt, not from now, so tokens issued on refresh keep the original sign-in
    // time.
    nlohmann::ordered_json claims;
    claims["iss"] = m_context.issuer();
    claims["sub"] = user.id;
    claims["aud"] = "authenticated";
    claims["exp"] = expiresAt;
    claims["iat"] = issuedAt;
    claims["email"] = user.email;
    claims["phone"] = "";
    claims["app_metadata"] = { { "provider", "email" }, { "providers", { "email" } } };
    claims["user_metadata"] = user.userMetadata;
    claims["role"] = "authenticated";
    claims["aal"] = "aal1";
    claims["amr"] = nlohmann::ordered_json::array(
        { { { "method", session.amrMethod }, { "timestamp", session.amrAt / microsPerSecond } } });
    claims["session_id"] = session.id;
    claims["is_anonymous"] = false;
    return signJwt(claims, m_context.jwtSecret);
}

} // namespace accountserver
