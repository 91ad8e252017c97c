#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace accountserver {

// Cryptographically secure random bytes; throws when the system cannot provide them.
std::string randomBytes(std::size_t count);

std::string base64UrlEncode(std::string_view bytes);
std::optional<std::string> base64UrlDecode(std::string_view text);
std::string hexEncode(std::string_view bytes);

std::string sha256(std::string_view data);
std::string sha256Hex(std::string_view data);
std::string hmacSha256(std::string_view key, std::string_view data);

bool constantTimeEquals(std::string_view a, std::string_view b);

// Random version 4 UUID in its lower-case text form.
std::string newUuid();
bool isUuid(std::string_view text);

// Random text of the given length from the lower-case base32 alphabet [a-z2-7].
std::string randomBase32(std::size_t length);

} // namespace accountserver
