import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import CusComp 1.0

// The library's push button. selected counts as pressed; the tip shows after tipDelay while
// the pointer is over the button and tipText is not empty.
T.Button {
    id: control
    property bool selected: false
    property color backgroundColorNormal: CusConfig.controlColor
    property color backgroundColorHovered: CusConfig.controlColor_hovered
    property color backgroundColorPressed: CusConfig.controlColor_pressed
    property color backgroundColorDisable: CusConfig.controlColor_disabled
    property color borderColorNormal: CusConfig.controlBorderColor
    property color borderColorHovered: CusConfig.controlBorderColor_hovered
    property color borderColorPressed: CusConfig.controlBorderColor_pressed
    property color borderColorDisable: CusConfig.controlBorderColor_disabled
    property color textColorNormal: CusConfig.textColor
    property color textColorHovered: CusConfig.textColor_hovered
    property color textColorPressed: CusConfig.textColor_pressed
    property color textColorDisable: CusConfig.textColor_disabled
    property int borderWidth: 1
    property int radius: CusConfig.controlBorderRadius

    property string tipText: ""
    property alias tipItem: tip
    property bool tipVisible: isHovered && tipText !== ""
    property int tipDelay: 500
    property int tipTimeout: -1

    readonly property bool isPressed: pressed || selected
    readonly property bool isHovered: hoverArea.containsMouse
    readonly property int colorState: !enabled ? 0 : isPressed ? 1 : isHovered ? 2 : 3

    function stateColor(disabled, pressedColor, hovered, normal) {
        return [disabled, pressedColor, hovered, normal][colorState]
    }

    implicitHeight: CusConfig.fixedHeight
    implicitWidth: Math.max(contentItem.implicitWidth + leftPadding + rightPadding, implicitHeight * 2)
    padding: 6
    hoverEnabled: true
    font.family: CusConfig.fontFamily
    font.pixelSize: CusConfig.fontPixel

    contentItem: BasicText {
        text: control.text
        font: control.font
        color: control.stateColor(control.textColorDisable, control.textColorPressed,
                                  control.textColorHovered, control.textColorNormal)
    }
    background: Rectangle {
        radius: control.radius
        color: control.stateColor(control.backgroundColorDisable, control.backgroundColorPressed,
                                  control.backgroundColorHovered, control.backgroundColorNormal)
        border.width: control.borderWidth
        border.color: control.stateColor(control.borderColorDisable, control.borderColorPressed,
                                         control.borderColorHovered, control.borderColorNormal)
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
