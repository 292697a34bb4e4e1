import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import CusComp 1.0

// A button that is a picture drawn in the colour of its state.
T.Button {
    id: control
    property bool selected: false
    property url btnImgNormal
    property color colorNormal: CusConfig.imageColor
    property color colorHovered: CusConfig.imageColor_hovered
    property color colorPressed: CusConfig.imageColor_pressed
    property color colorDisable: CusConfig.imageColor_disabled
    property color backgroundColor: "transparent"

    property string tipText: ""
    property alias tipItem: tip
    property bool tipVisible: isHovered && tipText !== ""
    property int tipDelay: 500
    property int tipTimeout: -1

    readonly property bool isPressed: pressed || selected
    readonly property bool isHovered: hoverArea.containsMouse
    readonly property color imageColor: !enabled ? colorDisable : isPressed ? colorPressed
                                      : isHovered ? colorHovered : colorNormal

    implicitWidth: 30
    implicitHeight: 30
    padding: 2
    hoverEnabled: true

    contentItem: CusImageOverlay {
        source: control.btnImgNormal
        color: control.imageColor
    }
    background: Rectangle {
        color: control.backgroundColor
        radius: CusConfig.controlBorderRadius
    }

    TransArea { id: hoverArea }
    BasicTooltip {
        id: tip
        text: control.tipText
        visible: control.tipVisible
        delay: control.tipDelay
        timeout: control.tipTimeout
    }
}
