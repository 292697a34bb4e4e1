pragma Singleton
import QtQuick 2.15
import QtQuick.Window 2.15

QtObject {
    objectName: "config"
    property string fontFamily: "微软雅黑"
    property int fontPixel: Screen.width * 0.007
    property int fixedHeight: Screen.height * 0.028
    property color themeColor: "#222225"
    property color backgroundColor: "#2b2b2b"
    property color textColor: "#d0d0d0"
    property color textColor_disabled: "#877a66"
    property color textColor_hovered: "#ffffff"
    property color controlColor: "#333333"
    property color controlBorderColor: "#555555"
    property color splitLineColor: "#2d2d30"
    property color tipBackgroundColor: "#ffffff"
}
