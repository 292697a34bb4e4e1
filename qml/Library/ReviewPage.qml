import QtQuick 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Window 2.15
import CusComp 1.0
import vexo.zemra.fprev 1.0
import vexo.zemra.psrev 1.0
import "../Js/ZemraUtil.js" as ZemraUtil

// One page of the review dialog: the uploads of one kind that wait for review, the librarian's
// approvals and rejections collected in memory, and "Ok", which sends them one by one.
// A decision names its item (name and pending version), not a row: a search or a reload that
// moves the rows moves nothing else, and a search that hides the chosen item drops the choice.
// A decision lives as long as its item waits in the list: when the list is read again without
// it (another reviewer decided it meanwhile), the decision goes with it; an item still waiting
// (its decision failed for a passing reason: a busy master, a lost connection) keeps it for the
// next Ok; one refused for good (a footprint on a rejected padstack revision) loses it, and its
// row stays with the reason. Ok sends only the decisions the list shows: those the search hides
// are kept for later, said beside Ok and in the verdict, and show on their rows again when the
// search shows them.
Item {
    id: page

    // "Footprint" or "Padstack".
    property string kind: "Footprint"
    property var model: null
    property int delay: 1000
    property var msgBox: ownBox
    // The record chosen last ({name, activeVersion, pendingVersion, uploadedBy, dateAndTime,
    // status, comment}), null when none.
    property var selected: null
    property var approveList: []
    property var rejectList: []
    readonly property bool running: batch.running
    // Approve and Reject have rows to act on: highlighted ones, or the record chosen last.
    readonly property bool hasChoice: selected !== null || (model !== null && model.selectedCount > 0)
    readonly property alias table: table
    readonly property string objectPrefix: kind === "Footprint" ? "reviewFp" : "reviewPds"

    // A step is running (the dialog shows its indicator) and its progress text.
    property bool busy: false
    property string busyText: ""

    // The decisions on items the list holds and its search hides (Ok leaves them for later), read
    // again whenever the decisions, the rows or the search change.
    property int searchTurn: 0
    readonly property var hiddenDecisions: {
        searchTurn;
        return table.hiddenBySearch(approveList.concat(rejectList), [kind, "PendingApproval"], entry => [entry.name, entry.pendingVersion]);
    }
    readonly property int shownDecisions: approveList.length + rejectList.length - hiddenDecisions.length
    // The hidden decisions' labels when Ok was pressed, for the verdict.
    property var keptAside: []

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
        dropGoneDecisions();
        markDecisions();
    }
    // After a read of the list: the decisions whose items it no longer holds leave. A read that
    // failed says nothing of them: they stay.
    function dropGoneDecisions() {
        if (table.loadFailure !== "")
            return;
        var held = table.heldKeys([kind, "PendingApproval"]);
        var waiting = record => held[table.keyOf([record.name, record.pendingVersion])] === true;
        approveList = approveList.filter(waiting);
        rejectList = rejectList.filter(waiting);
    }
    function clear() {
        if (model)
            model.clearAll();
        resetAll();
    }
    function resetAll() {
        selected = null;
        approveList = [];
        rejectList = [];
    }

    function recordOf(row) {
        var obj = table.rowObject(row);
        if (!obj)
            return null;
        return {
            "name": obj[kind],
            "activeVersion": obj.ActiveVersion,
            "pendingVersion": obj.PendingApproval,
            "uploadedBy": obj.UploadedBy,
            "dateAndTime": obj.DateAndTime,
            "status": obj.Status,
            "comment": obj.Comments
        };
    }
    function choose(row) {
        var record = recordOf(row);
        if (record)
            selected = record;
    }
    // The shown row of the chosen record, -1 when none is chosen or it is not shown.
    function selectedRow() {
        return selected ? table.findRow([kind, "PendingApproval"], [selected.name, selected.pendingVersion]) : -1;
    }
    function dropHiddenChoice() {
        if (selected && selectedRow() < 0)
            selected = null;
    }

    function sameItem(a, b) {
        return a.name === b.name && a.pendingVersion === b.pendingVersion;
    }
    function without(list, record) {
        return list.filter(entry => !sameItem(entry, record));
    }
    function contains(list, record) {
        return list.some(entry => sameItem(entry, record));
    }
    function rowOfRecord(record) {
        return table.findRow([kind, "PendingApproval"], [record.name, record.pendingVersion]);
    }
    function labelOf(record) {
        return record.name + " (" + record.pendingVersion + ")";
    }
    function setStatus(record, text) {
        var row = rowOfRecord(record);
        if (row < 0)
            return;
        if (kind === "Footprint")
            model.doUpdateFPStatus(row, text);
        else
            model.doUpdatePSStatus(row, text);
    }
    // After a reload the rows show the stored states again, and a search shows rows it left out
    // before: the decisions still held are shown on the rows in view.
    function markDecisions() {
        approveList.forEach(entry => setStatus(entry, "Approved"));
        rejectList.forEach(entry => setStatus(entry, "Rejected"));
    }

    // The records a decision applies to: the highlighted rows, or the record chosen last.
    function decisionRecords() {
        return table.chosenRecords(recordOf, selected);
    }
    // A press on a row chooses it; a Ctrl-click that takes the row out of the highlight leaves
    // no choice of it.
    function press(row) {
        selected = table.pressedRecord(row, recordOf);
    }

    function decide(approve) {
        if (running)
            return false;
        var records = decisionRecords();
        if (records.length === 0)
            return false;
        records.forEach(record => {
                if (approve) {
                    rejectList = without(rejectList, record);
                    if (!contains(approveList, record)) {
                        setStatus(record, "Approved");
                        approveList = approveList.concat([record]);
                    }
                } else {
                    approveList = without(approveList, record);
                    if (!contains(rejectList, record)) {
                        setStatus(record, "Rejected");
                        rejectList = rejectList.concat([record]);
                    }
                }
            });
        return true;
    }
    function approve() {
        return decide(true);
    }
    function reject() {
        return decide(false);
    }

    // "Ok": the decisions the list shows are sent one by one, approvals first; those the search
    // hides wait. Two approvals of one name are refused before anything is sent. False when
    // nothing was started.
    function send() {
        if (running || shownDecisions === 0)
            return false;
        var hidden = hiddenDecisions;
        var shown = entry => !contains(hidden, entry);
        var approvals = approveList.filter(shown);
        var rejections = rejectList.filter(shown);
        var names = approvals.map(entry => entry.name);
        if (names.some((name, i) => names.indexOf(name) !== i)) {
            showMessage(msgBox, "Library Review", "Updated Failed.<br>You have Approved different " + kind + "s with the same name.", "red", StandardIcon.Critical);
            return false;
        }
        var items = approvals.map(entry => Object.assign({
                    "action": "&APPROVE"
                }, entry)).concat(rejections.map(entry => Object.assign({
                        "action": "&REJECT"
                    }, entry)));
        var aside = hiddenDecisions.map(labelOf);
        if (!batch.run("Library Review", items))
            return false;
        keptAside = aside;
        busy = true;
        busyText = "Loading...";
        return true;
    }

    // One decision. A padstack approval also moves the footprints that use it onto the approved
    // revision, in the same step: it succeeds or fails as a whole.
    function review(item) {
        var r;
        var verb = item.action === "&APPROVE" ? "Approved" : "Rejected";
        if (kind === "Footprint")
            r = zemraMDB.update_Review_Status_Fp(item.name, item.activeVersion, item.pendingVersion, item.uploadedBy, item.action);
        else
            r = zemraMDB.update_Review_Status_Pds(item.name, item.activeVersion, item.pendingVersion, item.uploadedBy, item.action);
        var line = item.name + " - Version: " + item.pendingVersion + " - " + verb;
        if (r !== successCode()) {
            appendLogAreaMessage(ZemraUtil.withReason(line + " Failed.", batch.noteFailure(item)));
            return r;
        }
        appendLogAreaMessage(line + " Successfully.");
        return r;
    }

    // The decisions done and those refused for good leave the lists; those whose failure may
    // pass and those not tried stay, as do those the search hid.
    function finish(okItems, failedItems, undoneItems) {
        zemraDB.setUploadDetail(false, false);
        var leaving = batch.leavingItems(failedItems, undoneItems);
        var gone = (entry, action) => leaving.some(item => item.action === action && sameItem(item, entry));
        approveList = approveList.filter(entry => !gone(entry, "&APPROVE"));
        rejectList = rejectList.filter(entry => !gone(entry, "&REJECT"));
        var done = action => okItems.filter(entry => entry.item.action === action).map(entry => labelOf(entry.item));
        var verdict = ZemraUtil.batchVerdict("Updated Successfully.", "Updated Failed.", failedItems.map(entry => labelOf(entry.item)), undoneItems.map(labelOf), batch.causes(failedItems, labelOf), [{
                        "label": "Approved",
                        "names": done("&APPROVE")
                    }, {
                        "label": "Rejected",
                        "names": done("&REJECT")
                    }], "Updated in part.");
        if (verdict.ok)
            selected = null;
        busy = false;
        busyText = "";
        showMessage(msgBox, "Library Review", verdict.text + ZemraUtil.hiddenMarksLine(keptAside), verdict.colour, verdict.icon);
        keptAside = [];
        refreshTable();
        refreshMasterTableData_sgnlMain();
    }

    function stop() {
        batch.stop();
    }

    LibraryBatch {
        id: batch
        delay: page.delay
        work: page.review
        onStarting: zemraDB.setUploadDetail(page.kind === "Footprint", page.kind === "Padstack")
        succeeded: code => code === page.successCode()
        onProgress: (index, count, name) => page.busyText = "Loading... " + index + " of " + count + " " + name
        onDone: (okItems, failedItems, undoneItems) => page.finish(okItems, failedItems, undoneItems)
        onRefused: reason => showMessage(page.msgBox, "Library Review", reason, "red", StandardIcon.Warning)
    }

    Connections {
        target: page.model
        ignoreUnknownSignals: true
        function onEndSearch() {
            page.dropHiddenChoice();
            page.markDecisions();
            page.searchTurn += 1;
        }
    }

    MasterTable {
        id: table
        objectPrefix: page.objectPrefix
        width: parent.width
        height: parent.height - buttons.height - 8
        model: page.model
        // The columns share the whole width: the last one, the comment, is not pushed out of view.
        widths: [0.00001, 0.18, 0.10, 0.10, 0.16, 0.16, 0.14, 0.16]
        // A comment says what an approval does beyond the plain case: it is read whole.
        wrapRoles: ["Comments"]
        onRowPressed: row => page.press(row)
        onRowRightPressed: row => page.choose(row)
        onRowDoubleClicked: row => page.choose(row)
    }

    HiddenMarksNote {
        objectName: page.objectPrefix + "HiddenMarks"
        anchors.left: parent.left
        anchors.right: buttons.left
        anchors.rightMargin: 8
        anchors.verticalCenter: buttons.verticalCenter
        count: page.hiddenDecisions.length
        one: "marked decision"
        many: "marked decisions"
    }

    Row {
        id: buttons
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        spacing: 8
        CusButton {
            objectName: page.objectPrefix + "Approve"
            text: "Approve"
            width: Screen.width * 0.05
            enabled: page.hasChoice && !page.running
            onClicked: page.approve()
        }
        CusButton {
            objectName: page.objectPrefix + "Reject"
            text: "Reject"
            width: Screen.width * 0.05
            enabled: page.hasChoice && !page.running
            onClicked: page.reject()
        }
        Item {
            width: Screen.width * 0.05
            height: 1
        }
        CusButton {
            objectName: page.objectPrefix + "Ok"
            text: "Ok"
            width: Screen.width * 0.05
            enabled: page.shownDecisions > 0 && !page.running
            onClicked: page.send()
        }
        CusButton {
            objectName: page.objectPrefix + "Cancel"
            text: "Cancel"
            width: Screen.width * 0.05
            onClicked: page.cancelled()
        }
    }
    signal cancelled

    Component {
        id: fpModel
        FPReviewTableModel {}
    }
    Component {
        id: psModel
        PSReviewTableModel {}
    }
    MessageDialog {
        id: ownBox
    }
}
