pragma ComponentBehavior: Bound

import QtQuick
import Rapiko

// The account dialog: one of four screens of its state, switched in place. It goes away when its state
// has finished; closing it any other way ends the state without a result.
RapikoDialog {
    id: dialog

    required property AccountAuthDialogState state

    objectName: "accountAuthDialog"
    focus: true
    maximumWidth: 440
    title: state.title
    closeButtonVisible: state.closeShown
    closeButtonEnabled: !state.busy
    closeButtonToolTip: qsTr("Close")
    dismissOnOutsideClick: state.dismissOnOutsideClick
    initialFocusItem: state.emailShown ? emailField : passwordField
    defaultAction: submitButton

    Component.onCompleted: open()
    onClosed: state.dismiss()

    function fieldOf(field) {
        return field === AccountAuthDialogState.EmailField ? emailField
             : field === AccountAuthDialogState.PasswordField ? passwordField : confirmField
    }

    Connections {
        target: dialog.state
        function onFinished() { dialog.destroy() }
        function onFocusRequested(field) {
            const input = dialog.fieldOf(field).input
            input.forceActiveFocus(Qt.TabFocusReason)
            input.selectAll()
        }
    }

    Text {
        width: parent.width
        text: dialog.state.subtitle
        wrapMode: Text.Wrap
        font: Theme.bodyMedium
        color: Theme.onSurfaceVariant
    }

    RapikoTextField {
        id: emailField

        objectName: "emailField"
        width: parent.width
        visible: dialog.state.emailShown
        label: qsTr("Email address")
        leadingIconName: "mail"
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        text: dialog.state.email
        errorText: dialog.state.emailError
        onTextEdited: dialog.state.setEmail(text)
        onAccepted: dialog.state.fieldAccepted(AccountAuthDialogState.EmailField)
    }

    RapikoTextField {
        id: passwordField

        objectName: "passwordField"
        width: parent.width
        visible: dialog.state.passwordShown
        label: qsTr("Password")
        leadingIconName: "lock"
        echoMode: dialog.state.obscurePassword ? TextInput.Password : TextInput.Normal
        text: dialog.state.password
        errorText: dialog.state.passwordError
        onTextEdited: dialog.state.setPassword(text)
        onAccepted: dialog.state.fieldAccepted(AccountAuthDialogState.PasswordField)
        trailing: RapikoIconButton {
            objectName: "passwordVisibilityButton"
            iconName: dialog.state.obscurePassword ? "visibility" : "visibility_off"
            toolTipText: dialog.state.obscurePassword ? qsTr("Show password")
                                                      : qsTr("Hide password")
            onClicked: dialog.state.toggleObscurePassword()
        }
    }

    RapikoTextField {
        id: confirmField

        objectName: "confirmField"
        width: parent.width
        visible: dialog.state.confirmShown
        label: qsTr("Confirm password")
        leadingIconName: "lock_reset"
        echoMode: dialog.state.obscureConfirm ? TextInput.Password : TextInput.Normal
        text: dialog.state.confirm
        errorText: dialog.state.confirmError
        onTextEdited: dialog.state.setConfirm(text)
        onAccepted: dialog.state.fieldAccepted(AccountAuthDialogState.ConfirmField)
        trailing: RapikoIconButton {
            objectName: "confirmVisibilityButton"
            iconName: dialog.state.obscureConfirm ? "visibility" : "visibility_off"
            toolTipText: dialog.state.obscureConfirm ? qsTr("Show password")
                                                     : qsTr("Hide password")
            onClicked: dialog.state.toggleObscureConfirm()
        }
    }

    Repeater {
        model: [
            { text: dialog.state.error, tone: Theme.error, name: "errorMessage" },
            { text: dialog.state.info, tone: Theme.primary, name: "infoMessage" }
        ]

        delegate: Rectangle {
            id: box

            required property var modelData

            objectName: modelData.name
            visible: modelData.text !== ""
            width: dialog.availableWidth
            height: visible ? messageText.implicitHeight + 24 : 0
            radius: 12
            color: Qt.rgba(modelData.tone.r, modelData.tone.g, modelData.tone.b, 0.12)

            Text {
                id: messageText

                anchors.fill: parent
                anchors.margins: 12
                text: box.modelData.text
                // The service's own messages are shown as they come, never as markup.
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodyMedium
                color: box.modelData.tone
            }
        }
    }

    LinkOpener {
        id: outboxOpener
    }

    RapikoTextButton {
        objectName: "infoLinkButton"
        visible: dialog.state.infoLinkShown
        text: qsTr("Open the outbox")
        onClicked: outboxOpener.open(dialog.state.infoLink)
    }

    // No browser took the address: it is said, and can be copied.
    Text {
        objectName: "outboxNotOpened"
        visible: dialog.state.infoLinkShown && outboxOpener.failed
        width: parent.width
        text: qsTr("No browser could open the outbox. Copy its address and open it in a browser: %1")
                  .arg(dialog.state.infoLink)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.bodyMedium
        color: Theme.error
    }

    RapikoTextButton {
        objectName: "copyOutboxButton"
        visible: dialog.state.infoLinkShown && outboxOpener.failed
        iconName: "content_copy"
        text: qsTr("Copy address")
        onClicked: outboxOpener.copy(dialog.state.infoLink)
    }

    RapikoFilledButton {
        id: submitButton

        objectName: "submitButton"
        width: parent.width
        text: dialog.state.submitLabel
        busy: dialog.state.busy
        enabled: !dialog.state.busy
        onClicked: dialog.state.submit()
    }

    RapikoTextButton {
        objectName: "forgotPasswordLink"
        visible: dialog.state.screen === AccountAuthDialogState.SignIn
        enabled: !dialog.state.busy
        text: qsTr("Forgot password?")
        onClicked: dialog.state.switchScreen(AccountAuthDialogState.ForgotPassword)
    }

    Rectangle {
        visible: dialog.state.screen === AccountAuthDialogState.SignIn
        width: parent.width
        height: 1
        color: Theme.outlineVariant
    }

    Row {
        visible: dialog.state.screen === AccountAuthDialogState.SignIn
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 0

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("New to Rapiko File?")
            font: Theme.bodyMedium
            color: Theme.onSurfaceVariant
        }

        RapikoTextButton {
            objectName: "signUpLink"
            enabled: !dialog.state.busy
            text: qsTr("Create account")
            onClicked: dialog.state.switchScreen(AccountAuthDialogState.SignUp)
        }
    }

    RapikoTextButton {
        objectName: "resendButton"
        visible: dialog.state.resendShown
        anchors.horizontalCenter: parent.horizontalCenter
        enabled: !dialog.state.busy
        iconName: "mark_email_unread"
        text: qsTr("Resend confirmation email")
        onClicked: dialog.state.resendConfirmation()
    }

    RapikoTextButton {
        objectName: "backToSignInLink"
        visible: dialog.state.screen === AccountAuthDialogState.SignUp
                 || dialog.state.screen === AccountAuthDialogState.ForgotPassword
        enabled: !dialog.state.busy
        text: qsTr("Back to sign in")
        onClicked: dialog.state.switchScreen(AccountAuthDialogState.SignIn)
    }
}
