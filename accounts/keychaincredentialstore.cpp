/*
 * Maps the three credential operations onto QtKeychain password jobs for one service name. Each
 * job lives on the coroutine's frame and is awaited until it finishes. Any read error other than a
 * missing entry reports the store as unavailable, and that is what switches the fallback store to
 * its file. systemCredentialStore puts this store and the default file store together in a
 * FallbackCredentialStore.
 */
#include "keychaincredentialstore.h"

#include "fallbackcredentialstore.h"
#include "filecredentialstore.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

namespace Rapiko {

namespace {

// A job may finish inside start() (no back end at all), before a co_await could connect to it.
QCoro::Task<> run(QKeychain::Job &job)
{
    // The job lives on the caller's frame, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    bool finished = false;
    // The flag records a finish emitted during start(). Without it that signal would be missed and
    // the await would never return.
    QObject::connect(&job, &QKeychain::Job::finished, &job, [&finished] { finished = true; });
    job.start();
    if (!finished)
        co_await qCoro(&job, &QKeychain::Job::finished);
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service)
    : m_service(std::move(service))
{ }

QCoro::Task<CredentialRead> KeychainCredentialStore::read(QString key)
{
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    co_await run(job);
    switch (job.error()) {
    case QKeychain::NoError:
        co_return CredentialRead { CredentialRead::Status::Found, job.textData() };
    case QKeychain::EntryNotFound:
        co_return CredentialRead { CredentialRead::Status::Missing, {} };
    default:
        co_return CredentialRead { CredentialRead::Status::Unavailable, {} };
    }
}

QCoro::Task<bool> KeychainCredentialStore::write(QString key, QString value)
{
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(value);
    co_await run(job);
    co_return job.error() == QKeychain::NoError;
}

QCoro::Task<bool> KeychainCredentialStore::remove(QString key)
{
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    co_await run(job);
    // A missing entry counts as removed, as the interface requires.
    co_return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
}

std::unique_ptr<CredentialStore> systemCredentialStore(const QString &service)
{
    return std::make_unique<FallbackCredentialStore>(std::make_unique<KeychainCredentialStore>(service),
        std::make_unique<FileCredentialStore>(FileCredentialStore::defaultPath()));
}

} // namespace Rapiko
