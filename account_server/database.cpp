/*
 * Wraps the SQLite C API in three layers. Statement owns one prepared statement and turns every
 * failing result into a DatabaseError, and Connection owns one handle opened with WAL, full sync
 * and foreign keys. Database pools connections and creates or checks the schema once, at
 * construction. acquire hands out a Lease whose destructor puts the connection back on the idle
 * list. A file is given schema version 1 only when its user_version is 0.
 */
#include "database.h"

#include <sqlite3.h>

namespace accountserver {

namespace {
// This is how long a statement waits on another connection's lock before SQLite gives up with
// SQLITE_BUSY, which step turns into a DatabaseError.
constexpr int busyTimeoutMs = 15000;

// Version 1 of the schema. Times are microseconds since the epoch; secrets are stored only as SHA-256 hashes.
constexpr std::string_view schemaV1 = R"sql(
CREATE TABLE users (
    id TEXT PRIMARY KEY,
    email TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    email_confirmed_at INTEGER,
    confirmation_token_hash TEXT UNIQUE,
    confirmation_sent_at INTEGER,
    recovery_token_hash TEXT UNIQUE,
    recovery_sent_at INTEGER,
    last_sign_in_at INTEGER,
    user_metadata TEXT NOT NULL DEFAULT '{}',
    identity_id TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL
);
CREATE TABLE sessions (
    id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    amr_method TEXT NOT NULL,
    amr_at INTEGER NOT NULL,
    created_at INTEGER NOT NULL,
    refreshed_at INTEGER
);
CREATE INDEX sessions_user ON sessions(user_id);
CREATE TABLE refresh_tokens (
    id INTEGER PRIMARY KEY,
    token_hash TEXT NOT NULL UNIQUE,
    session_id TEXT NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
    parent_id INTEGER,
    revoked INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL
);
CREATE INDEX refresh_tokens_session ON refresh_tokens(session_id);
CREATE TABLE flow_states (
    id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    auth_code TEXT NOT NULL UNIQUE,
    code_challenge TEXT NOT NULL,
    code_challenge_method TEXT NOT NULL,
    authentication_method TEXT NOT NULL,
    auth_code_issued_at INTEGER,
    created_at INTEGER NOT NULL
);
CREATE INDEX flow_states_user ON flow_states(user_id, authentication_method, created_at);
CREATE TABLE user_preferences (
    user_id TEXT PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
    language TEXT NOT NULL DEFAULT 'en' CHECK (language IN ('en', 'id')),
    updated_at INTEGER NOT NULL
);
PRAGMA user_version = 1;
)sql";

[[noreturn]] void fail(sqlite3 *db, int code, std::string_view what)
{
    throw DatabaseError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)), code);
}
} // namespace

Statement::Statement(sqlite3 *db, std::string_view sql)
    : m_db(db)
{
    // Only the first statement in sql is compiled and the tail is ignored; text with several
    // statements goes through Connection::execute.
    const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr);
    if (rc != SQLITE_OK)
        fail(db, rc, "prepare");
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

Statement &Statement::bind(int index, std::string_view text)
{
    const int rc
        = sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        fail(m_db, rc, "bind");
    return *this;
}

Statement &Statement::bind(int index, std::int64_t number)
{
    const int rc = sqlite3_bind_int64(m_statement, index, number);
    if (rc != SQLITE_OK)
        fail(m_db, rc, "bind");
    return *this;
}

Statement &Statement::bind(int index, const std::optional<std::string> &text)
{
    // An empty optional binds SQL NULL, not an empty string, so nullable columns such as
    // recovery_token_hash stay NULL.
    return text ? bind(index, std::string_view(*text)) : bindNull(index);
}

Statement &Statement::bind(int index, const std::optional<std::int64_t> &number)
{
    return number ? bind(index, *number) : bindNull(index);
}

