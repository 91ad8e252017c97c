/*
 * Checks what clients send to the auth endpoints and throws validationFailed, or an AuthError, at
 * the first broken rule. validateEmail and readPkceChallenge return lower-cased forms.
 * pkceVerifierMatches relies on that, because it compares against a method already normalized to
 * "s256" or "plain".
 */
#include "inputrules.h"

#include "autherror.h"
#include "cryptoutil.h"

#include <algorithm>
#include <regex>

namespace accountserver {

namespace {
constexpr std::size_t minimumPasswordLength = 6;
constexpr std::size_t maximumPasswordBytes = 72;

std::string toLower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

} // namespace

std::string validateEmail(const std::string &email)
{
    if (email.empty())
        throw validationFailed("An email address is required");
    // The length is checked before the regex, which bounds the regex's work.
    if (email.size() > 255)
        throw validationFailed("An email address is too long");
    // Compiled once. Each domain label is 1 to 63 characters and cannot begin or end with a
    // hyphen; no dot is required, so "a@b" passes.
    static const std::regex pattern(
        R"(^[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?(?:\.[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)*$)");
    if (!std::regex_match(email, pattern))
        throw validationFailed("Unable to validate email address: invalid format");
    // The whole address is lowered, including the local part.
    return toLower(email);
}

void checkPasswordStrength(const std::string &password)
{
    // Lengths count bytes, as the hosted service counts them.
    if (password.size() > maximumPasswordBytes)
        throw validationFailed("Password cannot be longer than 72 characters");
    // A 5-byte "abcde" gets 422 with reason "length"; a 73-byte password is refused with 400
    // before this check is reached.
    if (password.size() < minimumPasswordLength) {
        AuthError error(422, "weak_password", "Password should be at least 6 characters.");
        error.weakPasswordReasons = { "length" };
        throw error;
    }
}

std::optional<PkceChallenge> readPkceChallenge(const std::string &challenge, const std::string &method)
{
    // One given without the other is an error; both empty means no PKCE.
    if (challenge.empty() != method.empty())
        throw validationFailed("PKCE flow requires code_challenge_method and code_challenge");
    if (challenge.empty())
        return std::nullopt;
    // The bounds are inclusive: 43 and 128 characters are accepted.
    if (challenge.size() < 43 || challenge.size() > 128)
        throw validationFailed("code challenge has to be between 43 and 128 characters");
    static const std::regex allowed(R"(^[a-zA-Z._~0-9-]+$)");
    if (!std::regex_match(challenge, allowed))
        throw validationFailed("code challenge can only contain alphanumeric characters, hyphens, periods, "
                               "underscores and tildes");
    const std::string normalized = toLower(method);
    // The method is case-insensitive: "S256" is accepted and stored as "s256".
    if (normalized != "s256" && normalized != "plain")
        throw validationFailed("code challenge method not supported");
    return PkceChallenge { challenge, normalized };
}

bool pkceVerifierMatches(const std::string &verifier, const std::string &challenge, const std::string &method)
{
    // The stored challenge must equal the base64url SHA-256 of the verifier; any method other than
    // "s256" compares the texts directly, both in constant time.
    if (method == "s256")
        return constantTimeEquals(base64UrlEncode(sha256(verifier)), challenge);
    return constantTimeEquals(verifier, challenge);
}

} // namespace accountserver
