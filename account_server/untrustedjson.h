#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <variant>

namespace accountserver {

// Deeper than any body a client sends, and shallow enough that copying and dumping the value, which recurse
// once per level, stay far from the end of a worker's stack.
constexpr std::size_t maxJsonDepth = 512;

struct JsonProblem
{
    std::string message;
};

// Parses JSON that came from outside: too deep a nesting, a number beyond double range and any syntax error
// give a problem in place of an exception or a crash.
std::variant<nlohmann::json, JsonProblem> parseUntrustedJson(std::string_view text);

} // namespace accountserver
