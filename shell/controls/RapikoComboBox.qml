pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Rapiko

// Drop-down list, outlined. Entries are { value, text }; the owner binds selectedValue and changes it
// on chosen(value).
T.ComboBox {
    id: control

    property var selectedValue
    readonly property color disabledColor: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.38)

    signal chosen(var value)

    textRole: "text"
    valueRole: "value"
    currentIndex: Math.max(0, indexOfValue(selectedValue))
    onActivated: index => control.chosen(valueAt(index))

    implicitWidth: Math.max(140, leftPadding + implicitContentWidth + rightPadding)
    implicitHeight: 40
    leftPadding: 16
    rightPadding: 40
    hoverEnabled: true
    font: Theme.bodyMedium

    contentItem: Text {
        text: control.displayText
        font: control.font
        color: control.enabled ? Theme.onSurface : control.disabledColor
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    indicator: RapikoIcon {
        x: control.width - width - 8
        y: (control.height - height) / 2
        name: control.popup.visible ? "arrow_drop_up" : "arrow_drop_down"
        color: control.enabled ? Theme.onSurfaceVariant : control.disabledColor
    }

    background: Rectangle {
        radius: 4
        color: "transparent"
        border.width: control.visualFocus || control.popup.visible ? 2 : 1
        border.color: !control.enabled ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.12)
                      : control.visualFocus || control.popup.visible ? Theme.primary
                      : control.hovered ? Theme.onSurface : Theme.outline
    }

    delegate: RapikoMenuItem {
        id: entry

        required property var modelData
        required property int index

        width: ListView.view ? ListView.view.width : implicitWidth
        text: entry.modelData[control.textRole]
        selected: control.currentIndex === entry.index
        highlighted: control.highlightedIndex === entry.index
    }

    popup: T.Popup {
        y: control.height + 4
        width: Math.max(control.width, contentItem.implicitWidth)
        implicitHeight: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, 360)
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
