import QtQuick 2.15
import CusComp 1.0

// A CusTextField whose border turns the theme's invalid colour while invalid is true.
CusTextField {
    id: control

    property bool invalid: false

    Rectangle {
        objectName: "invalidBorder"
        anchors.fill: parent
        visible: control.invalid
        color: "transparent"
        radius: CusConfig.controlBorderRadius
        border.width: 1
        border.color: CusConfig.invalidColor
    }
}
