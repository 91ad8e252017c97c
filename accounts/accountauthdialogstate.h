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

    Q_PROPERTY(int screen READ screen NOTIFY screenChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool obscurePassword READ obscurePassword NOTIFY obscurePasswordChanged)
    Q_PROPERTY(bool obscureConfirm READ obscureConfirm NOTIFY obscureConfirmChanged)
    Q_PROPERTY(QString error READ error NOTIFY messageChanged)
    Q_PROPERTY(QString info READ info NOTIFY messageChanged)
    // A page the info points at (the local service's outbox), opened by the info's button; empty for none.
    Q_PROPERTY(QUrl infoLink READ infoLink NOTIFY messageChanged)
    Q_PROPERTY(bool infoLinkShown READ infoLinkShown NOTIFY messageChanged)
    Q_PROPERTY(QString title READ title NOTIFY screenChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY screenChanged)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY screenChanged)
    Q_PROPERTY(bool emailShown READ emailShown NOTIFY screenChanged)
    Q_PROPERTY(bool passwordShown READ passwordShown NOTIFY screenChanged)
    Q_PROPERTY(bool confirmShown READ confirmShown NOTIFY screenChanged)
    Q_PROPERTY(bool closeShown READ closeShown NOTIFY screenChanged)
    // Resending the confirmation is offered only by a service that asks for one.
    Q_PROPERTY(bool resendShown READ resendShown NOTIFY resendShownChanged)
    Q_PROPERTY(QString email READ email NOTIFY fieldsChanged)
    Q_PROPERTY(QString password READ password NOTIFY fieldsChanged)
    Q_PROPERTY(QString confirm READ confirm NOTIFY fieldsChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(QString confirmError READ confirmError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(bool dismissOnOutsideClick READ dismissOnOutsideClick CONSTANT)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)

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

    int screen() const { return m_screen; }
    bool busy() const { return m_busy; }
    bool obscurePassword() const { return m_obscurePassword; }
    bool obscureConfirm() const { return m_obscureConfirm; }
    QString error() const { return m_error.toString(); }
    QString info() const { return m_info.toString(); }
    QUrl infoLink() const { return m_infoLink; }
    bool infoLinkShown() const { return !m_info.isEmpty() && !m_infoLink.isEmpty(); }
    QString title() const;
    QString subtitle() const;
    QString submitLabel() const;
    bool emailShown() const { return m_screen != UpdatePassword; }
    bool passwordShown() const { return m_screen != ForgotPassword; }
    bool confirmShown() const { return m_screen == SignUp || m_screen == UpdatePassword; }
    bool closeShown() const { return m_screen != UpdatePassword; }
    bool resendShown() const;
    QString email() const { return m_email; }
    QString password() const { return m_password; }
    QString confirm() const { return m_confirm; }
    QString emailError() const { return m_emailError.toString(); }
    QString passwordError() const { return m_passwordError.toString(); }
    QString confirmError() const { return m_confirmError.toString(); }
    bool dismissOnOutsideClick() const { return m_dismissOnOutsideClick; }
    bool isOpen() const { return m_open; }

    static bool isValidEmail(const QString &text);

    // Typing changes the texts without a redraw; the fields already show them.
    Q_INVOKABLE void setEmail(const QString &text) { m_email = text; }
    Q_INVOKABLE void setPassword(const QString &text) { m_password = text; }
    Q_INVOKABLE void setConfirm(const QString &text) { m_confirm = text; }
    Q_INVOKABLE void toggleObscurePassword();
    Q_INVOKABLE void toggleObscureConfirm();

    Q_INVOKABLE void switchScreen(int screen);
    QCoro::Task<> runSubmit();
    QCoro::Task<> runResendConfirmation();
    Q_INVOKABLE void submit();
    Q_INVOKABLE void resendConfirmation();
    // Return in a field (a Field): submits from the screen's last field only.
    Q_INVOKABLE void fieldAccepted(int field);
    // The close button, a click outside, Escape: closed without a result.
    Q_INVOKABLE void dismiss() { finish(NoResult); }

Q_SIGNALS:
    // The screen and what it shows: title, subtitle, submit label, which fields and links.
    void screenChanged();
    // With the screen, and once the service tells whether it confirms new accounts.
    void resendShownChanged();
    void busyChanged();
    void obscurePasswordChanged();
    void obscureConfirmChanged();
    // The error or information message (and the page it points at).
    void messageChanged();
    // The field texts, when the dialog empties them; typing does not announce itself.
    void fieldsChanged();
    void fieldErrorsChanged();
    void isOpenChanged();
    // Once, when the dialog ends; result is a Result.
    void finished(int result);
    // The keyboard belongs in this field (a Field), its text selected: a new screen's first empty field, or
    // the field to correct after a refusal.
    void focusRequested(int field);

private:
    bool validate();
    // The screen with its messages and password fields cleared, the e-mail kept; no redraw.
    void enterScreen(AuthScreen screen);
    // Everything a new screen changes.
    void announceScreen();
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

    QString m_email;
    QString m_password;
    QString m_confirm;
    AuthScreen m_screen;
    bool m_busy = false;
    bool m_obscurePassword = true;
    bool m_obscureConfirm = true;
    KeptText m_error;
    KeptText m_info;
    QUrl m_infoLink;
    KeptText m_emailError;
    KeptText m_passwordError;
    KeptText m_confirmError;
};

} // namespace Rapiko
