import QtQuick 2.15
import QtQuick.Window 2.15
import CusComp 1.0

// Counts the window's frames and shows "FPS " and the count of the last second.
Item {
    id: root

    property int frameCount: 0
    property int fps: 0

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Connections {
        target: root.Window.window
        function onFrameSwapped() { root.frameCount += 1; }
    }
    Timer {
        interval: 1000
        repeat: true
        running: root.visible
        onTriggered: {
            root.fps = root.frameCount;
            root.frameCount = 0;
        }
    }
    // Keeps frames coming while shown, so the count measures what the window can draw.
    Rectangle {
        width: 1
        height: 1
        color: "transparent"
        NumberAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite; running: root.visible }
    }
    Text {
        id: label
        text: "FPS " + root.fps
        color: "#f7e08c"
        font.family: CusConfig.fontFamily
        font.pixelSize: CusConfig.fontPixel
    }
}
