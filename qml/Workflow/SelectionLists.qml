import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Window 2.15
import CusComp 1.0
import "../Js/ZemraUtil.js" as ZemraUtil

// The one two-list selection of the window: a left list of every item another part fills, a
// right list of the chosen ones, a Find field and button over each list, a middle column with
// "Clear", "<-" and "->", a counter under each list and a busy indicator over each.
//
// The pages that host it only name things; every difference between them is a property here:
//   nameRole, idRole   roles of a row; with an idRole a row matches a master entry only when
//                      both name and id are equal (otherwise by name)
//   localeSort         false: the names' own order (UTF-16 code units); true: a locale-aware
//                      comparison of the names
//   heading, rightHeading, noun, messageTitle, showNoData, horizontalScroll,
//   focusLeftAfterFill, hideLeftIndicatorOnFill
//   leftModel, rightModel   the two ListModels (the page's own unless the host gives its own)
//   callback           function (rightCount, type) of the host, type "right", "left" or "clear"
//
// The host adds names with append(name, id) and shows them with sortAndAppend(). The master copy
// (`master`, entries {name, id}) is the sorted list of everything received; `chosen` (entries
// {index, name, id}, index being the master position) is the right list in master order. The
// left list stays in master order through every move.
Item {
    id: lists

    property string nameRole: "FootPrintName"
    property string idRole: ""
    property bool localeSort: false
    property string heading: "Footprint Selection"
    property string rightHeading: ""
    property string noun: "footprints"
    property string messageTitle: "Zemra"
    property bool showNoData: false
    property bool horizontalScroll: true
    property bool focusLeftAfterFill: false
    property bool hideLeftIndicatorOnFill: false
    // The texts under the two busy indicators.
    property string leftBusyText: "Loading..."
    property string rightBusyText: "Loading..."
    property var callback: null

    property ListModel leftModel: ownLeft
    property ListModel rightModel: ownRight

    property var master: []
    property var chosen: []

    property alias leftIndicator: leftPane.busy
    property alias rightIndicator: rightPane.busy
    property alias leftFindField: leftPane.findField
    property alias rightFindField: rightPane.findField
    property alias leftList: leftPane.view
    property alias rightList: rightPane.view
    property alias messageBox: findMessage

    // Mirrors of the left list ({name, id, pos}) and the checked rows of each list (row -> true),
    // kept with the models, so finds and moves never read rows back out of a model.
    property var leftRows: []
    property var leftChecked: ({})
    property var rightChecked: ({})
    // master key -> first master position (a plain object: the engine's Map looks keys up one by
    // one, which a list of thousands cannot afford)
    property var firstPos: Object.create(null)

    ListModel {
        id: ownLeft
    }
    ListModel {
        id: ownRight
    }

    // ---- Filling -----------------------------------------------------------------------------

    function append(name, id) {
        master.push({
            "name": "" + name,
            "id": id === undefined ? null : id
        });
    }

    function keyOf(name, id) {
        return idRole === "" ? "" + name : name + "\n" + id;
    }

    function rowOf(name, id) {
        var row = {};
        row[nameRole] = name;
        if (idRole !== "")
            row[idRole] = id;
        row.checked = false;
        return row;
    }

    function sortMaster() {
        var list;
        if (localeSort) {
            list = master.slice();
            list.sort(function (a, b) {
                return a.name.localeCompare(b.name);
            });
        } else if (idRole === "") {
            // Names alone: the engine's own sort of strings (UTF-16 code units), without a
            // comparison function called back for every pair.
            var names = master.map(e => e.name);
            names.sort();
            list = names.map(n => ({
                        "name": n,
                        "id": null
                    }));
        } else {
            list = master.slice();
            list.sort(function (a, b) {
                return a.name < b.name ? -1 : (a.name > b.name ? 1 : 0);
            });
        }
        var positions = Object.create(null);
        for (var i = 0; i < list.length; ++i) {
            var key = keyOf(list[i].name, list[i].id);
            if (positions[key] === undefined)
                positions[key] = i;
        }
        firstPos = positions;
        master = list;
    }

    // The left list from the whole master copy, in master order.
    function fillLeftFromMaster() {
        var mirror = new Array(master.length);
        var rows = new Array(master.length);
        for (var i = 0; i < master.length; ++i) {
            mirror[i] = {
                "name": master[i].name,
                "id": master[i].id,
                "pos": i
            };
            rows[i] = rowOf(master[i].name, master[i].id);
        }
        leftModel.clear();
        if (rows.length > 0)
            leftModel.append(rows);
        leftRows = mirror;
        leftChecked = {};
    }

    function sortAndAppend() {
        sortMaster();
        fillLeftFromMaster();
        if (hideLeftIndicatorOnFill)
            leftIndicator.visible = false;
        if (focusLeftAfterFill)
            leftList.forceActiveFocus();
    }

    // Empties everything: master copy, chosen items, both lists and both find fields.
    function clear() {
        master = [];
        firstPos = Object.create(null);
        chosen = [];
        leftRows = [];
        leftChecked = {};
        rightChecked = {};
        leftModel.clear();
        rightModel.clear();
        leftFindField.text = "";
        rightFindField.text = "";
    }

    function notify(type) {
        if (typeof callback === "function")
            callback(rightModel.count, type);
    }

    // ---- Checking rows -----------------------------------------------------------------------

    function modelOf(side) {
        return side === "left" ? leftModel : rightModel;
    }
    function viewOf(side) {
        return side === "left" ? leftList : rightList;
    }
    function checkedOf(side) {
        return side === "left" ? leftChecked : rightChecked;
    }

    function setChecked(side, row, value) {
        var model = modelOf(side);
        if (row < 0 || row >= model.count)
            return;
        var marks = checkedOf(side);
        if (value)
            marks[row] = true;
        else
            delete marks[row];
        model.setProperty(row, "checked", value);
    }

    function isChecked(side, row) {
        return checkedOf(side)[row] === true;
    }

    // A click, Enter or Shift+arrow: the row changes its check, becomes current and its list
    // takes the focus.
    function toggle(side, row) {
        setChecked(side, row, !isChecked(side, row));
        var view = viewOf(side);
        view.currentIndex = row;
        view.forceActiveFocus();
    }

    function uncheckAll(side) {
        var marks = checkedOf(side);
        var rows = Object.keys(marks).map(Number).sort(function (a, b) {
            return b - a;
        });
        var model = modelOf(side);
        for (var i = 0; i < rows.length; ++i)
            model.setProperty(rows[i], "checked", false);
        if (side === "left")
            leftChecked = {};
        else
            rightChecked = {};
    }

    // ---- Find --------------------------------------------------------------------------------

    // Checks the rows of one list whose name is the text, or begins with it when the text ends
    // with "*"; the last match becomes current. Returns how many rows matched (-1 for "*" alone).
    function find(side, text) {
        uncheckAll(side);
        var names = side === "left" ? leftRows : chosen;
        var view = viewOf(side);
        var prefix = text;
        var byPrefix = text.length > 0 && text.charAt(text.length - 1) === "*";
        if (byPrefix) {
            prefix = text.substring(0, text.length - 1);
            if (prefix === "")
                return -1;
        }
        var found = 0;
        var last = -1;
        for (var i = 0; i < names.length; ++i) {
            var name = names[i].name;
            if (byPrefix ? name.startsWith(prefix) : name === text) {
                setChecked(side, i, true);
                last = i;
                ++found;
            }
        }
        // Each match becomes current in turn: the last one stays so.
        if (last >= 0)
            view.currentIndex = last;
        if (found === 0) {
            var typed = ZemraUtil.plainText(byPrefix ? prefix : text);
            ZemraUtil.showMessage(findMessage, null, "Searched item '" + typed + (byPrefix ? "' is not found." : "' is not found"), "", StandardIcon.Information);
        }
        return found;
    }

    // ---- Moves -------------------------------------------------------------------------------

    function positionOf(name, id) {
        var p = firstPos[keyOf(name, id)];
        return p === undefined ? -1 : p;
    }

    // Removes the given rows (ascending) from a model, by runs from the end.
    function removeRows(model, rows) {
        var i = rows.length - 1;
        while (i >= 0) {
            var end = rows[i];
            var start = end;
            while (i > 0 && rows[i - 1] === start - 1) {
                --i;
                --start;
            }
            model.remove(start, end - start + 1);
            --i;
        }
    }

    function rebuildRight() {
        var rows = new Array(chosen.length);
        for (var i = 0; i < chosen.length; ++i)
            rows[i] = rowOf(chosen[i].name, chosen[i].id);
        rightModel.clear();
        if (rows.length > 0)
            rightModel.append(rows);
        rightChecked = {};
    }

    // "->": the checked rows of the left list join the chosen items, in master order.
    function moveRight() {
        var rows = Object.keys(leftChecked).map(Number).sort(function (a, b) {
            return a - b;
        });
        var added = [];
        var keep = [];
        var r = 0;
        for (var i = 0; i < leftRows.length; ++i) {
            if (r < rows.length && rows[r] === i) {
                ++r;
                added.push({
                    "index": positionOf(leftRows[i].name, leftRows[i].id),
                    "name": leftRows[i].name,
                    "id": leftRows[i].id
                });
            } else {
                keep.push(leftRows[i]);
            }
        }
        if (added.length > 0) {
            removeRows(leftModel, rows);
            leftRows = keep;
            leftChecked = {};
            chosen = mergeByPosition(chosen, added, "index", false);
            rebuildRight();
        }
        notify("right");
        rightList.forceActiveFocus();
    }

    // Chooses the entries given ({name, id}) again, as "->" does: each left row of an entry's id
    // (of its name when the rows have no id) joins the chosen items. How many rows joined.
    function chooseAgain(entries) {
        uncheckAll("left");
        var wanted = Object.create(null);
        entries.forEach(e => wanted[idRole === "" ? "" + e.name : "" + e.id] = true);
        var found = 0;
        for (var i = 0; i < leftRows.length; ++i) {
            if (wanted[idRole === "" ? leftRows[i].name : "" + leftRows[i].id] === true) {
                setChecked("left", i, true);
                ++found;
            }
        }
        if (found > 0)
            moveRight();
        return found;
    }

    // "<-": the checked rows of the right list go back to the left list, each just below the
    // nearest entry before it in master order that is on the left (at the top when none is).
    function moveLeft() {
        var rows = Object.keys(rightChecked).map(Number).sort(function (a, b) {
            return a - b;
        });
        var back = [];
        var keep = [];
        var r = 0;
        for (var i = 0; i < chosen.length; ++i) {
            if (r < rows.length && rows[r] === i) {
                ++r;
                back.push({
                    "name": chosen[i].name,
                    "id": chosen[i].id,
                    "pos": positionOf(chosen[i].name, chosen[i].id)
                });
            } else {
                keep.push(chosen[i]);
            }
        }
        if (back.length > 0) {
            removeRows(rightModel, rows);
            chosen = keep;
            rightChecked = {};
            var merged = mergeByPosition(leftRows, back, "pos", true);
            // The returning rows go in at their final places, top first; the left rows keep
            // their checks at their new places.
            back.forEach(e => e.returning = true);
            var marks = {};
            var old = 0;
            for (var k = 0; k < merged.length; ++k) {
                if (merged[k].returning === true) {
                    delete merged[k].returning;
                    leftModel.insert(k, rowOf(merged[k].name, merged[k].id));
                } else {
                    if (leftChecked[old] === true)
                        marks[k] = true;
                    ++old;
                }
            }
            leftRows = merged;
            leftChecked = marks;
        }
        notify("left");
        leftList.forceActiveFocus();
    }

    // Merges `extra` into `base` (both ordered by `key` ascending); with `extraFirst` an extra
    // entry goes before base entries of the same key, otherwise after them.
    function mergeByPosition(base, extra, key, extraFirst) {
        var sortedExtra = extra.slice();
        // A stable sort: equal keys keep their order.
        sortedExtra = sortedExtra.map(function (e, n) {
            return [e, n];
        }).sort(function (a, b) {
            return a[0][key] - b[0][key] || a[1] - b[1];
        }).map(function (p) {
            return p[0];
        });
        var out = [];
        var i = 0;
        var j = 0;
        while (i < base.length || j < sortedExtra.length) {
            if (j >= sortedExtra.length) {
                out.push(base[i++]);
            } else if (i >= base.length) {
                out.push(sortedExtra[j++]);
            } else {
                var takeExtra = extraFirst ? sortedExtra[j][key] <= base[i][key] : sortedExtra[j][key] < base[i][key];
                out.push(takeExtra ? sortedExtra[j++] : base[i++]);
            }
        }
        return out;
    }

    // "Clear": both lists, the chosen items and the find fields emptied, the left list refilled
    // from the master copy.
    function clearSelection() {
        chosen = [];
        rightModel.clear();
        rightChecked = {};
        leftFindField.text = "";
        rightFindField.text = "";
        fillLeftFromMaster();
        notify("clear");
        leftList.forceActiveFocus();
    }

    // ---- View --------------------------------------------------------------------------------

    MessageDialog {
        id: findMessage
        title: lists.messageTitle
        icon: StandardIcon.Information
        standardButtons: StandardButton.Ok
        onVisibleChanged: {
            if (!visible)
                text = "";
        }
    }

    component ListPane: Item {
        id: pane
        property string side: "left"
        property string title: ""
        property ListModel rows: null
        property alias view: listView
        property alias findField: findField
        property alias busy: busy
        property string counterText: ""
        property string busyText: ""

        CusLabel {
            id: titleLabel
            anchors.left: parent.left
            anchors.top: parent.top
            height: pane.title === "" ? 0 : implicitHeight
            visible: pane.title !== ""
            text: pane.title
            font.bold: true
        }
        Row {
            id: findRow
            anchors.top: titleLabel.bottom
            anchors.topMargin: pane.title === "" ? 0 : 4
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 4
            CusTextField {
                id: findField
                objectName: pane.side + "FindField"
                width: parent.width - findButton.width - parent.spacing
                onAccepted: {
                    if (text !== "")
                        lists.find(pane.side, text);
                }
            }
            CusButton {
                id: findButton
                objectName: pane.side + "FindButton"
                text: "Find"
                width: Math.max(60, implicitWidth)
                height: findField.height
                enabled: findField.text !== ""
                onClicked: lists.find(pane.side, findField.text)
            }
        }
        Rectangle {
            id: frame
            anchors.top: findRow.bottom
            anchors.topMargin: 4
            anchors.bottom: counter.top
            anchors.bottomMargin: 4
            anchors.left: parent.left
            anchors.right: parent.right
            color: "transparent"
            border.color: CusConfig.controlBorderColor
            ListView {
                id: listView
                objectName: pane.side + "List"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: pane.rows
                boundsBehavior: Flickable.StopAtBounds
                highlightMoveDuration: 0
                contentWidth: lists.horizontalScroll ? Math.max(width, widest) : width
                flickableDirection: lists.horizontalScroll ? Flickable.AutoFlickIfNeeded : Flickable.VerticalFlick
                property real widest: width
                ScrollBar.vertical: CusScrollBar {}
                ScrollBar.horizontal: CusScrollBar {
                    visible: lists.horizontalScroll
                }
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        lists.toggle(pane.side, currentIndex);
                        event.accepted = true;
                    } else if ((event.modifiers & Qt.ShiftModifier) && (event.key === Qt.Key_Down || event.key === Qt.Key_Up)) {
                        lists.toggle(pane.side, currentIndex);
                        if (event.key === Qt.Key_Down)
                            incrementCurrentIndex();
                        else
                            decrementCurrentIndex();
                        event.accepted = true;
                    }
                }
                delegate: Rectangle {
                    id: rowItem
                    width: Math.max(listView.width, rowCheck.implicitWidth)
                    height: CusConfig.fixedHeight
                    color: model.checked ? CusConfig.rowColor_checked : (rowMouse.containsMouse ? CusConfig.rowColor_hovered : "transparent")
                    border.width: ListView.isCurrentItem ? 1 : 0
                    border.color: CusConfig.textColor
                    Component.onCompleted: {
                        if (lists.horizontalScroll && rowCheck.implicitWidth > listView.widest)
                            listView.widest = rowCheck.implicitWidth;
                    }
                    CusCheckBox {
                        id: rowCheck
                        anchors.verticalCenter: parent.verticalCenter
                        x: 4
                        text: model[lists.nameRole] === undefined ? "" : model[lists.nameRole]
                        checked: model.checked
                        focusPolicy: Qt.NoFocus
                    }
                    MouseArea {
                        id: rowMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: lists.toggle(pane.side, index)
                    }
                }
            }
            CusLabel {
                anchors.centerIn: parent
                visible: lists.showNoData && pane.rows !== null && pane.rows.count === 0
                text: "No Data"
            }
            Column {
                id: busy
                objectName: pane.side + "Busy"
                anchors.centerIn: parent
                visible: false
                spacing: 6
                CusBusyIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    busyColor: "#38a9e4"
                    running: busy.visible
                }
                BasicText {
                    objectName: pane.side + "BusyText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: pane.busyText
                    // Names and reasons read as they were written.
                    textFormat: Text.PlainText
                    font.bold: true
                }
            }
        }
        CusLabel {
            id: counter
            objectName: pane.side + "Counter"
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            text: pane.counterText
        }
    }

    CusLabel {
        id: headingLabel
        objectName: "selectionHeading"
        anchors.top: parent.top
        anchors.left: parent.left
        text: lists.heading
        font.bold: true
        height: implicitHeight
    }

    ListPane {
        id: leftPane
        side: "left"
        rows: lists.leftModel
        anchors.top: headingLabel.bottom
        anchors.topMargin: 6
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: parent.width * 0.45
        counterText: "Total " + (lists.leftModel ? lists.leftModel.count : 0) + " " + lists.noun
        busyText: lists.leftBusyText
    }

    Column {
        id: middle
        anchors.left: leftPane.right
        anchors.verticalCenter: leftPane.verticalCenter
        width: parent.width * 0.10
        spacing: 8
        CusButton {
            objectName: "clearButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width * 0.8
            text: "Clear"
            onClicked: lists.clearSelection()
        }
        CusButton {
            objectName: "moveLeftButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width * 0.8
            text: "<-"
            onClicked: lists.moveLeft()
        }
        CusButton {
            objectName: "moveRightButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width * 0.8
            text: "->"
            onClicked: lists.moveRight()
        }
    }

    ListPane {
        id: rightPane
        side: "right"
        title: lists.rightHeading
        rows: lists.rightModel
        anchors.top: headingLabel.bottom
        anchors.topMargin: 6
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: parent.width * 0.45
        counterText: "Selected " + (lists.rightModel ? lists.rightModel.count : 0) + " " + lists.noun
        busyText: lists.rightBusyText
    }
}
