/*
 * Sends each credential call to the primary store until one call reports it unavailable, then to
 * the fallback, and to an in-memory table when the fallback cannot be written. m_primaryFailed is
 * set at most once and never cleared, so one failure decides the rest of the run. While the
 * primary answers, reads also move a value left in the fallback into it. Writes clear the copies
 * held elsewhere so an older value is not read later.
 */
#include "fallbackcredentialstore.h"

namespace Rapiko {

FallbackCredentialStore::FallbackCredentialStore(
    std::unique_ptr<CredentialStore> primary, std::unique_ptr<CredentialStore> fallback)
    : m_primary(std::move(primary))
    , m_fallback(std::move(fallback))
{ }

CredentialRead FallbackCredentialStore::readMemory(const QString &key) const
{
    const auto found = m_memory.constFind(key);
    if (found == m_memory.constEnd())
        return { CredentialRead::Status::Missing, {} };
    return { CredentialRead::Status::Found, *found };
}

QCoro::Task<CredentialRead> FallbackCredentialStore::readFallback(const QString &key)
{
    // Once memory holds the key it wins over the file, because writing it to the file failed.
    // Without a fallback, memory is the only place.
    if (m_memory.contains(key) || !m_fallback)
        co_return readMemory(key);
    const CredentialRead result = co_await m_fallback->read(key);
    // When the fallback cannot be read either, memory answers, giving Missing when it lacks the
    // key.
    if (result.status == CredentialRead::Status::Unavailable)
        co_return readMemory(key);
    co_return result;
}

QCoro::Task<CredentialRead> FallbackCredentialStore::moveIntoPrimary(
    const QString &key, CredentialRead primaryRead)
{
    if (!m_fallback)
        co_return primaryRead;
    const CredentialRead kept = co_await m_fallback->read(key);
    if (kept.status != CredentialRead::Status::Found)
        co_return primaryRead;
    // The keyring's own value is newer than a file left from a run without it.
    bool inPrimary = primaryRead.status == CredentialRead::Status::Found;
    if (!inPrimary)
        inPrimary = co_await m_primary->write(key, kept.value);
    if (inPrimary)
        co_await m_fallback->remove(key);
    // E.g. primary Missing and file Found: the file's value is returned even when copying it
    // failed.
    co_return primaryRead.status == CredentialRead::Status::Found ? primaryRead : kept;
}

QCoro::Task<CredentialRead> FallbackCredentialStore::read(QString key)
{
    if (!m_primaryFailed) {
        const CredentialRead result = co_await m_primary->read(key);
        if (result.status != CredentialRead::Status::Unavailable)
            co_return co_await moveIntoPrimary(key, result);
        m_primaryFailed = true;
    }
    co_return co_await readFallback(key);
}

QCoro::Task<bool> FallbackCredentialStore::write(QString key, QString value)
{
    if (!m_primaryFailed) {
        if (co_await m_primary->write(key, value)) {
            // A stale file entry would be read again if the primary fails later in the run.
            if (m_fallback)
                co_await m_fallback->remove(key);
            co_return true;
        }
        m_primaryFailed = true;
        // An older value may still sit in the primary; the next run must not pick it up.
        co_await m_primary->remove(key);
    }
    // No co_await inside a condition: g++ 12 leaks the coroutine's frame there.
    bool written = false;
    if (m_fallback)
        written = co_await m_fallback->write(key, value);
    if (written) {
        m_memory.remove(key);
        co_return true;
    }
    // The fallback failed or is absent, so the value lives only in memory for this run, yet the
    // call still reports success.
    m_memory.insert(key, value);
    co_return true;
}

QCoro::Task<bool> FallbackCredentialStore::remove(QString key)
{
    if (!m_primaryFailed) {
        const bool removed = co_await m_primary->remove(key);
        // A failed removal from the primary also switches the run to the fallback.
        if (!removed)
            m_primaryFailed = true;
    }
    if (m_fallback)
        co_await m_fallback->remove(key);
    m_memory.remove(key);
    co_return true;
}

} // namespace Rapiko
