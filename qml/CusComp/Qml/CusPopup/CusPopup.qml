import QtQuick 2.15
import QtQuick.Controls 2.15
import CusComp 1.0

// A popup below its parent with a triangle pointing up at it.
Popup {
    id: popup

    property bool popupVisible: false
    property color barColor: CusConfig.tipBackgroundColor
    property real backgroundWidth: 200
    property real backgroundHeight: 160
    property color borderColor: CusConfig.tipBorderColor
    property real borderWidth: 0
    property real verticalOffset: 24

    function show() { popupVisible = true; }
    function hide() { popupVisible = false; }

    onPopupVisibleChanged: popupVisible ? open() : close()
    onOpened: popupVisible = true
    onClosed: popupVisible = false

    width: backgroundWidth
    height: backgroundHeight
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height + verticalOffset - 8 : verticalOffset
    topPadding: 8 + borderWidth
    leftPadding: borderWidth
    rightPadding: borderWidth
    bottomPadding: borderWidth

    background: CusTriangleTipBorder {
        color: popup.barColor
        borderColor: popup.borderColor
        borderWidth: popup.borderWidth
        trianglePos: 2
    }
}
