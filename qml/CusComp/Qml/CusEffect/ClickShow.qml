import QtQuick 2.15

// Draws a fading ring where a mouse button was pressed on view (an object with the signal
// mousePressed(x, y, button)); show(x, y, button) draws one directly.
Item {
    id: root

    property var view: null
    property int maxRadius: 60
    property int ringDuration: 400

    anchors.fill: parent

    function colorFor(button) {
        switch (button) {
        case Qt.LeftButton: return "dodgerblue";
        case Qt.MiddleButton: return "green";
        case Qt.RightButton: return "orangered";
        case Qt.ExtraButton1: return "grey";
        case Qt.ExtraButton2: return "blueviolet";
        default: return "dodgerblue";
        }
    }

    function show(x, y, button) {
        return ring.createObject(root, { cx: x, cy: y, ringColor: colorFor(button) });
    }

    Connections {
        target: root.view
        ignoreUnknownSignals: true
        function onMousePressed(x, y, button) { root.show(x, y, button); }
    }

    Component {
        id: ring
        Rectangle {
            id: circle
            property real cx: 0
            property real cy: 0
            property real r: 1
            property color ringColor: "dodgerblue"
            x: cx - r
            y: cy - r
            width: r * 2
            height: r * 2
            radius: r
            color: "transparent"
            border.width: 4
            border.color: ringColor
            ParallelAnimation {
                running: true
                NumberAnimation { target: circle; property: "r"; from: 1; to: root.maxRadius; duration: root.ringDuration }
                NumberAnimation { target: circle; property: "opacity"; from: 1; to: 0; duration: root.ringDuration }
                onFinished: circle.destroy()
            }
        }
    }
}
