#include "resterror.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace accountserver {

void writeRestError(httplib::Response &response, const RestError &error)
{
    nlohmann::json body; // std::map keeps the keys sorted
    body["code"] = error.code;
    body["details"] = error.details ? nlohmann::json(*error.details) : nlohmann::json(nullptr);
    body["hint"] = error.hint ? nlohmann::json(*error.hint) : nlohmann::json(nullptr);
    body["message"] = error.what();
    response.status = error.status;
    for (const auto &[name, value] : error.headers)
        response.set_header(name, value);
    // Messages may quote what the client sent; bytes that are not UTF-8 must not break the answer.
    response.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
        "application/json; charset=utf-8");
}

} // namespace accountserver
