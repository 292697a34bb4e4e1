import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Templates 2.15 as T
import CusComp 1.0

// A check box: a rounded box with a tick drawn in the state's image colour, the text beside.
T.CheckBox {
    id: control
    readonly property bool isHovered: hoverArea.containsMouse
    // The tick's colour; when neither pressed nor hovered it keeps the pressed colour.
    readonly property color tickColor: !enabled ? CusConfig.imageColor_disabled
                                     : pressed ? CusConfig.imageColor_pressed
                                     : isHovered ? CusConfig.imageColor_hovered
                                     : CusConfig.imageColor_pressed
    readonly property color boxBorderColor: pressed ? CusConfig.controlBorderColor_pressed
                                          : isHovered ? CusConfig.controlBorderColor_hovered
                                          : CusConfig.controlBorderColor

    implicitHeight: CusConfig.fixedHeight
    implicitWidth: text === "" ? indicator.width + leftPadding + rightPadding
                               : indicator.width + spacing + contentItem.implicitWidth + leftPadding + rightPadding
    checked: false
    spacing: 6
    padding: 0
    hoverEnabled: true

    indicator: Rectangle {
        x: control.leftPadding
        y: (control.height - height) / 2
        implicitWidth: Screen.width * 0.0125
        implicitHeight: Screen.height * 0.022
        width: implicitWidth
        height: implicitHeight
        color: control.enabled ? CusConfig.controlColor : CusConfig.controlColor_disabled
        radius: CusConfig.controlBorderRadius
        border.width: 1
        border.color: control.boxBorderColor

        CusImageOverlay {
            objectName: "tick"
            anchors.fill: parent
            anchors.margins: 2
            visible: control.checked
            source: CusConfig.imagePathPrefix + "Check.png"
            color: control.tickColor
        }
    }
    contentItem: CusLabel {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        // Item names beside the box read as typed.
        textFormat: Text.PlainText
        color: control.enabled ? CusConfig.textColor : CusConfig.textColor_disabled
    }

    TransArea { id: hoverArea }
}
