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

    RapikoMessageBar {}

    RapikoFocusRing {}
}
