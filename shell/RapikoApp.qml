import QtQuick
import Rapiko

// The root: hands the language and theme, with their two callbacks, to the screen.
Rectangle {
    id: root

    required property RapikoAppState appState

    color: Theme.screenBackground

    RapikoPlaceholderScreen {
        anchors.fill: parent
        isEnglish: root.appState._isEnglish
        isDarkMode: root.appState._isDarkMode
        texts: root.appState.texts
        onSetLanguage: english => root.appState._setLanguage(english)
        onToggleTheme: root.appState._toggleTheme()
    }

    RapikoMessageBar {}
}
