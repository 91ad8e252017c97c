// The account client against the local account service running as a real process on loopback.

#include "accountclient.h"
#include "boundedwait.h"
#include "localaccountservice.h"
#include "memorycredentialstore.h"
#include "sharedcredentialstore.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace Rapiko;
using Kind = AccountEvent::Kind;

namespace {

// The password every account in these tests is created with; cleanupTestCase checks that no logged
// message contains it.
const QString password = QStringLiteral("correct horse 1");

// Every message logged while the tests run, passed on to the test framework's own handler.
QStringList loggedMessages;
// Holds the handler that was active before keepMessage, so messages still reach the test output
// and cleanupTestCase can reinstall it; keepMessage calls it without a check, so it must be set
// before any message is logged.
QtMessageHandler testFrameworkHandler = nullptr;
// Records each message before passing it on, so the whole run's output can be scanned once at the
// end.
void keepMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    loggedMessages.append(message);
    testFrameworkHandler(type, context, message);
}

// Every event the client raises, from the moment of subscribing.
class EventLog
{
public:
    // Subscribes on construction, so events raised before the log exists are missing, apart from
    // what the client hands a late subscriber (see storedSessionIsCurrentRightAfterRestore).
    explicit EventLog(AccountClient &client)
        : m_subscription(
            client.subscribe(&m_context, [this](const AccountEvent &event) { events.append(event); }))
    { }
    // Reduces the log to event kinds in arrival order, which is what most checks compare.
    QList<Kind> kinds() const
    {
        QList<Kind> result;
        for (const AccountEvent &event : events)
            result.append(event.kind);
        return result;
    }
    // True once the kind has arrived at least once; paired with QTRY_VERIFY to wait for events
    // raised later from the event loop.
    bool has(Kind kind) const { return kinds().contains(kind); }
    QList<AccountEvent> events;

private:
    // Declared after events and before m_subscription, so the subscription is destroyed first,
    // then its context, and only then the list the callback appends to.
    QObject m_context;
    AccountSubscription m_subscription;
};

} // namespace

// Runs the client against two local account services started once for the whole run, one requiring
// e-mail confirmation and one not; init() gives each test an empty machine credential store.
class TestAccountClient : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    // Connected to AccountClient::handleLink in signUpConfirmedThroughTheEmailLink, so a link
    // arrives through a signal connection rather than a direct call.
    void linkReceived(const QUrl &link);

private:
    std::unique_ptr<LocalAccountService> m_confirming; // sign-ups need the e-mail link
    std::unique_ptr<LocalAccountService> m_open; // sign-ups are signed in at once
    MemoryCredentialStore m_machine; // the credential store of the current test's machine
    // Counter behind newEmail; keeps addresses unique across all tests, since both services are
    // shared by every test.
    int m_accounts = 0;

    // Every client built here shares m_machine, so a second client in the same test finds what the
    // first stored, as an app started again would.
    std::unique_ptr<AccountClient> client(const QUrl &service)
    {
        AccountClientConfig config;
        config.projectUrl = service;
        config.publishableKey = QStringLiteral(RAPIKO_SUPABASE_KEY);
        config.requestTimeout = std::chrono::seconds(10);
        return std::make_unique<AccountClient>(config, std::make_unique<SharedCredentialStore>(m_machine));
    }

    QString newEmail() { return QStringLiteral("user%1@example.com").arg(++m_accounts); }

    // A confirmed account on the open service, signed in on a client of its own and then signed out locally.
    QString openAccount()
    {
        const QString email = newEmail();
        // A throwaway store, so this sign-up leaves nothing in m_machine and the test's own client
        // starts signed out.
        MemoryCredentialStore elsewhere;
        AccountClientConfig config;
        config.projectUrl = m_open->url();
        config.publishableKey = QStringLiteral(RAPIKO_SUPABASE_KEY);
        AccountClient other(config, std::make_unique<SharedCredentialStore>(elsewhere));
        const auto signedUp = boundedWait(other.signUp(email, password));
        // Only the open service signs up straight into a session; any other outcome stops the
        // whole run, since every caller needs the account.
        if (!signedUp || signedUp.value() != AccountClient::SignUpOutcome::SignedIn)
            qFatal("sign-up on the open service failed");
        return email;
    }

    // Returns the first stored value whose key ends in " session", or an empty string when there
    // is none.
    QString storedSessionText() const
    {
        for (auto it = m_machine.entries().begin(); it != m_machine.entries().end(); ++it) {
            if (it.key().endsWith(QLatin1StringView(" session")))
                return it.value();
        }
        return {};
    }

    // Edits the stored session JSON through change and writes it back under the same key; QFAIL
    // returns from this helper, not from the calling test, which is still recorded as failed.
    void rewriteStoredSession(const std::function<void(QJsonObject &)> &change)
    {
        for (auto it = m_machine.entries().begin(); it != m_machine.entries().end(); ++it) {
            if (it.key().endsWith(QLatin1StringView(" session"))) {
                // Stored text that is not a JSON object gives an empty object, so change then
                // starts from nothing.
                QJsonObject json = QJsonDocument::fromJson(it.value().toUtf8()).object();
                change(json);
                m_machine.set(it.key(), QString::fromUtf8(QJsonDocument(json).toJson()));
                return;
            }
        }
        QFAIL("no stored session");
    }

