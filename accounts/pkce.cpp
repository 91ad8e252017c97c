/*
 * Makes PKCE verifiers from the system's random source and derives their S256 challenges, both as
 * base64url text without padding.
 */
#include "pkce.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

#include <array>

namespace Rapiko::Pkce {

namespace {

constexpr auto base64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

} // namespace

QString generateVerifier()
{
    std::array<quint32, 16> words {};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    // Sixteen 32-bit words fill 64 bytes, which base64url turns into 86 characters once the
    // padding is dropped.
    const QByteArray bytes(reinterpret_cast<const char *>(words.data()), int(sizeof(words)));
    return QString::fromLatin1(bytes.toBase64(base64Url));
}

QString challengeFor(const QString &verifier)
{
    const QByteArray digest = QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toBase64(base64Url));
}

} // namespace Rapiko::Pkce
