#include "appobjects.h"

#include "accountclient.h"
#include "messagequeue.h"
#include "rapikoappstate.h"
#include "rapikoauthgatestate.h"
#include "theme.h"

#include <QQmlEngine>

namespace Rapiko {

AppObjects::AppObjects(QQmlEngine *engine, const PlatformServices &services, AccountClient *client)
    : QObject(engine)
    , m_services(services)
    , m_appState(new RapikoAppState(this))
    , m_theme(new Theme(this))
    , m_messages(new MessageQueue(this))
    , m_accountClient(client)
    , m_gateState(nullptr)
{
    if (m_accountClient) {
        m_accountClient->setParent(this);
        connect(m_appState, &RapikoAppState::languageStoreRequested, m_accountClient,
            &AccountClient::storeLanguage);
    }
    m_gateState = new RapikoAuthGateState(m_accountClient, m_appState, m_messages, services, this);

    // The theme follows the root's flag alone, never the system's appearance.
    connect(m_appState, &RapikoAppState::isDarkModeChanged, m_theme,
        [this] { m_theme->setDark(m_appState->_isDarkMode()); });
    m_theme->setDark(m_appState->_isDarkMode());

    for (QObject *object : { static_cast<QObject *>(m_appState), static_cast<QObject *>(m_theme),
             static_cast<QObject *>(m_messages), static_cast<QObject *>(m_gateState) })
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
}

AppObjects *AppObjects::build(QQmlEngine *engine, const PlatformServices &services, AccountClient *client)
{
    Q_ASSERT_X(!of(engine), "AppObjects::build", "one graph per engine");
    return new AppObjects(engine, services, client);
}

RapikoHomeState *AppObjects::homeState() const
{
    return m_gateState->homeState();
}

AppObjects *AppObjects::of(const QQmlEngine *engine)
{
    return engine ? engine->findChild<AppObjects *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace Rapiko
