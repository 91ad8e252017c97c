#pragma once

#include "credentialstore.h"

#include <QHash>

#include <memory>

namespace Rapiko {

// Uses the primary store (the keyring) until it fails once; from then on, for the rest of the run, the
// fallback (a file of the user's own), and memory where that cannot be written either. While the primary
// answers, what the fallback still holds is moved into it, so a session kept in the file goes into the
// keyring at the first start that finds one.
class FallbackCredentialStore : public CredentialStore
{
public:
    explicit FallbackCredentialStore(
        std::unique_ptr<CredentialStore> primary, std::unique_ptr<CredentialStore> fallback = nullptr);

    QCoro::Task<CredentialRead> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

    enum class Keeping { Primary, Fallback, Memory };
    // Where credentials go now: the primary until it failed, then the fallback unless it failed too.
    Keeping keeping() const
    {
        if (!m_primaryFailed)
            return Keeping::Primary;
        return m_fallback && m_memory.isEmpty() ? Keeping::Fallback : Keeping::Memory;
    }
    bool keepsInFile() const override { return keeping() == Keeping::Fallback; }
    bool isUsingMemory() const { return m_primaryFailed && !m_fallback; }

private:
    QCoro::Task<CredentialRead> readFallback(const QString &key);
    QCoro::Task<CredentialRead> moveIntoPrimary(const QString &key, CredentialRead primaryRead);
    CredentialRead readMemory(const QString &key) const;

    std::unique_ptr<CredentialStore> m_primary;
    std::unique_ptr<CredentialStore> m_fallback;
    QHash<QString, QString> m_memory;
    bool m_primaryFailed = false;
};

} // namespace Rapiko
