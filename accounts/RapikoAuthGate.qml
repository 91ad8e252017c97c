pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Rapiko

// The sign-in gate: the sign-in card while signed out, the home while signed in, and the account
// dialogs on top of either.
Item {
    id: gate

    required property RapikoAuthGateState state
    required property bool isEnglish
    required property bool isDarkMode

    signal setLanguage(bool english)
    signal toggleTheme()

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
        visible: !gate.state._signedIn

        RowLayout {
            id: titleBar

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 64
            anchors.leftMargin: 24
            anchors.rightMargin: 16
            spacing: 12

            Image {
                Layout.preferredWidth: 38
                Layout.preferredHeight: 38
                source: "qrc:/qt/qml/Rapiko/assets/rapiko_file_icon.png"
                sourceSize.width: 76
                sourceSize.height: 76
                smooth: true
                mipmap: true
                Accessible.ignored: true
            }

            Text {
                Layout.fillWidth: true
                text: "Rapiko File"
                font.family: Theme.titleMedium.family
                font.pixelSize: Theme.titleMedium.pixelSize
                font.bold: true
                color: Theme.onSurface
                elide: Text.ElideRight
            }

            RapikoSettingsButtons {
                isEnglish: gate.isEnglish
                isDarkMode: gate.isDarkMode
                texts: gate.state.texts
                onSetLanguage: english => gate.setLanguage(english)
                onToggleTheme: gate.toggleTheme()
            }
        }

        Flickable {
            anchors.top: titleBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            contentWidth: width
            contentHeight: Math.max(height, card.height + 48)
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            RapikoCard {
                id: card

                anchors.centerIn: parent
                width: Math.min(500, parent.width - 48)

                contentItem: Column {
                    spacing: 16

                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 72
                        height: 72
                        source: "qrc:/qt/qml/Rapiko/assets/rapiko_file_icon.png"
                        sourceSize.width: 144
                        sourceSize.height: 144
                        smooth: true
                        mipmap: true
                        Accessible.ignored: true
                    }

                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: gate.state.texts.t("Atur semua berkas dengan mudah.", "Organize all your files with ease.")
                        font.family: Theme.headlineSmall.family
                        font.pixelSize: Theme.headlineSmall.pixelSize
                        font.bold: true
                        color: Theme.onSurface
                    }

                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: gate.state.texts.t("Masuk atau buat akun untuk melanjutkan ke aplikasi.", "Sign in or create an account to continue.")
                        font: Theme.bodyMedium
                        color: Theme.onSurfaceVariant
                    }

                    RapikoFilledButton {
                        objectName: "signInButton"
                        width: parent.width
                        iconName: "login"
                        text: gate.state.texts.t("Masuk", "Sign in")
                        onClicked: gate.state._openAuth(AccountAuthDialogState.SignIn)
                    }

                    RapikoOutlinedButton {
                        objectName: "signUpButton"
                        width: parent.width
                        iconName: "person_add"
                        text: gate.state.texts.t("Buat akun baru", "Create an account")
                        onClicked: gate.state._openAuth(AccountAuthDialogState.SignUp)
                    }
                }
            }
        }
    }

    // Rebuilt only when the gate makes a new home, so its view lives exactly as long as its state.
    Repeater {
        model: gate.state.homeState ? [gate.state.homeState] : []

        delegate: Item {
            id: homeHost

            required property RapikoHomeState modelData

            anchors.fill: parent

            RapikoHome {
                anchors.fill: parent
                state: homeHost.modelData
                isEnglish: gate.isEnglish
                isDarkMode: gate.isDarkMode
                onSetLanguage: english => gate.setLanguage(english)
                onToggleTheme: gate.toggleTheme()
            }

            Connections {
                target: gate.state.homeAccount
                function onPanelOpened(panel) { panelComponent.createObject(homeHost, { state: panel }) }
                function onAuthDialogOpened(dialog) { gate.showAuthDialog(homeHost, dialog) }
            }
        }
    }
}
