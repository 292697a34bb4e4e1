import QtQuick 2.15

// The mouse layer of a table: reports presses, moves, releases, double clicks and wheel steps,
// and draws a rubber band from the press point to the pointer while the left button is held.
MouseArea {
    id: layer
    signal leftPressed(real x, real y, int modifiers)
    signal rightPressed(real x, real y)
    signal layerReleased()
    signal moved(real x, real y)
    signal layerDoubleClicked(real x, real y)
    // +1 for a turn up, -1 for a turn down.
    signal wheelStep(int direction)

    property point startPoint: Qt.point(0, 0)
    property point endPoint: Qt.point(0, 0)
    readonly property bool drawing: pressed && pressedButtons & Qt.LeftButton

    acceptedButtons: Qt.LeftButton | Qt.RightButton
    preventStealing: true

    function clampX(x) { return Math.max(0, Math.min(x, width)) }
    function clampY(y) { return Math.max(0, Math.min(y, height)) }

    onPressed: {
        if (mouse.button === Qt.RightButton) {
            layer.rightPressed(mouse.x, mouse.y)
            return
        }
        startPoint = Qt.point(clampX(mouse.x), clampY(mouse.y))
        endPoint = startPoint
        layer.leftPressed(mouse.x, mouse.y, mouse.modifiers)
    }
    onReleased: layer.layerReleased()
    onPositionChanged: {
        endPoint = Qt.point(clampX(mouse.x), clampY(mouse.y))
        layer.moved(mouse.x, mouse.y)
    }
    onDoubleClicked: layer.layerDoubleClicked(mouse.x, mouse.y)
    onWheel: {
        var angle = wheel.angleDelta.y / 8
        if (angle > 0)
            layer.wheelStep(1)
        else if (angle < 0)
            layer.wheelStep(-1)
    }

    Rectangle {
        objectName: "rubberBand"
        visible: layer.drawing
        x: Math.min(layer.startPoint.x, layer.endPoint.x)
        y: Math.min(layer.startPoint.y, layer.endPoint.y)
        width: Math.abs(layer.endPoint.x - layer.startPoint.x)
        height: Math.abs(layer.endPoint.y - layer.startPoint.y)
        color: "lightblue"
        opacity: 0.3
        border.color: Qt.darker("lightblue", 1.4)
    }
}
