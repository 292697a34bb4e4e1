import QtQuick 2.15
import QtQuick.Shapes 1.15
import CusComp 1.0

// A bordered box with a triangle pointer on one side.
// trianglePos: 0 left, 1 right, 2 top, 3 bottom; the pointer stands at triangleX (top and
// bottom sides) or triangleY (left and right sides), the middle of the side by default.
Item {
    id: root

    property color color: CusConfig.backgroundColor
    property color borderColor: CusConfig.controlBorderColor
    property real borderWidth: 1
    property int trangleWidth: 16
    property int trianglePos: 3
    property real triangleX: width / 2
    property real triangleY: height / 2
    readonly property real triangleHeight: trangleWidth / 2

    // The outline: the box less the pointer's depth on its side, with the pointer in it.
    readonly property var outline: {
        const t = triangleHeight, hw = trangleWidth / 2;
        const l = trianglePos === 0 ? t : 0, r = width - (trianglePos === 1 ? t : 0);
        const tp = trianglePos === 2 ? t : 0, b = height - (trianglePos === 3 ? t : 0);
        const cx = Math.max(l + hw, Math.min(r - hw, triangleX));
        const cy = Math.max(tp + hw, Math.min(b - hw, triangleY));
        const pts = [Qt.point(l, tp)];
        if (trianglePos === 2)
            pts.push(Qt.point(cx - hw, tp), Qt.point(cx, 0), Qt.point(cx + hw, tp));
        pts.push(Qt.point(r, tp));
        if (trianglePos === 1)
            pts.push(Qt.point(r, cy - hw), Qt.point(width, cy), Qt.point(r, cy + hw));
        pts.push(Qt.point(r, b));
        if (trianglePos === 3)
            pts.push(Qt.point(cx + hw, b), Qt.point(cx, height), Qt.point(cx - hw, b));
        pts.push(Qt.point(l, b));
        if (trianglePos === 0)
            pts.push(Qt.point(l, cy + hw), Qt.point(0, cy), Qt.point(l, cy - hw));
        pts.push(Qt.point(l, tp));
        return pts;
    }

    Shape {
        anchors.fill: parent
        ShapePath {
            fillColor: root.color
            strokeColor: root.borderWidth > 0 ? root.borderColor : "transparent"
            strokeWidth: root.borderWidth
            joinStyle: ShapePath.MiterJoin
            PathPolyline { path: root.outline }
        }
    }
}
