#pragma once

#include <QString>

namespace Rapiko::Pkce {

// 64 random bytes as 86 base64url characters: inside the 43 to 128 unreserved characters of RFC 7636.
QString generateVerifier();
// base64url(SHA-256(verifier)) without padding, for the method S256.
QString challengeFor(const QString &verifier);

} // namespace Rapiko::Pkce
