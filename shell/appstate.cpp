#include "appstate.h"

#include "appobjects.h"

namespace Rapiko {

AppState::AppState(QObject *parent)
    : QObject(parent)
{ }

AppState *AppState::create(QQmlEngine *engine, QJSEngine *)
{
    AppObjects *objects = AppObjects::of(engine);
    Q_ASSERT_X(objects, "AppState", "build the AppObjects of this engine before loading QML");
    return objects ? objects->appState() : nullptr;
}

void AppState::setLanguage(bool english)
{
    m_isEnglish = english;
    // Choosing the active language still redraws.
    Q_EMIT isEnglishChanged();
    Q_EMIT languageStoreRequested(english);
}

void AppState::toggleTheme()
{
    m_isDarkMode = !m_isDarkMode;
    Q_EMIT isDarkModeChanged();
}

} // namespace Rapiko
