#pragma once

#include "platformerror.h"
#include "preferencesstore.h"

#include <QHash>

#include <functional>

namespace Rapiko {

// Preferences in memory. failWith makes every call throw that description; onWrite runs before a
// value is stored, so a test can change the world between the store and the next step.
class FakePreferencesStore final : public PreferencesStore
{
public:
    QHash<QString, QString> values;
    QString failWith;
    std::function<void(const QString &key, const QString &value)> onWrite;
    int writes = 0;

    QCoro::Task<std::optional<QString>> text(QString key) override
    {
        if (!failWith.isEmpty())
            throw PlatformError(failWith.toStdString());
        const auto found = values.constFind(key);
        co_return found == values.cend() ? std::nullopt : std::optional<QString>(*found);
    }

    QCoro::Task<> setText(QString key, QString value) override
    {
        if (!failWith.isEmpty())
            throw PlatformError(failWith.toStdString());
        if (onWrite)
            onWrite(key, value);
        ++writes;
        values.insert(key, value);
        co_return;
    }
};

} // namespace Rapiko
