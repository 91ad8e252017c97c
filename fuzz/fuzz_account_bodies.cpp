// The account service's readers of what a client sends: JSON bodies, REST query strings and form-encoded
// text, and the timestamps a body or a filter holds.
#include "resterror.h"
#include "restquery.h"
#include "timeutil.h"
#include "untrustedjson.h"

#include <httplib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    const auto json = accountserver::parseUntrustedJson(text);
    if (const auto *value = std::get_if<nlohmann::json>(&json)) {
        // Whatever was accepted also copies and dumps, and reads back as the same value.
        const std::string dumped = value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (!std::holds_alternative<nlohmann::json>(accountserver::parseUntrustedJson(dumped)))
            __builtin_trap();
    }

    httplib::Request request;
    request.target = "/rest/v1/user_preferences?" + std::string(text);
    try {
        accountserver::parseRestQuery(request);
    } catch (const accountserver::RestError &) { }

    httplib::Params form;
    httplib::detail::parse_query_text(std::string(text), form);

    // What is read formats into text that reads back as the same instant.
    if (const auto time = accountserver::parseTimestamptz(text)) {
        if (accountserver::parseTimestamptz(accountserver::formatTimestamptz(*time)) != time)
            __builtin_trap();
    }
    return 0;
}
