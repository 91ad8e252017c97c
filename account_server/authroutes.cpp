/*
 * Provides the helpers every auth route uses and registers the four route groups. Handlers run
 * inside guarded, read bodies through jsonBody and stringField, and answer with sendJson.
 */
#include "authroutes.h"

#include "autherror.h"
#include "untrustedjson.h"

#include <iostream>

namespace accountserver {

namespace authroutes {

httplib::Server::Handler guarded(std::function<void(const httplib::Request &, httplib::Response &)> handler)
{
    return [handler = std::move(handler)](const httplib::Request &request, httplib::Response &response) {
        // AuthError derives from std::exception, so it must be caught first, or every auth error
        // would become a 500. For any other exception the message goes only to the log, never to
        // the client.
        try {
            handler(request, response);
        } catch (const AuthError &error) {
            writeAuthError(request, response, error);
        } catch (const std::exception &error) {
            std::cerr << "error: " << request.method << " " << request.path << ": " << error.what()
                      << std::endl;
            writeAuthError(request, response,
                AuthError(500, "unexpected_failure",
                    "Unexpected failure, please check server logs for more information"));
        }
    };
}

nlohmann::json jsonBody(const httplib::Request &request)
{
    // The problem message from parseUntrustedJson is appended to the 400 text.
    auto parsed = parseUntrustedJson(request.body);
    if (const auto *problem = std::get_if<JsonProblem>(&parsed))
        throw AuthError(400, "bad_json", "Could not parse request body as JSON: " + problem->message);
    nlohmann::json &body = std::get<nlohmann::json>(parsed);
    if (!body.is_object())
        throw AuthError(400, "bad_json", "Could not parse request body as JSON: expected an object");
    // Moving out of the variant avoids copying the parsed body.
    return std::move(body);
}

std::string stringField(const nlohmann::json &body, const char *key)
{
    const auto it = body.find(key);
    // Absent and null both read as the empty string, so callers cannot tell them apart.
    if (it == body.end() || it->is_null())
        return {};
    if (!it->is_string())
        throw AuthError(400, "bad_json",
            std::string("Could not parse request body as JSON: the field \"") + key + "\" must be a string");
    return it->get<std::string>();
}

void sendJson(httplib::Response &response, int status, const nlohmann::ordered_json &body)
{
    response.status = status;
    // Invalid UTF-8 in strings is replaced rather than making dump throw.
    response.set_content(
        body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

} // namespace authroutes

void registerAuthRoutes(httplib::Server &server, AuthContext &context)
{
    authroutes::registerTokenRoutes(server, context);
    authroutes::registerEmailRoutes(server, context);
    authroutes::registerVerifyRoute(server, context);
    authroutes::registerUserRoutes(server, context);
}

} // namespace accountserver
