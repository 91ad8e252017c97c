pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Rapiko

// One outlined box: the chips of the pasted names above, the search field below. Every edit by the
// user goes to the state whole; the state's own changes to the text come back through the binding.
Rectangle {
    id: panel

    required property NameSearch search

    // Ctrl+A in the empty field: the shown files, as in the list.
    signal selectShownRequested()
    // Ctrl+Enter in the field: the run, as everywhere on the screen.
    signal runRequested()

    function focusSearch() {
        searchField.forceActiveFocus(Qt.ShortcutFocusReason);
    }

    // Never lower than the folder name's field beside it.
    implicitHeight: Math.max(Theme.fieldHeight, column.implicitHeight + 8)
    radius: 4
    color: "transparent"
    border.width: searchField.activeFocus ? 2 : 1
    border.color: searchField.activeFocus ? Theme.primary : hover.hovered ? Theme.onSurface : Theme.outline

    HoverHandler {
        id: hover
    }

    // Tab leaves the field rather than typing a tab, so the keyboard is never caught in it; pasted
    // tabs still separate names.
    Connections {
        target: searchField.input.Keys

        function onTabPressed(event) {
            searchField.input.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason);
            event.accepted = true;
        }
        function onBacktabPressed(event) {
            searchField.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason);
            event.accepted = true;
        }
        // With text, Ctrl+A selects it as everywhere; with none there is nothing to select but files.
        function onPressed(event) {
            if (event.key === Qt.Key_A && event.modifiers === Qt.ControlModifier && searchField.text === "") {
                panel.selectShownRequested();
                event.accepted = true;
            } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                       && (event.modifiers & Qt.ControlModifier)) {
                panel.runRequested();
                event.accepted = true;
            }
        }
    }

    Column {
        id: column

        x: 8
        y: Math.max(4, (panel.height - height) / 2)
        width: parent.width - 16

        // The chips are one stop for Tab: the arrows move between them, Delete removes one and Return
        // takes its suggestion. Only the lines in sight are built: a paste can give hundreds of chips.
        ListView {
            id: chipScroller

            property int currentChip: 0
            readonly property int chipCount: chipRows.chipCount

            function showChip(index) {
                currentChip = Math.max(0, Math.min(index, chipCount - 1));
                const row = chipRows.rowOf(currentChip);
                if (row >= 0)
                    positionViewAtIndex(row, ListView.Contain);
            }
            function takeCurrentSuggestion() {
                if (panel.search.filtersEnabled && chipRows.chipField(currentChip, "suggestion"))
                    panel.search.useSuggestion(chipRows.chipField(currentChip, "name"));
            }
            function removeCurrent() {
                if (panel.search.filtersEnabled && currentChip < chipCount)
                    panel.search.remove(chipRows.chipField(currentChip, "name"));
            }

            objectName: "chipsRow"
            visible: panel.search.hasNames
            width: parent.width
            // Two lines whole; a scroll bar only from the third on.
            height: Math.min(topMargin + contentHeight + bottomMargin, topMargin + 2 * 32 + spacing + bottomMargin)
            topMargin: 4
            bottomMargin: 2
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: topMargin + contentHeight + bottomMargin > height
            activeFocusOnTab: chipCount > 0
            keyNavigationEnabled: false
            currentIndex: -1
            spacing: 6
            // Lines come as they scroll into sight; lines built ahead would be incubated while the chips
            // can still change, which the delegate model complains of.
            cacheBuffer: 0
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Pasted file names")
            T.ScrollBar.vertical: RapikoScrollBar {}

            onActiveFocusChanged: {
                if (activeFocus)
                    showChip(currentChip);
            }
            onChipCountChanged: {
                currentChip = Math.max(0, Math.min(currentChip, chipCount - 1));
                if (activeFocus)
                    showChip(currentChip);
            }
            Keys.onLeftPressed: showChip(currentChip - 1)
            Keys.onUpPressed: showChip(currentChip - 1)
            Keys.onRightPressed: showChip(currentChip + 1)
            Keys.onDownPressed: showChip(currentChip + 1)
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Home)
                    showChip(0);
                else if (event.key === Qt.Key_End)
                    showChip(chipCount - 1);
                else if (event.key === Qt.Key_Delete || event.key === Qt.Key_Backspace)
                    removeCurrent();
                else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                    takeCurrentSuggestion();
                else
                    return;
                event.accepted = true;
            }

            model: ChipRows {
                id: chipRows

                chips: panel.search.chips
                font: Theme.labelLarge
                availableWidth: chipScroller.width - 8
                spacing: chipScroller.spacing
                // A chip's padding, gap and delete button around its label; a suggestion adds its button.
                chipPadding: 16 + 5 + 24 + 5
                suggestionWidth: 24
                maximumLabelWidth: Math.max(60, Math.min(240, chipScroller.width - 88))
                trailingText: panel.search.moreChipsText
            }
            delegate: Item {
                id: line

                required property var chips
                required property bool trailing

                width: chipScroller.width
                height: 32

                Row {
                    spacing: chipScroller.spacing

                    Repeater {
                        model: line.chips

                        RapikoChip {
                            id: chip

                            required property var modelData

                            objectName: "chip_" + chip.modelData.name
                            width: chip.modelData.width
                            text: chip.modelData.name
                            error: !chip.modelData.matched
                            enabled: panel.search.filtersEnabled
                            keyboardCurrent: chipScroller.activeFocus && chip.modelData.index === chipScroller.currentChip
                            maximumLabelWidth: chipRows.maximumLabelWidth
                            suggestion: chip.modelData.suggestion === "" ? ""
                                        : qsTr("Find: %1").arg(chip.modelData.suggestion)
                            Accessible.name: chip.modelData.name
                            onDeleteClicked: panel.search.remove(chip.modelData.name)
                            onSuggestionClicked: panel.search.useSuggestion(chip.modelData.name)

                            // The row's one keyboard ring, around the chip the keyboard is on.
                            Rectangle {
                                objectName: "chipKeyboardRing"
                                visible: chip.keyboardCurrent
                                anchors.fill: parent
                                anchors.margins: -3
                                radius: 11
                                color: "transparent"
                                border.width: 2
                                border.color: Theme.primary
                            }
                        }
                    }

                    Repeater {
                        model: line.trailing ? 1 : 0

                        Text {
                            objectName: "moreChips"
                            height: 32
                            verticalAlignment: Text.AlignVCenter
                            text: panel.search.moreChipsText
                            font: Theme.labelLarge
                            color: Theme.onSurfaceVariant
                        }
                    }
                }
            }
        }

        RapikoTextArea {
            id: searchField

            objectName: "searchField"
            width: parent.width
            outlined: false
            leadingIconName: "search"
            trailing: Item {
                objectName: "searchBusy"
                visible: panel.search.isSearching
                width: 40
                height: 40

                RapikoSpinner {
                    anchors.centerIn: parent
                }
            }
            minimumLines: 1
            maximumLines: 2
            placeholderText: qsTr("Search or paste a list of file names…")
            text: panel.search.text
            // A paste goes to the state whole, never through the editor: it can be megabytes.
            ownerPastes: true
            onPasteRequested: {
                const cursor = panel.search.paste(searchField.text, searchField.input.selectionStart,
                                                            searchField.input.selectionEnd);
                if (searchField.text === panel.search.text)
                    searchField.input.cursorPosition = Math.min(cursor, searchField.input.length);
            }
            onTextChanged: {
                if (text !== panel.search.text)
                    panel.search.edit(text);
            }
        }

        // Names the typed or pasted text holds without a separator, one click from being chips.
        RapikoTextButton {
            objectName: "textSuggestion"
            visible: panel.search.textSuggestionLine !== ""
            enabled: panel.search.filtersEnabled
            iconName: "auto_fix_high"
            text: panel.search.textSuggestionLine
            onClicked: panel.search.findSuggestedNames()
        }
    }
}
