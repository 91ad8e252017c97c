import QtQuick
import Rapiko

// The question before a sort run, shown while the home state asks it. Only the confirm button (all the
// files) and the shown-only button (when some are not shown) start it; Cancel, Escape and a click outside
// answer no. Return presses the button the question names, never one that takes files the list hides.
RapikoDialog {
    id: dialog

    required property RunConfirmationDialog question

    objectName: "confirmRunDialog"
    title: question.title
    maximumWidth: 440
    defaultAction: question.defaultChoice === RunConfirmationDialog.ShownOnly ? shownOnlyButton
        : question.defaultChoice === RunConfirmationDialog.No ? cancelButton : confirmButton

    // Set while the dialog closes because the question was answered: its closing then answers nothing,
    // not even a new question that came during the exit.
    property bool closingAnswered: false

    function follow() {
        if (question.open && !visible) {
            open();
        } else if (!question.open && visible) {
            closingAnswered = true;
            close();
        }
    }

    Component.onCompleted: follow()
    onAccepted: question.answer(true)
    onRejected: question.answer(false)
    onClosed: {
        if (!closingAnswered)
            question.answer(false);
        closingAnswered = false;
        follow();
    }

    Connections {
        target: dialog.question

        function onQuestionChanged() {
            dialog.follow()
        }
    }

    Text {
        objectName: "confirmRunBody"
        width: parent.width
        text: dialog.question.body
        wrapMode: Text.Wrap
        font: Theme.bodyMedium
        lineHeight: Theme.lineHeight(font)
        lineHeightMode: Text.FixedHeight
        color: Theme.onSurfaceVariant
    }

    // How many files, and how many of them the list does not show.
    Text {
        objectName: "confirmRunDetail"
        width: parent.width
        text: dialog.question.detail
        wrapMode: Text.Wrap
        font: Theme.bodyMedium
        lineHeight: Theme.lineHeight(font)
        lineHeightMode: Text.FixedHeight
        color: dialog.question.takesHiddenFiles ? Theme.error : Theme.onSurfaceVariant
    }

    // The ticked files' unticked companions: each kind that has any, with its count.
    Column {
        width: parent.width
        visible: dialog.question.sidecarsText !== "" || dialog.question.twinsText !== ""

        RapikoCheckBox {
            objectName: "confirmRunSidecars"
            width: parent.width
            visible: dialog.question.sidecarsText !== ""
            leftPadding: -10
            text: dialog.question.sidecarsText
            checked: dialog.question.bringSidecars
            onToggled: dialog.question.bringSidecars = checked
        }
        RapikoCheckBox {
            objectName: "confirmRunTwins"
            width: parent.width
            visible: dialog.question.twinsText !== ""
            leftPadding: -10
            text: dialog.question.twinsText
            checked: dialog.question.bringTwins
            onToggled: dialog.question.bringTwins = checked
        }
    }

    actions: [
        RapikoTextButton {
            id: cancelButton

            objectName: "confirmRunCancel"
            text: dialog.question.cancelText
            onClicked: dialog.reject()
        },
        RapikoTextButton {
            id: shownOnlyButton

            objectName: "confirmRunShownOnly"
            visible: dialog.question.shownOnlyText !== ""
            text: dialog.question.shownOnlyText
            onClicked: {
                // Answered before the dialog closes, so its closing does not answer no first.
                dialog.question.answerShownOnly()
                dialog.close()
            }
        },
        RapikoFilledButton {
            id: confirmButton

            objectName: "confirmRunConfirm"
            text: dialog.question.confirmText
            onClicked: dialog.accept()
        }
    ]
}
