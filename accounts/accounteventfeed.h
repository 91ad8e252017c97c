#pragma once

#include "accountevent.h"

#include <QObject>

#include <functional>
#include <optional>

namespace Rapiko {

// Ends a listener's subscription when cancelled or destroyed.
class AccountSubscription
{
public:
    AccountSubscription() = default;
    explicit AccountSubscription(QMetaObject::Connection connection);
    AccountSubscription(AccountSubscription &&other) noexcept;
    AccountSubscription &operator=(AccountSubscription &&other) noexcept;
    AccountSubscription(const AccountSubscription &) = delete;
    AccountSubscription &operator=(const AccountSubscription &) = delete;
    ~AccountSubscription();

    void cancel();
    bool isActive() const { return bool(m_connection); }

private:
    QMetaObject::Connection m_connection;
};

// Account events to any number of listeners. A listener that joins late first gets the latest event, so
// a password recovery raised before the gate existed still reaches it.
class AccountEventFeed : public QObject
{
    Q_OBJECT

public:
    using Listener = std::function<void(const AccountEvent &)>;

    explicit AccountEventFeed(QObject *parent = nullptr);

    // Calls the listener with the latest event, if any, before returning, then with every later one
    // for as long as the subscription and the context live.
    [[nodiscard]] AccountSubscription subscribe(QObject *context, Listener listener);
    const std::optional<AccountEvent> &latest() const { return m_latest; }

    void raise(const AccountEvent &event);

Q_SIGNALS:
    void raised(const Rapiko::AccountEvent &event);

private:
    std::optional<AccountEvent> m_latest;
};

} // namespace Rapiko
