import QtQuick
import Rapiko

// Outlines whatever control the keyboard has reached inside its parent, so that Tab, including into
// controls that draw no ring of their own, always shows where it landed. Follows scrolling each frame
// while shown. A dialog lies above the screen, so each dialog carries a ring of its own.
Item {
    id: ring

    readonly property var target: Window.activeFocusItem
    // Controls report keyboard focus as visualFocus; editors show their own focused outline.
    readonly property bool shown: !!target && target.visualFocus === true && target.visible && within(target)

    function within(item) {
        for (let up = item; up; up = up.parent) {
            if (up === ring.parent)
                return true;
        }
        return false;
    }
    property rect box: Qt.rect(0, 0, 0, 0)

    function follow() {
        if (shown && target)
            box = target.mapToItem(ring, 0, 0, target.width, target.height);
    }

    anchors.fill: parent
    z: 1000

    onTargetChanged: follow()
    onShownChanged: follow()

    Connections {
        target: ring.Window.window
        enabled: ring.shown

        function onAfterAnimating() {
            ring.follow();
        }
    }

    Rectangle {
        objectName: "focusRing"
        visible: ring.shown
        x: ring.box.x - 3
        y: ring.box.y - 3
        width: ring.box.width + 6
        height: ring.box.height + 6
        // Around the control's own shape where it has one.
        radius: ring.shown && ring.target.background && ring.target.background.radius !== undefined
                ? ring.target.background.radius + 3 : 8
        color: "transparent"
        border.width: 2
        border.color: Theme.primary
    }
}
