pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Rapiko

// Drop-down list, outlined. Entries are { value, text }; the owner binds selectedValue and changes it
// on chosen(value).
T.ComboBox {
    id: control

    property var selectedValue
    // As tall as a button, to sit in a row of buttons and segmented controls.
    property bool compact: false
    readonly property color disabledColor: Theme.disabledContentColor

    signal chosen(var value)

    textRole: "text"
    valueRole: "value"
    currentIndex: Math.max(0, indexOfValue(selectedValue))
    onActivated: index => control.chosen(valueAt(index))

    implicitWidth: Math.max(210, leftPadding + implicitContentWidth + rightPadding)
    implicitHeight: compact ? Theme.controlHeight : Theme.fieldHeight
    leftPadding: 16
    rightPadding: 48
    hoverEnabled: true
    font: compact ? Theme.labelLarge : Theme.bodyLarge

    contentItem: Text {
        text: control.displayText
        font: control.font
        color: control.enabled ? Theme.onSurface : control.disabledColor
        // A longer translation gets smaller before it is cut.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 11
        minimumPointSize: 8
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    indicator: RapikoIcon {
        x: control.width - width - 12
        y: (control.height - height) / 2
        name: control.popup.visible ? "arrow_drop_up" : "arrow_drop_down"
        color: control.enabled ? Theme.onSurfaceVariant : control.disabledColor
    }

    background: Rectangle {
        radius: 4
        color: "transparent"
        border.width: control.visualFocus || control.popup.visible ? 2 : 1
        border.color: !control.enabled ? Theme.disabledOutlineColor
                      : control.visualFocus || control.popup.visible ? Theme.primary
                      : control.hovered ? Theme.onSurface : Theme.outline
    }

    delegate: RapikoMenuItem {
        id: entry

        required property var modelData
        required property int index

        width: ListView.view ? ListView.view.width : implicitWidth
        objectName: "comboEntry_" + entry.index
        // Rows as tall as the field, in its type.
        implicitHeight: 56
        leftPadding: 16
        rightPadding: 16
        font: Theme.bodyLarge
        text: entry.modelData[control.textRole]
        selected: control.currentIndex === entry.index
        highlighted: control.highlightedIndex === entry.index
    }

    popup: T.Popup {
        y: control.height
        width: Math.max(control.width, contentItem.implicitWidth)
        implicitHeight: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, 5 * 56 + 16)
        topPadding: 8
        bottomPadding: 8
        margins: 8

        contentItem: ListView {
            implicitHeight: contentHeight
            implicitWidth: control.width
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            T.ScrollIndicator.vertical: RapikoScrollIndicator {}
        }

        background: RapikoMenuBackground {}

        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 100 }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 75 }
        }
    }
}
