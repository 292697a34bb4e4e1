import QtQuick 2.15
import QtQuick.Controls 2.15
import CusComp 1.0

// The check box of the layer panel: a small box with a recoloured tick image.
CheckBox {
    id: control

    property real box_width: 10
    property real box_radius: 3
    property real border_width: 1
    property color box_color: "white"
    property color tick_color: "black"
    property color border_color: "black"
    property url tick_image: CusConfig.imagePathPrefix + "Check.png"
    property real tick_size_factor: 0.75
    property color textColor: "black"

    text: qsTr("IPC Naming") + CusConfig.transString
    spacing: 4
    padding: 0

    indicator: Rectangle {
        implicitWidth: control.box_width
        implicitHeight: control.box_width
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: control.box_radius
        color: control.box_color
        border.width: control.border_width
        border.color: control.border_color

        CusImageOverlay {
            anchors.centerIn: parent
            width: parent.width * control.tick_size_factor
            height: parent.height * control.tick_size_factor
            source: control.tick_image
            color: control.tick_color
            visible: control.checked
        }
    }

    contentItem: Text {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        color: control.textColor
        font.family: CusConfig.fontFamily
        font.pixelSize: CusConfig.fontPixel
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
