import QtQuick 2.15

// Slides an item (by default this one) in from beyond an edge of its parent to
// (targetX, targetY). dir: 0 from the left, 1 right, 2 top, 3 bottom.
Item {
    id: root

    property Item target: root
    property real targetX: 0
    property real targetY: 0
    property int duration: 2000
    property int dir: 3
    property real extDistance: 10
    readonly property bool running: enter.running

    function startPoint() {
        const area = target && target.parent ? target.parent : null;
        const w = area ? area.width : 0;
        const h = area ? area.height : 0;
        switch (dir) {
        case 0: return Qt.point(-target.width - extDistance, targetY);
        case 1: return Qt.point(w + extDistance, targetY);
        case 2: return Qt.point(targetX, -target.height - extDistance);
        default: return Qt.point(targetX, h + extDistance);
        }
    }

    function start() {
        if (!target)
            return;
        const p = startPoint();
        enter.stop();
        target.x = p.x;
        target.y = p.y;
        enter.start();
    }

    ParallelAnimation {
        id: enter
        NumberAnimation { target: root.target; property: "x"; to: root.targetX; duration: root.duration; easing.type: Easing.OutCubic }
        NumberAnimation { target: root.target; property: "y"; to: root.targetY; duration: root.duration; easing.type: Easing.OutCubic }
    }
}
