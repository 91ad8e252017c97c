import QtQuick
import QtQuick.Templates as T
import Rapiko

// Every control of the app in its states, for tests and screenshots. The theme follows the root state.
Rectangle {
    id: gallery


    property string kind: "photos"
    property string sortMode: "move"
    property string format: "all"
    property bool obscure: true

    function openDialog() {
        dialog.open();
    }

    function openDropDown() {
        formatList.popup.open();
    }

    color: Theme.screenBackground
    implicitWidth: 1100
    implicitHeight: 900

    component SectionTitle: Text {
        font: Theme.titleSmall
        color: Theme.onSurfaceVariant
    }

    Flickable {
        id: page

        anchors.fill: parent
        contentHeight: content.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds

        Row {
            id: content

            x: 24
            y: 24
            spacing: 24

            Column {
                width: 520
                spacing: 16

                RapikoCard {
                    width: parent.width

                    Column {
                        width: parent.width
                        spacing: 12

                        Row {
                            width: parent.width
                            spacing: 12

                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Rapiko File"
                                font.family: Theme.fontFamily
                                font.pixelSize: 18
                                font.weight: Font.Medium
                                color: Theme.onSurface
                            }
                            Item { width: parent.width - 320; height: 1 }
                            RapikoIconButton {
                                iconName: "account_circle"
                                toolTipText: "Account"
                            }
                            RapikoSettingsButtons {}
                        }

                        SectionTitle { text: "Buttons" }
                        Flow {
                            width: parent.width
                            spacing: 8

                            RapikoFilledButton { text: "Sign in"; iconName: "login" }
                            RapikoFilledButton { text: "Choose Folder" }
                            RapikoFilledButton { objectName: "busyButton"; text: "Save password"; busy: true; enabled: false }
                            RapikoFilledButton { text: "Move Selected"; iconName: "drive_file_move"; enabled: false }
                        }
                        Flow {
                            width: parent.width
                            spacing: 8

                            RapikoOutlinedButton { text: "Create an account"; iconName: "person_add" }
                            RapikoOutlinedButton { text: "Disabled"; enabled: false }
                            RapikoTextButton { text: "Change" }
                            RapikoTextButton { text: "Select all"; iconName: "select_all" }
                            RapikoTextButton { text: "Clear"; iconName: "deselect"; enabled: false }
                        }

                        SectionTitle { text: "Icon buttons and tooltip" }
                        Row {
                            spacing: 8

                            RapikoIconButton { iconName: "visibility"; toolTipText: "Show password" }
                            RapikoIconButton { iconName: "close"; toolTipText: "Close" }
                            RapikoIconButton { iconName: "search"; enabled: false }
                            // Tall enough for the tooltip under its button, so that it covers no heading.
                            Item {
                                width: 120
                                height: 40

                                RapikoIconButton {
                                    id: tipped

                                    iconName: "dark_mode"
                                }
                                RapikoToolTip {
                                    x: tipped.width + 4
                                    y: (tipped.height - height) / 2
                                    text: "Toggle theme"
                                    visible: true
                                    delay: 0
                                }
                            }
                        }

                        SectionTitle { text: "Segmented buttons" }
                        RapikoSegmentedButton {
                            objectName: "kindControl"
                            segments: [
                                { value: "photos", text: "Photos", iconName: "image" },
                                { value: "documents", text: "Documents", iconName: "description" },
                                { value: "all", text: "All" }
                            ]
                            currentValue: gallery.kind
                            onActivated: value => gallery.kind = value
                        }
                        Row {
                            spacing: 16

                            RapikoSegmentedButton {
                                segments: [
                                    { value: "move", text: "Move", iconName: "drive_file_move" },
                                    { value: "copy", text: "Copy", iconName: "content_copy" }
                                ]
                                currentValue: gallery.sortMode
                                onActivated: value => gallery.sortMode = value
                            }
                            RapikoSegmentedButton {
                                enabled: false
                                segments: [
                                    { value: "move", text: "Move", iconName: "drive_file_move" },
                                    { value: "copy", text: "Copy", iconName: "content_copy" }
                                ]
                                currentValue: "copy"
                            }
                        }

                        SectionTitle { text: "Drop-down list and check boxes" }
                        Row {
                            spacing: 16

                            RapikoComboBox {
                                id: formatList

                                model: [
                                    { value: "all", text: "All formats" },
                                    { value: "jpg", text: "JPG" },
                                    { value: "png", text: "PNG" },
                                    { value: "pdf", text: "PDF" }
                                ]
                                selectedValue: gallery.format
                                onChosen: value => gallery.format = value
                            }
                            RapikoComboBox {
                                enabled: false
                                model: [{ value: "all", text: "All formats" }]
                                selectedValue: "all"
                            }
                        }
                        Row {
                            spacing: 8

                            RapikoCheckBox { checked: false }
                            RapikoCheckBox { checked: true }
                            RapikoCheckBox { checked: true; enabled: false }
                            RapikoCheckBox { checked: false; enabled: false }
                            RapikoCheckBox { text: "Remember me"; checked: true }
                        }

                        SectionTitle { text: "Chips" }
                        Flow {
                            width: parent.width
                            spacing: 8

                            RapikoChip { text: "IMG_0001.jpg" }
                            RapikoChip { text: "report.pdf"; error: true }
                            RapikoChip { text: "a very long file name that does not fit in one chip at all.docx"; maximumLabelWidth: 200 }
                        }
                    }
                }

                RapikoCard {
                    width: parent.width
                    height: 300
                    padding: 8

                    ListView {
                        id: list

                        anchors.fill: parent
                        clip: true
                        model: 1000
                        T.ScrollBar.vertical: RapikoScrollBar {}

                        // A two-line list item: flat on the card, as Material draws lists.
                        delegate: Item {
                            id: row

                            required property int index
                            readonly property bool isDocument: row.index % 3 === 2
                            readonly property string fileName: isDocument ? "Report_" + (1000 + row.index) + ".pdf"
                                                                          : "IMG_" + (1000 + row.index) + ".jpg"

                            objectName: "fileRow" + row.index
                            width: ListView.view.width - 12
                            height: 72

                            RapikoIcon {
                                x: 16
                                anchors.verticalCenter: parent.verticalCenter
                                name: row.isDocument ? "description" : "image"
                                color: Theme.primary
                            }
                            Column {
                                x: 56
                                anchors.verticalCenter: parent.verticalCenter

                                Text {
                                    text: row.fileName
                                    font: Theme.bodyLarge
                                    lineHeight: Theme.lineHeight(font)
                                    lineHeightMode: Text.FixedHeight
                                    color: Theme.onSurface
                                }
                                Text {
                                    text: row.isDocument ? "PDF \u2022 180 KB" : "JPG \u2022 2.4 MB"
                                    font: Theme.bodyMedium
                                    lineHeight: Theme.lineHeight(font)
                                    lineHeightMode: Text.FixedHeight
                                    color: Theme.onSurfaceVariant
                                }
                            }
                            RapikoCheckBox {
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                checked: row.index % 4 === 1
                            }
                        }
                    }
                }
            }

            Column {
                width: 500
                spacing: 16

                RapikoCard {
                    width: parent.width

                    Column {
                        width: parent.width
                        spacing: 16

                        SectionTitle { text: "Text fields" }
                        RapikoTextField {
                            width: parent.width
                            label: "Email address"
                            leadingIconName: "mail"
                        }
                        RapikoTextField {
                            width: parent.width
                            label: "Password"
                            leadingIconName: "lock"
                            text: "secret password"
                            echoMode: gallery.obscure ? TextInput.Password : TextInput.Normal
                            trailing: RapikoIconButton {
                                iconName: gallery.obscure ? "visibility" : "visibility_off"
                                toolTipText: gallery.obscure ? "Show password" : "Hide password"
                                onClicked: gallery.obscure = !gallery.obscure
                            }
                        }
                        RapikoTextField {
                            width: parent.width
                            label: "Confirm password"
                            leadingIconName: "lock_reset"
                            text: "secret"
                            echoMode: TextInput.Password
                            errorText: "Passwords do not match."
                        }
                        RapikoTextField {
                            width: parent.width
                            placeholderText: "New folder name"
                            leadingIconName: "create_new_folder"
                        }
                        RapikoTextField {
                            width: parent.width
                            label: "Disabled"
                            text: "read only"
                            enabled: false
                        }
                        RapikoTextArea {
                            width: parent.width
                            label: "Notes"
                            maximumLines: 3
                            text: "First line\nSecond line grows the field"
                        }
                        Rectangle {
                            width: parent.width
                            height: searchColumn.implicitHeight + 8
                            radius: 4
                            color: "transparent"
                            border.width: 1
                            border.color: Theme.outline

                            Column {
                                id: searchColumn

                                x: 8
                                y: 4
                                width: parent.width - 16

                                Flow {
                                    width: parent.width
                                    spacing: 6
                                    topPadding: 4

                                    RapikoChip { text: "IMG_1" }
                                    RapikoChip { text: "holiday.png"; error: true }
                                }
                                RapikoTextArea {
                                    width: parent.width
                                    outlined: false
                                    leadingIconName: "search"
                                    placeholderText: "Search or paste a list of file names\u2026"
                                }
                            }
                        }
                    }
                }

                RapikoCard {
                    width: parent.width

                    Column {
                        width: parent.width
                        spacing: 12

                        SectionTitle { text: "Dialog and transient messages" }
                        Row {
                            spacing: 8

                            RapikoFilledButton {
                                text: "Open dialog"
                                onClicked: dialog.open()
                            }
                            RapikoOutlinedButton {
                                property int count: 0

                                text: "Show message"
                                onClicked: MessageQueue.show("Message " + (++count) + ": 3 files moved.")
                            }
                        }
                    }
                }
            }
        }
    }

    RapikoDialog {
        id: dialog

        objectName: "galleryDialog"
        title: "Account settings"
        maximumWidth: 440
        closeButtonVisible: true
        closeButtonToolTip: "Close"

        Text {
            width: parent.width
            text: "Sign in to sync your account settings."
            wrapMode: Text.Wrap
            font: Theme.bodyMedium
            lineHeight: Theme.lineHeight(font)
            lineHeightMode: Text.FixedHeight
            color: Theme.onSurfaceVariant
        }
        RapikoTextField {
            width: parent.width
            label: "Email address"
            leadingIconName: "mail"
            surfaceColor: Theme.surfaceContainerHigh
        }
        RapikoTextField {
            width: parent.width
            label: "Password"
            leadingIconName: "lock"
            surfaceColor: Theme.surfaceContainerHigh
            errorText: "Enter your password."
        }

        actions: [
            RapikoTextButton { text: "Close"; onClicked: dialog.reject() },
            RapikoFilledButton { text: "Sign out"; iconName: "logout"; onClicked: dialog.accept() }
        ]
    }

    RapikoMessageBar {}
}
