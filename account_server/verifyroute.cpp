// GET /auth/v1/verify: the e-mail link. Answers with a redirect to the app, carrying a code (PKCE links), a
// session in the fragment (other links) or the error.
#include "accountrepository.h"
#include "autherror.h"
#include "authroutes.h"
#include "cryptoutil.h"
#include "redirects.h"
#include "sessionissuer.h"

#include <set>

namespace accountserver::authroutes {

namespace {

// A link lives one day from its sent-at time: 86400 s × 1,000,000 = 86,400,000,000 µs.
constexpr Micros linkLifetime = Micros { 86400 } * microsPerSecond;

std::string verify(AuthContext &context, const std::string &token, const std::string &type,
    const std::string &redirect, bool pkce)
{
    return context.database.write([&](Connection &c) {
        AccountRepository repository(c);
        const Micros now = nowMicros();
        // signup and invite look up confirmation tokens, and recovery and magiclink look up
        // recovery tokens. Any other type, email_change included, finds no user and ends as
        // otp_expired.
        const bool confirmation = type == "signup" || type == "invite";
        const bool recovery = type == "recovery" || type == "magiclink";
        std::optional<UserRecord> user;
        if (confirmation || recovery) {
            user = repository.findUserByEmailToken(
                confirmation ? EmailTokenKind::Confirmation : EmailTokenKind::Recovery, sha256Hex(token));
        }
        // The clock starts at the send time of the matching kind of link, so a recovery link is
        // not aged by an older confirmation mail.
        const std::optional<Micros> sentAt
            = !user ? std::nullopt : (confirmation ? user->confirmationSentAt : user->recoverySentAt);
        if (!user || !sentAt || now > *sentAt + linkLifetime)
            throw AuthError(403, "otp_expired", "Email link is invalid or has expired");

        if (confirmation) {
            markConfirmed(*user, now);
        } else {
            // Dropping the recovery token makes the same link work only once.
            user->recoveryTokenHash.reset();
            // Following a reset link proves the address as well.
            if (!user->confirmed())
                markConfirmed(*user, now);
            user->updatedAt = now;
        }
        repository.updateUser(*user);

        // A PKCE link yields no session. The latest flow state of the matching kind gets a
        // one-time code, which the app exchanges through the token route's pkce grant.
        if (pkce) {
            const auto flow
                = repository.latestFlowState(user->id, confirmation ? "email/signup" : "recovery");
            if (!flow)
                throw AuthError(
                    400, "flow_state_not_found", "No associated flow state found. flow state not found");
            // Made only now and kept as a hash, like the link tokens: the database never holds a usable code.
            const std::string code = newUuid();
            // The issue time stored here is what the pkce grant requires before it accepts the
            // code.
            repository.markAuthCodeIssued(flow->id, sha256Hex(code), now);
            return redirectWithCode(redirect, code);
        }
        // Other links start a session at once, and its tokens travel in the redirect with the
        // expiry numbers as decimal strings.
        const IssuedSession session = SessionIssuer(context, repository).startSession(*user, "otp", now);
        return redirectWithSession(redirect,
            { { "access_token", session.accessToken }, { "expires_at", std::to_string(session.expiresAt) },
                { "expires_in", std::to_string(session.expiresIn) },
                { "refresh_token", session.refreshToken }, { "token_type", "bearer" }, { "type", type } });
    });
}

} // namespace

void registerVerifyRoute(httplib::Server &server, AuthContext &context)
{
    server.Get(
        "/auth/v1/verify", guarded([&context](const httplib::Request &request, httplib::Response &response) {
            static const std::set<std::string> types
                = { "signup", "invite", "recovery", "magiclink", "email_change" };
            const std::string token = request.get_param_value("token");
            const std::string type = request.get_param_value("type");
            // The parameter checks below throw outside the try, so they become error responses,
            // not redirects; only failures inside verify are redirected.
            const std::string redirect = context.redirects.resolve(request);
            if (type.empty())
                throw validationFailed("Verify requires a verification type");
            if (token.empty())
                throw validationFailed("Verify requires a token or a token hash");
            if (!types.count(type))
                throw validationFailed("Unsupported verification type");

            // The whole token, prefix included, is what gets hashed and looked up.
            const bool pkce = token.rfind("pkce_", 0) == 0;
            std::string location;
            try {
                location = verify(context, token, type, redirect, pkce);
            } catch (const AuthError &error) {
                // An AuthError becomes a redirect carrying its status and code, shaped by pkce, in
                // place of an error response.
                location = redirectWithError(redirect, error.status, error.code, error.what(), pkce);
            }
            response.set_redirect(location, 303);
        }));
}

} // namespace accountserver::authroutes
