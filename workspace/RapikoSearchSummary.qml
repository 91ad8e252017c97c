import QtQuick
import Rapiko

// Under the search line while names are pasted: files found and names not found, files a format hides,
// then which names.
Rectangle {
    id: summary

    required property NameSearch search

    implicitHeight: lines.implicitHeight + 20
    radius: 12
    color: Theme.surfaceContainerLow
    border.width: 1
    border.color: Theme.outlineVariant

    Column {
        id: lines

        x: 16
        y: 10
        width: parent.width - 32
        spacing: 4

        Row {
            width: parent.width
            spacing: 12

            Text {
                objectName: "summaryLine"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - (matchChoice.visible ? matchChoice.width + parent.spacing : 0)
                text: summary.search.summaryLine
                font: Theme.bodyMedium
                color: Theme.onSurface
                elide: Text.ElideRight
            }
            RapikoSegmentedButton {
                id: matchChoice

                objectName: "matchChoice"
                visible: summary.search.offersMatchChoice
                enabled: summary.search.filtersEnabled
                segments: summary.search.matchOptions
                currentValue: summary.search.match
                onActivated: value => summary.search.chooseMatch(value)
            }
        }
        // A paste read as its suggestions at once, with the way back to the names as pasted.
        Row {
            visible: summary.search.readAsText !== ""
            spacing: 8

            Text {
                objectName: "readAsLine"
                anchors.verticalCenter: parent.verticalCenter
                text: summary.search.readAsText
                font: Theme.bodyMedium
                color: Theme.onSurfaceVariant
            }
            RapikoTextButton {
                objectName: "undoReading"
                anchors.verticalCenter: parent.verticalCenter
                enabled: summary.search.filtersEnabled
                iconName: "undo"
                text: qsTr("Undo")
                onClicked: summary.search.undoReading()
            }
        }
        // A format chosen earlier hides files that the names find: said, with the way back to every format.
        Row {
            visible: summary.search.hiddenByFormatText !== ""
            spacing: 8

            Text {
                objectName: "hiddenByFormatLine"
                anchors.verticalCenter: parent.verticalCenter
                text: summary.search.hiddenByFormatText
                font: Theme.bodyMedium
                color: Theme.error
            }
            RapikoTextButton {
                objectName: "showAllFormats"
                anchors.verticalCenter: parent.verticalCenter
                enabled: summary.search.filtersEnabled
                text: qsTr("Show")
                onClicked: summary.search.showAllFormats()
            }
        }
        Text {
            objectName: "missingNamesLine"
            visible: text !== ""
            width: parent.width
            text: summary.search.missingNamesLine
            font: Theme.bodyMedium
            color: Theme.error
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Flow {
            width: parent.width
            spacing: 4

            RapikoTextButton {
                objectName: "useSuggestions"
                visible: summary.search.useSuggestionsText !== ""
                enabled: summary.search.filtersEnabled
                iconName: "auto_fix_high"
                text: summary.search.useSuggestionsText
                onClicked: summary.search.useAllSuggestions()
            }
            RapikoTextButton {
                objectName: "copyMissingNames"
                visible: summary.search.missingNamesLine !== ""
                iconName: "content_copy"
                text: qsTr("Copy names not found")
                onClicked: summary.search.copyMissingNames()
            }
            RapikoTextButton {
                objectName: "copyFoundNames"
                visible: summary.search.shownCount > 0
                iconName: "content_copy"
                text: qsTr("Copy found file names")
                onClicked: summary.search.copyFoundNames()
            }
        }
    }
}
