import QtQuick 2.15

// Fills its parent, tracks hovering and shows the pointing hand, and passes every mouse event
// on to the control below it.
MouseArea {
    anchors.fill: parent
    hoverEnabled: true
    cursorShape: Qt.PointingHandCursor
    propagateComposedEvents: true
    acceptedButtons: Qt.AllButtons
    onPressed: mouse.accepted = false
    onReleased: mouse.accepted = false
    onClicked: mouse.accepted = false
    onDoubleClicked: mouse.accepted = false
    onPositionChanged: mouse.accepted = false
    onWheel: wheel.accepted = false
}
