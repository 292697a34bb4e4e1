import QtQuick 2.15
import QtQuick.Window 2.15

// The standard dialog button: blue with white text.
CusButton {
    implicitHeight: Screen.height * 0.023
    backgroundColorNormal: "#38a9e4"
    backgroundColorHovered: "#47c0ff"
    backgroundColorPressed: "#108bcd"
    backgroundColorDisable: "#b6bdc5"
    borderColorNormal: "#579ee5"
    borderColorHovered: "#579ee5"
    borderColorPressed: "#579ee5"
    borderColorDisable: "#579ee5"
    textColorNormal: "#ffffff"
    textColorHovered: "#ffffff"
    textColorPressed: "#ffffff"
    textColorDisable: "#ffffff"
}
