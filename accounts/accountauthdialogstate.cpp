#include "accountauthdialogstate.h"

#include "accountclient.h"
#include "accountfailuretext.h"

#include <QRegularExpression>

namespace Rapiko {

AccountAuthDialogState::AccountAuthDialogState(QPointer<AccountClient> client, bool english,
    AuthScreen initialScreen, bool dismissOnOutsideClick, QObject *parent)
    : QObject(parent)
    , m_client(std::move(client))
    , m_english(english)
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
        return t(QStringLiteral("Selamat datang kembali"), QStringLiteral("Welcome back"));
    case SignUp:
        return t(QStringLiteral("Buat akun Rapiko File"), QStringLiteral("Create your account"));
    case ForgotPassword:
        return t(QStringLiteral("Lupa kata sandi?"), QStringLiteral("Forgot password?"));
    case UpdatePassword:
        return t(QStringLiteral("Buat kata sandi baru"), QStringLiteral("Set a new password"));
    }
    return {};
}

QString AccountAuthDialogState::_subtitle() const
{
    switch (_screen) {
    case SignIn:
        return t(QStringLiteral("Masuk untuk menyinkronkan pengaturan akun."),
            QStringLiteral("Sign in to sync your account settings."));
    case SignUp:
        return t(QStringLiteral("Buat akun untuk menyimpan pengaturanmu."),
            QStringLiteral("Create an account to save your settings."));
    case ForgotPassword:
        return t(QStringLiteral("Kami akan mengirim tautan pemulihan ke emailmu."),
            QStringLiteral("We will email you a password reset link."));
    case UpdatePassword:
        return t(QStringLiteral("Pilih kata sandi baru untuk akunmu."),
            QStringLiteral("Choose a new password for your account."));
    }
    return {};
}

QString AccountAuthDialogState::_submitLabel() const
{
    switch (_screen) {
    case SignIn:
        return t(QStringLiteral("Masuk"), QStringLiteral("Sign in"));
    case SignUp:
        return t(QStringLiteral("Buat akun"), QStringLiteral("Create account"));
    case ForgotPassword:
        return t(QStringLiteral("Kirim tautan"), QStringLiteral("Send reset link"));
    case UpdatePassword:
        return t(QStringLiteral("Simpan kata sandi"), QStringLiteral("Save password"));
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

void AccountAuthDialogState::showMailInfo(const QString &indonesian, const QString &english,
    const QString &localIndonesian, const QString &localEnglish)
{
    const QUrl link = outbox();
    _info = link.isEmpty() ? t(indonesian, english) : t(localIndonesian, localEnglish);
    m_infoLink = link;
}

QUrl AccountAuthDialogState::outbox() const
{
    return m_client ? m_client->config().mailOutbox : QUrl();
}

void AccountAuthDialogState::enterScreen(AuthScreen screen)
{
    _screen = screen;
    _error.clear();
    _info.clear();
    m_infoLink.clear();
    _passwordController.clear();
    _confirmController.clear();
    m_emailError.clear();
    m_passwordError.clear();
    m_confirmError.clear();
}

bool AccountAuthDialogState::validate()
{
    m_emailError.clear();
    m_passwordError.clear();
    m_confirmError.clear();
    if (emailShown() && !_validEmail(_emailController.trimmed()))
        m_emailError
            = t(QStringLiteral("Masukkan email yang valid."), QStringLiteral("Enter a valid email."));
    if (_screen == SignIn && _passwordController.isEmpty())
        m_passwordError = t(QStringLiteral("Masukkan kata sandi."), QStringLiteral("Enter your password."));
    if (confirmShown()) {
        if (_passwordController.size() < 8)
            m_passwordError = t(
                QStringLiteral("Gunakan minimal 8 karakter."), QStringLiteral("Use at least 8 characters."));
        if (_confirmController != _passwordController)
            m_confirmError
                = t(QStringLiteral("Kata sandi tidak sama."), QStringLiteral("Passwords do not match."));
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

void AccountAuthDialogState::showFailure(
    const AccountError &error, const QString &indonesian, const QString &english)
{
    _error = accountFailureText(error, texts(), indonesian, english);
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
    _error.clear();
    _info.clear();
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
        showFailure(*failure, QStringLiteral("Terjadi kendala. Periksa koneksi lalu coba lagi."),
            QStringLiteral("Something went wrong. Check your connection and try again."));
        focus = faultyField();
    } else if (result) {
        finish(*result);
        co_return;
    } else if (confirmationSent) {
        enterScreen(SignIn);
        showMailInfo(QStringLiteral("Akun dibuat. Periksa email untuk konfirmasi, lalu masuk."),
            QStringLiteral("Account created. Check your email to confirm, then sign in."),
            QStringLiteral("Akun dibuat. Tidak ada email yang keluar dari komputer ini: tautan konfirmasi "
                           "ada di kotak keluar layanan akun lokal."),
            QStringLiteral("Account created. No email leaves this computer: the confirmation link is in "
                           "the local account service's outbox."));
        focus = firstField();
    } else {
        enterScreen(SignIn);
        showMailInfo(QStringLiteral("Jika email terdaftar, tautan pemulihan akan segera dikirim."),
            QStringLiteral("If the email is registered, a reset link will be sent shortly."),
            QStringLiteral("Tidak ada email yang keluar dari komputer ini: jika email terdaftar, tautan "
                           "pemulihan ada di kotak keluar layanan akun lokal."),
            QStringLiteral("No email leaves this computer: if the email is registered, the reset link is "
                           "in the local account service's outbox."));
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
        _error = t(QStringLiteral("Masukkan email yang valid dahulu."),
            QStringLiteral("Enter a valid email first."));
        _info.clear();
        m_infoLink.clear();
        Q_EMIT changed();
        co_return;
    }
    _busy = true;
    _error.clear();
    _info.clear();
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
        showFailure(*failure, QStringLiteral("Email belum dapat dikirim. Coba lagi nanti."),
            QStringLiteral("Email could not be sent. Please try again later."));
    } else {
        showMailInfo(QStringLiteral("Jika akun belum dikonfirmasi, email baru akan dikirim."),
            QStringLiteral("If the account is unconfirmed, a new email will be sent."),
            QStringLiteral("Jika akun belum dikonfirmasi, tautan baru ada di kotak keluar layanan akun "
                           "lokal."),
            QStringLiteral("If the account is unconfirmed, a new link is in the local account service's "
                           "outbox."));
    }
    Q_EMIT changed();
}

} // namespace Rapiko
