import QtQuick 2.15

// The master library pane of approved active padstacks, with download.
Item {
    id: pane

    property string loginGroup: ""
    property string loginPermission: ""

    signal refreshTreeViewItem_sgnlPSLibTbl
    signal refreshMasterTable_PS
    signal clearMasterTable_PS
    signal sendLogAreaMessage(string message)
    signal logout_sgnl_Pds

    function setLoginDetail_Pds(group, permission) {
        loginGroup = group;
        loginPermission = permission;
    }
}
