import QtQuick
import QtQuick.Templates as T
import Rapiko

// Input chip with a delete control; `error` draws it in the error-container colours.
T.Control {
    id: control

    property string text
    property bool error: false
    property real maximumLabelWidth: 240
    // The chip the keyboard is on in its row (the row draws the ring).
    property bool keyboardCurrent: false
    // What assistive technology says for the delete control; the view gives it in the interface's language.
    property string deleteName: control.text
    // What the chip's suggestion would find; a button offers it while set.
    property string suggestion
    readonly property color contentColor: error ? Theme.onErrorContainer : Theme.onSurfaceVariant

    signal deleteClicked()
    signal suggestionClicked()

    implicitHeight: 32
    // The delete button's 24 px target holds an 18 px icon: 8 px either side of the icon.
    implicitWidth: leftPadding + Math.min(label.implicitWidth, maximumLabelWidth) + 5
                   + (suggestionButton.visible ? suggestionButton.width : 0) + deleteButton.width + rightPadding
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
            // Within the width a row of chips gives the chip, when it gives one.
            width: Math.min(implicitWidth, control.maximumLabelWidth,
                            control.availableWidth - 5 - (suggestionButton.visible ? suggestionButton.width : 0)
                            - deleteButton.width)
            text: control.text
            elide: Text.ElideRight
            font: Theme.labelLarge
            color: control.contentColor
        }

        T.AbstractButton {
            id: suggestionButton

            objectName: "chipSuggestionButton"
            visible: control.suggestion !== ""
            // The row takes the keyboard as a whole; Return takes the suggestion of the chip it is on.
            focusPolicy: Qt.NoFocus
            Accessible.name: control.suggestion
            anchors.right: deleteButton.left
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            hoverEnabled: true
            onClicked: control.suggestionClicked()

            background: Rectangle {
                radius: 12
                color: "transparent"

                RapikoStateLayer {
                    control: suggestionButton
                    color: control.contentColor
                }
            }
            contentItem: RapikoIcon {
                name: "auto_fix_high"
                size: 18
                color: control.contentColor
            }

            RapikoToolTip {
                text: control.suggestion
                visible: suggestionButton.hovered
            }
        }

        T.AbstractButton {
            id: deleteButton

            objectName: "chipDeleteButton"
            Accessible.name: control.deleteName
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            hoverEnabled: true
            // The row takes the keyboard as a whole; Delete removes the chip it is on.
            focusPolicy: Qt.NoFocus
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
