// POST /auth/v1/token: the password, refresh-token and PKCE grants.
#include "accountrepository.h"
#include "autherror.h"
#include "authroutes.h"
#include "cryptoutil.h"
#include "inputrules.h"
#include "sessionissuer.h"

namespace accountserver::authroutes {

namespace {

AuthError invalidCredentials()
{
    return AuthError(400, "invalid_credentials", "Invalid login credentials");
}

nlohmann::ordered_json passwordGrant(AuthContext &context, const nlohmann::json &body)
{
    const std::string email = stringField(body, "email");
    const std::string phone = stringField(body, "phone");
    const std::string password = stringField(body, "password");
    if (email.empty() && phone.empty())
        throw validationFailed("missing email or phone");
    if (email.empty())
        throw invalidCredentials(); // no account here has a phone number

    std::string address = email;
    for (char &c : address)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const auto found
        = context.database.read([&](Connection &c) { return AccountRepository(c).findUserByEmail(address); });
    if (!found) {
        context.passwords.verifyAgainstNothing(password);
        throw invalidCredentials();
    }
    if (!context.passwords.verify(password, found->passwordHash))
        throw invalidCredentials();
    // Checked after the password, so the answer reveals nothing to someone without it.
    if (!found->confirmed())
        throw AuthError(400, "email_not_confirmed", "Email not confirmed");

    return context.database.write([&](Connection &c) {
        AccountRepository repository(c);
        auto user = repository.findUserById(found->id);
        if (!user || user->passwordHash != found->passwordHash)
            throw invalidCredentials(); // changed while we were checking
        return SessionIssuer(context, repository).startSession(*user, "password", nowMicros()).response;
    });
}

nlohmann::ordered_json refreshGrant(AuthContext &context, const nlohmann::json &body)
{
    const std::string token = stringField(body, "refresh_token");
    if (token.empty())
        throw AuthError::oauth("invalid_request", "refresh_token required");
    if (token.size() < 12)
        throw validationFailed("Refresh token is not valid");

    const auto issued = context.database.write([&](Connection &c) -> std::optional<nlohmann::ordered_json> {
        AccountRepository repository(c);
        const Micros now = nowMicros();
        const auto record = repository.findRefreshToken(sha256Hex(token));
        if (!record)
            throw AuthError(400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
        const auto session = repository.findSession(record->sessionId);
        const auto user = session ? repository.findUserById(session->userId) : std::nullopt;
        if (!session || !user)
            throw AuthError(400, "session_not_found", "Invalid Refresh Token: No Valid Session Found");

        // A live session has exactly one unrevoked token, so the one issued below always replaces it; a
        // session without one had its tokens revoked for reuse and stays that way.
        if (record->revoked) {
            const auto active = repository.activeRefreshToken(session->id);
            if (!active)
                return std::nullopt;
            // The client lost the answer to its last refresh (the active token is this one's child), or
            // refreshes in parallel within the reuse interval: either way the token it holds replaces the
            // active one.
            const bool lostAnswer = active->parentId == record->id;
            const bool withinReuseInterval
                = now <= record->updatedAt + Micros { context.config.refreshReuseSeconds } * microsPerSecond;
            if (!lostAnswer && !withinReuseInterval) {
                // Reuse of an old token means it leaked: nothing of this session can be refreshed any more.
                repository.revokeSessionRefreshTokens(session->id, now);
                return std::nullopt;
            }
            repository.revokeRefreshToken(active->id, now);
        } else {
            repository.revokeRefreshToken(record->id, now);
        }
        return SessionIssuer(context, repository).continueSession(*user, *session, record->id, now).response;
    });
    if (!issued)
        throw AuthError(400, "refresh_token_already_used", "Invalid Refresh Token: Already Used");
    return *issued;
}

nlohmann::ordered_json pkceGrant(AuthContext &context, const nlohmann::json &body)
{
    const std::string authCode = stringField(body, "auth_code");
    const std::string verifier = stringField(body, "code_verifier");
    if (authCode.empty() || verifier.empty())
        throw validationFailed("invalid request: both auth code and code verifier should be non-empty");

    return context.database.write([&](Connection &c) {
        AccountRepository repository(c);
        const Micros now = nowMicros();
        const auto flow = repository.findFlowStateByAuthCodeHash(sha256Hex(authCode));
        // A code is known to a client only once its e-mail link was followed.
        if (!flow || !flow->authCodeIssuedAt)
            throw AuthError(404, "flow_state_not_found", "invalid flow state, no valid flow state found");
        if (now > flow->createdAt + Micros { context.config.codeLifetimeSeconds } * microsPerSecond)
            throw AuthError(422, "flow_state_expired", "invalid flow state, flow state has expired");
        if (!pkceVerifierMatches(verifier, flow->codeChallenge, flow->codeChallengeMethod))
            throw AuthError(
                400, "bad_code_verifier", "code challenge does not match previously saved code verifier");
        auto user = repository.findUserById(flow->userId);
        if (!user)
            throw AuthError(404, "flow_state_not_found", "invalid flow state, no valid flow state found");
        repository.deleteFlowState(flow->id);
        return SessionIssuer(context, repository)
            .startSession(*user, flow->authenticationMethod, now)
            .response;
    });
}

} // namespace

void registerTokenRoutes(httplib::Server &server, AuthContext &context)
{
    server.Post(
        "/auth/v1/token", guarded([&context](const httplib::Request &request, httplib::Response &response) {
            const std::string grantType = request.get_param_value("grant_type");
            if (grantType == "password")
                sendJson(response, 200, passwordGrant(context, jsonBody(request)));
            else if (grantType == "refresh_token")
                sendJson(response, 200, refreshGrant(context, jsonBody(request)));
            else if (grantType == "pkce")
                sendJson(response, 200, pkceGrant(context, jsonBody(request)));
            else
                throw AuthError(400, "invalid_credentials", "unsupported_grant_type");
        }));
}

} // namespace accountserver::authroutes
