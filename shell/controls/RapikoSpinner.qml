import QtQuick
import Rapiko

// Indeterminate circular progress: a three-quarter arc that turns.
Item {
    id: spinner

    property color color: Theme.primary
    property real size: 20
    property real strokeWidth: 2.5
    property bool running: visible

    implicitWidth: size
    implicitHeight: size

    Canvas {
        id: arc

        anchors.fill: parent
        onPaint: {
            const context = getContext("2d");
            context.reset();
            context.lineWidth = spinner.strokeWidth;
            context.lineCap = "round";
            context.strokeStyle = spinner.color;
            const radius = (Math.min(width, height) - spinner.strokeWidth) / 2;
            context.beginPath();
            context.arc(width / 2, height / 2, radius, 0, Math.PI * 1.5);
            context.stroke();
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: spinner.running
        }
    }

    onColorChanged: arc.requestPaint()
}
