import QtQuick
import Rapiko

// Shown while no folder is open: one card in the middle that leads to the folder picker.
Item {
    id: welcome

    required property SourceFolder folder

    RapikoWelcomeCard {
        objectName: "welcomeCard"
        anchors.centerIn: parent
        headline: qsTr("All files, beautifully organized.")
        body: qsTr("Choose a folder to organize photos and documents.")

        RapikoFilledButton {
            objectName: "chooseFolderButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Choose Folder")
            iconName: "create_new_folder"
            focus: true
            toolTipText: Shortcuts.openFolderText
            onClicked: welcome.folder.choose()
        }
    }
}
