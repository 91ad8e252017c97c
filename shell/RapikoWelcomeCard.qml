import QtQuick
import QtQuick.Layouts
import Rapiko

// The card in the middle of a screen that has nothing else yet: the icon, a headline, a line under it
// and the screen's buttons below.
RapikoCard {
    id: card

    property string headline
    property string body
    default property alias actions: actionColumn.data

    width: Math.min(520, parent ? parent.width - 2 * Theme.spacingXl : 520)
    padding: Theme.spacingXxl

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacingL

        Image {
            objectName: "welcomeIcon"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Theme.welcomeIconSize
            Layout.preferredHeight: Theme.welcomeIconSize
            source: "qrc:/qt/qml/Rapiko/assets/rapiko_file_icon.png"
            sourceSize.width: 2 * Theme.welcomeIconSize
            sourceSize.height: 2 * Theme.welcomeIconSize
            smooth: true
            mipmap: true
            Accessible.ignored: true
        }

        Text {
            Layout.fillWidth: true
            text: card.headline
            font.family: Theme.headlineSmall.family
            font.pixelSize: Theme.headlineSmall.pixelSize
            font.bold: true
            color: Theme.onSurface
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        Text {
            Layout.fillWidth: true
            text: card.body
            font: Theme.bodyLarge
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        Column {
            id: actionColumn

            Layout.fillWidth: true
            Layout.topMargin: Theme.spacingS
            spacing: Theme.spacingL
        }
    }
}
