/*
 * Declares RestError, the exception that REST handlers throw to end a request. writeRestError
 * turns its fields into the response's status, headers and JSON body.
 */
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace httplib {
struct Response;
}

namespace accountserver {

// An error of the REST API: {"code","details","hint","message"}, keys sorted, null where absent.
class RestError : public std::runtime_error
{
public:
    RestError(int status, std::string code, const std::string &message,
        std::optional<std::string> details = {}, std::optional<std::string> hint = {})
        : std::runtime_error(message)
        , status(status)
        , code(std::move(code))
        , details(std::move(details))
        , hint(std::move(hint))
    { }

    int status;
    std::string code;
    std::optional<std::string> details;
    std::optional<std::string> hint;
    // Extra headers, such as WWW-Authenticate, that writeRestError sets on the response in this
    // order.
    std::vector<std::pair<std::string, std::string>> headers;
};

void writeRestError(httplib::Response &response, const RestError &error);

} // namespace accountserver
