// The program's own account service: which service a run uses, the local one started when nothing answers
// (the real service program on loopback), and what the user reads when it cannot be reached or a link
// cannot be used.

#include "accountauthdialogstate.h"
#include "accountclient.h"
#include "accountlink.h"
#include "accountservicesettings.h"
#include "appstate.h"
#include "linkproblemnotice.h"
#include "localaccountservice.h"
#include "localservicelauncher.h"
#include "memorycredentialstore.h"

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Rapiko;

namespace {

// One password serves every account these tests create; its length and digit appear chosen to pass
// the service's password rules, since every sign-up with it is expected to succeed.
const QString password = QStringLiteral("correct horse 1");

// A loopback port that was free a moment ago.
int freePort()
{
    // The probe is destroyed on return, which closes its listener, so the port it was given is
    // left unused for a launcher or service to take. On a listen failure the function returns 0.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return 0;
    return probe.serverPort();
}

// Sends a signal to the service listening on the port, found by its arguments: SIGKILL as a crash would end
// it, SIGSTOP as a hang would stall it.
bool killService(int port, int signal = SIGKILL)
{
    // /proc/<pid>/cmdline separates arguments with NUL bytes, so the pattern is "--port", NUL, the
    // number, NUL. For port 54321 it cannot match a process started with --port 543210 or --port
    // 5432, because the NUL on each side pins the whole argument.
    const QByteArray wanted = QByteArray("--port\0", 7) + QByteArray::number(port) + QByteArray(1, 0);
    // Only numeric entries are processes. Other folders under /proc fail toInt and are skipped by
    // the isPid check below.
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const int pid = entry.toInt(&isPid);
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (isPid && cmdline.open(QIODevice::ReadOnly)
            && cmdline.readAll().contains("rapiko_account_server")) {
            // The first readAll consumed the file, so the read position must return to the start
            // before the second read can see the arguments again.
            cmdline.seek(0);
            if (cmdline.readAll().contains(wanted))
                return ::kill(pid, signal) == 0;
        }
    }
    // No process of the account server has that port in its arguments, so no signal was sent.
    // Callers wrap this in QVERIFY, so a service that is not found fails the test.
    return false;
}

// Uses the numeric loopback address rather than a host name, matching how the port is probed and
// reached elsewhere in these tests.
QUrl loopback(int port)
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

} // namespace

// Several tests start real account server processes, through LocalServiceLauncher or
// LocalAccountService. They wait on coroutines with QCoro::waitFor, which runs the event loop
// until the result arrives.
class TestLocalService : public QObject
{
    Q_OBJECT

private:
    // A single data folder for the whole test case. Every launcher started by options() writes
    // there, so accounts outlive the process that created them and a restarted service still finds
    // them.
    QTemporaryDir m_data;

    // The program defaults to the account server built with the tests.
    // nothingAnswersNamesTheAddress passes a path that does not exist instead.
    LocalServiceLauncher::Options options(
        const QUrl &address, const QString &program = QStringLiteral(RAPIKO_ACCOUNT_SERVER))
    {
        // "--confirm-email off" lets a new account sign in at once without a link. That is why the
        // sign-up tests expect SignedIn and then a usable session.
        LocalServiceLauncher::Options result { address, QStringLiteral(RAPIKO_SUPABASE_KEY), program,
            { QStringLiteral("--confirm-email"), QStringLiteral("off"), QStringLiteral("--data-dir"),
                m_data.path() } };
        // The short probe timeout keeps the tests quick where the launcher checks whether
        // something already answers at the address before starting a service.
        result.probeTimeout = std::chrono::milliseconds(700);
        return result;
    }

