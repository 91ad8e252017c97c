import QtQuick
import QtQuick.Layouts
import Rapiko

// A run that did not end (the program was killed, the machine went down): what it got through, and the
// three ways on: finish it, take back what it did, or leave the files as they are.
Rectangle {
    id: banner

    required property SortRunner run

    implicitHeight: content.implicitHeight + 16
    radius: 12
    color: Theme.tertiaryContainer

    RowLayout {
        id: content

        x: 16
        y: 8
        width: parent.width - 24
        spacing: 12

        RapikoIcon {
            Layout.alignment: Qt.AlignVCenter
            name: "history"
            color: Theme.onTertiaryContainer
        }

        Text {
            objectName: "interruptedText"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: banner.run.interruptedText
            font: Theme.bodyLarge
            color: Theme.onTertiaryContainer
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }

        RapikoTextButton {
            objectName: "finishInterruptedButton"
            text: AppState.texts.t("Selesaikan", "Finish")
            iconName: "play_arrow"
            enabled: !banner.run.isProcessing
            contentColor: Theme.onTertiaryContainer
            onClicked: banner.run.finishInterruptedRun()
        }
        RapikoTextButton {
            objectName: "undoInterruptedButton"
            text: AppState.texts.t("Urungkan", "Undo")
            iconName: "undo"
            visible: !banner.run.interruptedIsUndo
            enabled: !banner.run.isProcessing
            contentColor: Theme.onTertiaryContainer
            onClicked: banner.run.undoInterruptedRun()
        }
        RapikoTextButton {
            objectName: "leaveInterruptedButton"
            text: AppState.texts.t("Biarkan", "Leave it")
            enabled: !banner.run.isProcessing
            contentColor: Theme.onTertiaryContainer
            onClicked: banner.run.leaveInterrupted()
        }
    }
}
