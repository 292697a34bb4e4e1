import QtQuick 2.15
import vexo.zemra.padlib 1.0
import "Library"

// The master library pane of pads, with download (also shown as the Shape Library).
LibraryPane {
    id: pane
    objectName: "padLibTable"
    kind: "Pad"
    widths: [0.13, 0.30, 0.16, 0.30]

    property alias loginUserGrp_Pad: pane.loginGroup
    property alias loginUserPermission_Pad: pane.loginPermission
    property alias selectedPad: pane.selectedName

    joinNames: ({
            "treeRefresh": "refreshTreeViewItem_sgnlPadLibTbl",
            "refresh": "refreshMasterTable_Pad",
            "clear": "clearMasterTable_Pad",
            "login": "setLoginDetail_Pad",
            "logout": "logout_sgnl_Pad"
        })

    signal refreshTreeViewItem_sgnlPadLibTbl
    signal refreshMasterTable_Pad
    signal clearMasterTable_Pad
    signal logout_sgnl_Pad

    function setLoginDetail_Pad(group, permission) {
        setLogin(group, permission);
    }

    onDownloaded: refreshTreeViewItem_sgnlPadLibTbl()
    onRefreshMasterTable_Pad: reload()
    onClearMasterTable_Pad: clearRows()
    onLogout_sgnl_Pad: logout()
    onSendLogAreaMessage: message => console.debug(message)

    Component.onCompleted: if (model === null) model = realModel.createObject(pane)
    Component {
        id: realModel
        PadLibTableModel {}
    }
}
