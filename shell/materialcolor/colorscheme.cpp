/*
 * Builds a tonal-spot colour scheme from one seed using a fixed table. Each role names a palette
 * and one tone for light schemes and one for dark. tonalSpot takes the seed's HCT hue and turns it
 * into each palette's hue and chroma. It then converts that hue, chroma and the chosen tone back
 * to ARGB with argbFromHct. colorRoleName reads the same table, so the table's order must follow
 * ColorRole's, which a compile-time check holds.
 */
#include "colorscheme.h"

#include "hct.h"

namespace Rapiko::MaterialColor {
namespace {

// The six tonal palettes a role can draw from; tonalSpotPalette gives each one a hue and chroma.
enum class Palette { Primary, Secondary, Tertiary, Neutral, NeutralVariant, Error };

// One row per role: its name, its palette and its tones for the light and dark schemes.
struct RoleTones
{
    ColorRole role;
    std::string_view name;
    Palette palette;
    double light;
    double dark;
};

// At standard contrast every tonal-spot role lands on a fixed tone whatever the seed, so the contrast
// solver is not needed.
constexpr std::array<RoleTones, colorRoleCount> roleTones { {
    { ColorRole::Primary, "primary", Palette::Primary, 40, 80 },
    { ColorRole::OnPrimary, "onPrimary", Palette::Primary, 100, 20 },
    { ColorRole::PrimaryContainer, "primaryContainer", Palette::Primary, 90, 30 },
    { ColorRole::OnPrimaryContainer, "onPrimaryContainer", Palette::Primary, 30, 90 },
    { ColorRole::InversePrimary, "inversePrimary", Palette::Primary, 80, 40 },
    { ColorRole::SurfaceTint, "surfaceTint", Palette::Primary, 40, 80 },
    { ColorRole::Secondary, "secondary", Palette::Secondary, 40, 80 },
    { ColorRole::OnSecondary, "onSecondary", Palette::Secondary, 100, 20 },
    { ColorRole::SecondaryContainer, "secondaryContainer", Palette::Secondary, 90, 30 },
    { ColorRole::OnSecondaryContainer, "onSecondaryContainer", Palette::Secondary, 30, 90 },
    { ColorRole::Tertiary, "tertiary", Palette::Tertiary, 40, 80 },
    { ColorRole::OnTertiary, "onTertiary", Palette::Tertiary, 100, 20 },
    { ColorRole::TertiaryContainer, "tertiaryContainer", Palette::Tertiary, 90, 30 },
    { ColorRole::OnTertiaryContainer, "onTertiaryContainer", Palette::Tertiary, 30, 90 },
    { ColorRole::Error, "error", Palette::Error, 40, 80 },
    { ColorRole::OnError, "onError", Palette::Error, 100, 20 },
    { ColorRole::ErrorContainer, "errorContainer", Palette::Error, 90, 30 },
    { ColorRole::OnErrorContainer, "onErrorContainer", Palette::Error, 30, 90 },
    { ColorRole::Background, "background", Palette::Neutral, 98, 6 },
    { ColorRole::OnBackground, "onBackground", Palette::Neutral, 10, 90 },
    { ColorRole::Surface, "surface", Palette::Neutral, 98, 6 },
    { ColorRole::OnSurface, "onSurface", Palette::Neutral, 10, 90 },
    { ColorRole::SurfaceDim, "surfaceDim", Palette::Neutral, 87, 6 },
    { ColorRole::SurfaceBright, "surfaceBright", Palette::Neutral, 98, 24 },
    { ColorRole::SurfaceContainerLowest, "surfaceContainerLowest", Palette::Neutral, 100, 4 },
    { ColorRole::SurfaceContainerLow, "surfaceContainerLow", Palette::Neutral, 96, 10 },
    { ColorRole::SurfaceContainer, "surfaceContainer", Palette::Neutral, 94, 12 },
    { ColorRole::SurfaceContainerHigh, "surfaceContainerHigh", Palette::Neutral, 92, 17 },
    { ColorRole::SurfaceContainerHighest, "surfaceContainerHighest", Palette::Neutral, 90, 22 },
    { ColorRole::InverseSurface, "inverseSurface", Palette::Neutral, 20, 90 },
    { ColorRole::InverseOnSurface, "inverseOnSurface", Palette::Neutral, 95, 20 },
    { ColorRole::Shadow, "shadow", Palette::Neutral, 0, 0 },
    { ColorRole::Scrim, "scrim", Palette::Neutral, 0, 0 },
    { ColorRole::SurfaceVariant, "surfaceVariant", Palette::NeutralVariant, 90, 30 },
    { ColorRole::OnSurfaceVariant, "onSurfaceVariant", Palette::NeutralVariant, 30, 80 },
    { ColorRole::Outline, "outline", Palette::NeutralVariant, 50, 60 },
    { ColorRole::OutlineVariant, "outlineVariant", Palette::NeutralVariant, 80, 30 },
} };

// The table is indexed by role value, so entry i must hold the role whose value is i; a reordered
// or missing row stops the build.
static_assert([] {
    for (int i = 0; i < colorRoleCount; ++i)
        if (static_cast<int>(roleTones[i].role) != i)
            return false;
    return true;
}());

struct HueChroma
{
    double hue;
    double chroma;
};

// The seed's hue is carried unrounded: rounding it changes about one role colour in eight.
HueChroma tonalSpotPalette(Palette palette, double seedHue)
{
    // Every palette except Error follows the seed's hue, and they differ in chroma, from 36 for
    // primary down to 6 for neutral. Tertiary turns the hue by 60 degrees, wrapped into [0, 360):
    // a seed hue of 330 gives 30.
    switch (palette) {
    case Palette::Primary:
        return { seedHue, 36.0 };
    case Palette::Secondary:
        return { seedHue, 16.0 };
    case Palette::Tertiary:
        return { sanitizeDegrees(seedHue + 60.0), 24.0 };
    case Palette::Neutral:
        return { seedHue, 6.0 };
    case Palette::NeutralVariant:
        return { seedHue, 8.0 };
    case Palette::Error:
        // Error ignores the seed: every scheme gets the same hue and chroma.
        return { 25.0, 84.0 };
    }
    // Reached only for a value outside the enum; chroma zero there would turn into a grey.
    return {};
}

} // namespace

std::string_view colorRoleName(ColorRole role)
{
    // The role's value indexes the table directly, which the static_assert keeps in step with the
    // enum.
    return roleTones[static_cast<int>(role)].name;
}

ColorScheme ColorScheme::tonalSpot(Argb seed, Brightness brightness)
{
    // Only the seed's hue is used; its chroma and tone play no part, so two seeds that differ only
    // in tone give the same scheme.
    const double seedHue = hctFromArgb(seed).hue;
    ColorScheme scheme;
    for (const RoleTones &entry : roleTones) {
        const HueChroma palette = tonalSpotPalette(entry.palette, seedHue);
        // For example, Primary in a dark scheme takes tone 80 at the seed's hue with chroma 36.
        const double tone = brightness == Brightness::Light ? entry.light : entry.dark;
        // The table names each role exactly once, so every slot of m_colors is written.
        scheme.m_colors[static_cast<int>(entry.role)] = argbFromHct(palette.hue, palette.chroma, tone);
    }
    return scheme;
}

} // namespace Rapiko::MaterialColor
