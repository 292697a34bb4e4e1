import QtQuick 2.15
import QtQuick.Controls 2.15
import CusComp 1.0

// The content of the Home Page dock.
Pane {
    property var dockGroup: null
    background: Rectangle {
        color: CusConfig.backgroundColor
    }
    Label {
        anchors.centerIn: parent
        text: "Zemra 2023.1"
        font.pixelSize: 100
        color: "grey"
    }
}
