import QtQuick
import Rapiko

// Stands in for the sign-in gate until it exists: the title bar's two settings buttons only.
Item {
    id: screen

    required property bool isEnglish
    required property bool isDarkMode
    required property bilingual texts

    signal setLanguage(bool english)
    signal toggleTheme()

    RapikoSettingsButtons {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        isEnglish: screen.isEnglish
        isDarkMode: screen.isDarkMode
        texts: screen.texts
        onSetLanguage: english => screen.setLanguage(english)
        onToggleTheme: screen.toggleTheme()
    }

    Text {
        anchors.centerIn: parent
        text: "Rapiko File"
        font: Theme.headlineSmall
        color: Theme.onSurface
    }
}
