#pragma once

#include "accounterror.h"

#include <utility>
#include <variant>

namespace Rapiko {

// The value of an account operation, or why there is none.
template<typename T = std::monostate> class AccountResult
{
public:
    // A value-initialised T: success for operations that return nothing.
    AccountResult()
        : m_value(T {})
    { }
    AccountResult(T value)
        : m_value(std::move(value))
    { }
    AccountResult(AccountError error)
        : m_value(std::move(error))
    { }

    bool ok() const { return std::holds_alternative<T>(m_value); }
    explicit operator bool() const { return ok(); }
    const T &value() const { return std::get<T>(m_value); }
    T &value() { return std::get<T>(m_value); }
    const AccountError &error() const { return std::get<AccountError>(m_value); }

private:
    std::variant<T, AccountError> m_value;
};

} // namespace Rapiko
