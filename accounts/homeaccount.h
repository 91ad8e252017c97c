#pragma once

#include "accountauthdialogstate.h"
#include "accountpanelstate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>

namespace Rapiko {

class AccountClient;
class RapikoHomeState;

// The home screen's side of the account: the account button's panel (or the sign-in dialog when nobody
// is signed in) and the language kept with the account. A child of its home state, so it goes with the
// home; whatever it still awaits then ends without touching the screen.
class HomeAccount : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The gate builds the home's account side.")

    Q_PROPERTY(Rapiko::AccountPanelState *accountPanel READ accountPanel NOTIFY changed)
    Q_PROPERTY(Rapiko::AccountAuthDialogState *authDialog READ authDialog NOTIFY changed)

public:
    using LanguageSetter = std::function<void(bool english)>;

    HomeAccount(RapikoHomeState *home, QPointer<AccountClient> client, LanguageSetter onSetLanguage);

    AccountPanelState *accountPanel() const { return m_panel; }
    AccountAuthDialogState *authDialog() const { return m_dialog; }

    // The account button.
    QCoro::Task<> _account();
    // Applies the language stored with the account; started once, when the home is created.
    QCoro::Task<> _restoreAccountPreferences();

Q_SIGNALS:
    void changed();
    // For the view: show these modally.
    void panelOpened(Rapiko::AccountPanelState *panel);
    void authDialogOpened(Rapiko::AccountAuthDialogState *dialog);

private:
    // The stored language, applied through the root; nothing when there is none or the read failed.
    QCoro::Task<> applyStoredLanguage();
    void showMessage(const QString &text);
    QString t(const QString &indonesian, const QString &english) const;

    RapikoHomeState *m_home;
    QPointer<AccountClient> m_client;
    LanguageSetter m_onSetLanguage;
    // The open panel or dialog; a closed one is kept until the next opens, so its view never outlives it.
    QPointer<AccountPanelState> m_panel;
    QPointer<AccountAuthDialogState> m_dialog;
    QPointer<QObject> m_closed;
};

} // namespace Rapiko
