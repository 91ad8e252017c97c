import QtQuick
import QtQuick.Templates as T
import Rapiko

// Common body of the filled, outlined and text buttons: optional icon, label, and a spinner in place
// of both while busy (the button keeps its size).
T.Button {
    id: control

    property string iconName
    property bool busy: false
    property color containerColor: "transparent"
    property color contentColor: Theme.primary
    property color borderColor: "transparent"
    property color disabledContainerColor: "transparent"
    property color disabledBorderColor: "transparent"
    // Shown on hover, for example with the button's keyboard shortcut.
    property string toolTipText

    readonly property color shownContentColor: enabled ? contentColor
                                                       : Theme.disabledContentColor

    implicitHeight: 40
    implicitWidth: Math.max(64, leftPadding + rightPadding + implicitContentWidth)
    leftPadding: iconName !== "" ? 16 : 24
    rightPadding: 24
    font: Theme.labelLarge
    hoverEnabled: true
    // Space presses a focused button (the toolkit's own); Return and Enter do too, as on every desktop.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight

        Row {
            id: label

            anchors.centerIn: parent
            spacing: 8
            opacity: control.busy ? 0 : 1

            RapikoIcon {
                visible: control.iconName !== ""
                name: control.iconName
                size: 18
                color: control.shownContentColor
                anchors.verticalCenter: parent.verticalCenter
            }

            Text {
                text: control.text
                font: control.font
                color: control.shownContentColor
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        RapikoSpinner {
            objectName: "busySpinner"
            anchors.centerIn: parent
            visible: control.busy
            size: 18
            strokeWidth: 2
            color: control.shownContentColor
        }
    }

    background: Rectangle {
        radius: height / 2
        color: control.enabled ? control.containerColor : control.disabledContainerColor
        border.width: control.borderColor.a > 0 || control.disabledBorderColor.a > 0 ? 1 : 0
        border.color: control.enabled ? control.borderColor : control.disabledBorderColor

        RapikoStateLayer {
            control: control
            color: control.contentColor
        }
    }

    RapikoToolTip {
        text: control.toolTipText
        visible: control.hovered && control.toolTipText !== ""
    }
}
