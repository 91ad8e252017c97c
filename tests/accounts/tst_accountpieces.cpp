/*
 * Unit tests for the account building blocks that need no account service: callback links parsed
 * into a code, tokens or an error, PKCE verifier and challenge, preference timestamps, sessions
 * through their stored JSON, the event feed's replay to late subscribers, and the credential
 * stores. Store calls return coroutines and are driven to completion with boundedWait, so each
 * test reads top to bottom. BrokenCredentialStore answers every call with failure and counts its
 * calls, which lets the fallback tests check how often the wrapper still reaches the primary
 * store.
 */
#include "accounteventfeed.h"
#include "accountlink.h"
#include "accountsession.h"
#include "boundedwait.h"
#include "fallbackcredentialstore.h"
#include "filecredentialstore.h"
#include "memorycredentialstore.h"
#include "pkce.h"
#include "preferencesrow.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Rapiko;

namespace {

// A credential store that is there but refuses every call, as QtKeychain does without a secret service.
class BrokenCredentialStore : public CredentialStore
{
public:
    // Counts every read, write and remove, so a test can check how often a wrapping store reached
    // this one.
    int calls = 0;
    QCoro::Task<CredentialRead> read(QString) override
    {
        ++calls;
        // Unavailable rather than Missing: the store cannot say whether the key exists, and the
        // fallback test below relies on this status to switch to memory.
        co_return CredentialRead { CredentialRead::Status::Unavailable, {} };
    }
    QCoro::Task<bool> write(QString, QString) override
    {
        ++calls;
        co_return false;
    }
    QCoro::Task<bool> remove(QString) override
    {
        ++calls;
        co_return false;
    }
};

} // namespace

