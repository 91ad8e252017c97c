#include "fallbackcredentialstore.h"

namespace Rapiko {

FallbackCredentialStore::FallbackCredentialStore(std::unique_ptr<CredentialStore> primary)
    : m_primary(std::move(primary))
{ }

void FallbackCredentialStore::fallBack()
{
    m_usingMemory = true;
}

QCoro::Task<CredentialRead> FallbackCredentialStore::read(QString key)
{
    if (m_usingMemory)
        co_return co_await m_memory.read(key);
    CredentialRead result = co_await m_primary->read(key);
    if (result.status != CredentialRead::Status::Unavailable)
        co_return result;
    fallBack();
    co_return co_await m_memory.read(key);
}

QCoro::Task<bool> FallbackCredentialStore::write(QString key, QString value)
{
    if (!m_usingMemory) {
        if (co_await m_primary->write(key, value))
            co_return true;
        fallBack();
        // An older value may still sit in the primary; the next run must not pick it up.
        co_await m_primary->remove(key);
    }
    co_return co_await m_memory.write(key, value);
}

QCoro::Task<bool> FallbackCredentialStore::remove(QString key)
{
    if (!m_usingMemory) {
        if (co_await m_primary->remove(key))
            co_return true;
        fallBack();
    }
    co_return co_await m_memory.remove(key);
}

} // namespace Rapiko
