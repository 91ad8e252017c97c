#pragma once

#include "argb.h"

#include <array>
#include <string_view>

namespace Rapiko::MaterialColor {

enum class ColorRole {
    Primary,
    OnPrimary,
    PrimaryContainer,
    OnPrimaryContainer,
    InversePrimary,
    SurfaceTint,
    Secondary,
    OnSecondary,
    SecondaryContainer,
    OnSecondaryContainer,
    Tertiary,
    OnTertiary,
    TertiaryContainer,
    OnTertiaryContainer,
    Error,
    OnError,
    ErrorContainer,
    OnErrorContainer,
    Background,
    OnBackground,
    Surface,
    OnSurface,
    SurfaceDim,
    SurfaceBright,
    SurfaceContainerLowest,
    SurfaceContainerLow,
    SurfaceContainer,
    SurfaceContainerHigh,
    SurfaceContainerHighest,
    InverseSurface,
    InverseOnSurface,
    Shadow,
    Scrim,
    SurfaceVariant,
    OnSurfaceVariant,
    Outline,
    OutlineVariant,
};

inline constexpr int colorRoleCount = static_cast<int>(ColorRole::OutlineVariant) + 1;

// The role's name in camel case, as Material names it ("onPrimaryContainer").
std::string_view colorRoleName(ColorRole role);

enum class Brightness { Light, Dark };

// Material 3 "tonal spot" scheme (2021 rules, standard contrast) generated from one opaque seed colour.
class ColorScheme
{
public:
    static ColorScheme tonalSpot(Argb seed, Brightness brightness);

    Argb color(ColorRole role) const { return m_colors[static_cast<int>(role)]; }

private:
    std::array<Argb, colorRoleCount> m_colors {};
};

} // namespace Rapiko::MaterialColor
