#pragma once

// An account client that holds a session without any service: an unexpired session restored from memory,
// as after a sign-in on an earlier run. Its project address refuses connections, so nothing it sends
// gets an answer.

#include "accountclient.h"
#include "boundedwait.h"
#include "memorycredentialstore.h"

#include <QDateTime>

#include <memory>

namespace Rapiko {

// A store that says it keeps the session in a file, as where no keyring answers.
class FileLikeCredentialStore : public MemoryCredentialStore
{
public:
    bool keepsInFile() const override { return true; }
};

inline std::unique_ptr<AccountClient> signedInClient(
    const QString &email = QStringLiteral("someone@example.com"),
    std::unique_ptr<MemoryCredentialStore> store = std::make_unique<MemoryCredentialStore>())
{
    AccountClientConfig config;
    config.projectUrl = QUrl(QStringLiteral("http://127.0.0.1:9"));
    config.publishableKey = QStringLiteral("test-key");
    AccountSession session;
    session.accessToken = QStringLiteral("access");
    session.tokenType = QStringLiteral("bearer");
    session.refreshToken = QStringLiteral("refresh");
    session.expiresIn = 3600;
    session.expiresAt = QDateTime::currentSecsSinceEpoch() + 3600;
    session.user = AccountUser { QStringLiteral("00000000-0000-4000-8000-000000000001"), email };
    store->set(
        config.projectUrl.toString() + QStringLiteral(" session"), QString::fromUtf8(session.toStoredJson()));
    auto client = std::make_unique<AccountClient>(config, std::move(store));
    boundedWait(client->restore());
    return client;
}

// A client with nothing stored and a service that refuses connections.
inline std::unique_ptr<AccountClient> signedOutClient()
{
    AccountClientConfig config;
    config.projectUrl = QUrl(QStringLiteral("http://127.0.0.1:9"));
    config.publishableKey = QStringLiteral("test-key");
    return std::make_unique<AccountClient>(config, std::make_unique<MemoryCredentialStore>());
}

} // namespace Rapiko
