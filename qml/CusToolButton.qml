import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15

// A picture button of the header toolbar.
Rectangle {
    id: control

    property string imgSource: ""
    property string toolTipText: ""
    property color disableColor: "gray"
    property color normalColor: "transparent"
    property color hoverColor: "#5855AC"
    property color pressedColor: "gray"
    property alias mArea: mouseArea

    signal clickEvent

    width: Screen.width * 0.0163
    height: Screen.height * 0.0283
    color: enabled ? "transparent" : disableColor

    function paint(c) {
        control.color = c;
        toolButton.background.color = c;
    }

    ToolButton {
        id: toolButton
        anchors.centerIn: parent
        width: Screen.width * 0.0123
        height: Screen.height * 0.0231
        padding: 0
        enabled: control.enabled
        contentItem: Image {
            source: control.imgSource
            fillMode: Image.PreserveAspectFit
            sourceSize.width: width
            sourceSize.height: height
        }
        background: Rectangle {
            implicitWidth: control.width
            implicitHeight: control.height
            anchors.centerIn: parent
            color: "transparent"

            ToolTip {
                visible: control.toolTipText !== "" && mouseArea.containsMouse
                delay: 300
                timeout: 1500
                text: control.toolTipText
            }

            MouseArea {
                id: mouseArea
                anchors.fill: parent
                hoverEnabled: true
                enabled: control.enabled
                onEntered: control.paint(control.hoverColor)
                onExited: control.paint(control.normalColor)
                onPressed: control.paint(control.pressedColor)
                onReleased: control.paint(control.hoverColor)
                onClicked: control.clickEvent()
            }
        }
    }
}
