#pragma once

#include <QFont>
#include <QString>

namespace Rapiko::TypeScale {

// Material 3's type scale, drawn in the embedded Roboto so every platform lays text out alike.
enum class Role {
    DisplayLarge,
    DisplayMedium,
    DisplaySmall,
    HeadlineLarge,
    HeadlineMedium,
    HeadlineSmall,
    TitleLarge,
    TitleMedium,
    TitleSmall,
    BodyLarge,
    BodyMedium,
    BodySmall,
    LabelLarge,
    LabelMedium,
    LabelSmall,
};

struct Style
{
    int pixelSize;
    int lineHeight;
    QFont::Weight weight;
    qreal letterSpacing; // pixels
};

Style style(Role role);
QFont font(Role role);
// The scale's line height for a font of the scale's sizes; other sizes get their natural line height.
int lineHeight(const QFont &font);
// The embedded text family, registered from the app's resources on first use.
QString family();

} // namespace Rapiko::TypeScale
