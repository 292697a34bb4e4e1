import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import CusComp 1.0

// A horizontal slider: a thin groove filled up to a round handle that may show the value.
T.Slider {
    id: control
    property bool showNumber: true

    implicitWidth: 200
    implicitHeight: CusConfig.fixedHeight
    padding: 0
    leftPadding: handle.width / 2
    rightPadding: handle.width / 2
    hoverEnabled: true

    background: Rectangle {
        x: control.leftPadding
        y: (control.height - height) / 2
        width: control.availableWidth
        height: 4
        radius: 2
        color: CusConfig.controlBorderColor
        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: CusConfig.controlBorderColor_hovered
        }
    }
    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * control.availableWidth - width / 2
        y: (control.height - height) / 2
        width: control.showNumber ? 24 : 16
        height: width
        radius: width / 2
        color: !control.enabled ? CusConfig.controlColor_disabled
             : control.pressed ? CusConfig.controlColor_pressed
             : control.hovered ? CusConfig.controlColor_hovered : CusConfig.controlColor
        border.width: 1
        border.color: control.hovered || control.pressed ? CusConfig.controlBorderColor_hovered
                                                         : CusConfig.controlBorderColor
        BasicText {
            anchors.fill: parent
            visible: control.showNumber
            text: Math.round(control.value)
            font.pixelSize: Math.min(CusConfig.fontPixel, 10)
        }
    }
}
