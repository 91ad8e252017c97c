import QtQuick
import Rapiko

// Outlined one-line text field: leading icon, floating label, hint, trailing buttons and the
// validation message under it.
RapikoInputBase {
    id: control

    property alias text: input.text
    property alias echoMode: input.echoMode
    property alias inputMethodHints: input.inputMethodHints
    property alias maximumLength: input.maximumLength
    property alias readOnly: input.readOnly
    readonly property alias input: input

    signal accepted()
    signal textEdited()

    editor: input

    TextInput {
        id: input

        anchors.fill: parent
        verticalAlignment: TextInput.AlignVCenter
        focus: true
        clip: true
        font: Theme.bodyLarge
        color: control.enabled ? Theme.onSurface : Theme.disabledContentColor
        selectionColor: Theme.textSelectionColor
        selectedTextColor: Theme.onSurface
        passwordCharacter: "\u2022"
        selectByMouse: true
        onAccepted: control.accepted()
        onTextEdited: control.textEdited()
    }
}
