#pragma once

#include <QMetaType>
#include <QString>
#include <QUrl>

namespace Rapiko {

// Why an account operation did not succeed. Screens show the message of an account error as it comes
// and their own fixed text for every other kind.
class AccountError
{
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(bool accountError READ isAccountError)

public:
    enum class Kind {
        Refused, // the service answered with an error of its own; message is its text
        SessionMissing, // an account rule checked on this machine: no session, no verifier, an incomplete
                        // link
        Unreachable, // no connection to the service: no network, no such host
        NoAnswer, // the service's host refused the connection: nothing listens at the address
        AddressTaken, // the local service cannot start: another program holds its address
        LocalNotAnswering, // the local service took the request but gave no answer in time
        TimedOut, // no complete answer within the request timeout
        BadResponse, // an answer that is not what the service sends: not JSON, too large, missing fields
        ServerFailure, // the service or a proxy failed (HTTP 5xx)
    };
    Q_ENUM(Kind)

    Kind kind = Kind::BadResponse;
    QString message;
    int httpStatus = 0;
    QString code; // the service's error code, when it sent one
    QString address; // the service's address, for NoAnswer, AddressTaken and LocalNotAnswering

    static AccountError refused(QString message, int httpStatus = 0, QString code = {});
    static AccountError sessionMissing(QString message);
    static AccountError failure(Kind kind, QString description, int httpStatus = 0);
    static AccountError at(Kind kind, const QUrl &address, QString description);

    // True when the message is meant for the user as it is.
    bool isAccountError() const { return kind == Kind::Refused || kind == Kind::SessionMissing; }
    bool isRetryable() const { return !isAccountError(); }
};

} // namespace Rapiko

Q_DECLARE_METATYPE(Rapiko::AccountError)
