#include "appobjects.h"

#include "messagequeue.h"
#include "rapikoappstate.h"
#include "rapikohomestate.h"
#include "theme.h"

#include <QQmlEngine>

namespace Rapiko {

AppObjects::AppObjects(QQmlEngine *engine, const PlatformServices &services)
    : QObject(engine)
    , m_services(services)
    , m_appState(new RapikoAppState(this))
    , m_theme(new Theme(this))
    , m_messages(new MessageQueue(this))
    , m_homeState(new RapikoHomeState(m_messages, services, this))
{
    // The theme follows the root's flag alone, never the system's appearance.
    connect(m_appState, &RapikoAppState::isDarkModeChanged, m_theme,
        [this] { m_theme->setDark(m_appState->_isDarkMode()); });
    m_theme->setDark(m_appState->_isDarkMode());
    connect(m_appState, &RapikoAppState::isEnglishChanged, m_homeState,
        [this] { m_homeState->setEnglish(m_appState->_isEnglish()); });
    m_homeState->setEnglish(m_appState->_isEnglish());

    for (QObject *object : { static_cast<QObject *>(m_appState), static_cast<QObject *>(m_theme),
             static_cast<QObject *>(m_messages), static_cast<QObject *>(m_homeState) })
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
}

AppObjects *AppObjects::build(QQmlEngine *engine, const PlatformServices &services)
{
    Q_ASSERT_X(!of(engine), "AppObjects::build", "one graph per engine");
    return new AppObjects(engine, services);
}

AppObjects *AppObjects::of(const QQmlEngine *engine)
{
    return engine ? engine->findChild<AppObjects *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace Rapiko
