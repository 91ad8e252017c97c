#pragma once

#include "accounterror.h"

#include <QMetaType>

#include <optional>

namespace Rapiko {

// One change of the client's account state, or an error of a background step (a link, a refresh).
class AccountEvent
{
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(bool hasSession MEMBER hasSession)
    Q_PROPERTY(bool isError READ isError)

public:
    enum class Kind {
        InitialSession,
        SignedIn,
        SignedOut,
        TokenRefreshed,
        UserUpdated,
        PasswordRecovery,
        Error,
    };
    Q_ENUM(Kind)

    Kind kind = Kind::InitialSession;
    bool hasSession = false; // whether the client held a session when the event was raised
    std::optional<AccountError> error; // set for Kind::Error only

    bool isError() const { return kind == Kind::Error; }
};

} // namespace Rapiko

Q_DECLARE_METATYPE(Rapiko::AccountEvent)
