/*
 * Keeps the signed-in state for an account service and carries out its sign-in, sign-up, password,
 * sign-out, preference and settings requests. The optional session is changed only through
 * setSession and endSession, which mirror it into the credential store under a per-project key and
 * then emit sessionChanged and raise an event to subscribers. A single-shot timer renews the token
 * before it expires, and concurrent renewals share one request. Mail-based flows first store a
 * PKCE verifier; handleLink waits until restore has loaded stored state before it exchanges a
 * link's code or adopts its tokens. Each coroutine checks a QPointer after every await, so a
 * client destroyed meanwhile ends it with noSession or nothing.
 */
#include "accountclient.h"

#include "accountlink.h"
#include "localservicelauncher.h"
#include "pkce.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QDateTime>
#include <QJsonArray>
#include <QPointer>

#include <chrono>

namespace Rapiko {

namespace {

// Appended to the stored verifier to remember that its flow is a password recovery, and stripped
// again by restore; a verifier "v" for a recovery is stored as "v/recovery".
const QString recoveryMarker = QStringLiteral("/recovery");

// The starting body of every sign-in, sign-up, recovery and resend request: one key holding an
// empty object.
QJsonObject metaSecurity()
{
    return { { QStringLiteral("gotrue_meta_security"), QJsonObject() } };
}

// Used whenever a reply arrived but could not be read as the session, user, object or array the
// caller expects.
AccountError unexpectedAnswer()
{
    return AccountError::failure(
        AccountError::Kind::BadResponse, QStringLiteral("The account service sent an unexpected answer"));
}

// Returned when there is no session, and also when the client was destroyed while a coroutine
// awaited.
AccountError noSession()
{
    return AccountError::sessionMissing(QStringLiteral("Auth session missing!"));
}

} // namespace

// m_connection is built from the member m_config, not from the moved-from parameter.
AccountClient::AccountClient(
    AccountClientConfig config, std::unique_ptr<CredentialStore> credentials, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_credentials(std::move(credentials))
    , m_connection(m_config)
{
    // Keys per project, so a build pointed elsewhere does not pick up another project's session.
    const QString project = m_config.projectUrl.toString(QUrl::RemoveUserInfo | QUrl::StripTrailingSlash);
    // User info and a trailing slash are stripped, so URLs differing only in those share the same
    // keys.
    m_sessionKey = project + QStringLiteral(" session");
    m_verifierKey = project + QStringLiteral(" code-verifier");

    // Single-shot, because scheduleRefresh restarts it after every session change; the task
    // refresh returns is not kept.
    m_refreshTimer.setSingleShot(true);
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] { refresh(); });
}

AccountClient::~AccountClient() = default;

// The launcher must not be null; reparenting makes the client own it, so it lives as long as the
// client.
void AccountClient::setLocalService(LocalServiceLauncher *launcher)
{
    launcher->setParent(this);
    m_connection.setLocalService(launcher);
}

// Whole seconds since the epoch, the unit in which sessions keep expiresAt.
qint64 AccountClient::now()
{
    return QDateTime::currentSecsSinceEpoch();
}

std::optional<AccountUser> AccountClient::currentUser() const
{
    if (!m_session)
        return std::nullopt;
    return m_session->user;
}

AccountSubscription AccountClient::subscribe(QObject *context, AccountEventFeed::Listener listener)
{
    return m_events.subscribe(context, std::move(listener));
}

// The event records whether a session exists at the moment it is raised, so callers raise it only
// after m_session is updated.
void AccountClient::raise(AccountEvent::Kind kind)
{
    m_events.raise(AccountEvent { kind, m_session.has_value(), std::nullopt });
}

void AccountClient::raiseError(AccountError error)
{
    m_events.raise(AccountEvent { AccountEvent::Kind::Error, m_session.has_value(), std::move(error) });
}

// A failed link is reported twice, in this order: to whoever waits on linkRejected, then to
// subscribers as an Error event.
void AccountClient::rejectLink(AccountError error)
{
    Q_EMIT linkRejected(error);
    raiseError(std::move(error));
}

