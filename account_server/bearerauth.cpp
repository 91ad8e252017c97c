/*
 * Turns the Authorization header into the user, and the named session if there is one, that a
 * request acts for. It throws an AuthError at the first check that fails.
 */
#include "bearerauth.h"

#include "autherror.h"
#include "cryptoutil.h"
#include "jwt.h"

#include <httplib.h>

namespace accountserver {

std::optional<std::string> bearerToken(const httplib::Request &request)
{
    const std::string header = request.get_header_value("Authorization");
    // Accepts only the exact prefixes "Bearer " or "bearer " followed by a nonempty rest with no
    // space or tab. "Bearer abc" gives "abc", while "Bearer " and "Bearer a b" give nothing.
    if (header.size() <= 7 || (header.compare(0, 7, "Bearer ") != 0 && header.compare(0, 7, "bearer ") != 0))
        return std::nullopt;
    std::string token = header.substr(7);
    if (token.empty() || token.find_first_of(" \t") != std::string::npos)
        return std::nullopt;
    return token;
}

AuthenticatedUser requireAuthentication(
    const httplib::Request &request, const AuthContext &context, AccountRepository &repository)
{
    const auto token = bearerToken(request);
    if (!token)
        throw AuthError(401, "no_authorization", "This endpoint requires a valid Bearer token");

    // The gateway turns the publishable key into an anonymous token, which names no user.
    if (constantTimeEquals(*token, context.config.publishableKey))
        throw AuthError(403, "bad_jwt", "invalid claim: missing sub claim");

    // The token is checked against the current time in whole seconds.
    const JwtCheck check = verifyJwt(*token, context.jwtSecret, nowMicros() / microsPerSecond);
    if (!check.valid())
        throw AuthError(403, "bad_jwt", "invalid JWT: unable to parse or verify signature, " + check.reason);

    const auto sub = check.claims.find("sub");
    if (sub == check.claims.end() || !sub->is_string() || sub->get<std::string>().empty())
        throw AuthError(403, "bad_jwt", "invalid claim: missing sub claim");
    // A sub that is not a UUID gets a 400, unlike the 403s around it, and is rejected before any
    // database lookup.
    if (!isUuid(sub->get<std::string>()))
        throw AuthError(400, "bad_jwt", "invalid claim: sub claim must be a UUID");

    AuthenticatedUser authenticated;
    auto user = repository.findUserById(sub->get<std::string>());
    if (!user)
        throw AuthError(403, "user_not_found", "User from sub claim in JWT does not exist");
    authenticated.user = std::move(*user);

    const auto sessionId = check.claims.find("session_id");
    // A missing or empty session_id claim skips the lookup. A named session must exist and belong
    // to the token's user, or the request fails with session_not_found.
    if (sessionId != check.claims.end() && sessionId->is_string() && !sessionId->get<std::string>().empty()) {
        auto session = repository.findSession(sessionId->get<std::string>());
        if (!session || session->userId != authenticated.user.id)
            throw AuthError(403, "session_not_found", "Session from session_id claim in JWT does not exist");
        authenticated.session = std::move(*session);
    }
    return authenticated;
}

} // namespace accountserver
