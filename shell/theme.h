/*
 * Declares the QML singleton that supplies screens with colours, sizes and fonts. The colour
 * getters read the shown array, which the animation rewrites, and they all share colorsChanged, so
 * bindings re-read every colour on each animation step. Sizes, opacities and fonts are constants,
 * and the fonts come from TypeScale. Each colour array holds one slot per scheme role plus two
 * more, for the screen background and the card colour. QML reaches the instance only through
 * create, which returns the one owned by the engine's AppObjects.
 */
#pragma once

#include "materialcolor/colorscheme.h"
#include "typescale.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QQmlEngine>

#include <array>

// A forward declaration is enough here, because the class holds only a pointer to the animation.
class QVariantAnimation;

namespace Rapiko {

// The app's Material 3 look: the light and dark schemes of one seed colour, the screen background, cards
// and type. Colours move over animationDuration when the theme changes.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    Q_PROPERTY(int animationDuration READ animationDuration CONSTANT)

    Q_PROPERTY(QColor primary READ primary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceTint READ surfaceTint NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onTertiary READ onTertiary NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor error READ error NOTIFY colorsChanged)
    Q_PROPERTY(QColor onError READ onError NOTIFY colorsChanged)
    Q_PROPERTY(QColor errorContainer READ errorContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor background READ background NOTIFY colorsChanged)
    Q_PROPERTY(QColor onBackground READ onBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceDim READ surfaceDim NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceBright READ surfaceBright NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerLowest READ surfaceContainerLowest NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerLow READ surfaceContainerLow NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest NOTIFY colorsChanged)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor inverseOnSurface READ inverseOnSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY colorsChanged)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceVariant READ surfaceVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor outline READ outline NOTIFY colorsChanged)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY colorsChanged)

    Q_PROPERTY(QColor screenBackground READ screenBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor cardColor READ cardColor NOTIFY colorsChanged)
    Q_PROPERTY(qreal cardRadius READ cardRadius CONSTANT)
    // Spacing steps of the layout grid, and the sizes shared by several screens.
    Q_PROPERTY(int spacingXs READ spacingXs CONSTANT)
    Q_PROPERTY(int spacingS READ spacingS CONSTANT)
    Q_PROPERTY(int spacingM READ spacingM CONSTANT)
    Q_PROPERTY(int spacingL READ spacingL CONSTANT)
    Q_PROPERTY(int spacingXl READ spacingXl CONSTANT)
    Q_PROPERTY(int spacingXxl READ spacingXxl CONSTANT)
    Q_PROPERTY(int titleBarHeight READ titleBarHeight CONSTANT)
    Q_PROPERTY(int titleBarIconSize READ titleBarIconSize CONSTANT)
    Q_PROPERTY(int welcomeIconSize READ welcomeIconSize CONSTANT)
    Q_PROPERTY(int controlHeight READ controlHeight CONSTANT)
    Q_PROPERTY(int fieldHeight READ fieldHeight CONSTANT)

    // Translucent roles (disabled content, containers and outlines, text selection, the dialog scrim)
    // follow the animated colours; the opacities are those of Material's state layers.
    Q_PROPERTY(QColor disabledContentColor READ disabledContentColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor disabledContainerColor READ disabledContainerColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor disabledOutlineColor READ disabledOutlineColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor textSelectionColor READ textSelectionColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor scrimColor READ scrimColor NOTIFY colorsChanged)
    Q_PROPERTY(qreal hoverStateLayerOpacity READ hoverStateLayerOpacity CONSTANT)
    Q_PROPERTY(qreal focusStateLayerOpacity READ focusStateLayerOpacity CONSTANT)
    Q_PROPERTY(qreal pressedStateLayerOpacity READ pressedStateLayerOpacity CONSTANT)

    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QFont displayLarge READ displayLarge CONSTANT)
    Q_PROPERTY(QFont displayMedium READ displayMedium CONSTANT)
    Q_PROPERTY(QFont displaySmall READ displaySmall CONSTANT)
    Q_PROPERTY(QFont headlineLarge READ headlineLarge CONSTANT)
    Q_PROPERTY(QFont headlineMedium READ headlineMedium CONSTANT)
    Q_PROPERTY(QFont headlineSmall READ headlineSmall CONSTANT)
    Q_PROPERTY(QFont titleLarge READ titleLarge CONSTANT)
    Q_PROPERTY(QFont titleMedium READ titleMedium CONSTANT)
    Q_PROPERTY(QFont titleSmall READ titleSmall CONSTANT)
    Q_PROPERTY(QFont bodyLarge READ bodyLarge CONSTANT)
    Q_PROPERTY(QFont bodyMedium READ bodyMedium CONSTANT)
    Q_PROPERTY(QFont bodySmall READ bodySmall CONSTANT)
    Q_PROPERTY(QFont labelLarge READ labelLarge CONSTANT)
    Q_PROPERTY(QFont labelMedium READ labelMedium CONSTANT)
    Q_PROPERTY(QFont labelSmall READ labelSmall CONSTANT)