// The session is stored and its renewal scheduled before anyone is told, so listeners reacting to
// sessionChanged or the event already find it in place.
void AccountClient::setSession(AccountSession session, AccountEvent::Kind event)
{
    m_session = std::move(session);
    m_credentials->write(m_sessionKey, QString::fromUtf8(m_session->toStoredJson()));
    scheduleRefresh();
    Q_EMIT sessionChanged();
    raise(event);
}

// The PKCE verifier goes too, so a mail link requested before signing out is rejected as
// verifier_missing by exchangeCode.
void AccountClient::endSession()
{
    m_session.reset();
    m_refreshTimer.stop();
    m_credentials->remove(m_sessionKey);
    forgetVerifier();
    Q_EMIT sessionChanged();
    raise(AccountEvent::Kind::SignedOut);
}

void AccountClient::forgetVerifier()
{
    m_verifier.reset();
    m_credentials->remove(m_verifierKey);
}

// With no session there is nothing to renew, so any pending renewal is cancelled.
void AccountClient::scheduleRefresh()
{
    if (!m_session) {
        m_refreshTimer.stop();
        return;
    }
    // Seconds until renewal is due; for example expiresAt 10000, a margin of 60 and now 9000 give
    // 940 seconds. Waits longer than a day are capped at 86400 seconds, so such a token is renewed
    // after a day.
    const qint64 dueIn = m_session->expiresAt - m_session->refreshMargin().count() - now();
    // A token that is due as soon as it arrives (this machine's clock runs ahead of the service's) would
    // otherwise be renewed again and again without pause.
    if (dueIn <= 0)
        m_refreshTimer.start(m_config.refreshRetryInterval);
    else
        m_refreshTimer.start(std::chrono::seconds(std::min<qint64>(dueIn, 24 * 3600)));
}

// Only the return to the foreground with a session matters; other state changes leave the timer as
// it is.
void AccountClient::applicationStateChanged(Qt::ApplicationState state)
{
    if (state != Qt::ApplicationActive || !m_session)
        return;
    // Timers do not run while the machine sleeps, so the token may be due already.
    if (m_session->needsRefresh(now()))
        refresh();
    else
        scheduleRefresh();
}

// Reads the stored session, then the stored verifier, one after the other; m_restoring makes
// handleLink wait for restoreFinished until both are in. InitialSession is raised even when
// nothing was stored, and the check of a restored session is started without being awaited.
QCoro::Task<> AccountClient::restore()
{
    QPointer<AccountClient> self(this);
    m_restoring = true;
    const CredentialRead storedSession = co_await m_credentials->read(m_sessionKey);
    if (!self)
        co_return;
    const CredentialRead storedVerifier = co_await m_credentials->read(m_verifierKey);
    if (!self)
        co_return;

    // Anything unreadable is simply not used.
    if (!m_session && storedSession.status == CredentialRead::Status::Found)
        m_session = AccountSession::fromStoredJson(storedSession.value.toUtf8());
    if (!m_verifier && storedVerifier.status == CredentialRead::Status::Found
        && !storedVerifier.value.isEmpty()) {
        // For example a stored "v/recovery" becomes the verifier "v" with recovery true; an empty
        // stored value is ignored.
        const bool recovery = storedVerifier.value.endsWith(recoveryMarker);
        m_verifier = Verifier {
            recovery ? storedVerifier.value.chopped(recoveryMarker.size()) : storedVerifier.value, recovery
        };
    }
    m_restoring = false;
    Q_EMIT restoreFinished();
    if (m_session)
        Q_EMIT sessionChanged();
    raise(AccountEvent::Kind::InitialSession);
    checkRestoredSession();
}

// A restored token that is already due is renewed at once; otherwise only its timer is set.
QCoro::Task<> AccountClient::checkRestoredSession()
{
    if (!m_session)
        co_return;
    if (m_session->needsRefresh(now()))
        co_await refresh();
    else
        scheduleRefresh();
}

