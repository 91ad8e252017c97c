pragma ComponentBehavior: Bound

import QtQuick
import Rapiko

// The sign-in gate: the sign-in card while signed out, the home while signed in, and the account
// dialogs on top of either.
Item {
    id: gate

    required property RapikoAuthGateState state

    function showAuthDialog(host, dialogState) {
        authDialogComponent.createObject(host, { state: dialogState })
    }

    Component.onCompleted: {
        // Dialogs the state opened before the view existed (a recovery link that launched the program).
        if (gate.state.recoveryDialog)
            gate.showAuthDialog(gate, gate.state.recoveryDialog)
        if (gate.state.authDialog)
            gate.showAuthDialog(gate, gate.state.authDialog)
    }

    Connections {
        target: gate.state
        function onAuthDialogOpened(dialog) { gate.showAuthDialog(gate, dialog) }
    }

    Component {
        id: authDialogComponent

        AccountAuthDialog {}
    }

    Component {
        id: panelComponent

        AccountPanel {}
    }

    Item {
        objectName: "signInCard"
        anchors.fill: parent
        visible: !gate.state.signedIn

        RapikoTitleBar {
            id: titleBar

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
        }

        Flickable {
            anchors.top: titleBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            contentWidth: width
            contentHeight: Math.max(height, card.height + 2 * Theme.spacingXl)
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            RapikoWelcomeCard {
                id: card

                anchors.centerIn: parent
                headline: qsTr("Organize all your files with ease.")
                body: qsTr("Sign in or create an account to continue.")

                RapikoFilledButton {
                    objectName: "signInButton"
                    width: parent.width
                    iconName: "login"
                    text: qsTr("Sign in")
                    onClicked: gate.state.openAuthDialog(AccountAuthDialogState.SignIn)
                }

                RapikoOutlinedButton {
                    objectName: "signUpButton"
                    width: parent.width
                    iconName: "person_add"
                    text: qsTr("Create an account")
                    onClicked: gate.state.openAuthDialog(AccountAuthDialogState.SignUp)
                }
            }
        }
    }

    // Rebuilt only when the gate makes a new home, so its view lives exactly as long as its state.
    Repeater {
        model: gate.state.home ? [gate.state.home] : []

        delegate: Item {
            id: homeHost

            required property HomeScreen modelData

            anchors.fill: parent

            RapikoHome {
                anchors.fill: parent
                home: homeHost.modelData
            }

            Connections {
                target: gate.state.homeAccount
                function onPanelOpened(panel) { panelComponent.createObject(homeHost, { state: panel }) }
                function onAuthDialogOpened(dialog) { gate.showAuthDialog(homeHost, dialog) }
            }
        }
    }
}
