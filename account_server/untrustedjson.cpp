/*
 * Parses JSON from outside in two passes. A character scan first rejects nesting beyond
 * maxJsonDepth, so the recursive parser never goes that deep. Then any library exception is caught
 * and returned as a JsonProblem instead of being thrown.
 */
#include "untrustedjson.h"

namespace accountserver {

namespace {
// Brackets inside strings do not nest; a backslash escapes the next character, quotes included.
bool nestsTooDeep(std::string_view text)
{
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Only brackets outside strings count, and the first level past the limit stops the
            // scan at once.
            if (++depth > maxJsonDepth)
                return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Unmatched closers leave the depth at zero and are left for the parser to reject.
            --depth;
        }
    }
    return false;
}
} // namespace

std::variant<nlohmann::json, JsonProblem> parseUntrustedJson(std::string_view text)
{
    if (nestsTooDeep(text))
        return JsonProblem { "nesting deeper than " + std::to_string(maxJsonDepth) + " levels" };
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception &error) {
        return JsonProblem { error.what() };
    }
}

} // namespace accountserver
