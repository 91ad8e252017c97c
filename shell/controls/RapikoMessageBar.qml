import QtQuick
import Rapiko

// The transient message at the bottom of the window, shown from the MessageQueue.
Item {
    id: bar

    // Room kept free at the bottom of the window, so that the bar never covers controls there.
    property real bottomInset: 0

    anchors.fill: parent

    Rectangle {
        id: snack

        objectName: "messageBar"
        readonly property bool shown: MessageQueue.shown

        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height - bar.bottomInset - (shown ? height + 16 : height / 2)
        width: Math.min(Math.max(288, messageText.implicitWidth + 32), Math.min(560, parent.width - 32))
        height: Math.max(48, messageText.implicitHeight + 28)
        radius: 4
        color: Theme.inverseSurface
        opacity: shown ? 1 : 0
        visible: opacity > 0

        Text {
            id: messageText

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 16
            anchors.verticalCenter: parent.verticalCenter
            text: MessageQueue.text
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Theme.bodyMedium
            color: Theme.inverseOnSurface
        }

        Behavior on opacity { NumberAnimation { duration: MessageQueue.exitDuration - 50 } }
        Behavior on y { NumberAnimation { duration: MessageQueue.exitDuration - 50; easing.type: Easing.OutCubic } }
    }
}
