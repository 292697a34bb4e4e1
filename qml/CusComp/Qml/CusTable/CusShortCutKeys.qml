import QtQuick 2.15

// Which modifier keys are held: set on their press, cleared on their release.
QtObject {
    property bool ctrlHeld: false
    property bool shiftHeld: false

    function keyPressed(event) {
        if (event.key === Qt.Key_Control)
            ctrlHeld = true
        else if (event.key === Qt.Key_Shift)
            shiftHeld = true
    }
    function keyReleased(event) {
        if (event.key === Qt.Key_Control)
            ctrlHeld = false
        else if (event.key === Qt.Key_Shift)
            shiftHeld = false
    }
}
