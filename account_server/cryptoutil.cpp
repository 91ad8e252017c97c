/*
 * Thin helpers over OpenSSL for random bytes, SHA-256, HMAC-SHA256 and length-then-constant-time
 * comparison, plus text codings built on them: unpadded base64url, lower-case hex, version 4 UUIDs
 * and random base32. newUuid and randomBase32 draw from randomBytes, and sha256Hex chains sha256
 * into hexEncode. The OpenSSL-backed functions throw std::runtime_error when OpenSSL reports
 * failure.
 */
#include "cryptoutil.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace accountserver {

namespace {
constexpr std::string_view base64UrlAlphabet
    = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Gives a character's 6-bit value, or -1 for anything else, including '=' padding and the '+' and
// '/' of standard base64.
int base64UrlValue(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '-')
        return 62;
    if (c == '_')
        return 63;
    return -1;
}
} // namespace

std::string randomBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    // A count of 0 skips the call and returns an empty string.
    if (count > 0
        && RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("no secure random bytes available");
    return bytes;
}

std::string base64UrlEncode(std::string_view bytes)
{
    std::string out;
    // Three bytes give four characters and a tail is rounded up without padding. For example, 5
    // bytes reserve (20+2)/3 = 7: four for the first group and three for the two-byte tail.
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16)
            | (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += base64UrlAlphabet[(v >> 18) & 63];
        out += base64UrlAlphabet[(v >> 12) & 63];
        out += base64UrlAlphabet[(v >> 6) & 63];
        out += base64UrlAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // A one-byte tail yields two characters and a two-byte tail three. For example, the single
    // byte 0xFF gives "_w".
    if (rest == 1) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += base64UrlAlphabet[(v >> 18) & 63];
        out += base64UrlAlphabet[(v >> 12) & 63];
    } else if (rest == 2) {
        const unsigned v
            = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += base64UrlAlphabet[(v >> 18) & 63];
        out += base64UrlAlphabet[(v >> 12) & 63];
        out += base64UrlAlphabet[(v >> 6) & 63];
    }
    return out;
}

std::optional<std::string> base64UrlDecode(std::string_view text)
{
    // Unpadded only, as JWTs and our hash format use it; a lone trailing character is never valid.
    if (text.size() % 4 == 1)
        return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        const int v = base64UrlValue(c);
        if (v < 0)
            return std::nullopt;
        // Shifting past 32 bits drops bits that were already emitted; only the low `bits` bits are
        // read again.
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    // Leftover bits must be zero, so every byte string has exactly one encoding.
    if (bits > 0 && (buffer & ((1u << bits) - 1)) != 0)
        return std::nullopt;
    return out;
}

std::string hexEncode(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string sha256(std::string_view data)
{
    // The array is sized for any digest; length receives the real size, 32 for SHA-256, so the
    // result holds only the raw digest.
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest {};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return std::string(reinterpret_cast<const char *>(digest.data()), length);
}

std::string sha256Hex(std::string_view data)
{
    return hexEncode(sha256(data));
}

std::string hmacSha256(std::string_view key, std::string_view data)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac {};
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char *>(data.data()), data.size(), mac.data(), &length))
        throw std::runtime_error("HMAC-SHA256 failed");
    return std::string(reinterpret_cast<const char *>(mac.data()), length);
}

bool constantTimeEquals(std::string_view a, std::string_view b)
{
    // Unequal lengths return at once; for equal lengths, CRYPTO_memcmp takes the same time
    // wherever the bytes differ.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string newUuid()
{
    std::string bytes = randomBytes(16);
    // Forces the version nibble to 4 and the top variant bits to 10.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    const std::string hex = hexEncode(bytes);
    return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) + '-'
        + hex.substr(20);
}

bool isUuid(std::string_view text)
{
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Upper-case hex is also accepted, and the version and variant digits are not checked, so
        // this accepts more than newUuid produces.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-')
                return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

std::string randomBase32(std::size_t length)
{
    static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz234567";
    const std::string bytes = randomBytes(length);
    std::string out;
    out.reserve(length);
    for (unsigned char c : bytes)
        out += alphabet[c & 31];
    return out;
}

} // namespace accountserver
