/*
 * Maps the users, sessions, refresh_tokens and flow_states tables to record structs through a
 * shared Connection. Each method prepares one statement, binds its parameters by position, and
 * then either runs it or steps once to read a single row. The read helpers and bindUser only work
 * while the column lists keep the same order as the record fields. Every finder returns
 * std::nullopt when no row matches and reads only the first row otherwise.
 */
#include "accountrepository.h"

#include "cryptoutil.h"

namespace accountserver {

namespace {
// Shared by the SELECT in findUser and the INSERT in insertUser. readUser reads columns 0 to 12
// and bindUser binds parameters 1 to 13 in exactly this order, so a new column has to be added in
// all three places.
constexpr std::string_view userColumns
    = "id, email, password_hash, email_confirmed_at, confirmation_token_hash, confirmation_sent_at, "
      "recovery_token_hash, recovery_sent_at, last_sign_in_at, user_metadata, identity_id, created_at, "
      "updated_at";

// Reads the current row of a statement that selected userColumns. NULL columns become empty
// optionals for the nullable fields.
UserRecord readUser(const Statement &row)
{
    UserRecord user;
    user.id = row.text(0);
    user.email = row.text(1);
    user.passwordHash = row.text(2);
    user.emailConfirmedAt = row.optionalInteger(3);
    user.confirmationTokenHash = row.optionalText(4);
    user.confirmationSentAt = row.optionalInteger(5);
    user.recoveryTokenHash = row.optionalText(6);
    user.recoverySentAt = row.optionalInteger(7);
    user.lastSignInAt = row.optionalInteger(8);
    // With exceptions disabled, parsing malformed text yields a discarded value. The is_object
    // check below also catches valid non-object JSON such as "[]" or "42". In both cases the
    // metadata becomes an empty object, so later key writes such as markConfirmed's still work.
    user.userMetadata = nlohmann::json::parse(row.text(9), nullptr, false);
    if (!user.userMetadata.is_object())
        user.userMetadata = nlohmann::json::object();
    user.identityId = row.text(10);
    user.createdAt = row.integer(11);
    user.updatedAt = row.integer(12);
    return user;
}

// Binds every user field to positions 1 to 13, with the metadata stored as its compact JSON text.
// Both insertUser's anonymous placeholders and updateUser's numbered ones rely on these positions,
// so they must match userColumns.
void bindUser(Statement &statement, const UserRecord &user)
{
    statement.bind(1, user.id)
        .bind(2, user.email)
        .bind(3, user.passwordHash)
        .bind(4, user.emailConfirmedAt)
        .bind(5, user.confirmationTokenHash)
        .bind(6, user.confirmationSentAt)
        .bind(7, user.recoveryTokenHash)
        .bind(8, user.recoverySentAt)
        .bind(9, user.lastSignInAt)
        .bind(10, user.userMetadata.dump())
        .bind(11, user.identityId)
        .bind(12, user.createdAt)
        .bind(13, user.updatedAt);
}

// Expects the columns id, session_id, parent_id, revoked and updated_at in that order. revoked is
// stored as an integer, and any nonzero value reads as true.
RefreshTokenRecord readRefreshToken(const Statement &row)
{
    return { row.integer(0), row.text(1), row.optionalInteger(2), row.integer(3) != 0, row.integer(4) };
}

// Expects the flowColumns order. The auth_code column holds the code's hash, and
// auth_code_issued_at is NULL until markAuthCodeIssued runs.
FlowStateRecord readFlowState(const Statement &row)
{
    return { row.text(0), row.text(1), row.text(2), row.text(3), row.text(4), row.text(5),
        row.optionalInteger(6), row.integer(7) };
}

// Shared by insertFlowState and both flow state finders, in the order readFlowState reads.
constexpr std::string_view flowColumns = "id, user_id, auth_code, code_challenge, code_challenge_method, "
                                         "authentication_method, auth_code_issued_at, created_at";
} // namespace

// Clearing the confirmation token hash means findUserByEmailToken with the Confirmation kind can
// no longer reach this user through the old link. The change stays in memory until updateUser
// writes it.
void markConfirmed(UserRecord &user, Micros now)
{
    user.emailConfirmedAt = now;
    user.confirmationTokenHash.reset();
    user.userMetadata["email_verified"] = true;
    user.updatedAt = now;
}

// where is a fixed condition with one placeholder, supplied by the three finders below, and value
// is bound to that placeholder. Only the first matching row is read.
std::optional<UserRecord> AccountRepository::findUser(std::string_view where, const std::string &value)
{
    Statement statement = m_connection.prepare(
        "SELECT " + std::string(userColumns) + " FROM users WHERE " + std::string(where));
    statement.bind(1, value);
    if (!statement.step())
        return std::nullopt;
    return readUser(statement);
}

std::optional<UserRecord> AccountRepository::findUserById(const std::string &id)
{
    return findUser("id = ?", id);
}

std::optional<UserRecord> AccountRepository::findUserByEmail(const std::string &email)
{
    return findUser("email = ?", email);
}

std::optional<UserRecord> AccountRepository::findUserByEmailToken(
    EmailTokenKind kind, const std::string &tokenHash)
{
    // The column is chosen by kind, so a confirmation hash is never compared against the recovery
    // column and vice versa.
    return findUser(
        kind == EmailTokenKind::Confirmation ? "confirmation_token_hash = ?" : "recovery_token_hash = ?",
        tokenHash);
}

void AccountRepository::insertUser(const UserRecord &user)
{
    // Inserts every column from the record, including both timestamps, which the caller has to
    // set.
    Statement statement = m_connection.prepare("INSERT INTO users (" + std::string(userColumns)
        + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    bindUser(statement, user);
    statement.run();
}

void AccountRepository::updateUser(const UserRecord &user)
{
    // Numbered placeholders let ?1 serve as both the new id and the WHERE key, so bindUser's
    // positions fit unchanged. Because the row is found by the same id it writes, the id can never
    // change here, and a record with no row updates nothing.
    Statement statement = m_connection.prepare(
        "UPDATE users SET id = ?1, email = ?2, password_hash = ?3, email_confirmed_at = ?4, "
        "confirmation_token_hash = ?5, confirmation_sent_at = ?6, recovery_token_hash = ?7, recovery_sent_at "
        "= ?8, "
        "last_sign_in_at = ?9, user_metadata = ?10, identity_id = ?11, created_at = ?12, updated_at = ?13 "
        "WHERE id = ?1");
    bindUser(statement, user);
    statement.run();
}

SessionRecord AccountRepository::createSession(
    const std::string &userId, const std::string &amrMethod, Micros now)
{
    // The new session gets a fresh UUID, and both its authentication time and its creation time
    // are now.
    SessionRecord session { newUuid(), userId, amrMethod, now, now };
    m_connection
        .prepare("INSERT INTO sessions (id, user_id, amr_method, amr_at, created_at) VALUES (?, ?, ?, ?, ?)")
        .bind(1, session.id)
        .bind(2, session.userId)
        .bind(3, session.amrMethod)
        .bind(4, session.amrAt)
        .bind(5, session.createdAt)
        .run();
    return session;
}

std::optional<SessionRecord> AccountRepository::findSession(const std::string &id)
{
    Statement statement = m_connection.prepare(
        "SELECT id, user_id, amr_method, amr_at, created_at FROM sessions WHERE id = ?");
    statement.bind(1, id);
    if (!statement.step())
        return std::nullopt;
    return SessionRecord { statement.text(0), statement.text(1), statement.text(2), statement.integer(3),
        statement.integer(4) };
}

void AccountRepository::touchSession(const std::string &id, Micros now)
{
    // Sets refreshed_at, a column that findSession does not read back into SessionRecord.
    m_connection.prepare("UPDATE sessions SET refreshed_at = ? WHERE id = ?").bind(1, now).bind(2, id).run();
}

void AccountRepository::deleteSession(const std::string &id)
{
    m_connection.prepare("DELETE FROM sessions WHERE id = ?").bind(1, id).run();
}

void AccountRepository::deleteUserSessions(
    const std::string &userId, const std::optional<std::string> &keptSessionId)
{
    // With a kept id, the <> condition spares that one session. Without one, every session of the
    // user goes.
    if (keptSessionId) {
        m_connection.prepare("DELETE FROM sessions WHERE user_id = ? AND id <> ?")
            .bind(1, userId)
            .bind(2, *keptSessionId)
            .run();
    } else {
        m_connection.prepare("DELETE FROM sessions WHERE user_id = ?").bind(1, userId).run();
    }
}

std::int64_t AccountRepository::insertRefreshToken(const std::string &tokenHash, const std::string &sessionId,
    std::optional<std::int64_t> parentId, Micros now)
{
    // An empty parentId is stored as NULL.
    m_connection
        .prepare("INSERT INTO refresh_tokens (token_hash, session_id, parent_id, created_at, updated_at) "
                 "VALUES (?, ?, ?, ?, ?)")
        .bind(1, tokenHash)
        .bind(2, sessionId)
        .bind(3, parentId)
        .bind(4, now)
        .bind(5, now)
        .run();
    // last_insert_rowid() reports the most recent insert on this connection. It must run right
    // after the INSERT above, with no other insert in between. Its value is what this method
    // returns as the token id, for revokeRefreshToken or a later parentId.
    Statement id = m_connection.prepare("SELECT last_insert_rowid()");
    id.step();
    return id.integer(0);
}

std::optional<RefreshTokenRecord> AccountRepository::findRefreshToken(const std::string &tokenHash)
{
    Statement statement = m_connection.prepare(
        "SELECT id, session_id, parent_id, revoked, updated_at FROM refresh_tokens WHERE token_hash = ?");
    statement.bind(1, tokenHash);
    if (!statement.step())
        return std::nullopt;
    return readRefreshToken(statement);
}

std::optional<RefreshTokenRecord> AccountRepository::activeRefreshToken(const std::string &sessionId)
{
    // Picks the unrevoked token with the highest id for the session. It returns nullopt when the
    // session has no tokens or all of them are revoked.
    Statement statement
        = m_connection.prepare("SELECT id, session_id, parent_id, revoked, updated_at FROM refresh_tokens "
                               "WHERE session_id = ? AND revoked = 0 ORDER BY id DESC LIMIT 1");
    statement.bind(1, sessionId);
    if (!statement.step())
        return std::nullopt;
    return readRefreshToken(statement);
}

void AccountRepository::revokeRefreshToken(std::int64_t id, Micros now)
{
    m_connection.prepare("UPDATE refresh_tokens SET revoked = 1, updated_at = ? WHERE id = ?")
        .bind(1, now)
        .bind(2, id)
        .run();
}

void AccountRepository::revokeSessionRefreshTokens(const std::string &sessionId, Micros now)
{
    // The revoked = 0 filter leaves the updated_at of tokens that are already revoked untouched,
    // so their revocation time is kept.
    m_connection
        .prepare("UPDATE refresh_tokens SET revoked = 1, updated_at = ? WHERE session_id = ? AND revoked = 0")
        .bind(1, now)
        .bind(2, sessionId)
        .run();
}

void AccountRepository::insertFlowState(const FlowStateRecord &flow)
{
    m_connection
        .prepare("INSERT INTO flow_states (" + std::string(flowColumns) + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
        .bind(1, flow.id)
        .bind(2, flow.userId)
        .bind(3, flow.authCodeHash)
        .bind(4, flow.codeChallenge)
        .bind(5, flow.codeChallengeMethod)
        .bind(6, flow.authenticationMethod)
        .bind(7, flow.authCodeIssuedAt)
        .bind(8, flow.createdAt)
        .run();
}

std::optional<FlowStateRecord> AccountRepository::findFlowStateByAuthCodeHash(const std::string &authCodeHash)
{
    // The stored hash is compared as given, so the caller must pass the hash, not the code itself.
    Statement statement = m_connection.prepare(
        "SELECT " + std::string(flowColumns) + " FROM flow_states WHERE auth_code = ?");
    statement.bind(1, authCodeHash);
    if (!statement.step())
        return std::nullopt;
    return readFlowState(statement);
}

std::optional<FlowStateRecord> AccountRepository::latestFlowState(
    const std::string &userId, const std::string &authenticationMethod)
{
    // Returns the newest flow for the user and method by created_at. When two flows share a
    // creation time, the higher rowid wins, which is the later insert.
    Statement statement = m_connection.prepare("SELECT " + std::string(flowColumns)
        + " FROM flow_states WHERE user_id = ? AND authentication_method = ? ORDER BY created_at DESC, rowid "
          "DESC "
          "LIMIT 1");
    statement.bind(1, userId).bind(2, authenticationMethod);
    if (!statement.step())
        return std::nullopt;
    return readFlowState(statement);
}

void AccountRepository::markAuthCodeIssued(
    const std::string &flowId, const std::string &authCodeHash, Micros now)
{
    // Overwrites any earlier code hash for the flow, so afterwards only the latest code matches
    // findFlowStateByAuthCodeHash.
    m_connection.prepare("UPDATE flow_states SET auth_code = ?, auth_code_issued_at = ? WHERE id = ?")
        .bind(1, authCodeHash)
        .bind(2, now)
        .bind(3, flowId)
        .run();
}

void AccountRepository::deleteFlowState(const std::string &flowId)
{
    m_connection.prepare("DELETE FROM flow_states WHERE id = ?").bind(1, flowId).run();
}

void AccountRepository::deleteFlowStatesCreatedBefore(Micros time)
{
    // The comparison is strict: a flow created exactly at time survives.
    m_connection.prepare("DELETE FROM flow_states WHERE created_at < ?").bind(1, time).run();
}

} // namespace accountserver
