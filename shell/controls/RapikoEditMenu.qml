import QtQuick
import Rapiko

// The standard context menu of an editable text. Its texts are the toolkit's own and stay in
// English (United States) whatever the interface language.
RapikoMenu {
    id: menu

    objectName: "editMenu"
    // A TextInput or a TextEdit; none yet while its field is being built.
    property var editor: null
    // The editor's owner takes the paste, through pasteRequested.
    property bool ownerPastes: false
    readonly property bool hidesText: !!editor && editor.echoMode !== undefined && editor.echoMode !== TextInput.Normal

    signal pasteRequested

    function openAt(x, y) {
        popup(editor, x, y);
    }

    RapikoMenuItem {
        objectName: "editMenuCut"
        text: "Cut"
        enabled: !!menu.editor && !menu.editor.readOnly && !menu.hidesText && menu.editor.selectedText !== ""
        onTriggered: menu.editor.cut()
    }
    RapikoMenuItem {
        objectName: "editMenuCopy"
        text: "Copy"
        enabled: !!menu.editor && !menu.hidesText && menu.editor.selectedText !== ""
        onTriggered: menu.editor.copy()
    }
    RapikoMenuItem {
        objectName: "editMenuPaste"
        text: "Paste"
        enabled: !!menu.editor && !menu.editor.readOnly && menu.editor.canPaste
        onTriggered: {
            if (menu.ownerPastes)
                menu.pasteRequested();
            else
                menu.editor.paste();
        }
    }
    RapikoMenuItem {
        objectName: "editMenuSelectAll"
        text: "Select All"
        enabled: !!menu.editor && menu.editor.length > 0
        onTriggered: menu.editor.selectAll()
    }
}
