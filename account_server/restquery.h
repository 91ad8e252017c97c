#pragma once

#include "preferencestable.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace httplib {
struct Request;
}

namespace accountserver {

// The query forms of the REST API that the local service understands, for the table user_preferences.
// Anything else is refused with the REST API's errors.

struct SelectItem
{
    std::string name; // key in the result
    std::string column;
};

struct RowFilter
{
    std::string column;
    bool negated = false; // neq
    std::vector<std::string> values; // canonical forms; eq and neq have one, in has any number
};

struct OrderTerm
{
    std::string column;
    bool descending = false;
};

struct RestQuery
{
    std::vector<SelectItem> select; // every column when "select" is absent or "*"
    std::vector<RowFilter> filters;
    std::vector<OrderTerm> order;
    std::optional<std::int64_t> limit;
    std::int64_t offset = 0;
    std::optional<std::string> onConflict;
    std::optional<std::vector<std::string>> columns;
};

struct Preferences
{
    std::string resolution; // "merge-duplicates", "ignore-duplicates" or ""
    std::string returnMode; // "minimal", "representation", "headers-only" or ""
    std::string count; // "exact", "planned", "estimated" or ""
};

bool isPreferenceColumn(const std::string &name);
const std::vector<std::string> &preferenceColumns();

RestQuery parseRestQuery(const httplib::Request &request);
Preferences parsePrefer(const httplib::Request &request);

// A value read into a column as the database types it: a canonical uuid, a timestamptz rendered in UTC, or
// text. Throws 22P02 or 22007 for text the column's type does not accept.
std::string castToColumn(const std::string &column, const std::string &text);

// Text read into the timestamptz column; 22007 for text it does not accept.
Micros castToTimestamp(const std::string &text);

// The canonical text of a row's cell, comparable with castToColumn's result.
std::string cellText(const PreferenceRow &row, const std::string &column);

bool matchesFilters(const PreferenceRow &row, const std::vector<RowFilter> &filters);

nlohmann::ordered_json rowJson(const PreferenceRow &row, const std::vector<SelectItem> &select);

} // namespace accountserver
