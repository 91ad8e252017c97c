import QtQuick
import Rapiko

// The root: hands the language and theme, with their two callbacks, to the screen.
Rectangle {
    id: root

    required property RapikoAppState appState
    required property RapikoHomeState homeState

    color: Theme.screenBackground

    RapikoHome {
        anchors.fill: parent
        state: root.homeState
        isEnglish: root.appState._isEnglish
        isDarkMode: root.appState._isDarkMode
        onSetLanguage: english => root.appState._setLanguage(english)
        onToggleTheme: root.appState._toggleTheme()
    }

    RapikoMessageBar {}
}
