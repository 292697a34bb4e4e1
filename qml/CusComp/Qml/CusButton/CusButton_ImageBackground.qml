import QtQuick 2.15
import QtQuick.Controls 2.15
import CusComp 1.0

// An image button over a background that follows the state (transparent at rest).
Button {
    id: control

    property url btnImgUr: ""
    property bool selected: false
    property color backgroundColor: "transparent"
    property color backgroundColor_hovered: CusConfig.controlColor_hovered
    property color backgroundColor_pressed: CusConfig.controlColor_pressed
    property string tipText: ""
    property alias tipItem: tip
    property bool tipVisible: hoverArea.containsMouse && tipText !== ""
    property int tipDelay: 500
    property int tipTimeout: -1

    implicitWidth: 30
    implicitHeight: 30
    padding: 3

    contentItem: Image {
        source: control.btnImgUr
        fillMode: Image.PreserveAspectFit
        opacity: control.enabled ? 1 : 0.5
    }
    background: Rectangle {
        radius: CusConfig.controlBorderRadius
        color: (control.pressed || control.selected) ? control.backgroundColor_pressed
             : hoverArea.containsMouse ? control.backgroundColor_hovered : control.backgroundColor
    }

    BasicTooltip {
        id: tip
        text: control.tipText
        visible: control.tipVisible
        delay: control.tipDelay
        timeout: control.tipTimeout
    }

    TransArea { id: hoverArea }
}
