import QtQuick 2.15
import QtQuick.Controls 2.15
import CusComp 1.0

// A tool tip above its parent with a triangle pointing down at it.
ToolTip {
    id: tip

    property bool tipVisible: false
    property color barColor: CusConfig.tipBackgroundColor
    property color textColor: "#282828"

    visible: tipVisible && text !== ""
    delay: 500
    timeout: -1
    y: -implicitHeight - 2
    x: parent ? (parent.width - implicitWidth) / 2 : 0
    topPadding: 4
    bottomPadding: 4 + 8
    leftPadding: 8
    rightPadding: 8

    contentItem: Text {
        text: tip.text
        font.family: CusConfig.fontFamily
        font.pixelSize: CusConfig.tipTextPixel
        color: tip.textColor
        verticalAlignment: Text.AlignVCenter
    }
    background: CusTriangleTipBorder {
        color: tip.barColor
        borderColor: CusConfig.tipBorderColor
        trianglePos: 3
    }
}
