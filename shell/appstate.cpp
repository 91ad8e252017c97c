/*
 * Holds the interface language and theme flag for one engine and keeps the engine's translated
 * bindings in step with the installed catalogue. The constructor watches the application's events
 * and installs the Indonesian catalogue. Every LanguageChange outside the removal step of
 * installCatalogue retranslates the engine and emits languageChanged. setLanguage reinstalls the
 * catalogue, then asks for the choice to be stored.
 */
#include "appstate.h"

#include "appobjects.h"
#include "keptext.h"

#include <QCoreApplication>
#include <QLoggingCategory>

namespace Rapiko {

namespace {
Q_LOGGING_CATEGORY(lcLanguage, "rapiko.language")
}

AppState::AppState(QQmlEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
    // Any change of catalogue, also one made from outside (a test's), reaches every text.
    QCoreApplication::instance()->installEventFilter(this);
    // The filter is installed first, so the LanguageChange sent by this first installation already
    // retranslates the engine.
    installCatalogue();
}

AppState::~AppState()
{
    // Removed here so the application never delivers an event to a destroyed filter.
    QCoreApplication::instance()->removeEventFilter(this);
}

AppState *AppState::create(QQmlEngine *engine, QJSEngine *)
{
    AppObjects *objects = AppObjects::of(engine);
    // The QML singleton factory returns the engine's existing instance instead of making one; in
    // release builds a missing graph yields null.
    Q_ASSERT_X(objects, "AppState", "build the AppObjects of this engine before loading QML");
    return objects ? objects->appState() : nullptr;
}

QString AppState::catalogueFile(bool english)
{
    return english ? QStringLiteral(":/i18n/rapiko_en.qm") : QStringLiteral(":/i18n/rapiko_id.qm");
}

void AppState::installCatalogue()
{
    // One change of language, one re-evaluation: the removal is not announced on its own.
    m_swapping = true;
    QCoreApplication::removeTranslator(&m_catalogue);
    m_swapping = false;
    if (!m_catalogue.load(catalogueFile(m_isEnglish)))
        qCWarning(lcLanguage) << "no catalogue" << catalogueFile(m_isEnglish);
    setInterfaceLocale(m_isEnglish ? QLocale(QLocale::English, QLocale::UnitedStates)
                                   : QLocale(QLocale::Indonesian, QLocale::Indonesia));
    QCoreApplication::installTranslator(&m_catalogue);
}

bool AppState::eventFilter(QObject *watched, QEvent *event)
{
    // Only the application's own LanguageChange counts, and not the one sent while the old
    // catalogue is being removed.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange && !m_swapping) {
        if (m_engine)
            m_engine->retranslate();
        Q_EMIT languageChanged();
    }
    // Events are never consumed here; they continue to their normal handling.
    return QObject::eventFilter(watched, event);
}

void AppState::setLanguage(bool english)
{
    m_isEnglish = english;
    installCatalogue();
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
