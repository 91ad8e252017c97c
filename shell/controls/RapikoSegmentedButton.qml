pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Rapiko

// Material segmented button with exactly one segment selected. The owner holds the choice:
// it binds currentValue and changes it on activated(value).
Item {
    id: control

    // Each segment: { value, text, iconName (optional) }.
    property var segments: []
    property var currentValue
    // Every segment is as wide as the widest one.
    readonly property real segmentWidth: {
        void builtSegments;
        let widest = 48;
        for (let i = 0; i < repeater.count; ++i)
            widest = Math.max(widest, repeater.itemAt(i) ? repeater.itemAt(i).implicitWidth : 0);
        return widest;
    }
    readonly property color disabledColor: Theme.disabledContentColor
    readonly property color borderColor: enabled ? Theme.outline : Theme.disabledOutlineColor

    property int builtSegments: 0

    signal activated(var value)

    implicitWidth: Math.max(1, repeater.count) * segmentWidth
    implicitHeight: 40

    Row {
        anchors.fill: parent

        Repeater {
            id: repeater

            model: control.segments
            onItemAdded: control.builtSegments++

            delegate: T.AbstractButton {
                id: segment

                required property var modelData
                required property int index
                readonly property bool first: segment.index === 0
                readonly property bool last: segment.index === repeater.count - 1
                readonly property bool selected: segment.modelData.value === control.currentValue
                readonly property color contentColor: !control.enabled ? control.disabledColor
                                                       : segment.selected ? Theme.onSecondaryContainer : Theme.onSurface
                // The selected segment shows a check mark in place of its own icon.
                readonly property string shownIcon: segment.selected ? "check" : (segment.modelData.iconName || "")

                objectName: "segment_" + (segment.modelData.name !== undefined ? segment.modelData.name : segment.modelData.value)
                Accessible.name: segment.modelData.text
                width: control.segmentWidth
                height: control.height
                implicitWidth: 12 + row.implicitWidth + 12
                hoverEnabled: true
                checkable: false
                checked: segment.selected
                onClicked: {
                    if (!segment.selected)
                        control.activated(segment.modelData.value);
                }

                background: Item {
                    clip: true

                    // A pill reaching past the inner edges, clipped: rounded only on the outer ends.
                    Rectangle {
                        readonly property real leftReach: segment.first ? 0 : height
                        readonly property real rightReach: segment.last ? 0 : height

                        x: -leftReach
                        width: parent.width + leftReach + rightReach
                        height: parent.height
                        radius: height / 2
                        color: !segment.selected ? "transparent"
                               : control.enabled ? Theme.secondaryContainer
                               : Theme.disabledContainerColor

                        RapikoStateLayer {
                            control: segment
                            color: segment.contentColor
                        }
                    }
                }

                contentItem: Item {
                    Row {
                        id: row

                        anchors.centerIn: parent
                        spacing: 8

                        RapikoIcon {
                            visible: segment.shownIcon !== ""
                            name: segment.shownIcon
                            size: 18
                            color: segment.contentColor
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
                            text: segment.modelData.text
                            font: Theme.labelLarge
                            color: segment.contentColor
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
        }
    }

    // Outline and dividers drawn above the segments.
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: control.borderColor
    }
    Repeater {
        model: Math.max(0, repeater.count - 1)

        Rectangle {
            id: divider

            required property int index

            x: (divider.index + 1) * control.segmentWidth
            width: 1
            height: control.height
            color: control.borderColor
        }
    }
}
