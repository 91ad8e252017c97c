import QtQuick
import Rapiko

// The language and theme buttons of a title bar. The language button names the active language.
Row {
    id: buttons

    required property bool isEnglish
    required property bool isDarkMode

    signal setLanguage(bool english)
    signal toggleTheme()

    spacing: 4

    RapikoTextButton {
        objectName: "languageButton"
        anchors.verticalCenter: parent.verticalCenter
        text: buttons.isEnglish ? "EN" : "ID"
        onClicked: buttons.setLanguage(!buttons.isEnglish)
    }

    RapikoIconButton {
        objectName: "themeButton"
        anchors.verticalCenter: parent.verticalCenter
        iconName: buttons.isDarkMode ? "light_mode" : "dark_mode"
        toolTipText: buttons.isEnglish ? "Toggle theme" : "Ganti tema"
        onClicked: buttons.toggleTheme()
    }
}
