/*
 * Hands account events to listeners through one Qt signal and keeps the last event, so a late
 * subscriber still learns the current state. Each subscription owns its connection and drops it
 * when cancelled, overwritten or destroyed.
 */
#include "accounteventfeed.h"

namespace Rapiko {

AccountSubscription::AccountSubscription(QMetaObject::Connection connection)
    : m_connection(std::move(connection))
{ }

AccountSubscription::AccountSubscription(AccountSubscription &&other) noexcept
    : m_connection(std::exchange(other.m_connection, {}))
{ }

AccountSubscription &AccountSubscription::operator=(AccountSubscription &&other) noexcept
{
    if (this != &other) {
        cancel();
        // The moved-from subscription is left empty, so its own destructor disconnects nothing.
        m_connection = std::exchange(other.m_connection, {});
    }
    return *this;
}

AccountSubscription::~AccountSubscription()
{
    cancel();
}

void AccountSubscription::cancel()
{
    QObject::disconnect(m_connection);
    m_connection = {};
}

AccountEventFeed::AccountEventFeed(QObject *parent)
    : QObject(parent)
{ }

AccountSubscription AccountEventFeed::subscribe(QObject *context, Listener listener)
{
    AccountSubscription subscription(connect(this, &AccountEventFeed::raised, context, listener));
    if (m_latest)
        listener(*m_latest);
    return subscription;
}

void AccountEventFeed::raise(const AccountEvent &event)
{
    // Stored before emitting, so a listener that subscribes from inside its handler replays this
    // same event.
    m_latest = event;
    Q_EMIT raised(event);
}

} // namespace Rapiko
