import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Templates 2.15 as T
import CusComp 1.0

// A drop-down chooser. Its list opens below the box, as wide as the box, with rows as tall as
// the box; at most six whole rows show, the rest scroll.
T.ComboBox {
    id: control
    readonly property bool isHovered: hoverArea.containsMouse
    // The list's greatest height: six rows.
    property real defaultHeight: height * 6

    implicitHeight: CusConfig.fixedHeight * 1.15
    implicitWidth: 140
    leftPadding: Screen.width * 0.002
    rightPadding: Screen.width * 0.002 + indicator.width + 4
    topPadding: 0
    bottomPadding: 0
    currentIndex: 0
    hoverEnabled: true
    font.family: CusConfig.fontFamily
    font.pixelSize: CusConfig.fontPixel

    contentItem: BasicText {
        text: control.displayText
        font: control.font
        horizontalAlignment: Text.AlignLeft
    }
    indicator: CusImageOverlay {
        objectName: "indicator"
        x: control.width - width - Screen.width * 0.002 - 2
        y: (control.height - height) / 2
        width: Math.min(18, control.height * 0.6)
        height: width
        source: CusConfig.imagePathPrefix + "ComboBox_Down.png"
        color: !control.enabled ? CusConfig.imageColor_disabled
             : control.pressed ? CusConfig.imageColor_pressed
             : control.isHovered ? CusConfig.imageColor_hovered : CusConfig.imageColor
        rotation: control.popup.visible ? 180 : 0
        Behavior on rotation { NumberAnimation { duration: 150 } }
    }
    background: Rectangle {
        color: control.enabled ? CusConfig.controlColor : CusConfig.controlColor_disabled
        radius: CusConfig.controlBorderRadius
        border.width: 1
        border.color: control.enabled && (control.isHovered || control.activeFocus)
                      ? CusConfig.controlBorderColor_hovered : CusConfig.controlBorderColor
    }

    delegate: T.ItemDelegate {
        id: row
        width: control.width
        height: control.height
        hoverEnabled: true
        highlighted: control.highlightedIndex === index
        padding: 0
        leftPadding: control.leftPadding
        contentItem: BasicText {
            text: control.textRole ? (Array.isArray(control.model) ? modelData[control.textRole]
                                                                    : model[control.textRole])
                                   : modelData
            font: control.font
            horizontalAlignment: Text.AlignLeft
            color: row.hovered ? CusConfig.textColor_pressed : CusConfig.textColor
        }
        background: Rectangle {
            color: row.hovered ? CusConfig.controlColor_hovered
                 : control.currentIndex === index ? CusConfig.controlColor_pressed : CusConfig.controlColor
        }
    }

    popup: T.Popup {
        objectName: "comboPopup"
        y: control.height
        width: control.width
        implicitHeight: Math.min(control.count * control.height, control.defaultHeight)
                        + topPadding + bottomPadding
        padding: 0
        contentItem: ListView {
            objectName: "comboList"
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            implicitHeight: contentHeight
            model: control.popup.visible ? control.delegateModel : null
            currentIndex: control.highlightedIndex
            T.ScrollBar.vertical: CusScrollBar { objectName: "comboScrollBar" }
        }
        background: Rectangle {
            color: CusConfig.controlColor
            border.width: 1
            border.color: CusConfig.controlBorderColor
        }
    }

    TransArea { id: hoverArea }
}
