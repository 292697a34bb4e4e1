import QtQuick 2.15

// The stand-in content of a demo pane: a label on the pane's background.
Rectangle {
    property alias label: text.text

    color: "#252526"

    Text {
        id: text

        anchors.fill: parent
        anchors.margins: 8
        color: "#d0d0d0"
        font.pixelSize: 13
        wrapMode: Text.WordWrap
    }
}
