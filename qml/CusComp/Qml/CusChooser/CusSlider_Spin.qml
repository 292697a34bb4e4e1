import QtQuick 2.15
import CusComp 1.0

// A slider with a spin box beside it; the two show one value.
Item {
    id: root
    property alias value: slider.value
    property alias from: slider.from
    property alias to: slider.to
    property alias stepSize: slider.stepSize
    implicitWidth: 250
    implicitHeight: CusConfig.fixedHeight

    CusSlider {
        id: slider
        objectName: "slider"
        width: root.width * 4 / 5
        height: root.height
        from: 0
        to: 100
        stepSize: 1
        onValueChanged: spin.value = Math.round(value)
    }
    CusSpinBox {
        id: spin
        objectName: "spin"
        x: slider.width
        width: root.width / 5
        height: root.height
        from: Math.round(slider.from)
        to: Math.round(slider.to)
        stepSize: Math.max(1, Math.round(slider.stepSize))
        value: Math.round(slider.value)
        onValueModified: slider.value = value
    }
}
