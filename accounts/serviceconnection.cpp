/*
 * Sends requests to the account service and turns each reply into a ServiceReply or an
 * AccountError. networkRequest builds the URL and headers. sendOnce sends one request under a
 * deadline and a size cap, then classifies the answer through readAnswer. send wraps sendOnce,
 * first making sure a local service answers when a launcher is set; a refused connection then
 * leads to one more start and try, and a timeout replaces the stalled service without sending the
 * request again.
 */
#include "serviceconnection.h"

#include "localservicelauncher.h"

#include <QBuffer>
#include <QCoro/QCoroNetworkReply>
#include <QDate>
#include <QJsonParseError>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace Rapiko {

namespace {

// The manager deletes its replies when it goes first; only a reply still alive is handed back.
struct ReplyOwner
{
    // The QPointer becomes null if the manager deletes the reply first, so the destructor never
    // deletes a reply twice.
    QPointer<QNetworkReply> reply;
    ~ReplyOwner()
    {
        if (reply)
            reply->deleteLater();
    }
};

// The service sends its error code in "code" only to clients that asked for the 2024-01-01 format.
QString serviceErrorCode(const QJsonObject &body, const QNetworkReply &reply)
{
    // A missing or malformed version header gives an invalid date, and the lookup then falls back
    // to error_code and then to error.
    const QDate version
        = QDate::fromString(QString::fromLatin1(reply.rawHeader("X-Supabase-Api-Version")), Qt::ISODate);
    if (version.isValid() && version >= QDate(2024, 1, 1) && body.value(QLatin1StringView("code")).isString())
        return body.value(QLatin1StringView("code")).toString();
    if (body.value(QLatin1StringView("error_code")).isString())
        return body.value(QLatin1StringView("error_code")).toString();
    return body.value(QLatin1StringView("error")).toString();
}

QString serviceErrorMessage(const QJsonObject &body)
{
    // The first non-empty text among these fields wins, in this order; a field that is not a
    // string counts as empty.
    for (const char *field : { "msg", "message", "error_description", "error" }) {
        const QString text = body.value(QLatin1StringView(field)).toString();
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// Only a refused connection becomes NoAnswer with the address; send relies on that kind to start
// the local service again.
AccountError transportFailure(QNetworkReply::NetworkError error, const QUrl &address)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return AccountError::at(AccountError::Kind::NoAnswer, address,
            QStringLiteral("Nothing answers at the service's address"));
    case QNetworkReply::TimeoutError:
        return AccountError::failure(
            AccountError::Kind::TimedOut, QStringLiteral("The account service did not answer in time"));
    default:
        return AccountError::failure(
            AccountError::Kind::Unreachable, QStringLiteral("The account service cannot be reached"));
    }
}

AccountResult<ServiceReply> readAnswer(QNetworkReply &reply, const QByteArray &body)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QJsonParseError parseError;
    const QJsonDocument json = body.isEmpty() ? QJsonDocument() : QJsonDocument::fromJson(body, &parseError);
    // An empty body counts as readable, so a 204 becomes a ServiceReply with a null document.
    const bool readable = body.isEmpty() || parseError.error == QJsonParseError::NoError;

    if (status >= 200 && status < 300) {
        if (!readable)
            return AccountError::failure(AccountError::Kind::BadResponse,
                QStringLiteral("The account service sent an answer that is not JSON"), status);
        return ServiceReply { status, json };
    }
    if (status >= 500)
        return AccountError::failure(AccountError::Kind::ServerFailure,
            QStringLiteral("The account service failed (HTTP %1)").arg(status), status);
    // A 4xx counts as a refusal only when its JSON object has a message; a 404 with an HTML body,
    // or a 3xx, ends as BadResponse below.
    if (status >= 400 && readable && json.isObject()) {
        const QString message = serviceErrorMessage(json.object());
        if (!message.isEmpty())
            return AccountError::refused(message, status, serviceErrorCode(json.object(), reply));
    }
    return AccountError::failure(AccountError::Kind::BadResponse,
        QStringLiteral("The account service sent an unexpected answer (HTTP %1)").arg(status), status);
}

} // namespace

ServiceConnection::ServiceConnection(const AccountClientConfig &config, QObject *parent)
    : QObject(parent)
    , m_config(config)
{ }

void ServiceConnection::setLocalService(LocalServiceLauncher *launcher)
{
    m_localService = launcher;
}

