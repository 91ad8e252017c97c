#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace accountserver {

// The checks of the auth API on what a client sends; each throws the AuthError the hosted service gives.

// Returns the address in lower case.
std::string validateEmail(const std::string &email);

// Weak passwords (422 weak_password) and passwords over 72 bytes (400).
void checkPasswordStrength(const std::string &password);

struct PkceChallenge
{
    std::string challenge;
    std::string method; // "s256" or "plain"
};

// Both or neither of the challenge and its method; nothing when neither was sent (implicit flow).
std::optional<PkceChallenge> readPkceChallenge(const std::string &challenge, const std::string &method);

bool pkceVerifierMatches(
    const std::string &verifier, const std::string &challenge, const std::string &method);

} // namespace accountserver
