/*
 * Keeps credentials in a hash and answers each call at once, without suspending; a write replaces
 * any earlier value under its key.
 */
#include "memorycredentialstore.h"

namespace Rapiko {

QCoro::Task<CredentialRead> MemoryCredentialStore::read(QString key)
{
    const auto found = m_entries.constFind(key);
    if (found == m_entries.constEnd())
        co_return CredentialRead { CredentialRead::Status::Missing, {} };
    co_return CredentialRead { CredentialRead::Status::Found, *found };
}

QCoro::Task<bool> MemoryCredentialStore::write(QString key, QString value)
{
    m_entries.insert(key, value);
    co_return true;
}

QCoro::Task<bool> MemoryCredentialStore::remove(QString key)
{
    // Removing a key that is not there still reports success.
    m_entries.remove(key);
    co_return true;
}

} // namespace Rapiko
