import QtQuick
import Rapiko

// The language and theme buttons of a title bar. The language button names the active language.
Row {
    id: buttons

    required property bool isEnglish
    required property bool isDarkMode
    required property bilingual texts

    signal setLanguage(bool english)
    signal toggleTheme()

    spacing: 4

    RapikoTextButton {
        objectName: "languageButton"
        anchors.verticalCenter: parent.verticalCenter
        text: buttons.texts.t("ID", "EN")
        onClicked: buttons.setLanguage(!buttons.isEnglish)
    }

    RapikoIconButton {
        objectName: "themeButton"
        anchors.verticalCenter: parent.verticalCenter
        iconName: buttons.isDarkMode ? "light_mode" : "dark_mode"
        toolTipText: buttons.texts.t("Ganti tema", "Toggle theme")
        onClicked: buttons.toggleTheme()
    }
}
