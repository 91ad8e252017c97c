// GET and PUT /auth/v1/user, POST /auth/v1/logout, GET /auth/v1/health and /auth/v1/settings.
#include "accountrepository.h"
#include "autherror.h"
#include "authroutes.h"
#include "bearerauth.h"
#include "inputrules.h"
#include "userjson.h"

namespace accountserver::authroutes {

namespace {

// Authentication runs in a read transaction and the answer is built from the user it loaded, so a
// bad token ends here with whatever requireAuthentication throws.
void getUser(AuthContext &context, const httplib::Request &request, httplib::Response &response)
{
    const AuthenticatedUser authenticated = context.database.read([&](Connection &c) {
        AccountRepository repository(c);
        return requireAuthentication(request, context, repository);
    });
    sendJson(response, 200, userJson(authenticated.user));
}

void updateUser(AuthContext &context, const httplib::Request &request, httplib::Response &response)
{
    const nlohmann::json body = jsonBody(request);
    // This first authentication happens outside any write, so the password checking and hashing
    // below run without holding a write transaction.
    const AuthenticatedUser before = context.database.read([&](Connection &c) {
        AccountRepository repository(c);
        return requireAuthentication(request, context, repository);
    });

    const std::string email = stringField(body, "email");
    // Only an email whose validated form equals the stored address passes, so a client that sends
    // back the current address still succeeds.
    if (!email.empty() && validateEmail(email) != before.user.email)
        throw validationFailed("Changing the email address is not supported by the local account service");
    if (!stringField(body, "phone").empty())
        throw validationFailed("Phone numbers are not supported by the local account service");
    const auto data = body.find("data");
    // An absent or null data field means no metadata change; anything else that is not an object
    // is refused before any database work.
    if (data != body.end() && !data->is_null() && !data->is_object())
        throw AuthError(
            400, "bad_json", "Could not parse request body as JSON: the field \"data\" must be an object");

    std::optional<std::string> newHash;
    // A null password counts as no change, the same as an absent one.
    if (body.contains("password") && !body["password"].is_null()) {
        const std::string password = stringField(body, "password");
        checkPasswordStrength(password);
        if (context.passwords.verify(password, before.user.passwordHash))
            throw AuthError(422, "same_password", "New password should be different from the old password.");
        newHash = context.passwords.hash(password);
    }

    const nlohmann::ordered_json updated = context.database.write([&](Connection &c) {
        AccountRepository repository(c);
        // The user is read again inside the write, so changes made since the first read are not
        // overwritten with the values read then.
        AuthenticatedUser current = requireAuthentication(request, context, repository);
        UserRecord &user = current.user;
        const Micros now = nowMicros();
        if (newHash) {
            user.passwordHash = *newHash;
            // Links sent before no longer fit an account whose password changed.
            user.confirmationTokenHash.reset();
            user.confirmationSentAt.reset();
            user.recoveryTokenHash.reset();
            user.recoverySentAt.reset();
            // Whoever knew the old password is signed out everywhere else.
            repository.deleteUserSessions(
                user.id, current.session ? std::optional<std::string>(current.session->id) : std::nullopt);
        }
        // Metadata is merged key by key: a null value removes the key, any other value replaces
        // it, and keys that are not named stay. For example, {a:1,b:2} with data {b:null,c:3}
        // becomes {a:1,c:3}.
        if (data != body.end() && data->is_object()) {
            for (const auto &[key, value] : data->items()) {
                if (value.is_null())
                    user.userMetadata.erase(key);
                else
                    user.userMetadata[key] = value;
            }
        }
        // updatedAt moves even when the body changes nothing, so a PUT with an empty object still
        // bumps updated_at.
        user.updatedAt = now;
        repository.updateUser(user);
        return userJson(user);
    });
    sendJson(response, 200, updated);
}

void logout(AuthContext &context, const httplib::Request &request, httplib::Response &response)
{
    // A missing scope means global, but a scope that is present and empty stays empty and is
    // refused below.
    const std::string scope = request.has_param("scope") ? request.get_param_value("scope") : "global";
    context.database.write([&](Connection &c) {
        AccountRepository repository(c);
        const AuthenticatedUser current = requireAuthentication(request, context, repository);
        // Scope is checked after authentication, so an unauthenticated caller gets the
        // authentication error instead of this one.
        if (scope != "global" && scope != "local" && scope != "others")
            throw validationFailed("Unsupported logout scope \"" + scope + "\"");
        // When the caller has no session, every scope falls back to deleting all of the user's
        // sessions. "local" deletes only the caller's session, and "others" keeps it and deletes
        // the rest.
        if (!current.session || scope == "global")
            repository.deleteUserSessions(current.user.id);
        else if (scope == "local")
            repository.deleteSession(current.session->id);
        else
            repository.deleteUserSessions(current.user.id, current.session->id);
    });
    response.status = 204;
}

} // namespace

void registerUserRoutes(httplib::Server &server, AuthContext &context)
{
    server.Get(
        "/auth/v1/user", guarded([&context](const httplib::Request &request, httplib::Response &response) {
            getUser(context, request, response);
        }));
    server.Put(
        "/auth/v1/user", guarded([&context](const httplib::Request &request, httplib::Response &response) {
            updateUser(context, request, response);
        }));
    server.Post(
        "/auth/v1/logout", guarded([&context](const httplib::Request &request, httplib::Response &response) {
            logout(context, request, response);
        }));
    // The health check needs no context and no authentication, and its answer never changes.
    server.Get("/auth/v1/health", guarded([](const httplib::Request &, httplib::Response &response) {
        sendJson(response, 200,
            { { "description", "GoTrue is a user registration and authentication API" }, { "name", "GoTrue" },
                { "version", "rapiko-local" } });
    }));
    server.Get(
        "/auth/v1/settings", guarded([&context](const httplib::Request &, httplib::Response &response) {
            nlohmann::ordered_json external
                = { { "anonymous_users", false }, { "email", true }, { "phone", false } };
            // mailer_autoconfirm is the inverse of confirmEmail: when addresses need no
            // confirmation, sign-ups count as confirmed automatically.
            sendJson(response, 200,
                { { "external", external }, { "disable_signup", false },
                    { "mailer_autoconfirm", !context.config.confirmEmail }, { "phone_autoconfirm", false },
                    { "sms_provider", "" }, { "saml_enabled", false } });
        }));
}

} // namespace accountserver::authroutes
