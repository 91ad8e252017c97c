#pragma once

// Hands a client a store that outlives it, as the machine's credential store outlives a run.

#include "memorycredentialstore.h"

class SharedCredentialStore : public Rapiko::CredentialStore
{
public:
    explicit SharedCredentialStore(Rapiko::MemoryCredentialStore &store)
        : m_store(store)
    { }
    QCoro::Task<Rapiko::CredentialRead> read(QString key) override { return m_store.read(key); }
    QCoro::Task<bool> write(QString key, QString value) override { return m_store.write(key, value); }
    QCoro::Task<bool> remove(QString key) override { return m_store.remove(key); }

private:
    Rapiko::MemoryCredentialStore &m_store;
};
