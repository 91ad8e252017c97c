/*
 * Writes auth errors in one of three JSON shapes: an OAuth-style pair, the dated versioned shape,
 * or the legacy shape. The error and the request's version header decide which.
 */
#include "autherror.h"

#include "cryptoutil.h"
#include "timeutil.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace accountserver {

namespace {
constexpr const char *apiVersionHeader = "X-Supabase-Api-Version";
constexpr const char *firstApiVersion = "2024-01-01";
} // namespace

AuthError validationFailed(const std::string &message)
{
    return AuthError(400, "validation_failed", message);
}

bool wantsVersionedErrors(const httplib::Request &request)
{
    const std::string value = request.get_header_value(apiVersionHeader);
    // A valid calendar date; every date from the first version on maps to that version.
    if (value.size() != 10 || !parseTimestamptz(value))
        return false;
    // Works because YYYY-MM-DD strings sort lexicographically in date order: "2024-03-15" is
    // accepted and "2023-12-31" is not.
    return value >= firstApiVersion;
}

void writeAuthError(const httplib::Request &request, httplib::Response &response, const AuthError &error)
{
    nlohmann::ordered_json body;
    response.status = error.status;
    if (!error.oauthError.empty()) {
        body["error"] = error.oauthError;
        body["error_description"] = error.what();
    } else {
        // An empty code falls back by status: 503 gives unexpected_failure and 404 gives unknown.
        const std::string code
            = !error.code.empty() ? error.code : (error.status >= 500 ? "unexpected_failure" : "unknown");
        response.set_header("x-sb-error-code", code);
        if (wantsVersionedErrors(request)) {
            response.set_header(apiVersionHeader, firstApiVersion);
            body["code"] = code;
            body["message"] = error.what();
        } else {
            body["code"] = error.status;
            body["error_code"] = code;
            body["msg"] = error.what();
            // Only the legacy shape gets a fresh error id, and only for server failures.
            if (error.status >= 500)
                body["error_id"] = newUuid();
        }
        // A weak_password error always carries the reasons object, even when the list is empty.
        if (!error.weakPasswordReasons.empty() || error.code == "weak_password")
            body["weak_password"] = { { "reasons", error.weakPasswordReasons } };
    }
    // Messages may quote what the client sent; bytes that are not UTF-8 must not break the answer.
    response.set_content(
        body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

} // namespace accountserver
