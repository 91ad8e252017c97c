import QtQuick
import QtQuick.Templates as T
import Rapiko

T.CheckBox {
    id: control

    readonly property color disabledColor: Theme.disabledContentColor

    implicitWidth: Math.max(implicitIndicatorWidth + (text !== "" ? spacing + implicitContentWidth : 0), 40)
    implicitHeight: 40
    spacing: 4
    hoverEnabled: true

    indicator: Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        x: control.leftPadding
        y: (control.height - height) / 2
        radius: 20
        color: "transparent"

        RapikoStateLayer {
            control: control
            color: control.checked ? Theme.primary : Theme.onSurface
        }

        Rectangle {
            anchors.centerIn: parent
            width: 18
            height: 18
            radius: 2
            color: !control.checked ? "transparent" : control.enabled ? Theme.primary : control.disabledColor
            border.width: control.checked ? 0 : 2
            border.color: control.enabled ? Theme.onSurfaceVariant : control.disabledColor

            RapikoIcon {
                anchors.centerIn: parent
                visible: control.checked
                name: "check"
                size: 16
                font.bold: true
                color: control.enabled ? Theme.onPrimary : Theme.surface
            }
        }
    }

    contentItem: Text {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        font: Theme.bodyMedium
        color: control.enabled ? Theme.onSurface : control.disabledColor
        verticalAlignment: Text.AlignVCenter
    }
}
