#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace accountserver {

// An error of the auth API. Thrown by the auth handlers and written in the shape the request asked for.
class AuthError : public std::runtime_error
{
public:
    AuthError(int status, std::string code, const std::string &message)
        : std::runtime_error(message)
        , status(status)
        , code(std::move(code))
    { }

    static AuthError oauth(std::string error, const std::string &description)
    {
        AuthError e(400, {}, description);
        e.oauthError = std::move(error);
        return e;
    }

    int status;
    std::string code; // e.g. "invalid_credentials"; empty for OAuth-shaped errors
    std::string oauthError; // set only for {"error","error_description"} bodies
    std::vector<std::string> weakPasswordReasons;
};

AuthError validationFailed(const std::string &message);

// With "X-Supabase-Api-Version: 2024-01-01" or a later date: {"code":"…","message":"…"} and the header
// echoed; otherwise the legacy {"code":<status>,"error_code":"…","msg":"…"}. Both carry x-sb-error-code.
void writeAuthError(const httplib::Request &request, httplib::Response &response, const AuthError &error);

// True when the request asks for the 2024-01-01 error shape.
bool wantsVersionedErrors(const httplib::Request &request);

} // namespace accountserver
