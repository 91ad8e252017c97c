#include "accountauthdialogstate.h"

#include "accountclient.h"
#include "accountfailuretext.h"

#include <QRegularExpression>

namespace Rapiko {

AccountAuthDialogState::AccountAuthDialogState(
    QPointer<AccountClient> client, AuthScreen initialScreen, bool dismissOnOutsideClick, QObject *parent)
    : QObject(parent)
    , m_client(std::move(client))
    , m_dismissOnOutsideClick(dismissOnOutsideClick)
    , _screen(initialScreen)
{
    // A session that arrives by another way (the confirmation link while this dialog waits) ends a sign-in
    // or sign-up: its work is done. A new password is still asked for.
    if (m_client) {
        m_hadSession = m_client->hasSession();
        connect(m_client, &AccountClient::sessionChanged, this, [this] {
            const bool hasSession = m_client && m_client->hasSession();
            if (hasSession && !m_hadSession && _screen != UpdatePassword)
                finish(SignedIn);
            m_hadSession = hasSession;
        });
        connect(m_client, &AccountClient::serviceSettingsKnown, this, &AccountAuthDialogState::changed);
        m_client->learnServiceSettings();
    }
}

bool AccountAuthDialogState::resendShown() const
{
    return _screen == SignIn && m_client && m_client->confirmsEmail().value_or(false);
}

AccountAuthDialogState::~AccountAuthDialogState()
{
    if (m_open) {
        m_open = false;
        Q_EMIT finished(NoResult);
    }
}

QString AccountAuthDialogState::_title() const
{
    switch (_screen) {
    case SignIn:
        return tr("Welcome back");
    case SignUp:
        return tr("Create your account");
    case ForgotPassword:
        return tr("Forgot password?");
    case UpdatePassword:
        return tr("Set a new password");
    }
    return {};
}

QString AccountAuthDialogState::_subtitle() const
{
    switch (_screen) {
    case SignIn:
        return tr("Sign in to sync your account settings.");
    case SignUp:
        return tr("Create an account to save your settings.");
    case ForgotPassword:
        return tr("We will email you a password reset link.");
    case UpdatePassword:
        return tr("Choose a new password for your account.");
    }
    return {};
}

QString AccountAuthDialogState::_submitLabel() const
{
    switch (_screen) {
    case SignIn:
        return tr("Sign in");
    case SignUp:
        return tr("Create account");
    case ForgotPassword:
        return tr("Send reset link");
    case UpdatePassword:
        return tr("Save password");
    }
    return {};
}

bool AccountAuthDialogState::_validEmail(const QString &text)
{
    // \s as ECMAScript has it: Unicode white space.
    static const QRegularExpression pattern(
        QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"), QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(text).hasMatch();
}

void AccountAuthDialogState::toggleObscurePassword()
{
    _obscurePassword = !_obscurePassword;
    Q_EMIT changed();
}

void AccountAuthDialogState::toggleObscureConfirm()
{
    _obscureConfirm = !_obscureConfirm;
    Q_EMIT changed();
}

void AccountAuthDialogState::_switchScreen(int screen)
{
    if (_busy || screen < SignIn || screen > UpdatePassword)
        return;
    enterScreen(AuthScreen(screen));
    Q_EMIT changed();
    Q_EMIT focusRequested(firstField());
}

AccountAuthDialogState::Field AccountAuthDialogState::firstField() const
{
    if (!emailShown())
        return PasswordField;
    return _emailController.trimmed().isEmpty() || !passwordShown() ? EmailField : PasswordField;
}

AccountAuthDialogState::Field AccountAuthDialogState::lastField() const
{
    if (confirmShown())
        return ConfirmField;
    return passwordShown() ? PasswordField : EmailField;
}

// The field a refusal of the service most likely points at.
AccountAuthDialogState::Field AccountAuthDialogState::faultyField() const
{
    return _screen == SignUp || _screen == ForgotPassword ? EmailField : PasswordField;
}

void AccountAuthDialogState::showMailInfo(const KeptText &hosted, const KeptText &local)
{
    const QUrl link = outbox();
    _info = link.isEmpty() ? hosted : local;
    m_infoLink = link;
}

QUrl AccountAuthDialogState::outbox() const
{
    return m_client ? m_client->config().mailOutbox : QUrl();
}

void AccountAuthDialogState::enterScreen(AuthScreen screen)
{
    _screen = screen;
    _error = {};
    _info = {};
    m_infoLink.clear();
    _passwordController.clear();
    _confirmController.clear();
    m_emailError = {};
    m_passwordError = {};
    m_confirmError = {};
}

bool AccountAuthDialogState::validate()
{
    m_emailError = {};
    m_passwordError = {};
    m_confirmError = {};
    if (emailShown() && !_validEmail(_emailController.trimmed()))
        m_emailError = KeptText::of<AccountAuthDialogState>(QT_TR_NOOP("Enter a valid email."));
    if (_screen == SignIn && _passwordController.isEmpty())
        m_passwordError = KeptText::of<AccountAuthDialogState>(QT_TR_NOOP("Enter your password."));
    if (confirmShown()) {
        if (_passwordController.size() < 8)
            m_passwordError = KeptText::of<AccountAuthDialogState>(QT_TR_NOOP("Use at least 8 characters."));
        if (_confirmController != _passwordController)
            m_confirmError = KeptText::of<AccountAuthDialogState>(QT_TR_NOOP("Passwords do not match."));
    }
    return m_emailError.isEmpty() && m_passwordError.isEmpty() && m_confirmError.isEmpty();
}

void AccountAuthDialogState::finish(Result result)
{
    if (!m_open)
        return;
    m_open = false;
    Q_EMIT changed();
    Q_EMIT finished(result);
}

void AccountAuthDialogState::showFailure(const AccountError &error, const KeptText &otherFailure)
{
    _error = accountFailureText(error, otherFailure);
}

void AccountAuthDialogState::_submit()
{
    submit();
}

void AccountAuthDialogState::_resendConfirmation()
{
    resendConfirmation();
}

void AccountAuthDialogState::fieldAccepted(int field)
{
    if (field == lastField())
        submit();
}

QCoro::Task<> AccountAuthDialogState::submit()
{
    if (_busy || !m_open)
        co_return;
    const bool valid = validate();
    if (!valid) {
        Q_EMIT changed();
        Q_EMIT focusRequested(!m_emailError.isEmpty() ? EmailField
                : !m_passwordError.isEmpty()          ? PasswordField
                                                      : ConfirmField);
        co_return;
    }
    _busy = true;
    _error = {};
    _info = {};
    m_infoLink.clear();
    Q_EMIT changed();

    // The texts as they were when the operation started; typing goes on meanwhile.
    const AuthScreen screen = _screen;
    const QString email = _emailController.trimmed();
    const QString password = _passwordController;
    QPointer<AccountAuthDialogState> self(this);
    const QPointer<AccountClient> client = m_client;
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
    if (!self || !m_open)
        co_return;

    _busy = false;
    std::optional<Field> focus;
    if (failure) {
        showFailure(*failure,
            KeptText::of<AccountAuthDialogState>(
                QT_TR_NOOP("Something went wrong. Check your connection and try again.")));
        focus = faultyField();
    } else if (result) {
        finish(*result);
        co_return;
    } else if (confirmationSent) {
        enterScreen(SignIn);
        showMailInfo(KeptText::of<AccountAuthDialogState>(
                         QT_TR_NOOP("Account created. Check your email to confirm, then sign in.")),
            KeptText::of<AccountAuthDialogState>(
                QT_TR_NOOP("Account created. No email leaves this computer: the confirmation link is in the "
                           "local account service's outbox.")));
        focus = firstField();
    } else {
        enterScreen(SignIn);
        showMailInfo(KeptText::of<AccountAuthDialogState>(
                         QT_TR_NOOP("If the email is registered, a reset link will be sent shortly.")),
            KeptText::of<AccountAuthDialogState>(
                QT_TR_NOOP("No email leaves this computer: if the email is registered, the reset link is in "
                           "the local account service's outbox.")));
        focus = firstField();
    }
    Q_EMIT changed();
    if (focus)
        Q_EMIT focusRequested(*focus);
}

QCoro::Task<> AccountAuthDialogState::resendConfirmation()
{
    if (_busy || !m_open)
        co_return;
    const QString email = _emailController.trimmed();
    if (!_validEmail(email)) {
        _error = KeptText::of<AccountAuthDialogState>(QT_TR_NOOP("Enter a valid email first."));
        _info = {};
        m_infoLink.clear();
        Q_EMIT changed();
        co_return;
    }
    _busy = true;
    _error = {};
    _info = {};
    m_infoLink.clear();
    Q_EMIT changed();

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

    _busy = false;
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
    Q_EMIT changed();
}

} // namespace Rapiko
