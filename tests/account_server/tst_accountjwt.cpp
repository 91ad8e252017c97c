/*
 * Checks the HS256 token code and the files that hold its secret. Tokens are built by hand from a
 * fixed secret and a fixed current time, so every refusal reason can be triggered on its own, and
 * each refusal must also report how many dot-separated parts it saw, null claims and a non-empty
 * reason. The last slot checks the mode bits of the data folder and secret file, and how a given
 * secret file is read.
 */
#include "cryptoutil.h"
#include "jwt.h"
#include "jwtsecretfile.h"

#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <sys/stat.h>

using namespace accountserver;
using Outcome = JwtCheck::Outcome;

namespace {
// Long enough for readJwtSecretFile to accept, unlike the "short" text used later.
const std::string secret = "unit-test-secret-0123456789-abcdefghijklmnop";
// The time passed to every verifyJwt call, so exp values are compared against 1800000000.
constexpr std::int64_t now = 1'800'000'000;

std::string encode(const std::string &text)
{
    return base64UrlEncode(text);
}

// Encodes header and payload as base64url, joins them with a dot, and appends the HMAC-SHA256 of
// that joined text under key.
std::string signedWith(const std::string &header, const std::string &payload, const std::string &key = secret)
{
    const std::string input = encode(header) + "." + encode(payload);
    return input + "." + base64UrlEncode(hmacSha256(key, input));
}

const std::string hs256 = R"({"alg":"HS256","typ":"JWT"})";
} // namespace

class AccountJwtTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signedTokensVerifyWithTheirClaims()
    {
        nlohmann::ordered_json claims;
        claims["sub"] = "4f0c2a9e-0000-4000-8000-000000000001";
        claims["exp"] = now + 60;
        const std::string token = signJwt(claims, secret);
        // signJwt must emit exactly this header text, so its first part equals the encoded hs256
        // string.
        QCOMPARE(token.substr(0, token.find('.')), encode(hs256));
        const JwtCheck check = verifyJwt(token, secret, now);
        QVERIFY(check.valid());
        QCOMPARE(check.claims["sub"].get<std::string>(), claims["sub"].get<std::string>());
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("segments");

        const std::string payload = R"({"sub":"x","exp":1800000060})";
        const std::string good = signedWith(hs256, payload);
        const auto row = [](const char *name, const std::string &token, Outcome outcome, int segments) {
            QTest::newRow(name) << QByteArray::fromStdString(token) << static_cast<int>(outcome) << segments;
        };
        row("empty", "", Outcome::Malformed, 1);
        row("two parts", good.substr(0, good.rfind('.')), Outcome::Malformed, 2);
        row("four parts", good + ".x", Outcome::Malformed, 4);
        row("header not base64url", "*" + good.substr(good.find('.')), Outcome::Malformed, 3);
        row("header not JSON", signedWith("alg HS256", payload), Outcome::Malformed, 3);
        row("payload an array", signedWith(hs256, "[1,2]"), Outcome::Malformed, 3);
        // A trailing "=" makes the signature fail to match rather than making the token malformed.
        row("padded signature", good + "=", Outcome::BadSignature, 3);
        row("alg none", encode(R"({"alg":"none"})") + "." + encode(payload) + ".",
            Outcome::UnsupportedAlgorithm, 3);
        row("alg HS512", signedWith(R"({"alg":"HS512","typ":"JWT"})", payload), Outcome::UnsupportedAlgorithm,
            3);
        row("alg missing", signedWith(R"({"typ":"JWT"})", payload), Outcome::UnsupportedAlgorithm, 3);
        row("other secret", signedWith(hs256, payload, secret + "x"), Outcome::BadSignature, 3);
        row("payload swapped",
            good.substr(0, good.find('.') + 1) + encode(R"({"sub":"y","exp":1800000060})")
                + good.substr(good.rfind('.')),
            Outcome::BadSignature, 3);
        row("signature truncated", good.substr(0, good.size() - 2), Outcome::BadSignature, 3);
        row("expired a second ago", signedWith(hs256, R"({"exp":1799999999})"), Outcome::Expired, 3);
        // exp equal to now already counts as expired; a token is valid only while exp is later
        // than now.
        row("expires this second", signedWith(hs256, R"({"exp":1800000000})"), Outcome::Expired, 3);
        row("exp a string", signedWith(hs256, R"({"exp":"1900000000"})"), Outcome::Malformed, 3);
        row("exp missing", signedWith(hs256, R"({"role":"anon"})"), Outcome::Malformed, 3);
        // A header nested far past the depth limit is refused as malformed, not parsed.
        row("header nested 100000 deep",
            signedWith(std::string(100000, '[') + std::string(100000, ']'), payload), Outcome::Malformed, 3);
    }

    void refusals()
    {
        QFETCH(QByteArray, token);
        QFETCH(int, outcome);
        QFETCH(int, segments);
        const JwtCheck check = verifyJwt(token.toStdString(), secret, now);
        QCOMPARE(static_cast<int>(check.outcome), outcome);
        QCOMPARE(static_cast<int>(check.segments), segments);
        // No claims leak out of a refused token, whatever the reason for the refusal.
        QVERIFY(check.claims.is_null());
        QVERIFY(!check.reason.empty());
    }

    // Mode bits stop nothing for root, so the modes themselves are checked.
    void dataFolderAndSecretsArePrivate()
    {
        QTemporaryDir temporary;
        const std::filesystem::path folder = temporary.filePath("data").toStdString();
        const auto mode = [](const std::filesystem::path &path) {
            struct stat info
            {
            };
            ::stat(path.c_str(), &info);
            return info.st_mode & 0777;
        };
        // The folder is created as 0700, and a second call resets it to 0700 after it was opened
        // to 0755.
        prepareDataDir(folder);
        QCOMPARE(mode(folder), 0700u);
        ::chmod(folder.c_str(), 0755);
        prepareDataDir(folder);
        QCOMPARE(mode(folder), 0700u);

        const std::string created = loadOrCreateJwtSecret(folder);
        QCOMPARE(mode(folder / "jwt-secret"), 0600u);
        // A second call reads back the secret the first one created instead of making a new one.
        QCOMPARE(loadOrCreateJwtSecret(folder), created);

        const std::filesystem::path given = folder / "given-secret";
        std::ofstream(given) << secret << "\n";
        // The trailing newline written after the secret is not part of the secret that is read
        // back.
        QCOMPARE(readJwtSecretFile(given), secret);
        std::ofstream(given) << "short\n";
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, readJwtSecretFile(given));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, readJwtSecretFile(folder / "missing"));
    }
};

QTEST_APPLESS_MAIN(AccountJwtTest)
#include "tst_accountjwt.moc"
