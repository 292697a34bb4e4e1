import QtQuick 2.15
import CusComp 1.0

// A CusButton whose press grows a circle of the pressed colour from its centre over 500 ms.
CusButton {
    id: control

    property real rippleRadius: 0
    readonly property real fullRadius: Math.sqrt(width * width + height * height) / 2

    onPressedChanged: {
        if (pressed) {
            ripple.restart();
        } else {
            ripple.stop();
            rippleRadius = 0;
        }
    }

    NumberAnimation {
        id: ripple
        target: control
        property: "rippleRadius"
        from: 0
        to: control.fullRadius
        duration: 500
        easing.type: Easing.OutQuad
    }

    Item {
        parent: control.background
        anchors.fill: parent
        clip: true
        Rectangle {
            objectName: "ripple"
            x: parent.width / 2 - width / 2
            y: parent.height / 2 - height / 2
            width: control.rippleRadius * 2
            height: width
            radius: width / 2
            color: control.backgroundColorPressed
            visible: control.rippleRadius > 0
        }
    }
}
