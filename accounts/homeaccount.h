#pragma once

#include "accountauthdialogstate.h"
#include "accountpanelstate.h"
#include "keptext.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace Rapiko {

class AccountClient;
class AppState;
class MessageQueue;

// The home screen's side of the account: the account button's panel (or the sign-in dialog when nobody
// is signed in) and the language kept with the account. Lives as long as its home; whatever it still
// awaits then ends without touching the screen.
class HomeAccount : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The gate builds the home's account side.")

    Q_PROPERTY(Rapiko::AccountPanelState *accountPanel READ accountPanel NOTIFY changed)
    Q_PROPERTY(Rapiko::AccountAuthDialogState *authDialog READ authDialog NOTIFY changed)

public:
    HomeAccount(
        AppState *app, QPointer<AccountClient> client, QPointer<MessageQueue> messages, QObject *parent);

    AccountPanelState *accountPanel() const { return m_panel; }
    AccountAuthDialogState *authDialog() const { return m_dialog; }

    // The account button.
    QCoro::Task<> account();
    // Applies the language stored with the account; started once, when the home is created.
    QCoro::Task<> restoreAccountPreferences();

Q_SIGNALS:
    void changed();
    // For the view: show these modally.
    void panelOpened(Rapiko::AccountPanelState *panel);
    void authDialogOpened(Rapiko::AccountAuthDialogState *dialog);

private:
    // The stored language, applied through the root; nothing when there is none or the read failed.
    QCoro::Task<> applyStoredLanguage();
    void showMessage(const KeptText &text);

    AppState *m_app;
    QPointer<AccountClient> m_client;
    QPointer<MessageQueue> m_messages;
    // The open panel or dialog; a closed one is kept until the next opens, so its view never outlives it.
    QPointer<AccountPanelState> m_panel;
    QPointer<AccountAuthDialogState> m_dialog;
    QPointer<QObject> m_closed;
};

} // namespace Rapiko
