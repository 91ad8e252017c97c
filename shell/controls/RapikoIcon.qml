import QtQuick
import Rapiko

// A Material icon drawn from the embedded icon font by its ligature name ("folder", "close").
Text {
    property string name
    property real size: 24

    text: name
    color: Theme.onSurfaceVariant
    font.family: Theme.iconFontFamily
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    width: size
    height: size
}
