import QtQuick
import Rapiko

// The account panel: the signed-in user's e-mail and three choices. Goes away once its state has the
// choice; closing it any other way counts as no choice.
RapikoDialog {
    id: panel

    required property AccountPanelState state

    objectName: "accountPanel"
    title: qsTr("Account settings")
    maximumWidth: 340 + leftPadding + rightPadding
    // Return closes the panel; signing out takes a deliberate choice.
    defaultAction: closeButton

    Component.onCompleted: open()
    onClosed: state.dismiss()

    Connections {
        target: panel.state
        function onFinished() { panel.destroy() }
    }

    Row {
        spacing: 16

        RapikoIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "mail"
            color: Theme.onSurfaceVariant
        }

        Column {
            Text {
                //: The same word in both languages.
                text: qsTr("Email")
                font: Theme.labelMedium
                color: Theme.onSurfaceVariant
            }
            Text {
                objectName: "accountEmail"
                text: panel.state.emailText
                font: Theme.bodyLarge
                color: Theme.onSurface
            }
        }
    }

    // Said here, once, rather than at every start: no keyring answered, so the session is in a file.
    Row {
        objectName: "sessionKeeping"
        visible: panel.state.keepingText !== ""
        spacing: 16

        RapikoIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "info"
            color: Theme.onSurfaceVariant
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: panel.availableWidth - 40
            text: panel.state.keepingText
            wrapMode: Text.Wrap
            font: Theme.bodyMedium
            color: Theme.onSurfaceVariant
        }
    }

    actions: [
        RapikoTextButton {
            objectName: "changePasswordButton"
            text: qsTr("Change password")
            onClicked: panel.state.choose(AccountPanelState.ChangePassword)
        },
        RapikoTextButton {
            id: closeButton

            objectName: "closePanelButton"
            text: qsTr("Close")
            onClicked: panel.state.choose(AccountPanelState.Close)
        },
        RapikoFilledButton {
            objectName: "signOutButton"
            iconName: "logout"
            text: qsTr("Sign out")
            onClicked: panel.state.choose(AccountPanelState.SignOut)
        }
    ]
}
