/*
 * Turns a REST request for user_preferences into a RestQuery, and filters and renders rows for it.
 * parseRestQuery reads select, order, limit, offset, on_conflict and columns from the URL, and
 * reads every other key except apikey as a column filter. Each column name is checked against the
 * three fixed columns. Filter values pass through castToColumn, so in matchesFilters they compare
 * as plain strings with cellText's text of a row. Any form outside those supported ends in a
 * thrown RestError carrying the database's or the REST API's error code.
 */
#include "restquery.h"

#include "resterror.h"
#include "textsplit.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace accountserver {

namespace {

// Query keys that are never read as column filters.
const std::vector<std::string> reservedParameters
    = { "select", "order", "limit", "offset", "on_conflict", "columns" };

// Only spaces and tabs are trimmed; all-blank text gives an empty string.
std::string trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> splitList(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    for (const std::string_view part : split(text, separator))
        parts.push_back(trim(part));
    return parts;
}

RestError parseError(const std::string &what, const std::string &details)
{
    return RestError(400, "PGRST100", "\"failed to parse " + what + "\"", details);
}

RestError unknownColumn(const std::string &column)
{
    return RestError(400, "42703", "column user_preferences." + column + " does not exist");
}

std::optional<std::string> canonicalUuid(std::string_view text)
{
    // One pair of braces may wrap the value. Non-hex characters other than '-' are refused while
    // the digits are lowered.
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, text.size() - 2);
    std::string hex;
    for (char c : text) {
        if (c == '-')
            continue;
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return std::nullopt;
        hex += static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
    }
    // Hyphens only between groups of four digits, as the database's uuid input allows.
    if (hex.size() != 32 || text.front() == '-' || text.back() == '-'
        || text.find("--") != std::string_view::npos)
        return std::nullopt;
    // Counts digits before each hyphen: a hyphen after 6 digits fails because 6 is not a multiple
    // of 4, while 'a1b2-c3d4-…' passes. The size test above runs first, so empty text never
    // reaches front().
    std::size_t digits = 0;
    for (char c : text) {
        if (c == '-' && digits % 4 != 0)
            return std::nullopt;
        if (c != '-')
            ++digits;
    }
    // Every accepted spelling comes out as lowercase 8-4-4-4-12 groups: 32 bare digits
    // 'A1B2C3D4E5F6A7B8C9D0E1F2A3B4C5D6' give 'a1b2c3d4-e5f6-a7b8-c9d0-e1f2a3b4c5d6'.
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-"
        + hex.substr(20);
}

