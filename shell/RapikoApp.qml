import QtQuick
import Rapiko

// The root: the gate, the message bar over it, and the focus ring over every screen.
Rectangle {
    id: root

    required property RapikoAuthGateState gateState

    color: Theme.screenBackground

    RapikoAuthGate {
        anchors.fill: parent
        state: root.gateState
    }

    // Over the workspace the bar sits above its foot, where the run's controls are.
    RapikoMessageBar {
        readonly property var home: root.gateState.home

        bottomInset: home && home.folder.isOpen ? Theme.controlHeight + 24 + Theme.spacingL : 0
    }

    RapikoFocusRing {}
}