public:
    using ColorRole = MaterialColor::ColorRole;
    using TypeRole = TypeScale::Role;

    // Seed from which colorsFor derives both schemes, using the tonal-spot variant.
    static constexpr QRgb seedColor = 0xFF286448;
    // Light-mode screen background, written into its own slot by colorsFor; dark mode uses Surface
    // instead.
    static constexpr QRgb lightScreenBackground = 0xFFF4F6F3;

    // No default: QML must take the engine's theme through create(), never build its own.
    explicit Theme(QObject *parent);
    // QML gets the theme that the engine's AppObjects built.
    static Theme *create(QQmlEngine *engine, QJSEngine *);

    // Starts false, so the theme begins light: m_from, m_target and m_shown all start as the light
    // set.
    bool dark() const { return m_dark; }
    // The dark property has no WRITE, so only C++ callers switch the theme. Setting an unchanged
    // value does nothing. Otherwise darkChanged is emitted at once while the colours are still
    // moving, so dark already reports the new value mid-animation.
    void setDark(bool dark);
    // The constructor reads this value once as the colour animation's length, in milliseconds.
    int animationDuration() const { return 200; }

    // The colour shown now, mid-animation included.
    QColor role(ColorRole role) const { return m_shown[static_cast<int>(role)]; }
    // The colour the theme settles on.
    QColor targetRole(ColorRole role) const { return m_target[static_cast<int>(role)]; }

    // Each getter below reads one scheme role from the shown colours; a role's slot in the array
    // is its enum value.
    QColor primary() const { return role(ColorRole::Primary); }
    QColor onPrimary() const { return role(ColorRole::OnPrimary); }
    QColor primaryContainer() const { return role(ColorRole::PrimaryContainer); }
    QColor onPrimaryContainer() const { return role(ColorRole::OnPrimaryContainer); }
    QColor inversePrimary() const { return role(ColorRole::InversePrimary); }
    QColor surfaceTint() const { return role(ColorRole::SurfaceTint); }
    QColor secondary() const { return role(ColorRole::Secondary); }
    QColor onSecondary() const { return role(ColorRole::OnSecondary); }
    QColor secondaryContainer() const { return role(ColorRole::SecondaryContainer); }
    QColor onSecondaryContainer() const { return role(ColorRole::OnSecondaryContainer); }
    QColor tertiary() const { return role(ColorRole::Tertiary); }
    QColor onTertiary() const { return role(ColorRole::OnTertiary); }
    QColor tertiaryContainer() const { return role(ColorRole::TertiaryContainer); }
    QColor onTertiaryContainer() const { return role(ColorRole::OnTertiaryContainer); }
    QColor error() const { return role(ColorRole::Error); }
    QColor onError() const { return role(ColorRole::OnError); }
    QColor errorContainer() const { return role(ColorRole::ErrorContainer); }
    QColor onErrorContainer() const { return role(ColorRole::OnErrorContainer); }
    QColor background() const { return role(ColorRole::Background); }
    QColor onBackground() const { return role(ColorRole::OnBackground); }
    QColor surface() const { return role(ColorRole::Surface); }
    QColor onSurface() const { return role(ColorRole::OnSurface); }
    QColor surfaceDim() const { return role(ColorRole::SurfaceDim); }
    QColor surfaceBright() const { return role(ColorRole::SurfaceBright); }
    QColor surfaceContainerLowest() const { return role(ColorRole::SurfaceContainerLowest); }
    QColor surfaceContainerLow() const { return role(ColorRole::SurfaceContainerLow); }
    QColor surfaceContainer() const { return role(ColorRole::SurfaceContainer); }
    QColor surfaceContainerHigh() const { return role(ColorRole::SurfaceContainerHigh); }
    QColor surfaceContainerHighest() const { return role(ColorRole::SurfaceContainerHighest); }
    QColor inverseSurface() const { return role(ColorRole::InverseSurface); }
    QColor inverseOnSurface() const { return role(ColorRole::InverseOnSurface); }
    QColor shadow() const { return role(ColorRole::Shadow); }
    QColor scrim() const { return role(ColorRole::Scrim); }
    QColor surfaceVariant() const { return role(ColorRole::SurfaceVariant); }
    QColor onSurfaceVariant() const { return role(ColorRole::OnSurfaceVariant); }
    QColor outline() const { return role(ColorRole::Outline); }
    QColor outlineVariant() const { return role(ColorRole::OutlineVariant); }

    // These two slots lie past the scheme roles, so they are read by slot index rather than
    // through role().
    QColor screenBackground() const { return m_shown[screenBackgroundSlot]; }
    QColor cardColor() const { return m_shown[cardColorSlot]; }
    // Sizes and radii are CONSTANT properties, so QML reads them once and no signal covers a
    // change.
    qreal cardRadius() const { return 20; }
    int spacingXs() const { return 4; }
    int spacingS() const { return 8; }
    int spacingM() const { return 12; }
    int spacingL() const { return 16; }
    int spacingXl() const { return 24; }
    int spacingXxl() const { return 32; }
    int titleBarHeight() const { return 64; }
    int titleBarIconSize() const { return 38; }
    int welcomeIconSize() const { return 72; }
    int controlHeight() const { return 40; }
    int fieldHeight() const { return 56; }

    // Built at read time from the shown colour with only its alpha replaced: onSurface at 0.38
    // keeps its RGB and is drawn 38 % opaque. These are colorsChanged properties, so they follow
    // the animation as well.
    QColor disabledContentColor() const { return withAlpha(onSurface(), 0.38); }
    QColor disabledContainerColor() const { return withAlpha(onSurface(), 0.12); }
    QColor disabledOutlineColor() const { return withAlpha(onSurface(), 0.12); }
    QColor textSelectionColor() const { return withAlpha(primary(), 0.35); }
    QColor scrimColor() const { return withAlpha(scrim(), 0.32); }
    qreal hoverStateLayerOpacity() const { return 0.08; }
    qreal focusStateLayerOpacity() const { return 0.10; }
    qreal pressedStateLayerOpacity() const { return 0.10; }

    // Defined out of line because it registers the embedded icon font on the first call.
    QString iconFontFamily() const;
    // The text family comes from TypeScale, which registers the embedded fonts on first use.
    QString fontFamily() const { return TypeScale::family(); }
    // The line box of a type-scale font, for texts of several lines: QFont carries no line height.
    Q_INVOKABLE int lineHeight(const QFont &font) const { return TypeScale::lineHeight(font); }
    // Each call builds a new QFont from the type-scale table, with the size, weight and letter
    // spacing of that role.
    QFont displayLarge() const { return TypeScale::font(TypeRole::DisplayLarge); }
    QFont displayMedium() const { return TypeScale::font(TypeRole::DisplayMedium); }
    QFont displaySmall() const { return TypeScale::font(TypeRole::DisplaySmall); }
    QFont headlineLarge() const { return TypeScale::font(TypeRole::HeadlineLarge); }
    QFont headlineMedium() const { return TypeScale::font(TypeRole::HeadlineMedium); }
    QFont headlineSmall() const { return TypeScale::font(TypeRole::HeadlineSmall); }
    QFont titleLarge() const { return TypeScale::font(TypeRole::TitleLarge); }
    QFont titleMedium() const { return TypeScale::font(TypeRole::TitleMedium); }
    QFont titleSmall() const { return TypeScale::font(TypeRole::TitleSmall); }
    QFont bodyLarge() const { return TypeScale::font(TypeRole::BodyLarge); }
    QFont bodyMedium() const { return TypeScale::font(TypeRole::BodyMedium); }
    QFont bodySmall() const { return TypeScale::font(TypeRole::BodySmall); }
    QFont labelLarge() const { return TypeScale::font(TypeRole::LabelLarge); }
    QFont labelMedium() const { return TypeScale::font(TypeRole::LabelMedium); }
    QFont labelSmall() const { return TypeScale::font(TypeRole::LabelSmall); }

