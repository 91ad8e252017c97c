/*
 * Formats preference timestamps and builds the JSON of one preferences row, with the language code
 * chosen by a flag.
 */
#include "preferencesrow.h"

namespace Rapiko {

QString formatPreferenceTimestamp(Microseconds moment)
{
    using namespace std::chrono;
    const auto day = floor<days>(moment);
    const year_month_day date(day);
    // The time of day is what remains after flooring the moment to its day, so moments before the
    // epoch still get hours from 0 to 23.
    const hh_mm_ss time(moment - day);
    const long long micros = time.subseconds().count();
    QString text = QString::asprintf("%04d-%02u-%02uT%02d:%02d:%02d.%03lld", int(date.year()),
        unsigned(date.month()), unsigned(date.day()), int(time.hours().count()), int(time.minutes().count()),
        int(time.seconds().count()), micros / 1000);
    // For example, 89123 microseconds print .089 and then 123 is appended; 89000 microseconds stop
    // at .089.
    if (micros % 1000 != 0)
        text += QString::asprintf("%03lld", micros % 1000);
    return text + u'Z';
}

PreferencesRow PreferencesRow::forLanguage(const QString &userId, bool english, Microseconds now)
{
    return { userId, english ? QStringLiteral("en") : QStringLiteral("id"), now };
}

QJsonObject PreferencesRow::toJson() const
{
    return {
        { QStringLiteral("user_id"), userId },
        { QStringLiteral("language"), language },
        { QStringLiteral("updated_at"), formatPreferenceTimestamp(updatedAt) },
    };
}

} // namespace Rapiko
