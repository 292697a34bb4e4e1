import QtQuick 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Window 2.15
import CusComp 1.0
import vexo.zemra.fpsync 1.0
import vexo.zemra.pssync 1.0
import "../Js/ZemraUtil.js" as ZemraUtil

// One page of the sync dialog: the project's downloaded and uploaded items of one kind beside
// the master's active revision. The user marks items "Ready For Sync" (one by one or all) or
// waives them ("Do Not Participate"); "Ok" downloads each ready item once. Marks name their
// item (name and master version), not a row, so a search or reload moves nothing; a mark lives as
// long as the list read again shows its item out of sync. Ok sends only the marks the list shows:
// those the search hides are kept for later, said beside Ok and in the verdict. An item whose
// sync failed for a passing reason (a busy master, a lost connection) stays marked; one refused
// for good loses its mark.
Item {
    id: page

    // "Footprint" or "Padstack".
    property string kind: "Footprint"
    property var model: null
    property int delay: 1000
    property var msgBox: ownBox
    // The record chosen last ({name, version, status}), null when none.
    property var selected: null
    // Items marked "Ready For Sync" (each once) and items waived.
    property var readyList: []
    property var doNotSyncList: []
    readonly property bool running: batch.running
    readonly property alias table: table
    readonly property string objectPrefix: kind === "Footprint" ? "syncFp" : "syncPds"
    property bool busy: false
    property string busyText: ""

    // The ready items the list holds and its search hides (Ok leaves them for later), read again
    // whenever the marks, the rows or the search change.
    property int searchTurn: 0
    readonly property var hiddenReady: {
        searchTurn;
        return table.hiddenBySearch(readyList, [kind, "MasterDBVersion"], entry => [entry.name, entry.version]);
    }
    readonly property int shownMarks: readyList.length - hiddenReady.length + doNotSyncList.length
    // The hidden items' names when Ok was pressed, for the verdict.
    property var keptAside: []

    signal cancelled

    function successCode() {
        return kind === "Footprint" ? -5 : -10;
    }
    // Reloads the rows; the first call makes the page's model (a test gives its own before), which
    // the table loads as it receives it.
    function refreshTable() {
        if (!model) {
            model = (kind === "Footprint" ? fpModel : psModel).createObject(page);
            return;
        }
        table.reload();
        dropHiddenChoice();
        dropGoneEntries();
        markEntries();
    }
    // After a read of the list: the marks whose items it no longer holds out of sync leave (the
    // master moved on to another revision, or the item was synced meanwhile), so Ok sends only
    // what the list shows marked. A read that failed says nothing of them: they stay.
    function dropGoneEntries() {
        if (table.loadFailure !== "")
            return;
        var held = table.heldKeys([kind, "MasterDBVersion", "Status"]);
        var outOfSync = entry => held[table.keyOf([entry.name, entry.version, "Out of Sync"])] === true;
        readyList = readyList.filter(outOfSync);
        doNotSyncList = doNotSyncList.filter(outOfSync);
    }
    function clear() {
        if (model)
            model.clearAll();
        resetAll();
    }
    function resetAll() {
        selected = null;
        readyList = [];
        doNotSyncList = [];
    }

    function recordOf(row) {
        var obj = table.rowObject(row);
        return obj ? {
            "name": obj[kind],
            "version": obj.MasterDBVersion,
            "status": obj.Status
        } : null;
    }
    function choose(row) {
        var record = recordOf(row);
        if (record)
            selected = record;
        return record !== null;
    }
    // A press on a row chooses it; a Ctrl-click that takes the row out of the highlight leaves
    // no choice of it.
    function press(row) {
        selected = table.pressedRecord(row, recordOf);
    }
    function rowOf(record) {
        return table.findRow([kind, "MasterDBVersion"], [record.name, record.version]);
    }
    function selectedRow() {
        return selected ? rowOf(selected) : -1;
    }
    function dropHiddenChoice() {
        if (selected && selectedRow() < 0)
            selected = null;
    }
    function sameItem(a, b) {
        return a.name === b.name && a.version === b.version;
    }
    function without(list, record) {
        return list.filter(entry => !sameItem(entry, record));
    }
    function setStatus(record, text) {
        var row = rowOf(record);
        if (row < 0)
            return;
        if (kind === "Footprint")
            model.doUpdateFPStatus(row, text);
        else
            model.doUpdatePSStatus(row, text);
    }
    function statusOf(record) {
        var row = rowOf(record);
        return row < 0 ? "" : table.value(row, "Status");
    }
    function markEntries() {
        readyList.forEach(entry => setStatus(entry, "Ready For Sync"));
        doNotSyncList.forEach(entry => setStatus(entry, "Do Not Participate"));
    }
    function entryOf(record) {
        return {
            "name": record.name,
            "version": record.version
        };
    }

    // The WaiveSync box of the chosen record, checked or not.
    function waive(checked) {
        if (!selected || running)
            return false;
        var status = statusOf(selected);
        if (status === "In-Sync" || status === "Not Approved" || status === "")
            return false;
        var entry = entryOf(selected);
        if (checked) {
            if (status === "Do Not Participate")
                return false;
            readyList = without(readyList, entry);
            setStatus(entry, "Do Not Participate");
            doNotSyncList = doNotSyncList.concat([entry]);
        } else {
            if (doNotSyncList.some(e => sameItem(e, entry)))
                setStatus(entry, "Out of Sync");
            doNotSyncList = without(doNotSyncList, entry);
        }
        return true;
    }
    // A press on the WaiveSync cell of a row toggles its box.
    function toggleWaive(row) {
        if (!choose(row))
            return false;
        return waive(statusOf(selected) !== "Do Not Participate");
    }

    function markReady(entry) {
        setStatus(entry, "Ready For Sync");
        if (!readyList.some(e => sameItem(e, entry)))
            readyList = readyList.concat([entry]);
    }
    // "Update Selected": every highlighted item (a Shift-click range, Ctrl-clicked rows), or
    // the item chosen last, that is "Out of Sync". False when none is.
    function updateSelected() {
        if (running)
            return false;
        var marked = 0;
        table.chosenRecords(recordOf, selected).forEach(record => {
                if (statusOf(record) === "Out of Sync") {
                    markReady(entryOf(record));
                    ++marked;
                }
            });
        return marked > 0;
    }
    // "Update All": every shown item that may be synced and is not waived.
    function updateAll() {
        if (!model || running)
            return 0;
        var marked = 0;
        for (var row = 0; row < model.visibledCount; ++row) {
            var record = recordOf(row);
            selected = record;
            if (["Do Not Participate", "In-Sync", "Not Approved"].indexOf(record.status) < 0) {
                markReady(entryOf(record));
                ++marked;
            }
        }
        return marked;
    }

    // "Ok": each ready item the list shows is downloaded again, once; those the search hides wait.
    // Only waivers: nothing to send.
    function send() {
        if (running || shownMarks === 0)
            return false;
        var hidden = hiddenReady;
        var ready = readyList.filter(entry => !hidden.some(e => sameItem(e, entry)));
        var aside = hiddenReady.map(entry => entry.name);
        if (ready.length === 0) {
            showMessage(msgBox, "Sync Library", "Synced Successfully..." + ZemraUtil.hiddenMarksLine(aside), "green", StandardIcon.Information);
            selected = null;
            doNotSyncList = [];
            refreshTable();
            return true;
        }
        if (!batch.run("Sync Library", ready))
            return false;
        keptAside = aside;
        busy = true;
        busyText = "Syncing...";
        return true;
    }
    function sync(item) {
        var r = kind === "Footprint" ? zemraDB.syncDownloadedFpAsMasterFp(item.name, item.version) : zemraDB.syncDownloadedPdsAsMasterPds(item.name, item.version);
        if (r === successCode())
            appendLogAreaMessage(item.name + " - Synced Successfully.");
        else
            appendLogAreaMessage(ZemraUtil.withReason(item.name + " - Synced Failed.", batch.noteFailure(item)));
        return r;
    }
    // The items synced and those refused for good leave the marks; those whose failure may pass,
    // those not tried and those the search hid stay.
    function finish(okItems, failedItems, undoneItems) {
        var leaving = batch.leavingItems(failedItems, undoneItems);
        readyList = readyList.filter(entry => !leaving.some(item => sameItem(item, entry)));
        var verdict = ZemraUtil.batchVerdict("Synced Successfully...", "Synced Failed.", failedItems.map(entry => entry.item.name), undoneItems.map(item => item.name), batch.causes(failedItems), [{
                        "label": "Synced",
                        "names": okItems.map(entry => entry.item.name)
                    }], "Synced in part.");
        if (verdict.ok) {
            selected = null;
            doNotSyncList = [];
        }
        busy = false;
        busyText = "";
        showMessage(msgBox, "Sync Library", verdict.text + ZemraUtil.hiddenMarksLine(keptAside), verdict.colour, verdict.icon);
        keptAside = [];
        refreshTable();
        refreshPdsMain();
    }
    function stop() {
        batch.stop();
    }

    LibraryBatch {
        id: batch
        delay: page.delay
        work: page.sync
        succeeded: code => code === page.successCode()
        onProgress: (index, count, name) => page.busyText = "Syncing... " + index + " of " + count + " " + name
        onDone: (okItems, failedItems, undoneItems) => page.finish(okItems, failedItems, undoneItems)
        onRefused: reason => showMessage(page.msgBox, "Sync Library", reason, "red", StandardIcon.Warning)
    }

    Connections {
        target: page.model
        ignoreUnknownSignals: true
        function onEndSearch() {
            page.dropHiddenChoice();
            // Rows the search shows again show what is chosen for them.
            page.markEntries();
            page.searchTurn += 1;
        }
    }

    MasterTable {
        id: table
        objectPrefix: page.objectPrefix
        width: parent.width
        height: parent.height - buttons.height - 8
        model: page.model
        widths: [0.0001, 0.20, 0.20, 0.25, 0.20, 0.25]
        rowDelegate: syncRow
        onRowPressed: (row, mouseX, mouseY) => {
            if (page.inWaiveCell(mouseX))
                page.toggleWaive(row);
            else
                page.press(row);
        }
        onRowRightPressed: row => page.choose(row)
        onRowDoubleClicked: row => page.choose(row)
    }
    // True when a press at the view's x lies in the WaiveSync column.
    function inWaiveCell(mouseX) {
        var column = table.header.headerRoles.indexOf("WaiveSync") + 1;
        if (column < 1)
            return false;
        var x = mouseX + table.view.contentX;
        return x >= table.header.xList[column] && x < table.header.xList[column] + table.header.widthList[column];
    }

    Component {
        id: syncRow
        CusTableRow {
            id: row
            readonly property int waiveColumn: table.header.headerRoles.indexOf("WaiveSync")
            readonly property string status: dataObj ? dataObj.Status : ""
            width: table.header.totalW
            dataObj: model.display
            widthList: table.header.widthList
            xList: table.header.xList
            // The WaiveSync column shows its box, not the value.
            roles: table.header.headerRoles.map(role => role === "WaiveSync" ? "" : role)
            CusCheckBox {
                objectName: "waive_" + (row.dataObj ? row.dataObj[page.kind] : "")
                x: row.cellX(row.waiveColumn) + 6
                width: 20
                height: row.height
                visible: row.rowVisible && row.waiveColumn >= 0
                enabled: row.status !== "In-Sync" && row.status !== "Not Approved" && !page.running
                checked: row.status === "Do Not Participate"
            }
        }
    }

    HiddenMarksNote {
        objectName: page.objectPrefix + "HiddenMarks"
        anchors.left: parent.left
        anchors.right: buttons.left
        anchors.rightMargin: 8
        anchors.verticalCenter: buttons.verticalCenter
        count: page.hiddenReady.length
        one: "item marked for sync"
        many: "items marked for sync"
    }

    Row {
        id: buttons
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        spacing: 8
        CusButton {
            objectName: page.objectPrefix + "UpdateSelected"
            text: "Update Selected"
            width: Screen.width * 0.065
            enabled: !page.running
            onClicked: page.updateSelected()
        }
        CusButton {
            objectName: page.objectPrefix + "UpdateAll"
            text: "Update All"
            width: Screen.width * 0.05
            enabled: !page.running
            onClicked: page.updateAll()
        }
        Item {
            width: Screen.width * 0.03
            height: 1
        }
        CusButton {
            objectName: page.objectPrefix + "Ok"
            text: "Ok"
            width: Screen.width * 0.05
            enabled: page.shownMarks > 0 && !page.running
            onClicked: page.send()
        }
        CusButton {
            objectName: page.objectPrefix + "Cancel"
            text: "Cancel"
            width: Screen.width * 0.05
            onClicked: page.cancelled()
        }
    }

    Component {
        id: fpModel
        FPSyncTableModel {}
    }
    Component {
        id: psModel
        PSSyncTableModel {}
    }
    MessageDialog {
        id: ownBox
    }
}
