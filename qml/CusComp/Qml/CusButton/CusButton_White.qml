import QtQuick 2.15
import CusComp 1.0

// A white CusButton with blue border and text (white text on grey while disabled).
CusButton {
    backgroundColorNormal: "#ffffff"
    backgroundColorHovered: "#eaf6fd"
    backgroundColorPressed: "#d7ebfa"
    backgroundColorDisable: "#b6bdc5"
    borderColorNormal: "#38a9e4"
    borderColorHovered: "#38a9e4"
    borderColorPressed: "#38a9e4"
    borderColorDisable: "#b6bdc5"
    textColorNormal: "#38a9e4"
    textColorHovered: "#38a9e4"
    textColorPressed: "#38a9e4"
    textColorDisable: "#ffffff"
}
