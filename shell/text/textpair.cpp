/*
 * Formats a count with each interface language's grouping, building both locales once on first
 * call.
 */
#include "textpair.h"

#include <QLocale>

namespace Rapiko {

TextPair countText(qint64 count)
{
    static const QLocale indonesian(QLocale::Indonesian, QLocale::Indonesia);
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return { indonesian.toString(count), english.toString(count) };
}

} // namespace Rapiko