// Only one renewal runs at a time: a later caller waits for refreshFinished and reports that
// round's outcome, read from m_lastRefreshError and the session, instead of sending a second
// request with the same refresh token.
QCoro::Task<AccountResult<>> AccountClient::refresh()
{
    QPointer<AccountClient> self(this);
    if (m_refreshing) {
        co_await qCoro(this, &AccountClient::refreshFinished);
        if (!self)
            co_return noSession();
        if (!m_session)
            co_return noSession();
        if (m_lastRefreshError)
            co_return AccountError(*m_lastRefreshError); // QCoro 0.8 moves from an lvalue it is given
        co_return {};
    }
    if (!m_session)
        co_return noSession();

    m_refreshing = true;
    // Cleared first, so callers waiting on this round cannot see the previous round's error.
    m_lastRefreshError.reset();
    // Kept to tell, after the reply, whether the session it belonged to is still the current one.
    const QString refreshToken = m_session->refreshToken;
    ServiceRequest request { "POST", QStringLiteral("/auth/v1/token"),
        QUrlQuery { { QStringLiteral("grant_type"), QStringLiteral("refresh_token") } },
        QJsonObject { { QStringLiteral("refresh_token"), refreshToken } }, {}, {} };
    const auto reply = co_await m_connection.send(std::move(request));
    if (!self)
        co_return noSession();
    m_refreshing = false;

    AccountResult<> result;
    // A sign-in or sign-out while the request ran decides; this answer is about a session that is gone.
    if (!m_session || m_session->refreshToken != refreshToken) {
        result = m_session ? AccountResult<>() : AccountResult<>(noSession());
    } else if (!reply) {
        m_lastRefreshError = reply.error();
        result = reply.error();
        // An error the reply classes as an account error ends the session and signs out; any other
        // keeps the session and tries again after the retry interval.
        if (reply.error().isAccountError()) {
            endSession();
        } else {
            m_refreshTimer.start(m_config.refreshRetryInterval);
            raiseError(reply.error());
        }
    } else if (auto session = AccountSession::fromTokenResponse(reply.value().json.object(), now())) {
        // A successful renewal replaces the whole session and, through setSession, schedules the
        // next renewal.
        setSession(std::move(*session), AccountEvent::Kind::TokenRefreshed);
    } else {
        m_lastRefreshError = unexpectedAnswer();
        result = unexpectedAnswer();
        m_refreshTimer.start(m_config.refreshRetryInterval);
        raiseError(unexpectedAnswer());
    }
    // Emitted on every path that gets here, waking callers waiting on this round.
    Q_EMIT refreshFinished();
    co_return result;
}

// Renews first only when the session says renewal is due. If renewal fails, the old token is still
// returned while it has not expired: with expiresAt 1000 and now 990 it is used, with now 1000 the
// renewal's error is returned.
QCoro::Task<AccountResult<QString>> AccountClient::freshAccessToken()
{
    if (!m_session)
        co_return noSession();
    if (m_session->needsRefresh(now())) {
        QPointer<AccountClient> self(this);
        const auto refreshed = co_await refresh();
        if (!self)
            co_return noSession();
        // An expired token would be refused anyway; a token that is merely close to expiry still works.
        if (!refreshed && (!m_session || m_session->expiresAt <= now()))
            co_return refreshed.error();
    }
    if (!m_session)
        co_return noSession();
    co_return QString(m_session->accessToken); // a copy: QCoro 0.8 moves from an lvalue it is given
}

// The password grant; success replaces any current session and raises SignedIn.
QCoro::Task<AccountResult<>> AccountClient::signInWithPassword(QString email, QString password)
{
    QJsonObject body = metaSecurity();
    body.insert(QStringLiteral("email"), email);
    body.insert(QStringLiteral("password"), password);
    ServiceRequest request { "POST", QStringLiteral("/auth/v1/token"),
        QUrlQuery { { QStringLiteral("grant_type"), QStringLiteral("password") } }, body, {}, {} };
    QPointer<AccountClient> self(this);
    const auto reply = co_await m_connection.send(std::move(request));
    if (!self)
        co_return noSession();
    if (!reply)
        co_return reply.error();
    auto session = AccountSession::fromTokenResponse(reply.value().json.object(), now());
    if (!session)
        co_return unexpectedAnswer();
    setSession(std::move(*session), AccountEvent::Kind::SignedIn);
    co_return {};
}

