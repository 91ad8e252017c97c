import QtQuick

// Shown by a start that found Rapiko File running but not answering.
Rectangle {
    id: notice

    required property int holder

    signal closeRequested()

    width: 460
    height: column.implicitHeight + 48
    color: "#f6fbf5"
    focus: true
    Keys.onReturnPressed: notice.closeRequested()
    Keys.onEnterPressed: notice.closeRequested()
    Keys.onEscapePressed: notice.closeRequested()

    Column {
        id: column

        x: 24
        y: 24
        width: parent.width - 48
        spacing: 12

        Text {
            objectName: "noticeIndonesian"
            width: parent.width
            wrapMode: Text.Wrap
            font.pixelSize: 15
            color: "#171d19"
            text: "Rapiko File sudah terbuka tetapi tidak menjawab (proses " + notice.holder
                  + "). Tutup jendela itu atau hentikan prosesnya, lalu buka lagi."
        }

        Text {
            objectName: "noticeEnglish"
            width: parent.width
            wrapMode: Text.Wrap
            font.pixelSize: 15
            color: "#404943"
            text: "Rapiko File is already open but does not answer (process " + notice.holder
                  + "). Close that window or end its process, then start it again."
        }

        Rectangle {
            anchors.right: parent.right
            width: closeLabel.implicitWidth + 48
            height: 40
            radius: 20
            color: closeArea.pressed ? "#1b4d36" : "#286448"

            Text {
                id: closeLabel

                anchors.centerIn: parent
                text: "Tutup / Close"
                font.pixelSize: 14
                font.weight: Font.Medium
                color: "#ffffff"
            }

            MouseArea {
                id: closeArea

                anchors.fill: parent
                onClicked: notice.closeRequested()
            }
        }
    }
}
