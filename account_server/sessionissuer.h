#pragma once

#include "accountrepository.h"
#include "authcontext.h"

#include <nlohmann/json.hpp>

namespace accountserver {

struct IssuedSession
{
    std::string accessToken;
    std::string refreshToken;
    std::int64_t expiresAt = 0; // seconds
    int expiresIn = 0;
    nlohmann::ordered_json response; // the token response of the auth API
};

// Access tokens and refresh tokens, inside the caller's write transaction.
class SessionIssuer
{
public:
    SessionIssuer(const AuthContext &context, AccountRepository &repository)
        : m_context(context)
        , m_repository(repository)
    { }

    // A new session for the user, signed in by the given method; records the sign-in time.
    IssuedSession startSession(UserRecord &user, const std::string &amrMethod, Micros now);

    // A token response for an existing session with a new refresh token whose parent is given.
    IssuedSession continueSession(const UserRecord &user, const SessionRecord &session,
        std::optional<std::int64_t> parentTokenId, Micros now);

private:
    std::string accessToken(const UserRecord &user, const SessionRecord &session, std::int64_t issuedAt,
        std::int64_t expiresAt) const;

    const AuthContext &m_context;
    AccountRepository &m_repository;
};

} // namespace accountserver