// Only the newest verifier is kept: a second mail request overwrites the first one's, and
// exchangeCode sends whichever is current.
QCoro::Task<QString> AccountClient::beginPkce(bool recovery)
{
    m_verifier = Verifier { Pkce::generateVerifier(), recovery };
    const QString stored = m_verifier->value + (recovery ? recoveryMarker : QString());
    const QString challenge = Pkce::challengeFor(m_verifier->value);
    // Stored before the e-mail is asked for, so its link works even if this run ends first.
    co_await m_credentials->write(m_verifierKey, stored);
    co_return challenge;
}

// The body gets the challenge derived from the newly stored verifier, and the mail's link comes
// back to the configured redirect URL.
QCoro::Task<AccountResult<ServiceReply>> AccountClient::sendEmailRequest(
    QString path, QJsonObject body, bool recovery)
{
    QPointer<AccountClient> self(this);
    // Each mail begins a PKCE flow, so the code its link brings back can only be exchanged here.
    const QString challenge = co_await beginPkce(recovery);
    if (!self)
        co_return noSession();
    body.insert(QStringLiteral("code_challenge"), challenge);
    body.insert(QStringLiteral("code_challenge_method"), QStringLiteral("s256"));
    ServiceRequest request { "POST", path,
        QUrlQuery { { QStringLiteral("redirect_to"), m_config.redirectUrl } }, body, {}, {} };
    const auto reply = co_await m_connection.send(std::move(request));
    co_return reply;
}

// Tells the two outcomes apart by an access_token in the answer: a service that needs no
// confirmation returns a session at once; otherwise a confirmation mail was sent, whose link uses
// the verifier kept by sendEmailRequest.
QCoro::Task<AccountResult<AccountClient::SignUpOutcome>> AccountClient::signUp(
    QString email, QString password)
{
    QPointer<AccountClient> self(this);
    QJsonObject body = metaSecurity();
    body.insert(QStringLiteral("email"), email);
    body.insert(QStringLiteral("password"), password);
    body.insert(QStringLiteral("data"), QJsonObject());
    const auto reply = co_await sendEmailRequest(QStringLiteral("/auth/v1/signup"), body, false);
    if (!self)
        co_return noSession();
    if (!reply)
        co_return reply.error();
    const QJsonObject answer = reply.value().json.object();
    if (answer.contains(QLatin1StringView("access_token"))) {
        auto session = AccountSession::fromTokenResponse(answer, now());
        if (!session)
            co_return unexpectedAnswer();
        setSession(std::move(*session), AccountEvent::Kind::SignedIn);
        co_return SignUpOutcome::SignedIn;
    }
    // A reply that is not a JSON object counts as unexpected, even though it carries no token.
    if (!reply.value().json.isObject())
        co_return unexpectedAnswer();
    co_return SignUpOutcome::ConfirmationSent;
}

// The recovery flag makes the session this mail's link later brings raise PasswordRecovery rather
// than SignedIn.
QCoro::Task<AccountResult<>> AccountClient::resetPasswordForEmail(QString email)
{
    QJsonObject body = metaSecurity();
    body.insert(QStringLiteral("email"), email);
    const auto reply = co_await sendEmailRequest(QStringLiteral("/auth/v1/recover"), body, true);
    if (!reply)
        co_return reply.error();
    co_return {};
}

QCoro::Task<AccountResult<>> AccountClient::resendSignUpConfirmation(QString email)
{
    QJsonObject body = metaSecurity();
    body.insert(QStringLiteral("email"), email);
    body.insert(QStringLiteral("type"), QStringLiteral("signup"));
    const auto reply = co_await sendEmailRequest(QStringLiteral("/auth/v1/resend"), body, false);
    if (!reply)
        co_return reply.error();
    co_return {};
}

