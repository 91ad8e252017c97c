/*
 * Serves GET and POST on /rest/v1/<table> in the manner of the REST API for the one table
 * user_preferences, and refuses PATCH, PUT and DELETE with 405. Each route goes through
 * restHandler, which turns a thrown RestError into its JSON answer and any other exception into a
 * logged 500. A handler first finds the caller's role from the bearer token with roleOf, then
 * checks the profile header, the table name and the query. Reads and writes go through
 * context.database with a PreferencesTable. A signed-in user sees and writes only the row with
 * their own id; the anonymous role sees none and writes none.
 */
#include "restroutes.h"

#include "bearerauth.h"
#include "cryptoutil.h"
#include "jwt.h"
#include "preferencestable.h"
#include "resterror.h"
#include "restquery.h"
#include "untrustedjson.h"

#include <httplib.h>

#include <iostream>

namespace accountserver {

namespace {

constexpr const char *jsonType = "application/json; charset=utf-8";
constexpr const char *objectType = "application/vnd.pgrst.object+json";
constexpr const char *tableName = "user_preferences";

// Who the request acts as: a signed-in user (by id) or the anonymous role.
struct RequestRole
{
    std::optional<std::string> userId;
    bool anonymous() const { return !userId; }
};

// The message is copied into the WWW-Authenticate header as well as into the JSON body.
RestError jwtError(const std::string &message, const std::string &code)
{
    RestError error(401, code, message);
    error.headers.emplace_back(
        "WWW-Authenticate", "Bearer error=\"invalid_token\", error_description=\"" + message + "\"");
    return error;
}

RequestRole roleOf(const httplib::Request &request, const AuthContext &context)
{
    const std::string header = request.get_header_value("Authorization");
    const auto token = bearerToken(request);
    // No Authorization header, or a bearer token equal to the publishable key, acts as the
    // anonymous role. A header that holds no bearer token is answered as a one-part JWT.
    if (header.empty() || (token && constantTimeEquals(*token, context.config.publishableKey)))
        return {};
    if (!token)
        throw jwtError("Expected 3 parts in JWT; got 1", "PGRST301");

    const JwtCheck check = verifyJwt(*token, context.jwtSecret, nowMicros() / microsPerSecond);
    switch (check.outcome) {
    case JwtCheck::Outcome::Valid:
        break;
    case JwtCheck::Outcome::Expired:
        throw jwtError("JWT expired", "PGRST303");
    case JwtCheck::Outcome::Malformed:
        // A wrong segment count is reported with the count, such as 'got 2'. A three-part token
        // that still fails gets the same message as a bad signature.
        if (check.segments != 3)
            throw jwtError("Expected 3 parts in JWT; got " + std::to_string(check.segments), "PGRST301");
        throw jwtError("JWT cryptographic operation failed", "PGRST301");
    case JwtCheck::Outcome::UnsupportedAlgorithm:
    case JwtCheck::Outcome::BadSignature:
        throw jwtError("JWT cryptographic operation failed", "PGRST301");
    }

    const auto role = check.claims.find("role");
    // A missing role claim or 'anon' means anonymous, and 'authenticated' means a user. Any other
    // role, string or not, is 400 22023 naming the role as written.
    if (role == check.claims.end() || (role->is_string() && *role == "anon"))
        return {};
    if (!role->is_string() || *role != "authenticated")
        throw RestError(400, "22023",
            "role \"" + (role->is_string() ? role->get<std::string>() : role->dump()) + "\" does not exist");
    const auto sub = check.claims.find("sub");
    if (sub == check.claims.end() || !sub->is_string())
        return RequestRole {}; // the row rule compares with a null id and lets nothing through
    const std::string id = sub->get<std::string>();
    // A sub that is not a uuid fails the whole request with 22P02 rather than falling back to
    // anonymous.
    try {
        return RequestRole { castToColumn("user_id", id) };
    } catch (const RestError &) {
        throw RestError(400, "22P02", "invalid input syntax for type uuid: \"" + id + "\"");
    }
}

void checkProfile(const httplib::Request &request, const char *header)
{
    const std::string profile = request.get_header_value(header);
    // A missing header means public; any other schema is refused with 406.
    if (!profile.empty() && profile != "public")
        throw RestError(406, "PGRST106", "Invalid schema: " + profile, std::nullopt,
            "Only the following schemas are exposed: public, graphql_public");
}

void checkTable(const std::string &table)
{
    if (table != tableName)
        throw RestError(
            404, "PGRST205", "Could not find the table 'public." + table + "' in the schema cache");
}

bool wantsSingleObject(const httplib::Request &request)
{
    return request.get_header_value("Accept").find(objectType) != std::string::npos;
}

// Accept is matched by substring: empty, any JSON type, the single-object type or a wildcard
// passes, while 'text/html' is refused with 406.
void checkAcceptable(const httplib::Request &request)
{
    const std::string accept = request.get_header_value("Accept");
    if (accept.empty() || accept.find("application/json") != std::string::npos
        || accept.find(objectType) != std::string::npos || accept.find("*/*") != std::string::npos)
        return;
    throw RestError(406, "PGRST107", "None of these media types are available: " + accept);
}

RestError rowRuleViolation(const RequestRole &role)
{
    // Anonymous callers get 401 with a bare Bearer challenge and signed-in callers get 403, both
    // with code 42501.
    RestError error(role.anonymous() ? 401 : 403, "42501",
        "new row violates row-level security policy for table \"" + std::string(tableName) + "\"");
    if (role.anonymous())
        error.headers.emplace_back("WWW-Authenticate", "Bearer");
    return error;
}

// Renders the detail line of a failed constraint: the user id, the language or null, then
// updated_at.
std::string failingRow(const PreferenceRow &row, bool languageIsNull)
{
    return "Failing row contains (" + row.userId + ", " + (languageIsNull ? "null" : row.language) + ", "
        + formatTimestamptz(row.updatedAt) + ").";
}

void writeRows(httplib::Response &response, const httplib::Request &request,
    const std::vector<nlohmann::ordered_json> &rows, const std::string &range)
{
    if (wantsSingleObject(request)) {
        // With the single-object Accept type exactly one row is required; zero or two rows give
        // 406 PGRST116 with the count in details.
        if (rows.size() != 1)
            throw RestError(406, "PGRST116", "Cannot coerce the result to a single JSON object",
                "The result contains " + std::to_string(rows.size()) + " rows");
        response.set_content(rows.front().dump(), std::string(objectType) + "; charset=utf-8");
    } else {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto &row : rows)
            array.push_back(row);
        response.set_content(array.dump(), jsonType);
    }
    response.set_header("Content-Range", range);
}

void readRows(const AuthContext &context, const httplib::Request &request, httplib::Response &response)
{
    const RequestRole role = roleOf(request, context);
    checkProfile(request, "Accept-Profile");
    checkTable(request.matches[1]);
    checkAcceptable(request);
    const RestQuery query = parseRestQuery(request);

    std::vector<PreferenceRow> visible;
    if (!role.anonymous()) {
        // Only the caller's own row is visible; with one row at most, order needs no work.
        const auto own
            = context.database.read([&](Connection &c) { return PreferencesTable(c).find(*role.userId); });
        // A row that fails a filter is dropped, so 'language=eq.id' against a row holding 'en'
        // returns no rows.
        if (own && matchesFilters(*own, query.filters))
            visible.push_back(*own);
    }
    std::vector<nlohmann::ordered_json> rows;
    for (std::size_t i = 0; i < visible.size(); ++i) {
        // offset and limit apply to the visible rows: with one row, offset=1 or limit=0 leaves
        // rows empty.
        if (static_cast<std::int64_t>(i) < query.offset)
            continue;
        if (query.limit && static_cast<std::int64_t>(rows.size()) >= *query.limit)
            break;
        rows.push_back(rowJson(visible[i], query.select));
    }

    const std::string total = parsePrefer(request).count == "exact" ? std::to_string(visible.size()) : "*";
    const std::string range = rows.empty() ? "*/" + total
                                           : std::to_string(query.offset) + "-"
            + std::to_string(query.offset + static_cast<std::int64_t>(rows.size()) - 1) + "/" + total;
    response.status = 200;
    writeRows(response, request, rows, range);
}

// Rows to send for return=representation, and whether any object was inserted, which decides
// between 201 and 200.
struct Upserted
{
    std::vector<nlohmann::ordered_json> rows;
    bool inserted = false;
};

void upsertRows(const AuthContext &context, const httplib::Request &request, httplib::Response &response)
{
    const RequestRole role = roleOf(request, context);
    checkProfile(request, "Content-Profile");
    checkTable(request.matches[1]);
    const RestQuery query = parseRestQuery(request);
    const Preferences prefer = parsePrefer(request);

    auto parsed = parseUntrustedJson(request.body);
    const nlohmann::json *payload = std::get_if<nlohmann::json>(&parsed);
    // A body that does not parse, or parses to a scalar, is PGRST102. A single object is handled
    // as a one-element array.
    if (!payload || !(payload->is_object() || payload->is_array()))
        throw RestError(400, "PGRST102", "Empty or invalid json");
    const nlohmann::json objects = payload->is_array() ? *payload : nlohmann::json::array({ *payload });
    if (query.onConflict && *query.onConflict != "user_id")
        throw RestError(
            400, "42P10", "there is no unique or exclusion constraint matching the ON CONFLICT columns");

    // The payload's keys name the columns written; others keep their defaults (or, when merged, their
    // values).
    std::vector<std::string> columns;
    // ?columns= overrides the payload's keys. Without it, the union of the keys of all objects is
    // taken in first-seen order, and every element must then be an object.
    if (query.columns) {
        columns = *query.columns;
    } else {
        for (const auto &object : objects) {
            if (!object.is_object())
                throw RestError(400, "PGRST102", "All object keys must match");
            for (const auto &[key, value] : object.items()) {
                if (std::find(columns.begin(), columns.end(), key) == columns.end())
                    columns.push_back(key);
            }
        }
    }
    // Every named column must exist before anything is written, so one unknown key rejects the
    // whole request with PGRST204.
    for (const std::string &column : columns) {
        if (!isPreferenceColumn(column))
            throw RestError(400, "PGRST204",
                "Could not find the '" + column + "' column of '" + tableName + "' in the schema cache");
    }
    const auto writes = [&columns](const char *column) {
        return std::find(columns.begin(), columns.end(), column) != columns.end();
    };

    const Upserted result = context.database.write([&](Connection &c) {
        PreferencesTable table(c);
        Upserted upserted;
        const Micros now = nowMicros();
        for (const auto &object : objects) {
            // A missing key and a JSON null both count as null. A non-string value is written as
            // its JSON text, so 5 becomes '5' and then fails the language check.
            const auto valueOf = [&object](const char *column) -> std::optional<std::string> {
                const auto it = object.find(column);
                if (it == object.end() || it->is_null())
                    return std::nullopt;
                return it->is_string() ? it->get<std::string>() : it->dump();
            };
            // Defaults for columns that are not written: language 'en', and updated_at set to the
            // time of this write, which all objects of the request share.
            PreferenceRow row { "", "en", now };
            bool languageIsNull = false;
            std::optional<std::string> userId;
            if (writes("user_id") && valueOf("user_id"))
                userId = castToColumn("user_id", *valueOf("user_id"));
            // A written column that one object lacks is null for that object: in [{user_id,
            // language:'id'}, {user_id}] the second object fails with 23502.
            if (writes("language")) {
                languageIsNull = !valueOf("language");
                row.language = valueOf("language").value_or("");
            }
            if (writes("updated_at") && valueOf("updated_at"))
                row.updatedAt = castToTimestamp(*valueOf("updated_at"));
            const bool updatedAtIsNull = writes("updated_at") && !valueOf("updated_at");

            // The row rule first, as the database checks policies before constraints.
            if (role.anonymous() || !userId || *userId != *role.userId)
                throw rowRuleViolation(role);
            row.userId = *userId;
            // Constraint errors come in this order: not-null language, not-null updated_at, then
            // the language check allowing only en and id.
            if (languageIsNull)
                throw RestError(400, "23502",
                    "null value in column \"language\" of relation \"user_preferences\" violates not-null "
                    "constraint",
                    failingRow(row, true));
            if (updatedAtIsNull)
                throw RestError(400, "23502",
                    "null value in column \"updated_at\" of relation \"user_preferences\" violates not-null "
                    "constraint",
                    "Failing row contains (" + row.userId + ", " + row.language + ", null).");
            if (row.language != "en" && row.language != "id")
                throw RestError(400, "23514",
                    "new row for relation \"user_preferences\" violates check constraint "
                    "\"user_preferences_language_check\"",
                    failingRow(row, false));

            // A new id must exist in users, or the answer is 409 23503. An insert keeps the
            // defaults for unwritten columns.
            auto existing = table.find(row.userId);
            if (!existing) {
                if (!table.userExists(row.userId))
                    throw RestError(409, "23503",
                        "insert or update on table \"user_preferences\" violates foreign key constraint "
                        "\"user_preferences_user_id_fkey\"",
                        "Key (user_id)=(" + row.userId + ") is not present in table \"users\".");
                table.insert(row);
                upserted.inserted = true;
                upserted.rows.push_back(rowJson(row, query.select));
                continue;
            }
            // On an existing row, no resolution gives 409 23505, and ignore-duplicates skips the
            // object and returns nothing for it. merge-duplicates updates only the written
            // columns, so an unwritten updated_at keeps its stored value rather than taking now.
            if (prefer.resolution.empty())
                throw RestError(409, "23505",
                    "duplicate key value violates unique constraint \"user_preferences_pkey\"",
                    "Key (user_id)=(" + row.userId + ") already exists.");
            if (prefer.resolution == "ignore-duplicates")
                continue;
            if (writes("language"))
                existing->language = row.language;
            if (writes("updated_at"))
                existing->updatedAt = row.updatedAt;
            table.update(*existing);
            upserted.rows.push_back(rowJson(*existing, query.select));
        }
        return upserted;
    });

    // Echoes the accepted Prefer values, joined as 'resolution=merge-duplicates, return=minimal'.
    std::string applied;
    if (!prefer.resolution.empty())
        applied = "resolution=" + prefer.resolution;
    if (!prefer.returnMode.empty())
        applied += (applied.empty() ? "" : ", ") + std::string("return=") + prefer.returnMode;
    if (!applied.empty())
        response.set_header("Preference-Applied", applied);

    // An upsert that only updated answers 200, as the REST API does since version 12.
    response.status = result.inserted || prefer.resolution.empty() ? 201 : 200;
    if (prefer.returnMode == "representation")
        writeRows(response, request, result.rows, "*/*");
    else
        response.set_header("Content-Range", "*/*");
}

httplib::Server::Handler restHandler(
    AuthContext &context, void (*handler)(const AuthContext &, const httplib::Request &, httplib::Response &))
{
    // context is captured by reference, so it must outlive the server's use of these handlers.
    return [&context, handler](const httplib::Request &request, httplib::Response &response) {
        try {
            handler(context, request, response);
        } catch (const RestError &error) {
            writeRestError(response, error);
        } catch (const std::exception &error) {
            // Other exceptions are logged with method and path, and the client gets only a generic
            // 500 XX000.
            std::cerr << "error: " << request.method << " " << request.path << ": " << error.what()
                      << std::endl;
            writeRestError(response, RestError(500, "XX000", "internal error"));
        }
    };
}

void unsupportedMethod(const AuthContext &, const httplib::Request &request, httplib::Response &)
{
    throw RestError(405, "PGRST117", "Unsupported HTTP method: " + request.method);
}

} // namespace

void registerRestRoutes(httplib::Server &server, AuthContext &context)
{
    // The capture group is the table name, read as request.matches[1]. Any name other than
    // user_preferences reaches checkTable and gets 404.
    const std::string table = R"(/rest/v1/([^/?]+))";
    server.Get(table, restHandler(context, readRows));
    server.Post(table, restHandler(context, upsertRows));
    server.Patch(table, restHandler(context, unsupportedMethod));
    server.Put(table, restHandler(context, unsupportedMethod));
    server.Delete(table, restHandler(context, unsupportedMethod));
}

} // namespace accountserver
