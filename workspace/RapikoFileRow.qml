import QtQuick
import QtQuick.Templates as T
import Rapiko

// One shown file as a card: kind mark, name, extension and size, what travels with it, and its check box. A tap anywhere on
// the row flips the tick, Shift with it a range; the list moves between rows with the arrow keys and ticks with Space.
T.CheckDelegate {
    id: row

    required property string path
    required property string name
    required property string detail
    required property bool isPhoto
    required property bool selected
    // The formats of the files that go with it ("+JPG +XMP"); empty when none.
    required property string companions
    required property int index
    // The keyboard sits on this row of the list.
    property bool keyboardCurrent: false
    // One line: name and details side by side, for long lists.
    property bool compact: false

    signal toggled(string path, bool selected)
    // Shift+click: the range from the last row ticked or unticked to this one.
    signal rangeToggled()

    implicitHeight: compact ? 40 : 64
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    // The state holds the tick: a tap asks it to flip rather than flipping the row itself.
    checkable: false
    checked: row.selected
    padding: compact ? 4 : 12
    leftPadding: 16
    rightPadding: 8

    Accessible.name: row.name + ", " + row.detail + (row.companions !== "" ? ", " + row.companions : "")
    onClicked: row.toggled(row.path, !row.selected)
    // The list's keyboard sits on its current row: Shift+Space ticks the range up to it.
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Space && event.modifiers === Qt.ShiftModifier) {
            row.rangeToggled();
            event.accepted = true;
        }
    }

    // Over the row and its check box, for a Shift+click only: any other press goes on to them.
    MouseArea {
        anchors.fill: parent
        z: 1
        onPressed: mouse => mouse.accepted = (mouse.modifiers & Qt.ShiftModifier) !== 0
        onClicked: row.rangeToggled()
    }

    background: Rectangle {
        radius: row.compact ? 8 : 12
        color: Theme.cardColor
        border.width: row.keyboardCurrent ? 2 : 0
        border.color: Theme.primary

        RapikoStateLayer {
            control: row
            color: Theme.onSurface
        }
    }

    contentItem: Item {
        RapikoIcon {
            id: kindMark

            objectName: "kindMark"
            anchors.verticalCenter: parent.verticalCenter
            name: row.isPhoto ? "image" : "description"
            color: Theme.primary
        }

        Item {
            anchors.left: kindMark.right
            anchors.leftMargin: 16
            anchors.right: companionsLabel.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            height: row.compact ? fileName.height : fileName.height + fileDetail.height

            Text {
                id: fileName

                objectName: "fileName"
                width: row.compact ? parent.width - fileDetail.width - 16 : parent.width
                text: row.name
                font: Theme.bodyLarge
                color: Theme.onSurface
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
            Text {
                id: fileDetail

                objectName: "fileDetail"
                x: row.compact ? parent.width - width : 0
                y: row.compact ? (fileName.height - height) / 2 : fileName.height
                width: row.compact ? Math.min(Math.ceil(detailWidth.advanceWidth), parent.width / 2) : parent.width
                text: row.detail
                font: Theme.bodySmall
                color: Theme.onSurfaceVariant
                elide: Text.ElideRight

                // Measured apart from the text itself, whose own width changes with its elision.
                TextMetrics {
                    id: detailWidth

                    font: fileDetail.font
                    text: row.compact ? row.detail : ""
                }
            }
        }

        Text {
            id: companionsLabel

            objectName: "companionsLabel"
            anchors.right: box.left
            anchors.rightMargin: row.companions !== "" ? 8 : 0
            anchors.verticalCenter: parent.verticalCenter
            visible: row.companions !== ""
            text: row.companions
            font: Theme.labelSmall
            color: Theme.onSurfaceVariant
            textFormat: Text.PlainText
        }

        RapikoCheckBox {
            id: box

            objectName: "rowCheckBox"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            checkable: false
            checked: row.selected
            focusPolicy: Qt.NoFocus
            Accessible.ignored: true
            onClicked: row.toggled(row.path, !row.selected)
        }
    }
}
