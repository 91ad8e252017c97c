pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Rapiko

// The open folder in four bands: the controls, the folder line, the file list and the foot.
Item {
    id: workspace

    required property HomeScreen home

    // In a low window the bands scroll as one page, so the list keeps a usable height.
    Flickable {
        id: page

        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, bands.implicitHeight + 16)
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        T.ScrollBar.vertical: RapikoScrollBar {}

        ColumnLayout {
            id: bands

            x: 24
            width: page.width - 48
            height: page.contentHeight - 16
            spacing: 12

            // Band 1: search, new folder name, the summary of the names, kind, format and select all.
            RapikoCard {
                objectName: "controlsBand"
                Layout.fillWidth: true
                padding: 16

                ColumnLayout {
                    width: parent.width
                    spacing: 12

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12

                        RapikoSearchPanel {
                            objectName: "searchPanel"
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            search: workspace.home.search
                        }

                        RapikoTextField {
                            id: folderNameField

                            objectName: "folderNameField"
                            Layout.preferredWidth: 250
                            Layout.alignment: Qt.AlignTop
                            leadingIconName: "create_new_folder"
                            placeholderText: AppState.texts.t("Nama folder tujuan", "New folder name")
                            text: workspace.home.run.folderName
                            onTextEdited: workspace.home.run.setFolderName(text)
                        }
                    }

                    RapikoRunOutcome {
                        objectName: "runOutcome"
                        Layout.fillWidth: true
                        visible: workspace.home.run.outcomeShown
                        run: workspace.home.run
                        onShowFailedRequested: failedFilesDialog.open()
                    }

                    RapikoSearchSummary {
                        objectName: "searchSummary"
                        Layout.fillWidth: true
                        visible: workspace.home.search.hasNames
                        search: workspace.home.search
                    }

                    // Kind, format, free space, select all; in a narrow window select all moves to a line of its own.
                    GridLayout {
                        id: filterLine

                        readonly property bool fitsOneLine: width >= kindControl.implicitWidth + formatList.Layout.preferredWidth
                                                                      + selectAllButton.implicitWidth + 3 * columnSpacing

                        Layout.fillWidth: true
                        columns: fitsOneLine ? 4 : 2
                        columnSpacing: 12
                        rowSpacing: 8

                        RapikoSegmentedButton {
                            id: kindControl

                            objectName: "kindControl"
                            segments: workspace.home.search.kindOptions
                            currentValue: workspace.home.search.kind
                            enabled: workspace.home.search.filtersEnabled
                            onActivated: value => workspace.home.search.chooseKind(value)
                        }

                        RapikoComboBox {
                            id: formatList

                            objectName: "formatList"
                            Layout.preferredWidth: 210
                            Layout.minimumWidth: 120
                            Layout.fillWidth: !filterLine.fitsOneLine
                            model: workspace.home.search.formatOptions
                            selectedValue: workspace.home.search.currentFormat
                            enabled: workspace.home.search.filtersEnabled
                            Accessible.name: displayText
                            onChosen: value => workspace.home.search.chooseFileType(value)
                        }

                        Item {
                            Layout.fillWidth: true
                        }

                        RapikoTextButton {
                            id: selectAllButton

                            objectName: "selectAllButton"
                            Layout.alignment: Qt.AlignRight
                            text: workspace.home.selection.selectAllText
                            iconName: workspace.home.selection.selectAllIcon
                            enabled: workspace.home.selection.selectAllEnabled
                            onClicked: workspace.home.selection.toggleAll()
                        }
                    }
                }
            }

            // Band 2: where the files come from, and how many are shown and ticked.
            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                Text {
                    objectName: "folderPath"
                    Layout.fillWidth: true
                    text: workspace.home.folder.path
                    font: Theme.bodyMedium
                    color: Theme.onSurface
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }
                Text {
                    objectName: "countsLine"
                    text: workspace.home.selection.countsLine
                    font: Theme.labelLarge
                    color: Theme.onSurfaceVariant
                }
                RapikoTextButton {
                    objectName: "changeFolderButton"
                    text: AppState.texts.t("Ganti", "Change")
                    onClicked: workspace.home.folder.choose()
                }
            }

            // Band 3: the shown files; rows are built only while in view.
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 200
                Layout.preferredHeight: 200

                Text {
                    objectName: "noMatchingFiles"
                    anchors.centerIn: parent
                    visible: workspace.home.search.shownCount === 0
                    text: AppState.texts.t("Tidak ada berkas yang cocok.", "No matching files.")
                    font: Theme.bodyLarge
                    color: Theme.onSurfaceVariant
                }

                ListView {
                    id: fileList

                    objectName: "fileList"
                    anchors.fill: parent
                    visible: workspace.home.search.shownCount > 0
                    clip: true
                    spacing: 6
                    reuseItems: true
                    boundsBehavior: Flickable.StopAtBounds
                    activeFocusOnTab: true
                    keyNavigationEnabled: true
                    highlightMoveDuration: 0
                    model: workspace.home.search.shownFiles
                    Accessible.role: Accessible.List
                    Accessible.name: workspace.home.selection.countsLine
                    T.ScrollBar.vertical: RapikoScrollBar {}

                    function toggleCurrent() {
                        const row = currentItem as RapikoFileRow;
                        if (row)
                            row.clicked();
                    }

                    // Arriving by keyboard always lands on a row.
                    onActiveFocusChanged: {
                        if (activeFocus && currentIndex < 0 && count > 0)
                            currentIndex = 0;
                    }
                    Keys.onSpacePressed: toggleCurrent()
                    Keys.onReturnPressed: toggleCurrent()
                    Keys.onEnterPressed: toggleCurrent()

                    delegate: RapikoFileRow {
                        id: fileRow

                        width: ListView.view.width - 14
                        keyboardCurrent: fileRow.ListView.isCurrentItem && fileRow.ListView.view.activeFocus
                        onToggled: (path, selected) => {
                            fileRow.ListView.view.currentIndex = fileRow.index;
                            workspace.home.selection.setSelected(path, selected);
                        }
                    }
                }
            }

            // Band 4: the status line, move or copy, and the run.
            RapikoCard {
                objectName: "footBand"
                Layout.fillWidth: true
                padding: 12
                leftPadding: 20

                RowLayout {
                    width: parent.width
                    spacing: 12

                    Text {
                        objectName: "statusLine"
                        Layout.fillWidth: true
                        text: workspace.home.run.statusLine
                        font: Theme.bodySmall
                        color: Theme.onSurfaceVariant
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }

                    RapikoTextButton {
                        objectName: "footShowFailedButton"
                        visible: workspace.home.run.failedCount > 0
                        text: AppState.texts.t("Lihat yang gagal", "Show failed")
                        onClicked: failedFilesDialog.open()
                    }

                    RapikoSegmentedButton {
                        objectName: "sortModeControl"
                        segments: workspace.home.run.modeOptions
                        currentValue: workspace.home.run.mode
                        enabled: workspace.home.run.modeEnabled
                        onActivated: value => workspace.home.run.setMode(value)
                    }

                    RapikoFilledButton {
                        objectName: "runButton"
                        text: workspace.home.run.runText
                        iconName: workspace.home.run.runIcon
                        enabled: workspace.home.run.runEnabled
                        onClicked: workspace.home.run.run()
                    }
                }
            }
        }
    }

    RapikoFailedFilesDialog {
        id: failedFilesDialog

        run: workspace.home.run
    }
}
