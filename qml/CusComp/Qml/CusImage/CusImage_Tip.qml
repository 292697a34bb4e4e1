import QtQuick 2.15
import CusComp 1.0

// A CusImage that shows a tool tip while the mouse is over it.
CusImage {
    id: root

    property string tipText: ""
    property bool tipVisible: containsMouse && tipText !== ""
    property int tipDelay: 500
    property int tipTimeout: -1
    readonly property alias containsMouse: area.containsMouse
    readonly property alias containsPress: area.containsPress

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
    }

    BasicTooltip {
        text: root.tipText
        visible: root.tipVisible
        delay: root.tipDelay
        timeout: root.tipTimeout
    }
}
