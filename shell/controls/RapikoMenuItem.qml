import QtQuick
import QtQuick.Templates as T
import Rapiko

// A menu row; `selected` marks the current choice of a drop-down list.
T.MenuItem {
    id: control

    property bool selected: false
    readonly property color contentColor: !enabled ? Theme.disabledContentColor
                                          : selected ? Theme.onSecondaryContainer : Theme.onSurface

    implicitWidth: Math.max(112, leftPadding + implicitContentWidth + rightPadding)
    implicitHeight: 40
    leftPadding: 12
    rightPadding: 12
    hoverEnabled: true
    font: Theme.labelLarge

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.contentColor
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        color: control.selected ? Theme.secondaryContainer : "transparent"

        Rectangle {
            anchors.fill: parent
            color: control.contentColor
            opacity: !control.enabled ? 0 : control.down ? Theme.pressedStateLayerOpacity
                     : control.hovered || control.highlighted && !control.selected ? Theme.hoverStateLayerOpacity
                     : 0
        }
    }
}
