import QtQuick
import Rapiko

// Under the search line while names are pasted: files found and names not found, then which names.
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

        Text {
            objectName: "summaryLine"
            width: parent.width
            text: summary.search.summaryLine
            font: Theme.bodyMedium
            color: Theme.onSurface
            elide: Text.ElideRight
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
    }
}
