#pragma once

#include "database.h"
#include "timeutil.h"

#include <optional>
#include <string>

namespace accountserver {

struct PreferenceRow
{
    std::string userId;
    std::string language;
    Micros updatedAt = 0;
};

// Rows of user_preferences on one connection, inside the caller's transaction. Row rules are the caller's.
class PreferencesTable
{
public:
    explicit PreferencesTable(Connection &connection)
        : m_connection(connection)
    { }

    std::optional<PreferenceRow> find(const std::string &userId);
    void insert(const PreferenceRow &row);
    void update(const PreferenceRow &row);
    bool userExists(const std::string &userId);

private:
    Connection &m_connection;
};

} // namespace accountserver
