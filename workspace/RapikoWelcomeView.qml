import QtQuick
import QtQuick.Layouts
import Rapiko

// Shown while no folder is open: one card in the middle that leads to the folder picker.
Item {
    id: welcome

    required property bilingual texts

    signal chooseFolder()

    RapikoCard {
        objectName: "welcomeCard"
        anchors.centerIn: parent
        width: Math.min(520, welcome.width - 48)
        padding: 32

        ColumnLayout {
            width: parent.width
            spacing: 16

            Image {
                objectName: "welcomeIcon"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 72
                Layout.preferredHeight: 72
                source: "qrc:/qt/qml/Rapiko/assets/rapiko_file_icon.png"
                sourceSize.width: 144
                sourceSize.height: 144
                smooth: true
                mipmap: true
                Accessible.ignored: true
            }

            Text {
                Layout.fillWidth: true
                text: welcome.texts.t("Semua berkas, lebih tertata.", "All files, beautifully organized.")
                font.family: Theme.headlineSmall.family
                font.pixelSize: Theme.headlineSmall.pixelSize
                font.bold: true
                color: Theme.onSurface
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            Text {
                Layout.fillWidth: true
                text: welcome.texts.t("Pilih folder untuk mulai merapikan foto dan dokumen.",
                                      "Choose a folder to organize photos and documents.")
                font: Theme.bodyLarge
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            RapikoFilledButton {
                objectName: "chooseFolderButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 8
                text: welcome.texts.t("Pilih Folder", "Choose Folder")
                iconName: "create_new_folder"
                focus: true
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: welcome.chooseFolder()
            }
        }
    }
}
