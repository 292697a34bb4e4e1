import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15

// A toolbar button: a picture centred in a small box that takes hoverColor under the mouse,
// pressedColor while pressed, and disableColor while disabled. A click emits clickEvent().
Rectangle {
    id: root

    property string imgSource: ""
    property string toolTipText: ""
    property color disableColor: "gray"
    property color normalColor: "transparent"
    property color hoverColor: "#5855AC"
    property color pressedColor: "gray"
    property color stateColor: normalColor
    property alias mArea: area

    signal clickEvent()

    width: Screen.width * 0.0163
    height: Screen.height * 0.0283
    color: enabled ? stateColor : disableColor
    onEnabledChanged: stateColor = normalColor

    ToolButton {
        id: button
        anchors.centerIn: parent
        width: Screen.width * 0.0123
        height: Screen.height * 0.0231
        padding: 0
        enabled: root.enabled
        focusPolicy: Qt.NoFocus

        contentItem: Image {
            source: root.imgSource
            fillMode: Image.PreserveAspectFit
            sourceSize.width: width
            sourceSize.height: height
            opacity: root.enabled ? 1 : 0.5
        }

        background: Rectangle {
            anchors.centerIn: parent
            width: root.width
            height: root.height
            color: root.enabled ? root.stateColor : root.disableColor

            ToolTip {
                text: root.toolTipText
                visible: area.containsMouse && root.toolTipText !== ""
                delay: 300
                timeout: 1500
            }

            MouseArea {
                id: area
                anchors.fill: parent
                hoverEnabled: true
                enabled: root.enabled
                onEntered: root.stateColor = root.hoverColor
                onExited: root.stateColor = root.normalColor
                onPressed: root.stateColor = root.pressedColor
                onReleased: root.stateColor = containsMouse ? root.hoverColor : root.normalColor
                onClicked: root.clickEvent()
            }
        }
    }
}
