#pragma once

#include "preferencesstore.h"

// Preferences in the platform's standard settings location, under the application's name.
class SettingsPreferencesStore final : public Rapiko::PreferencesStore
{
public:
    QCoro::Task<std::optional<QString>> text(QString key) override;
    QCoro::Task<> setText(QString key, QString value) override;
};
