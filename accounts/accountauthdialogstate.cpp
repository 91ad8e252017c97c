/*
 * Holds the state of the account sign-in dialog for a UI layer: which of four screens shows, the
 * field texts, field and general messages, and the busy and open flags, each change announced by a
 * signal. A submit or resend runs as a coroutine that copies its inputs, awaits the AccountClient,
 * and then checks that the object and the open dialog survived before writing results back.
 * finished is emitted at most once, from finish or from the destructor.
 */
#include "accountauthdialogstate.h"

#include "accountclient.h"
#include "accountfailuretext.h"

#include <QRegularExpression>

#include <iterator>

namespace Rapiko {

AccountAuthDialogState::AccountAuthDialogState(
    QPointer<AccountClient> client, AuthScreen initialScreen, bool dismissOnOutsideClick, QObject *parent)
    : QObject(parent)
    , m_client(std::move(client))
    , m_dismissOnOutsideClick(dismissOnOutsideClick)
    , m_screen(initialScreen)
{
    // A session that arrives by another way (the confirmation link while this dialog waits) ends a sign-in
    // or sign-up: its work is done. A new password is still asked for.
    if (m_client) {
        // The starting state is kept so that only a change from no session to a session counts; a
        // session present when the dialog opens does not close it.
        m_hadSession = m_client->hasSession();
        connect(m_client, &AccountClient::sessionChanged, this, [this] {
            const bool hasSession = m_client && m_client->hasSession();
            if (hasSession && !m_hadSession && m_screen != UpdatePassword)
                finish(SignedIn);
            m_hadSession = hasSession;
        });
        connect(m_client, &AccountClient::serviceSettingsKnown, this,
            &AccountAuthDialogState::resendShownChanged);
        // Once the service settings arrive, resendShown may change; until then confirmsEmail() is
        // unset and the resend action stays hidden.
        m_client->learnServiceSettings();
    }
}

bool AccountAuthDialogState::resendShown() const
{
    // An unknown answer from the service counts as no.
    return m_screen == SignIn && m_client && m_client->confirmsEmail().value_or(false);
}

AccountAuthDialogState::~AccountAuthDialogState()
{
    // A dialog destroyed while open still reports NoResult, so a caller waiting on finished hears
    // once. isOpenChanged is not emitted here.
    if (m_open) {
        m_open = false;
        Q_EMIT finished(NoResult);
    }
}

namespace {

struct ScreenTexts
{
    const char *title;
    const char *subtitle;
    const char *submitLabel;
};

// By AccountAuthDialogState::AuthScreen.
constexpr ScreenTexts screenTexts[] = {
    { QT_TRANSLATE_NOOP("Rapiko::AccountAuthDialogState", "Welcome back"),
        QT_TRANSLATE_NOOP("Rapiko::AccountAuthDialogState", "Sign in to sync your account settings."),
        QT_TRANSLATE_NOOP("Rapiko::AccountAuthDialogState", "Sign in") },
    { QT_TRANSLATE_NOOP("Rapiko::AccountAuthDialogState", "Create your account"),
        QT_TRANSLATE_NOOP("Rapiko::AccountAuthDialogState", "Create an account to save your settings."),
        QT_TRANSLATE_NOOP("Rapiko::AccountAuthDialogState", "Create account") },
    { QT_TRANSLATE_NOOP("Rapiko::AccountAuthDialogState", "Forgot password?"),
        QT_TRANSLATE_NOOP("Rapiko::AccountAuthDialogState", "We will email you a password reset link."),
        QT_TRANSLATE_NOOP("Rapiko::AccountAuthDialogState", "Send reset link") },
    { QT_TRANSLATE_NOOP("Rapiko::AccountAuthDialogState", "Set a new password"),
        QT_TRANSLATE_NOOP("Rapiko::AccountAuthDialogState", "Choose a new password for your account."),
        QT_TRANSLATE_NOOP("Rapiko::AccountAuthDialogState", "Save password") },
};
// The table is indexed by m_screen, so it needs one entry per screen in enum order. The assert
// catches a screen added without texts, as long as UpdatePassword stays last.
static_assert(std::size(screenTexts) == AccountAuthDialogState::UpdatePassword + 1);

} // namespace

QString AccountAuthDialogState::title() const
{
    return tr(screenTexts[m_screen].title);
}

QString AccountAuthDialogState::subtitle() const
{
    return tr(screenTexts[m_screen].subtitle);
}

QString AccountAuthDialogState::submitLabel() const
{
    return tr(screenTexts[m_screen].submitLabel);
}

bool AccountAuthDialogState::isValidEmail(const QString &text)
{
    // \s as ECMAScript has it: Unicode white space.
    static const QRegularExpression pattern(
        QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"), QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(text).hasMatch();
}

void AccountAuthDialogState::toggleObscurePassword()
{
    m_obscurePassword = !m_obscurePassword;
    Q_EMIT obscurePasswordChanged();
}

void AccountAuthDialogState::toggleObscureConfirm()
{
    m_obscureConfirm = !m_obscureConfirm;
    Q_EMIT obscureConfirmChanged();
}

void AccountAuthDialogState::switchScreen(int screen)
{
    // Switching is ignored while a request runs, and out-of-range numbers from the UI are ignored
    // too.
    if (m_busy || screen < SignIn || screen > UpdatePassword)
        return;
    enterScreen(AuthScreen(screen));
    announceScreen();
    Q_EMIT focusRequested(firstField());
}

AccountAuthDialogState::Field AccountAuthDialogState::firstField() const
{
    if (!emailShown())
        return PasswordField;
    // The email field gets focus when it is empty or when no password field shows; otherwise focus
    // goes straight to the password.
    return m_email.trimmed().isEmpty() || !passwordShown() ? EmailField : PasswordField;
}

AccountAuthDialogState::Field AccountAuthDialogState::lastField() const
{
    // This is the field where Enter submits: the confirmation field when shown, otherwise the
    // password when shown, otherwise the email.
    if (confirmShown())
        return ConfirmField;
    return passwordShown() ? PasswordField : EmailField;
}

// The field a refusal of the service most likely points at.
AccountAuthDialogState::Field AccountAuthDialogState::faultyField() const
{
    return m_screen == SignUp || m_screen == ForgotPassword ? EmailField : PasswordField;
}

void AccountAuthDialogState::showMailInfo(const KeptText &hosted, const KeptText &local)
{
    const QUrl link = outbox();
    // The local text is chosen only when the client has an outbox address. The link is kept next
    // to it for the UI, and stays empty for the hosted service.
    m_info = link.isEmpty() ? hosted : local;
    m_infoLink = link;
}

QUrl AccountAuthDialogState::outbox() const
{
    return m_client ? m_client->config().mailOutbox : QUrl();
}

void AccountAuthDialogState::enterScreen(AuthScreen screen)
{
    m_screen = screen;
    // The email is kept while messages, both password fields and field errors are cleared, so the
    // address carries over between screens.
    m_error = {};
    m_info = {};
    m_infoLink.clear();
    m_password.clear();
    m_confirm.clear();
    m_emailError = {};
    m_passwordError = {};
    m_confirmError = {};
}

void AccountAuthDialogState::announceScreen()
{
    // enterScreen changes state silently; this sends every signal a screen change can affect, so
    // callers decide when the UI hears of it.
    Q_EMIT screenChanged();
    Q_EMIT resendShownChanged();
    Q_EMIT messageChanged();
    Q_EMIT fieldsChanged();
    Q_EMIT fieldErrorsChanged();
}

bool AccountAuthDialogState::validate()
{
    m_emailError = {};
    m_passwordError = {};
    m_confirmError = {};
    // Errors are rebuilt from scratch on each call. Only sign-in requires a non-empty password. A
    // screen with a confirmation field requires at least 8 characters and a match, and both errors
    // can appear together.
    if (emailShown() && !isValidEmail(m_email.trimmed()))
        m_emailError = KeptText::of<AccountAuthDialogState>(QT_TR_NOOP("Enter a valid email."));
    if (m_screen == SignIn && m_password.isEmpty())
        m_passwordError = KeptText::of<AccountAuthDialogState>(QT_TR_NOOP("Enter your password."));
    if (confirmShown()) {
        if (m_password.size() < 8)
            m_passwordError = KeptText::of<AccountAuthDialogState>(QT_TR_NOOP("Use at least 8 characters."));
        if (m_confirm != m_password)
            m_confirmError = KeptText::of<AccountAuthDialogState>(QT_TR_NOOP("Passwords do not match."));
    }
    return m_emailError.isEmpty() && m_passwordError.isEmpty() && m_confirmError.isEmpty();
}

void AccountAuthDialogState::finish(Result result)
{
    // Later calls do nothing, so a session arriving after a successful submit cannot finish the
    // dialog twice.
    if (!m_open)
        return;
    m_open = false;
    Q_EMIT isOpenChanged();
    Q_EMIT finished(result);
}

void AccountAuthDialogState::showFailure(const AccountError &error, const KeptText &otherFailure)
{
    m_error = accountFailureText(error, otherFailure);
}

void AccountAuthDialogState::submit()
{
    runSubmit();
}

void AccountAuthDialogState::resendConfirmation()
{
    runResendConfirmation();
}

void AccountAuthDialogState::fieldAccepted(int field)
{
    if (field == lastField())
        runSubmit();
}

QCoro::Task<> AccountAuthDialogState::runSubmit()
{
    if (m_busy || !m_open)
        co_return;
    const bool valid = validate();
    if (!valid) {
        Q_EMIT fieldErrorsChanged();
        Q_EMIT focusRequested(!m_emailError.isEmpty() ? EmailField
                : !m_passwordError.isEmpty()          ? PasswordField
                                                      : ConfirmField);
        co_return;
    }
    m_busy = true;
    m_error = {};
    m_info = {};
    m_infoLink.clear();
    Q_EMIT busyChanged();
    Q_EMIT messageChanged();
    Q_EMIT fieldErrorsChanged();

    // The texts as they were when the operation started; typing goes on meanwhile.
    const AuthScreen screen = m_screen;
    const QString email = m_email.trimmed();
    const QString password = m_password;
    // After co_await this guard tells whether the object was destroyed while the request ran;
    // members must not be touched if it was.
    QPointer<AccountAuthDialogState> self(this);
    const QPointer<AccountClient> client = m_client;
    // A missing client and an exception from the client both appear as an unreachable service with
    // no detail.
    const AccountError noClient = AccountError::failure(AccountError::Kind::Unreachable, QString());
    std::optional<AccountError> failure;
    std::optional<Result> result;
    bool confirmationSent = false;
    try {
        if (!client) {
            failure = noClient;
        } else if (screen == SignIn) {
            const auto reply = co_await client->signInWithPassword(email, password);
            if (reply)
                result = SignedIn;
            else
                failure = reply.error();
        } else if (screen == SignUp) {
            const auto reply = co_await client->signUp(email, password);
            if (!reply)
                failure = reply.error();
            else if (reply.value() == AccountClient::SignUpOutcome::SignedIn)
                result = SignedIn;
            else
                confirmationSent = true;
        } else if (screen == ForgotPassword) {
            const auto reply = co_await client->resetPasswordForEmail(email);
            if (!reply)
                failure = reply.error();
        } else {
            const auto reply = co_await client->updatePassword(password);
            if (reply)
                result = PasswordUpdated;
            else
                failure = reply.error();
        }
    } catch (const std::exception &) {
        failure = noClient;
    }
    // Nothing is written back, not even the busy flag, when the object is gone or the dialog
    // closed during the wait.
    if (!self || !m_open)
        co_return;

    m_busy = false;
    Q_EMIT busyChanged();
    std::optional<Field> focus;
    bool newScreen = false;
    if (failure) {
        showFailure(*failure,
            KeptText::of<AccountAuthDialogState>(
                QT_TR_NOOP("Something went wrong. Check your connection and try again.")));
        // The screen and the typed values stay, and focus moves to the field faultyField picks so
        // the user can correct it.
        focus = faultyField();
    } else if (result) {
        finish(*result);
        co_return;
    } else if (confirmationSent) {
        enterScreen(SignIn);
        newScreen = true;
        showMailInfo(KeptText::of<AccountAuthDialogState>(
                         QT_TR_NOOP("Account created. Check your email to confirm, then sign in.")),
            KeptText::of<AccountAuthDialogState>(
                QT_TR_NOOP("Account created. No email leaves this computer: the confirmation link is in the "
                           "local account service's outbox.")));
        focus = firstField();
    } else {
        // Only a successful reset request gets here, and the text is the same whether or not the
        // address is registered.
        enterScreen(SignIn);
        newScreen = true;
        showMailInfo(KeptText::of<AccountAuthDialogState>(
                         QT_TR_NOOP("If the email is registered, a reset link will be sent shortly.")),
            KeptText::of<AccountAuthDialogState>(
                QT_TR_NOOP("No email leaves this computer: if the email is registered, the reset link is in "
                           "the local account service's outbox.")));
        focus = firstField();
    }
    if (newScreen)
        announceScreen();
    else
        Q_EMIT messageChanged();
    if (focus)
        Q_EMIT focusRequested(*focus);
}

QCoro::Task<> AccountAuthDialogState::runResendConfirmation()
{
    if (m_busy || !m_open)
        co_return;
    // Resend reads only the email field and skips validate(), so field errors stay as they were
    // and a bad address shows a general error instead.
    const QString email = m_email.trimmed();
    if (!isValidEmail(email)) {
        m_error = KeptText::of<AccountAuthDialogState>(QT_TR_NOOP("Enter a valid email first."));
        m_info = {};
        m_infoLink.clear();
        Q_EMIT messageChanged();
        co_return;
    }
    m_busy = true;
    m_error = {};
    m_info = {};
    m_infoLink.clear();
    Q_EMIT busyChanged();
    Q_EMIT messageChanged();

    QPointer<AccountAuthDialogState> self(this);
    const QPointer<AccountClient> client = m_client;
    std::optional<AccountError> failure;
    try {
        if (!client) {
            failure = AccountError::failure(AccountError::Kind::Unreachable, QString());
        } else {
            const auto reply = co_await client->resendSignUpConfirmation(email);
            if (!reply)
                failure = reply.error();
        }
    } catch (const std::exception &) {
        failure = AccountError::failure(AccountError::Kind::Unreachable, QString());
    }
    if (!self || !m_open)
        co_return;

    m_busy = false;
    if (failure) {
        showFailure(*failure,
            KeptText::of<AccountAuthDialogState>(
                QT_TR_NOOP("Email could not be sent. Please try again later.")));
    } else {
        showMailInfo(KeptText::of<AccountAuthDialogState>(
                         QT_TR_NOOP("If the account is unconfirmed, a new email will be sent.")),
            KeptText::of<AccountAuthDialogState>(QT_TR_NOOP(
                "If the account is unconfirmed, a new link is in the local account service's outbox.")));
    }
    Q_EMIT busyChanged();
    Q_EMIT messageChanged();
}

} // namespace Rapiko
