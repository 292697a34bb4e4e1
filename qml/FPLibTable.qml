import QtQuick 2.15
import vexo.zemra.fplib 1.0
import "Library"

// The master library pane of approved active footprints, with download.
LibraryPane {
    id: pane
    objectName: "fpLibTable"
    kind: "Footprint"
    widths: [0.0001, 0.25, 0.25, 0.60]

    property alias loginUserGrp_Fp: pane.loginGroup
    property alias loginUserPermission_Fp: pane.loginPermission
    property alias selectedFp: pane.selectedName
    property alias selectedFpRevNo: pane.selectedRevNo

    joinNames: ({
            "treeRefresh": "refreshTreeViewItem_sgnlFPLibTbl",
            "refresh": "refreshMasterTable_FP",
            "clear": "clearMasterTable_FP",
            "login": "setLoginDetail_Fp",
            "logout": "logout_sgnl_Fp"
        })

    signal refreshTreeViewItem_sgnlFPLibTbl
    signal refreshMasterTable_FP
    signal clearMasterTable_FP
    signal logout_sgnl_Fp

    function setLoginDetail_Fp(group, permission) {
        setLogin(group, permission);
    }

    onDownloaded: refreshTreeViewItem_sgnlFPLibTbl()
    onRefreshMasterTable_FP: reload()
    onClearMasterTable_FP: clearRows()
    onLogout_sgnl_Fp: logout()

    Component.onCompleted: if (model === null) model = realModel.createObject(pane)
    Component {
        id: realModel
        FPLibTableModel {}
    }
}
