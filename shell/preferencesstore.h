#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace Rapiko {

// The platform's key-value preferences. Both calls throw PlatformError when the store fails.
class PreferencesStore
{
public:
    virtual ~PreferencesStore() = default;

    virtual QCoro::Task<std::optional<QString>> text(QString key) = 0;
    virtual QCoro::Task<> setText(QString key, QString value) = 0;
};

} // namespace Rapiko
