// Answers the local account service never gives, from a loopback stub: each ends in a typed failure.

#include "accountclient.h"
#include "boundedwait.h"
#include "memorycredentialstore.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace Rapiko;

namespace {

// Reads each request's head and answers with a fixed reply, or holds the request until the test answers it.
class StubService : public QTcpServer
{
public:
    // An empty reply means hold: such requests wait in m_held until answerHeld. A request counts
    // as complete at the blank line ending its head; the body is never waited for.
    explicit StubService(QByteArray reply)
        : m_reply(std::move(reply))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Takes every pending connection, since one newConnection signal can stand for
            // several.
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray data = socket->readAll();
                    // m_received keeps every byte from all connections for tests to search;
                    // m_requests keeps each socket's own bytes so its head end can be found.
                    m_received += data;
                    m_requests[socket] += data;
                    // A held socket is answered only by answerHeld, so later data on it is ignored
                    // here.
                    if (!m_requests[socket].contains("\r\n\r\n") || m_held.contains(socket))
                        return;
                    if (m_reply.isEmpty()) {
                        m_held.append(socket);
                        return;
                    }
                    socket->write(m_reply);
                    // Closing after the write matches the Connection: close header; the
                    // disconnected handler then deletes the socket.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QByteArray received() const { return m_received; }
    void setReply(QByteArray reply) { m_reply = std::move(reply); }
    qsizetype heldCount() const { return m_held.size(); }

