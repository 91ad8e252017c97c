#pragma once

#include "platformservices.h"

#include <QObject>

class QQmlEngine;

namespace Rapiko {

class AccountClient;
class MessageQueue;
class RapikoAppState;
class RapikoAuthGateState;
class RapikoHomeState;
class Theme;

// The long-lived objects of one engine: the root state, the theme it drives, the message queue, the
// platform services, the account client and the sign-in gate's state, which owns the home screen's state
// while a session exists. Owned by the engine; the QML singletons Theme and MessageQueue resolve to the
// ones built here, so a screen loaded alone in a test takes its colours from the same path as the app.
class AppObjects : public QObject
{
    Q_OBJECT

public:
    // Builds the graph for this engine; the engine owns it, and the client, which may be null (no account
    // service: the gate keeps its card).
    static AppObjects *build(
        QQmlEngine *engine, const PlatformServices &services, AccountClient *client = nullptr);
    // The graph built for this engine, or null.
    static AppObjects *of(const QQmlEngine *engine);

    RapikoAppState *appState() const { return m_appState; }
    Theme *theme() const { return m_theme; }
    MessageQueue *messages() const { return m_messages; }
    AccountClient *accountClient() const { return m_accountClient; }
    RapikoAuthGateState *gateState() const { return m_gateState; }
    // The home of the current session, or null while signed out.
    RapikoHomeState *homeState() const;
    const PlatformServices &services() const { return m_services; }

private:
    AppObjects(QQmlEngine *engine, const PlatformServices &services, AccountClient *client);

    PlatformServices m_services;
    RapikoAppState *m_appState;
    Theme *m_theme;
    MessageQueue *m_messages;
    AccountClient *m_accountClient;
    RapikoAuthGateState *m_gateState;
};

} // namespace Rapiko
