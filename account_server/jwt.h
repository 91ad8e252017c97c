#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace accountserver {

// Signs the claims, in their own key order, with HS256 under the header {"alg":"HS256","typ":"JWT"}.
std::string signJwt(const nlohmann::ordered_json &claims, std::string_view secret);

struct JwtCheck
{
    enum class Outcome {
        Valid,
        Malformed, // not three base64url parts of JSON objects
        UnsupportedAlgorithm, // anything but HS256, "none" included
        BadSignature,
        Expired,
    };
    Outcome outcome = Outcome::Malformed;
    nlohmann::json claims; // set only when valid
    std::size_t segments = 0; // how many dot-separated parts the token had
    std::string reason; // library-style text for error messages

    bool valid() const { return outcome == Outcome::Valid; }
};

// Checks structure, algorithm, signature and then "exp" (a number of seconds, required).
JwtCheck verifyJwt(std::string_view token, std::string_view secret, std::int64_t nowSeconds);

} // namespace accountserver