Statement &Statement::bindNull(int index)
{
    const int rc = sqlite3_bind_null(m_statement, index);
    if (rc != SQLITE_OK)
        fail(m_db, rc, "bind");
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any code other than ROW or DONE throws with that code. This includes SQLITE_BUSY after the
    // timeout and constraint failures, such as a duplicate email.
    fail(m_db, rc, "step");
}

void Statement::run()
{
    while (step()) { }
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

std::string Statement::text(int column) const
{
    const auto *data = sqlite3_column_text(m_statement, column);
    const int size = sqlite3_column_bytes(m_statement, column);
    // A NULL column comes back as an empty string; callers that must tell NULL from "" use
    // optionalText. The copy is taken by byte count, so embedded zero bytes are kept.
    return data ? std::string(reinterpret_cast<const char *>(data), static_cast<std::size_t>(size))
                : std::string();
}

std::int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

std::optional<std::string> Statement::optionalText(int column) const
{
    if (isNull(column))
        return std::nullopt;
    return text(column);
}

std::optional<std::int64_t> Statement::optionalInteger(int column) const
{
    if (isNull(column))
        return std::nullopt;
    return integer(column);
}

Connection::Connection(const std::filesystem::path &file)
{
    // NOMUTEX drops SQLite's per-connection locking, which relies on each connection being used
    // through one Lease at a time. NOFOLLOW refuses a path that is a symbolic link.
    const int rc = sqlite3_open_v2(file.c_str(), &m_db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        // A handle may be returned even when opening fails, and it still has to be closed; closing
        // a null handle does nothing.
        sqlite3_close(m_db);
        throw DatabaseError("open " + file.string() + ": " + message, rc);
    }
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
    // FULL makes every acknowledged commit survive a crash of the machine, not only of the process.
    execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
}

Connection::~Connection()
{
    sqlite3_close(m_db);
}

void Connection::execute(std::string_view sql)
{
    const std::string statement(sql);
    char *message = nullptr;
    const int rc = sqlite3_exec(m_db, statement.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw DatabaseError(text, rc);
    }
}

int Connection::changes() const
{
    return sqlite3_changes(m_db);
}

Database::Database(std::filesystem::path file)
    : m_file(std::move(file))
{
    // The migrating connection becomes the first idle one, so a file that cannot be opened or
    // migrated fails here, before any request is served.
    auto connection = std::make_unique<Connection>(m_file);
    migrate(*connection);
    release(std::move(connection));
}

Database::~Database() = default;

Database::Lease::Lease(Database &owner, std::unique_ptr<Connection> connection)
    : m_owner(owner)
    , m_connection(std::move(connection))
{ }

Database::Lease::~Lease()
{
    m_owner.release(std::move(m_connection));
}

Database::Lease Database::acquire()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_idle.empty()) {
            auto connection = std::move(m_idle.back());
            m_idle.pop_back();
            return Lease(*this, std::move(connection));
        }
    }
    // The connection is opened outside the lock. The pool has no cap: it grows to the peak number
    // of concurrent leases, and each new connection joins m_idle when its Lease ends.
    return Lease(*this, std::make_unique<Connection>(m_file));
}

void Database::release(std::unique_ptr<Connection> connection)
{
    std::lock_guard lock(m_mutex);
    m_idle.push_back(std::move(connection));
}

void Database::migrate(Connection &connection)
{
    // IMMEDIATE takes the write lock before the version is read, so two processes opening one new
    // file cannot both apply the schema.
    connection.execute("BEGIN IMMEDIATE");
    try {
        std::int64_t current = 0;
        {
            Statement version = connection.prepare("PRAGMA user_version");
            version.step();
            current = version.integer(0);
        }
        // Version 1 passes unchanged; a higher version is refused so that this code never writes
        // to a schema it does not know.
        if (current == 0)
            connection.execute(schemaV1);
        else if (current > 1)
            throw DatabaseError("the database was written by a newer version of this service", 0);
        connection.execute("COMMIT");
    } catch (...) {
        // Unlike Database::transaction, a failing ROLLBACK here throws in place of the original
        // error.
        connection.execute("ROLLBACK");
        throw;
    }
}

} // namespace accountserver
