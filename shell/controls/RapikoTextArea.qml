import QtQuick
import QtQuick.Templates as T
import Rapiko

// Multi-line text field that grows from minimumLines to maximumLines and scrolls beyond.
// Enter inserts a line break. Outlined by default; without outline it blends into its container.
RapikoInputBase {
    id: control

    property alias text: edit.text
    property int minimumLines: 1
    property int maximumLines: 2
    readonly property alias input: edit
    // Set when the owner takes pastes (keys and menu) itself, through pasteRequested: a paste can be far
    // larger than an editor lays out quickly.
    property bool ownerPastes: false
    readonly property real lineHeight: metrics.height
    readonly property real verticalPadding: outlined ? Theme.spacingL : Theme.spacingS

    signal pasteRequested

    editor: edit
    frameHeight: Math.max(control.outlined ? Theme.fieldHeight : Theme.controlHeight,
                          Math.min(Math.max(edit.contentHeight, control.lineHeight * control.minimumLines),
                                   control.lineHeight * control.maximumLines)
                          + 2 * control.verticalPadding)
    editMenu.ownerPastes: control.ownerPastes

    Connections {
        target: control.editMenu

        function onPasteRequested() {
            control.pasteRequested();
        }
    }

    FontMetrics {
        id: metrics

        font: edit.font
    }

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
            color: control.enabled ? Theme.onSurface : Theme.disabledContentColor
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
        }

        T.ScrollIndicator.vertical: RapikoScrollIndicator {}
    }
}
