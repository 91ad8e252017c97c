#pragma once

#include <QString>
#include <QStringView>

// Text rules shared by the name search, the filters and folder-name cleaning:
// white space as ECMAScript's \s defines it, trimming by that class, and full
// Unicode lower-casing independent of the locale.
namespace Rapiko::Text {

constexpr bool isEcmaWhitespace(char16_t c) noexcept
{
    switch (c) {
    case 0x0009:
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0020:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

QStringView trimmed(QStringView text) noexcept;

// Lower-cases with the full (multi-character) mappings, the final-sigma rule included.
QString toLowerFull(QStringView text);
void appendLowerFull(QStringView text, QString &out);

// Lower-cased for comparing, with the final sigma written as the medial one: the rule
// gives a query "ΑΣ" a final ς while the same letters inside "ΑΣ.jpg" become σ.
QString toLowerForMatching(QStringView text);
void appendLowerForMatching(QStringView text, QString &out);

} // namespace Rapiko::Text
