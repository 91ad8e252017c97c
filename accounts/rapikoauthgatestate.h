#pragma once

#include "accountauthdialogstate.h"
#include "accounteventfeed.h"
#include "homeaccount.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>

namespace Rapiko {

class AccountClient;
class MessageQueue;
class AppState;

// State of the sign-in gate: the sign-in card while the client holds no session, a home while it holds
// one. It follows the client's account events alone, owns the home's life (a fresh home after every
// sign-in, none after a sign-out) and opens the new-password dialog on a password recovery. The home is
// made by the app's objects; the gate knows it only as an object that its account side serves.
class RapikoAuthGateState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app's objects build the gate's state.")

    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(bool recoveryDialogOpen READ recoveryDialogOpen NOTIFY changed)
    Q_PROPERTY(Rapiko::AccountAuthDialogState *authDialog READ authDialog NOTIFY changed)
    Q_PROPERTY(Rapiko::AccountAuthDialogState *recoveryDialog READ recoveryDialog NOTIFY changed)
    Q_PROPERTY(QObject *home READ home NOTIFY homeChanged)
    Q_PROPERTY(Rapiko::HomeAccount *homeAccount READ homeAccount NOTIFY homeChanged)

public:
    // Makes a new home, child of parent, whose account button the given account side answers.
    using HomeFactory = std::function<QObject *(HomeAccount *account, QObject *parent)>;

    // The client and the message queue may be null (no account service: the card stays).
    RapikoAuthGateState(QPointer<AccountClient> client, AppState *root, QPointer<MessageQueue> messages,
        HomeFactory homeFactory, QObject *parent = nullptr);
    ~RapikoAuthGateState() override;

    bool signedIn() const { return m_signedIn; }
    bool recoveryDialogOpen() const { return m_recoveryDialogOpen; }
    AccountAuthDialogState *authDialog() const { return m_authDialog; }
    AccountAuthDialogState *recoveryDialog() const { return m_recoveryDialog; }
    QObject *home() const { return m_home; }
    HomeAccount *homeAccount() const { return m_homeAccount; }

    // The card's buttons; screen is an AccountAuthDialogState::AuthScreen.
    Q_INVOKABLE void openAuthDialog(int screen);
    QCoro::Task<> openAuth(AccountAuthDialogState::AuthScreen screen);
    QCoro::Task<> showPasswordRecoveryDialog();

Q_SIGNALS:
    void changed();
    // A new home, or none.
    void homeChanged();
    // For the view: show this dialog modally.
    void authDialogOpened(Rapiko::AccountAuthDialogState *dialog);

private:
    void handle(const AccountEvent &event);
    void setSignedIn(bool signedIn);
    AccountAuthDialogState *newDialog(AccountAuthDialogState::AuthScreen screen, bool dismissOnOutsideClick);
    void retire(AccountAuthDialogState *dialog);

    QPointer<AccountClient> m_client;
    AppState *m_root;
    QPointer<MessageQueue> m_messages;
    HomeFactory m_homeFactory;

    bool m_signedIn = false;
    bool m_recoveryDialogOpen = false;
    AccountSubscription m_authSubscription;
    QObject *m_home = nullptr;
    HomeAccount *m_homeAccount = nullptr;
    QPointer<AccountAuthDialogState> m_authDialog;
    QPointer<AccountAuthDialogState> m_recoveryDialog;
    // Closed dialogs are kept until the next one closes, so their views never outlive them.
    QPointer<AccountAuthDialogState> m_closed;
};

} // namespace Rapiko
