#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace Rapiko {

struct CredentialRead
{
    enum class Status {
        Found,
        Missing,
        Unavailable, // the store itself failed: no credential store on this machine, access refused
    };
    Status status = Status::Missing;
    QString value;
};

// Where the session and the PKCE verifier are kept between runs. Every call is asynchronous; a store
// keeps the order of the calls made on it.
class CredentialStore
{
public:
    virtual ~CredentialStore() = default;

    virtual QCoro::Task<CredentialRead> read(QString key) = 0;
    // False when the store is unavailable.
    virtual QCoro::Task<bool> write(QString key, QString value) = 0;
    // True also when there was nothing to remove.
    virtual QCoro::Task<bool> remove(QString key) = 0;

    // Whether credentials now go to a plain file of the user's own instead of a keyring.
    virtual bool keepsInFile() const { return false; }
};

} // namespace Rapiko
