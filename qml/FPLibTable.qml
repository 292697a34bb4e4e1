import QtQuick 2.15

// The master library pane of approved active footprints, with download.
Item {
    id: pane

    property string loginGroup: ""
    property string loginPermission: ""

    signal refreshTreeViewItem_sgnlFPLibTbl
    signal refreshMasterTable_FP
    signal clearMasterTable_FP
    signal sendLogAreaMessage(string message)
    signal logout_sgnl_Fp

    function setLoginDetail_Fp(group, permission) {
        loginGroup = group;
        loginPermission = permission;
    }
}