// Every request made as the user goes through freshAccessToken, so a token that is due is renewed
// before the request is sent.
QCoro::Task<AccountResult<ServiceReply>> AccountClient::sendAsUser(ServiceRequest request)
{
    QPointer<AccountClient> self(this);
    const auto token = co_await freshAccessToken();
    if (!self)
        co_return noSession();
    if (!token)
        co_return token.error();
    request.accessToken = token.value();
    const auto reply = co_await m_connection.send(std::move(request));
    co_return reply;
}

// Needs a session, since sendAsUser fails without a token.
QCoro::Task<AccountResult<>> AccountClient::updatePassword(QString password)
{
    QPointer<AccountClient> self(this);
    ServiceRequest request { "PUT", QStringLiteral("/auth/v1/user"), {},
        QJsonObject { { QStringLiteral("password"), password } }, {}, {} };
    const auto reply = co_await sendAsUser(std::move(request));
    if (!self)
        co_return noSession();
    if (!reply)
        co_return reply.error();
    const auto user = AccountUser::fromJson(reply.value().json.object());
    if (!user)
        co_return unexpectedAnswer();
    // The password has changed whatever happened here meanwhile; only a session of that user takes the news.
    if (m_session && m_session->user.id == user->id) {
        AccountSession session = *m_session;
        session.user = *user;
        setSession(std::move(session), AccountEvent::Kind::UserUpdated);
    }
    co_return {};
}

// The local session ends first and regardless of the outcome, so the app is signed out even when
// the request fails; the token is captured beforehand because endSession clears it. With no token
// there is nothing to tell the service.
QCoro::Task<AccountResult<>> AccountClient::signOut()
{
    const QString accessToken = m_session ? m_session->accessToken : QString();
    endSession();
    if (accessToken.isEmpty())
        co_return {};
    ServiceRequest request { "POST", QStringLiteral("/auth/v1/logout"),
        QUrlQuery { { QStringLiteral("scope"), QStringLiteral("global") } }, std::nullopt, accessToken, {} };
    const auto reply = co_await m_connection.send(std::move(request));
    if (reply)
        co_return {};
    const int status = reply.error().httpStatus;
    // The service no longer knows the session (revoked, expired, deleted): signed out all the same.
    if (reply.error().kind == AccountError::Kind::Refused
        && (status == 401 || status == 403 || status == 404))
        co_return {};
    co_return reply.error();
}

// Reads the preferences row filtered by the user's id: no row gives an empty optional, more than
// one is an error, and a row without a language gives an empty string.
QCoro::Task<AccountResult<std::optional<QString>>> AccountClient::readLanguage()
{
    QPointer<AccountClient> self(this);
    const auto token = co_await freshAccessToken();
    if (!self || !m_session)
        co_return noSession();
    if (!token)
        co_return token.error();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("select"), QStringLiteral("language"));
    query.addQueryItem(QStringLiteral("user_id"), QStringLiteral("eq.") + m_session->user.id);
    ServiceRequest request { "GET", QStringLiteral("/rest/v1/user_preferences"), query, std::nullopt,
        token.value(), { { "Accept-Profile", "public" } } };
    const auto reply = co_await m_connection.send(std::move(request));
    if (!reply)
        co_return reply.error();
    if (!reply.value().json.isArray())
        co_return unexpectedAnswer();
    const QJsonArray rows = reply.value().json.array();
    if (rows.isEmpty())
        co_return std::optional<QString>();
    if (rows.size() > 1)
        co_return AccountError::failure(
            AccountError::Kind::BadResponse, QStringLiteral("More than one preferences row for the account"));
    co_return std::optional<QString>(rows.first().toObject().value(QLatin1StringView("language")).toString());
}

// on_conflict on user_id together with merge-duplicates makes the POST update the user's existing
// row instead of adding a second one.
QCoro::Task<AccountResult<>> AccountClient::upsertPreferences(PreferencesRow row)
{
    ServiceRequest request { "POST", QStringLiteral("/rest/v1/user_preferences"),
        QUrlQuery { { QStringLiteral("on_conflict"), QStringLiteral("user_id") } }, row.toJson(), {},
        { { "Content-Type", "application/json" }, { "Content-Profile", "public" },
            { "Prefer", "resolution=merge-duplicates" } } };
    const auto reply = co_await sendAsUser(std::move(request));
    if (!reply)
        co_return reply.error();
    co_return {};
}

