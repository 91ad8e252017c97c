pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Rapiko

// The open folder in four bands: the controls, the folder line, the file list and the foot.
Item {
    id: workspace

    required property RapikoHomeState state
    readonly property bilingual texts: state.texts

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
                            state: workspace.state
                        }

                        RapikoTextField {
                            id: folderNameField

                            objectName: "folderNameField"
                            Layout.preferredWidth: 250
                            Layout.alignment: Qt.AlignTop
                            leadingIconName: "create_new_folder"
                            placeholderText: workspace.texts.t("Nama folder tujuan", "New folder name")
                            text: workspace.state.folderName
                            onTextEdited: workspace.state.setFolderName(text)

                            // The editor inside is what has the focus, so it carries the name.
                            Binding {
                                target: folderNameField.input.Accessible
                                property: "name"
                                value: folderNameField.placeholderText
                            }
                        }
                    }

                    RapikoSearchSummary {
                        objectName: "searchSummary"
                        Layout.fillWidth: true
                        visible: workspace.state.hasSearchNames
                        state: workspace.state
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
                            segments: workspace.state.kindOptions
                            currentValue: workspace.state.fileKind
                            enabled: workspace.state.filtersEnabled
                            onActivated: value => workspace.state._setFileKind(value)
                        }

                        RapikoComboBox {
                            id: formatList

                            objectName: "formatList"
                            Layout.preferredWidth: 210
                            Layout.minimumWidth: 120
                            Layout.fillWidth: !filterLine.fitsOneLine
                            model: workspace.state.formatOptions
                            selectedValue: workspace.state.currentFormat
                            enabled: workspace.state.filtersEnabled
                            Accessible.name: displayText
                            onChosen: value => workspace.state._setFileType(value)
                        }

                        Item {
                            Layout.fillWidth: true
                        }

                        RapikoTextButton {
                            id: selectAllButton

                            objectName: "selectAllButton"
                            Layout.alignment: Qt.AlignRight
                            text: workspace.state.selectAllText
                            iconName: workspace.state.selectAllIcon
                            enabled: workspace.state.selectAllEnabled
                            Keys.onReturnPressed: clicked()
                            Keys.onEnterPressed: clicked()
                            onClicked: workspace.state._toggleSelectAll()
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
                    text: workspace.state.sourceFolder
                    font: Theme.bodyMedium
                    color: Theme.onSurface
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }
                Text {
                    objectName: "countsLine"
                    text: workspace.state.countsLine
                    font: Theme.labelLarge
                    color: Theme.onSurfaceVariant
                }
                RapikoTextButton {
                    objectName: "changeFolderButton"
                    text: workspace.texts.t("Ganti", "Change")
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: workspace.state._chooseFolder()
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
                    visible: workspace.state.shownCount === 0
                    text: workspace.texts.t("Tidak ada berkas yang cocok.", "No matching files.")
                    font: Theme.bodyLarge
                    color: Theme.onSurfaceVariant
                }

                ListView {
                    id: fileList

                    objectName: "fileList"
                    anchors.fill: parent
                    visible: workspace.state.shownCount > 0
                    clip: true
                    spacing: 6
                    reuseItems: true
                    boundsBehavior: Flickable.StopAtBounds
                    activeFocusOnTab: true
                    keyNavigationEnabled: true
                    highlightMoveDuration: 0
                    model: workspace.state.shownFiles
                    Accessible.role: Accessible.List
                    Accessible.name: workspace.state.countsLine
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
                            workspace.state._setSelected(path, selected);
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
                        text: workspace.state.statusLine
                        font: Theme.bodySmall
                        color: Theme.onSurfaceVariant
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }

                    RapikoSegmentedButton {
                        objectName: "sortModeControl"
                        segments: workspace.state.sortModeOptions
                        currentValue: workspace.state.sortMode
                        enabled: workspace.state.sortModeEnabled
                        onActivated: value => workspace.state._setSortMode(value)
                    }

                    RapikoFilledButton {
                        objectName: "runButton"
                        text: workspace.state.runText
                        iconName: workspace.state.runIcon
                        enabled: workspace.state.runEnabled
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: workspace.state._processSelected()
                    }
                }
            }
        }
    }
}
