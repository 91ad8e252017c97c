/*
 * Builds the type-scale fonts from a table indexed by role, and maps a font back to its line
 * height through its pixel size. font reads one role's row and applies it to the embedded family,
 * which family registers from resources on the first call and keeps for the rest of the process.
 */
#include "typescale.h"

#include <QDebug>
#include <QFontDatabase>
#include <QFontMetrics>

#include <array>

namespace Rapiko::TypeScale {

namespace {

// The rows must follow the order of the Role enum, because style indexes the array by the enum's
// value; the static_assert checks only the count, not the order.
constexpr std::array styles {
    Style { 57, 64, QFont::Normal, -0.25 }, // display large
    Style { 45, 52, QFont::Normal, 0 },
    Style { 36, 44, QFont::Normal, 0 },
    Style { 32, 40, QFont::Normal, 0 }, // headline large
    Style { 28, 36, QFont::Normal, 0 },
    Style { 24, 32, QFont::Normal, 0 },
    Style { 22, 28, QFont::Normal, 0 }, // title large
    Style { 16, 24, QFont::Medium, 0.15 },
    Style { 14, 20, QFont::Medium, 0.1 },
    Style { 16, 24, QFont::Normal, 0.5 }, // body large
    Style { 14, 20, QFont::Normal, 0.25 },
    Style { 12, 16, QFont::Normal, 0.4 },
    Style { 14, 20, QFont::Medium, 0.1 }, // label large
    Style { 12, 16, QFont::Medium, 0.5 },
    Style { 11, 16, QFont::Medium, 0.5 },
};
static_assert(styles.size() == static_cast<size_t>(Role::LabelSmall) + 1);

} // namespace

Style style(Role role)
{
    return styles[static_cast<size_t>(role)];
}

QFont font(Role role)
{
    const Style s = style(role);
    QFont font(family());
    font.setPixelSize(s.pixelSize);
    font.setWeight(s.weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, s.letterSpacing);
    return font;
}

int lineHeight(const QFont &font)
{
    // Within the scale a size has one line height, whatever its weight.
    for (const Style &s : styles) {
        // The first row with a matching pixel size wins: 14 px gives 20 for title small, body
        // medium and label large alike, and 16 px gives 24. A size outside the table, such as 13,
        // falls through to the font's metrics.
        if (s.pixelSize == font.pixelSize())
            return s.lineHeight;
    }
    return QFontMetrics(font).height();
}

QString family()
{
    // Regular (400) and Medium (500) share one family; registered once per process.
    static const QString name = [] {
        QString first;
        for (const char *file : { "Roboto-Regular.ttf", "Roboto-Medium.ttf" }) {
            const QString path = QStringLiteral(":/qt/qml/Rapiko/fonts/") + QLatin1String(file);
            const int id = QFontDatabase::addApplicationFont(path);
            // A missing file only logs a warning and the loop goes on; id -1 then yields no
            // families.
            if (id < 0)
                qWarning("Text font %s is missing; the system's font is used.", qPrintable(path));
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (first.isEmpty() && !families.isEmpty())
                first = families.first();
        }
        // The first family found is used; if neither file registered, the fixed name is asked for
        // instead.
        return first.isEmpty() ? QStringLiteral("Roboto") : first;
    }();
    return name;
}

} // namespace Rapiko::TypeScale
