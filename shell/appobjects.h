#pragma once

#include "platformservices.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

class QQmlEngine;

namespace Rapiko {

class AccountClient;
class AppState;
class Clipboard;
class FileOperations;
class FolderLister;
class HomeAccount;
class HomeScreen;
class MessageQueue;
class RapikoAuthGateState;
class RunConfirmation;
class RunConfirmationDialog;
class Theme;

// The long-lived objects of one engine and the services they use: the app state, the theme it drives, the
// message queue, the platform services, the file system's lister and operations, the clipboard, the run's
// question, the account client and the sign-in gate's state, which has a home made here while a session
// exists. Owned by the engine; the QML singletons AppState, Theme and MessageQueue resolve to the ones
// built here, so a screen loaded alone in a test takes its language and colours from the same path.
class AppObjects : public QObject
{
    Q_OBJECT

public:
    // What a test may put in place of the real file system, clipboard or question; null is the real one.
    struct Overrides
    {
        std::shared_ptr<const FolderLister> lister;
        std::shared_ptr<FileOperations> fileOperations;
        RunConfirmation *confirmation;
        Clipboard *clipboard;
        // Opens a folder in the file manager; the desktop's own by default.
        std::function<bool(const QUrl &)> openUrl;
    };
    ~AppObjects() override;
    // Builds the graph for this engine; the engine owns it, and the client, which may be null (no account
    // service: the gate keeps its card).
    static AppObjects *build(QQmlEngine *engine, const PlatformServices &services,
        AccountClient *client = nullptr, Overrides overrides = { {}, {}, nullptr, nullptr, {} });
    // The graph built for this engine, or null.
    static AppObjects *of(const QQmlEngine *engine);

    AppState *appState() const { return m_appState; }
    Theme *theme() const { return m_theme; }
    MessageQueue *messages() const { return m_messages; }
    AccountClient *accountClient() const { return m_accountClient; }
    RapikoAuthGateState *gateState() const { return m_gateState; }
    RunConfirmationDialog *runQuestion() const { return m_runQuestion; }
    // The home of the current session, or null while signed out.
    HomeScreen *home() const;
    const PlatformServices &services() const { return m_services; }

private:
    AppObjects(
        QQmlEngine *engine, const PlatformServices &services, AccountClient *client, Overrides overrides);
    HomeScreen *newHome(HomeAccount *account, QObject *parent) const;

    PlatformServices m_services;
    Overrides m_overrides;
    std::unique_ptr<Clipboard> m_systemClipboard;
    AppState *m_appState;
    Theme *m_theme;
    MessageQueue *m_messages;
    RunConfirmationDialog *m_runQuestion;
    AccountClient *m_accountClient;
    RapikoAuthGateState *m_gateState;
};

} // namespace Rapiko
