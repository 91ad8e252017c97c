import QtQuick
import Rapiko

// The root: holds the language and theme and hands them, with their two callbacks, to the screen.
Rectangle {
    id: root

    color: Theme.screenBackground

    RapikoAppState {
        id: appState

        objectName: "appState"
    }

    // The theme follows this flag alone, never the system's appearance.
    Binding {
        target: Theme
        property: "dark"
        value: appState._isDarkMode
    }

    RapikoPlaceholderScreen {
        anchors.fill: parent
        isEnglish: appState._isEnglish
        isDarkMode: appState._isDarkMode
        onSetLanguage: english => appState._setLanguage(english)
        onToggleTheme: appState._toggleTheme()
    }

    RapikoMessageBar {}
}
