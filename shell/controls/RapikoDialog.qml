import QtQuick
import QtQuick.Templates as T
import Rapiko

// Modal dialog: title (with an optional close button), a body that scrolls when the window is too low
// for it, and actions along the bottom. A click outside closes it only when dismissOnOutsideClick.
// It opens with the keyboard on initialFocusItem (the default action unless a field comes first), with the
// focus ring showing on a button so that Return's target is plain to see.
T.Dialog {
    id: control

    // The dialog's main button: it has the keyboard as the dialog opens, unless initialFocusItem says otherwise.
    property T.AbstractButton defaultAction: null
    property Item initialFocusItem: defaultAction

    property bool dismissOnOutsideClick: true
    property real maximumWidth: 560
    property bool closeButtonVisible: false
    property bool closeButtonEnabled: true
    property string closeButtonToolTip
    default property alias body: bodyColumn.data
    property alias actions: actionRow.data
    readonly property real windowMargin: 24

    parent: T.Overlay.overlay
    modal: true
    closePolicy: dismissOnOutsideClick ? T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside : T.Popup.NoAutoClose
    // Centred on whole pixels: a half pixel blurs every horizontal border inside.
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    // Wider than maximumWidth where the actions need it (a longer language), as the window allows.
    readonly property real actionsWidth: actionRow.implicitWidth + 48
    width: Math.round(Math.min(Math.max(maximumWidth, actionsWidth),
                               parent ? parent.width - 2 * windowMargin : maximumWidth))
    height: Math.round(Math.min(implicitHeight, parent ? parent.height - 2 * windowMargin : implicitHeight))
    implicitHeight: implicitHeaderHeight + implicitContentHeight + implicitFooterHeight + topPadding + bottomPadding
    padding: 24
    topPadding: 16
    bottomPadding: actionRow.children.length > 0 ? 0 : 24

    background: Rectangle {
        radius: 28
        color: Theme.surfaceContainerHigh
    }

    header: Item {
        implicitHeight: Math.ceil(Math.max(titleText.implicitHeight, closeButton.visible ? closeButton.implicitHeight : 0)) + 24

        Text {
            id: titleText

            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.right: closeButton.visible ? closeButton.left : parent.right
            anchors.rightMargin: closeButton.visible ? 8 : 24
            anchors.bottom: parent.bottom
            anchors.bottomMargin: closeButton.visible ? (closeButton.height - height) / 2 : 0
            text: control.title
            font: Theme.headlineSmall
            lineHeight: Theme.lineHeight(font)
            lineHeightMode: Text.FixedHeight
            color: Theme.onSurface
            wrapMode: Text.Wrap
        }

        RapikoIconButton {
            id: closeButton

            objectName: "dialogCloseButton"
            visible: control.closeButtonVisible
            enabled: control.closeButtonEnabled
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.bottom: parent.bottom
            iconName: "close"
            toolTipText: control.closeButtonToolTip
            onClicked: control.reject()
        }
    }

    contentItem: Flickable {
        id: flick

        objectName: "dialogBody"
        implicitWidth: bodyColumn.implicitWidth
        implicitHeight: bodyColumn.implicitHeight
        contentWidth: width
        contentHeight: bodyColumn.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height

        Column {
            id: bodyColumn

            width: flick.width
            spacing: 16
        }

        T.ScrollBar.vertical: RapikoScrollBar {}
    }

    footer: Item {
        visible: actionRow.children.length > 0
        implicitHeight: visible ? actionRow.implicitHeight + 48 : 0

        Row {
            id: actionRow

            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
        }
    }

    // Once the popup is shown, not after its entry animation, so that a quick Return already lands.
    onVisibleChanged: {
        if (visible && initialFocusItem)
            initialFocusItem.forceActiveFocus(Qt.TabFocusReason)
    }

    // Above the dialog's own items; the screen's ring lies under the dialog.
    readonly property Item focusRing: RapikoFocusRing {
        parent: control.background ? control.background.parent : null
    }

    T.Overlay.modal: Rectangle {
        color: Theme.scrimColor
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
        NumberAnimation { property: "scale"; from: 0.92; to: 1; duration: 150; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 }
    }
}
