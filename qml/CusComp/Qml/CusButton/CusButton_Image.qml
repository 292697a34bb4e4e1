import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import CusComp 1.0

// A button that is a picture: one image for each state, centred. No background of its own.
T.Button {
    id: control
    property bool selected: false
    property url btnImgNormal
    property url btnImgHovered
    property url btnImgPressed
    property url btnImgDisbaled

    property string tipText: ""
    property alias tipItem: tip
    property bool tipVisible: isHovered && tipText !== ""
    property int tipDelay: 500
    property int tipTimeout: -1

    readonly property bool isPressed: pressed || selected
    readonly property bool isHovered: hoverArea.containsMouse

    implicitWidth: 24
    implicitHeight: 24
    padding: 0
    hoverEnabled: true

    contentItem: Item {
        CusImage {
            anchors.centerIn: parent
            width: Math.min(parent.width, implicitWidth)
            height: Math.min(parent.height, implicitHeight)
            fillMode: Image.PreserveAspectFit
            source: !control.enabled ? control.btnImgDisbaled
                  : control.isPressed ? control.btnImgPressed
                  : control.isHovered ? control.btnImgHovered : control.btnImgNormal
        }
    }
    background: Item {}

    TransArea { id: hoverArea }
    BasicTooltip {
        id: tip
        text: control.tipText
        visible: control.tipVisible
        delay: control.tipDelay
        timeout: control.tipTimeout
    }
}
