#pragma once

#include "accountrepository.h"
#include "authcontext.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace httplib {
struct Request;
}

namespace accountserver {

// The token of an "Authorization: Bearer <token>" header.
std::optional<std::string> bearerToken(const httplib::Request &request);

struct AuthenticatedUser
{
    UserRecord user;
    std::optional<SessionRecord> session; // absent for tokens without a session_id claim
};

// The checks of the auth API's endpoints that act as the user; throws the hosted service's AuthError
// (401 no_authorization, 403 bad_jwt, 403 user_not_found, 403 session_not_found).
AuthenticatedUser requireAuthentication(
    const httplib::Request &request, const AuthContext &context, AccountRepository &repository);

} // namespace accountserver
