#pragma once

#include <QJsonObject>
#include <QString>

#include <chrono>

namespace Rapiko {

using Microseconds = std::chrono::sys_time<std::chrono::microseconds>;

// ISO 8601 in UTC with milliseconds, three more digits only when the microseconds are not zero, and "Z":
// 2025-03-04T05:06:07.089Z, 2025-03-04T05:06:07.089123Z.
QString formatPreferenceTimestamp(Microseconds moment);

// One row of user_preferences as the upsert writes it.
struct PreferencesRow
{
    QString userId;
    QString language; // "en" or "id"
    Microseconds updatedAt;

    static PreferencesRow forLanguage(const QString &userId, bool english, Microseconds now);
    QJsonObject toJson() const;
};

} // namespace Rapiko
