import QtQuick
import Rapiko

// What the one-line field and the text area share: the outlined frame with its icon, floating label and
// trailing buttons, the hint, the validation message, the edit menu and the editor's accessible name. A
// control built on it puts its editor inside and names it as `editor`.
FocusScope {
    id: control

    property string label
    property string placeholderText
    property string leadingIconName
    // The validation message; when set the field shows the error colours.
    property string errorText
    property bool outlined: true
    // What a screen reader says for the field: its label, else its hint.
    property string accessibleName: label !== "" ? label : placeholderText
    property alias surfaceColor: frame.surfaceColor
    property alias trailing: frame.trailing
    property alias frameHeight: frame.height
    // The TextInput or TextEdit inside (the two share no type that has text).
    property var editor: null
    property alias editMenu: editMenu
    default property alias content: frame.editor

    implicitWidth: 280
    implicitHeight: frame.height + (message.visible ? message.height + Theme.spacingXs : 0)
    activeFocusOnTab: true

    RapikoFieldFrame {
        id: frame

        width: parent.width
        height: Theme.fieldHeight
        active: !!control.editor && control.editor.activeFocus
        hovered: hover.hovered
        hasError: control.errorText !== ""
        hasText: !!control.editor && (control.editor.length > 0 || control.editor.preeditText !== "")
        outlined: control.outlined
        label: control.label
        leadingIconName: control.leadingIconName
        enabled: control.enabled

        HoverHandler {
            id: hover
        }
    }

    // The hint inside the empty editor.
    Text {
        parent: control.editor
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        visible: !!control.editor && control.editor.length === 0 && control.editor.preeditText === ""
                 && (control.label === "" || control.editor.activeFocus)
        text: control.placeholderText
        font: control.editor ? control.editor.font : Theme.bodyLarge
        color: Theme.onSurfaceVariant
        // A hint longer than its field (a longer translation) gets smaller before it is cut.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 11
        minimumPointSize: 8
        elide: Text.ElideRight
        width: parent ? parent.width : 0
    }

    TapHandler {
        parent: control.editor
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => {
            control.editor.forceActiveFocus();
            editMenu.openAt(eventPoint.position.x, eventPoint.position.y);
        }
    }

    // The editor inside is what has the focus, so it carries the name.
    Binding {
        target: control.editor ? control.editor.Accessible : null
        property: "name"
        value: control.accessibleName
        when: !!control.editor
    }

    Text {
        id: message

        objectName: "validationMessage"
        visible: control.errorText !== ""
        anchors.top: frame.bottom
        anchors.topMargin: Theme.spacingXs
        x: Theme.spacingL
        width: parent.width - 2 * Theme.spacingL
        text: control.errorText
        wrapMode: Text.Wrap
        font: Theme.bodySmall
        lineHeight: Theme.lineHeight(font)
        lineHeightMode: Text.FixedHeight
        color: Theme.error
    }

    RapikoEditMenu {
        id: editMenu

        editor: control.editor
    }
}
