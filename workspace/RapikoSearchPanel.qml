pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Rapiko

// One outlined box: the chips of the pasted names above, the search field below. Every edit by the
// user goes to the state whole; the state's own changes to the text come back through the binding.
Rectangle {
    id: panel

    required property NameSearch search

    implicitHeight: column.implicitHeight + 8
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
    }

    Column {
        id: column

        x: 8
        y: 4
        width: parent.width - 16

        Flickable {
            id: chipScroller

            objectName: "chipsRow"
            visible: panel.search.hasNames
            width: parent.width
            height: Math.min(chips.implicitHeight, 74)
            contentWidth: width
            contentHeight: chips.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            T.ScrollBar.vertical: RapikoScrollBar {}

            Flow {
                id: chips

                width: chipScroller.width - 8
                spacing: 6
                topPadding: 4
                bottomPadding: 2

                Repeater {
                    model: panel.search.chips

                    RapikoChip {
                        id: chip

                        required property var modelData

                        objectName: "chip_" + chip.modelData.name
                        text: chip.modelData.name
                        error: !chip.modelData.matched
                        enabled: panel.search.filtersEnabled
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