    // A client of the address with the local service behind it, as the program builds it.
    std::unique_ptr<AccountClient> localClient(const QUrl &address, LocalServiceLauncher **launcher = nullptr,
        std::chrono::milliseconds requestTimeout = std::chrono::seconds(10))
    {
        AccountClientConfig config;
        config.projectUrl = address;
        config.publishableKey = QStringLiteral(RAPIKO_SUPABASE_KEY);
        config.requestTimeout = requestTimeout;
        // Each client gets a fresh in-memory credential store, so no session carries over from one
        // client to the next. Signing in again must go through the service.
        auto client = std::make_unique<AccountClient>(config, std::make_unique<MemoryCredentialStore>());
        auto *started = new LocalServiceLauncher(options(address));
        // The client takes the launcher. The first test shows the launcher, and the service it
        // started, ending with the client, so the raw pointer handed back through launcher is only
        // valid while the client lives.
        client->setLocalService(started);
        if (launcher)
            *launcher = started;
        return client;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_data.isValid()); }

    void settingsOutsideTheProgramWinOverTheBuild_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("userFile");
        QTest::addColumn<QString>("systemFile");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("local");

        const QString hosted
            = QStringLiteral("[AccountService]\nUrl=https://abc.supabase.co/\nKey=sb_publishable_abc\n");
        // With no variables and no files, the build's own address and key are used. A plain http
        // loopback address counts as local.
        QTest::newRow("build") << QStringList() << QString() << QString() << "http://127.0.0.1:54321"
                               << "build-key" << true;
        QTest::newRow("system file") << QStringList() << QString() << hosted << "https://abc.supabase.co"
                                     << "sb_publishable_abc" << false;
        QTest::newRow("user file over system file")
            << QStringList() << QStringLiteral("[AccountService]\nUrl=https://mine.supabase.co\nKey=mine\n")
            << hosted << "https://mine.supabase.co"
            << "mine" << false;
        QTest::newRow("environment over files")
            << QStringList { QStringLiteral("RAPIKO_SUPABASE_URL=http://localhost:6000"),
                   QStringLiteral("RAPIKO_SUPABASE_KEY=env-key") }
            << hosted << QString() << "http://localhost:6000"
            << "env-key" << true;
        // The ftp address is dropped and the build address comes back. No key variable is set, so
        // the build key stays too.
        QTest::newRow("an address that is not http is ignored")
            << QStringList { QStringLiteral("RAPIKO_SUPABASE_URL=ftp://example.org") } << QString()
            << QString() << "http://127.0.0.1:54321"
            << "build-key" << true;
        // Only the URL is overridden, so the key falls back to "build-key". The address is plain
        // http but not on this machine, so isLocal() is false.
        QTest::newRow("plain http off this machine is not local")
            << QStringList { QStringLiteral("RAPIKO_SUPABASE_URL=http://192.0.2.7:54321") } << QString()
            << QString() << "http://192.0.2.7:54321"
            << "build-key" << false;
    }

    void settingsOutsideTheProgramWinOverTheBuild()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, userFile);
        QFETCH(QString, systemFile);
        QTemporaryDir folder;
        QStringList files;
        // The user file is listed before the system file, and the "user file over system file" row
        // expects the user's values. So earlier files in the list take precedence.
        for (const auto &[name, text] : { std::pair { QStringLiteral("user.conf"), userFile },
                 std::pair { QStringLiteral("system.conf"), systemFile } }) {
            // An empty column means that file does not exist at all, rather than existing empty.
            if (text.isEmpty())
                continue;
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text.toUtf8());
            files.append(file.fileName());
        }
        // A fresh, empty QProcessEnvironment, so the settings see only the row's variables and
        // never the real environment of the test run.
        QProcessEnvironment variables;
        for (const QString &entry : environment)
            variables.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));

        const AccountServiceSettings settings = AccountServiceSettings::load(
            QUrl(QStringLiteral("http://127.0.0.1:54321")), QStringLiteral("build-key"), variables, files);
        QTEST(settings.projectUrl.toString(), "url");
        QTEST(settings.publishableKey, "key");
        QTEST(settings.isLocal(), "local");
    }

    // Nothing answers: the service is started, signs a new account in at once, and ends with its launcher;
    // the next start finds the account again.
    void serviceIsStartedWhenNothingAnswersAndAccountsPersist()
    {
        // Nothing listens on the fresh port, so the client's first request has to start the
        // service.
        const QUrl address = loopback(freePort());
        const QString email = QStringLiteral("first@example.com");
        {
            LocalServiceLauncher *launcher = nullptr;
            // The block below scopes client and launcher, so both, and the service they started,
            // are destroyed before the port is probed.
            auto client = localClient(address, &launcher);
            const auto signedUp = QCoro::waitFor(client->signUp(email, password));
            QVERIFY2(signedUp, qPrintable(signedUp ? QString() : signedUp.error().message));
            QCOMPARE(signedUp.value(), AccountClient::SignUpOutcome::SignedIn);
            QVERIFY(launcher->hasStartedService());
        }
        // The launcher went with its client, and the service with it.
        QTcpSocket socket;
        // A refused or timed-out connection shows that no process still listens on the port.
        socket.connectToHost(QHostAddress::LocalHost, quint16(address.port()));
        QVERIFY(!socket.waitForConnected(1000));

        // The new client starts its own service on the same port and the same data folder, so the
        // account signed up above can sign in with its password.
        auto again = localClient(address);
        const auto signedIn = QCoro::waitFor(again->signInWithPassword(email, password));
        QVERIFY2(signedIn, qPrintable(signedIn ? QString() : signedIn.error().message));
    }

    // A service that went away in the middle of a run is started again by the next request.
    void aServiceThatEndedIsStartedAgain()
    {
        const QUrl address = loopback(freePort());
        LocalServiceLauncher *launcher = nullptr;
        auto client = localClient(address, &launcher);
        QVERIFY(QCoro::waitFor(client->signUp(QStringLiteral("again@example.com"), password)));
        QVERIFY(client->hasSession());

        // Killed from outside, as a crash would end it.
        QTcpSocket probe;
        // Each try aborts the socket so it can connect afresh on the next poll. The lambda reports
        // true once nothing accepts the connection.
        const auto ended = [&] {
            probe.connectToHost(QHostAddress::LocalHost, quint16(address.port()));
            const bool answered = probe.waitForConnected(300);
            probe.abort();
            return !answered;
        };
        QVERIFY(killService(address.port()));
        // The killed process may still hold its socket for a moment, so QTRY_VERIFY polls until
        // the port is really closed.
        QTRY_VERIFY(ended());
        // The first request after the kill finds nothing answering and has to start the service
        // again. A successful answer shows it did.
        const auto language = QCoro::waitFor(client->readLanguage());
        QVERIFY2(language, qPrintable(language ? QString() : language.error().message));
        QVERIFY(launcher->hasStartedService());
    }

    // A service this program started that takes requests but never answers is told as not answering, not as
    // a network failure, and is replaced: the next request is answered.
    void aStalledServiceIsToldAndReplaced()
    {
        const QUrl address = loopback(freePort());
        LocalServiceLauncher *launcher = nullptr;
        // A three-second request timeout lets the stalled service be detected quickly instead of
        // after the default ten seconds.
        auto client = localClient(address, &launcher, std::chrono::seconds(3));
        QVERIFY(QCoro::waitFor(client->signUp(QStringLiteral("stalled@example.com"), password)));

        // No dependencies are passed, and the object serves only to switch the interface language
        // between the loop's two passes.
        AppState interfaceLanguage(nullptr, nullptr);
        for (const bool english : { true, false }) {
            // A stopped process keeps its listening socket, so connections are still accepted but
            // no answer ever comes. On the second pass this stops the replacement started in the
            // first pass, which listens on the same port.
            QVERIFY(killService(address.port(), SIGSTOP));
            interfaceLanguage.setLanguage(english);
            // A new dialog on each pass, so the error text of the first pass cannot be left over
            // in the second.
            AccountAuthDialogState dialog(client.get(), AccountAuthDialogState::SignIn, true);
            dialog.setEmail(QStringLiteral("stalled@example.com"));
            dialog.setPassword(password);
            QCoro::waitFor(dialog.runSubmit());
            QCOMPARE(dialog.error(),
                english ? QStringLiteral("The local account service is not answering")
                        : QStringLiteral("Layanan akun lokal tidak menjawab"));
            // The next request meets a fresh service.
            const auto language = QCoro::waitFor(client->readLanguage());
            // The answer comes from a newly started service. The stalled process has been
            // replaced, not woken up.
            QVERIFY2(language, qPrintable(language ? QString() : language.error().message));
            QVERIFY(launcher->hasStartedService());
        }
    }

    // Resending the confirmation is offered only where the service asks new accounts to confirm.
    void resendIsOfferedOnlyWhereConfirmationIsOn()
    {
        // Each pass runs its own service, so the confirmation setting of one pass cannot leak into
        // the other.
        for (const bool confirms : { true, false }) {
            LocalAccountService running({ QStringLiteral("--confirm-email"),
                confirms ? QStringLiteral("on") : QStringLiteral("off") });
            QVERIFY(running.isRunning());
            AccountClientConfig config;
            config.projectUrl = running.url();
            config.publishableKey = QStringLiteral(RAPIKO_SUPABASE_KEY);
            AccountClient client(config, std::make_unique<MemoryCredentialStore>());
            AccountAuthDialogState dialog(&client, AccountAuthDialogState::SignIn, true);
            QSignalSpy resendChanges(&dialog, &AccountAuthDialogState::resendShownChanged);
            // confirmsEmail() stays empty until the service has answered, so the test polls for
            // it.
            QTRY_VERIFY(client.confirmsEmail().has_value());
            QCOMPARE(*client.confirmsEmail(), confirms);
            // The button's binding hears the service's answer.
            QCOMPARE(resendChanges.count(), 1);
            QCOMPARE(dialog.resendShown(), confirms);
            // On the sign-up screen resend is hidden even where the service confirms email.
            dialog.switchScreen(AccountAuthDialogState::SignUp);
            QVERIFY(!dialog.resendShown());
        }
    }

    // A service of ours already there (the one scripts/run starts) is used as it is.
    void aRunningServiceIsUsedAsItIs()
    {
        // Started directly, not by a launcher, as an outside script would run it. The launcher
        // must only find and reuse it.
        LocalAccountService running({ QStringLiteral("--confirm-email"), QStringLiteral("off") });
        QVERIFY(running.isRunning());
        LocalServiceLauncher *launcher = nullptr;
        auto client = localClient(running.url(), &launcher);
        QVERIFY(QCoro::waitFor(client->signUp(QStringLiteral("shared@example.com"), password)));
        // The sign-up worked against the existing service, and the launcher reports that it
        // started nothing.
        QVERIFY(!launcher->hasStartedService());
    }

    // Another program holds the port: nothing is started and the user reads why.
    void anotherProgramOnThePortIsLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("answer");
        // An empty answer means connections are accepted and never written to. Otherwise every
        // read is met with the canned HTTP reply.
        QTest::newRow("silent") << QByteArray();
        QTest::newRow("another web service")
            << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    }

    void anotherProgramOnThePortIsLeftAlone()
    {
        QFETCH(QByteArray, answer);
        QTcpServer other;
        QVERIFY(other.listen(QHostAddress::LocalHost));
        // Pending connections are drained in a loop because several may arrive for one
        // newConnection signal.
        connect(&other, &QTcpServer::newConnection, &other, [&other, answer] {
            while (QTcpSocket *socket = other.nextPendingConnection()) {
                if (!answer.isEmpty())
                    connect(
                        socket, &QTcpSocket::readyRead, socket, [socket, answer] { socket->write(answer); });
            }
        });
        const QUrl address = loopback(other.serverPort());
        LocalServiceLauncher *launcher = nullptr;
        auto client = localClient(address, &launcher);
        AccountAuthDialogState dialog(client.get(), AccountAuthDialogState::SignIn, true);
        dialog.setEmail(QStringLiteral("someone@example.com"));
        dialog.setPassword(password);
        QCoro::waitFor(dialog.runSubmit());
        // Both a silent listener and a foreign web service count as another program: the port is
        // named and no service is started over it.
        QCOMPARE(dialog.error(),
            QStringLiteral(
                "Another program holds %1, so the local account service cannot start. Close that program "
                "and try again.")
                .arg(address.toString()));
        QVERIFY(!launcher->hasStartedService());
    }

    // Nothing answers and nothing can be started: the address is named, in both languages.
    void nothingAnswersNamesTheAddress()
    {
        const QUrl address = loopback(freePort());
        AccountClientConfig config;
        config.projectUrl = address;
        config.publishableKey = QStringLiteral(RAPIKO_SUPABASE_KEY);
        // plain has no launcher at all. missing has one whose program path points at a file that
        // does not exist, so its start fails.
        AccountClient plain(config, std::make_unique<MemoryCredentialStore>());
        AccountClient missing(config, std::make_unique<MemoryCredentialStore>());
        missing.setLocalService(
            new LocalServiceLauncher(options(address, m_data.filePath(QStringLiteral("none")))));

        AppState language(nullptr, nullptr);
        // Both clients must give the same text, so the user reads the address whether or not a
        // start was even tried.
        for (AccountClient *client : { &plain, &missing }) {
            for (const bool english : { true, false }) {
                language.setLanguage(english);
                AccountAuthDialogState dialog(client, AccountAuthDialogState::SignIn, true);
                dialog.setEmail(QStringLiteral("someone@example.com"));
                dialog.setPassword(password);
                QCoro::waitFor(dialog.runSubmit());
                QCOMPARE(dialog.error(),
                    (english ? QStringLiteral("Cannot reach the account service at %1")
                             : QStringLiteral("Tidak dapat menghubungi layanan akun di %1"))
                        .arg(address.toString()));
            }
        }
    }

    // Only the listeners of the port count, and their owners are what tells another user's service apart.
    void listenersOfAPortAreReadFromTheSocketTable()
    {
        // Rows in /proc/net/tcp form. The second row carries the same local address as the first
        // but belongs to 1001, and only 1000 is expected for 54321, so that row is not counted as
        // a listener. 8080 matches no row and gives an empty list.
        const QByteArray table = "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when "
                                 "retrnsmt   uid  timeout inode\n"
                                 "   0: 0100007F:D431 00000000:0000 0A 00000000:00000000 00:00000000 "
                                 "00000000  1000        0 1097 1\n"
                                 "   1: 0100007F:D431 0100007F:9C40 01 00000000:00000000 00:00000000 "
                                 "00000000  1001        0 1098 1\n"
                                 "   2: 00000000:0016 00000000:0000 0A 00000000:00000000 00:00000000 "
                                 "00000000     0        0 1099 1\n";
        QCOMPARE(LocalServiceLauncher::listenersOf(54321, table), QList<uint> { 1000 });
        QCOMPARE(LocalServiceLauncher::listenersOf(22, table), QList<uint> { 0 });
        QCOMPARE(LocalServiceLauncher::listenersOf(8080, table), QList<uint> {});
    }

    // Where no mail leaves the machine, the dialog says where the link is and offers to open that page.
    void theOutboxIsNamedWhereNoMailIsSent()
    {
        // Started without "--confirm-email off", so, as the comment says, a sign-up waits for its
        // link instead of signing in.
        LocalAccountService confirming; // sign-ups wait for their link
        QVERIFY(confirming.isRunning());
        AccountClientConfig config;
        config.projectUrl = confirming.url();
        config.publishableKey = QStringLiteral(RAPIKO_SUPABASE_KEY);
        // Setting mailOutbox is what makes the dialog speak of the outbox and offer its page as a
        // link.
        config.mailOutbox = confirming.url().resolved(QUrl(QStringLiteral("/outbox")));
        AccountClient client(config, std::make_unique<MemoryCredentialStore>());

        AccountAuthDialogState dialog(&client, AccountAuthDialogState::SignUp, true);
        dialog.setEmail(QStringLiteral("waiting@example.com"));
        dialog.setPassword(password);
        dialog.setConfirm(password);
        QCoro::waitFor(dialog.runSubmit());
        // A sign-up that waits for confirmation is reported as information, not as an error.
        QCOMPARE(dialog.error(), QString());
        QCOMPARE(dialog.info(),
            QStringLiteral(
                "Account created. No email leaves this computer: the confirmation link is in the local "
                "account service's outbox."));
        QVERIFY(dialog.infoLinkShown());
        QCOMPARE(dialog.infoLink(), config.mailOutbox);
        // The outbox link belongs to the sign-up outcome, so leaving for another screen hides it.
        dialog.switchScreen(AccountAuthDialogState::ForgotPassword);
        QVERIFY(!dialog.infoLinkShown());
    }

    void linksThatCannotBeUsedSaySo_data()
    {
        QTest::addColumn<QUrl>("link");
        QTest::addColumn<QString>("text");
        // The client's store is fresh, so no verifier from an earlier request exists for this
        // code.
        QTest::newRow("code without a stored verifier")
            << QUrl(QStringLiteral("vuvuzeziro://login-callback/?code=5f0c2a6e-1111-4222-8333-944455556666"))
            << QStringLiteral(
                   "This link cannot be used here: it was asked for on another device, or a newer request "
                   "replaced it. Ask for a new link.");
        QTest::newRow("expired") << QUrl(
            QStringLiteral("vuvuzeziro://login-callback/#error=access_denied&error_code=otp_expired"
                           "&error_description=Email+link+is+invalid+or+has+expired"))
                                 << QStringLiteral(
                                        "The link cannot be used: Email link is invalid or has expired");
        QTest::newRow("tokens without their parts")
            << QUrl(QStringLiteral("vuvuzeziro://login-callback/#access_token=abc"))
            << QStringLiteral("This link is incomplete. Open the link from the email again.");
    }

    void linksThatCannotBeUsedSaySo()
    {
        QFETCH(QUrl, link);
        AccountClientConfig config;
        // Nothing listens at this address. The rows expect a rejection and no session all the
        // same.
        config.projectUrl = loopback(freePort());
        config.publishableKey = QStringLiteral(RAPIKO_SUPABASE_KEY);
        AccountClient client(config, std::make_unique<MemoryCredentialStore>());
        QSignalSpy rejected(&client, &AccountClient::linkRejected);
        QCoro::waitFor(client.handleLink(link));
        QCOMPARE(rejected.count(), 1);
        // The signal's first argument carries the AccountError, which LinkProblemNotice turns into
        // the user's text.
        QTEST(LinkProblemNotice::text(rejected.at(0).at(0).value<AccountError>()).toString(), "text");
        QVERIFY(!client.hasSession());
    }

    void linksAreLoggedWithoutTheirSecrets_data()
    {
        QTest::addColumn<QUrl>("link");
        QTest::addColumn<QString>("logged");
        // Values of secret parameters become "(hidden)", while type and order stay as they were.
        QTest::newRow("code") << QUrl(
            QStringLiteral("vuvuzeziro://login-callback/?code=secret-code&type=recovery"))
                              << QStringLiteral("vuvuzeziro://login-callback/?code=(hidden)&type=recovery");
        // Both tokens are hidden, while expires_in, token_type and type are logged as given.
        QTest::newRow("tokens") << QUrl(
            QStringLiteral("vuvuzeziro://login-callback/#access_token=jwt&expires_in=3600"
                           "&refresh_token=r1&token_type=bearer&type=signup"))
                                << QStringLiteral(
                                       "vuvuzeziro://login-callback/#access_token=(hidden)&expires_in=3600"
                                       "&refresh_token=(hidden)&token_type=bearer&type=signup");
        // Error links hold no secret, and the logged form decodes '+' in the description to
        // spaces.
        QTest::newRow("error") << QUrl(QStringLiteral("vuvuzeziro://login-callback/#error=access_denied"
                                                      "&error_description=Email+link+is+invalid"))
                               << QStringLiteral("vuvuzeziro://login-callback/#error=access_denied"
                                                 "&error_description=Email link is invalid");
        // The user name and password are dropped from the logged URL, and the verifier value is
        // hidden.
        QTest::newRow("user info") << QUrl(QStringLiteral("vuvuzeziro://me:pw@login-callback/?verifier=v"))
                                   << QStringLiteral("vuvuzeziro://login-callback/?verifier=(hidden)");
    }

    void linksAreLoggedWithoutTheirSecrets()
    {
        QFETCH(QUrl, link);
        QTEST(linkForLog(link), "logged");
    }
};

// A GUI-less application still runs the event loop that the sockets, timers and QCoro::waitFor
// depend on.
QTEST_GUILESS_MAIN(TestLocalService)
#include "tst_localservice.moc"
