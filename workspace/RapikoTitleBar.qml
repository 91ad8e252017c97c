import QtQuick
import QtQuick.Layouts
import Rapiko

// The home's title bar: icon, name and tagline at the left; account, language and theme at the right.
Item {
    id: bar

    required property bilingual texts
    required property bool isEnglish
    required property bool isDarkMode

    signal accountClicked()
    signal setLanguage(bool english)
    signal toggleTheme()

    implicitHeight: 64

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 16
        spacing: 12

        Image {
            objectName: "titleBarIcon"
            Layout.preferredWidth: 38
            Layout.preferredHeight: 38
            source: "qrc:/qt/qml/Rapiko/assets/rapiko_file_icon.png"
            sourceSize.width: 76
            sourceSize.height: 76
            smooth: true
            mipmap: true
            Accessible.ignored: true
        }

        Column {
            Layout.fillWidth: true
            spacing: 0

            Text {
                width: parent.width
                text: "Rapiko File"
                font.family: Theme.titleMedium.family
                font.pixelSize: Theme.titleMedium.pixelSize
                font.bold: true
                color: Theme.onSurface
                elide: Text.ElideRight
            }
            Text {
                objectName: "tagline"
                width: parent.width
                text: bar.texts.t("Atur file dengan mudah", "Organize files with ease")
                font: Theme.bodySmall
                color: Theme.onSurfaceVariant
                elide: Text.ElideRight
            }
        }

        RapikoIconButton {
            objectName: "accountButton"
            iconName: "account_circle"
            toolTipText: bar.texts.t("Akun", "Account")
            Accessible.name: toolTipText
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: bar.accountClicked()
        }

        RapikoSettingsButtons {
            isEnglish: bar.isEnglish
            isDarkMode: bar.isDarkMode
            texts: bar.texts
            onSetLanguage: english => bar.setLanguage(english)
            onToggleTheme: bar.toggleTheme()
        }
    }
}
