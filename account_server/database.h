/*
 * Declares the SQLite wrappers: DatabaseError carries SQLite's result code, Statement and
 * Connection are non-copyable owners of a statement and a handle, and Database pools connections.
 * Database's write and read run a callable on a leased Connection inside a transaction. The
 * callable's result, if any, is returned only after COMMIT, and any exception rolls back and is
 * rethrown.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace accountserver {

class DatabaseError : public std::runtime_error
{
public:
    DatabaseError(const std::string &message, int code)
        : std::runtime_error(message)
        , m_code(code)
    { }
    int code() const { return m_code; }

private:
    // SQLite's result code, or 0 for errors raised here, such as a schema newer than version 1.
    int m_code;
};

// One prepared statement; binds by 1-based position, reads columns by 0-based index.
class Statement
{
public:
    Statement(sqlite3 *db, std::string_view sql);
    ~Statement();
    // With copying deleted, no move exists either; prepare still returns by value through C++17's
    // guaranteed copy elision, so each statement is finalized once.
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int index, std::string_view text);
    Statement &bind(int index, const std::string &text) { return bind(index, std::string_view(text)); }
    // Without this overload a string literal would be ambiguous between the string_view and
    // std::string overloads, since both need a user-defined conversion.
    Statement &bind(int index, const char *text) { return bind(index, std::string_view(text)); }
    Statement &bind(int index, std::int64_t number);
    Statement &bind(int index, const std::optional<std::string> &text);
    Statement &bind(int index, const std::optional<std::int64_t> &number);
    Statement &bindNull(int index);

    // True while a row is available.
    bool step();
    void run(); // steps to completion, for statements without rows

    bool isNull(int column) const;
    std::string text(int column) const;
    std::int64_t integer(int column) const;
    std::optional<std::string> optionalText(int column) const;
    std::optional<std::int64_t> optionalInteger(int column) const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

class Connection
{
public:
    explicit Connection(const std::filesystem::path &file);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void execute(std::string_view sql);
    Statement prepare(std::string_view sql) { return Statement(m_db, sql); }
    int changes() const;

private:
    sqlite3 *m_db = nullptr;
};

// A pool of connections to one SQLite file in WAL mode. Writes run in BEGIN IMMEDIATE transactions, so
// concurrent writers queue on the busy timeout instead of failing on a lock upgrade.
class Database
{
public:
    explicit Database(std::filesystem::path file);
    ~Database();

    template<class Work> auto write(Work &&work)
    {
        return transaction("BEGIN IMMEDIATE", std::forward<Work>(work));
    }

    // A deferred BEGIN; in WAL mode the callable sees one snapshot and does not block writers.
    template<class Work> auto read(Work &&work) { return transaction("BEGIN", std::forward<Work>(work)); }

private:
    class Lease
    {
    public:
        Lease(Database &owner, std::unique_ptr<Connection> connection);
        ~Lease();
        // The reference must not outlive the lease, whose destructor hands the connection back to
        // the pool.
        Connection &operator*() { return *m_connection; }

    private:
        Database &m_owner;
        std::unique_ptr<Connection> m_connection;
    };

    Lease acquire();
    void release(std::unique_ptr<Connection> connection);
    void migrate(Connection &connection);

    template<class Work> auto transaction(const char *begin, Work &&work)
    {
        // The lease is created first so it is destroyed last, after COMMIT or ROLLBACK has run on
        // its connection.
        Lease lease = acquire();
        Connection &connection = *lease;
        connection.execute(begin);
        try {
            // The branch is chosen at compile time, so callables returning void need no result
            // variable. A failing COMMIT lands in the catch and rolls back.
            if constexpr (std::is_void_v<decltype(work(connection))>) {
                work(connection);
                connection.execute("COMMIT");
            } else {
                auto result = work(connection);
                connection.execute("COMMIT");
                return result;
            }
        } catch (...) {
            try {
                connection.execute("ROLLBACK");
            } catch (...) { }
            throw;
        }
    }

    std::filesystem::path m_file;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Connection>> m_idle;
};

} // namespace accountserver
