#pragma once

#include "platformservices.h"

#include <QObject>

class QQmlEngine;

namespace Rapiko {

class MessageQueue;
class RapikoAppState;
class RapikoHomeState;
class Theme;

// The long-lived objects of one engine: the root state, the theme it drives, the message queue, the
// platform services, and the home screen's state, whose language follows the root's. Owned by the engine; the
// QML singletons Theme and MessageQueue resolve to the ones built here, so a screen loaded alone in a test
// takes its colours from the same path as the app.
class AppObjects : public QObject
{
    Q_OBJECT

public:
    // Builds the graph for this engine; the engine owns it.
    static AppObjects *build(QQmlEngine *engine, const PlatformServices &services);
    // The graph built for this engine, or null.
    static AppObjects *of(const QQmlEngine *engine);

    RapikoAppState *appState() const { return m_appState; }
    Theme *theme() const { return m_theme; }
    MessageQueue *messages() const { return m_messages; }
    RapikoHomeState *homeState() const { return m_homeState; }
    const PlatformServices &services() const { return m_services; }

private:
    AppObjects(QQmlEngine *engine, const PlatformServices &services);

    PlatformServices m_services;
    RapikoAppState *m_appState;
    Theme *m_theme;
    MessageQueue *m_messages;
    RapikoHomeState *m_homeState;
};

} // namespace Rapiko