QNetworkRequest ServiceConnection::networkRequest(const ServiceRequest &request) const
{
    // One trailing slash is stripped, so a project path "/base/" plus a request path "/rest/v1/x"
    // gives "/base/rest/v1/x".
    QUrl url = m_config.projectUrl;
    QString path = url.path();
    if (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + request.path);
    if (!request.query.isEmpty())
        url.setQuery(request.query);

    QNetworkRequest result(url);
    // Without an access token, the publishable key is the bearer as well as the apikey.
    const QByteArray bearer
        = (request.accessToken.isEmpty() ? m_config.publishableKey : request.accessToken).toUtf8();
    result.setRawHeader("apikey", m_config.publishableKey.toUtf8());
    result.setRawHeader("Authorization", "Bearer " + bearer);
    result.setRawHeader("Accept", "application/json");
    if (request.body)
        result.setRawHeader("Content-Type", "application/json;charset=UTF-8");
    // Asks the auth service for its current error format, {"code", "message"}.
    if (request.path.startsWith(QLatin1StringView("/auth/")))
        result.setRawHeader("X-Supabase-Api-Version", "2024-01-01");
    // The request's own headers come last, so they replace any header set above under the same
    // name.
    for (const auto &[name, value] : request.headers)
        result.setRawHeader(name, value);
    return result;
}

QCoro::Task<AccountResult<ServiceReply>> ServiceConnection::send(ServiceRequest request)
{
    // Without a launcher the request is sent once, with no retry.
    if (!m_localService)
        co_return co_await sendOnce(request);
    QPointer<ServiceConnection> self(this);
    // The loop makes at most two passes; the second runs only after a NoAnswer on the first.
    for (int attempt = 0;; ++attempt) {
        if (const std::optional<AccountError> problem = co_await m_localService->ensureRunning())
            co_return AccountError(*problem);
        if (!self)
            co_return AccountError::failure(
                AccountError::Kind::Unreachable, QStringLiteral("The request was cancelled"));
        AccountResult<ServiceReply> reply = co_await sendOnce(request);
        if (!reply && reply.error().kind == AccountError::Kind::TimedOut && self && m_localService) {
            // Nothing is repeated: the request may have been done all the same.
            m_localService->replaceStalled();
            co_return AccountError::at(AccountError::Kind::LocalNotAnswering, m_config.projectUrl,
                QStringLiteral("The local account service is not answering"));
        }
        // The service went away since it was last seen: started again once.
        if (reply || reply.error().kind != AccountError::Kind::NoAnswer || attempt > 0 || !self
            || !m_localService)
            co_return reply;
        // forget makes the next ensureRunning look at the address again, so the second pass can
        // start the service.
        m_localService->forget();
    }
}

QCoro::Task<AccountResult<ServiceReply>> ServiceConnection::sendOnce(const ServiceRequest &request)
{
    const QByteArray body
        = request.body ? QJsonDocument(*request.body).toJson(QJsonDocument::Compact) : QByteArray();
    QNetworkRequest outgoing = networkRequest(request);
    // A POST without a body still says so; a server may otherwise wait for one.
    if (request.method != "GET")
        outgoing.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    // A GET goes without a body argument; other methods pass the body even when it is empty.
    ReplyOwner owner { request.method == "GET"
            ? m_network.sendCustomRequest(outgoing, request.method)
            : m_network.sendCustomRequest(outgoing, request.method, body) };
    QNetworkReply *reply = owner.reply;

    bool timedOut = false;
    bool tooLarge = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    // The lambdas capture the coroutine's locals by reference, and those stay valid while it
    // waits; using the reply as context ends both connections when the reply is deleted.
    connect(&deadline, &QTimer::timeout, reply, [&timedOut, reply] {
        timedOut = true;
        reply->abort();
    });
    deadline.start(m_config.requestTimeout);
    const qint64 maxBytes = m_config.maxResponseBytes;
    connect(reply, &QNetworkReply::downloadProgress, reply,
        [&tooLarge, reply, maxBytes](qint64 received, qint64 total) {
            // total is -1 when the size is unknown, so in that case only the received count can
            // trip the cap.
            if (!tooLarge && (received > maxBytes || total > maxBytes)) {
                tooLarge = true;
                reply->abort();
            }
        });

    QPointer<ServiceConnection> self(this);
    co_await reply;
    deadline.stop();
    // owner.reply is null when the manager deleted the reply during the wait.
    if (!self || !owner.reply)
        co_return AccountError::failure(
            AccountError::Kind::Unreachable, QStringLiteral("The request was cancelled"));

    // The flags are checked first, so an abort by the deadline or by the cap is reported as such
    // and not as a transport error.
    if (timedOut)
        co_return AccountError::failure(
            AccountError::Kind::TimedOut, QStringLiteral("The account service did not answer in time"));
    if (tooLarge)
        co_return AccountError::failure(AccountError::Kind::BadResponse,
            QStringLiteral("The account service sent an answer that is too large"));
    // A reply with no HTTP status failed below HTTP, and its network error decides the kind.
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        co_return transportFailure(reply->error(), m_config.projectUrl);
    // Reading one byte past the cap tells an answer of exactly the cap from a larger one: with a
    // cap of 1000, a read of 1001 bytes is too large.
    const QByteArray answer = reply->read(maxBytes + 1);
    if (answer.size() > maxBytes)
        co_return AccountError::failure(AccountError::Kind::BadResponse,
            QStringLiteral("The account service sent an answer that is too large"));
    co_return readAnswer(*reply, answer);
}

} // namespace Rapiko
