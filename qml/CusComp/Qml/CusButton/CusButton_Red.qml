import QtQuick 2.15
import CusComp 1.0

// A red CusButton with white text.
CusButton {
    backgroundColorNormal: "#f14958"
    backgroundColorHovered: "#f25a68"
    backgroundColorPressed: "#e43e4d"
    backgroundColorDisable: "#b6bdc5"
    borderColorNormal: backgroundColorNormal
    borderColorHovered: backgroundColorHovered
    borderColorPressed: backgroundColorPressed
    borderColorDisable: backgroundColorDisable
    textColorNormal: "#ffffff"
    textColorHovered: "#ffffff"
    textColorPressed: "#ffffff"
    textColorDisable: "#ffffff"
}
