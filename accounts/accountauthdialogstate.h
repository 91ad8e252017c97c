#pragma once

#include "keptext.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>

namespace Rapiko {

class AccountClient;
class AccountError;

// State of the account dialog: sign in, create an account, ask for a reset link, set a new password.
// The view binds to it and forwards; the dialog's end is announced once by finished().
class AccountAuthDialogState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Openers build the account dialog's state.")

    Q_PROPERTY(int screen READ screen NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool obscurePassword READ obscurePassword NOTIFY changed)
    Q_PROPERTY(bool obscureConfirm READ obscureConfirm NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString info READ info NOTIFY changed)
    // A page the info points at (the local service's outbox), opened by the info's button; empty for none.
    Q_PROPERTY(QUrl infoLink READ infoLink NOTIFY changed)
    Q_PROPERTY(bool infoLinkShown READ infoLinkShown NOTIFY changed)
    Q_PROPERTY(QString title READ _title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ _subtitle NOTIFY changed)
    Q_PROPERTY(QString submitLabel READ _submitLabel NOTIFY changed)
    Q_PROPERTY(bool emailShown READ emailShown NOTIFY changed)
    Q_PROPERTY(bool passwordShown READ passwordShown NOTIFY changed)
    Q_PROPERTY(bool confirmShown READ confirmShown NOTIFY changed)
    Q_PROPERTY(bool closeShown READ closeShown NOTIFY changed)
    // Resending the confirmation is offered only by a service that asks for one.
    Q_PROPERTY(bool resendShown READ resendShown NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString password READ password NOTIFY changed)
    Q_PROPERTY(QString confirm READ confirm NOTIFY changed)
    Q_PROPERTY(QString emailError READ emailError NOTIFY changed)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY changed)
    Q_PROPERTY(QString confirmError READ confirmError NOTIFY changed)
    Q_PROPERTY(bool dismissOnOutsideClick READ dismissOnOutsideClick CONSTANT)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)

public:
    enum AuthScreen { SignIn, SignUp, ForgotPassword, UpdatePassword };
    Q_ENUM(AuthScreen)
    enum Result { NoResult, SignedIn, PasswordUpdated };
    Q_ENUM(Result)
    enum Field { EmailField, PasswordField, ConfirmField };
    Q_ENUM(Field)

    static inline const QString redirectUrl = QStringLiteral("vuvuzeziro://login-callback/");

    // A null client makes every operation fail with the dialog's own text.
    AccountAuthDialogState(QPointer<AccountClient> client, AuthScreen initialScreen,
        bool dismissOnOutsideClick, QObject *parent = nullptr);
    // A dialog that goes away unfinished ends without a result, so whoever waits for it wakes up.
    ~AccountAuthDialogState() override;

    int screen() const { return _screen; }
    bool busy() const { return _busy; }
    bool obscurePassword() const { return _obscurePassword; }
    bool obscureConfirm() const { return _obscureConfirm; }
    QString error() const { return _error.toString(); }
    QString info() const { return _info.toString(); }
    QUrl infoLink() const { return m_infoLink; }
    bool infoLinkShown() const { return !_info.isEmpty() && !m_infoLink.isEmpty(); }
    QString _title() const;
    QString _subtitle() const;
    QString _submitLabel() const;
    bool emailShown() const { return _screen != UpdatePassword; }
    bool passwordShown() const { return _screen != ForgotPassword; }
    bool confirmShown() const { return _screen == SignUp || _screen == UpdatePassword; }
    bool closeShown() const { return _screen != UpdatePassword; }
    bool resendShown() const;
    QString email() const { return _emailController; }
    QString password() const { return _passwordController; }
    QString confirm() const { return _confirmController; }
    QString emailError() const { return m_emailError.toString(); }
    QString passwordError() const { return m_passwordError.toString(); }
    QString confirmError() const { return m_confirmError.toString(); }
    bool dismissOnOutsideClick() const { return m_dismissOnOutsideClick; }
    bool isOpen() const { return m_open; }

    static bool _validEmail(const QString &text);

    // Typing changes the texts without a redraw; the fields already show them.
    Q_INVOKABLE void setEmail(const QString &text) { _emailController = text; }
    Q_INVOKABLE void setPassword(const QString &text) { _passwordController = text; }
    Q_INVOKABLE void setConfirm(const QString &text) { _confirmController = text; }
    Q_INVOKABLE void toggleObscurePassword();
    Q_INVOKABLE void toggleObscureConfirm();

    Q_INVOKABLE void _switchScreen(int screen);
    QCoro::Task<> submit();
    QCoro::Task<> resendConfirmation();
    Q_INVOKABLE void _submit();
    Q_INVOKABLE void _resendConfirmation();
    // Return in a field (a Field): submits from the screen's last field only.
    Q_INVOKABLE void fieldAccepted(int field);
    // The close button, a click outside, Escape: closed without a result.
    Q_INVOKABLE void _dismiss() { finish(NoResult); }

Q_SIGNALS:
    void changed();
    // Once, when the dialog ends; result is a Result.
    void finished(int result);
    // The keyboard belongs in this field (a Field), its text selected: a new screen's first empty field, or
    // the field to correct after a refusal.
    void focusRequested(int field);

private:
    bool validate();
    // The screen with its messages and password fields cleared, the e-mail kept; no redraw.
    void enterScreen(AuthScreen screen);
    void finish(Result result);
    void showFailure(const AccountError &error, const KeptText &otherFailure);
    QUrl outbox() const;
    // A text about mail sent: the hosted service's, or with the local service the one that points to its
    // outbox (shown as the info's link).
    void showMailInfo(const KeptText &hosted, const KeptText &local);
    Field lastField() const;
    Field firstField() const;
    Field faultyField() const;

    QPointer<AccountClient> m_client;
    bool m_dismissOnOutsideClick;
    bool m_open = true;
    bool m_hadSession = false;

    QString _emailController;
    QString _passwordController;
    QString _confirmController;
    AuthScreen _screen;
    bool _busy = false;
    bool _obscurePassword = true;
    bool _obscureConfirm = true;
    KeptText _error;
    KeptText _info;
    QUrl m_infoLink;
    KeptText m_emailError;
    KeptText m_passwordError;
    KeptText m_confirmError;
};

} // namespace Rapiko
