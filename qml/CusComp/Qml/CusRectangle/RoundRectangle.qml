import QtQuick 2.15

// A rectangle that rounds only the corners whose flags are set: the others are covered by
// squares of the radius.
Rectangle {
    id: root

    property bool leftTopRound: true
    property bool rightTopRound: true
    property bool leftBottomRound: true
    property bool rightBottomRound: true

    Rectangle {
        visible: !root.leftTopRound && root.radius > 0
        x: 0; y: 0; width: root.radius; height: root.radius
        color: root.color
    }
    Rectangle {
        visible: !root.rightTopRound && root.radius > 0
        x: root.width - width; y: 0; width: root.radius; height: root.radius
        color: root.color
    }
    Rectangle {
        visible: !root.leftBottomRound && root.radius > 0
        x: 0; y: root.height - height; width: root.radius; height: root.radius
        color: root.color
    }
    Rectangle {
        visible: !root.rightBottomRound && root.radius > 0
        x: root.width - width; y: root.height - height; width: root.radius; height: root.radius
        color: root.color
    }
}
