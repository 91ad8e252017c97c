#pragma once

#include <cstdint>

namespace Rapiko::MaterialColor {

// A colour as 0xAARRGGBB, the layout of the toolkit's QRgb, so values pass to it unchanged.
using Argb = std::uint32_t;

constexpr Argb argbFromRgb(int red, int green, int blue) noexcept
{
    return 0xFF000000u | (Argb(red & 0xFF) << 16) | (Argb(green & 0xFF) << 8) | Argb(blue & 0xFF);
}

constexpr int redOf(Argb argb) noexcept
{
    return int((argb >> 16) & 0xFF);
}

constexpr int greenOf(Argb argb) noexcept
{
    return int((argb >> 8) & 0xFF);
}

constexpr int blueOf(Argb argb) noexcept
{
    return int(argb & 0xFF);
}

} // namespace Rapiko::MaterialColor
