import QtQuick
import QtQuick.Templates as T
import Rapiko

// Flat card (no elevation) with the theme's card colour and corner radius.
T.Pane {
    implicitWidth: Math.max(implicitBackgroundWidth, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight, contentHeight + topPadding + bottomPadding)
    padding: 24

    background: Rectangle {
        color: Theme.cardColor
        radius: Theme.cardRadius
    }
}
