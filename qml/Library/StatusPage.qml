import QtQuick 2.15
import QtQuick.Window 2.15
import CusComp 1.0
import vexo.zemra.fpupldstatus 1.0
import vexo.zemra.psupldstatus 1.0

// One page of the upload-status dialog: the login's uploads of one kind and their review
// state, read-only.
Item {
    id: page

    // "Footprint" or "Padstack".
    property string kind: "Footprint"
    property var model: null
    property int delay: 0
    readonly property bool running: false
    readonly property bool busy: false
    readonly property string busyText: ""
    readonly property alias table: table

    signal cancelled

    // Reloads the rows; the first call makes the page's model, loaded as the table receives it.
    function refreshTable() {
        if (!model) {
            model = (kind === "Footprint" ? fpModel : psModel).createObject(page);
            return;
        }
        table.reload();
    }
    function clear() {
        if (model)
            model.clearAll();
    }

    MasterTable {
        id: table
        objectPrefix: page.kind === "Footprint" ? "statusFp" : "statusPds"
        width: parent.width
        height: parent.height - okButton.height - 8
        model: page.model
        // The columns share the whole width, as the Review list's do; a comment (which revision
        // stands for an approved upload) is read whole.
        widths: [0.00001, 0.18, 0.10, 0.10, 0.16, 0.16, 0.14, 0.16]
        wrapRoles: ["Comments"]
    }
    CusButton {
        id: okButton
        objectName: table.objectPrefix + "Ok"
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        text: "Ok"
        width: Screen.width * 0.05
        onClicked: page.cancelled()
    }

    Component {
        id: fpModel
        FPUploadStatusTableModel {}
    }
    Component {
        id: psModel
        PSUploadStatusTableModel {}
    }
}
