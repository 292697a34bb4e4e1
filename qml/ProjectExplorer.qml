import QtQuick 2.15

// The Library Navigator: the project tree.
Item {
    id: explorer
    objectName: "treeviewitem"

    property bool expandEnabled: false

    signal sigOpenPadstackEditor(int pdsRegId, string pdsName)
    signal setTreeViewSelectedItem_sgnl(string data, int id, int itemTypeId, int depth)
    signal sigTreeEnableExpand(bool status)

    onSigTreeEnableExpand: expandEnabled = status
}
