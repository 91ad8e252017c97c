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
        // takes its suggestion.
        Flickable {
            id: chipScroller

            property int currentChip: 0
            readonly property int chipCount: chipRepeater.count

            function showChip(index) {
                currentChip = Math.max(0, Math.min(index, chipCount - 1));
                const chip = chipRepeater.itemAt(currentChip);
                if (!chip)
                    return;
                if (chip.y < contentY)
                    contentY = chip.y;
                else if (chip.y + chip.height > contentY + height)
                    contentY = chip.y + chip.height + chips.bottomPadding - height;
            }
            function takeCurrentSuggestion() {
                const chip = chipRepeater.itemAt(currentChip) as RapikoChip;
                if (chip && chip.enabled && chip.suggestion !== "")
                    chip.suggestionClicked();
            }
            function removeCurrent() {
                const chip = chipRepeater.itemAt(currentChip) as RapikoChip;
                if (chip && chip.enabled)
                    chip.deleteClicked();
            }

            objectName: "chipsRow"
            visible: panel.search.hasNames
            width: parent.width
            // Two rows whole; a scroll bar only from the third on.
            height: Math.min(chips.implicitHeight, 2 * 32 + chips.spacing + chips.topPadding + chips.bottomPadding)
            contentWidth: width
            contentHeight: chips.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            activeFocusOnTab: chipCount > 0
            Accessible.role: Accessible.List
            Accessible.name: AppState.texts.t("Nama file yang ditempel", "Pasted file names")
            T.ScrollBar.vertical: RapikoScrollBar {}

            onActiveFocusChanged: {
                if (activeFocus)
                    showChip(currentChip);
            }
            onChipCountChanged: currentChip = Math.max(0, Math.min(currentChip, chipCount - 1))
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

            Flow {
                id: chips

                width: chipScroller.width - 8
                spacing: 6
                topPadding: 4
                bottomPadding: 2

                Repeater {
                    id: chipRepeater

                    model: panel.search.chips

                    RapikoChip {
                        id: chip

                        required property var modelData
                        required property int index

                        objectName: "chip_" + chip.modelData.name
                        text: chip.modelData.name
                        error: !chip.modelData.matched
                        enabled: panel.search.filtersEnabled
                        keyboardCurrent: chipScroller.activeFocus && chip.index === chipScroller.currentChip
                        maximumLabelWidth: Math.max(60, Math.min(240, chips.width - 80))
                        suggestion: chip.modelData.suggestion === "" ? ""
                                    : AppState.texts.t("Temukan: ", "Find: ") + chip.modelData.suggestion
                        Accessible.name: chip.modelData.name
                        onDeleteClicked: panel.search.remove(chip.modelData.name)
                        onSuggestionClicked: panel.search.useSuggestion(chip.modelData.name)
                    }
                }

                Text {
                    objectName: "moreChips"
                    visible: text !== ""
                    height: 32
                    verticalAlignment: Text.AlignVCenter
                    text: panel.search.moreChipsText
                    font: Theme.labelLarge
                    color: Theme.onSurfaceVariant
                }
            }

            // One ring for the row, around the chip the keyboard is on.
            Rectangle {
                readonly property Item chip: chipScroller.activeFocus ? chipRepeater.itemAt(chipScroller.currentChip) : null

                objectName: "chipKeyboardRing"
                visible: !!chip
                x: chip ? chip.x - 3 : 0
                y: chip ? chip.y - 3 : 0
                width: chip ? chip.width + 6 : 0
                height: chip ? chip.height + 6 : 0
                radius: 11
                color: "transparent"
                border.width: 2
                border.color: Theme.primary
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
            placeholderText: AppState.texts.t("Cari atau paste daftar nama file\u2026",
                                                 "Search or paste a list of file names\u2026")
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
