import QtQuick
import QtQuick.Templates as T
import Rapiko

// Input chip with a delete control; `error` draws it in the error-container colours.
T.Control {
    id: control

    property string text
    property bool error: false
    property real maximumLabelWidth: 240
    readonly property color contentColor: error ? Theme.onErrorContainer : Theme.onSurfaceVariant

    signal deleteClicked()

    implicitHeight: 32
    // The delete button's 24 px target holds an 18 px icon: 8 px either side of the icon.
    implicitWidth: leftPadding + Math.min(label.implicitWidth, maximumLabelWidth) + 5 + deleteButton.width + rightPadding
    leftPadding: 16
    rightPadding: 5
    hoverEnabled: true

    background: Rectangle {
        radius: 8
        color: control.error ? Theme.errorContainer : "transparent"
        border.width: control.error ? 0 : 1
        border.color: Theme.outline
    }

    contentItem: Item {
        Text {
            id: label

            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, control.maximumLabelWidth)
            text: control.text
            elide: Text.ElideRight
            font: Theme.labelLarge
            color: control.contentColor
        }

        T.AbstractButton {
            id: deleteButton

            objectName: "chipDeleteButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            hoverEnabled: true
            onClicked: control.deleteClicked()

            background: Rectangle {
                radius: 12
                color: "transparent"

                RapikoStateLayer {
                    control: deleteButton
                    color: control.contentColor
                }
            }
            contentItem: RapikoIcon {
                name: "close"
                size: 18
                color: control.contentColor
            }
        }
    }
}
