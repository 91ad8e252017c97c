#include "rapikoappstate.h"

namespace Rapiko {

void RapikoAppState::_setLanguage(bool english)
{
    m_isEnglish = english;
    // Choosing the active language still redraws.
    Q_EMIT isEnglishChanged();
    Q_EMIT languageStoreRequested(english);
}

void RapikoAppState::_toggleTheme()
{
    m_isDarkMode = !m_isDarkMode;
    Q_EMIT isDarkModeChanged();
}

} // namespace Rapiko
