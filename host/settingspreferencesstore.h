/*
 * Preferences kept as text under string keys, each read or write awaited as a coroutine.
 */
#pragma once

#include "preferencesstore.h"

// Preferences in $XDG_CONFIG_HOME/rapiko-file/settings.conf.
class SettingsPreferencesStore final : public Rapiko::PreferencesStore
{
public:
    QCoro::Task<std::optional<QString>> text(QString key) override;
    QCoro::Task<> setText(QString key, QString value) override;
};
