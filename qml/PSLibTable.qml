import QtQuick 2.15
import vexo.zemra.pslib 1.0
import "Library"

// The master library pane of approved active padstacks, with download.
LibraryPane {
    id: pane
    objectName: "psLibTable"
    kind: "Padstack"
    widths: [0.0001, 0.25, 0.25, 0.60]

    property alias loginUserGrp_Pds: pane.loginGroup
    property alias loginUserPermission_Pds: pane.loginPermission
    property alias selectedPadstack: pane.selectedName
    property alias selectedPadstackRevNo: pane.selectedRevNo

    joinNames: ({
            "treeRefresh": "refreshTreeViewItem_sgnlPSLibTbl",
            "refresh": "refreshMasterTable_PS",
            "clear": "clearMasterTable_PS",
            "login": "setLoginDetail_Pds",
            "logout": "logout_sgnl_Pds"
        })

    signal refreshTreeViewItem_sgnlPSLibTbl
    signal refreshMasterTable_PS
    signal clearMasterTable_PS
    signal logout_sgnl_Pds

    function setLoginDetail_Pds(group, permission) {
        setLogin(group, permission);
    }

    onDownloaded: refreshTreeViewItem_sgnlPSLibTbl()
    onRefreshMasterTable_PS: reload()
    onClearMasterTable_PS: clearRows()
    onLogout_sgnl_Pds: logout()

    Component.onCompleted: if (model === null) model = realModel.createObject(pane)
    Component {
        id: realModel
        PSLibTableModel {}
    }
}
