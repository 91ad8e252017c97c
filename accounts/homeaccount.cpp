/*
 * Runs the home screen's account button as a coroutine. With a signed-in user it opens an account
 * panel, waits for the choice, then signs out or asks for a password reset. Otherwise it opens the
 * sign-in dialog and, after a sign-in, applies the language stored with the account. Each opened
 * state object is published through m_panel or m_dialog and the changed signal, then moved into
 * m_closed when it finishes. Failures thrown inside become an "Account error" message.
 */
#include "homeaccount.h"

#include "accountclient.h"
#include "accountfailuretext.h"
#include "appstate.h"
#include "messagequeue.h"

#include <QCoro/QCoroSignal>

#include <stdexcept>

namespace Rapiko {

namespace {

// Keeps a closed dialog's state until the next one opens.
void retire(QPointer<QObject> &closed, QObject *state)
{
    // The previous closed state is deleted later rather than at once, so a view still bound to it
    // can finish first.
    if (closed)
        closed->deleteLater();
    closed = state;
}

} // namespace

HomeAccount::HomeAccount(
    AppState *app, QPointer<AccountClient> client, QPointer<MessageQueue> messages, QObject *parent)
    : QObject(parent)
    , m_app(app)
    , m_client(std::move(client))
    , m_messages(std::move(messages))
{ }

void HomeAccount::showMessage(const KeptText &text)
{
    if (m_messages)
        m_messages->show(text);
}

QCoro::Task<> HomeAccount::account()
{
    // Checked after each await: if this object was destroyed meanwhile, the coroutine returns
    // instead of touching members.
    QPointer<HomeAccount> self(this);
    // Copied so that the later steps use the client this run started with.
    const QPointer<AccountClient> client = m_client;
    try {
        if (!client)
            throw std::runtime_error("no account client");
        const std::optional<AccountUser> user = client->currentUser();
        if (user) {
            auto *panel = new AccountPanelState(user->email, this);
            panel->setSessionKeptInFile(client->sessionKeptInFile());
            // C++ ownership keeps the QML engine from deleting the panel it is handed; this object
            // stays its parent.
            QJSEngine::setObjectOwnership(panel, QJSEngine::CppOwnership);
            m_panel = panel;
            Q_EMIT changed();
            Q_EMIT panelOpened(panel);
            // The finished signal's int is the user's choice.
            const int choice = co_await qCoro(panel, &AccountPanelState::finished);
            if (!self)
                co_return;
            // Cleared before the choice is acted on, so the view closes the panel while the
            // sign-out or reset runs.
            m_panel = nullptr;
            retire(m_closed, panel);
            Q_EMIT changed();

            // Any choice other than these two simply closes the panel.
            if (choice == AccountPanelState::SignOut) {
                const AccountResult<> signedOut = co_await client->signOut();
                if (!self)
                    co_return;
                if (!signedOut)
                    throw std::runtime_error(signedOut.error().message.toStdString());
                showMessage(KeptText::of<HomeAccount>(QT_TR_NOOP("You are signed out.")));
            } else if (choice == AccountPanelState::ChangePassword) {
                if (user->email.isEmpty())
                    throw std::runtime_error("the account has no email address");
                const AccountResult<> sent = co_await client->resetPasswordForEmail(user->email);
                if (!self)
                    co_return;
                const QUrl outbox = client->config().mailOutbox;
                // Sent with no outbox means a real email; sent with an outbox names its page. An
                // account error, no answer or a taken address is shown as its own text. Other
                // failures are thrown to the catch below.
                if (sent && outbox.isEmpty())
                    showMessage(KeptText::of<HomeAccount>(
                        QT_TR_NOOP("A password reset link was sent to your email.")));
                else if (sent)
                    showMessage(KeptText::of<HomeAccount>(
                        QT_TR_NOOP("The password reset link is in the local account service's outbox: %1"))
                                    .arg(outbox.toDisplayString()));
                else if (sent.error().isAccountError() || sent.error().kind == AccountError::Kind::NoAnswer
                    || sent.error().kind == AccountError::Kind::AddressTaken)
                    showMessage(accountFailureText(sent.error(), {}));
                else
                    throw std::runtime_error(sent.error().message.toStdString());
            }
            co_return;
        }

        auto *dialog = new AccountAuthDialogState(client, AccountAuthDialogState::SignIn, true, this);
        QJSEngine::setObjectOwnership(dialog, QJSEngine::CppOwnership);
        m_dialog = dialog;
        Q_EMIT changed();
        Q_EMIT authDialogOpened(dialog);
        const int result = co_await qCoro(dialog, &AccountAuthDialogState::finished);
        if (!self)
            co_return;
        m_dialog = nullptr;
        retire(m_closed, dialog);
        Q_EMIT changed();
        // Only a completed sign-in applies the account's language; a cancelled dialog changes
        // nothing.
        if (result == AccountAuthDialogState::SignedIn)
            co_await applyStoredLanguage();
    } catch (const std::exception &failure) {
        // Shown only while this object lives, with the exception's text in the message.
        if (self)
            showMessage(KeptText::of<HomeAccount>(QT_TR_NOOP("Account error: %1"))
                            .arg(QString::fromStdString(failure.what())));
    }
}

QCoro::Task<> HomeAccount::restoreAccountPreferences()
{
    co_await applyStoredLanguage();
}

QCoro::Task<> HomeAccount::applyStoredLanguage()
{
    QPointer<HomeAccount> self(this);
    const QPointer<AccountClient> client = m_client;
    try {
        if (!client || !client->currentUser())
            co_return;
        const AccountResult<std::optional<QString>> language = co_await client->readLanguage();
        // A failed read, or an account with no stored language, leaves the language unchanged.
        if (!self || !language || !language.value())
            co_return;
        // Only the value "en" passes true; any other stored value passes false.
        m_app->setLanguage(*language.value() == QLatin1StringView("en"));
    } catch (const std::exception &) {
        // Best effort: the language stays as it was.
    }
}

} // namespace Rapiko