Q_SIGNALS:
    // Emitted by setDark before the colour animation starts.
    void darkChanged();
    // Emitted on every animation step, including the last one, which lands exactly on the target
    // colours.
    void colorsChanged();

private:
    // The two extra slots follow the last scheme role: with N roles each array holds N + 2
    // colours, and these slots are N and N + 1.
    static constexpr int screenBackgroundSlot = MaterialColor::colorRoleCount;
    static constexpr int cardColorSlot = MaterialColor::colorRoleCount + 1;
    using Colors = std::array<QColor, MaterialColor::colorRoleCount + 2>;

    // Builds one full set for light or dark: every scheme role plus the two extra slots.
    static Colors colorsFor(MaterialColor::Brightness brightness);
    // Takes the colour by value and returns it with only the alpha changed; an opaque colour given
    // 0.12 comes back 12 % opaque.
    static QColor withAlpha(QColor color, qreal alpha)
    {
        color.setAlphaF(alpha);
        return color;
    }
    // Slot fed by the animation: progress 0 reproduces m_from, and progress 1 sets exactly
    // m_target.
    void showBlend(double progress);

    // Kept in step with m_target, because setDark changes both together.
    bool m_dark = false;
    // Both full sets are computed in the constructor and never change after that.
    Colors m_light;
    Colors m_darkColors;
    // Start of the running blend: the colours that were on screen when setDark last took effect.
    Colors m_from;
    // The set the blend ends on, and the one targetRole reads.
    Colors m_target;
    // The colours the getters return; rewritten on every animation step.
    Colors m_shown;
    // A child of the theme through its QObject parent, so it is deleted together with the theme.
    QVariantAnimation *m_animation;
};

} // namespace Rapiko
