pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Rapiko

// The open folder in four bands: the controls, the folder line, the file list and the foot.
Item {
    id: workspace

    required property HomeScreen home

    // The failed files of the last run, in the home's dialog.
    signal showFailedRequested()

    Shortcut {
        sequence: Shortcuts.find
        onActivated: searchPanel.focusSearch()
    }
    Shortcut {
        sequences: Shortcuts.run
        onActivated: workspace.runFromKeyboard()
    }

    function runFromKeyboard() {
        if (workspace.home.run.runEnabled)
            workspace.home.run.run();
    }

    // Return in the folder name is the last step of the job: the run. Editors take Ctrl+Return for
    // themselves, so they pass it on here.
    Connections {
        target: folderNameField.input.Keys

        function onReturnPressed(event) {
            workspace.runFromKeyboard();
            event.accepted = true;
        }
        function onEnterPressed(event) {
            workspace.runFromKeyboard();
            event.accepted = true;
        }
    }

    // A folder that opens starts at the top of its list and of the page, with the keyboard in the search
    // field: the first Ctrl+V pastes there.
    Connections {
        target: workspace.home.folder

        function onOpened() {
            fileList.currentIndex = -1;
            fileList.positionViewAtBeginning();
            page.contentY = 0;
            searchPanel.focusSearch();
        }
    }

    // In a low window the upper bands scroll as one page, so the list keeps a usable height; the foot
    // with the run stays in sight at every size.
    Flickable {
        id: page

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footBand.top
        anchors.bottomMargin: 12
        contentWidth: width
        contentHeight: Math.max(height, bands.implicitHeight)
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        T.ScrollBar.vertical: RapikoScrollBar {}

        // The keyboard never lands on something scrolled out of sight.
        function reveal(target) {
            if (!target || !interactive || !target.visible)
                return;
            for (let up = target; up; up = up.parent) {
                if (up === bands) {
                    const box = target.mapToItem(bands, 0, 0, target.width, target.height);
                    let y = contentY;
                    if (box.y < contentY || box.height > height)
                        y = box.y - 8;
                    else if (box.y + box.height > contentY + height)
                        y = box.y + box.height + 8 - height;
                    contentY = Math.max(0, Math.min(contentHeight - height, y));
                    return;
                }
            }
        }

        Connections {
            target: workspace.Window.window

            function onActiveFocusItemChanged() {
                page.reveal(workspace.Window.activeFocusItem);
            }
        }

        ColumnLayout {
            id: bands

            x: 24
            width: page.width - 48
            height: page.contentHeight
            spacing: 12

            // Band 1: search, new folder name, the summary of the names, kind, format and select all.
            RapikoCard {
                id: controlsBand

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
                            id: searchPanel

                            objectName: "searchPanel"
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            search: workspace.home.search
                            onSelectShownRequested: workspace.home.selection.selectShown()
                            onRunRequested: workspace.runFromKeyboard()
                        }

                        RapikoTextField {
                            id: folderNameField

                            objectName: "folderNameField"
                            Layout.preferredWidth: 250
                            Layout.alignment: Qt.AlignTop
                            leadingIconName: "create_new_folder"
                            placeholderText: qsTr("New folder name")
                            text: workspace.home.run.folderName
                            onTextEdited: workspace.home.run.setFolderName(text)
                        }
                    }

                    RapikoRunOutcome {
                        objectName: "runOutcome"
                        Layout.fillWidth: true
                        visible: workspace.home.run.outcomeShown
                        run: workspace.home.run
                        onShowFailedRequested: workspace.showFailedRequested()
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

                        // Measured against the band's room, not the line's own width: four columns would hold the
                        // line at least as wide as they are, and a window made narrower would cut it.
                        readonly property bool fitsOneLine: controlsBand.availableWidth >= kindControl.implicitWidth
                                                                      + formatList.Layout.minimumWidth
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
                            Layout.minimumWidth: 150
                            Layout.fillWidth: !filterLine.fitsOneLine
                            compact: true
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
                            toolTipText: Shortcuts.selectAllText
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
                    color: workspace.home.selection.hiddenCount > 0 ? Theme.error : Theme.onSurfaceVariant
                }
                RapikoIconButton {
                    objectName: "rowDensityButton"
                    iconName: workspace.home.compactRows ? "view_agenda" : "view_headline"
                    toolTipText: workspace.home.compactRows ? qsTr("Regular rows")
                                                            : qsTr("Compact rows")
                    onClicked: workspace.home.compactRows = !workspace.home.compactRows
                }
                RapikoTextButton {
                    objectName: "changeFolderButton"
                    text: qsTr("Change")
                    toolTipText: Shortcuts.openFolderText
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
                    text: qsTr("No matching files.")
                    font: Theme.bodyLarge
                    color: Theme.onSurfaceVariant
                }

                ListView {
                    id: fileList

                    objectName: "fileList"
                    anchors.fill: parent
                    visible: workspace.home.search.shownCount > 0
                    clip: true
                    spacing: workspace.home.compactRows ? 2 : 6
                    reuseItems: true
                    boundsBehavior: Flickable.StopAtBounds
                    activeFocusOnTab: true
                    keyNavigationEnabled: true
                    highlightMoveDuration: 0
                    model: workspace.home.search.shownFiles
                    Accessible.role: Accessible.List
                    Accessible.name: workspace.home.selection.countsLine
                    T.ScrollBar.vertical: RapikoScrollBar {}

                    function returnPressed(event) {
                        if (event.modifiers & Qt.ControlModifier)
                            workspace.runFromKeyboard();
                        else
                            toggleCurrent();
                    }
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
                    Keys.onPressed: event => {
                        if (event.matches(StandardKey.SelectAll)) {
                            workspace.home.selection.selectShown();
                            event.accepted = true;
                        } else if ((event.key === Qt.Key_Up || event.key === Qt.Key_Down)
                                   && event.modifiers === Qt.ShiftModifier) {
                            // As in a file manager: Shift and the arrows tick the rows they pass.
                            const next = currentIndex + (event.key === Qt.Key_Down ? 1 : -1);
                            if (currentIndex >= 0 && next >= 0 && next < count) {
                                workspace.home.selection.extendRange(currentIndex, next);
                                currentIndex = next;
                            }
                            event.accepted = true;
                        }
                    }
                    Keys.onSpacePressed: toggleCurrent()
                    Keys.onReturnPressed: event => returnPressed(event)
                    Keys.onEnterPressed: event => returnPressed(event)

                    delegate: RapikoFileRow {
                        id: fileRow

                        width: ListView.view.width - 14
                        compact: workspace.home.compactRows
                        keyboardCurrent: fileRow.ListView.isCurrentItem && fileRow.ListView.view.activeFocus
                        onToggled: (path, selected) => {
                            fileRow.ListView.view.currentIndex = fileRow.index;
                            workspace.home.selection.setSelected(path, selected);
                        }
                        onRangeToggled: {
                            fileRow.ListView.view.currentIndex = fileRow.index;
                            workspace.home.selection.toggleRangeTo(fileRow.index);
                        }
                    }
                }
            }
        }
    }

    // Band 4: the status line, move or copy, and the run.
    RapikoCard {
        id: footBand

        objectName: "footBand"
        x: 24
        width: parent.width - 48
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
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
                text: qsTr("Show failed")
                onClicked: workspace.showFailedRequested()
            }

            // The outcome over the list offers the undo; once it is dismissed, the foot does.
            RapikoTextButton {
                objectName: "footUndoButton"
                visible: workspace.home.run.canUndo && !workspace.home.run.outcomeShown
                text: qsTr("Undo")
                iconName: "undo"
                onClicked: workspace.home.run.undo()
            }

            RapikoSegmentedButton {
                objectName: "sortModeControl"
                segments: workspace.home.run.modeOptions
                currentValue: workspace.home.run.mode
                enabled: workspace.home.run.modeEnabled
                onActivated: value => workspace.home.run.setMode(value)
            }

            RapikoFilledButton {
                id: runButton

                objectName: "runButton"
                // One width for every label it can show, so the row never shifts.
                Layout.preferredWidth: Math.max(implicitWidth, leftPadding + 18 + 8 + runLabels.implicitWidth + rightPadding)
                text: workspace.home.run.runText
                iconName: workspace.home.run.runIcon
                enabled: workspace.home.run.runEnabled
                toolTipText: Shortcuts.runText
                onClicked: workspace.home.run.run()

                Column {
                    id: runLabels

                    visible: false

                    Repeater {
                        model: workspace.home.run.runTextChoices

                        Text {
                            required property string modelData

                            text: modelData
                            font: runButton.font
                        }
                    }
                }
            }
        }
    }
}
