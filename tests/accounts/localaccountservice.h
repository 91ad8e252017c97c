/*
 * Starts the account server program as a child process for a test, with its data in a temporary
 * folder, and kills it again when the object goes. The constructor asks for port 0 and waits for
 * the "listening on" line, which gives the address every other call uses. isRunning tells whether
 * that line was seen and the process is still alive. The helpers then read the outbox page or
 * follow a mail link with blocking network requests.
 */
#pragma once

// The local account service as a real process on a free loopback port, with its outbox, for tests.

#include "boundedwait.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class LocalAccountService
{
public:
    explicit LocalAccountService(QStringList extraArguments = {})
    {
        m_process.setProgram(QStringLiteral(RAPIKO_ACCOUNT_SERVER));
        // Port 0 lets the server choose a free port, which is why the address has to be read from
        // its output.
        m_process.setArguments(
            QStringList { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data-dir"),
                m_data.path(), QStringLiteral("--email-interval"), QStringLiteral("0") }
            + extraArguments);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        static const QRegularExpression listening(QStringLiteral("listening on (http://\\S+)"));
        QString output;
        // Each wait lasts up to ten seconds. When output stops without the line, m_url stays
        // invalid and isRunning returns false.
        while (m_process.waitForReadyRead(10000)) {
            output += QString::fromUtf8(m_process.readAllStandardOutput());
            const auto match = listening.match(output);
            if (match.hasMatch()) {
                m_url = QUrl(match.captured(1));
                break;
            }
        }
    }
    // The server is first asked to terminate, and is killed only if it has not exited within five
    // seconds.
    ~LocalAccountService()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }

    bool isRunning() const { return m_url.isValid() && m_process.state() == QProcess::Running; }
    QUrl url() const { return m_url; }

    // The newest mail to an address, as the outbox lists it.
    QJsonObject newestMail(const QString &to)
    {
        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(
            network.get(QNetworkRequest(m_url.resolved(QUrl("/outbox.json")))));
        Rapiko::boundedWait(qCoro(reply.get()).waitForFinished());
        // Returns the first entry in list order whose "to" field matches, or an empty object when
        // none does.
        for (const QJsonValue &mail : QJsonDocument::fromJson(reply->readAll()).array()) {
            if (mail[QLatin1StringView("to")].toString() == to)
                return mail.toObject();
        }
        return {};
    }

    // Opens an e-mail link as a browser would, stopping at the redirect into the app's URL scheme.
    static QUrl followToApp(const QString &link)
    {
        QNetworkAccessManager network;
        QNetworkRequest request { QUrl(link) };
        // Manual redirect handling keeps the reply at the first redirect, so its Location header
        // can be read; without one the result is an empty URL.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        std::unique_ptr<QNetworkReply> reply(network.get(request));
        Rapiko::boundedWait(qCoro(reply.get()).waitForFinished());
        return QUrl(QString::fromUtf8(reply->rawHeader("Location")));
    }

private:
    // Declared before m_process, so the data folder is destroyed only after the process object.
    QTemporaryDir m_data;
    QProcess m_process;
    QUrl m_url;
};
