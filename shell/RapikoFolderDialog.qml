pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Rapiko

// The app's own folder dialog, for desktops that offer none: it opens at startFolder (home when empty) and
// chooses the folder it shows, so Open at once chooses the folder it opened at. The sub-folders only lead
// further in. Keyboard: the list moves with the arrows, Return or Right goes in, Backspace or Left goes up.
RapikoDialog {
    id: dialog

    property string startFolder
    readonly property string chosenFolder: browser.folder
    // The folder just left, to land on it in its parent's list.
    property string cameFrom

    objectName: "folderDialog"
    maximumWidth: 560
    defaultAction: openButton

    onAboutToShow: browser.open(startFolder)

    function goUp() {
        if (!browser.canGoUp)
            return;
        dialog.cameFrom = browser.folderName;
        browser.goUp();
    }

    FolderBrowser {
        id: browser
    }

    Item {
        width: parent.width
        height: 48

        RapikoIconButton {
            id: upButton

            objectName: "folderUpButton"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            iconName: "arrow_upward"
            enabled: browser.canGoUp
            toolTipText: qsTr("Parent folder")
            onClicked: dialog.goUp()
        }

        RapikoIconButton {
            id: homeButton

            objectName: "folderHomeButton"
            anchors.left: upButton.right
            anchors.verticalCenter: parent.verticalCenter
            iconName: "home"
            toolTipText: qsTr("Home folder")
            onClicked: browser.goHome()
        }

        Rectangle {
            anchors.left: homeButton.right
            anchors.leftMargin: Theme.spacingS
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: 40
            radius: 8
            color: Theme.surfaceContainerHighest

            RapikoIcon {
                id: folderMark

                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "folder_open"
                size: 20
                color: Theme.primary
            }

            Text {
                objectName: "folderPath"
                anchors.left: folderMark.right
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: browser.folder
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font: Theme.bodyMedium
                color: Theme.onSurface
            }
        }
    }

    Rectangle {
        width: parent.width
        // Sized to the window, so the actions stay in view from the smallest window up.
        height: Math.max(96, Math.min(360, (dialog.parent ? dialog.parent.height : 600) - 2 * dialog.windowMargin - 232))
        radius: 12
        color: Theme.surfaceContainerLow
        border.width: 1
        border.color: list.activeFocus ? Theme.primary : Theme.outlineVariant

        ListView {
            id: list

            objectName: "folderList"
            anchors.fill: parent
            anchors.margins: 4
            clip: true
            activeFocusOnTab: true
            boundsBehavior: Flickable.StopAtBounds
            highlightMoveDuration: 0
            model: browser.subfolders
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Sub-folders")

            // The model is replaced on every listing, which puts the list back at its top.
            onModelChanged: {
                if (browser.loading)
                    return;
                currentIndex = dialog.cameFrom !== "" ? Math.max(0, browser.indexOf(dialog.cameFrom)) : 0;
                dialog.cameFrom = "";
            }

            Keys.onReturnPressed: dialog.enterCurrent()
            Keys.onEnterPressed: dialog.enterCurrent()
            Keys.onRightPressed: dialog.enterCurrent()
            Keys.onLeftPressed: dialog.goUp()
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Backspace || (event.key === Qt.Key_Up && event.modifiers & Qt.AltModifier)) {
                    dialog.goUp();
                    event.accepted = true;
                }
            }

            delegate: T.ItemDelegate {
                id: row

                required property string modelData
                required property int index
                readonly property bool current: list.activeFocus && ListView.isCurrentItem

                objectName: "folderRow"
                width: ListView.view.width
                implicitHeight: 44
                focusPolicy: Qt.NoFocus
                hoverEnabled: true
                leftPadding: 12
                rightPadding: 12
                text: modelData
                Accessible.name: modelData
                onClicked: browser.enter(modelData)

                background: Rectangle {
                    radius: 8
                    color: row.current ? Theme.secondaryContainer : "transparent"

                    RapikoStateLayer {
                        control: row
                        color: Theme.onSurface
                    }
                }

                contentItem: Item {
                    RapikoIcon {
                        id: rowMark

                        anchors.verticalCenter: parent.verticalCenter
                        name: "folder"
                        size: 20
                        color: row.current ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
                    }

                    Text {
                        anchors.left: rowMark.right
                        anchors.leftMargin: 12
                        anchors.right: chevron.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.bodyLarge
                        color: row.current ? Theme.onSecondaryContainer : Theme.onSurface
                    }

                    RapikoIcon {
                        id: chevron

                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevron_right"
                        size: 20
                        color: row.current ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
                    }
                }
            }

            T.ScrollBar.vertical: RapikoScrollBar {}
        }

        Text {
            objectName: "folderListNote"
            anchors.centerIn: parent
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            visible: list.count === 0 && !browser.loading
            text: browser.unreadable ? qsTr("This folder cannot be read.")
                                     : qsTr("No sub-folders.")
            wrapMode: Text.Wrap
            font: Theme.bodyMedium
            color: Theme.onSurfaceVariant
        }

        RapikoSpinner {
            anchors.centerIn: parent
            visible: browser.loading
        }
    }

    function enterCurrent() {
        if (list.currentIndex >= 0 && list.currentIndex < list.count)
            browser.enter(browser.subfolders[list.currentIndex]);
    }

    actions: [
        RapikoTextButton {
            objectName: "folderCancelButton"
            text: qsTr("Cancel")
            onClicked: dialog.reject()
        },
        RapikoFilledButton {
            id: openButton

            objectName: "folderOpenButton"
            text: qsTr("Open")
            enabled: browser.folder !== ""
            onClicked: dialog.accept()
        }
    ]
}
