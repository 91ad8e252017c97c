#pragma once

#include "credentialstore.h"

namespace Rapiko {

// The operating system's credential store (Secret Service on Linux, the Keychain on macOS) through
// QtKeychain, never its plain-file fallback.
class KeychainCredentialStore : public CredentialStore
{
public:
    explicit KeychainCredentialStore(QString service);

    QCoro::Task<CredentialRead> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

private:
    QString m_service;
};

} // namespace Rapiko
