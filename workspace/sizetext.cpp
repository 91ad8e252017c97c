/*
 * Turns a byte count into short text with one decimal in KB, MB or GB, rounding with integers
 * only.
 */
#include "sizetext.h"

namespace Rapiko {

QString formatSize(qint64 bytes)
{
    constexpr qint64 kib = 1024;
    constexpr qint64 mib = kib * 1024;
    constexpr qint64 gib = mib * 1024;
    if (bytes < kib)
        return QString::number(bytes) + QStringLiteral(" B");

    const auto [unit, name] = bytes < mib ? std::pair { kib, QStringLiteral(" KB") }
        : bytes < gib                     ? std::pair { mib, QStringLiteral(" MB") }
                                          : std::pair { gib, QStringLiteral(" GB") };
    // Integer arithmetic: exact halves, no overflow for any qint64.
    const qint64 whole = bytes / unit;
    const qint64 remainder = bytes % unit;
    // Rounds the remainder to tenths, half up: 1536 bytes leaves 512, (10240 + 1024) / 2048 = 5,
    // so "1.5 KB"; ten tenths carry into the whole units.
    qint64 tenths = (remainder * 20 + unit) / (2 * unit);
    const qint64 units = whole + tenths / 10;
    tenths %= 10;
    return QString::number(units) + u'.' + QString::number(tenths) + name;
}

} // namespace Rapiko
