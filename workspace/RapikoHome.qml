import QtQuick
import QtQuick.Layouts
import Rapiko

// The signed-in screen: the title bar over the welcome view or, once a folder is open, the workspace.
// The state lives outside, so the screen can be built again without loss.
Item {
    id: screen

    required property HomeScreen home

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RapikoTitleBar {
            Layout.fillWidth: true
            signedIn: true
            onAccountClicked: screen.home.account()
        }

        RapikoInterruptedRun {
            objectName: "interruptedRun"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 12
            Layout.bottomMargin: 8
            visible: screen.home.run.interruptedShown
            run: screen.home.run
        }

        // A run finished or undone before any folder is open tells its result here; once a folder is
        // open, the workspace shows it.
        RapikoRunOutcome {
            objectName: "startRunOutcome"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 12
            visible: screen.home.run.outcomeShown && !screen.home.folder.isOpen
            run: screen.home.run
            onShowFailedRequested: failedFilesDialog.open()
        }

        RapikoWelcomeView {
            objectName: "welcomeView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !screen.home.folder.isOpen
            folder: screen.home.folder
        }

        RapikoWorkspaceView {
            objectName: "workspaceView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: screen.home.folder.isOpen
            home: screen.home
            onShowFailedRequested: failedFilesDialog.open()
        }
    }

    // Desktop shortcuts of the whole screen; the views show them in their tooltips.
    Shortcut {
        sequence: Shortcuts.openFolder
        onActivated: screen.home.folder.choose()
    }

    RapikoFailedFilesDialog {
        id: failedFilesDialog

        run: screen.home.run
    }

    RapikoConfirmRunDialog {
        question: screen.home.runQuestion
    }
}
