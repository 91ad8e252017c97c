/*
 * Declares plain records for the account tables and the repository that reads and writes them.
 * Record fields follow the table columns one to one, and each optional member stands for a
 * nullable column.
 */
#pragma once

#include "database.h"
#include "timeutil.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace accountserver {

struct UserRecord
{
    std::string id;
    std::string email; // lower case
    std::string passwordHash;
    std::optional<Micros> emailConfirmedAt;
    std::optional<std::string> confirmationTokenHash;
    std::optional<Micros> confirmationSentAt;
    std::optional<std::string> recoveryTokenHash;
    std::optional<Micros> recoverySentAt;
    std::optional<Micros> lastSignInAt;
    // Defaults to an empty object, so a fresh record is stored as {} rather than null.
    nlohmann::json userMetadata = nlohmann::json::object();
    std::string identityId;
    Micros createdAt = 0;
    Micros updatedAt = 0;

    // Depends only on the confirmation time; the confirmation token hash plays no part.
    bool confirmed() const { return emailConfirmedAt.has_value(); }
};

struct SessionRecord
{
    std::string id;
    std::string userId;
    std::string amrMethod; // "password", "otp", "email/signup", "recovery"
    Micros amrAt = 0;
    Micros createdAt = 0;
};

// Carries no token hash: findRefreshToken looks a row up by its hash but returns only these
// columns.
struct RefreshTokenRecord
{
    std::int64_t id = 0;
    std::string sessionId;
    // Empty when the row's parent_id is NULL.
    std::optional<std::int64_t> parentId;
    bool revoked = false;
    Micros updatedAt = 0;
};

struct FlowStateRecord
{
    std::string id;
    std::string userId;
    std::string authCodeHash; // of the code the e-mail link hands out; unguessable until then
    std::string codeChallenge;
    std::string codeChallengeMethod; // "s256" or "plain"
    std::string authenticationMethod; // "email/signup" or "recovery"
    // Empty until markAuthCodeIssued records the issue time.
    std::optional<Micros> authCodeIssuedAt;
    Micros createdAt = 0;
};

// The address is confirmed now: the pending confirmation link is spent.
void markConfirmed(UserRecord &user, Micros now);

// Selects which token hash column findUserByEmailToken searches.
enum class EmailTokenKind { Confirmation, Recovery };

// Rows of users, sessions, refresh tokens and flow states, read and written on one connection inside the
// caller's transaction.
class AccountRepository
{
public:
    // Keeps only a reference, so the connection must outlive the repository.
    explicit AccountRepository(Connection &connection)
        : m_connection(connection)
    { }

    std::optional<UserRecord> findUserById(const std::string &id);
    std::optional<UserRecord> findUserByEmail(const std::string &email);
    std::optional<UserRecord> findUserByEmailToken(EmailTokenKind kind, const std::string &tokenHash);
    void insertUser(const UserRecord &user);
    void updateUser(const UserRecord &user);

    SessionRecord createSession(const std::string &userId, const std::string &amrMethod, Micros now);
    std::optional<SessionRecord> findSession(const std::string &id);
    void touchSession(const std::string &id, Micros now);
    void deleteSession(const std::string &id);
    // Every session of the user, or every one but the kept one.
    void deleteUserSessions(const std::string &userId, const std::optional<std::string> &keptSessionId = {});

    std::int64_t insertRefreshToken(const std::string &tokenHash, const std::string &sessionId,
        std::optional<std::int64_t> parentId, Micros now);
    std::optional<RefreshTokenRecord> findRefreshToken(const std::string &tokenHash);
    std::optional<RefreshTokenRecord> activeRefreshToken(const std::string &sessionId);
    void revokeRefreshToken(std::int64_t id, Micros now);
    void revokeSessionRefreshTokens(const std::string &sessionId, Micros now);

    void insertFlowState(const FlowStateRecord &flow);
    std::optional<FlowStateRecord> findFlowStateByAuthCodeHash(const std::string &authCodeHash);
    std::optional<FlowStateRecord> latestFlowState(
        const std::string &userId, const std::string &authenticationMethod);
    void markAuthCodeIssued(const std::string &flowId, const std::string &authCodeHash, Micros now);
    void deleteFlowState(const std::string &flowId);
    void deleteFlowStatesCreatedBefore(Micros time);

private:
    // Shared by the three user finders; where must contain exactly one placeholder.
    std::optional<UserRecord> findUser(std::string_view where, const std::string &value);

    Connection &m_connection;
};

} // namespace accountserver
