import QtQuick
import Rapiko

// The translucent overlay by which Material shows hover, focus and press.
Rectangle {
    required property Item control

    anchors.fill: parent
    radius: parent.radius
    opacity: !control.enabled ? 0 : control.down || control.pressed ? 0.10
                                  : control.visualFocus ? 0.10 : control.hovered ? 0.08 : 0
}