// m_learningSettings makes a call that arrives while a request runs return at once. A failed
// request or an answer without a boolean setting leaves things as they were.
QCoro::Task<> AccountClient::learnServiceSettings()
{
    if (m_confirmsEmail || m_learningSettings)
        co_return;
    QPointer<AccountClient> self(this);
    m_learningSettings = true;
    ServiceRequest request;
    request.path = QStringLiteral("/auth/v1/settings");
    const auto reply = co_await m_connection.send(std::move(request));
    if (!self)
        co_return;
    m_learningSettings = false;
    const QJsonValue autoconfirm
        = reply ? reply.value().json.object().value(QLatin1StringView("mailer_autoconfirm")) : QJsonValue();
    if (!autoconfirm.isBool())
        co_return; // asked again by the next screen that needs it
    // mailer_autoconfirm true means new accounts need no confirmation mail, so the flag is its
    // negation.
    m_confirmsEmail = !autoconfirm.toBool();
    Q_EMIT serviceSettingsKnown();
}

// Without a signed-in user the choice is not stored. A newer choice replaces any pending one, and
// a running writer picks it up on its next pass instead of a second writer starting.
void AccountClient::storeLanguage(bool english)
{
    const auto user = currentUser();
    if (!user)
        return;
    const auto moment
        = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    m_pendingLanguage = PreferencesRow::forLanguage(user->id, english, moment);
    if (!m_writingLanguage)
        writePendingLanguage();
}

// Repeats until no choice is pending.
QCoro::Task<> AccountClient::writePendingLanguage()
{
    // One write at a time, the newest choice last: parallel requests could land out of order and
    // leave an older language in the row.
    QPointer<AccountClient> self(this);
    m_writingLanguage = true;
    while (self && m_pendingLanguage) {
        const PreferencesRow row = *m_pendingLanguage;
        m_pendingLanguage.reset();
        const AccountResult<> written = co_await upsertPreferences(row);
        if (!self)
            co_return;
        if (written) {
            // A success re-arms the one-time failure notice, so a later failure is reported again.
            m_languageFailureTold = false;
            continue;
        }
        if (!m_languageFailureTold) {
            m_languageFailureTold = true;
            Q_EMIT languageSaveFailed(written.error());
        }
        // A failure that cannot be retried drops this row; the loop goes on with any newer choice.
        if (!written.error().isRetryable())
            continue;
        // A retryable failure puts the row back unless a newer choice arrived meanwhile, which
        // then takes its place.
        if (!m_pendingLanguage)
            m_pendingLanguage = row;
        co_await QCoro::sleepFor(m_config.languageRetryInterval);
        if (!self)
            co_return;
        const std::optional<AccountUser> user = currentUser();
        // After the pause the row is dropped if its user is no longer the signed-in one.
        if (m_pendingLanguage && (!user || user->id != m_pendingLanguage->userId))
            m_pendingLanguage.reset(); // signed out meanwhile
    }
    if (self)
        m_writingLanguage = false;
}

// Links that do not parse as account links are ignored without any report. Waiting for restore
// makes a verifier stored by an earlier run available before a code is exchanged.
QCoro::Task<> AccountClient::handleLink(QUrl link)
{
    const auto parsed = parseAccountLink(link);
    if (!parsed)
        co_return;
    if (m_restoring) {
        QPointer<AccountClient> self(this);
        co_await qCoro(this, &AccountClient::restoreFinished);
        if (!self)
            co_return;
    }
    switch (parsed->kind) {
    case AccountLink::Kind::Error:
        // An error link is reported with HTTP status 0, as no request was made, and the link's
        // error_code.
        rejectLink(
            AccountError::refused(parsed->errorMessage(), 0, parsed->value(QStringLiteral("error_code"))));
        break;
    case AccountLink::Kind::Code:
        co_await exchangeCode(parsed->value(QStringLiteral("code")));
        break;
    case AccountLink::Kind::Tokens:
        co_await adoptLinkTokens(parsed->parameters);
        break;
    }
}

