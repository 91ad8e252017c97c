import QtQuick
import Rapiko

// Outlined one-line text field: leading icon, floating label, hint, trailing buttons and the
// validation message under it.
FocusScope {
    id: control

    property alias text: input.text
    property string label
    property string placeholderText
    property string leadingIconName
    // The validation message; when set the field shows the error colours.
    property string errorText
    property alias echoMode: input.echoMode
    property alias inputMethodHints: input.inputMethodHints
    property alias maximumLength: input.maximumLength
    property alias readOnly: input.readOnly
    property alias surfaceColor: frame.surfaceColor
    property alias trailing: frame.trailing
    readonly property alias input: input

    signal accepted()
    signal textEdited()

    implicitWidth: 280
    implicitHeight: frame.height + (message.visible ? message.height + 4 : 0)
    activeFocusOnTab: true

    RapikoFieldFrame {
        id: frame

        width: parent.width
        height: 56
        active: input.activeFocus
        hovered: hover.hovered
        hasError: control.errorText !== ""
        hasText: input.length > 0 || input.preeditText !== ""
        label: control.label
        leadingIconName: control.leadingIconName
        enabled: control.enabled

        TextInput {
            id: input

            anchors.fill: parent
            verticalAlignment: TextInput.AlignVCenter
            focus: true
            clip: true
            font: Theme.bodyLarge
            color: control.enabled ? Theme.onSurface : frame.disabledColor
            selectionColor: Theme.textSelectionColor
            selectedTextColor: Theme.onSurface
            passwordCharacter: "\u2022"
            selectByMouse: true
            onAccepted: control.accepted()
            onTextEdited: control.textEdited()

            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: input.length === 0 && input.preeditText === ""
                         && (control.label === "" || input.activeFocus)
                text: control.placeholderText
                font: input.font
                color: Theme.onSurfaceVariant
                elide: Text.ElideRight
                width: parent.width
            }

            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: eventPoint => {
                    input.forceActiveFocus();
                    editMenu.openAt(eventPoint.position.x, eventPoint.position.y);
                }
            }
        }

        HoverHandler {
            id: hover
        }
    }

    Text {
        id: message

        objectName: "validationMessage"
        visible: control.errorText !== ""
        anchors.top: frame.bottom
        anchors.topMargin: 4
        x: 16
        width: parent.width - 32
        text: control.errorText
        wrapMode: Text.Wrap
        font: Theme.bodySmall
        lineHeight: Theme.lineHeight(font)
        lineHeightMode: Text.FixedHeight
        color: Theme.error
    }

    RapikoEditMenu {
        id: editMenu

        editor: input
    }
}
