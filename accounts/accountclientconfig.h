#pragma once

#include <QString>
#include <QUrl>

#include <chrono>

namespace Rapiko {

struct AccountClientConfig
{
    QUrl projectUrl; // the service's endpoints lie below it: /auth/v1, /rest/v1
    QString publishableKey;
    QString redirectUrl = QStringLiteral("vuvuzeziro://login-callback/");
    // Where the service's mail can be read when it sends none (the local service's outbox page); empty for
    // a service that delivers mail.
    QUrl mailOutbox;
    // A request without a complete answer by then fails as timed out.
    std::chrono::milliseconds requestTimeout { 20000 };
    // Answers of the service are a few kilobytes; anything far larger is not the service.
    qint64 maxResponseBytes = 1024 * 1024;
    // After a refresh that could not reach the service, the next attempt.
    std::chrono::milliseconds refreshRetryInterval { 30000 };
    std::chrono::milliseconds languageRetryInterval { 15000 };
};

} // namespace Rapiko
