import QtQuick
import QtQuick.Templates as T
import Rapiko

// Multi-line text field that grows from minimumLines to maximumLines and scrolls beyond.
// Enter inserts a line break. Outlined by default; without outline it blends into its container.
FocusScope {
    id: control

    property alias text: edit.text
    property string label
    property string placeholderText
    property string leadingIconName
    property string errorText
    property bool outlined: true
    property int minimumLines: 1
    property int maximumLines: 2
    property alias surfaceColor: frame.surfaceColor
    property alias trailing: frame.trailing
    readonly property alias input: edit
    // Set when the owner takes pastes (keys and menu) itself, through pasteRequested: a paste can be far
    // larger than an editor lays out quickly.
    property bool ownerPastes: false
    readonly property real lineHeight: metrics.height
    readonly property real verticalPadding: outlined ? 16 : 8

    signal pasteRequested

    implicitWidth: 280
    implicitHeight: frame.height + (message.visible ? message.height + 4 : 0)
    activeFocusOnTab: true

    FontMetrics {
        id: metrics

        font: edit.font
    }

    RapikoFieldFrame {
        id: frame

        width: parent.width
        height: Math.max(control.outlined ? 56 : 40,
                         Math.min(Math.max(edit.contentHeight, control.lineHeight * control.minimumLines),
                                  control.lineHeight * control.maximumLines)
                         + 2 * control.verticalPadding)
        active: edit.activeFocus
        hovered: hover.hovered
        hasError: control.errorText !== ""
        hasText: edit.length > 0 || edit.preeditText !== ""
        outlined: control.outlined
        label: control.label
        leadingIconName: control.leadingIconName
        enabled: control.enabled

        Flickable {
            id: flick

            anchors.fill: parent
            anchors.topMargin: control.verticalPadding
            anchors.bottomMargin: control.verticalPadding
            contentWidth: width
            contentHeight: edit.contentHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height

            function ensureVisible(rect) {
                if (contentY >= rect.y)
                    contentY = rect.y;
                else if (contentY + height <= rect.y + rect.height)
                    contentY = rect.y + rect.height - height;
            }

            TextEdit {
                id: edit

                width: flick.width
                focus: true
                wrapMode: TextEdit.Wrap
                font: Theme.bodyLarge
                color: control.enabled ? Theme.onSurface : frame.disabledColor
                selectionColor: Theme.textSelectionColor
                selectedTextColor: Theme.onSurface
                selectByMouse: true
                onCursorRectangleChanged: flick.ensureVisible(cursorRectangle)
                Keys.onPressed: event => {
                    if (control.ownerPastes && event.matches(StandardKey.Paste)) {
                        control.pasteRequested();
                        event.accepted = true;
                    }
                }

                Text {
                    visible: edit.length === 0 && edit.preeditText === ""
                             && (control.label === "" || edit.activeFocus)
                    text: control.placeholderText
                    font: edit.font
                    color: Theme.onSurfaceVariant
                    elide: Text.ElideRight
                    width: parent.width
                }

                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: eventPoint => {
                        edit.forceActiveFocus();
                        editMenu.openAt(eventPoint.position.x, eventPoint.position.y);
                    }
                }
            }

            T.ScrollIndicator.vertical: RapikoScrollIndicator {}
        }

        HoverHandler {
            id: hover
        }
    }

    Text {
        id: message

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

        editor: edit
        ownerPastes: control.ownerPastes
        onPasteRequested: control.pasteRequested()
    }
}
