import QtQuick
import QtQuick.Templates as T
import Rapiko

// The translucent overlay by which Material shows hover, focus and press.
Rectangle {
    required property T.AbstractButton control

    anchors.fill: parent
    // Follows the corners of the shape it lies on.
    radius: (parent as Rectangle)?.radius ?? 0
    opacity: !control.enabled ? 0 : control.down ? Theme.pressedStateLayerOpacity
                                  : control.visualFocus ? Theme.focusStateLayerOpacity
                                  : control.hovered ? Theme.hoverStateLayerOpacity : 0
}
