#include "fallbackcredentialstore.h"

namespace Rapiko {

FallbackCredentialStore::FallbackCredentialStore(std::unique_ptr<CredentialStore> primary)
    : m_primary(std::move(primary))
{ }

CredentialRead FallbackCredentialStore::readMemory(const QString &key) const
{
    const auto found = m_memory.constFind(key);
    if (found == m_memory.constEnd())
        return { CredentialRead::Status::Missing, {} };
    return { CredentialRead::Status::Found, *found };
}

QCoro::Task<CredentialRead> FallbackCredentialStore::read(QString key)
{
    if (!m_usingMemory) {
        const CredentialRead result = co_await m_primary->read(key);
        if (result.status != CredentialRead::Status::Unavailable)
            co_return result;
        m_usingMemory = true;
    }
    co_return readMemory(key);
}

QCoro::Task<bool> FallbackCredentialStore::write(QString key, QString value)
{
    if (!m_usingMemory) {
        const bool written = co_await m_primary->write(key, value);
        if (written)
            co_return true;
        m_usingMemory = true;
        // An older value may still sit in the primary; the next run must not pick it up.
        co_await m_primary->remove(key);
    }
    m_memory.insert(key, value);
    co_return true;
}

QCoro::Task<bool> FallbackCredentialStore::remove(QString key)
{
    if (!m_usingMemory) {
        const bool removed = co_await m_primary->remove(key);
        if (removed)
            co_return true;
        m_usingMemory = true;
    }
    m_memory.remove(key);
    co_return true;
}

} // namespace Rapiko