private Q_SLOTS:
    // Installs the hook first, so every message of the run is scanned at the end.
    void initTestCase()
    {
        testFrameworkHandler = qInstallMessageHandler(keepMessage);
        // The confirming service answers a sign-up with a mail carrying a link; the open one signs
        // up straight into a session.
        m_confirming = std::make_unique<LocalAccountService>(QStringList { "--confirm-email", "on" });
        m_open = std::make_unique<LocalAccountService>(QStringList { "--confirm-email", "off" });
        QVERIFY(m_confirming->isRunning());
        QVERIFY(m_open->isRunning());
    }

    // An empty machine store per test keeps sessions and verifiers from earlier tests out.
    void init() { m_machine = MemoryCredentialStore(); }

    // The framework's handler is restored first, so messages produced while reporting here are not
    // appended to the list being scanned.
    void cleanupTestCase()
    {
        qInstallMessageHandler(testFrameworkHandler);
        // Fails on any logged message containing the password, the text "eyJ" or "refresh_token",
        // printing that message.
        for (const QString &message : std::as_const(loggedMessages)) {
            QVERIFY2(!message.contains(password) && !message.contains(QLatin1StringView("eyJ")),
                qPrintable(message));
            QVERIFY2(!message.contains(QLatin1StringView("refresh_token")), qPrintable(message));
        }
    }

    void signUpConfirmedThroughTheEmailLink()
    {
        auto accounts = client(m_confirming->url());
        EventLog log(*accounts);
        const QString email = newEmail();
        // The confirming service answers with a mail, so there is no session yet.
        const auto signedUp = boundedWait(accounts->signUp(email, password));
        QVERIFY(signedUp);
        QCOMPARE(signedUp.value(), AccountClient::SignUpOutcome::ConfirmationSent);
        QVERIFY(!accounts->hasSession());

        const QJsonObject mail = m_confirming->newestMail(email);
        QCOMPARE(mail[QLatin1StringView("type")].toString(), QStringLiteral("signup"));
        // followToApp turns the mail's link into the app link, which must carry a code query
        // parameter.
        const QUrl appLink = LocalAccountService::followToApp(mail[QLatin1StringView("link")].toString());
        QVERIFY2(appLink.toString().startsWith(QStringLiteral("vuvuzeziro://login-callback/?code=")),
            qPrintable(appLink.toString()));

        // Delivered the way the link-reception feed delivers it.
        connect(this, &TestAccountClient::linkReceived, accounts.get(), &AccountClient::handleLink);
        Q_EMIT linkReceived(appLink);
        // handleLink runs from the signal, so the session appears asynchronously; QTRY_VERIFY
        // keeps the event loop turning until it does.
        QTRY_VERIFY(accounts->hasSession());
        QCOMPARE(accounts->currentUser()->email, email);
        QCOMPARE(log.kinds(), QList { Kind::SignedIn });
        // Stored for the next run; the spent verifier is gone.
        QVERIFY(storedSessionText().contains(email));
        QCOMPARE(m_machine.entries().size(), 1);

        // The code was single use: the same link again changes nothing and reports an error.
        boundedWait(accounts->handleLink(appLink));
        // Only the last event is checked: the repeated exchange appends an Error after SignedIn
        // and leaves the session in place.
        QCOMPARE(log.kinds().last(), Kind::Error);
        QVERIFY(accounts->hasSession());
    }

    void signInAndWrongPassword()
    {
        const QString email = openAccount();
        auto accounts = client(m_open->url());
        EventLog log(*accounts);

        // A refused password is an account error carrying the service's message and raises no
        // event; only the later success raises SignedIn.
        const auto wrong = boundedWait(accounts->signInWithPassword(email, QStringLiteral("not it")));
        QVERIFY(!wrong);
        QVERIFY(wrong.error().isAccountError());
        QCOMPARE(wrong.error().message, QStringLiteral("Invalid login credentials"));
        QVERIFY(!accounts->hasSession());
        QVERIFY(log.kinds().isEmpty());

        QVERIFY(boundedWait(accounts->signInWithPassword(email, password)));
        QVERIFY(accounts->hasSession());
        QCOMPARE(log.kinds(), QList { Kind::SignedIn });
        QVERIFY(!storedSessionText().isEmpty());
    }

    void storedSessionIsCurrentRightAfterRestore()
    {
        const QString email = openAccount();
        // This client is a temporary destroyed at the end of the statement; its session lives on
        // only in m_machine.
        QVERIFY(boundedWait(client(m_open->url())->signInWithPassword(email, password)));

        auto nextRun = client(m_open->url());
        boundedWait(nextRun->restore());
        QVERIFY(nextRun->hasSession());
        QCOMPARE(nextRun->currentUser()->email, email);
        EventLog log(*nextRun); // joins late: gets the initial-session event first
        QCOMPARE(log.kinds(), QList { Kind::InitialSession });
        // The event's hasSession tells a late subscriber whether the starting state is signed in.
        QVERIFY(log.events.first().hasSession);
    }

    void expiredStoredSessionIsRefreshed()
    {
        const QString email = openAccount();
        QVERIFY(boundedWait(client(m_open->url())->signInWithPassword(email, password)));
        const QString before = storedSessionText();
        // Putting expires_at ten seconds in the past makes the stored session already expired when
        // the next run restores it.
        rewriteStoredSession([](QJsonObject &json) {
            json[QStringLiteral("expires_at")] = QDateTime::currentSecsSinceEpoch() - 10;
        });

        auto nextRun = client(m_open->url());
        // Subscribed before restore, so the refresh started by it is observed.
        EventLog log(*nextRun);
        boundedWait(nextRun->restore());
        QVERIFY(nextRun->hasSession());
        QTRY_VERIFY(log.has(Kind::TokenRefreshed));
        // A refreshed session must run past the next minute, and the stored text must have
        // changed.
        QVERIFY(nextRun->currentSession()->expiresAt > QDateTime::currentSecsSinceEpoch() + 60);
        QVERIFY(storedSessionText() != before);
    }

    void refusedRefreshSignsOut()
    {
        const QString email = openAccount();
        QVERIFY(boundedWait(client(m_open->url())->signInWithPassword(email, password)));
        rewriteStoredSession([](QJsonObject &json) {
            json[QStringLiteral("expires_at")] = QDateTime::currentSecsSinceEpoch() - 10;
            // A refresh token the service does not recognize, so the refresh is refused.
            json[QStringLiteral("refresh_token")] = QStringLiteral("abcdefabcdef");
        });

        auto nextRun = client(m_open->url());
        EventLog log(*nextRun);
        boundedWait(nextRun->restore());
        QVERIFY(nextRun->hasSession()); // the home shows first
        // A refused refresh ends the session: SignedOut is raised and the stored session is
        // removed.
        QTRY_VERIFY(log.has(Kind::SignedOut));
        QVERIFY(!nextRun->hasSession());
        QVERIFY(storedSessionText().isEmpty());
    }

    void unreachableServiceKeepsTheRestoredSession()
    {
        const QString email = openAccount();
        QVERIFY(boundedWait(client(m_open->url())->signInWithPassword(email, password)));
        rewriteStoredSession([](QJsonObject &json) {
            json[QStringLiteral("expires_at")] = QDateTime::currentSecsSinceEpoch() - 10;
        });
        // Keys follow the project address, so the session is copied to the dead address's key.
        QTcpServer closed;
        // Listening and then closing yields a loopback port nothing listens on, so connections are
        // refused.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        QUrl dead(QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
        closed.close();
        const QString text = storedSessionText();
        // Clears the store so only the copy under the dead address's key remains.
        m_machine = MemoryCredentialStore();
        m_machine.set(dead.toString() + QStringLiteral(" session"), text);

        auto nextRun = client(dead);
        EventLog log(*nextRun);
        boundedWait(nextRun->restore());
        QTRY_VERIFY(log.has(Kind::Error));
        // A refresh that gets no answer reports NoAnswer yet keeps both the in-memory and the
        // stored session, unlike a refused refresh.
        QCOMPARE(log.events.last().error->kind, AccountError::Kind::NoAnswer);
        QVERIFY(nextRun->hasSession());
        QVERIFY(!storedSessionText().isEmpty());
    }

    void recoveryLinkEndsInPasswordRecovery()
    {
        const QString email = openAccount();
        auto accounts = client(m_open->url());
        // Requesting recovery both sends the mail and leaves in m_machine what the later exchange
        // needs.
        QVERIFY(boundedWait(accounts->resetPasswordForEmail(email)));
        const QJsonObject mail = m_open->newestMail(email);
        QCOMPARE(mail[QLatin1StringView("type")].toString(), QStringLiteral("recovery"));
        const QUrl appLink = LocalAccountService::followToApp(mail[QLatin1StringView("link")].toString());

        // The link opened after a restart: the verifier came from the credential store.
        auto nextRun = client(m_open->url());
        boundedWait(nextRun->restore());
        boundedWait(nextRun->handleLink(appLink));
        // Subscribed only after the link is handled, yet PasswordRecovery is the sole kind
        // expected, so a late subscriber is handed that state rather than InitialSession.
        EventLog log(*nextRun);
        QCOMPARE(log.kinds(), QList { Kind::PasswordRecovery });
        QVERIFY(nextRun->hasSession());

        const QString newPassword = QStringLiteral("a brand new one");
        QVERIFY(boundedWait(nextRun->updatePassword(newPassword)));
        // The change raises UserUpdated; a fresh client then proves the service accepts the new
        // password.
        QCOMPARE(log.kinds().last(), Kind::UserUpdated);
        QVERIFY(boundedWait(client(m_open->url())->signInWithPassword(email, newPassword)));
    }

    void replacedOrMissingVerifierMakesNoSession()
    {
        const QString email = openAccount();
        auto accounts = client(m_open->url());
        QVERIFY(boundedWait(accounts->resetPasswordForEmail(email)));
        const QUrl firstLink = LocalAccountService::followToApp(
            m_open->newestMail(email)[QLatin1StringView("link")].toString());
        QVERIFY(boundedWait(accounts->resetPasswordForEmail(email))); // replaces the verifier

        EventLog log(*accounts);
        // The first link's code belongs to the replaced verifier, so the exchange fails with one
        // Error and no session.
        boundedWait(accounts->handleLink(firstLink));
        QVERIFY(!accounts->hasSession());
        QCOMPARE(log.kinds(), QList { Kind::Error });

        // Another machine has no verifier at all.
        MemoryCredentialStore otherMachine;
        // Same configuration with an empty store: with no verifier at all the client fails with
        // SessionMissing.
        AccountClient elsewhere(accounts->config(), std::make_unique<SharedCredentialStore>(otherMachine));
        EventLog elsewhereLog(elsewhere);
        const QUrl secondLink = LocalAccountService::followToApp(
            m_open->newestMail(email)[QLatin1StringView("link")].toString());
        boundedWait(elsewhere.handleLink(secondLink));
        QVERIFY(!elsewhere.hasSession());
        QCOMPARE(elsewhereLog.kinds(), QList { Kind::Error });
        QCOMPARE(elsewhereLog.events.first().error->kind, AccountError::Kind::SessionMissing);
    }

    void newerRequestDuringAnExchangeKeepsItsVerifier()
    {
        const QString email = openAccount();
        auto accounts = client(m_open->url());
        QVERIFY(boundedWait(accounts->resetPasswordForEmail(email)));
        const QUrl firstLink = LocalAccountService::followToApp(
            m_open->newestMail(email)[QLatin1StringView("link")].toString());

        // Started but not awaited, so this exchange is in flight while a second recovery request
        // stores a newer verifier.
        auto exchanging = accounts->handleLink(firstLink); // waits for the service's answer
        QVERIFY(boundedWait(accounts->resetPasswordForEmail(email)));
        // Finishes the older exchange; its outcome is not checked, only that it leaves the newer
        // verifier alone.
        boundedWait(std::move(exchanging));
        const QUrl secondLink = LocalAccountService::followToApp(
            m_open->newestMail(email)[QLatin1StringView("link")].toString());
        QVERIFY(secondLink != firstLink);

        EventLog log(*accounts);
        boundedWait(accounts->handleLink(secondLink));
        // The newer verifier survived the older exchange finishing, so the second link still
        // yields PasswordRecovery.
        QCOMPARE(log.kinds().last(), Kind::PasswordRecovery);
    }

    void errorAndImplicitLinks()
    {
        const QString email = openAccount();
        auto accounts = client(m_open->url());
        EventLog log(*accounts);
        // An error link: error_description from the query becomes the event's message, with plus
        // signs read as spaces.
        boundedWait(accounts->handleLink(QUrl(QStringLiteral(
            "vuvuzeziro://login-callback/?error=access_denied&error_code=otp_expired"
            "&error_description=Email+link+is+invalid+or+has+expired#error=access_denied&sb="))));
        QCOMPARE(log.kinds(), QList { Kind::Error });
        QCOMPARE(log.events.last().error->message, QStringLiteral("Email link is invalid or has expired"));

        // No code, token or error: the link is ignored and raises no event, so the count stays at
        // one.
        boundedWait(accounts->handleLink(QUrl(QStringLiteral("vuvuzeziro://login-callback/?type=signup"))));
        QCOMPARE(log.events.size(), 1); // not an account link

        // An access token without the other fragment fields a session needs is reported as
        // SessionMissing.
        boundedWait(accounts->handleLink(
            QUrl(QStringLiteral("vuvuzeziro://login-callback/#access_token=x&token_type=bearer"))));
        QCOMPARE(log.events.last().error->kind, AccountError::Kind::SessionMissing); // parts missing

        // An implicit-flow link, as resent confirmations of older services arrive.
        MemoryCredentialStore elsewhere;
        // A separate client signs in only to obtain real tokens for the hand-built fragment link
        // below.
        AccountClient source(accounts->config(), std::make_unique<SharedCredentialStore>(elsewhere));
        QVERIFY(boundedWait(source.signInWithPassword(email, password)));
        const AccountSession session = *source.currentSession();
        const QUrl implicit(
            QStringLiteral("vuvuzeziro://login-callback/#access_token=%1&expires_at=%2&expires_in=%3"
                           "&refresh_token=%4&sb=&token_type=bearer&type=recovery")
                .arg(session.accessToken)
                .arg(session.expiresAt)
                .arg(session.expiresIn)
                .arg(session.refreshToken));
        boundedWait(accounts->handleLink(implicit));
        QCOMPARE(log.kinds().last(), Kind::PasswordRecovery);
        QCOMPARE(accounts->currentUser()->email, email);
        QCOMPARE(accounts->currentSession()->refreshToken, session.refreshToken);

        // The same link with only the access token swapped; the client rejects it with an Error
        // and keeps the session it had.
        const QUrl forged = QUrl(implicit.toString().replace(session.accessToken, QStringLiteral("a.b.c")));
        boundedWait(accounts->handleLink(forged));
        QCOMPARE(log.kinds().last(), Kind::Error);
        QCOMPARE(accounts->currentSession()->accessToken, session.accessToken);
    }

    void signOutEndsTheLocalSessionFirst()
    {
        const QString email = openAccount();
        auto accounts = client(m_open->url());
        QVERIFY(boundedWait(accounts->signInWithPassword(email, password)));
        EventLog log(*accounts);

        // Not awaited yet: the local session, the SignedOut event and the stored entry must
        // already be gone when signOut hands back its task.
        auto signingOut = accounts->signOut();
        QVERIFY(!accounts->hasSession()); // before the service has answered
        QCOMPARE(log.kinds().last(), Kind::SignedOut);
        QVERIFY(m_machine.entries().isEmpty());
        QVERIFY(boundedWait(std::move(signingOut)));

        // The service no longer knows that session: signing it out again is no failure.
        QVERIFY(boundedWait(accounts->signInWithPassword(email, password)));
        // A second client signs the same account in on a store of its own.
        MemoryCredentialStore elsewhere;
        AccountClient other(accounts->config(), std::make_unique<SharedCredentialStore>(elsewhere));
        QVERIFY(boundedWait(other.signInWithPassword(email, password)));
        QVERIFY(boundedWait(other.signOut())); // global: ends the first client's session too
        // Signing out a session the service already ended still reports success.
        QVERIFY(boundedWait(accounts->signOut()));
    }

    void updatePasswordWithoutSessionIsAnAccountError()
    {
        // A fresh client with an empty store is signed out, so the update ends in an account
        // error.
        auto accounts = client(m_open->url());
        const auto result = boundedWait(accounts->updatePassword(QStringLiteral("whatever long")));
        QVERIFY(!result);
        QVERIFY(result.error().isAccountError());
    }

    void languageRow()
    {
        const QString email = openAccount();
        auto accounts = client(m_open->url());
        // Reading without a session fails with SessionMissing; storeLanguage returns nothing, so
        // signed out it can only be checked for raising nothing.
        QCOMPARE(boundedWait(accounts->readLanguage()).error().kind, AccountError::Kind::SessionMissing);
        accounts->storeLanguage(true); // signed out: nothing to do, nothing raised

        QVERIFY(boundedWait(accounts->signInWithPassword(email, password)));
        auto none = boundedWait(accounts->readLanguage());
        QVERIFY(none);
        // A signed-in account with no stored language reads back as an empty optional, which is
        // success, not an error.
        QVERIFY(!none.value().has_value());

        accounts->storeLanguage(true);
        // storeLanguage(true) is read back as "en" and false as "id"; QTRY_COMPARE rereads until
        // the write has landed.
        QTRY_COMPARE(boundedWait(accounts->readLanguage()).value().value_or(QString()), QStringLiteral("en"));
        accounts->storeLanguage(false); // merged into the same row, not a second one
        QTRY_COMPARE(boundedWait(accounts->readLanguage()).value().value_or(QString()), QStringLiteral("id"));
    }

    void tokenIsRenewedBeforeItRunsOut()
    {
        // A service started with a short token expiry on its command line, so renewal must happen
        // within the ten-second wait below.
        LocalAccountService shortLived({ "--confirm-email", "off", "--jwt-expiry", "4" });
        QVERIFY(shortLived.isRunning());
        auto accounts = client(shortLived.url());
        // The open setting means sign-up returns with a session straight away.
        QVERIFY(boundedWait(accounts->signUp(newEmail(), password)));
        const QString first = accounts->currentSession()->accessToken;
        EventLog log(*accounts);
        QTRY_VERIFY_WITH_TIMEOUT(log.has(Kind::TokenRefreshed), 10000);
        QVERIFY(accounts->currentSession()->accessToken != first);
        // The renewed token is written to m_machine as well.
        QVERIFY(storedSessionText().contains(accounts->currentSession()->accessToken));
    }
};

// Runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(TestAccountClient)
#include "tst_accountclient.moc"
