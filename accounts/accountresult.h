#pragma once

#include "accounterror.h"

#include <utility>
#include <variant>

namespace Rapiko {

// The value of an account operation, or why there is none.
template<typename T = std::monostate> class AccountResult
{
public:
    AccountResult() requires std::is_same_v<T, std::monostate> : m_value(std::monostate {}) { }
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
