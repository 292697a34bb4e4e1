import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import CusComp 1.0

// A single-line text field, at most CusConfig.maximumLength characters unless set otherwise.
T.TextField {
    id: control
    readonly property bool editable: enabled && !readOnly

    implicitHeight: CusConfig.fixedHeight
    implicitWidth: Math.max(120, contentWidth + leftPadding + rightPadding)
    leftPadding: 6
    rightPadding: 6
    topPadding: 0
    bottomPadding: 0
    maximumLength: CusConfig.maximumLength
    selectByMouse: true
    hoverEnabled: true
    verticalAlignment: TextInput.AlignVCenter
    font.family: CusConfig.fontFamily
    font.pixelSize: CusConfig.fontPixel
    color: CusConfig.textColor
    selectionColor: CusConfig.controlColor_pressed
    selectedTextColor: CusConfig.textColor_pressed
    placeholderTextColor: CusConfig.placeholderTextColor

    BasicText {
        objectName: "placeholder"
        x: control.leftPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height
        horizontalAlignment: Text.AlignLeft
        text: control.placeholderText
        font.family: control.font.family
        font.pixelSize: control.font.pixelSize
        font.italic: true
        color: control.placeholderTextColor
        visible: control.length === 0
    }

    background: Rectangle {
        color: control.editable ? CusConfig.controlColor : CusConfig.controlColor_disabled
        radius: CusConfig.controlBorderRadius
        border.width: 1
        border.color: control.editable && (control.hovered || control.activeFocus)
                      ? CusConfig.controlBorderColor_hovered : CusConfig.controlBorderColor
    }
}
