import QtQuick 2.15
import QtQuick.Dialogs 1.3
import QtTest 1.15
import ZemraTest 1.0
import CusComp 1.0
import "qrc:/Library"
import "qrc:/ReviewWindow"
import "qrc:/Js/ZemraUtil.js" as ZemraUtil

// The review and sync pages against stand-in master and project objects: decisions and marks
// that name their item, the batches with their true verdicts, the padstack approvals with the
// footprints they copy, double presses, and closing the dialog while a batch runs.
Item {
    id: root
    width: 1200
    height: 900

    property var logs: []
    property int masterRefreshes: 0
    property int treeRefreshes: 0
    property string libraryWork: ""
    signal refreshMasterTableData_sgnlMain
    onRefreshMasterTableData_sgnlMain: masterRefreshes += 1
    function appendLogAreaMessage(message) {
        logs.push(message);
    }
    function refreshPdsMain() {
        treeRefreshes += 1;
    }
    function showMessage(dialog, caption, message, colour, icon) {
        ZemraUtil.showMessage(dialog, caption, message, colour, icon);
    }
    function beginLibraryWork(name) {
        if (libraryWork !== "")
            return false;
        libraryWork = name;
        return true;
    }
    function endLibraryWork() {
        libraryWork = "";
    }

    MessageStandIn {
        id: box
    }

    function reviewRow(name, active, pending) {
        return {
            "Footprint": name,
            "Padstack": name,
            "ActiveVersion": active,
            "PendingApproval": pending,
            "UploadedBy": "engineer",
            "DateAndTime": "2026-12-13 05:00:00 AM",
            "Status": "Pending Approval",
            "Comments": "No Comments"
        };
    }
    function syncRow(name, version, status) {
        return {
            "Footprint": name,
            "Padstack": name,
            "MasterDBVersion": version,
            "Status": status,
            "WaiveSync": "true",
            "Comment": "No Comment"
        };
    }

    StandInTableModel {
        id: fpReviewModel
        headerRoles: ["Footprint", "ActiveVersion", "PendingApproval", "UploadedBy", "DateAndTime", "Status", "Comments"]
    }
    StandInTableModel {
        id: psReviewModel
        headerRoles: ["Padstack", "ActiveVersion", "PendingApproval", "UploadedBy", "DateAndTime", "Status", "Comments"]
    }
    StandInTableModel {
        id: fpSyncModel
        headerRoles: ["Footprint", "MasterDBVersion", "Status", "WaiveSync", "Comment"]
    }
    StandInTableModel {
        id: fpStatusModel
        headerRoles: ["Footprint", "ActiveVersion", "PendingApproval", "UploadedBy", "DateAndTime", "Status", "Comments"]
    }
    StandInTableModel {
        id: dialogModel
        headerRoles: ["Footprint", "ActiveVersion", "PendingApproval", "UploadedBy", "DateAndTime", "Status", "Comments"]
    }

    Column {
        ReviewPage {
            id: fpReview
            kind: "Footprint"
            width: 1000
            height: 250
            model: fpReviewModel
            msgBox: box
            delay: 5
        }
        ReviewPage {
            id: psReview
            kind: "Padstack"
            width: 1000
            height: 200
            model: psReviewModel
            msgBox: box
            delay: 5
        }
        StatusPage {
            id: fpStatus
            kind: "Footprint"
            width: 1000
            height: 120
            model: fpStatusModel
        }
        SyncPage {
            id: fpSync
            kind: "Footprint"
            width: 1000
            height: 250
            model: fpSyncModel
            msgBox: box
            delay: 5
        }
    }

    ReviewDialog {
        id: reviewDialog
        delay: 400
    }

    TestCase {
        name: "ReviewAndSync"
        when: windowShown

        function init() {
            zemraDB.reset();
            zemraMDB.reset();
            box.reset();
            root.logs = [];
            root.masterRefreshes = 0;
            root.treeRefreshes = 0;
            fpReviewModel.rows = [reviewRow("SOIC8", 1, 2), reviewRow("QFN32", 0, 1), reviewRow("SOIC8", 1, 3)];
            psReviewModel.rows = [reviewRow("VIA_A", 0, 1), reviewRow("VIA_B", 2, 3)];
            fpSyncModel.rows = [syncRow("SOIC8", 2, "Out of Sync"), syncRow("QFN32", 1, "In-Sync"), syncRow("DIP8", 0, "Not Approved"), syncRow("SOT23", 3, "Out of Sync")];
            [fpReview, psReview, fpSync].forEach(page => {
                    page.table.searchField.text = "";
                    page.clear();
                    page.refreshTable();
                });
        }
        function calls(db, prefix) {
            return db.calls.filter(c => c.indexOf(prefix) === 0);
        }
        function status(model, row) {
            return model.value(row, "Status");
        }

        // ---- Review ----------------------------------------------------------------------

        function test_approveThenRejectKeepsOnlyTheRejection() {
            fpReview.choose(1);
            verify(fpReview.approve());
            compare(status(fpReviewModel, 1), "Approved");
            verify(fpReview.approve());
            compare(fpReview.approveList.length, 1);
            verify(fpReview.reject());
            compare(fpReview.approveList.length, 0);
            compare(fpReview.rejectList.length, 1);
            compare(status(fpReviewModel, 1), "Rejected");
        }

        function test_twoVersionsOfOneNameAreRefused() {
            fpReview.choose(0);
            fpReview.approve();
            fpReview.choose(2);
            fpReview.approve();
            verify(!fpReview.send());
            compare(box.text, "<font color='red'>Updated Failed.<br>You have Approved different Footprints with the same name.</font>");
            compare(calls(zemraMDB, "update_"), []);
            compare(fpReview.approveList.length, 2);
        }

        // Approvals go first, each decision with its own item's name and versions. The verdict
        // is green only when every call succeeded, orange when some did (naming what was done
        // beside what failed), red when none did. What went through leaves the lists, and so does
        // a decision refused for good (for a reason that does not pass, or for none the program
        // knows); one whose failure may pass (a master out of reach, busy) stays for the next Ok.
        function test_batchVerdicts_data() {
            var refused = "QFN32 revision 1 stands on VIA_X revision 1, which was rejected: it cannot be approved.";
            var away = "The master database at 127.0.0.1:3306 could not be reached.";
            var late = "SOIC8 revision 2 was approved by another reviewer meanwhile.";
            return [{
                    "tag": "all succeed",
                    "answers": [-5],
                    "text": "<font color='green'>Updated Successfully.</font>",
                    "left": 0,
                    "logs": ["QFN32 - Version: 1 - Approved Successfully.", "SOIC8 - Version: 2 - Rejected Successfully."]
                }, {
                    "tag": "the first fails without a reason, the last succeeds",
                    "answers": [-1, -5],
                    "text": "<font color='orange'>Updated in part.<br>Rejected: SOIC8 (2)<br>Failed: QFN32 (1)</font>",
                    "left": 0,
                    "logs": ["QFN32 - Version: 1 - Approved Failed.", "SOIC8 - Version: 2 - Rejected Successfully."]
                }, {
                    "tag": "the first is refused for good, the last succeeds",
                    "answers": [-1, -5],
                    "failures": [{
                            "reason": refused,
                            "unreachable": false
                        }],
                    "text": "<font color='orange'>Updated in part.<br>Rejected: SOIC8 (2)<br>Failed: QFN32 (1)<br>QFN32 (1): " + refused + "</font>",
                    "left": 0,
                    "logs": ["QFN32 - Version: 1 - Approved Failed. " + refused, "SOIC8 - Version: 2 - Rejected Successfully."]
                }, {
                    "tag": "the first fails as the master is out of reach, the last succeeds",
                    "answers": [-1, -5],
                    "failures": [{
                            "reason": away,
                            "unreachable": true
                        }],
                    "text": "<font color='orange'>Updated in part.<br>Rejected: SOIC8 (2)<br>Failed: QFN32 (1)<br>" + away + "</font>",
                    "left": 1,
                    "logs": ["QFN32 - Version: 1 - Approved Failed. " + away, "SOIC8 - Version: 2 - Rejected Successfully."]
                }, {
                    "tag": "both refused",
                    "answers": [-1],
                    "failures": [{
                            "reason": refused,
                            "unreachable": false
                        }, {
                            "reason": late,
                            "unreachable": false
                        }],
                    "text": "<font color='red'>Updated Failed.<br>Failed: QFN32 (1), SOIC8 (2)<br>QFN32 (1): " + refused + "<br>SOIC8 (2): " + late + "</font>",
                    "left": 0,
                    "logs": ["QFN32 - Version: 1 - Approved Failed. " + refused, "SOIC8 - Version: 2 - Rejected Failed. " + late]
                }];
        }
        function test_batchVerdicts(data) {
            zemraMDB.answer("update_Review_Status_Fp", data.answers);
            // Read after each failed call, then by the reload at the end, which reads the list.
            if (data.failures)
                zemraMDB.answer("lastFailure", data.failures.concat([{
                                "reason": "",
                                "unreachable": false
                            }]));
            fpReview.choose(0);
            fpReview.reject();
            fpReview.choose(1);
            fpReview.approve();
            verify(fpReview.send());
            verify(fpReview.running);
            // Ok is off from the press to the end: a second press sends nothing twice.
            verify(!findChild(fpReview, "reviewFpOk").enabled);
            verify(!fpReview.send());
            tryCompare(fpReview, "running", false);
            compare(calls(zemraMDB, "update_"), ["update_Review_Status_Fp(QFN32,0,1,engineer,&APPROVE)", "update_Review_Status_Fp(SOIC8,1,2,engineer,&REJECT)"]);
            compare(calls(zemraDB, "setUploadDetail"), ["setUploadDetail(true,false)", "setUploadDetail(false,false)"]);
            compare(root.logs, data.logs);
            compare(box.title, "Library Review");
            compare(box.text, data.text);
            compare(box.icon, data.text.indexOf("green") > 0 ? StandardIcon.Information : data.text.indexOf("orange") > 0 ? StandardIcon.Warning : StandardIcon.Critical);
            compare(fpReview.approveList.length, data.left);
            compare(fpReview.rejectList.length, 0);
            // A decision that left shows the stored state on its row again; one kept shows itself.
            compare(status(fpReviewModel, fpReview.table.findRow(["Footprint", "PendingApproval"], ["QFN32", 1])), data.left > 0 ? "Approved" : "Pending Approval");
            compare(findChild(fpReview, "reviewFpOk").enabled, data.left > 0);
            compare(root.masterRefreshes, 1);
            compare(root.libraryWork, "");
            // A retry sends only what failed.
            if (data.left > 0) {
                zemraMDB.clearCalls();
                zemraMDB.answer("update_Review_Status_Fp", [-5]);
                verify(fpReview.send());
                tryCompare(fpReview, "running", false);
                compare(calls(zemraMDB, "update_"), ["update_Review_Status_Fp(QFN32,0,1,engineer,&APPROVE)"]);
            }
        }

        // A padstack approval is one call: the footprint revisions it makes are approved in it, and
        // nothing is left for a later sweep. The verdict follows the padstack calls.
        function test_padstackApprovalsAreOneCallEach_data() {
            return [{
                    "tag": "all succeed",
                    "pds": [-10],
                    "text": "<font color='green'>Updated Successfully.</font>"
                }, {
                    "tag": "a padstack call fails",
                    "pds": [-1, -10],
                    "text": "<font color='orange'>Updated in part.<br>Approved: VIA_B (3)<br>Failed: VIA_A (1)</font>"
                }];
        }
        function test_padstackApprovalsAreOneCallEach(data) {
            zemraMDB.answer("update_Review_Status_Pds", data.pds);
            psReview.choose(0);
            psReview.approve();
            psReview.choose(1);
            psReview.approve();
            verify(psReview.send());
            tryCompare(psReview, "running", false);
            var sequence = zemraDB.calls.concat([]).filter(c => c.indexOf("setUploadDetail") === 0);
            compare(zemraMDB.calls, ["update_Review_Status_Pds(VIA_A,0,1,engineer,&APPROVE)", "update_Review_Status_Pds(VIA_B,2,3,engineer,&APPROVE)"]);
            compare(sequence, ["setUploadDetail(false,true)", "setUploadDetail(false,false)"]);
            compare(box.text, data.text);
        }

        // The choice names the item: a search that moves the rows keeps it, one that hides it
        // drops it.
        function test_searchBetweenChoosingAndActing() {
            fpReview.choose(1);
            fpReview.table.searchField.text = "QFN";
            compare(fpReviewModel.visibledCount, 1);
            verify(fpReview.approve());
            compare(fpReview.approveList[0].name, "QFN32");
            compare(status(fpReviewModel, 0), "Approved");
            fpReview.table.searchField.text = "";
            fpReview.choose(0);
            fpReview.table.searchField.text = "QFN";
            compare(fpReview.selected, null);
            verify(!fpReview.reject());
            compare(fpReview.rejectList.length, 0);
        }

        // A reload applies the search in the field to the rows it reads; what is decided or
        // chosen for a row the search left out shows on the row when the search shows it again.
        function test_reloadKeepsTheSearch() {
            fpReview.choose(0);
            verify(fpReview.approve());
            fpReview.table.searchField.text = "QFN";
            fpReview.refreshTable();
            compare(fpReviewModel.visibledCount, 1);
            compare(fpReview.table.value(0, "Footprint"), "QFN32");
            fpReview.table.searchField.text = "";
            compare(status(fpReviewModel, fpReview.table.findRow(["Footprint", "PendingApproval"], ["SOIC8", 2])), "Approved");
            compare(fpReview.approveList.map(e => e.name), ["SOIC8"]);

            fpSync.choose(0);
            verify(fpSync.updateSelected());
            fpSync.table.searchField.text = "SOT";
            fpSync.refreshTable();
            compare(fpSyncModel.visibledCount, 1);
            fpSync.table.searchField.text = "";
            compare(status(fpSyncModel, fpSync.table.findRow(["Footprint"], ["SOIC8"])), "Ready For Sync");
        }

        // A comment longer than its column is shown whole, on as many lines as it takes; the
        // other rows keep one line.
        // The Review list's and the Upload Status list's comments wrap inside their column.
        function test_longCommentIsShownWhole_data() {
            return [{
                    "tag": "review",
                    "page": fpReview,
                    "model": fpReviewModel,
                    "comment": "Based on an older revision than the active 3: approving makes it a new revision after 3."
                }, {
                    "tag": "upload status",
                    "page": fpStatus,
                    "model": fpStatusModel,
                    "comment": "Approved as revision 4, carried onto the current line; replaced since by revision 5."
                }];
        }
        function test_longCommentIsShownWhole(data) {
            var comment = data.comment;
            var rows = [reviewRow("SOIC8", 3, 2), reviewRow("QFN32", 0, 1)];
            rows[0].Comments = comment;
            data.model.rows = rows;
            data.page.refreshTable();
            var view = data.page.table.view;
            tryVerify(() => textShowing(view.itemAtIndex(0), comment) !== null && view.itemAtIndex(1) !== null);
            var cell = textShowing(view.itemAtIndex(0), comment);
            // It is longer than its column.
            verify(cell.implicitWidth > cell.width);
            tryVerify(() => !cell.truncated && cell.lineCount > 1);
            verify(view.itemAtIndex(0).height >= cell.implicitHeight);
            // The comment's column ends inside the view: no line runs out of sight.
            verify(cell.mapToItem(view, cell.width, 0).x <= view.width + 0.5);
            compare(view.itemAtIndex(1).height, CusConfig.fixedHeight);
        }
        // The Text under `item` that shows `text`, null when none does.
        function textShowing(item, text) {
            if (!item)
                return null;
            if (item.text === text && item.lineCount !== undefined)
                return item;
            for (var i = 0; i < item.children.length; ++i) {
                var found = textShowing(item.children[i], text);
                if (found)
                    return found;
            }
            return null;
        }

        // ---- Sync ------------------------------------------------------------------------

        function test_syncStatuses() {
            // "In-Sync" and "Not Approved" take neither a mark nor a waiver.
            fpSync.choose(1);
            verify(!fpSync.updateSelected());
            verify(!fpSync.waive(true));
            fpSync.choose(2);
            verify(!fpSync.waive(true));
            compare(fpSync.updateAll(), 2);
            compare(fpSync.readyList.map(e => e.name), ["SOIC8", "SOT23"]);
            compare([0, 1, 2, 3].map(r => status(fpSyncModel, r)), ["Ready For Sync", "In-Sync", "Not Approved", "Ready For Sync"]);
            // Waiving a ready row takes it out of the sync; unwaiving makes it "Out of Sync".
            fpSync.choose(0);
            verify(fpSync.waive(true));
            compare(fpSync.readyList.map(e => e.name), ["SOT23"]);
            compare(status(fpSyncModel, 0), "Do Not Participate");
            verify(fpSync.waive(false));
            compare(status(fpSyncModel, 0), "Out of Sync");
            compare(fpSync.doNotSyncList.length, 0);
        }

        // Each ready row is synced once, however it was marked and however often.
        function test_eachReadyItemSyncedOnce() {
            fpSync.updateAll();
            fpSync.updateAll();
            fpSync.choose(0);
            fpSync.updateSelected();
            verify(fpSync.send());
            verify(!findChild(fpSync, "syncFpOk").enabled);
            tryCompare(fpSync, "running", false);
            compare(calls(zemraDB, "sync"), ["syncDownloadedFpAsMasterFp(SOIC8,2)", "syncDownloadedFpAsMasterFp(SOT23,3)"]);
            compare(box.text, "<font color='green'>Synced Successfully...</font>");
            compare(fpSync.readyList.length, 0);
            compare(root.logs, ["SOIC8 - Synced Successfully.", "SOT23 - Synced Successfully."]);
        }

        // A mixed sync names what was synced beside what failed. An item whose sync failed for a
        // passing reason stays marked, and the reloaded table shows its mark; one that failed for
        // another reason, or for none the program knows, loses it.
        function test_syncFailureStaysWhenItMayPass_data() {
            var away = "The master database at 127.0.0.1:3306 could not be reached.";
            return [{
                    "tag": "no reason known",
                    "failure": {
                        "reason": "",
                        "unreachable": false
                    },
                    "cause": "",
                    "kept": []
                }, {
                    "tag": "master out of reach",
                    "failure": {
                        "reason": away,
                        "unreachable": true
                    },
                    "cause": "<br>" + away,
                    "kept": ["SOIC8"]
                }];
        }
        function test_syncFailureStaysWhenItMayPass(data) {
            zemraDB.answer("syncDownloadedFpAsMasterFp", [-1, -5]);
            zemraMDB.answer("lastFailure", [data.failure, {
                        "reason": "",
                        "unreachable": false
                    }]);
            fpSync.updateAll();
            verify(fpSync.send());
            tryCompare(fpSync, "running", false);
            compare(box.text, "<font color='orange'>Synced in part.<br>Synced: SOT23<br>Failed: SOIC8" + data.cause + "</font>");
            compare(box.icon, StandardIcon.Warning);
            compare(fpSync.readyList.map(e => e.name), data.kept);
            compare(root.logs, ["SOIC8 - Synced Failed." + (data.failure.reason ? " " + data.failure.reason : ""), "SOT23 - Synced Successfully."]);
            compare(status(fpSyncModel, 0), data.kept.length > 0 ? "Ready For Sync" : "Out of Sync");
        }

        // Ok sends only the marks the list shows. Those the search hides are said beside Ok before
        // the press and in the verdict after it, kept, and shown on their rows again with the
        // search; the next Ok sends them. With every mark hidden, Ok is off.
        function test_hiddenMarksWait() {
            var note = findChild(fpReview, "reviewFpHiddenMarks");
            var ok = findChild(fpReview, "reviewFpOk");
            fpReview.choose(0);
            verify(fpReview.approve());
            fpReview.choose(1);
            verify(fpReview.reject());
            verify(!note.visible);
            fpReview.table.searchField.text = "QFN";
            compare(note.text, "1 marked decision is hidden by the search: Ok sends only those shown.");
            verify(note.visible && ok.enabled);
            verify(fpReview.send());
            tryCompare(fpReview, "running", false);
            compare(calls(zemraMDB, "update_"), ["update_Review_Status_Fp(QFN32,0,1,engineer,&REJECT)"]);
            compare(box.text, "<font color='green'>Updated Successfully.<br>Kept for later, hidden by the search: SOIC8 (2)</font>");
            compare(fpReview.approveList.map(e => e.name), ["SOIC8"]);
            verify(!ok.enabled);
            verify(!fpReview.send());
            fpReview.table.searchField.text = "";
            compare(status(fpReviewModel, fpReview.table.findRow(["Footprint", "PendingApproval"], ["SOIC8", 2])), "Approved");
            verify(!note.visible && ok.enabled);
            zemraMDB.clearCalls();
            verify(fpReview.send());
            tryCompare(fpReview, "running", false);
            compare(calls(zemraMDB, "update_"), ["update_Review_Status_Fp(SOIC8,1,2,engineer,&APPROVE)"]);
            compare(box.text, "<font color='green'>Updated Successfully.</font>");

            // The sync list's marks likewise.
            var syncNote = findChild(fpSync, "syncFpHiddenMarks");
            compare(fpSync.updateAll(), 2);
            fpSync.table.searchField.text = "SOT";
            compare(syncNote.text, "1 item marked for sync is hidden by the search: Ok sends only those shown.");
            verify(fpSync.send());
            tryCompare(fpSync, "running", false);
            compare(calls(zemraDB, "sync"), ["syncDownloadedFpAsMasterFp(SOT23,3)"]);
            compare(box.text, "<font color='green'>Synced Successfully...<br>Kept for later, hidden by the search: SOIC8</font>");
            compare(fpSync.readyList.map(e => e.name), ["SOIC8"]);
            verify(!findChild(fpSync, "syncFpOk").enabled);
        }

        // Each failed item's Logs line says why; so does the verdict: each item's own reason on
        // a line of its own, a master out of reach once.
        function test_syncFailureSaysWhy_data() {
            return [{
                    "tag": "master out of reach",
                    "failure": {
                        "reason": "The master database at 127.0.0.1:3306 could not be reached.",
                        "unreachable": true
                    },
                    "cause": "<br>The master database at 127.0.0.1:3306 could not be reached."
                }, {
                    "tag": "revision not in the master",
                    "failure": {
                        "reason": "The master holds no approved, active revision 2 of SOIC8.",
                        "unreachable": false
                    },
                    "cause": "<br>SOIC8: The master holds no approved, active revision 2 of SOIC8.<br>SOT23: The master holds no approved, active revision 2 of SOIC8."
                }];
        }
        function test_syncFailureSaysWhy(data) {
            zemraDB.answer("syncDownloadedFpAsMasterFp", [-1]);
            zemraMDB.answer("lastFailure", [data.failure]);
            fpSync.updateAll();
            verify(fpSync.send());
            tryCompare(fpSync, "running", false);
            compare(box.text, "<font color='red'>Synced Failed.<br>Failed: SOIC8, SOT23" + data.cause + "</font>");
            compare(root.logs, ["SOIC8 - Synced Failed. " + data.failure.reason, "SOT23 - Synced Failed. " + data.failure.reason]);
        }

        // A master busy past the wait ends the sync at that item: the items after it are not
        // tried, and the verdict says so with the reason.
        function test_busyMasterEndsTheSync() {
            var busy = "The master database at 127.0.0.1:3306 is busy: it did not answer within 3 s. Try again later.";
            zemraDB.answer("syncDownloadedFpAsMasterFp", [-1]);
            zemraMDB.answer("lastFailure", [{
                        "reason": busy,
                        "unreachable": true,
                        "busy": true
                    }]);
            fpSync.updateAll();
            verify(fpSync.send());
            tryCompare(fpSync, "running", false);
            compare(calls(zemraDB, "sync"), ["syncDownloadedFpAsMasterFp(SOIC8,2)"]);
            compare(box.text, "<font color='red'>Synced Failed.<br>Failed: SOIC8<br>Not done: SOT23<br>" + busy + "</font>");
            compare(root.logs, ["SOIC8 - Synced Failed. " + busy, "Sync Library stopped at SOIC8: the master database is busy. 1 more not tried."]);
            compare(fpSync.readyList.map(e => e.name), ["SOIC8", "SOT23"]);
        }

        function test_onlyWaiversSendNothing() {
            fpSync.choose(3);
            fpSync.waive(true);
            verify(fpSync.send());
            compare(calls(zemraDB, "sync"), []);
            compare(box.text, "<font color='green'>Synced Successfully...</font>");
            compare(status(fpSyncModel, 3), "Out of Sync");
        }

        // "Update Selected" acts on the item chosen, wherever a search has moved it.
        function test_syncSearchBetweenChoosingAndActing() {
            fpSync.choose(3);
            fpSync.table.searchField.text = "SOT";
            verify(fpSync.updateSelected());
            compare(fpSync.readyList.map(e => e.name), ["SOT23"]);
            fpSync.table.searchField.text = "";
            compare(status(fpSyncModel, 0), "Out of Sync");
            fpSync.choose(0);
            fpSync.table.searchField.text = "SOT";
            verify(!fpSync.updateSelected());
        }

        // A press in a row's WaiveSync cell toggles its waiver; elsewhere it only chooses.
        function test_waiveCellPress() {
            var header = fpSync.table.header;
            var view = fpSync.table.view;
            var column = header.headerRoles.indexOf("WaiveSync") + 1;
            var inCell = header.xList[column] + 5 - view.contentX;
            verify(fpSync.inWaiveCell(inCell));
            verify(!fpSync.inWaiveCell(header.xList[column - 1] + 5 - view.contentX));
            fpSync.table.rowPressed(3, inCell, 0);
            compare(status(fpSyncModel, 3), "Do Not Participate");
            fpSync.table.rowPressed(3, inCell, 0);
            compare(status(fpSyncModel, 3), "Out of Sync");
            fpSync.table.rowPressed(1, inCell, 0);
            compare(status(fpSyncModel, 1), "In-Sync");
            // A press on the view highlights the row first, then chooses it.
            view.pressed(header.xList[1] + 5 - view.contentX, 2);
            view.released();
            compare(fpSync.selected.name, "SOIC8");
            compare(status(fpSyncModel, 0), "Out of Sync");
        }

        // ---- The dialog --------------------------------------------------------------------

        // Switching pages and closing with rows shown leaves no row delegate looping on its
        // visibility (any QML warning fails the test).
        function test_pageSwitchWithRows() {
            dialogModel.rows = [reviewRow("A1", 0, 1)];
            reviewDialog.fpPage.model = dialogModel;
            reviewDialog.visible = true;
            tryCompare(dialogModel, "visibledCount", 1);
            wait(50);
            reviewDialog.contentItem.showPage(1);
            wait(50);
            // The page switched to fills the stack.
            verify(reviewDialog.psPage.width > 100 && reviewDialog.psPage.height > 100);
            reviewDialog.contentItem.showPage(0);
            reviewDialog.visible = false;
            wait(50);
        }

        // Closing the dialog while its batch runs ends it after the decision in work; the
        // verdict names what was not done.
        function test_closingStopsTheBatch() {
            dialogModel.rows = [reviewRow("A1", 0, 1), reviewRow("B1", 0, 1), reviewRow("C1", 0, 1)];
            var page = reviewDialog.fpPage;
            page.model = dialogModel;
            page.msgBox = box;
            reviewDialog.visible = true;
            tryCompare(dialogModel, "visibledCount", 3);
            for (var r = 0; r < 3; ++r) {
                page.choose(r);
                page.approve();
            }
            verify(page.send());
            tryCompare(zemraMDB, "calls", ["update_Review_Status_Fp(A1,0,1,engineer,&APPROVE)"]);
            reviewDialog.visible = false;
            tryCompare(page, "running", false);
            compare(calls(zemraMDB, "update_").length, 1);
            compare(box.text, "<font color='orange'>Updated in part.<br>Approved: A1 (1)<br>Not done: B1 (1), C1 (1)</font>");
            compare(root.libraryWork, "");
        }
    }
}
