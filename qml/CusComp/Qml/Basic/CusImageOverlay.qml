import QtQuick 2.15
import QtGraphicalEffects 1.15

// An image drawn in one colour: the picture's shape, filled with color.
Item {
    id: root
    property alias source: image.source
    property color color: "white"
    property alias fillMode: image.fillMode
    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight

    Image {
        id: image
        anchors.fill: parent
        visible: false
        smooth: true
        mipmap: true
        fillMode: Image.PreserveAspectFit
    }
    ColorOverlay {
        anchors.fill: image
        source: image
        color: root.color
        cached: false
    }
}
