import QtQuick
import QtQuick.Templates as T
import Rapiko

T.MenuItem {
    id: control

    property bool selected: false

    implicitWidth: Math.max(112, leftPadding + implicitContentWidth + rightPadding)
    implicitHeight: 40
    leftPadding: 12
    rightPadding: 12
    hoverEnabled: true

    contentItem: Text {
        text: control.text
        font: Theme.labelLarge
        color: control.enabled ? Theme.onSurface
                               : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.38)
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        color: control.selected ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.10)
                                : "transparent"

        Rectangle {
            anchors.fill: parent
            color: Theme.onSurface
            opacity: !control.enabled ? 0 : control.down ? 0.10 : control.highlighted || control.hovered ? 0.08 : 0
        }
    }
}
