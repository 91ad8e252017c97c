import QtQuick
import Rapiko

// The language and theme buttons of a title bar. The language button names the active language.
Row {
    spacing: Theme.spacingXs

    RapikoTextButton {
        objectName: "languageButton"
        anchors.verticalCenter: parent.verticalCenter
        text: AppState.texts.t("ID", "EN")
        onClicked: AppState.setLanguage(!AppState.isEnglish)
    }

    RapikoIconButton {
        objectName: "themeButton"
        anchors.verticalCenter: parent.verticalCenter
        iconName: AppState.isDarkMode ? "light_mode" : "dark_mode"
        toolTipText: AppState.texts.t("Ganti tema", "Toggle theme")
        onClicked: AppState.toggleTheme()
    }
}