// Each private slot is one test case; a slot ending in _data supplies the rows for the slot of the
// same name without the suffix.
class TestAccountPieces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void accountLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("kind"); // -1: not an account link
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");

        // Every row appends a query, a fragment or both to this callback address.
        const QString base = QStringLiteral("vuvuzeziro://login-callback/");
        QTest::newRow("code in the query") << base + "?code=0b6f" << int(AccountLink::Kind::Code) << "code"
                                           << "0b6f";
        QTest::newRow("code in the fragment") << base + "#code=0b6f" << int(AccountLink::Kind::Code) << "code"
                                              << "0b6f";
        // When the query and the fragment both carry a code, the value returned is the query's.
        QTest::newRow("the query wins over the fragment")
            << base + "?code=fromquery#code=fromfragment" << int(AccountLink::Kind::Code) << "code"
            << "fromquery";
        // A fragment with an access token is classified as Tokens; the row reads the type
        // parameter to show that fragment values can be looked up by name.
        QTest::newRow("implicit tokens") << base
                + "#access_token=a.b.c&expires_at=9&expires_in=3600&refresh_token=r&sb=&token_type=bearer&"
                  "type=recovery" << int(AccountLink::Kind::Tokens)
                                         << "type"
                                         << "recovery";
        // A bare '+' in the query decodes to a space, so error_description comes back as a
        // readable sentence.
        QTest::newRow("expired link, plus as space") << base
                + "?error=access_denied&error_code=otp_expired&error_description=Email+link+is+invalid+or+"
                  "has+expired"
                  "#error=access_denied&error_code=otp_expired&sb="
                                                     << int(AccountLink::Kind::Error) << "error_description"
                                                     << "Email link is invalid or has expired";
        // error_code alone is enough to make the link an Error even with a code present, and
        // value("code") still returns that parameter.
        QTest::newRow("an error beats a code")
            << base + "?code=1&error_code=x" << int(AccountLink::Kind::Error) << "code"
            << "1";
        // Unlike a bare '+', the encoded %2B decodes to a literal plus.
        QTest::newRow("encoded plus stays a plus")
            << base + "?code=a%2Bb" << int(AccountLink::Kind::Code) << "code"
            << "a+b";
        QTest::newRow("only error_description")
            << base + "#error_description=x" << int(AccountLink::Kind::Error) << "error_description"
            << "x";
        // Neither the query nor the fragment holds a recognised parameter, so no account link is
        // returned.
        QTest::newRow("none of the five") << base + "?type=signup&sb=#token=x" << -1 << ""
                                          << "";
        QTest::newRow("a bare scheme link") << base << -1 << ""
                                            << "";
    }

    // A kind of -1 in the data means parseAccountLink must return an empty optional; otherwise the
    // kind and one named parameter are both compared.
    void accountLinks()
    {
        QFETCH(QString, link);
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, value);
        const auto parsed = parseAccountLink(QUrl(link));
        QCOMPARE(parsed.has_value(), kind >= 0);
        // Rows that expect no account link have nothing more to check.
        if (!parsed)
            return;
        QCOMPARE(int(parsed->kind), kind);
        QCOMPARE(parsed->value(name), value);
    }

    // A link carrying only "error" still yields a non-empty message, so a screen showing it never
    // has blank error text.
    void errorLinkWithoutDescriptionHasAText()
    {
        const auto parsed
            = parseAccountLink(QUrl(QStringLiteral("vuvuzeziro://login-callback/?error=server_error")));
        QVERIFY(parsed);
        QVERIFY(!parsed->errorMessage().isEmpty());
    }

    void pkceVerifierAndChallenge()
    {
        // The pattern allows 43 to 128 unreserved characters; applying it to the challenge as well
        // checks that the challenge is URL-safe and carries no '=' padding.
        static const QRegularExpression unreserved(QStringLiteral("^[A-Za-z0-9._~-]{43,128}$"));
        const QString first = Pkce::generateVerifier();
        QVERIFY(unreserved.match(first).hasMatch());
        // Two calls in a row must not return the same verifier.
        QVERIFY(first != Pkce::generateVerifier());
        // Reference value from Python's hashlib and base64.urlsafe_b64encode.
        QCOMPARE(Pkce::challengeFor(QStringLiteral("dBjftJeZ4CVP-mJ92K9XgCX-zP1x8abYb2lQ0b9mX5E")),
            QStringLiteral("-xk9XFqN1TJqyqePOVTehjPSWz1RvTLv403Lb89sW7k"));
        // A challenge computed from a freshly generated verifier must also fit the pattern.
        QVERIFY(unreserved.match(Pkce::challengeFor(first)).hasMatch());
    }

    void preferenceTimestamps_data()
    {
        // micros counts microseconds since the epoch; text is the expected UTC string.
        QTest::addColumn<qint64>("micros");
        QTest::addColumn<QString>("text");
        const qint64 base = 1741064767LL * 1000000; // 2025-03-04T05:06:07Z
        // 89000 µs has nothing below the millisecond, so only three fractional digits are written:
        // .089.
        QTest::newRow("milliseconds") << base + 89000 << "2025-03-04T05:06:07.089Z";
        QTest::newRow("whole second") << base << "2025-03-04T05:06:07.000Z";
        // 89123 µs needs all six digits: .089123.
        QTest::newRow("microseconds") << base + 89123 << "2025-03-04T05:06:07.089123Z";
        // 7 µs keeps its leading zeros: .000007.
        QTest::newRow("microseconds only") << base + 7 << "2025-03-04T05:06:07.000007Z";
        // 999999 µs is the largest fraction and must not round up into the next second.
        QTest::newRow("end of a leap year")
            << 1735689599LL * 1000000 + 999999 << "2024-12-31T23:59:59.999999Z";
    }

    void preferenceTimestamps()
    {
        QFETCH(qint64, micros);
        QFETCH(QString, text);
        // The raw count is wrapped in a std::chrono duration before it is formatted.
        QCOMPARE(formatPreferenceTimestamp(Microseconds(std::chrono::microseconds(micros))), text);
    }

    void storedSessions()
    {
        const QByteArray answer = R"({"access_token":"a.b.c","token_type":"bearer","expires_in":3600,
            "refresh_token":"r","user":{"id":"u1","email":"ana@example.com","role":"authenticated"}})";
        // 1000 is passed in as the current time in seconds; since the answer has no expires_at,
        // the session expires at 1000 + 3600 = 4600.
        const auto session
            = AccountSession::fromTokenResponse(QJsonDocument::fromJson(answer).object(), 1000);
        QVERIFY(session);
        QCOMPARE(session->expiresAt, 4600); // derived when the answer has no expires_at
        // Writing the session to JSON and reading it back must keep the refresh token and the
        // user's id and e-mail.
        const auto again = AccountSession::fromStoredJson(session->toStoredJson());
        QVERIFY(again);
        QCOMPARE(again->refreshToken, QStringLiteral("r"));
        QCOMPARE(again->user, (AccountUser { QStringLiteral("u1"), QStringLiteral("ana@example.com") }));
        // The refresh margin lies between 89 and 91 seconds before expiry: at 4509 no refresh is
        // needed, at 4511 one is.
        QVERIFY(!session->needsRefresh(4600 - 91));
        QVERIFY(session->needsRefresh(4600 - 89));

        // Each input must be rejected: not JSON, an empty object, an array, a session without a
        // user, and one whose user has no e-mail; VERIFY2 prints the failing input.
        for (const QByteArray &broken : { QByteArray("not json"), QByteArray("{}"), QByteArray("[1]"),
                 QByteArray(R"({"access_token":"a","refresh_token":"r","expires_at":5})"),
                 QByteArray(R"({"access_token":"a","refresh_token":"r","user":{"id":"u"}})") })
            QVERIFY2(!AccountSession::fromStoredJson(broken), broken.constData());
    }

    void lateListenersGetTheLatestEventFirst()
    {
        AccountEventFeed feed;
        QList<AccountEvent::Kind> early;
        QObject context;
        // The context object ties the subscription's lifetime to a QObject; both subscriptions
        // share it.
        AccountSubscription first
            = feed.subscribe(&context, [&early](const AccountEvent &event) { early.append(event.kind); });
        QVERIFY(early.isEmpty()); // nothing raised yet
        // Two events are raised before the second subscription; the feed remembers the last one.
        feed.raise({ AccountEvent::Kind::InitialSession, false, std::nullopt });
        feed.raise({ AccountEvent::Kind::PasswordRecovery, true, std::nullopt });

        QList<AccountEvent::Kind> late;
        AccountSubscription second
            = feed.subscribe(&context, [&late](const AccountEvent &event) { late.append(event.kind); });
        // The late subscriber receives only the latest event, replayed while subscribing, not the
        // whole history.
        QCOMPARE(late, QList { AccountEvent::Kind::PasswordRecovery });

        // After cancel the second callback receives nothing more, while the first one still gets
        // SignedOut.
        second.cancel();
        feed.raise({ AccountEvent::Kind::SignedOut, false, std::nullopt });
        QCOMPARE(late.size(), 1);
        QCOMPARE(early,
            (QList { AccountEvent::Kind::InitialSession, AccountEvent::Kind::PasswordRecovery,
                AccountEvent::Kind::SignedOut }));
    }

    void brokenCredentialStoreFallsBackToMemory()
    {
        auto broken = std::make_unique<BrokenCredentialStore>();
        BrokenCredentialStore *primary = broken.get();
        // The wrapper takes ownership; primary stays a raw pointer, valid while store lives, so
        // the call count can be read at the end.
        FallbackCredentialStore store(std::move(broken));

        // The first read reaches the broken primary, gets Unavailable, and the wrapper answers
        // Missing and moves to memory from then on.
        const CredentialRead first = boundedWait(store.read(QStringLiteral("session")));
        QCOMPARE(first.status, CredentialRead::Status::Missing); // start signed out
        QVERIFY(store.isUsingMemory());
        QVERIFY(boundedWait(store.write(QStringLiteral("session"), QStringLiteral("kept for this run"))));
        QCOMPARE(
            boundedWait(store.read(QStringLiteral("session"))).value, QStringLiteral("kept for this run"));
        QVERIFY(boundedWait(store.remove(QStringLiteral("session"))));
        QCOMPARE(boundedWait(store.read(QStringLiteral("session"))).status, CredentialRead::Status::Missing);
        QCOMPARE(primary->calls, 1); // not asked again once it failed
    }

    // Without a keyring the session lives in a private file, replaced whole; a file that others could
    // read or that another user owns is not trusted.
    void fileCredentialStoreKeepsAPrivateFile()
    {
        // QTemporaryDir removes the folder and everything in it when the test ends.
        QTemporaryDir home;
        // The intermediate folders do not exist yet; the store has to create them.
        const QString path = home.filePath(QStringLiteral("state/rapiko-file/credentials"));
        FileCredentialStore store(path);
        QCOMPARE(boundedWait(store.read(QStringLiteral("session"))).status, CredentialRead::Status::Missing);
        QVERIFY(
            boundedWait(store.write(QStringLiteral("session"), QStringLiteral("{\"refresh_token\":\"r\"}"))));
        QVERIFY(boundedWait(store.write(QStringLiteral("verifier"), QStringLiteral("v"))));

        // Zero-initialised buffers for stat on the file and on its folder.
        struct stat file
        {
        };
        struct stat folder
        {
        };
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &file), 0);
        QCOMPARE(::stat(QFile::encodeName(home.filePath(QStringLiteral("state/rapiko-file"))).constData(),
                     &folder),
            0);
        // Only the permission bits are compared: owner read and write for the file, owner read,
        // write and search for the folder.
        QCOMPARE(file.st_mode & 0777, 0600u);
        QCOMPARE(folder.st_mode & 0777, 0700u);
        QCOMPARE(
            QDir(home.filePath(QStringLiteral("state/rapiko-file"))).entryList(QDir::Files | QDir::Hidden),
            QStringList { QStringLiteral("credentials") }); // no half-written copy left beside it

        // A second store on the same path plays a later run and must read what the first one
        // wrote.
        FileCredentialStore nextRun(path);
        QCOMPARE(boundedWait(nextRun.read(QStringLiteral("session"))).value,
            QStringLiteral("{\"refresh_token\":\"r\"}"));
        QVERIFY(boundedWait(nextRun.remove(QStringLiteral("session"))));
        QCOMPARE(
            boundedWait(nextRun.read(QStringLiteral("session"))).status, CredentialRead::Status::Missing);
        // Removing one key leaves the others: the file holds several entries.
        QCOMPARE(boundedWait(nextRun.read(QStringLiteral("verifier"))).value, QStringLiteral("v"));

        // Once others can read the file, reads answer Unavailable and writes fail.
        QVERIFY(QFile::setPermissions(
            path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
        QCOMPARE(boundedWait(nextRun.read(QStringLiteral("verifier"))).status,
            CredentialRead::Status::Unavailable);
        QVERIFY(!boundedWait(nextRun.write(QStringLiteral("session"), QStringLiteral("s"))));
        // Owner-only permissions are restored so the next check isolates ownership.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // Giving the file to another owner needs root, so the ownership case runs only then.
        if (::getuid() == 0) {
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 4242, 4242), 0);
            QCOMPARE(boundedWait(nextRun.read(QStringLiteral("verifier"))).status,
                CredentialRead::Status::Unavailable);
        }
        // A symbolic link to the file; a store opened through it gets Unavailable.
        QVERIFY(QFile::link(path, home.filePath(QStringLiteral("elsewhere"))));
        FileCredentialStore throughLink(home.filePath(QStringLiteral("elsewhere")));
        QCOMPARE(boundedWait(throughLink.read(QStringLiteral("verifier"))).status,
            CredentialRead::Status::Unavailable);
    }

    // A session kept in the file while no keyring answered goes into the keyring at the first run that
    // finds one, and leaves the file.
    void sessionInFileMovesIntoTheKeyring()
    {
        QTemporaryDir home;
        const QString path = home.filePath(QStringLiteral("credentials"));
        // The second store is the file used whenever the primary keyring fails.
        FallbackCredentialStore withoutKeyring(
            std::make_unique<BrokenCredentialStore>(), std::make_unique<FileCredentialStore>(path));
        // Nothing has been written yet, so nothing is kept in the file.
        QVERIFY(!withoutKeyring.keepsInFile());
        QVERIFY(boundedWait(withoutKeyring.write(QStringLiteral("session"), QStringLiteral("s1"))));
        // With the keyring broken, the session written here went to the file.
        QVERIFY(withoutKeyring.keepsInFile());

        // A new wrapper with a broken keyring reads the session back from the file.
        FallbackCredentialStore nextRunWithout(
            std::make_unique<BrokenCredentialStore>(), std::make_unique<FileCredentialStore>(path));
        QCOMPARE(boundedWait(nextRunWithout.read(QStringLiteral("session"))).value, QStringLiteral("s1"));

        auto keyring = std::make_unique<MemoryCredentialStore>();
        MemoryCredentialStore *keyringEntries = keyring.get();
        FallbackCredentialStore withKeyring(std::move(keyring), std::make_unique<FileCredentialStore>(path));
        // With a working keyring, the read copies the file's session into it and deletes the file.
        QCOMPARE(boundedWait(withKeyring.read(QStringLiteral("session"))).value, QStringLiteral("s1"));
        QCOMPARE(keyringEntries->entries().value(QStringLiteral("session")), QStringLiteral("s1"));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!withKeyring.keepsInFile());

        // A keyring that has its own, newer session keeps it; the file's is dropped.
        FileCredentialStore leftOver(path);
        // A stale file is recreated while the keyring holds s2; the read returns the keyring's
        // value and removes the file again.
        QVERIFY(boundedWait(leftOver.write(QStringLiteral("session"), QStringLiteral("old"))));
        keyringEntries->set(QStringLiteral("session"), QStringLiteral("s2"));
        QCOMPARE(boundedWait(withKeyring.read(QStringLiteral("session"))).value, QStringLiteral("s2"));
        QVERIFY(!QFile::exists(path));
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is defined in this source file.
QTEST_GUILESS_MAIN(TestAccountPieces)
#include "tst_accountpieces.moc"
