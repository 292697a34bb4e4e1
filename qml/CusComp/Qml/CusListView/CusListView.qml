import QtQuick 2.15
import QtQuick.Controls 2.15
import CusComp 1.0

// A list over a selection model (the tables' model contract): the owner calls doPress,
// doPositionChanged and doRelease from the signals, as with CusTableView.
ListView {
    id: view

    property string noDataText: qsTr("No Data") + CusConfig.transString
    property bool shiftHeld: false
    property bool ctrlHeld: false
    readonly property int shownCount: model && model.visibledCount !== undefined ? model.visibledCount : count

    signal pressed(real mouseX, real mouseY)
    signal released()
    signal positionChanged(real mouseX, real mouseY)
    signal doubleClicked(real mouseX, real mouseY)

    clip: true
    focus: true
    boundsBehavior: Flickable.StopAtBounds

    function rowAt(mouseX, mouseY) {
        return indexAt(mouseX + contentX, mouseY + contentY);
    }
    function outRange(mouseY) {
        return contentHeight < height && mouseY + contentY > contentHeight;
    }
    function doPress(mouseX, mouseY) {
        if (model && model.doPress)
            model.doPress(rowAt(mouseX, mouseY), shiftHeld, ctrlHeld, outRange(mouseY));
    }
    function doPositionChanged(mouseX, mouseY) {
        if (model && model.doMove)
            model.doMove(rowAt(mouseX, mouseY), outRange(mouseY));
    }
    function doRelease() {
        if (model && model.doRelease)
            model.doRelease();
    }

    Keys.onPressed: (event) => {
        shiftHeld = (event.modifiers & Qt.ShiftModifier) !== 0;
        ctrlHeld = (event.modifiers & Qt.ControlModifier) !== 0;
        if (event.key === Qt.Key_Escape && model && model.deselectAll) {
            model.deselectAll();
            event.accepted = true;
        } else if (event.key === Qt.Key_A && ctrlHeld && model && model.selectAll) {
            model.selectAll();
            event.accepted = true;
        }
    }
    Keys.onReleased: (event) => {
        shiftHeld = (event.modifiers & Qt.ShiftModifier) !== 0;
        ctrlHeld = (event.modifiers & Qt.ControlModifier) !== 0;
    }

    ScrollBar.vertical: CusScrollBar { }

    MouseArea {
        parent: view
        anchors.fill: parent
        anchors.rightMargin: CusConfig.scrollBarSize
        z: 1
        acceptedButtons: Qt.LeftButton
        onPressed: (mouse) => {
            view.forceActiveFocus();
            view.shiftHeld = (mouse.modifiers & Qt.ShiftModifier) !== 0;
            view.ctrlHeld = (mouse.modifiers & Qt.ControlModifier) !== 0;
            view.pressed(mouse.x, mouse.y);
        }
        onReleased: view.released()
        onPositionChanged: (mouse) => view.positionChanged(mouse.x, mouse.y)
        onDoubleClicked: (mouse) => view.doubleClicked(mouse.x, mouse.y)
        onWheel: (wheel) => {
            const step = CusConfig.fixedHeight * 3;
            const maxY = Math.max(0, view.contentHeight - view.height);
            view.contentY = Math.max(0, Math.min(maxY, view.contentY - Math.sign(wheel.angleDelta.y) * step));
        }
    }

    BasicText {
        parent: view
        anchors.horizontalCenter: parent.horizontalCenter
        y: 10
        text: view.noDataText
        visible: view.shownCount <= 0
    }
}
