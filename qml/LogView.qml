import QtQuick 2.15
import QtQuick.Controls 2.15
import CusComp 1.0
import vexo.zemra.logs 1.0
import "Menu"

// The lines of the Logs pane: a list of every line written, drawn a screenful at a time, so a
// line costs the same however long the log grows. The view follows the end while it is there;
// a user who scrolled up stays where they are until they scroll back down.
// Lines are chosen with the mouse (press, drag, Shift+press) or Ctrl+A and copied with Ctrl+C
// or the context menu. `text` is the whole log, joined by line breaks when it is read.
ListView {
    id: view

    property alias text: lines.text
    readonly property alias lineModel: lines
    // The chosen lines, from the line first pressed to the line the choice ends on; -1 for none.
    property int selectionAnchor: -1
    property int selectionEnd: -1
    readonly property int selectionFirst: Math.min(selectionAnchor, selectionEnd)
    readonly property int selectionLast: Math.max(selectionAnchor, selectionEnd)
    readonly property bool hasSelection: selectionAnchor >= 0 && selectionEnd >= 0
    // True while a move to the end waits for the next turn of the event loop.
    property bool endPending: false

    function append(line) {
        var follow = endPending || count === 0 || atYEnd;
        lines.append(line);
        if (follow) {
            endPending = true;
            Qt.callLater(view.toEnd);
        }
    }
    function toEnd() {
        endPending = false;
        positionViewAtEnd();
    }
    function select(first, last) {
        selectionAnchor = Math.max(-1, Math.min(first, count - 1));
        selectionEnd = Math.max(-1, Math.min(last, count - 1));
    }
    function selectAll() {
        select(0, count - 1);
    }
    function clearSelection() {
        select(-1, -1);
    }
    function selectedText() {
        return hasSelection ? lines.lines(selectionFirst, selectionLast) : "";
    }
    function copySelection() {
        return hasSelection && lines.copyLines(selectionFirst, selectionLast);
    }
    function rowAt(x, y) {
        return indexAt(x + contentX, y + contentY);
    }

    model: LogLinesModel {
        id: lines
        onModelReset: view.clearSelection()
    }
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    activeFocusOnTab: true
    ScrollBar.vertical: ScrollBar {}

    delegate: Label {
        readonly property bool chosen: view.hasSelection && index >= view.selectionFirst && index <= view.selectionLast
        width: view.width - (view.ScrollBar.vertical ? view.ScrollBar.vertical.width : 0)
        text: model.line
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        leftPadding: 4
        rightPadding: 4
        color: chosen ? palette.highlightedText : CusConfig.textColor
        background: Rectangle {
            visible: parent.chosen
            color: palette.highlight
        }
    }

    Keys.onPressed: event => {
        if (event.matches(StandardKey.Copy)) {
            view.copySelection();
            event.accepted = true;
        } else if (event.matches(StandardKey.SelectAll)) {
            view.selectAll();
            event.accepted = true;
        }
    }

    MouseArea {
        anchors.fill: parent
        anchors.rightMargin: view.ScrollBar.vertical ? view.ScrollBar.vertical.width : 0
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        // A drag chooses lines; the wheel and the scroll bar scroll.
        preventStealing: true
        onPressed: mouse => {
            view.forceActiveFocus();
            var row = view.rowAt(mouse.x, mouse.y);
            if (mouse.button === Qt.RightButton) {
                if (row >= 0 && (!view.hasSelection || row < view.selectionFirst || row > view.selectionLast))
                    view.select(row, row);
                menu.popup();
            } else if (row < 0) {
                view.clearSelection();
            } else if ((mouse.modifiers & Qt.ShiftModifier) && view.selectionAnchor >= 0) {
                view.selectionEnd = row;
            } else {
                view.select(row, row);
            }
        }
        onPositionChanged: mouse => {
            if (!(mouse.buttons & Qt.LeftButton) || view.selectionAnchor < 0)
                return;
            var row = view.rowAt(mouse.x, Math.max(0, Math.min(mouse.y, view.height - 1)));
            if (row >= 0)
                view.selectionEnd = row;
        }
    }

    ZemraMenu {
        id: menu
        objectName: "logMenu"
        Action {
            objectName: "logCopy"
            text: "Copy"
            enabled: view.hasSelection
            onTriggered: view.copySelection()
        }
        Action {
            objectName: "logSelectAll"
            text: "Select All"
            enabled: view.count > 0
            onTriggered: view.selectAll()
        }
    }
}
