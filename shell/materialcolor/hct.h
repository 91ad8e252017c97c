#pragma once

#include "argb.h"

namespace Rapiko::MaterialColor {

// Hue and chroma of CAM16 under fixed viewing conditions, tone = CIELAB L*.
struct Hct
{
    double hue = 0;
    double chroma = 0;
    double tone = 0;
};

Hct hctFromArgb(Argb argb);

// The opaque sRGB colour with this tone and hue and the given chroma, or the highest chroma that sRGB
// can show at that tone and hue.
Argb argbFromHct(double hue, double chroma, double tone);

double sanitizeDegrees(double degrees);

} // namespace Rapiko::MaterialColor
