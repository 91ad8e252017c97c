import QtQuick
import QtQuick.Layouts
import Rapiko

// What the last run did, under the search line where the list was: how many files went where, with the
// folder a click away, and how many failed, with which ones a click away; the run can be undone from here.
Rectangle {
    id: outcome

    required property SortRunner run

    signal showFailedRequested

    readonly property bool failed: run.failedCount > 0

    implicitHeight: content.implicitHeight + 16
    radius: 12
    color: failed ? Theme.errorContainer : Theme.secondaryContainer

    RowLayout {
        id: content

        x: 16
        y: 8
        width: parent.width - 24
        spacing: 12

        RapikoIcon {
            Layout.alignment: Qt.AlignVCenter
            name: outcome.failed ? "error" : "check_circle"
            color: outcome.failed ? Theme.onErrorContainer : Theme.onSecondaryContainer
        }

        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2

            Text {
                objectName: "outcomeText"
                width: parent.width
                text: outcome.run.outcomeText
                font: Theme.bodyLarge
                color: outcome.failed ? Theme.onErrorContainer : Theme.onSecondaryContainer
                elide: Text.ElideMiddle
                textFormat: Text.PlainText
            }
            Text {
                objectName: "outcomeFailures"
                visible: outcome.failed
                width: parent.width
                text: outcome.run.outcomeFailuresText
                font: Theme.bodyMedium
                color: Theme.onErrorContainer
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }

        RapikoTextButton {
            objectName: "showFailedButton"
            visible: outcome.failed
            text: AppState.texts.t("Lihat yang gagal", "Show failed")
            iconName: "list"
            contentColor: Theme.onErrorContainer
            onClicked: outcome.showFailedRequested()
        }
        RapikoTextButton {
            objectName: "undoButton"
            visible: outcome.run.canUndo
            text: AppState.texts.t("Urungkan", "Undo")
            iconName: "undo"
            contentColor: outcome.failed ? Theme.onErrorContainer : Theme.onSecondaryContainer
            onClicked: outcome.run.undo()
        }
        RapikoTextButton {
            objectName: "openDestinationButton"
            visible: outcome.run.canOpenDestination
            text: AppState.texts.t("Buka folder", "Open folder")
            iconName: "folder_open"
            contentColor: outcome.failed ? Theme.onErrorContainer : Theme.onSecondaryContainer
            onClicked: outcome.run.openDestination()
        }
        RapikoIconButton {
            objectName: "dismissOutcomeButton"
            iconName: "close"
            iconColor: outcome.failed ? Theme.onErrorContainer : Theme.onSecondaryContainer
            toolTipText: AppState.texts.t("Tutup", "Dismiss")
            onClicked: outcome.run.dismissOutcome()
        }
    }
}
