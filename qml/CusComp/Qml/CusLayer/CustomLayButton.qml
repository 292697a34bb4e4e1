import QtQuick 2.15

// A square button of the layer panel: an image over a text, with a soft shadow.
Item {
    id: root

    property url image_url: ""
    property real imgSizeFactor: 1.0
    property real imgOpacity: 1.0
    property string text: ""
    property color textColor: "black"
    property int textSize: 12
    property bool shadowEnabled: true
    property color unpressedColor: "white"
    property color pressedColor: "gray"
    property real radius: 4
    readonly property alias pressed: area.pressed
    readonly property alias containsMouse: area.containsMouse

    signal clicked()

    width: 50
    height: 50

    // The shadow: a grey at half opacity, 95 % of the size, offset towards the bottom right.
    Rectangle {
        visible: root.shadowEnabled
        width: parent.width * 0.95
        height: parent.height * 0.95
        x: parent.width * 0.05 + 1
        y: parent.height * 0.05 + 2
        radius: root.radius
        color: "grey"
        opacity: 0.5
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: root.radius
        color: area.pressed ? root.pressedColor : root.unpressedColor
        border.width: 1
        border.color: Qt.darker(color, 1.2)

        Image {
            id: img
            anchors.horizontalCenter: parent.horizontalCenter
            y: (parent.height - height - (label.text !== "" ? label.height : 0)) / 2
            width: parent.width * 0.6 * root.imgSizeFactor
            height: width
            source: root.image_url
            opacity: root.imgOpacity
            fillMode: Image.PreserveAspectFit
            visible: root.image_url.toString() !== ""
        }
        Text {
            id: label
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 2
            width: parent.width - 4
            text: root.text
            color: root.textColor
            font.pixelSize: root.textSize
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
}
