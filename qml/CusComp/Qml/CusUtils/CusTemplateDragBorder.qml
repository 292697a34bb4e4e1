import QtQuick 2.15
import CusComp 1.0

// A CusResizeBorder that also frames control, moves it by dragging its inside
// (dragEnabled) and turns it by a handle above it (rotationEnabled), showing the angle.
CusResizeBorder {
    id: root

    property int borderMargin: 6
    property color color: CusConfig.themeColor
    property color borderColor: CusConfig.themeColor
    property bool dragEnabled: true
    property bool rotationEnabled: true
    property real rotateHandleDistance: 25
    property color rotateHandleColor: "lightgreen"

    signal clicked(real x, real y)
    signal doubleClicked(real x, real y)

    // The frame.
    Rectangle {
        objectName: "frame"
        x: root.borderMargin
        y: root.borderMargin
        width: root.width - root.borderMargin * 2
        height: root.height - root.borderMargin * 2
        color: "transparent"
        border.width: 1
        border.color: root.borderColor
    }
    // Corner marks in the frame colour.
    Repeater {
        model: 4
        Rectangle {
            width: root.borderMargin
            height: root.borderMargin
            x: (index % 2) ? root.width - root.borderMargin * 1.5 : root.borderMargin / 2
            y: (index < 2) ? root.borderMargin / 2 : root.height - root.borderMargin * 1.5
            color: root.color
        }
    }

    MouseArea {
        objectName: "dragArea"
        anchors.fill: parent
        anchors.margins: root.borderWidth
        z: -1
        cursorShape: root.dragEnabled ? Qt.SizeAllCursor : Qt.ArrowCursor
        drag.target: root.dragEnabled ? root.control : null
        onClicked: (mouse) => root.clicked(mouse.x + root.borderWidth, mouse.y + root.borderWidth)
        onDoubleClicked: (mouse) => root.doubleClicked(mouse.x + root.borderWidth, mouse.y + root.borderWidth)
    }

    // The rotate handle with its stem and the angle.
    Rectangle {
        visible: root.rotationEnabled
        x: root.width / 2
        y: -root.rotateHandleDistance
        width: 1
        height: root.rotateHandleDistance
        color: root.rotateHandleColor
    }
    Rectangle {
        id: rotateHandle
        objectName: "rotateHandle"
        visible: root.rotationEnabled
        width: 12
        height: 12
        radius: 6
        x: root.width / 2 - width / 2
        y: -root.rotateHandleDistance - height / 2
        color: root.rotateHandleColor
        border.color: Qt.darker(root.rotateHandleColor, 1.4)

        MouseArea {
            anchors.fill: parent
            anchors.margins: -4
            enabled: root.rotationEnabled
            cursorShape: Qt.PointingHandCursor
            onPositionChanged: (mouse) => {
                if (!pressed || !root.control || !root.control.parent)
                    return;
                const c = root.control;
                const centre = c.mapToItem(c.parent, c.width / 2, c.height / 2);
                const p = mapToItem(c.parent, mouse.x, mouse.y);
                const a = Math.atan2(p.x - centre.x, centre.y - p.y) * 180 / Math.PI;
                c.rotation = Math.round((a + 360) % 360);
            }
        }
    }
    BasicText {
        objectName: "angleLabel"
        visible: root.rotationEnabled
        anchors.left: rotateHandle.right
        anchors.leftMargin: 6
        anchors.verticalCenter: rotateHandle.verticalCenter
        text: root.control ? Math.round(root.control.rotation) + "°" : ""
        color: root.rotateHandleColor
    }
}
