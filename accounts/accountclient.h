#pragma once

#include "accountclientconfig.h"
#include "accounteventfeed.h"
#include "accountresult.h"
#include "accountsession.h"
#include "credentialstore.h"
#include "preferencesrow.h"
#include "serviceconnection.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <optional>

namespace Rapiko {

class LocalServiceLauncher;

// The one client of the account service in the process: the session and its renewal, the PKCE verifier,
// the links that come back from the service's e-mails, the account events, and the preferences table.
// Everything runs on the thread that created it.
class AccountClient : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasSession READ hasSession NOTIFY sessionChanged)

public:
    enum class SignUpOutcome {
        SignedIn, // the service signed the user in at once
        ConfirmationSent, // a confirmation e-mail is on its way
    };

    AccountClient(
        AccountClientConfig config, std::unique_ptr<CredentialStore> credentials, QObject *parent = nullptr);
    ~AccountClient() override;

    const AccountClientConfig &config() const { return m_config; }
    // The local service at the project's address, started when nothing answers; the client owns it.
    void setLocalService(LocalServiceLauncher *launcher);

    // Makes the stored session of the last run current and raises the initial-session event; then starts,
    // without waiting for it, the check of that session with the service.
    QCoro::Task<> restore();

    // Whether the service has new accounts confirm their e-mail address; no value until its settings were
    // read (learnServiceSettings) or a sign-up showed it.
    std::optional<bool> confirmsEmail() const { return m_confirmsEmail; }
    // Reads the service's public settings once; serviceSettingsKnown() follows.
    QCoro::Task<> learnServiceSettings();

    bool hasSession() const { return m_session.has_value(); }
    // The session sits in a file of the user's own because no keyring answers.
    bool sessionKeptInFile() const { return m_credentials->keepsInFile(); }
    const std::optional<AccountSession> &currentSession() const { return m_session; }
    std::optional<AccountUser> currentUser() const;

    AccountEventFeed &events() { return m_events; }
    [[nodiscard]] AccountSubscription subscribe(QObject *context, AccountEventFeed::Listener listener);

    QCoro::Task<AccountResult<>> signInWithPassword(QString email, QString password);
    QCoro::Task<AccountResult<SignUpOutcome>> signUp(QString email, QString password);
    QCoro::Task<AccountResult<>> resetPasswordForEmail(QString email);
    QCoro::Task<AccountResult<>> resendSignUpConfirmation(QString email);
    QCoro::Task<AccountResult<>> updatePassword(QString password);
    // Ends the session here first, then tells the service; its 401, 403 and 404 mean already signed out.
    QCoro::Task<AccountResult<>> signOut();

    // The language column of the current user's row: no value when there is no row.
    QCoro::Task<AccountResult<std::optional<QString>>> readLanguage();
    QCoro::Task<AccountResult<>> upsertPreferences(PreferencesRow row);
    // Writes the language to the current user's row; does nothing when signed out. A write that fails is
    // tried again every languageRetryInterval until it succeeds, a newer choice replaces it, or the user
    // signs out.
    void storeLanguage(bool english);

    // Turns a link of the URL scheme into a session, or an error for the listeners; other links are ignored.
    QCoro::Task<> handleLink(QUrl link);

public Q_SLOTS:
    // Connected to the application's state: renewal starts again whenever the program becomes active.
    void applicationStateChanged(Qt::ApplicationState state);

Q_SIGNALS:
    void sessionChanged();
    // A link of the scheme that could not be used; the same error reaches the account events' listeners.
    void linkRejected(const Rapiko::AccountError &error);
    // The chosen language did not reach the account; sent once until a write succeeds again, while the
    // write is retried in the background.
    void languageSaveFailed(const Rapiko::AccountError &error);
    void serviceSettingsKnown();
    // Internal hand-overs between coroutines.
    void restoreFinished();
    void refreshFinished();

private:
    struct Verifier
    {
        QString value;
        bool recovery = false;
    };

    QCoro::Task<> checkRestoredSession();
    QCoro::Task<AccountResult<>> refresh();
    QCoro::Task<AccountResult<QString>> freshAccessToken();
    // A request a link makes: a failure is raised as the client's error. Empty then, and when the client
    // went meanwhile.
    QCoro::Task<std::optional<QJsonObject>> sendForLink(ServiceRequest request);
    QCoro::Task<> exchangeCode(QString code);
    QCoro::Task<> adoptLinkTokens(QHash<QString, QString> parameters);
    // Stores a new verifier in the one slot and gives its challenge.
    QCoro::Task<QString> beginPkce(bool recovery);
    QCoro::Task<> writePendingLanguage();
    // On behalf of the signed-in user, with an access token refreshed if due.
    QCoro::Task<AccountResult<ServiceReply>> sendAsUser(ServiceRequest request);
    QCoro::Task<AccountResult<ServiceReply>> sendEmailRequest(QString path, QJsonObject body, bool recovery);

    void setSession(AccountSession session, AccountEvent::Kind event);
    void endSession();
    void forgetVerifier();
    void raise(AccountEvent::Kind kind);
    void raiseError(AccountError error);
    void rejectLink(AccountError error);
    void scheduleRefresh();
    static qint64 now();

    AccountClientConfig m_config;
    std::unique_ptr<CredentialStore> m_credentials;
    ServiceConnection m_connection;
    AccountEventFeed m_events;
    QString m_sessionKey;
    QString m_verifierKey;

    std::optional<AccountSession> m_session;
    std::optional<Verifier> m_verifier;
    std::optional<PreferencesRow> m_pendingLanguage;
    bool m_writingLanguage = false;
    bool m_languageFailureTold = false;
    std::optional<bool> m_confirmsEmail;
    bool m_learningSettings = false;
    QTimer m_refreshTimer;
    bool m_restoring = false;
    bool m_refreshing = false;
    std::optional<AccountError> m_lastRefreshError;
};

} // namespace Rapiko
