// The account screens: the dialog's state on its own, then the gate, the dialog and the panel as real QML
// offscreen, clicked and typed into, against the local account service running as a real process.
#include "accountauthdialogstate.h"
#include "accountclient.h"
#include "accountpanelstate.h"
#include "appentry.h"
#include "appobjects.h"
#include "appstate.h"
#include "boundedwait.h"
#include "homeaccount.h"
#include "linkreception.h"
#include "localaccountservice.h"
#include "memorycredentialstore.h"
#include "messagequeue.h"
#include "quickitems.h"
#include "rapikoauthgatestate.h"
#include "sharedcredentialstore.h"
#include "signedinclient.h"

#include <QDateTime>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>

using namespace Rapiko;
using Screen = AccountAuthDialogState::AuthScreen;

namespace {

using QuickItems::find;
using QuickItems::openPopups;

// Every account the tests create uses this password; openAccount, storedLanguage and
// signInThroughTheCard all rely on it.
const QString password = QStringLiteral("correct horse 1");

// Searches from the parent of the popup's contentItem, so items beside the content are found too;
// returns whatever find returns for a missing name.
QQuickItem *inPopup(QObject *popup, const QString &name)
{
    return find(popup->property("contentItem").value<QQuickItem *>()->parentItem(), name);
}

// Clicks the centre of the item.
void click(QQuickItem *item)
{
    // Layouts settle at the next polish; the click goes where the item ends up.
    if (!QQuickTest::qWaitForPolish(item->window()))
        qWarning("the window never finished its layout");
    // QTest::mouseClick takes window positions, so the item's centre is mapped to scene
    // coordinates.
    QTest::mouseClick(item->window(), Qt::LeftButton, {},
        item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

// Types as a user would, one key event per character, so the QML field's own handlers run; the
// comparison at the end catches dropped keys.
void typeInto(QQuickItem *field, const QString &text)
{
    // The field component exposes its text input through an "input" property.
    auto *input = field->property("input").value<QQuickItem *>();
    input->forceActiveFocus();
    // Cleared first so the typed text replaces whatever was there.
    input->setProperty("text", QString());
    // Key_unknown with the character as text makes the key event carry exactly that character.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, field->window(), Qt::Key_unknown, QString(ch), {});
    QCOMPARE(input->property("text").toString(), text);
}

// The key goes to the window, which delivers it to whichever item has focus.
void press(QQuickItem *anywhere, Qt::Key key)
{
    QTest::sendKeyEvent(QTest::Click, anywhere->window(), key, QString(), {});
}

} // namespace

class TestAccountScreens : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<LocalAccountService> m_confirming; // sign-ups need the e-mail link
    std::unique_ptr<LocalAccountService> m_open; // sign-ups are signed in at once
    // The machine's credential store; every client built by client() shares it, so a session
    // stored by one is found by the app started later. init resets it.
    MemoryCredentialStore m_machine;
    // Created in init with this as parent and deleted in cleanup.
    LinkReception *m_links = nullptr;
    std::unique_ptr<QQuickView> m_view;
    AppObjects *m_objects = nullptr;
    // Counter that makes each test's e-mail address unique, so no service ever sees the same
    // sign-up twice.
    int m_accounts = 0;

    // Each call returns a fresh client, but all of them keep credentials in m_machine.
    std::unique_ptr<AccountClient> client(const QUrl &service)
    {
        AccountClientConfig config;
        config.projectUrl = service;
        config.publishableKey = QStringLiteral(RAPIKO_SUPABASE_KEY);
        config.requestTimeout = std::chrono::seconds(10);
        return std::make_unique<AccountClient>(config, std::make_unique<SharedCredentialStore>(m_machine));
    }

    // A confirmed account on the open service, signed in on a client of its own. With language, its
    // row holds that language.
    QString openAccount(const QString &language = {})
    {
        const QString email = QStringLiteral("screens%1@example.com").arg(++m_accounts);
        // A separate store, so this account's session never lands in m_machine and the app under
        // test starts signed out.
        MemoryCredentialStore elsewhere;
        AccountClientConfig config;
        config.projectUrl = m_open->url();
        config.publishableKey = QStringLiteral(RAPIKO_SUPABASE_KEY);
        AccountClient other(config, std::make_unique<SharedCredentialStore>(elsewhere));
        const auto signedUp = boundedWait(other.signUp(email, password));
        // qFatal ends the whole run: the tests that use this account cannot go on without it.
        if (!signedUp || signedUp.value() != AccountClient::SignUpOutcome::SignedIn)
            qFatal("sign-up on the open service failed");
        if (!language.isEmpty()) {
            // Preference rows carry microsecond timestamps, so the current time is cut to
            // microseconds.
            const auto now
                = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
            // forLanguage takes a bool for English: "en" gives true, any other language false.
            if (!boundedWait(other.upsertPreferences(PreferencesRow::forLanguage(
                    other.currentUser()->id, language == QLatin1StringView("en"), now))))
                qFatal("writing the language row failed");
        }
        return email;
    }

    // Signs in on a client of its own and reads the account's language back; a failed sign-in
    // gives nullopt.
    std::optional<QString> storedLanguage(const QString &email)
    {
        MemoryCredentialStore elsewhere;
        AccountClientConfig config;
        config.projectUrl = m_open->url();
        config.publishableKey = QStringLiteral(RAPIKO_SUPABASE_KEY);
        AccountClient other(config, std::make_unique<SharedCredentialStore>(elsewhere));
        if (!boundedWait(other.signInWithPassword(email, password)))
            return std::nullopt;
        const auto language = boundedWait(other.readLanguage());
        // A failed read gives nullopt; otherwise the read's own optional is returned as it is.
        return language ? language.value() : std::nullopt;
    }

    // The app as the entry starts it, on this machine's credential store and link feed.
    bool startApp(const QUrl &service)
    {
        // Each start builds a new view, which destroys the previous app.
        m_view = std::make_unique<QQuickView>();
        m_view->resize(900, 760);
        PlatformServices services;
        services.linkReception = m_links;
        // A failed start returns false before the view is inspected.
        if (!boundedWait(Rapiko::main(*m_view, services, client(service))))
            return false;
        // The app's objects are fetched from the engine only after main has built them.
        m_objects = AppObjects::of(m_view->engine());
        return QTest::qWaitForWindowExposed(m_view.get());
    }

    RapikoAuthGateState *gate() const { return m_objects->gateState(); }
    QQuickItem *item(const QString &name) const { return find(m_view->rootObject(), name); }
    bool homeShown() const
    {
        QQuickItem *welcome = item(QStringLiteral("welcomeView"));
        // Home counts as shown only when the gate says so, the welcome view is visible and the
        // sign-in card is hidden.
        return gate()->home() && welcome && welcome->isVisible()
            && !item(QStringLiteral("signInCard"))->isVisible();
    }
    // The card counts as shown only when the gate is not on home and the card is visible.
    bool cardShown() const { return !gate()->home() && item(QStringLiteral("signInCard"))->isVisible(); }
    QList<QObject *> dialogs() const
    {
        return openPopups(m_view->rootObject(), QStringLiteral("accountAuthDialog"));
    }
    QObject *dialog() const
    {
        const QList<QObject *> open = dialogs();
        // Null when no dialog or more than one is open, so a duplicate dialog makes every check
        // that uses dialog() fail.
        return open.size() == 1 ? open.first() : nullptr;
    }
    QQuickItem *inputOf(const QString &field) const
    {
        return inPopup(dialog(), field)->property("input").value<QQuickItem *>();
    }
    QString shownError() const
    {
        QQuickItem *box = inPopup(dialog(), QStringLiteral("errorMessage"));
        // The message is the text of the error box's first child; a hidden box counts as no error.
        return box && box->isVisible() ? box->childItems().value(0)->property("text").toString() : QString();
    }

    // A full sign-in through the card's dialog, waiting until the home is shown and no popup is
    // left.
    void signInThroughTheCard(const QString &email)
    {
        click(item(QStringLiteral("signInButton")));
        QTRY_VERIFY(dialog());
        typeInto(inPopup(dialog(), QStringLiteral("emailField")), email);
        typeInto(inPopup(dialog(), QStringLiteral("passwordField")), password);
        press(m_view->rootObject(), Qt::Key_Return);
        QTRY_VERIFY(homeShown());
        QTRY_VERIFY(dialogs().isEmpty());
    }

    void chooseInPanel(const QString &button)
    {
        click(item(QStringLiteral("accountButton")));
        QObject *panel = nullptr;
        // The assignment inside QTRY_VERIFY is retried until the panel popup exists; the extra
        // parentheses mark it as intended.
        QTRY_VERIFY((panel = openPopups(m_view->rootObject(), QStringLiteral("accountPanel")).value(0)));
        click(inPopup(panel, button));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Both services start once for the whole run; the tests add accounts to them, each with a
        // new address.
        m_confirming = std::make_unique<LocalAccountService>(QStringList { "--confirm-email", "on" });
        m_open = std::make_unique<LocalAccountService>(QStringList { "--confirm-email", "off" });
        QVERIFY(m_confirming->isRunning());
        QVERIFY(m_open->isRunning());
    }

    void init()
    {
        // Any warning fails the current test, including the click helper's own layout warning.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // A fresh store per test, so no session carries over into the next one.
        m_machine = MemoryCredentialStore();
        m_links = new LinkReception(this);
    }

    void cleanup()
    {
        // The view goes first, since the app started in it was given m_links.
        m_view.reset();
        m_objects = nullptr;
        delete m_links;
        m_links = nullptr;
    }

    void validationOnSubmitOnly_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("emailError");
        QTest::addColumn<QString>("passwordError");
        QTest::addColumn<QString>("confirmError");
        const QString validEmail = QStringLiteral("Enter a valid email.");
        const QString eight = QStringLiteral("Use at least 8 characters.");
        const QString differ = QStringLiteral("Passwords do not match.");
        // Spaces around the e-mail are ignored, and sign-in sets no minimum length on the
        // password, so this row has no errors.
        QTest::newRow("spaces around the e-mail, one-character password") << int(Screen::SignIn) << " a@b.co "
                                                                          << "x"
                                                                          << ""
                                                                          << ""
                                                                          << ""
                                                                          << "";
        QTest::newRow("space inside") << int(Screen::SignIn) << "a b@c.de"
                                      << "x"
                                      << "" << validEmail << ""
                                      << "";
        // The forgot-password screen checks only the e-mail.
        QTest::newRow("no dot after the at sign") << int(Screen::ForgotPassword) << "a@bcde"
                                                  << ""
                                                  << "" << validEmail << ""
                                                  << "";
        QTest::newRow("second at sign") << int(Screen::SignUp) << "a@b@c.de"
                                        << "12345678"
                                        << "12345678" << validEmail << ""
                                        << "";
        QTest::newRow("empty password on sign-in") << int(Screen::SignIn) << "a@b.co"
                                                   << ""
                                                   << ""
                                                   << ""
                                                   << "Enter your password."
                                                   << "";
        // "123 567" is seven characters: the space counts, and seven is too short.
        QTest::newRow("seven with a space") << int(Screen::SignUp) << "a@b.co"
                                            << "123 567"
                                            << "123 567"
                                            << "" << eight << "";
        // Eight characters including a space pass on the new-password screen.
        QTest::newRow("eight with a space") << int(Screen::UpdatePassword) << ""
                                            << "123 5678"
                                            << "123 5678"
                                            << ""
                                            << ""
                                            << "";
        // The confirmation is compared exactly, so a trailing space makes it differ.
        QTest::newRow("trailing space in the confirmation") << int(Screen::UpdatePassword) << ""
                                                            << "12345678"
                                                            << "12345678 "
                                                            << ""
                                                            << "" << differ;
    }

