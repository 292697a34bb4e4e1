import QtQuick 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Window 2.15
import CusComp 1.0
import "Js/ZemraUtil.js" as ZemraUtil

// The Library Navigator: the open project's footprints and padstacks as a tree (`treeModel`).
// A tap chooses a node (the root window remembers it), a double tap opens a padstack, a right
// press offers Upload To Server and Clone.
Rectangle {
    id: explorer
    objectName: "treeviewitem"

    signal setTreeViewSelectedItem_sgnl(string data, int id, int itemTypeId, int depth)
    signal sigOpenPadstackEditor(int pdsRegId, string pdsName)
    signal sigTreeEnableExpand(bool status)

    readonly property alias treeView: treeView

    color: CusConfig.backgroundColor

    onSigTreeEnableExpand: status => treeView.treeEnableExpand(status)

    function getUploadKeyValue() {
        return sendUploadKeyValue();
    }

    // Upload To Server: refused without a login or without the upload right.
    function requestUpload() {
        var key = getUploadKeyValue();
        if (key === 3) {
            sendTreeSelectedItem("Upload");
            return;
        }
        ZemraUtil.showMessage(msgDialogMain, "Zemra Upload", key === 1 ? "Upload is not allowed. Please Login First." : "Upload is not allowed for your permission.", "red", StandardIcon.Information);
    }

    ZemraTreeView {
        id: treeView
        objectName: "zemraTreeView"
        anchors.fill: parent
        anchors.margins: 1
        // The start-up sets treeModel; a window made without it shows an empty tree.
        model: typeof treeModel !== "undefined" ? treeModel : null
        selectionEnabled: true

        handle: Item {
            property bool rowExpanded: false
            property bool rowHasChildren: false
            width: Screen.width * 0.0104
            height: Screen.height * 0.0185
            Rectangle {
                anchors.centerIn: parent
                width: Screen.width * 0.005
                height: Math.max(1, Screen.height * 0.001)
                color: CusConfig.textColor_hovered
                visible: parent.rowHasChildren
            }
            Rectangle {
                anchors.centerIn: parent
                width: Math.max(1, Screen.height * 0.001)
                height: Screen.width * 0.005
                color: CusConfig.textColor_hovered
                visible: parent.rowHasChildren && !parent.rowExpanded
            }
        }

        contentItem: Text {
            property string rowText: ""
            text: rowText
            // Node names read as typed.
            textFormat: Text.PlainText
            color: CusConfig.textColor
            font: treeView.font
        }

        highlight: Rectangle {
            color: "#5845ac"
            border.color: CusConfig.textColor
            radius: 2
        }

        onChosen: (data, id, itemTypeId, depth) => explorer.setTreeViewSelectedItem_sgnl(data, id, itemTypeId, depth)
        onPadstackOpenRequested: (id, name) => explorer.sigOpenPadstackEditor(id, name)
        onUploadChosen: explorer.requestUpload()
        onCloneChosen: sendTreeSelectedItem("Clone")
    }
}
