/*
 * Builds and wires the long-lived objects of one QML engine and makes homes for the sign-in gate.
 * The constructor fills each empty override with the real service, takes ownership of the account
 * client, creates the gate state with a factory that calls newHome, and ties the message queue and
 * theme to the app state's signals. build() asserts that the engine has no graph yet before
 * constructing one parented to it. of() finds that graph again as a direct child of the engine,
 * which is how the QML singletons reach it.
 */
#include "appobjects.h"

#include "accountclient.h"
#include "appstate.h"
#include "clipboard.h"
#include "fileoperations.h"
#include "folderlister.h"
#include "homeaccount.h"
#include "homescreen.h"
#include "messagequeue.h"
#include "rapikoauthgatestate.h"
#include "runconfirmationdialog.h"
#include "runjournal.h"
#include "theme.h"

#include <QDesktopServices>
#include <QQmlEngine>

namespace Rapiko {

AppObjects::AppObjects(
    QQmlEngine *engine, const PlatformServices &services, AccountClient *client, Overrides overrides)
    : QObject(engine)
    , m_services(services)
    , m_overrides(std::move(overrides))
    , m_appState(new AppState(engine, this))
    , m_theme(new Theme(this))
    , m_messages(new MessageQueue(this))
    , m_runQuestion(new RunConfirmationDialog(this))
    , m_accountClient(client)
    , m_gateState(nullptr)
{
    // Each missing override is replaced by the real implementation, so every home built later
    // receives a non-null service; the confirmation falls back to the same dialog that is also
    // handed out as the run's question.
    if (!m_overrides.lister)
        m_overrides.lister = std::make_shared<DirectoryLister>();
    if (!m_overrides.fileOperations)
        m_overrides.fileOperations = std::make_shared<FileOperations>();
    if (!m_overrides.confirmation)
        m_overrides.confirmation = m_runQuestion;
    if (!m_overrides.openUrl)
        m_overrides.openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    if (!m_overrides.clipboard) {
        // The system clipboard is owned through m_systemClipboard while the override keeps only a
        // raw pointer to it, so it lives exactly as long as this object.
        m_systemClipboard = std::make_unique<SystemClipboard>();
        m_overrides.clipboard = m_systemClipboard.get();
    }
    if (m_accountClient) {
        // Reparenting makes this object, and through it the engine, own the client; languages
        // chosen in the app state are then passed to the client to be stored.
        m_accountClient->setParent(this);
        connect(
            m_appState, &AppState::languageStoreRequested, m_accountClient, &AccountClient::storeLanguage);
    }
    // The gate receives a factory rather than a home: newHome runs each time the gate asks for
    // one, with the session's account and the parent the gate chooses.
    m_gateState = new RapikoAuthGateState(
        m_accountClient, m_appState, m_messages,
        [this](HomeAccount *account, QObject *parent) { return newHome(account, parent); }, this);

    connect(m_appState, &AppState::languageChanged, m_messages, &MessageQueue::retranslate);
    // The theme follows the root's flag alone, never the system's appearance.
    connect(m_appState, &AppState::isDarkModeChanged, m_theme,
        [this] { m_theme->setDark(m_appState->isDarkMode()); });
    // Applies the current flag once, because the connection above reacts only to later changes.
    m_theme->setDark(m_appState->isDarkMode());

    // C++ ownership keeps the QML engine from garbage-collecting these objects when they reach
    // QML, for example as singletons or as the root's gateState property.
    for (QObject *object :
        std::initializer_list<QObject *> { m_appState, m_theme, m_messages, m_runQuestion, m_gateState })
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
}

AppObjects::~AppObjects() = default;

HomeScreen *AppObjects::newHome(HomeAccount *account, QObject *parent) const
{
    HomeServices services;
    services.language = m_appState;
    services.messages = m_messages;
    services.folderPicker = m_services.folderPicker;
    services.preferences = m_services.preferencesStore;
    services.lister = m_overrides.lister;
    services.fileOperations = m_overrides.fileOperations;
    services.confirmation = m_overrides.confirmation;
    services.question = m_runQuestion;
    services.clipboard = m_overrides.clipboard;
    services.openUrl = m_overrides.openUrl;
    services.runJournalFolder = RunJournal::defaultFolder();
    auto *home = new HomeScreen(services, parent);
    // Asking for the account starts its task and ignores the result; the account is the context,
    // so the empty callback is dropped if the account is destroyed first.
    connect(home, &HomeScreen::accountRequested, account,
        [account] { QCoro::connect(account->account(), account, [] {}); });
    return home;
}

AppObjects *AppObjects::build(
    QQmlEngine *engine, const PlatformServices &services, AccountClient *client, Overrides overrides)
{
    // A second graph on one engine would make of() ambiguous; the check runs only in debug builds.
    Q_ASSERT_X(!of(engine), "AppObjects::build", "one graph per engine");
    return new AppObjects(engine, services, client, std::move(overrides));
}

HomeScreen *AppObjects::home() const
{
    return qobject_cast<HomeScreen *>(m_gateState->home());
}

AppObjects *AppObjects::of(const QQmlEngine *engine)
{
    // Only objects whose parent is the engine itself match, which is where build() puts the graph;
    // a null engine gives null.
    return engine ? engine->findChild<AppObjects *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace Rapiko