// Any failed request is reported through rejectLink here; callers only stop on an empty result.
QCoro::Task<std::optional<QJsonObject>> AccountClient::sendForLink(ServiceRequest request)
{
    QPointer<AccountClient> self(this);
    const auto reply = co_await m_connection.send(std::move(request));
    if (!self)
        co_return std::nullopt;
    if (!reply) {
        rejectLink(reply.error());
        co_return std::nullopt;
    }
    co_return reply.value().json.object();
}

// Without a verifier on this device the code cannot be exchanged, so the link is rejected with the
// code verifier_missing.
QCoro::Task<> AccountClient::exchangeCode(QString code)
{
    if (!m_verifier) {
        AccountError error
            = AccountError::sessionMissing(QStringLiteral("Code verifier could not be found on this device"));
        error.code = QStringLiteral("verifier_missing");
        rejectLink(std::move(error));
        co_return;
    }
    // Copied, because a mail request during the exchange may replace m_verifier.
    const Verifier verifier = *m_verifier;
    ServiceRequest request { "POST", QStringLiteral("/auth/v1/token"),
        QUrlQuery { { QStringLiteral("grant_type"), QStringLiteral("pkce") } },
        QJsonObject {
            { QStringLiteral("auth_code"), code }, { QStringLiteral("code_verifier"), verifier.value } },
        {}, {} };
    const std::optional<QJsonObject> answer = co_await sendForLink(std::move(request));
    if (!answer)
        co_return;
    auto session = AccountSession::fromTokenResponse(*answer, now());
    if (!session) {
        rejectLink(unexpectedAnswer());
        co_return;
    }
    // A request made meanwhile put a newer verifier in the slot; that one's e-mail must still work.
    if (m_verifier && m_verifier->value == verifier.value)
        forgetVerifier();
    // A verifier begun for a recovery turns the new session into a PasswordRecovery event.
    setSession(std::move(*session),
        verifier.recovery ? AccountEvent::Kind::PasswordRecovery : AccountEvent::Kind::SignedIn);
}

// Accepts a link only with all four token parameters and a positive lifetime; anything less is
// rejected as link_incomplete.
QCoro::Task<> AccountClient::adoptLinkTokens(QHash<QString, QString> parameters)
{
    const QString accessToken = parameters.value(QStringLiteral("access_token"));
    const QString refreshToken = parameters.value(QStringLiteral("refresh_token"));
    const QString tokenType = parameters.value(QStringLiteral("token_type"));
    const qint64 expiresIn = parameters.value(QStringLiteral("expires_in")).toLongLong();
    if (accessToken.isEmpty() || refreshToken.isEmpty() || tokenType.isEmpty() || expiresIn <= 0) {
        AccountError error = AccountError::sessionMissing(QStringLiteral("No session defined in URL"));
        error.code = QStringLiteral("link_incomplete");
        rejectLink(std::move(error));
        co_return;
    }
    // The link's access token is checked by asking the service for its user, which also supplies
    // the session's user.
    ServiceRequest request { "GET", QStringLiteral("/auth/v1/user"), {}, std::nullopt, accessToken, {} };
    const std::optional<QJsonObject> answer = co_await sendForLink(std::move(request));
    if (!answer)
        co_return;
    const auto user = AccountUser::fromJson(*answer);
    if (!user) {
        rejectLink(unexpectedAnswer());
        co_return;
    }
    // The link's expires_at is used when positive, otherwise the time is computed: expires_in 3600
    // at now 5000 gives 8600.
    const qint64 linkExpiresAt = parameters.value(QStringLiteral("expires_at")).toLongLong();
    AccountSession session { accessToken, tokenType, refreshToken, expiresIn,
        linkExpiresAt > 0 ? linkExpiresAt : now() + expiresIn, *user };
    // A link of type recovery raises PasswordRecovery; every other type raises SignedIn.
    const bool recovery = parameters.value(QStringLiteral("type")) == QLatin1StringView("recovery");
    setSession(
        std::move(session), recovery ? AccountEvent::Kind::PasswordRecovery : AccountEvent::Kind::SignedIn);
}

} // namespace Rapiko
