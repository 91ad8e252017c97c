import QtQuick
import QtQuick.Templates as T
import Rapiko

// The files that the last run could not place, each with its reason; rows are built only while in view.
RapikoDialog {
    id: dialog

    required property SortRunner run

    objectName: "failedFilesDialog"
    title: AppState.texts.t("Berkas yang gagal", "Files that failed")
    maximumWidth: 520

    Text {
        objectName: "failedFilesSummary"
        width: parent.width
        text: dialog.run.statusLine
        wrapMode: Text.Wrap
        font: Theme.bodyMedium
        color: Theme.onSurfaceVariant
        textFormat: Text.PlainText
    }

    ListView {
        id: list

        objectName: "failedFilesList"
        width: parent.width
        height: Math.min(contentHeight, 320)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: dialog.run.failedFiles
        T.ScrollBar.vertical: RapikoScrollBar {}

        delegate: Text {
            required property string modelData

            width: ListView.view.width - 14
            height: 28
            verticalAlignment: Text.AlignVCenter
            text: modelData
            font: Theme.bodyMedium
            color: Theme.onSurface
            elide: Text.ElideMiddle
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
    }

    actions: [
        RapikoFilledButton {
            objectName: "failedFilesClose"
            text: AppState.texts.t("Tutup", "Close")
            onClicked: dialog.close()
        }
    ]
}
