#pragma once

#include "credentialstore.h"

#include <memory>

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

// The store the program uses: the OS credential store, or a private file when there is none (memory for the
// run when that cannot be written either).
std::unique_ptr<CredentialStore> systemCredentialStore(
    const QString &service = QStringLiteral("Rapiko File"));

} // namespace Rapiko