// from_chars takes no '+' sign, no spaces and no trailing text, so '10x' fails the end test. A
// value beyond int64 reports an error, and negatives are refused.
std::optional<std::int64_t> readCount(const std::string &text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

std::vector<SelectItem> parseSelect(const std::string &text)
{
    std::vector<SelectItem> items;
    for (const std::string &part : splitList(text, ',')) {
        // '*' expands to the three columns in table order, each under its own name, and may be
        // mixed with other items.
        if (part == "*") {
            for (const std::string &column : preferenceColumns())
                items.push_back({ column, column });
            continue;
        }
        std::string name = part;
        std::string column = part;
        const std::size_t colon = part.find(':');
        // '::' marks a cast, not an alias, so 'language::text' stays whole and then fails the name
        // check. 'lang:language' returns the language column under the key 'lang'.
        if (colon != std::string::npos && part.compare(colon, 2, "::") != 0) {
            name = trim(part.substr(0, colon));
            column = trim(part.substr(colon + 1));
        }
        // An empty item, as from 'select=' or 'a,,b', fails here too.
        const bool plain = !column.empty() && !name.empty()
            && std::all_of(column.begin(), column.end(),
                [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; })
            && std::all_of(name.begin(), name.end(),
                [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
        if (!plain)
            throw parseError(
                "select parameter (" + text + ")", "only column names and aliases are supported here");
        if (!isPreferenceColumn(column))
            throw unknownColumn(column);
        items.push_back({ name, column });
    }
    return items;
}

RowFilter parseFilter(const std::string &column, const std::string &expression)
{
    if (!isPreferenceColumn(column))
        throw unknownColumn(column);
    const std::size_t dot = expression.find('.');
    const std::string op = expression.substr(0, dot);
    const std::string operand = dot == std::string::npos ? std::string() : expression.substr(dot + 1);
    RowFilter filter;
    filter.column = column;
    // 'eq.en' gives op 'eq' and operand 'en'. Text without a dot, such as 'en', falls through to
    // the parse error.
    if (dot != std::string::npos && (op == "eq" || op == "neq")) {
        filter.negated = op == "neq";
        filter.values.push_back(castToColumn(column, operand));
        return filter;
    }
    if (dot != std::string::npos && op == "in" && operand.size() >= 2 && operand.front() == '('
        && operand.back() == ')') {
        // 'in.(en,"id")' yields the values en and id. Quotes around one value are dropped and
        // empty entries skipped, so 'in.()' keeps no value and matches no row.
        for (std::string value : splitList(std::string_view(operand).substr(1, operand.size() - 2), ',')) {
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            if (!value.empty())
                filter.values.push_back(castToColumn(column, value));
        }
        return filter;
    }
    throw parseError("filter (" + expression + ")", "the local account service supports eq, neq and in");
}

std::vector<OrderTerm> parseOrder(const std::string &text)
{
    std::vector<OrderTerm> terms;
    for (const std::string &part : splitList(text, ',')) {
        const std::vector<std::string> pieces = splitList(part, '.');
        if (pieces.empty() || pieces.size() > 3)
            throw parseError("order (" + text + ")", "expected column.asc or column.desc");
        if (!isPreferenceColumn(pieces[0]))
            throw unknownColumn(pieces[0]);
        OrderTerm term { pieces[0], false };
        // nullsfirst and nullslast are accepted but change nothing. Only desc is recorded, so
        // 'language.desc.asc' still sorts descending.
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            if (pieces[i] == "desc")
                term.descending = true;
            else if (pieces[i] != "asc" && pieces[i] != "nullsfirst" && pieces[i] != "nullslast")
                throw parseError("order (" + text + ")", "expected column.asc or column.desc");
        }
        terms.push_back(term);
    }
    return terms;
}

} // namespace

const std::vector<std::string> &preferenceColumns()
{
    static const std::vector<std::string> columns = { "user_id", "language", "updated_at" };
    return columns;
}

bool isPreferenceColumn(const std::string &name)
{
    const auto &columns = preferenceColumns();
    return std::find(columns.begin(), columns.end(), name) != columns.end();
}

RestQuery parseRestQuery(const httplib::Request &request)
{
    // From the URL alone: a form-encoded body must not add filters.
    httplib::Params params;
    const std::size_t question = request.target.find('?');
    if (question != std::string::npos)
        httplib::detail::parse_query_text(request.target.substr(question + 1), params);
    const auto has = [&params](const char *name) { return params.count(name) > 0; };
    // Called only after has() returned true, so find never yields end().
    const auto value = [&params](const char *name) { return params.find(name)->second; };

    RestQuery query;
    query.select = parseSelect(has("select") ? value("select") : "*");
    if (has("order"))
        query.order = parseOrder(value("order"));
    if (has("limit")) {
        query.limit = readCount(value("limit"));
        if (!query.limit)
            throw parseError("limit parameter", "expected a non-negative whole number");
    }
    if (has("offset")) {
        const auto offset = readCount(value("offset"));
        if (!offset)
            throw parseError("offset parameter", "expected a non-negative whole number");
        query.offset = *offset;
    }
    if (has("on_conflict"))
        query.onConflict = value("on_conflict");
    if (has("columns")) {
        query.columns = splitList(value("columns"), ',');
        for (const std::string &column : *query.columns) {
            if (!isPreferenceColumn(column))
                throw RestError(400, "PGRST204",
                    "Could not find the '" + column + "' column of 'user_preferences' in the schema cache");
        }
    }
    // Each repeated key adds its own filter and all of them must hold:
    // 'language=eq.en&language=neq.id' keeps only rows whose language is en.
    for (const auto &[name, filter] : params) {
        if (std::find(reservedParameters.begin(), reservedParameters.end(), name) == reservedParameters.end()
            && name != "apikey")
            query.filters.push_back(parseFilter(name, filter));
    }
    return query;
}

Preferences parsePrefer(const httplib::Request &request)
{
    Preferences preferences;
    // Every Prefer header, and every comma-separated item in it, is read. Items without '=' or
    // with unknown values are ignored, and a later valid value replaces an earlier one for the
    // same key.
    const std::size_t count = request.get_header_value_count("Prefer");
    for (std::size_t i = 0; i < count; ++i) {
        for (const std::string &item : splitList(request.get_header_value("Prefer", i), ',')) {
            const std::size_t equals = item.find('=');
            if (equals == std::string::npos)
                continue;
            const std::string key = trim(item.substr(0, equals));
            const std::string value = trim(item.substr(equals + 1));
            if (key == "resolution" && (value == "merge-duplicates" || value == "ignore-duplicates"))
                preferences.resolution = value;
            else if (key == "return"
                && (value == "minimal" || value == "representation" || value == "headers-only"))
                preferences.returnMode = value;
            else if (key == "count" && (value == "exact" || value == "planned" || value == "estimated"))
                preferences.count = value;
        }
    }
    return preferences;
}

std::string castToColumn(const std::string &column, const std::string &text)
{
    if (column == "user_id") {
        const auto uuid = canonicalUuid(text);
        if (!uuid)
            throw RestError(400, "22P02", "invalid input syntax for type uuid: \"" + text + "\"");
        return *uuid;
    }
    // A timestamp is parsed and formatted again, so two spellings of one instant become the same
    // text. Language text passes unchanged.
    if (column == "updated_at")
        return formatTimestamptz(castToTimestamp(text));
    return text;
}

Micros castToTimestamp(const std::string &text)
{
    const auto time = parseTimestamptz(text);
    if (!time)
        throw RestError(
            400, "22007", "invalid input syntax for type timestamp with time zone: \"" + text + "\"");
    return *time;
}

// Any column other than user_id and updated_at reads as language; callers pass only names that
// passed isPreferenceColumn.
std::string cellText(const PreferenceRow &row, const std::string &column)
{
    if (column == "user_id")
        return row.userId;
    if (column == "updated_at")
        return formatTimestamptz(row.updatedAt);
    return row.language;
}

bool matchesFilters(const PreferenceRow &row, const std::vector<RowFilter> &filters)
{
    // With no filters, all_of is true and every row matches. A row must match every filter, and
    // within one filter any one of its values.
    return std::all_of(filters.begin(), filters.end(), [&row](const RowFilter &filter) {
        const std::string cell = cellText(row, filter.column);
        const bool found = std::find(filter.values.begin(), filter.values.end(), cell) != filter.values.end();
        return filter.negated ? !found : found;
    });
}

nlohmann::ordered_json rowJson(const PreferenceRow &row, const std::vector<SelectItem> &select)
{
    // ordered_json keeps keys in select order. A name given twice keeps its first place and takes
    // the last value.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const SelectItem &item : select)
        json[item.name] = cellText(row, item.column);
    return json;
}

} // namespace accountserver
