import QtQuick 2.15
import QtQuick.Dialogs 1.3
import QtTest 1.15
import ZemraTest 1.0
import "qrc:/"
import "qrc:/UploadStausWindow"
import "qrc:/Js/ZemraUtil.js" as ZemraUtil

// The master library panes against stand-in master and project objects: choosing a row and
// downloading it from the context menu, the refusals, every result code with its box and log
// line, and the login the root tells.
Item {
    id: root
    width: 900
    height: 600

    property var logs: []
    property int treeRefreshes: 0
    property string libraryWork: ""
    property var overlay: []
    function appendLogAreaMessage(message) {
        logs.push(message);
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
    StandInTableModel {
        id: fpModel
        headerRoles: ["Id", "Version", "Footprint"]
        rows: [{
                "Id": 7,
                "Version": 2,
                "Footprint": "SOIC8"
            }, {
                "Id": 9,
                "Version": 1,
                "Footprint": "QFN32"
            }]
    }
    StandInTableModel {
        id: psModel
        headerRoles: ["Id", "Version", "Padstack"]
        rows: [{
                "Id": 3,
                "Version": 4,
                "Padstack": "VIA_C060D030"
            }]
    }
    StandInTableModel {
        id: padModel
        headerRoles: ["PadName"]
        rows: [{
                "PadName": "C060"
            }]
    }

    StandInTableModel {
        id: fpStatusModel
        headerRoles: ["Footprint", "ActiveVersion", "PendingApproval", "UploadedBy", "DateAndTime", "Status", "Comments"]
        rows: [{
                "Footprint": "SOIC8",
                "PendingApproval": 2,
                "Status": "Approved"
            }]
    }
    StandInTableModel {
        id: psStatusModel
        headerRoles: ["Padstack", "ActiveVersion", "PendingApproval", "UploadedBy", "DateAndTime", "Status", "Comments"]
        rows: [{
                "Padstack": "VIA_C060D030",
                "PendingApproval": 1,
                "Status": "Rejected"
            }]
    }
    UploadStatusDialog {
        id: statusDialog
    }

    Column {
        FPLibTable {
            id: fpPane
            width: 600
            height: 200
            model: fpModel
            msgBox: box
            delay: 10
            onSendLogAreaMessage: message => root.appendLogAreaMessage(message)
            onRefreshTreeViewItem_sgnlFPLibTbl: root.treeRefreshes += 1
            onShowProcessIndicator_main: (status, text) => root.overlay.push(status + ":" + text)
        }
        PSLibTable {
            id: psPane
            width: 600
            height: 150
            model: psModel
            msgBox: box
            delay: 10
            onSendLogAreaMessage: message => root.appendLogAreaMessage(message)
            onRefreshTreeViewItem_sgnlPSLibTbl: root.treeRefreshes += 1
        }
        PadLibTable {
            id: padPane
            width: 600
            height: 150
            model: padModel
            msgBox: box
            delay: 10
            onSendLogAreaMessage: message => root.appendLogAreaMessage(message)
            onRefreshTreeViewItem_sgnlPadLibTbl: root.treeRefreshes += 1
        }
    }

    TestCase {
        name: "LibraryPanes"
        when: windowShown

        function init() {
            zemraDB.reset();
            zemraMDB.reset();
            zemraDB.localDBFilePath = "/work/Project.zem";
            box.reset();
            root.logs = [];
            root.overlay = [];
            root.treeRefreshes = 0;
            [fpPane, psPane, padPane].forEach(pane => {
                    pane.setLogin("library_engineers", "Lib Upload Access");
                    pane.reload();
                });
        }

        // The centre of shown row `row` of a pane's table, in the pane.
        function rowPoint(pane, row) {
            var view = pane.table.view;
            return view.mapToItem(pane, view.width / 2, (row + 0.5) * view.contentHeight / Math.max(1, view.count));
        }
        function calls(db, prefix) {
            return db.calls.filter(c => c.indexOf(prefix) === 0);
        }

        function test_rightPressChoosesTheRowAndDownloads() {
            var p = rowPoint(fpPane, 1);
            mousePress(fpPane, p.x, p.y, Qt.RightButton);
            mouseRelease(fpPane, p.x, p.y, Qt.RightButton);
            compare(fpPane.selectedFp, "QFN32");
            compare(fpPane.selectedFpRevNo, 1);
            var menu = findChild(fpPane, "libFootprintMenu");
            tryCompare(menu, "opened", true);
            var entry = findChild(fpPane, "libFootprintDownload");
            mouseClick(entry);
            tryCompare(root, "treeRefreshes", 1);
            compare(calls(zemraMDB, "fetch_"), ["fetch_Fp_Master_MDB(QFN32,1)"]);
            compare(calls(zemraDB, "setDownloadDetail"), ["setDownloadDetail(true,false)", "setDownloadDetail(false,false)"]);
            compare(root.logs, ["QFN32 Downloading: /work/Project.zem", "QFN32 Downloaded."]);
            compare(box.title, "Footprint Download");
            compare(box.text, "QFN32 Downloaded.");
            // The window's busy overlay covers the wait and the fetch.
            compare(root.overlay, ["true:Downloading...", "false:"]);
            compare(root.libraryWork, "");
        }

        function test_refusals_data() {
            return [{
                    "tag": "no project",
                    "path": "",
                    "login": true,
                    "caption": "Zemra Master",
                    "text": "<font color='red'>Download not allowed.<br>Please open/create the project first.</font>"
                }, {
                    "tag": "logged out",
                    "path": "/work/Project.zem",
                    "login": false,
                    "caption": "Zemra",
                    "text": "<font color='red'>Download not allowed.<br>Please Login first.</font>"
                }];
        }
        function test_refusals(data) {
            zemraDB.localDBFilePath = data.path;
            verify(fpPane.chooseRow(0));
            if (!data.login)
                fpPane.setLogin("", "");
            verify(!fpPane.download());
            compare(box.title, data.caption);
            compare(box.text, data.text);
            wait(30);
            compare(calls(zemraMDB, "fetch_"), []);
            compare(root.logs, []);
        }

        // Every result of a fetch, per pane: the box (none for pads) and the log line.
        function test_results_data() {
            return [{
                    "tag": "footprint downloaded",
                    "pane": "fp",
                    "code": 1,
                    "box": "SOIC8 Downloaded.",
                    "log": "SOIC8 Downloaded.",
                    "tree": 1
                }, {
                    "tag": "footprint stored under other names: the words name them",
                    "pane": "fp",
                    "code": 1,
                    "words": "SOIC8 Downloaded: padstack TH_C160D100 as TH_C160D100_1, pad C1 as C1_1.",
                    "box": "SOIC8 Downloaded: padstack TH_C160D100 as TH_C160D100_1, pad C1 as C1_1.",
                    "log": "SOIC8 Downloaded: padstack TH_C160D100 as TH_C160D100_1, pad C1 as C1_1.",
                    "tree": 1
                }, {
                    "tag": "footprint there already",
                    "pane": "fp",
                    "code": -5,
                    "box": "SOIC8<font color='red'> - Already downloaded this Footprint.<br>Please check.</font>",
                    "log": "SOIC8 - Already downloaded this Fp.",
                    "tree": 0
                }, {
                    "tag": "footprint edited",
                    "pane": "fp",
                    "code": -4,
                    "box": "SOIC8<font color='red'> - This Footprint is already downloaded and edited.<br>So delete and Re download process is failed.</font>",
                    "log": "SOIC8 - This Footprint is already downloaded and edited. So delete and Re download process is failed.",
                    "tree": 0
                }, {
                    "tag": "footprint failed",
                    "pane": "fp",
                    "code": 0,
                    "box": "SOIC8<font color='red'> - Download Failed (code 0).</font>",
                    "log": "SOIC8 - Download Failed (code 0).",
                    "tree": 0
                }, {
                    "tag": "footprint no longer active: said, and the rows read again",
                    "pane": "fp",
                    "code": 0,
                    "failure": "Revision 2 of SOIC8 is no longer the active one: the master's active revision is 3.",
                    "box": "SOIC8<font color='red'> - Download Failed.<br>Revision 2 of SOIC8 is no longer the active one: the master's active revision is 3.</font>",
                    "log": "SOIC8 - Download Failed. Revision 2 of SOIC8 is no longer the active one: the master's active revision is 3.",
                    "tree": 0
                }, {
                    "tag": "padstack stored under another name",
                    "pane": "ps",
                    "code": 1,
                    "words": "VIA_C060D030 Downloaded as VIA_C060D030_2.",
                    "box": "VIA_C060D030 Downloaded as VIA_C060D030_2.",
                    "log": "VIA_C060D030 Downloaded as VIA_C060D030_2.",
                    "tree": 1
                }, {
                    "tag": "padstack there already",
                    "pane": "ps",
                    "code": -6,
                    "box": "VIA_C060D030<font color='red'> - Already downloaded this Padstack.<br>Please check.</font>",
                    "log": "VIA_C060D030 - Already downloaded this Padstack.",
                    "tree": 0
                }, {
                    "tag": "padstack: the footprint's code is a failure",
                    "pane": "ps",
                    "code": -5,
                    "box": "VIA_C060D030<font color='red'> - Download Failed (code -5).</font>",
                    "log": "VIA_C060D030 - Download Failed (code -5).",
                    "tree": 0
                }, {
                    "tag": "pad downloaded",
                    "pane": "pad",
                    "code": 1,
                    "box": "",
                    "log": "C060 Downloaded.",
                    "tree": 1
                }, {
                    "tag": "pad stored under another name",
                    "pane": "pad",
                    "code": 1,
                    "words": "C060 Downloaded as C060_1.",
                    "box": "",
                    "log": "C060 Downloaded as C060_1.",
                    "tree": 1
                }, {
                    "tag": "pad failed",
                    "pane": "pad",
                    "code": -1,
                    "box": "",
                    "log": "C060 - Download Failed (code -1).",
                    "tree": 0
                }];
        }
        function test_results(data) {
            var pane = {
                "fp": fpPane,
                "ps": psPane,
                "pad": padPane
            }[data.pane];
            var slot = {
                "fp": "fetch_Fp_Master_MDB",
                "ps": "fetch_Padstack_Master_MDB",
                "pad": "fetch_Pad_Master_MDB"
            }[data.pane];
            zemraMDB.answer(slot, [data.code]);
            if (data.words)
                zemraDB.answer("lastDownloadWords", [data.words]);
            if (data.failure)
                zemraMDB.answer("lastFailure", [{ "reason": data.failure, "unreachable": false }]);
            verify(pane.chooseRow(0));
            var loads = pane.model.initCalls;
            verify(pane.download());
            tryCompare(pane, "downloading", false);
            // A failed download reads the pane's rows again.
            compare(pane.model.initCalls, loads + (data.log.indexOf("Download Failed") >= 0 ? 1 : 0));
            compare(pane.ret, data.code);
            compare(box.text, data.box);
            compare(box.opened, data.box === "" ? 0 : 1);
            compare(root.logs[root.logs.length - 1], data.log);
            compare(root.treeRefreshes, data.tree);
            compare(calls(zemraMDB, slot).length, 1);
        }

        // The words of a download are shown as they stand, whatever the names hold.
        function test_downloadWordsShownAsTyped() {
            zemraMDB.answer("fetch_Fp_Master_MDB", [1]);
            zemraDB.answer("lastDownloadWords", ["<i>R1 Downloaded: pad A&B as A&B_1."]);
            fpPane.fetch("<i>R1", 1);
            compare(box.shownText(), "<i>R1 Downloaded: pad A&B as A&B_1.");
            compare(root.logs[root.logs.length - 1], "<i>R1 Downloaded: pad A&B as A&B_1.");
        }

        // A download's messages show the name as typed; its log lines take it as it stands.
        function test_namesShownAsTyped_data() {
            return [{
                    "tag": "downloaded",
                    "code": 1,
                    "shown": " Downloaded."
                }, {
                    "tag": "there already",
                    "code": -5,
                    "shown": " - Already downloaded this Footprint.\nPlease check."
                }, {
                    "tag": "failed",
                    "code": 0,
                    "shown": " - Download Failed (code 0)."
                }];
        }
        function test_namesShownAsTyped(data) {
            ["<i>R1", "A&amp;B", "x > y"].forEach(name => {
                    zemraMDB.answer("fetch_Fp_Master_MDB", [data.code]);
                    fpPane.fetch(name, 1);
                    compare(box.shownText(), name + data.shown);
                    verify(root.logs[root.logs.length - 1].indexOf(name) === 0);
                });
        }

        // A second download waits for the first: the one in flight is not doubled.
        function test_oneDownloadAtATime() {
            verify(fpPane.chooseRow(0));
            verify(fpPane.download());
            verify(!fpPane.download());
            verify(psPane.chooseRow(0));
            verify(!psPane.download());
            tryCompare(fpPane, "downloading", false);
            compare(calls(zemraMDB, "fetch_"), ["fetch_Fp_Master_MDB(SOIC8,2)"]);
        }

        // A search that hides rows changes which row is which: the choice is made on what is shown.
        function test_searchThenChoose() {
            fpPane.table.searchField.text = "qfn";
            compare(fpModel.visibledCount, 1);
            verify(fpPane.chooseRow(0));
            compare(fpPane.selectedFp, "QFN32");
            verify(!fpPane.chooseRow(1));
            fpPane.table.searchField.text = "";
        }

        // The upload status: showing loads both kinds, switching reloads the page shown, hiding
        // empties both.
        function test_uploadStatusPages() {
            statusDialog.fpPage.model = fpStatusModel;
            statusDialog.psPage.model = psStatusModel;
            statusDialog.visible = true;
            compare(statusDialog.title, "Library Upload Status");
            compare(fpStatusModel.visibledCount, 1);
            compare(psStatusModel.visibledCount, 1);
            compare(psStatusModel.value(0, "Status"), "Rejected");
            var loads = psStatusModel.initCalls;
            statusDialog.contentItem.switched(1);
            compare(psStatusModel.initCalls, loads + 1);
            compare(psStatusModel.visibledCount, 1);
            statusDialog.visible = false;
            compare(fpStatusModel.visibledCount, 0);
            compare(psStatusModel.visibledCount, 0);
        }

        function test_logoutEmptiesAndForgets() {
            compare(fpModel.visibledCount, 2);
            fpPane.logout_sgnl_Fp();
            compare(fpModel.visibledCount, 0);
            compare(fpPane.loginUserGrp_Fp, "");
            fpPane.setLoginDetail_Fp("library_viewers", "Lib View Access");
            compare(fpPane.loginUserPermission_Fp, "Lib View Access");
            fpPane.refreshMasterTable_FP();
            compare(fpModel.visibledCount, 2);
            fpPane.clearMasterTable_FP();
            compare(fpModel.visibledCount, 0);
        }
    }
}
