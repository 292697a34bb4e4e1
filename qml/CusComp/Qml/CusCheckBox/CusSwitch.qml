import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import CusComp 1.0

// An on/off switch: a rounded track and a white knob that slides to the right when on.
T.Switch {
    id: control
    readonly property color offColor: enabled ? "#808080" : "#919191"
    readonly property color onColor: enabled ? CusConfig.themeColor : Qt.darker(CusConfig.themeColor, 1.2)

    implicitHeight: Math.max(CusConfig.fixedHeight, 20)
    implicitWidth: text === "" ? 36 : 36 + spacing + contentItem.implicitWidth
    spacing: 10
    padding: 0
    hoverEnabled: true

    indicator: Rectangle {
        id: track
        x: control.leftPadding
        y: (control.height - height) / 2
        width: 36
        height: 20
        radius: height / 2
        color: control.offColor

        // The part of the track left of the knob.
        Rectangle {
            height: parent.height
            width: knob.x + knob.width
            radius: parent.radius
            color: control.onColor
        }
        Rectangle {
            id: knob
            objectName: "knob"
            x: control.checked ? track.width - width : 0
            width: 20
            height: 20
            radius: 10
            color: control.enabled ? "#ffffff" : "#b6bdc5"
            border.width: 1
            border.color: control.checked ? control.onColor : control.offColor
            Behavior on x { NumberAnimation { duration: 80 } }
        }
    }
    contentItem: CusLabel {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        color: control.enabled ? CusConfig.textColor : CusConfig.textColor_disabled
    }

    TransArea { id: hoverArea }
}
