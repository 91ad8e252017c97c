import QtQuick
import QtQuick.Templates as T
import Rapiko

T.ScrollBar {
    id: control

    implicitWidth: 8 + leftPadding + rightPadding
    implicitHeight: 8 + topPadding + bottomPadding
    padding: 2
    minimumSize: 0.1
    visible: policy === T.ScrollBar.AlwaysOn || size < 1.0

    contentItem: Rectangle {
        implicitWidth: 6
        implicitHeight: 6
        radius: 3
        color: Theme.onSurfaceVariant
        opacity: control.pressed ? 0.6 : control.hovered ? 0.45 : control.active ? 0.35 : 0.2
    }
}
