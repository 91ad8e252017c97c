import QtQuick
import QtQuick.Templates as T
import Rapiko

T.ScrollIndicator {
    id: control

    implicitWidth: 4 + leftPadding + rightPadding
    implicitHeight: 4 + topPadding + bottomPadding
    padding: 2

    contentItem: Rectangle {
        implicitWidth: 4
        implicitHeight: 4
        radius: 2
        color: Theme.onSurfaceVariant
        opacity: control.active ? 0.5 : 0

        Behavior on opacity { NumberAnimation { duration: 150 } }
    }
}
