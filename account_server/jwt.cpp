/*
 * Makes and checks HS256 tokens of three base64url parts joined by dots, signed with HMAC-SHA256
 * over the first two. verifyJwt takes the same steps in a fixed order: segment count, header,
 * algorithm, claims, signature, then expiry. It reports the first failing step as a JwtCheck
 * holding an outcome and a message, and claims are filled in only when every step passes.
 */
#include "jwt.h"

#include "cryptoutil.h"
#include "textsplit.h"
#include "untrustedjson.h"

#include <vector>

namespace accountserver {

namespace {
// Returns nothing for bad base64url, for text parseUntrustedJson rejects, or for JSON that is not
// an object, such as an array.
std::optional<nlohmann::json> decodeObject(std::string_view segment)
{
    const auto bytes = base64UrlDecode(segment);
    if (!bytes)
        return std::nullopt;
    auto parsed = parseUntrustedJson(*bytes);
    nlohmann::json *value = std::get_if<nlohmann::json>(&parsed);
    if (!value || !value->is_object())
        return std::nullopt;
    return std::move(*value);
}

JwtCheck failure(JwtCheck::Outcome outcome, std::size_t segments, std::string reason)
{
    JwtCheck check;
    check.outcome = outcome;
    check.segments = segments;
    check.reason = std::move(reason);
    return check;
}
} // namespace

std::string signJwt(const nlohmann::ordered_json &claims, std::string_view secret)
{
    // The header is encoded once and reused, so every token begins with the same first segment.
    static const std::string header = base64UrlEncode(R"({"alg":"HS256","typ":"JWT"})");
    // ordered_json dumps keys in insertion order, so the payload follows the caller's order.
    const std::string signingInput = header + "." + base64UrlEncode(claims.dump());
    return signingInput + "." + base64UrlEncode(hmacSha256(secret, signingInput));
}

JwtCheck verifyJwt(std::string_view token, std::string_view secret, std::int64_t nowSeconds)
{
    using Outcome = JwtCheck::Outcome;
    // "a.b" has 2 parts and is reported as Malformed with segments set to 2.
    const std::vector<std::string_view> parts = split(token, '.');
    if (parts.size() != 3)
        return failure(Outcome::Malformed, parts.size(),
            "token is malformed: token contains an invalid number of segments");

    const auto header = decodeObject(parts[0]);
    if (!header)
        return failure(Outcome::Malformed, 3, "token is malformed: could not base64 decode header");
    const auto alg = header->find("alg");
    // The algorithm is checked before the signature, so "none" or "RS256" yields
    // UnsupportedAlgorithm even when the rest is well formed.
    if (alg == header->end() || !alg->is_string() || *alg != "HS256")
        return failure(
            Outcome::UnsupportedAlgorithm, 3, "token is unverifiable: signing method is not HS256");

    const auto claims = decodeObject(parts[1]);
    if (!claims)
        return failure(Outcome::Malformed, 3, "token is malformed: could not JSON decode claim");

    const auto signature = base64UrlDecode(parts[2]);
    // The MAC is recomputed over the received text, not over re-encoded JSON, so re-serializing
    // cannot change the outcome.
    const std::string signingInput = std::string(parts[0]) + "." + std::string(parts[1]);
    // A signature that is not valid base64url counts as BadSignature rather than Malformed.
    if (!signature || !constantTimeEquals(*signature, hmacSha256(secret, signingInput)))
        return failure(Outcome::BadSignature, 3, "token signature is invalid: signature is invalid");

    // A token without an expiry would stay good for as long as the secret does.
    const auto exp = claims->find("exp");
    if (exp == claims->end())
        return failure(
            Outcome::Malformed, 3, "token has invalid claims: token is missing required claim: exp");
    if (!exp->is_number())
        return failure(Outcome::Malformed, 3, "token has invalid claims: token contains an invalid number");
    // Compared as doubles, so a fractional exp works; exp 1000 at now 1000 is already expired.
    if (exp->get<double>() <= static_cast<double>(nowSeconds))
        return failure(Outcome::Expired, 3, "token has invalid claims: token is expired");

    JwtCheck check;
    check.outcome = Outcome::Valid;
    check.segments = 3;
    check.claims = *claims;
    return check;
}

} // namespace accountserver
