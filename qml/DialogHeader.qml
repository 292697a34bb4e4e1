import QtQuick 2.15
import QtQuick.Controls 2.15
import CusComp 1.0

// The title strip of the window's own pages (login, connections, new project).
Label {
    padding: 8
    font.family: CusConfig.fontFamily
    font.pixelSize: CusConfig.fontPixel
    font.bold: true
    color: CusConfig.textColor
    background: Rectangle {
        color: "#303030"
        border.color: CusConfig.textColor
    }
}
