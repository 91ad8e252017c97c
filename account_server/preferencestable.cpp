/*
 * Runs one prepared SQL statement per call on the connection it was given. find and userExists
 * read, and insert and update write user_preferences. Values are bound by position, not spliced
 * into the SQL.
 */
#include "preferencestable.h"

namespace accountserver {

std::optional<PreferenceRow> PreferencesTable::find(const std::string &userId)
{
    Statement statement = m_connection.prepare(
        "SELECT user_id, language, updated_at FROM user_preferences WHERE user_id = ?");
    statement.bind(1, userId);
    // step() yields false when no row matches, which becomes an empty optional; otherwise columns
    // 0 to 2 follow the SELECT's order.
    if (!statement.step())
        return std::nullopt;
    return PreferenceRow { statement.text(0), statement.text(1), statement.integer(2) };
}

void PreferencesTable::insert(const PreferenceRow &row)
{
    m_connection.prepare("INSERT INTO user_preferences (user_id, language, updated_at) VALUES (?, ?, ?)")
        .bind(1, row.userId)
        .bind(2, row.language)
        .bind(3, row.updatedAt)
        .run();
}

void PreferencesTable::update(const PreferenceRow &row)
{
    m_connection.prepare("UPDATE user_preferences SET language = ?, updated_at = ? WHERE user_id = ?")
        .bind(1, row.language)
        .bind(2, row.updatedAt)
        .bind(3, row.userId)
        .run();
}

bool PreferencesTable::userExists(const std::string &userId)
{
    Statement statement = m_connection.prepare("SELECT 1 FROM users WHERE id = ?");
    statement.bind(1, userId);
    // True as soon as one users row with this id is stepped to.
    return statement.step();
}

} // namespace accountserver
