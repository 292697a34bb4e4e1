import QtQuick 2.15

// A ring of dots that turns while running; it fades in and out as running changes.
Item {
    id: root
    property color busyColor: "#008b8b"
    property int busyRadius: 5
    property int busyCount: 6
    property int durationPerCycle: 1500
    property bool running: true

    width: 64
    height: 64
    opacity: running ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 250 } }

    Item {
        id: ring
        objectName: "ring"
        anchors.fill: parent
        Repeater {
            model: root.busyCount
            Rectangle {
                readonly property real angle: 2 * Math.PI * index / root.busyCount
                readonly property real orbit: Math.min(root.width, root.height) / 2 - root.busyRadius
                x: root.width / 2 + orbit * Math.cos(angle) - root.busyRadius
                y: root.height / 2 + orbit * Math.sin(angle) - root.busyRadius
                width: root.busyRadius * 2
                height: width
                radius: root.busyRadius
                color: root.busyColor
                opacity: 0.35 + 0.65 * (index + 1) / root.busyCount
            }
        }
        NumberAnimation on rotation {
            from: 0
            to: 360
            duration: root.durationPerCycle
            loops: Animation.Infinite
            running: root.visible && root.running
        }
    }
}
