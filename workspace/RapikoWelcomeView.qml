import QtQuick
import Rapiko

// Shown while no folder is open: one card in the middle that leads to the folder picker.
Item {
    id: welcome

    required property SourceFolder folder

    RapikoWelcomeCard {
        objectName: "welcomeCard"
        anchors.centerIn: parent
        headline: AppState.texts.t("Semua berkas, lebih tertata.", "All files, beautifully organized.")
        body: AppState.texts.t("Pilih folder untuk mulai merapikan foto dan dokumen.",
                               "Choose a folder to organize photos and documents.")

        RapikoFilledButton {
            objectName: "chooseFolderButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: AppState.texts.t("Pilih Folder", "Choose Folder")
            iconName: "create_new_folder"
            focus: true
            toolTipText: "Ctrl+O"
            onClicked: welcome.folder.choose()
        }
    }
}
