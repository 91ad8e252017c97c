#pragma once

#include "credentialstore.h"

#include <QHash>

namespace Rapiko {

// Credentials that last as long as the object.
class MemoryCredentialStore : public CredentialStore
{
public:
    QCoro::Task<CredentialRead> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

    // Direct access for tests.
    const QHash<QString, QString> &entries() const { return m_entries; }
    void set(const QString &key, const QString &value) { m_entries.insert(key, value); }

private:
    QHash<QString, QString> m_entries;
};

} // namespace Rapiko