    // Without a client every valid submit ends in the dialog's own failure text, so the test sees how far it
    // got.
    void validationOnSubmitOnly()
    {
        QFETCH(int, screen);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, emailError);
        QFETCH(QString, passwordError);
        QFETCH(QString, confirmError);
        // The language set here selects the dialog's texts; true gives the English messages
        // expected below.
        AppState language(nullptr, nullptr);
        language.setLanguage(true);
        // With a null client every submit that passes validation fails with the generic message.
        AccountAuthDialogState state(nullptr, Screen(screen), true);
        QSignalSpy changes(&state, &AccountAuthDialogState::fieldErrorsChanged);
        QSignalSpy focus(&state, &AccountAuthDialogState::focusRequested);
        state.setEmail(email);
        state.setPassword(password);
        state.setConfirm(confirm);
        QCOMPARE(changes.count(), 0); // typing validates nothing
        // The submit runs to completion before the errors are read.
        boundedWait(state.runSubmit());
        QCOMPARE(state.emailError(), emailError);
        QCOMPARE(state.passwordError(), passwordError);
        QCOMPARE(state.confirmError(), confirmError);
        const bool valid = emailError.isEmpty() && passwordError.isEmpty() && confirmError.isEmpty();
        // Only a submit that passed validation reaches the client and shows the generic failure; a
        // refused one shows no general error.
        QCOMPARE(state.error(),
            valid ? QStringLiteral("Something went wrong. Check your connection and try again.") : QString());
        QVERIFY(!state.busy());
        QVERIFY(state.isOpen());
        // The keyboard goes to the first field to correct; after a refusal, to the password on sign-in and
        // on a new password.
        using Field = AccountAuthDialogState::Field;
        // The first field with an error gets the keyboard; with no field error, the refusal sends
        // it to the password on sign-in and on a new password, and to the e-mail otherwise.
        const Field expected = !emailError.isEmpty()                                 ? Field::EmailField
            : !passwordError.isEmpty()                                               ? Field::PasswordField
            : !confirmError.isEmpty()                                                ? Field::ConfirmField
            : screen == int(Screen::SignIn) || screen == int(Screen::UpdatePassword) ? Field::PasswordField
                                                                                     : Field::EmailField;
        // Each submit asks for focus exactly once.
        QCOMPARE(focus.count(), 1);
        QCOMPARE(focus.at(0).at(0).toInt(), int(expected));
    }

    void screensLinksAndResend()
    {
        // Without setLanguage(true) the texts are Indonesian.
        AppState language(nullptr, nullptr);
        AccountAuthDialogState recovery(nullptr, Screen::UpdatePassword, false);
        // The new-password screen hides the e-mail and the close button and shows the
        // confirmation.
        QVERIFY(!recovery.emailShown() && !recovery.closeShown() && recovery.confirmShown());
        QCOMPARE(recovery.title(), QStringLiteral("Buat kata sandi baru"));
        QCOMPARE(recovery.submitLabel(), QStringLiteral("Simpan kata sandi"));

        language.setLanguage(true);
        AccountAuthDialogState state(nullptr, Screen::SignIn, true);
        QCOMPARE(state.title(), QStringLiteral("Welcome back"));
        // The resend asks for an e-mail first, without the field's own message.
        boundedWait(state.runResendConfirmation());
        QCOMPARE(state.error(), QStringLiteral("Enter a valid email first."));
        QCOMPARE(state.emailError(), QString());

        state.setEmail(QStringLiteral("a@b.co"));
        boundedWait(state.runResendConfirmation());
        // With a valid e-mail but no client, the resend fails with its own message.
        QCOMPARE(state.error(), QStringLiteral("Email could not be sent. Please try again later."));

        QSignalSpy changes(&state, &AccountAuthDialogState::screenChanged);
        state.setPassword(QStringLiteral("secret"));
        // Switching screens keeps the e-mail, clears the password and the error, and emits
        // screenChanged once.
        state.switchScreen(Screen::SignUp);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(state.title(), QStringLiteral("Create your account"));
        QCOMPARE(state.email(), QStringLiteral("a@b.co"));
        QCOMPARE(state.password(), QString());
        QCOMPARE(state.error(), QString());
        // Return submits from a screen's last field only: the password on sign-in, not on sign-up.
        state.setPassword(QStringLiteral("x"));
        // On sign-up the password is not the last field, so accepting it submits nothing;
        // accepting the confirmation submits and rejects the one-character password.
        state.fieldAccepted(AccountAuthDialogState::PasswordField);
        QCOMPARE(state.passwordError(), QString());
        state.fieldAccepted(AccountAuthDialogState::ConfirmField);
        QCOMPARE(state.passwordError(), QStringLiteral("Use at least 8 characters."));
        state.switchScreen(Screen::SignIn);
        // Back on sign-in, accepting the e-mail submits nothing; accepting the password submits
        // with the password the switch cleared, hence "Enter your password."
        state.fieldAccepted(AccountAuthDialogState::EmailField);
        QCOMPARE(state.passwordError(), QString());
        state.fieldAccepted(AccountAuthDialogState::PasswordField);
        QCOMPARE(state.passwordError(), QStringLiteral("Enter your password."));

        QSignalSpy finished(&state, &AccountAuthDialogState::finished);
        // Dismissing a second time has no effect: finished fires once, with NoResult.
        state.dismiss();
        state.dismiss();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), int(AccountAuthDialogState::NoResult));

        // An empty e-mail is shown as "-".
        QCOMPARE(AccountPanelState(QString()).emailText(), QStringLiteral("-"));

        // A service that does not answer: its address is named, and the dialog is usable again.
        const auto unreachable = signedOutClient();
        // No language is set for this state, so the error below is expected in Indonesian.
        AppState indonesian(nullptr, nullptr);
        AccountAuthDialogState stopped(unreachable.get(), Screen::SignIn, true);
        stopped.setEmail(QStringLiteral("a@b.co"));
        stopped.setPassword(QStringLiteral("x"));
        boundedWait(stopped.runSubmit());
        QCOMPARE(stopped.error(),
            QStringLiteral("Tidak dapat menghubungi layanan akun di ")
                + unreachable->config().projectUrl.toString(QUrl::StripTrailingSlash));
        QVERIFY(!stopped.busy() && stopped.isOpen());
    }

    // The account button with nobody signed in: the sign-in dialog, then the account's language; without a
    // client, the failure message.
    void accountButtonWhileSignedOut()
    {
        // The account's row holds English while the app's state starts without it.
        const QString email = openAccount(QStringLiteral("en"));
        MessageQueue messages(std::chrono::seconds(10), std::chrono::milliseconds(0));
        auto accounts = client(m_open->url());
        AppState app(nullptr, nullptr);
        QList<bool> languages;
        connect(
            &app, &AppState::languageStoreRequested, this, [&](bool english) { languages.append(english); });
        auto *account = new HomeAccount(&app, accounts.get(), &messages, &app);
        // Starts the account coroutine and drops its result; the dialog it opens is driven below.
        QCoro::connect(account->account(), this, [] {});
        // Signed out, there is no panel, only the sign-in dialog.
        QVERIFY(!account->accountPanel());
        AccountAuthDialogState *dialog = account->authDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->dismissOnOutsideClick());
        dialog->setEmail(email);
        dialog->setPassword(password);
        dialog->submit();
        // After sign-in the account's English is applied and one store request follows; the dialog
        // is gone.
        QTRY_COMPARE(languages, QList<bool> { true });
        QVERIFY(!account->authDialog());

        auto *withoutClient = new HomeAccount(&app, nullptr, &messages, &app);
        // With no client, the account action only posts an error message.
        boundedWait(withoutClient->account());
        // In the account's language, applied above.
        QCOMPARE(messages.text(), QStringLiteral("Account error: no account client"));
    }

    void signInFromTheCardShowsTheHome()
    {
        const QString email = openAccount();
        QVERIFY(startApp(m_open->url()));
        QVERIFY(cardShown());
        // Before any account language is applied, the card is in Indonesian.
        QCOMPARE(item(QStringLiteral("signInButton"))->property("text").toString(), QStringLiteral("Masuk"));

        // A click outside closes the dialog from the card; the card stays.
        click(item(QStringLiteral("signUpButton")));
        QTRY_VERIFY(dialog());
        // A point near the bottom-left corner of the 900×760 view, outside the dialog.
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(5, 700));
        // The gate drops its dialog state when the dialog closes.
        QTRY_VERIFY(!gate()->authDialog());
        QVERIFY(cardShown());

        click(item(QStringLiteral("signInButton")));
        QTRY_VERIFY(dialog());
        // The keyboard starts in the e-mail field.
        QTRY_VERIFY(inputOf(QStringLiteral("emailField"))->hasActiveFocus());
        typeInto(inPopup(dialog(), QStringLiteral("emailField")), email);
        typeInto(inPopup(dialog(), QStringLiteral("passwordField")), QStringLiteral("not it"));
        // The wrong password is submitted with the button rather than Return.
        click(inPopup(dialog(), QStringLiteral("submitButton")));
        // The service's refusal, in the interface's language.
        QTRY_COMPARE(shownError(), QStringLiteral("Email atau kata sandi salah."));
        // After the refusal the submit button is usable again and the card is still shown.
        QVERIFY(inPopup(dialog(), QStringLiteral("submitButton"))->isEnabled());
        QVERIFY(cardShown());

        // Back in the password field with its text selected, so typing replaces it.
        QQuickItem *passwordInput = inputOf(QStringLiteral("passwordField"));
        QTRY_VERIFY(passwordInput->hasActiveFocus());
        // After the refusal the password field has the focus and its whole text selected.
        QCOMPARE(passwordInput->property("selectedText").toString(), QStringLiteral("not it"));
        // Typing replaces the selection, so the field ends up with exactly the right password.
        for (const QChar ch : password)
            QTest::sendKeyEvent(QTest::Click, m_view.get(), Qt::Key_unknown, QString(ch), {});
        QCOMPARE(passwordInput->property("text").toString(), password);
        // Return in the password field submits on sign-in.
        press(m_view->rootObject(), Qt::Key_Return);
        QTRY_VERIFY(homeShown());
        QTRY_VERIFY(dialogs().isEmpty());
    }

    void signUpConfirmedThroughTheLinkShowsTheHome()
    {
        QVERIFY(startApp(m_confirming->url()));
        const QString email = QStringLiteral("confirm%1@example.com").arg(++m_accounts);
        click(item(QStringLiteral("signUpButton")));
        QTRY_VERIFY(dialog());
        typeInto(inPopup(dialog(), QStringLiteral("emailField")), email);
        typeInto(inPopup(dialog(), QStringLiteral("passwordField")), password);
        // Return in the last field submits; in the password field before it, it does not.
        press(m_view->rootObject(), Qt::Key_Return);
        // Lets pending events run, so a submit started by mistake would show as busy.
        QTest::qWait(0);
        QVERIFY(!gate()->authDialog()->busy());
        QCOMPARE(gate()->authDialog()->screen(), int(Screen::SignUp));
        typeInto(inPopup(dialog(), QStringLiteral("confirmField")), password);
        press(m_view->rootObject(), Qt::Key_Return);
        AccountAuthDialogState *state = gate()->authDialog();
        QTRY_COMPARE(
            state->info(), QStringLiteral("Akun dibuat. Periksa email untuk konfirmasi, lalu masuk."));
        // After a sign-up that needs confirmation, the dialog moves to sign-in, keeps the e-mail
        // and clears the password.
        QCOMPARE(state->screen(), int(Screen::SignIn));
        QCOMPARE(inPopup(dialog(), QStringLiteral("emailField"))->property("text").toString(), email);
        QCOMPARE(inPopup(dialog(), QStringLiteral("passwordField"))->property("text").toString(), QString());
        QVERIFY(cardShown());

        // followToApp turns the mail's link into the callback address the app receives; delivering
        // it signs the account in.
        const QUrl appLink = LocalAccountService::followToApp(
            m_confirming->newestMail(email)[QLatin1StringView("link")].toString());
        m_links->deliver(appLink);
        QTRY_VERIFY(homeShown());
        // The session came by the link: the dialog that waited for it has gone.
        QTRY_VERIFY(dialogs().isEmpty());
        QTRY_VERIFY(!gate()->authDialog());
    }

    void storedSessionShowsTheHomeAtOnceUntilTheServiceRefusesIt()
    {
        const QString email = openAccount();
        // Signs in on a separate client whose session is stored in m_machine, where the app finds
        // it at start.
        QVERIFY(boundedWait(client(m_open->url())->signInWithPassword(email, password)));
        QVERIFY(startApp(m_open->url()));
        QVERIFY(homeShown()); // no card first
        // The app is closed so the stored session can be edited before the next start.
        m_view.reset();

        // The stored session has run out and its refresh token is refused.
        for (auto it = m_machine.entries().begin(); it != m_machine.entries().end(); ++it) {
            // Only the first entry whose key ends in " session" is changed.
            if (it.key().endsWith(QLatin1StringView(" session"))) {
                QJsonObject json = QJsonDocument::fromJson(it.value().toUtf8()).object();
                // An expiry ten seconds in the past forces a refresh at the next start, and the
                // replaced refresh token is one the service refuses.
                json[QStringLiteral("expires_at")] = QDateTime::currentSecsSinceEpoch() - 10;
                json[QStringLiteral("refresh_token")] = QStringLiteral("abcdefabcdef");
                m_machine.set(it.key(), QString::fromUtf8(QJsonDocument(json).toJson()));
                break;
            }
        }
        QVERIFY(startApp(m_open->url()));
        // The stored session shows the home at once; the card follows only when the refresh is
        // refused.
        QVERIFY(homeShown());
        QTRY_VERIFY(cardShown());
    }

    // The reset link launches the program: it is on the feed before the root exists.
    void recoveryLinkOpensOneNewPasswordDialogOnTheHome()
    {
        const QString email = openAccount();
        {
            auto earlier = client(m_open->url());
            QVERIFY(boundedWait(earlier->resetPasswordForEmail(email)));
        }
        // The link is delivered before the app starts, so it already waits on the feed when the
        // app begins to listen.
        m_links->deliver(LocalAccountService::followToApp(
            m_open->newestMail(email)[QLatin1StringView("link")].toString()));
        QVERIFY(startApp(m_open->url()));
        QTRY_VERIFY(homeShown());
        QTRY_VERIFY(dialog());
        QObject *recovery = dialog();
        // The gate reports a recovery dialog, which hides the e-mail field and the close button.
        QVERIFY(gate()->recoveryDialogOpen());
        QVERIFY(!inPopup(recovery, QStringLiteral("emailField"))->isVisible());
        QVERIFY(!find(recovery->property("header").value<QQuickItem *>(), QStringLiteral("dialogCloseButton"))
                     ->isVisible());

        // No way to dismiss it.
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(5, 700));
        // Escape must not close it either.
        press(m_view->rootObject(), Qt::Key_Escape);
        // Lets pending events run before the open dialogs are counted.
        QTest::qWait(0);
        QCOMPARE(dialogs(), QList<QObject *> { recovery });

        // A second recovery while it is open: no second dialog.
        QVERIFY(boundedWait(m_objects->accountClient()->resetPasswordForEmail(email)));
        QSignalSpy events(m_objects->accountClient(), &AccountClient::sessionChanged);
        m_links->deliver(LocalAccountService::followToApp(
            m_open->newestMail(email)[QLatin1StringView("link")].toString()));
        // Waits until the second link has changed the session before checking that no second
        // dialog opened.
        QVERIFY(events.wait());
        QTest::qWait(0);
        QCOMPARE(dialogs(), QList<QObject *> { recovery });

        const QString newPassword = QStringLiteral("a brand new one");
        typeInto(inPopup(recovery, QStringLiteral("passwordField")), newPassword);
        typeInto(inPopup(recovery, QStringLiteral("confirmField")), newPassword);
        click(inPopup(recovery, QStringLiteral("submitButton")));
        // The success message appears in Indonesian, then the dialog closes.
        QTRY_COMPARE(m_objects->messages()->text(), QStringLiteral("Kata sandi berhasil diperbarui."));
        QTRY_VERIFY(dialogs().isEmpty());
        QVERIFY(homeShown());
        // The new password works on a separate client.
        QVERIFY(boundedWait(client(m_open->url())->signInWithPassword(email, newPassword)));
    }

    void accountPanelChangesPasswordAndSignsOut()
    {
        const QString email = openAccount();
        QVERIFY(boundedWait(client(m_open->url())->signInWithPassword(email, password)));
        QVERIFY(startApp(m_open->url()));
        QVERIFY(homeShown());
        // The theme is toggled so the end of the test can check that signing out keeps it.
        m_objects->appState()->toggleTheme();

        click(item(QStringLiteral("accountButton")));
        // The panel's state exists as soon as the button is clicked, before its popup is open.
        QVERIFY(gate()->homeAccount()->accountPanel());
        QObject *panel = nullptr;
        QTRY_VERIFY((panel = openPopups(m_view->rootObject(), QStringLiteral("accountPanel")).value(0)));
        QCOMPARE(inPopup(panel, QStringLiteral("accountEmail"))->property("text").toString(), email);
        click(inPopup(panel, QStringLiteral("closePanelButton")));
        QTRY_VERIFY(openPopups(m_view->rootObject(), QStringLiteral("accountPanel")).isEmpty());
        // Closing the panel posts no message.
        QVERIFY(!m_objects->messages()->isShown());

        chooseInPanel(QStringLiteral("changePasswordButton"));
        QTRY_COMPARE(
            m_objects->messages()->text(), QStringLiteral("Tautan ubah kata sandi dikirim ke email kamu."));
        // The newest mail to the account is a recovery mail.
        QCOMPARE(m_open->newestMail(email)[QLatin1StringView("type")].toString(), QStringLiteral("recovery"));

        chooseInPanel(QStringLiteral("signOutButton"));
        QTRY_VERIFY(cardShown());
        QVERIFY(!m_objects->accountClient()->hasSession());
        // Signing out keeps the dark theme and leaves the language as it was.
        QVERIFY(m_objects->appState()->isDarkMode());
        QVERIFY(!m_objects->appState()->isEnglish());
    }

    void languageFollowsTheAccount()
    {
        const QString email = openAccount(QStringLiteral("en"));
        QVERIFY(startApp(m_open->url()));
        // The app starts in Indonesian even though the account's row holds English.
        QVERIFY(!m_objects->appState()->isEnglish());
        QSignalSpy stores(m_objects->appState(), &AppState::languageStoreRequested);
        signInThroughTheCard(email);
        QTRY_VERIFY(m_objects->appState()->isEnglish());
        QCOMPARE(item(QStringLiteral("tagline"))->property("text").toString(),
            QStringLiteral("Organize files with ease"));
        QCOMPARE(stores.count(), 1); // written back with a new time

        chooseInPanel(QStringLiteral("signOutButton"));
        QTRY_VERIFY(cardShown());
        // Signed out: the interface changes and nothing is sent, so the row keeps "en".
        click(item(QStringLiteral("languageButton")));
        QVERIFY(!m_objects->appState()->isEnglish());
        // The row still holds "en", since nothing was sent while signed out.
        QCOMPARE(storedLanguage(email).value_or(QString()), QStringLiteral("en"));
        signInThroughTheCard(email);
        // Signing in again applies the row's English.
        QTRY_VERIFY(m_objects->appState()->isEnglish());

        // Signed in, a change is written to the row.
        click(item(QStringLiteral("languageButton")));
        // The write happens in the background, so the row is polled until it reads "id".
        QTRY_COMPARE(storedLanguage(email).value_or(QString()), QStringLiteral("id"));
        QVERIFY(!m_objects->appState()->isEnglish());
    }
};

// QTEST_MAIN creates a GUI application, which QQuickView needs.
QTEST_MAIN(TestAccountScreens)
#include "tst_accountscreens.moc"
