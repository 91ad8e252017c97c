#pragma once

#include "credentialstore.h"

#include <QHash>

#include <memory>

namespace Rapiko {

// Uses the primary store until it fails once; from then on keeps everything in memory for the rest of the
// run. A failed read counts as nothing stored, so a machine without a working credential store starts
// signed out.
class FallbackCredentialStore : public CredentialStore
{
public:
    explicit FallbackCredentialStore(std::unique_ptr<CredentialStore> primary);

    QCoro::Task<CredentialRead> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

    bool isUsingMemory() const { return m_usingMemory; }

private:
    CredentialRead readMemory(const QString &key) const;

    std::unique_ptr<CredentialStore> m_primary;
    QHash<QString, QString> m_memory;
    bool m_usingMemory = false;
};

} // namespace Rapiko
