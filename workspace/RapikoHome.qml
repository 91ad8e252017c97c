import QtQuick
import QtQuick.Layouts
import Rapiko

// The signed-in screen: the title bar over the welcome view or, once a folder is open, the workspace.
// The state lives outside, so the screen can be built again for a new language or theme without loss.
Item {
    id: home

    required property RapikoHomeState state
    required property bool isEnglish
    required property bool isDarkMode

    signal setLanguage(bool english)
    signal toggleTheme()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RapikoTitleBar {
            Layout.fillWidth: true
            texts: home.state.texts
            isEnglish: home.isEnglish
            isDarkMode: home.isDarkMode
            onAccountClicked: home.state._account()
            onSetLanguage: english => home.setLanguage(english)
            onToggleTheme: home.toggleTheme()
        }

        RapikoWelcomeView {
            objectName: "welcomeView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !home.state.hasSourceFolder
            texts: home.state.texts
            onChooseFolder: home.state._chooseFolder()
        }

        RapikoWorkspaceView {
            objectName: "workspaceView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: home.state.hasSourceFolder
            state: home.state
        }
    }

    RapikoConfirmRunDialog {
        question: home.state.runDialog
    }

    RapikoFocusRing {}
}
