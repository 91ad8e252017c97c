import QtQuick
import Rapiko

// The language and theme buttons of a title bar. The language button names the active language.
Row {
    spacing: Theme.spacingXs

    RapikoTextButton {
        objectName: "languageButton"
        anchors.verticalCenter: parent.verticalCenter
        //: The code of the language the interface is in, on the button that switches to the other one.
        text: qsTr("EN")
        onClicked: AppState.setLanguage(!AppState.isEnglish)
    }

    RapikoIconButton {
        objectName: "themeButton"
        anchors.verticalCenter: parent.verticalCenter
        iconName: AppState.isDarkMode ? "light_mode" : "dark_mode"
        toolTipText: qsTr("Toggle theme")
        onClicked: AppState.toggleTheme()
    }
}
