import QtQuick
import Rapiko

// Menu surface: container colour with a soft shadow under it.
Item {
    implicitWidth: 112
    implicitHeight: 40

    Repeater {
        model: 3

        Rectangle {
            required property int index

            anchors.fill: parent
            anchors.margins: -index
            anchors.topMargin: -index + 1
            anchors.bottomMargin: -index - 2
            radius: 4 + index
            color: Qt.rgba(Theme.shadow.r, Theme.shadow.g, Theme.shadow.b, 0.06)
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 4
        color: Theme.surfaceContainer
    }
}
