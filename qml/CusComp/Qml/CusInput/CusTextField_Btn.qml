import QtQuick 2.15
import CusComp 1.0

// A CusTextField with a button (the component rightBtn) at its right end.
CusTextField {
    id: control

    property Component rightBtn: null
    readonly property alias rightBtnItem: btnLoader.item

    rightPadding: btnLoader.item ? btnLoader.item.width + 8 : 6

    Loader {
        id: btnLoader
        sourceComponent: control.rightBtn
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
    }
}
