/*
 * Keeps the gate's signed-in flag, its home and its dialogs in step with the account client. The
 * constructor reads the session once and subscribes to the client's events. Each event that is not
 * an error rereads the session through setSignedIn, which drops or rebuilds the home, and a
 * password recovery also opens the recovery dialog. The dialog coroutines wait for a dialog's
 * finished signal and then pass the dialog to retire.
 */
#include "rapikoauthgatestate.h"

#include "accountclient.h"
#include "appstate.h"
#include "homeaccount.h"
#include "messagequeue.h"

#include <QCoro/QCoroSignal>

namespace Rapiko {

RapikoAuthGateState::RapikoAuthGateState(QPointer<AccountClient> client, AppState *root,
    QPointer<MessageQueue> messages, HomeFactory homeFactory, QObject *parent)
    : QObject(parent)
    , m_client(std::move(client))
    , m_root(root)
    , m_messages(std::move(messages))
    , m_homeFactory(std::move(homeFactory))
{
    setSignedIn(m_client && m_client->hasSession());
    // The feed hands over its latest event at once: a recovery raised before the gate existed opens its
    // dialog.
    if (m_client)
        m_authSubscription = m_client->subscribe(this, [this](const AccountEvent &event) { handle(event); });
}

RapikoAuthGateState::~RapikoAuthGateState()
{
    // Cancelling here stops events from reaching handle while the gate is being destroyed.
    m_authSubscription.cancel();
}

void RapikoAuthGateState::handle(const AccountEvent &event)
{
    // Errors of background steps (a rejected link, a refresh that could not reach the service) change
    // nothing.
    if (event.isError())
        return;
    setSignedIn(m_client && m_client->hasSession());
    Q_EMIT changed();
    if (event.kind == AccountEvent::Kind::PasswordRecovery)
        showPasswordRecoveryDialog();
}

void RapikoAuthGateState::setSignedIn(bool signedIn)
{
    const bool wasSignedIn = m_signedIn;
    m_signedIn = signedIn;
    // Returns early only when the flag is unchanged and a home exists exactly when signed in;
    // otherwise the old home is dropped, and a new one is made if signed in and a factory is set.
    if (signedIn == wasSignedIn && (m_home != nullptr) == signedIn)
        return;
    QObject *old = m_home;
    m_home = nullptr;
    m_homeAccount = nullptr;
    if (signedIn && m_homeFactory) {
        // The account side goes with its home.
        auto *account = new HomeAccount(m_root, m_client, m_messages, this);
        m_home = m_homeFactory(account, this);
        // The account side is made first, with the gate as its parent, because the factory needs
        // it; it then moves under the home, so both are deleted together.
        account->setParent(m_home);
        m_homeAccount = account;
        // C++ ownership keeps the QML engine from deleting objects that the gate manages.
        QJSEngine::setObjectOwnership(m_home, QJSEngine::CppOwnership);
        QJSEngine::setObjectOwnership(m_homeAccount, QJSEngine::CppOwnership);
    }
    Q_EMIT homeChanged();
    // After the view has let go of it.
    if (old)
        old->deleteLater();
    if (m_homeAccount)
        QCoro::connect(m_homeAccount->restoreAccountPreferences(), m_homeAccount, [] {});
}

AccountAuthDialogState *RapikoAuthGateState::newDialog(
    AccountAuthDialogState::AuthScreen screen, bool dismissOnOutsideClick)
{
    auto *dialog = new AccountAuthDialogState(m_client, screen, dismissOnOutsideClick, this);
    QJSEngine::setObjectOwnership(dialog, QJSEngine::CppOwnership);
    return dialog;
}

void RapikoAuthGateState::retire(AccountAuthDialogState *dialog)
{
    // Only the previously closed dialog is deleted; the one just closed waits for the next close.
    if (m_closed)
        m_closed->deleteLater();
    m_closed = dialog;
}

void RapikoAuthGateState::openAuthDialog(int screen)
{
    // Screen numbers outside the range SignIn to UpdatePassword are ignored.
    if (screen >= AccountAuthDialogState::SignIn && screen <= AccountAuthDialogState::UpdatePassword)
        openAuth(AccountAuthDialogState::AuthScreen(screen));
}

QCoro::Task<> RapikoAuthGateState::openAuth(AccountAuthDialogState::AuthScreen screen)
{
    // Only one sign-in dialog is open at a time; a request made while one is open does nothing.
    if (m_authDialog)
        co_return;
    // After the wait, this guard tells whether the gate was destroyed while the dialog was open;
    // in that case no member is touched.
    QPointer<RapikoAuthGateState> self(this);
    AccountAuthDialogState *dialog = newDialog(screen, true);
    m_authDialog = dialog;
    Q_EMIT changed();
    Q_EMIT authDialogOpened(dialog);
    // The result does not matter: a sign-in shows the home through the client's event.
    co_await qCoro(dialog, &AccountAuthDialogState::finished);
    if (!self)
        co_return;
    m_authDialog = nullptr;
    retire(dialog);
    Q_EMIT changed();
}

QCoro::Task<> RapikoAuthGateState::showPasswordRecoveryDialog()
{
    // A second password recovery that arrives while the dialog is open does not open another one.
    if (m_recoveryDialogOpen)
        co_return;
    QPointer<RapikoAuthGateState> self(this);
    m_recoveryDialogOpen = true;
    AccountAuthDialogState *dialog = newDialog(AccountAuthDialogState::UpdatePassword, false);
    m_recoveryDialog = dialog;
    Q_EMIT changed();
    Q_EMIT authDialogOpened(dialog);
    // The value sent with finished decides whether the "Password updated." message is shown.
    const int result = co_await qCoro(dialog, &AccountAuthDialogState::finished);
    if (!self)
        co_return;
    m_recoveryDialogOpen = false;
    m_recoveryDialog = nullptr;
    retire(dialog);
    Q_EMIT changed();
    if (result == AccountAuthDialogState::PasswordUpdated && m_messages)
        m_messages->show(KeptText::of<RapikoAuthGateState>(QT_TR_NOOP("Password updated.")));
}

} // namespace Rapiko
