import QtQuick
import QtQuick.Layouts
import Rapiko

// The title bar of every screen: icon and name at the left, language and theme at the right. Signed in, it
// adds the tagline and the account button.
Item {
    id: bar

    property bool signedIn: false

    signal accountClicked()

    implicitHeight: Theme.titleBarHeight

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacingXl
        anchors.rightMargin: Theme.spacingL
        spacing: Theme.spacingM

        Image {
            objectName: "titleBarIcon"
            Layout.preferredWidth: Theme.titleBarIconSize
            Layout.preferredHeight: Theme.titleBarIconSize
            source: "qrc:/qt/qml/Rapiko/assets/rapiko_file_icon.png"
            sourceSize.width: 2 * Theme.titleBarIconSize
            sourceSize.height: 2 * Theme.titleBarIconSize
            smooth: true
            mipmap: true
            Accessible.ignored: true
        }

        Column {
            Layout.fillWidth: true
            spacing: 0

            Text {
                width: parent.width
                text: AppState.applicationTitle
                font.family: Theme.titleMedium.family
                font.pixelSize: Theme.titleMedium.pixelSize
                font.bold: true
                color: Theme.onSurface
                elide: Text.ElideRight
            }
            Text {
                objectName: "tagline"
                visible: bar.signedIn
                width: parent.width
                text: qsTr("Organize files with ease")
                font: Theme.bodySmall
                color: Theme.onSurfaceVariant
                elide: Text.ElideRight
            }
        }

        RapikoIconButton {
            objectName: "accountButton"
            visible: bar.signedIn
            iconName: "account_circle"
            toolTipText: qsTr("Account")
            onClicked: bar.accountClicked()
        }

        RapikoSettingsButtons {}
    }
}
