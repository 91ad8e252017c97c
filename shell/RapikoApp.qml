import QtQuick
import Rapiko

// The root: hands the language and theme, with their two callbacks, to the gate.
Rectangle {
    id: root

    required property RapikoAppState appState
    required property RapikoAuthGateState gateState

    color: Theme.screenBackground

    RapikoAuthGate {
        anchors.fill: parent
        state: root.gateState
        isEnglish: root.appState._isEnglish
        isDarkMode: root.appState._isDarkMode
        onSetLanguage: english => root.appState._setLanguage(english)
        onToggleTheme: root.appState._toggleTheme()
    }

    RapikoMessageBar {}
}
