import QtQuick 2.15

// Eight handles around control (borderWidth wide) that resize it by dragging: the corners
// move two edges, the sides one. The control keeps at least two border widths each way.
Item {
    id: root

    property Item control: parent
    property int borderWidth: 12
    readonly property real minimumSize: borderWidth * 2

    x: 0
    y: 0
    width: control ? control.width : 0
    height: control ? control.height : 0

    // Moves the given edges of control by the pointer's offset.
    function resize(left, top, right, bottom, dx, dy) {
        if (!control)
            return;
        if (left) {
            const w = Math.max(minimumSize, control.width - dx);
            control.x += control.width - w;
            control.width = w;
        }
        if (right)
            control.width = Math.max(minimumSize, control.width + dx);
        if (top) {
            const h = Math.max(minimumSize, control.height - dy);
            control.y += control.height - h;
            control.height = h;
        }
        if (bottom)
            control.height = Math.max(minimumSize, control.height + dy);
    }

    CusDragItem {
        posType: posLeftTop
        x: 0; y: 0; width: root.borderWidth; height: root.borderWidth
        onPosChange: (dx, dy) => root.resize(true, true, false, false, dx, dy)
    }
    CusDragItem {
        posType: posTop
        x: root.borderWidth; y: 0; width: root.width - root.borderWidth * 2; height: root.borderWidth
        onPosChange: (dx, dy) => root.resize(false, true, false, false, dx, dy)
    }
    CusDragItem {
        posType: posRightTop
        x: root.width - root.borderWidth; y: 0; width: root.borderWidth; height: root.borderWidth
        onPosChange: (dx, dy) => root.resize(false, true, true, false, dx, dy)
    }
    CusDragItem {
        posType: posLeft
        x: 0; y: root.borderWidth; width: root.borderWidth; height: root.height - root.borderWidth * 2
        onPosChange: (dx, dy) => root.resize(true, false, false, false, dx, dy)
    }
    CusDragItem {
        posType: posRight
        x: root.width - root.borderWidth; y: root.borderWidth; width: root.borderWidth; height: root.height - root.borderWidth * 2
        onPosChange: (dx, dy) => root.resize(false, false, true, false, dx, dy)
    }
    CusDragItem {
        posType: posLeftBottom
        x: 0; y: root.height - root.borderWidth; width: root.borderWidth; height: root.borderWidth
        onPosChange: (dx, dy) => root.resize(true, false, false, true, dx, dy)
    }
    CusDragItem {
        posType: posBottom
        x: root.borderWidth; y: root.height - root.borderWidth; width: root.width - root.borderWidth * 2; height: root.borderWidth
        onPosChange: (dx, dy) => root.resize(false, false, false, true, dx, dy)
    }
    CusDragItem {
        posType: posRightBottom
        x: root.width - root.borderWidth; y: root.height - root.borderWidth; width: root.borderWidth; height: root.borderWidth
        onPosChange: (dx, dy) => root.resize(false, false, true, true, dx, dy)
    }
}
