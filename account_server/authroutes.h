#pragma once

#include "authcontext.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace accountserver {

// Every /auth/v1 endpoint.
void registerAuthRoutes(httplib::Server &server, AuthContext &context);

namespace authroutes {

// Runs the handler and writes any AuthError it throws in the shape the request asked for; other failures
// become 500 unexpected_failure.
httplib::Server::Handler guarded(std::function<void(const httplib::Request &, httplib::Response &)> handler);

// The request body as a JSON object, or 400 bad_json.
nlohmann::json jsonBody(const httplib::Request &request);

// A string member; "" when absent or null, 400 bad_json for any other type.
std::string stringField(const nlohmann::json &body, const char *key);

void sendJson(httplib::Response &response, int status, const nlohmann::ordered_json &body);

void registerTokenRoutes(httplib::Server &server, AuthContext &context);
void registerEmailRoutes(httplib::Server &server, AuthContext &context);
void registerVerifyRoute(httplib::Server &server, AuthContext &context);
void registerUserRoutes(httplib::Server &server, AuthContext &context);

} // namespace authroutes
} // namespace accountserver
