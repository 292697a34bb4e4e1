import QtQuick 2.15
import QtQuick.Shapes 1.15

// A rectangle drawn as a shape path; each corner flagged round is an arc of radius.
Shape {
    id: root

    property color color: "red"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real radius: 8
    property bool leftTopRound: true
    property bool rightTopRound: true
    property bool leftBottomRound: true
    property bool rightBottomRound: true
    readonly property real r: Math.max(0, Math.min(radius, width / 2, height / 2))

    ShapePath {
        fillColor: root.color
        strokeColor: root.borderWidth > 0 ? root.borderColor : "transparent"
        strokeWidth: root.borderWidth
        startX: root.leftTopRound ? root.r : 0
        startY: 0
        PathLine { x: root.width - (root.rightTopRound ? root.r : 0); y: 0 }
        PathArc {
            x: root.width; y: root.rightTopRound ? root.r : 0
            radiusX: root.r; radiusY: root.r
        }
        PathLine { x: root.width; y: root.height - (root.rightBottomRound ? root.r : 0) }
        PathArc {
            x: root.width - (root.rightBottomRound ? root.r : 0); y: root.height
            radiusX: root.r; radiusY: root.r
        }
        PathLine { x: root.leftBottomRound ? root.r : 0; y: root.height }
        PathArc {
            x: 0; y: root.height - (root.leftBottomRound ? root.r : 0)
            radiusX: root.r; radiusY: root.r
        }
        PathLine { x: 0; y: root.leftTopRound ? root.r : 0 }
        PathArc {
            x: root.leftTopRound ? root.r : 0; y: 0
            radiusX: root.r; radiusY: root.r
        }
    }
}
