import QtQuick
import QtQuick.Templates as T
import Rapiko

// Standard icon button with an optional tooltip.
T.AbstractButton {
    id: control

    property string iconName
    property string toolTipText
    property color iconColor: Theme.onSurfaceVariant
    property real iconSize: 24

    Accessible.name: control.toolTipText
    implicitWidth: 40
    implicitHeight: 40
    hoverEnabled: true
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: RapikoIcon {
        name: control.iconName
        size: control.iconSize
        color: control.enabled ? control.iconColor
                               : Theme.disabledContentColor
    }

    background: Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        radius: width / 2
        color: "transparent"

        RapikoStateLayer {
            control: control
            color: control.iconColor
        }
    }

    RapikoToolTip {
        text: control.toolTipText
        visible: control.hovered && control.toolTipText !== ""
    }
}