    // A held socket may already have been deleted after its disconnect; its QPointer is then null
    // and the entry is skipped.
    void answerHeld(const QByteArray &reply)
    {
        for (const QPointer<QTcpSocket> &socket : std::as_const(m_held)) {
            if (socket) {
                socket->write(reply);
                socket->disconnectFromHost();
            }
        }
        m_held.clear();
    }

private:
    QByteArray m_reply;
    QByteArray m_received;
    QHash<QTcpSocket *, QByteArray> m_requests;
    QList<QPointer<QTcpSocket>> m_held;
};

// Builds a full HTTP/1.1 response whose Content-Length is the body's byte count; a two-byte body
// gives Content-Length: 2.
QByteArray httpReply(const QByteArray &status, const QByteArray &type, const QByteArray &body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type
        + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Short limits keep the fault tests quick: a request times out after 500 ms and the language retry
// interval is 50 ms. Without a store, a fresh in-memory one is used.
std::unique_ptr<AccountClient> clientFor(quint16 port, std::unique_ptr<CredentialStore> store = nullptr)
{
    AccountClientConfig config;
    config.languageRetryInterval = std::chrono::milliseconds(50);
    config.projectUrl = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    config.publishableKey = QStringLiteral("sb_publishable_test-key");
    config.requestTimeout = std::chrono::milliseconds(500);
    return std::make_unique<AccountClient>(
        config, store ? std::move(store) : std::make_unique<MemoryCredentialStore>());
}

} // namespace

// Each test starts its own StubService on a loopback port and points a client at it, so every
// answer and its timing is under the test's control.
class TestAccountFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a stub reply with the error kind sign-in must end in; the message is compared
    // only when given.
    void answers_data()
    {
        QTest::addColumn<QByteArray>("reply"); // empty: never answers
        QTest::addColumn<AccountError::Kind>("kind");
        QTest::addColumn<QString>("message"); // checked for the service's own errors only

        const QByteArray json = "application/json";
        // With no reply the stub holds the request, so the client's 500 ms timeout gives TimedOut.
        QTest::newRow("no answer past the timeout")
            << QByteArray() << AccountError::Kind::TimedOut << QString();
        QTest::newRow("HTTP 500") << httpReply("500 Internal Server Error", json,
            R"({"code":"unexpected_failure","message":"Unexpected failure"})")
                                  << AccountError::Kind::ServerFailure << QString();
        // A 5xx counts as a server failure whatever the body type.
        QTest::newRow("HTTP 502 from a proxy")
            << httpReply("502 Bad Gateway", "text/html", "<html>bad</html>")
            << AccountError::Kind::ServerFailure << QString();
        QTest::newRow("malformed JSON") << httpReply("200 OK", json, R"({"access_token":"a",)")
                                        << AccountError::Kind::BadResponse << QString();
        // A 200 that is not JSON is a bad response, not a success.
        QTest::newRow("HTML page with 200")
            << httpReply("200 OK", "text/html", "<html><body>Sign in to the Wi-Fi</body></html>")
            << AccountError::Kind::BadResponse << QString();
        QTest::newRow("JSON without a session") << httpReply("200 OK", json, R"({"user":{"id":"u"}})")
                                                << AccountError::Kind::BadResponse << QString();
        // Valid JSON carrying a full session, padded past 10 MB, so its size alone must make it a
        // bad response.
        QTest::newRow("10 MB body") << httpReply("200 OK", json,
            R"({"access_token":"a","refresh_token":"r","expires_in":3600,"user":{"id":"u"},"pad":")"
                + QByteArray(10 * 1024 * 1024, 'x') + R"("})")
                                    << AccountError::Kind::BadResponse << QString();
        // A 404 with a non-JSON body is a bad response, not a refusal by the service.
        QTest::newRow("404 page of something else") << httpReply("404 Not Found", "text/html", "<h1>404</h1>")
                                                    << AccountError::Kind::BadResponse << QString();
        // Only the last three rows are the service's own errors: Refused, with the message taken
        // from message or, in the older shape, from error_description.
        QTest::newRow("service error, current shape")
            << httpReply("400 Bad Request", json,
                   R"({"code":"invalid_credentials","message":"Invalid login credentials"})")
            << AccountError::Kind::Refused << "Invalid login credentials";
        QTest::newRow("service error, OAuth shape of older services") << httpReply(
            "400 Bad Request", json, R"({"error":"invalid_grant","error_description":"Email not confirmed"})")
                                                                      << AccountError::Kind::Refused
                                                                      << "Email not confirmed";
        QTest::newRow("gateway without a key")
            << httpReply("401 Unauthorized", json, R"({"message":"No API key found in request","hint":"x"})")
            << AccountError::Kind::Refused << "No API key found in request";
    }

    void answers()
    {
        QFETCH(QByteArray, reply);
        QFETCH(AccountError::Kind, kind);
        QFETCH(QString, message);
        StubService stub(reply);
        QVERIFY(stub.listen(QHostAddress::LocalHost));
        auto accounts = clientFor(stub.serverPort());

        const auto result
            = boundedWait(accounts->signInWithPassword(QStringLiteral("a@b.co"), QStringLiteral("pw")));
        QVERIFY(!result);
        QCOMPARE(result.error().kind, kind);
        // isAccountError must be true exactly for Refused in these rows.
        QCOMPARE(result.error().isAccountError(), kind == AccountError::Kind::Refused);
        if (!message.isEmpty())
            QCOMPARE(result.error().message, message);
        QVERIFY(!result.error().message.isEmpty()); // "Account error: " is followed by something
        QVERIFY(!accounts->hasSession());

        // The key rides on every request, and the error format asked for is the current one.
        QVERIFY(stub.received().contains("apikey: sb_publishable_test-key"));
        QVERIFY(stub.received().contains("X-Supabase-Api-Version: 2024-01-01"));
    }

    void refreshAnsweredAfterSignOutIsDropped()
    {
        // Every request is held, so the refresh and the sign-out call stay unanswered until
        // answerHeld.
        StubService stub({}); // holds every request
        QVERIFY(stub.listen(QHostAddress::LocalHost));
        const QString project = QStringLiteral("http://127.0.0.1:%1").arg(stub.serverPort());
        auto machine = std::make_unique<MemoryCredentialStore>();
        // A session that expired ten seconds ago, under the project's key, so restore starts a
        // refresh.
        machine->set(project + QStringLiteral(" session"),
            QStringLiteral(
                R"({"access_token":"a.b.c","refresh_token":"old","expires_in":3600,"expires_at":%1,)"
                R"("user":{"id":"u1","email":"ana@example.com"}})")
                .arg(QDateTime::currentSecsSinceEpoch() - 10));
        auto accounts = clientFor(stub.serverPort(), std::move(machine));
        QSignalSpy refreshed(accounts.get(), &AccountClient::refreshFinished);

        boundedWait(accounts->restore()); // expired: the refresh is sent and held
        QVERIFY(accounts->hasSession());
        auto signingOut = accounts->signOut();
        // Two held requests: the refresh from restore and the sign-out's call to the service.
        QTRY_COMPARE(stub.heldCount(), 2);
        // Both get the same successful answer, so the refresh succeeds only after signOut has
        // already ended the session.
        stub.answerHeld(httpReply("200 OK", "application/json",
            R"({"access_token":"d.e.f","token_type":"bearer","expires_in":3600,"refresh_token":"new",)"
            R"("user":{"id":"u1","email":"ana@example.com"}})"));
        QVERIFY(boundedWait(std::move(signingOut)));
        // Counts refreshFinished if it already fired, else waits for it; the new tokens must not
        // bring the session back.
        QVERIFY(refreshed.count() > 0 || refreshed.wait(5000));
        QVERIFY(!accounts->hasSession());
    }

    // A language that does not reach the account is told once and written again in the background until
    // it does.
    void failedLanguageSaveIsToldOnceAndRetried()
    {
        // Every write fails with 503 until setReply changes the reply.
        StubService stub(httpReply("503 Service Unavailable", "application/json", "{}"));
        QVERIFY(stub.listen(QHostAddress::LocalHost));
        const QString project = QStringLiteral("http://127.0.0.1:%1").arg(stub.serverPort());
        auto machine = std::make_unique<MemoryCredentialStore>();
        // Expires an hour from now, so restore needs no refresh.
        machine->set(project + QStringLiteral(" session"),
            QStringLiteral(R"({"access_token":"a.b.c","refresh_token":"r","expires_in":3600,"expires_at":%1,)"
                           R"("user":{"id":"u1","email":"ana@example.com"}})")
                .arg(QDateTime::currentSecsSinceEpoch() + 3600));
        auto accounts = clientFor(stub.serverPort(), std::move(machine));
        QSignalSpy told(accounts.get(), &AccountClient::languageSaveFailed);
        boundedWait(accounts->restore());
        QVERIFY(accounts->hasSession());

        accounts->storeLanguage(true);
        // At least three POSTs show the save being retried in the background.
        QTRY_VERIFY(stub.received().count("POST /rest/v1/user_preferences") >= 3);
        accounts->storeLanguage(false); // a newer choice replaces the one being retried
        // Three or more failures so far, yet languageSaveFailed fired once, carrying ServerFailure
        // for the 503.
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.first().first().value<AccountError>().kind, AccountError::Kind::ServerFailure);

        // From here writes succeed with 201 and an empty body.
        stub.setReply(httpReply("201 Created", "application/json", ""));
        const qsizetype before = stub.received().count("POST /rest/v1/user_preferences");
        QTRY_VERIFY(stub.received().count("POST /rest/v1/user_preferences") > before);
        // The successful write carries the newer choice "id", not the retried one.
        QVERIFY(stub.received().contains(R"("language":"id")"));
        // Two quiet windows of 200 ms: the count taken after the first must not grow in the
        // second, so retrying stopped once the write succeeded.
        QTest::qWait(200);
        const qsizetype settled = stub.received().count("POST /rest/v1/user_preferences");
        QTest::qWait(200);
        QCOMPARE(stub.received().count("POST /rest/v1/user_preferences"), settled); // no more once written
        QCOMPARE(told.count(), 1);
    }

    void clockAheadOfTheServiceRenewsWithPauses()
    {
        // Every token the service hands out has, by this machine's clock, already run out.
        const QByteArray skewed = httpReply("200 OK", "application/json",
            QStringLiteral(
                R"({"access_token":"a.b.c","token_type":"bearer","expires_in":3600,"expires_at":%1,)"
                R"("refresh_token":"r","user":{"id":"u1"}})")
                .arg(QDateTime::currentSecsSinceEpoch() - 600)
                .toUtf8());
        StubService stub(skewed);
        QVERIFY(stub.listen(QHostAddress::LocalHost));
        auto accounts = clientFor(stub.serverPort());
        QSignalSpy refreshed(accounts.get(), &AccountClient::refreshFinished);
        QVERIFY(boundedWait(accounts->signInWithPassword(QStringLiteral("a@b.co"), QStringLiteral("pw"))));
        // Though the token is already due, no refresh happens within half a second of signing in.
        QVERIFY(!refreshed.wait(500));
        QCOMPARE(stub.received().count("grant_type=refresh_token"), 0);

        // Becoming active renews a token that is due at once; other state changes do nothing.
        accounts->applicationStateChanged(Qt::ApplicationInactive);
        QCOMPARE(refreshed.count(), 0);
        // Only the active state triggers a renewal, and exactly one refresh request reaches the
        // stub.
        accounts->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(refreshed.wait(5000));
        QCOMPARE(stub.received().count("grant_type=refresh_token"), 1);
    }

    void serviceStopped()
    {
        // A port freed right after listening, so connecting to it is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        auto accounts = clientFor(port);
        // Both calls finish, one after the other, before the loop starts, and each must fail the
        // same way.
        for (auto result :
            { boundedWait(accounts->signInWithPassword(QStringLiteral("a@b.co"), QStringLiteral("pw"))),
                boundedWait(accounts->resetPasswordForEmail(QStringLiteral("a@b.co"))) }) {
            QVERIFY(!result);
            // Nothing listens at the address: told apart from a network that cannot reach it.
            QCOMPARE(result.error().kind, AccountError::Kind::NoAnswer);
            // The error carries the project address that was tried.
            QCOMPARE(result.error().address, QStringLiteral("http://127.0.0.1:%1").arg(port));
        }
        // The session ends here even when the service cannot be told.
        QVERIFY(boundedWait(accounts->signOut()));
    }
};

// Runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(TestAccountFaults)
#include "tst_accountfaults.moc"
