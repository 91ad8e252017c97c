import QtQuick
import Rapiko

// The box of an outlined text field: outline, leading icon, floating label, editor and trailing
// buttons. The label sits in the box while the field is empty and unfocused, on the outline otherwise.
Rectangle {
    id: frame

    property bool active: false
    property bool hovered: false
    property bool hasError: false
    property bool hasText: false
    property bool outlined: true
    property string label
    property string leadingIconName
    // What lies under the field; the floating label cuts the outline with it.
    property color surfaceColor: Theme.cardColor
    default property alias editor: editorSlot.data
    property alias trailing: trailingRow.data
    readonly property alias editorArea: editorSlot
    readonly property bool labelFloats: active || hasText
    readonly property color disabledColor: Theme.disabledContentColor

    radius: 4
    color: outlined ? surfaceColor : "transparent"
    border.width: !outlined ? 0 : active ? 2 : 1
    border.color: !enabled ? Theme.disabledOutlineColor
                  : hasError ? Theme.error : active ? Theme.primary
                  : hovered ? Theme.onSurface : Theme.outline

    RapikoIcon {
        id: leadingIcon

        visible: frame.leadingIconName !== ""
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        name: frame.leadingIconName
        color: frame.enabled ? Theme.onSurfaceVariant : frame.disabledColor
    }

    Item {
        id: editorSlot

        anchors.left: leadingIcon.visible ? leadingIcon.right : parent.left
        anchors.leftMargin: leadingIcon.visible ? 12 : 16
        anchors.right: trailingRow.left
        anchors.rightMargin: trailingRow.width > 0 ? 0 : 16
        anchors.top: parent.top
        anchors.bottom: parent.bottom
    }

    Row {
        id: trailingRow

        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
    }

    Rectangle {
        // Gap in the outline behind the floating label.
        visible: frame.outlined && frame.labelFloats && frame.label !== ""
        x: floatingLabel.x - 4
        y: 0
        width: floatingLabel.width + 8
        height: 2
        color: frame.surfaceColor
    }

    Text {
        id: floatingLabel

        visible: frame.label !== ""
        text: frame.label
        x: frame.labelFloats ? 16 : editorSlot.x
        y: frame.labelFloats ? -height / 2 : (frame.height - height) / 2
        font.family: Theme.fontFamily
        font.pixelSize: frame.labelFloats ? 12 : 16
        color: !frame.enabled ? frame.disabledColor : frame.hasError ? Theme.error
               : frame.active ? Theme.primary : Theme.onSurfaceVariant

        Behavior on y { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        Behavior on x { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        Behavior on font.pixelSize { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
    }
}
