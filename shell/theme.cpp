/*
 * Builds the light and dark colour sets once, at construction, and animates between them. setDark
 * takes the colours on screen as the start, picks the other set as the target and restarts a
 * 0-to-1 animation. Each animation value reaches showBlend, which blends every slot and emits
 * colorsChanged. The icon font is registered on first request.
 */
#include "theme.h"

#include "appobjects.h"

#include <QFontDatabase>
#include <QVariantAnimation>

namespace Rapiko {

using MaterialColor::Brightness;
using MaterialColor::ColorScheme;

Theme::Theme(QObject *parent)
    : QObject(parent)
    , m_light(colorsFor(Brightness::Light))
    , m_darkColors(colorsFor(Brightness::Dark))
    , m_from(m_light)
    , m_target(m_light)
    , m_shown(m_light)
    , m_animation(new QVariantAnimation(this))
{
    // Progress runs from 0 to 1 over animationDuration, so showBlend receives the fraction of the
    // way from m_from to m_target.
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(animationDuration());
    connect(m_animation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant &value) { showBlend(value.toDouble()); });
}

Theme *Theme::create(QQmlEngine *engine, QJSEngine *)
{
    AppObjects *objects = AppObjects::of(engine);
    Q_ASSERT_X(objects, "Theme", "build the AppObjects of this engine before loading QML");
    // With the assertion compiled out, a missing AppObjects hands QML a null singleton.
    return objects ? objects->theme() : nullptr;
}

void Theme::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    // A toggle during an animation starts from the colours on screen, so nothing jumps.
    m_animation->stop();
    m_from = m_shown;
    m_target = dark ? m_darkColors : m_light;
    Q_EMIT darkChanged();
    m_animation->start();
}

void Theme::showBlend(double progress)
{
    for (size_t i = 0; i < m_shown.size(); ++i) {
        const QColor &a = m_from[i];
        const QColor &b = m_target[i];
        // Linear per channel: at 0.5, red going from 0.2 to 0.6 gives 0.4. Alpha is not blended,
        // so each blended colour is opaque.
        m_shown[i] = QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * progress,
            a.greenF() + (b.greenF() - a.greenF()) * progress,
            a.blueF() + (b.blueF() - a.blueF()) * progress);
    }
    if (progress >= 1.0)
        m_shown = m_target; // exact scheme colours at rest, free of float drift
    Q_EMIT colorsChanged();
}

Theme::Colors Theme::colorsFor(Brightness brightness)
{
    const ColorScheme scheme = ColorScheme::tonalSpot(seedColor, brightness);
    Colors colors;
    for (int i = 0; i < MaterialColor::colorRoleCount; ++i)
        colors[i] = QColor(scheme.color(static_cast<ColorRole>(i)));
    // Light mode uses a fixed screen background and white cards; dark mode copies Surface and
    // SurfaceContainerLow into the two slots that follow the scheme's roles.
    if (brightness == Brightness::Light) {
        colors[screenBackgroundSlot] = QColor(lightScreenBackground);
        colors[cardColorSlot] = QColor(Qt::white);
    } else {
        colors[screenBackgroundSlot] = colors[static_cast<int>(ColorRole::Surface)];
        colors[cardColorSlot] = colors[static_cast<int>(ColorRole::SurfaceContainerLow)];
    }
    return colors;
}

QString Theme::iconFontFamily() const
{
    // Embedded so that every platform draws the same icons; registered once per process.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/qt/qml/Rapiko/fonts/MaterialIcons-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // A failed registration gives id -1, which yields no families, so the fixed family name is
        // asked for instead.
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    return family;
}

} // namespace Rapiko
