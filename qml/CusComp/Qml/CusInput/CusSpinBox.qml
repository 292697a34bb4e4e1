import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import CusComp 1.0

// A spin box: the value in an editable text, up and down arrows in a strip on the right.
T.SpinBox {
    id: control
    property color enblColor: CusConfig.controlColor
    readonly property int arrowStrip: 10

    implicitHeight: CusConfig.fixedHeight
    implicitWidth: 60
    editable: true
    padding: 4
    rightPadding: 4 + arrowStrip
    hoverEnabled: true
    font.family: CusConfig.fontFamily
    font.pixelSize: CusConfig.fontPixel

    contentItem: CusTextInput {
        objectName: "valueText"
        height: control.availableHeight
        text: control.textFromValue(control.value, control.locale)
        readOnly: !control.editable
        horizontalAlignment: TextInput.AlignLeft
        validator: control.validator
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        onTextEdited: {
            var typed = control.valueFromText(text, control.locale)
            if (!isNaN(typed) && typed >= Math.min(control.from, control.to)
                    && typed <= Math.max(control.from, control.to))
                control.value = typed
        }
        // Whatever was typed, the text shows the value again when editing ends.
        onEditingFinished: text = Qt.binding(function() {
            return control.textFromValue(control.value, control.locale)
        })
    }

    up.indicator: Item {
        x: control.width - width - 2
        y: 1
        width: control.arrowStrip
        height: control.height / 2 - 1
        CusImageOverlay {
            anchors.centerIn: parent
            width: parent.width
            height: Math.min(parent.height, width)
            rotation: 180
            source: CusConfig.imagePathPrefix + "Expanded.png"
            color: control.up.hovered ? CusConfig.imageColor_hovered : CusConfig.imageColor
        }
    }
    down.indicator: Item {
        x: control.width - width - 2
        y: control.height / 2
        width: control.arrowStrip
        height: control.height / 2 - 1
        CusImageOverlay {
            anchors.centerIn: parent
            width: parent.width
            height: Math.min(parent.height, width)
            source: CusConfig.imagePathPrefix + "Expanded.png"
            color: control.down.hovered ? CusConfig.imageColor_hovered : CusConfig.imageColor
        }
    }
    background: Rectangle {
        color: control.enblColor
        radius: CusConfig.controlBorderRadius
        border.width: 1
        border.color: control.hovered || control.activeFocus || control.contentItem.activeFocus
                      ? CusConfig.controlBorderColor_hovered : CusConfig.controlBorderColor
    }
}
