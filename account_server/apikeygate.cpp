/*
 * Checks the publishable key on API paths before routing. When the key is missing or does not
 * match, it answers 401 with a message-and-hint body.
 */
#include "apikeygate.h"

#include "cryptoutil.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace accountserver {

namespace {
bool isGuarded(const std::string &path)
{
    // Only this exact path is exempt; every other path that starts with either prefix is checked.
    if (path == "/auth/v1/verify")
        return false;
    return path.rfind("/auth/v1", 0) == 0 || path.rfind("/rest/v1", 0) == 0;
}

void refuse(httplib::Response &response, const char *message, const char *hint)
{
    nlohmann::ordered_json body;
    body["message"] = message;
    body["hint"] = hint;
    response.status = 401;
    response.set_content(body.dump(), "application/json; charset=utf-8");
}
} // namespace

bool passesApiKeyGate(const httplib::Request &request, httplib::Response &response, const std::string &key)
{
    if (!isGuarded(request.path))
        return true;
    // The header wins; the query parameter is read only when the header is absent or empty.
    std::string presented = request.get_header_value("apikey");
    if (presented.empty())
        presented = request.get_param_value("apikey");
    if (presented.empty()) {
        refuse(response, "No API key found in request", "No `apikey` request header or url param was found.");
        return false;
    }
    // The constant-time compare keeps response timing from revealing how much of the key matched.
    if (!constantTimeEquals(presented, key)) {
        refuse(response, "Invalid API key", "Double check your Supabase `anon` or `service_role` API key.");
        return false;
    }
    return true;
}

} // namespace accountserver
