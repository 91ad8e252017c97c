import QtQuick
import Rapiko

// Menu surface: container colour over Material's level-2 shadow, which is what sets a menu apart from
// a card of nearly the same tone in the dark theme.
Item {
    id: surface

    readonly property real radius: 4

    // One CSS-like box shadow, its blur approximated by nested translucent rounded rectangles.
    component Shadow: Repeater {
        id: shadow

        property real offsetY
        property real blur
        property real spread
        property real alpha

        model: blur + 1

        delegate: Component {
            Rectangle {
                required property int index
                readonly property real grow: shadow.spread + shadow.blur / 2 - index

                x: -grow
                y: -grow + shadow.offsetY
                width: surface.width + 2 * grow
                height: surface.height + 2 * grow
                radius: Math.max(0, surface.radius + grow)
                color: Theme.shadow
                // Layers add up to alpha where all of them overlap.
                opacity: 1 - Math.pow(1 - shadow.alpha, 1 / (shadow.blur + 1))
            }
        }
    }

    implicitWidth: 112
    implicitHeight: 40

    Shadow { offsetY: 2; blur: 6; spread: 2; alpha: 0.15 }
    Shadow { offsetY: 1; blur: 2; spread: 0; alpha: 0.3 }

    Rectangle {
        anchors.fill: parent
        radius: surface.radius
        color: Theme.surfaceContainer
    }
}
