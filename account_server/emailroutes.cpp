// POST /auth/v1/signup, /recover and /resend: the endpoints that put an e-mail link in the outbox.
#include "accountrepository.h"
#include "autherror.h"
#include "authroutes.h"
#include "cryptoutil.h"
#include "inputrules.h"
#include "mailtemplates.h"
#include "sessionissuer.h"
#include "userjson.h"

namespace accountserver::authroutes {

namespace {

constexpr std::int64_t linkLifetimeSeconds = 86400;

nlohmann::json objectField(const nlohmann::json &body, const char *key)
{
    const auto it = body.find(key);
    if (it == body.end() || it->is_null())
        return nlohmann::json::object();
    if (!it->is_object())
        throw AuthError(400, "bad_json",
            std::string("Could not parse request body as JSON: the field \"") + key + "\" must be an object");
    return *it;
}

bool sentWithinInterval(const AuthContext &context, const std::optional<Micros> &lastSent, Micros now)
{
    return lastSent && *lastSent + Micros { context.config.emailIntervalSeconds } * microsPerSecond > now;
}

void checkSendInterval(const AuthContext &context, const std::optional<Micros> &lastSent, Micros now)
{
    const Micros interval = Micros { context.config.emailIntervalSeconds } * microsPerSecond;
    if (sentWithinInterval(context, lastSent, now)) {
        const long long wait = (*lastSent + interval - now) / microsPerSecond;
        throw AuthError(429, "over_email_send_rate_limit",
            "For security purposes, you can only request this after " + std::to_string(wait) + " seconds.");
    }
}

void rememberChallenge(AuthContext &context, AccountRepository &repository, const UserRecord &user,
    const std::optional<PkceChallenge> &pkce, const char *method, Micros now)
{
    if (!pkce)
        return;
    // Old flows can no longer be used: their links expired a day after they were sent.
    repository.deleteFlowStatesCreatedBefore(
        now - (linkLifetimeSeconds + context.config.codeLifetimeSeconds) * microsPerSecond);
    // The code column is unique and filled; a hash of a value nobody holds matches no code until the link
    // is followed.
    repository.insertFlowState({ newUuid(), user.id, sha256Hex(newUuid()), pkce->challenge, pkce->method,
        method, std::nullopt, now });
}

// A one-time link token; "pkce_" marks links that end in a code rather than a session.
std::string newLinkToken(bool pkce)
{
    return (pkce ? "pkce_" : "") + hexEncode(randomBytes(28));
}

// Confirmation and recovery mails differ only in their kind, flow and the user's fields they stamp.
void sendLinkMail(AuthContext &context, AccountRepository &repository, UserRecord &user, MailKind kind,
    const std::optional<PkceChallenge> &pkce, const std::string &redirect, Micros now)
{
    const bool signup = kind == MailKind::Signup;
    std::optional<std::string> &tokenHash = signup ? user.confirmationTokenHash : user.recoveryTokenHash;
    std::optional<Micros> &sentAt = signup ? user.confirmationSentAt : user.recoverySentAt;
    checkSendInterval(context, sentAt, now);
    rememberChallenge(context, repository, user, pkce, signup ? "email/signup" : "recovery", now);
    const std::string token = newLinkToken(pkce.has_value());
    tokenHash = sha256Hex(token);
    sentAt = now;
    user.updatedAt = now;
    repository.updateUser(user);
    context.outbox.deliver(
        composeMail(kind, user.email, verifyLink(context.publicUrl, token, kind, redirect), now));
}

void sendConfirmation(AuthContext &context, AccountRepository &repository, UserRecord &user,
    const std::optional<PkceChallenge> &pkce, const std::string &redirect, Micros now)
{
    sendLinkMail(context, repository, user, MailKind::Signup, pkce, redirect, now);
}

void sendRecovery(AuthContext &context, AccountRepository &repository, UserRecord &user,
    const std::optional<PkceChallenge> &pkce, const std::string &redirect, Micros now)
{
    sendLinkMail(context, repository, user, MailKind::Recovery, pkce, redirect, now);
}

void signup(AuthContext &context, const httplib::Request &request, httplib::Response &response)
{
    const nlohmann::json body = jsonBody(request);
    const std::string rawEmail = stringField(body, "email");
    const std::string phone = stringField(body, "phone");
    const std::string password = stringField(body, "password");
    const nlohmann::json data = objectField(body, "data");

    if (password.empty())
        throw validationFailed("Signup requires a valid password");
    checkPasswordStrength(password);
    if (!rawEmail.empty() && !phone.empty())
        throw validationFailed("Only an email address or phone number should be provided on signup.");
    const auto pkce
        = readPkceChallenge(stringField(body, "code_challenge"), stringField(body, "code_challenge_method"));
    if (rawEmail.empty() && !phone.empty())
        throw AuthError(400, "phone_provider_disabled", "Phone signups are disabled");
    if (rawEmail.empty())
        throw validationFailed("Sign up only available with email provider");
    const std::string email = validateEmail(rawEmail);
    const std::string redirect = context.redirects.resolve(request);
    const bool autoconfirm = !context.config.confirmEmail;

    // Hashing is slow, so it happens before the write transaction and not inside it. Every path spends one
    // hash, so the time taken does not tell whether the address has an account.
    const auto existing
        = context.database.read([&](Connection &c) { return AccountRepository(c).findUserByEmail(email); });
    std::string newHash;
    bool passwordMatchesUnconfirmed = false;
    if (!existing)
        newHash = context.passwords.hash(password);
    else if (!existing->confirmed() && autoconfirm)
        passwordMatchesUnconfirmed = context.passwords.verify(password, existing->passwordHash);
    else
        context.passwords.verifyAgainstNothing(password);

    enum class Outcome { AlreadyRegistered, User, Session };
    nlohmann::ordered_json reply;
    const Outcome outcome = context.database.write([&](Connection &c) {
        AccountRepository repository(c);
        const Micros now = nowMicros();
        auto user = repository.findUserByEmail(email);
        if (user && user->confirmed())
            return Outcome::AlreadyRegistered;

        if (user) {
            // Someone signs up again before confirming: nothing of the account changes, since we cannot know
            // it is the same person, except that a new confirmation goes to the address.
            if (autoconfirm) {
                // Only the holder of the password gets in without a confirmation.
                if (!existing || !passwordMatchesUnconfirmed || user->passwordHash != existing->passwordHash)
                    return Outcome::AlreadyRegistered;
                markConfirmed(*user, now);
                reply = SessionIssuer(context, repository).startSession(*user, "password", now).response;
                return Outcome::Session;
            }
            sendConfirmation(context, repository, *user, pkce, redirect, now);
            reply = userJson(*user);
            return Outcome::User;
        }
        if (newHash.empty())
            return Outcome::AlreadyRegistered; // registered by a concurrent request since we looked

        UserRecord created;
        created.id = newUuid();
        created.email = email;
        created.passwordHash = newHash;
        created.userMetadata = data;
        created.identityId = newUuid();
        created.createdAt = now;
        created.updatedAt = now;
        if (autoconfirm) {
            markConfirmed(created, now);
            repository.insertUser(created);
            reply = SessionIssuer(context, repository).startSession(created, "password", now).response;
            return Outcome::Session;
        }
        repository.insertUser(created);
        sendConfirmation(context, repository, created, pkce, redirect, now);
        reply = userJson(created);
        return Outcome::User;
    });

    if (outcome == Outcome::AlreadyRegistered) {
        if (autoconfirm)
            throw AuthError(422, "user_already_exists", "User already registered");
        // Answered like a new sign-up, so the reply does not tell whether the address has an account.
        reply = obfuscatedUserJson(email, data);
    }
    sendJson(response, 200, reply);
}

void recover(AuthContext &context, const httplib::Request &request, httplib::Response &response)
{
    const nlohmann::json body = jsonBody(request);
    const std::string rawEmail = stringField(body, "email");
    if (rawEmail.empty())
        throw validationFailed("Password recovery requires an email");
    const std::string email = validateEmail(rawEmail);
    const auto pkce
        = readPkceChallenge(stringField(body, "code_challenge"), stringField(body, "code_challenge_method"));
    const std::string redirect = context.redirects.resolve(request);

    context.database.write([&](Connection &c) {
        AccountRepository repository(c);
        auto user = repository.findUserByEmail(email);
        const Micros now = nowMicros();
        // A request within the interval sends nothing but is not refused: a refusal would come only for
        // addresses that have an account. The mail sent before still holds a working link.
        if (user && !sentWithinInterval(context, user->recoverySentAt, now))
            sendRecovery(context, repository, *user, pkce, redirect, now);
    });
    // The same answer for unknown addresses, so it does not tell which have accounts.
    sendJson(response, 200, nlohmann::ordered_json::object());
}

void resend(AuthContext &context, const httplib::Request &request, httplib::Response &response)
{
    const nlohmann::json body = jsonBody(request);
    const std::string type = stringField(body, "type");
    const std::string rawEmail = stringField(body, "email");
    const std::string phone = stringField(body, "phone");
    if (type != "signup" && type != "email_change" && type != "sms" && type != "phone_change")
        throw validationFailed("Missing one of these types: signup, email_change, sms, phone_change");
    if ((type == "signup" || type == "email_change") && rawEmail.empty())
        throw validationFailed("Type provided requires an email address");
    if ((type == "sms" || type == "phone_change") && phone.empty())
        throw validationFailed("Type provided requires a phone number");
    if (!rawEmail.empty() && !phone.empty())
        throw validationFailed("Only one of email or phone number should be provided.");

    // No account here has a phone number or an e-mail change waiting, so those have nothing to resend.
    if (type == "signup") {
        const std::string email = validateEmail(rawEmail);
        const auto pkce = readPkceChallenge(
            stringField(body, "code_challenge"), stringField(body, "code_challenge_method"));
        const std::string redirect = context.redirects.resolve(request);
        context.database.write([&](Connection &c) {
            AccountRepository repository(c);
            auto user = repository.findUserByEmail(email);
            if (user && !user->confirmed())
                sendConfirmation(context, repository, *user, pkce, redirect, nowMicros());
        });
    }
    sendJson(response, 200, nlohmann::ordered_json::object());
}

} // namespace

void registerEmailRoutes(httplib::Server &server, AuthContext &context)
{
    server.Post(
        "/auth/v1/signup", guarded([&context](const httplib::Request &request, httplib::Response &response) {
            signup(context, request, response);
        }));
    server.Post(
        "/auth/v1/recover", guarded([&context](const httplib::Request &request, httplib::Response &response) {
            recover(context, request, response);
        }));
    server.Post(
        "/auth/v1/resend", guarded([&context](const httplib::Request &request, httplib::Response &response) {
            resend(context, request, response);
        }));
}

} // namespace accountserver::authroutes
