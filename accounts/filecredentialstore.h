#pragma once

#include "credentialstore.h"

#include <QHash>

namespace Rapiko {

// Credentials in one file of the user's own, for machines where no keyring answers: mode 0600 in a
// folder of mode 0700, replaced whole on every change so a crash leaves the old file or the new one. A
// file that another user owns, or that others may read, is never trusted.
class FileCredentialStore : public CredentialStore
{
public:
    explicit FileCredentialStore(QString path);

    // $XDG_STATE_HOME/rapiko-file/credentials, or ~/.local/state/rapiko-file/credentials.
    static QString defaultPath();

    QCoro::Task<CredentialRead> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

    const QString &path() const { return m_path; }

private:
    // Nothing when the file cannot be trusted or read; an empty table when there is no file.
    std::optional<QHash<QString, QString>> load() const;
    bool save(const QHash<QString, QString> &entries) const;

    QString m_path;
};

} // namespace Rapiko
