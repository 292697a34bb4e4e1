import QtQuick 2.15

// A handle that reports drags: move(xOffset, yOffset) is the pointer's offset from where it was
// pressed, in the handle's own coordinates, on each move that is not zero.
MouseArea {
    id: area
    signal move(real xOffset, real yOffset)
    property point pressPoint: Qt.point(0, 0)
    hoverEnabled: true
    cursorShape: Qt.SplitHCursor
    preventStealing: true

    onPressed: pressPoint = Qt.point(mouse.x, mouse.y)
    onPositionChanged: {
        if (!pressed)
            return
        var dx = mouse.x - pressPoint.x
        var dy = mouse.y - pressPoint.y
        if (dx !== 0 || dy !== 0)
            area.move(dx, dy)
    }
}
