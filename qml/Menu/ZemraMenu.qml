import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import CusComp 1.0

// A menu or submenu in the look shared by every menu bar.
Menu {
    id: menu
    font.pixelSize: CusConfig.fontPixel
    font.family: CusConfig.fontFamily
    delegate: ZemraMenuItem {}
    background: Rectangle {
        implicitWidth: Screen.width * 0.104
        color: "#303030"
        border.color: "#d3d3d3"
        radius: 2
    }
}
