import QtQuick 2.15

// A drag handle: while pressed, each move reports posChange(xOffset, yOffset), the pointer's
// offset from the press point; the cursor shows the resize direction of posType.
MouseArea {
    id: root

    readonly property int posLeftTop: 0
    readonly property int posLeft: 1
    readonly property int posLeftBottom: 2
    readonly property int posTop: 3
    readonly property int posBottom: 4
    readonly property int posRightTop: 5
    readonly property int posRight: 6
    readonly property int posRightBottom: 7
    property int posType: posLeftTop
    property point pressPoint: Qt.point(0, 0)

    signal posChange(real xOffset, real yOffset)

    hoverEnabled: true
    cursorShape: {
        switch (posType) {
        case posLeftTop:
        case posRightBottom: return Qt.SizeFDiagCursor;
        case posLeftBottom:
        case posRightTop: return Qt.SizeBDiagCursor;
        case posLeft:
        case posRight: return Qt.SizeHorCursor;
        default: return Qt.SizeVerCursor;
        }
    }
    onPressed: (mouse) => pressPoint = Qt.point(mouse.x, mouse.y)
    onPositionChanged: (mouse) => {
        if (pressed && (mouse.x !== pressPoint.x || mouse.y !== pressPoint.y))
            posChange(mouse.x - pressPoint.x, mouse.y - pressPoint.y);
    }
}
