/*
 * Tracks whether the account panel is open and reports its outcome once through finished(): a
 * choice, a dismissal, or noChoice on destruction.
 */
#include "accountpanelstate.h"

namespace Rapiko {

AccountPanelState::AccountPanelState(QString email, QObject *parent)
    : QObject(parent)
    , m_email(std::move(email))
{ }

QString AccountPanelState::keepingText() const
{
    if (!m_sessionInFile)
        return {};
    return tr("Session kept in a file, not in a keyring");
}

AccountPanelState::~AccountPanelState()
{
    // A panel destroyed while still open reports noChoice; changed() is not sent here.
    if (m_open) {
        m_open = false;
        Q_EMIT finished(noChoice);
    }
}

void AccountPanelState::choose(int action)
{
    // Values outside the enum are ignored and leave the panel open.
    if (action < SignOut || action > Close)
        return;
    finish(action);
}

void AccountPanelState::finish(int action)
{
    if (!m_open)
        return;
    m_open = false;
    Q_EMIT changed();
    Q_EMIT finished(action);
}

} // namespace Rapiko
