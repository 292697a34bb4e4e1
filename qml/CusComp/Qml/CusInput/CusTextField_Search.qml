import QtQuick 2.15
import QtQuick.Window 2.15
import CusComp 1.0

// A search field: a magnifier on the left, a clear button on the right while there is text.
CusTextField {
    id: control
    implicitWidth: Screen.width * 0.12
    leftPadding: 36
    rightPadding: 30

    CusImageOverlay {
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(24, control.height - 6)
        height: width
        source: CusConfig.imagePathPrefix + "Search.png"
        color: CusConfig.imageColor
    }
    Rectangle {
        x: 31
        width: 1
        height: control.height - 8
        anchors.verticalCenter: parent.verticalCenter
        color: CusConfig.controlBorderColor
    }
    CusButton_ImageColorOverlay {
        objectName: "clearButton"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(24, control.height - 4)
        height: width
        visible: control.text !== ""
        btnImgNormal: CusConfig.imagePathPrefix + "Search_Clear.png"
        onClicked: control.clear()
    }
}
