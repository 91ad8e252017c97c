import QtQuick
import Rapiko

// Menu surface: container colour over Material's level-2 shadow, which is what sets a menu apart from
// a card of nearly the same tone in the dark theme.
Item {
    id: surface

    readonly property real radius: 4
    // Two CSS-like box shadows (offset y, blur, spread, alpha), each blur drawn as nested translucent
    // rounded rectangles whose opacities add up to the shadow's alpha where all of them overlap.
    readonly property var shadowLayers: {
        const layers = [];
        for (const shadow of [{ y: 2, blur: 6, spread: 2, alpha: 0.15 }, { y: 1, blur: 2, spread: 0, alpha: 0.3 }]) {
            const opacity = 1 - Math.pow(1 - shadow.alpha, 1 / (shadow.blur + 1));
            for (let i = 0; i <= shadow.blur; ++i) {
                const grow = shadow.spread + shadow.blur / 2 - i;
                layers.push({ y: shadow.y, grow: grow, radius: Math.max(0, surface.radius + grow), opacity: opacity });
            }
        }
        return layers;
    }

    implicitWidth: 112
    implicitHeight: 40

    Repeater {
        model: surface.shadowLayers

        Rectangle {
            required property var modelData

            x: -modelData.grow
            y: -modelData.grow + modelData.y
            // The delegate's parent is this surface; while a window is torn down it may already be gone.
            width: (parent ? parent.width : 0) + 2 * modelData.grow
            height: (parent ? parent.height : 0) + 2 * modelData.grow
            radius: modelData.radius
            color: Theme.shadow
            opacity: modelData.opacity
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: surface.radius
        color: Theme.surfaceContainer
    }
}
