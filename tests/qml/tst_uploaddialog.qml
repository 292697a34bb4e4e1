import QtQuick 2.15
import QtQuick.Dialogs 1.3
import QtTest 1.15
import "qrc:/UploadWindow"
import "qrc:/Js/ZemraUtil.js" as ZemraUtil

// The upload dialog against stand-in project and master objects: the candidates, the checks
// before anything is sent, and every item code with its log lines and the batch's true verdict.
Item {
    id: root
    width: 1200
    height: 900

    property string prjname: "Demo"
    property int uploadKey: 3
    property var logs: []
    property int masterRefreshes: 0
    property string libraryWork: ""
    signal refreshMasterTableData_sgnlMain
    onRefreshMasterTableData_sgnlMain: masterRefreshes += 1
    function appendLogAreaMessage(message) {
        logs.push(message);
    }
    function sendUploadKeyValue() {
        return uploadKey;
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

    UploadDialog {
        id: dialog
        delay: 5
        msgBox: box
    }

    TestCase {
        name: "UploadDialog"
        when: windowShown

        function initTestCase() {
            zemraDB.sigSendFpName_LDB.connect(dialog.sigloadUploadItem);
            zemraDB.sigSendPdsName_LDB.connect(dialog.sigloadUploadItem);
        }
        function init() {
            zemraDB.reset();
            zemraMDB.reset();
            box.reset();
            root.logs = [];
            root.uploadKey = 3;
            root.masterRefreshes = 0;
            zemraDB.uploadFpNames = [["QFN32", 4], ["SOIC8", 5], ["DIP8", 6]];
            zemraDB.uploadPdsNames = [["VIA_B", 8], ["VIA_A", 9]];
        }
        function cleanup() {
            dialog.visible = false;
        }
        function calls(db, prefix) {
            return db.calls.filter(c => c.indexOf(prefix) === 0);
        }
        function leftNames() {
            var names = [];
            for (var i = 0; i < dialog.modelItem.count; ++i)
                names.push(dialog.modelItem.get(i).UploadItemName);
            return names;
        }
        // Opens the dialog for a kind and moves the candidates of the given names to the right.
        function choose(type, names) {
            dialog.visible = true;
            dialog.setUploadItemType(type);
            var page = dialog.page1;
            var rows = leftNames();
            names.forEach(name => page.toggle("left", rows.indexOf(name)));
            page.moveRight();
            compare(dialog.selectedModelItem.count, names.length);
        }

        function test_candidatesSortedAsPeopleRead() {
            dialog.visible = true;
            dialog.setUploadItemType(1);
            compare(dialog.title, "Upload Footprint");
            compare(calls(zemraDB, "fetch_Upload"), ["fetch_Upload_fp_name()"]);
            compare(leftNames(), ["DIP8", "QFN32", "SOIC8"]);
            compare(dialog.page1.selection, "Footprint Selection (Demo)");
            // Showing again starts from nothing.
            dialog.visible = false;
            compare(dialog.modelItem.count, 0);
        }

        function test_refusals_data() {
            return [{
                    "tag": "no connection",
                    "connect": false,
                    "key": 3,
                    "text": "<font color='red'>Upload is not allowed.<br>Please check Manage Connection</font>"
                }, {
                    "tag": "master not reached",
                    "connect": false,
                    "failure": "The master database at 127.0.0.1:3306 could not be reached.",
                    "key": 3,
                    "text": "<font color='red'>Upload is not allowed.<br>The master database at 127.0.0.1:3306 could not be reached.<br>Please check Manage Connection</font>"
                }, {
                    "tag": "logged out",
                    "connect": true,
                    "key": 1,
                    "text": "<font color='red'>Upload is not allowed.<br>Please Login First.</font>"
                }, {
                    "tag": "view only",
                    "connect": true,
                    "key": 2,
                    "text": "<font color='red'>Upload is not allowed for your permission.</font>"
                }];
        }
        function test_refusals(data) {
            choose(1, ["DIP8"]);
            zemraMDB.answer("connectMDB", [data.connect]);
            if (data.failure)
                zemraMDB.answer("lastFailure", [{
                            "reason": data.failure,
                            "unreachable": true
                        }]);
            root.uploadKey = data.key;
            verify(!dialog.upload());
            compare(box.text, data.text);
            // A connection that cannot be used is in the Logs pane too.
            compare(root.logs, data.connect ? [] : ["Upload is not allowed. " + (data.failure ? data.failure + " " : "") + "Please check Manage Connection"]);
            compare(box.title, "Zemra Upload");
            compare(calls(zemraDB, "insert_MasterDB"), []);
            compare(calls(zemraDB, "set"), []);
            compare(root.libraryWork, "");
            verify(!dialog.visible);
        }

        // While other library work runs, Upload is refused before it touches a process flag or
        // the connection that work relies on.
        function test_refusedWhileOtherWorkRuns() {
            choose(2, ["VIA_A", "VIA_B"]);
            root.libraryWork = "<i>R1 - Download";
            verify(!dialog.upload());
            root.libraryWork = "";
            // The dialog says why, naming the work that runs as it was named.
            compare(box.shownText(), "Upload - Not started: <i>R1 - Download is still running.");
            compare(box.opened, 1);
            compare(calls(zemraDB, "set"), []);
            compare(calls(zemraMDB, "connectMDB"), []);
            compare(calls(zemraDB, "insert_MasterDB"), []);
            // The dialog stays open with its choice, and Upload can be pressed again.
            verify(dialog.visible);
            compare(dialog.selectedModelItem.count, 2);
            compare(dialog.page1.selectedItemDetail.map(entry => entry.name), ["VIA_A", "VIA_B"]);
        }

        // Every item's code gives its lines; the verdict is green only when none failed (items
        // already in the master are not counted as failures), orange when some went up and others
        // failed, red when none went up: one message tells what went up, what failed and what was
        // in the master already. The dialog closes when every item went through, and otherwise
        // stays with the project read again and chosen the items whose failure may pass (the
        // master out of reach); an item refused for good, or for no reason the program knows, is
        // not chosen again.
        function test_itemCodes_data() {
            var refused = "DIP8 could not be read from the project: its pins name no padstack.";
            var away = "The master database at 127.0.0.1:3306 could not be reached.";
            return [{
                    "tag": "uploaded and already there",
                    "codes": [1, -5, 1],
                    "text": "<font color='green'>Uploaded Successfully<br>Uploaded: DIP8, SOIC8</font><br><font color='orange'>QFN32.<br>These Footprints are already uploaded.</font>",
                    "failed": []
                }, {
                    // Nothing went up: the verdict says so, with the names, in one message.
                    "tag": "all already there",
                    "codes": [-5, -5, -5],
                    "text": "<font color='orange'>Nothing was uploaded.<br>DIP8, QFN32, SOIC8.<br>These Footprints are already uploaded.</font>",
                    "icon": StandardIcon.Warning,
                    "failed": []
                }, {
                    "tag": "driver missing, query failed, no id",
                    "codes": [-1, 0, -2],
                    "text": "<font color='red'>Upload Failed.<br>Failed: DIP8, QFN32, SOIC8</font>",
                    "failed": ["DIP8", "QFN32", "SOIC8"],
                    "chosen": []
                }, {
                    "tag": "the last succeeds after a failure",
                    "codes": [0, -5, 1],
                    "text": "<font color='orange'>Uploaded in part.<br>Uploaded: SOIC8<br>Failed: DIP8</font><br><font color='orange'>QFN32.<br>These Footprints are already uploaded.</font>",
                    "icon": StandardIcon.Warning,
                    "failed": ["DIP8"],
                    "chosen": []
                }, {
                    "tag": "one refused, one out of reach, one uploaded",
                    "codes": [0, 0, 1],
                    "failures": [{
                            "reason": refused,
                            "unreachable": false
                        }, {
                            "reason": away,
                            "unreachable": true
                        }],
                    "text": "<font color='orange'>Uploaded in part.<br>Uploaded: SOIC8<br>Failed: DIP8, QFN32<br>DIP8: " + refused + "<br>" + away + "</font>",
                    "icon": StandardIcon.Warning,
                    "failed": ["DIP8", "QFN32"],
                    "chosen": ["QFN32"]
                }];
        }
        function test_itemCodes(data) {
            choose(1, ["DIP8", "QFN32", "SOIC8"]);
            zemraDB.answer("insert_MasterDB", data.codes);
            if (data.failures)
                zemraMDB.answer("lastFailure", data.failures);
            verify(dialog.upload());
            verify(!findChild(dialog.contentItem, "uploadButton").enabled);
            verify(!dialog.upload());
            tryCompare(dialog, "running", false);
            compare(calls(zemraDB, "insert_MasterDB"), ["insert_MasterDB(DIP8,6,1111)", "insert_MasterDB(QFN32,4,1111)", "insert_MasterDB(SOIC8,5,1111)"]);
            compare(root.logs.filter(l => l.endsWith(" - Uploading to Master.")).length, 3);
            var succeeded = ["DIP8", "QFN32", "SOIC8"].filter((name, i) => data.codes[i] === 1);
            compare(root.logs.filter(l => l.endsWith(" - Footprint Uploaded successfully!...")), succeeded.map(n => n + " - Footprint Uploaded successfully!..."));
            compare(root.logs.filter(l => l.indexOf(" - Upload Failed.") > 0).map(l => l.substring(0, l.indexOf(" - Upload Failed."))), data.failed);
            compare(box.text, data.text);
            compare(box.opened, 1);
            compare(box.icon, data.icon !== undefined ? data.icon : data.failed.length === 0 ? StandardIcon.Information : StandardIcon.Critical);
            compare(dialog.visible, data.failed.length > 0);
            compare(dialog.page1.selectedItemDetail.map(entry => entry.name), data.chosen || []);
            compare(findChild(dialog.contentItem, "uploadButton").enabled, (data.chosen || []).length > 0);
            compare(root.masterRefreshes, 1);
            compare(root.libraryWork, "");
            compare(calls(zemraDB, "setUploadDetail"), ["setUploadDetail(true,false)", "setUploadDetail(false,false)"]);
        }

        // An item that went up under another name is told in the verdict with both names.
        function test_renamesInTheVerdict() {
            choose(1, ["DIP8", "QFN32"]);
            var told = "DIP8 was uploaded as DIP8_1: another user's footprint has that name";
            // Lines left from an earlier upload are taken before the batch starts.
            zemraDB.answer("takeUploadRenames", [["stale"], [told], []]);
            zemraDB.answer("insert_MasterDB", [1, 1]);
            verify(dialog.upload());
            tryCompare(dialog, "running", false);
            compare(box.text, "<font color='green'>Uploaded Successfully<br>" + told + "</font>");
            compare(box.icon, StandardIcon.Information);
        }

        // Names reach the verdict, its list of the items uploaded and of those already there as typed.
        function test_namesShownAsTyped() {
            var names = ["<i>R1", "A&amp;B", "x > y"];
            zemraDB.uploadFpNames = names.map((name, i) => [name, i + 4]);
            choose(1, names);
            var order = [];
            for (var i = 0; i < dialog.selectedModelItem.count; ++i)
                order.push(dialog.selectedModelItem.get(i).UploadItemName);
            zemraDB.answer("insert_MasterDB", [-5, -5, -5]);
            verify(dialog.upload());
            tryCompare(dialog, "running", false);
            compare(box.shownText(), "Nothing was uploaded.\n" + order.join(", ") + ".\nThese Footprints are already uploaded.");
            choose(1, names);
            zemraDB.answer("insert_MasterDB", [0, 0, 0]);
            verify(dialog.upload());
            tryCompare(dialog, "running", false);
            compare(box.shownText(), "Upload Failed.\nFailed: " + order.join(", "));
            verify(root.logs.indexOf("<i>R1 - Upload Failed.") >= 0);
            choose(1, names);
            zemraDB.answer("insert_MasterDB", [1, -5, 1]);
            verify(dialog.upload());
            tryCompare(dialog, "running", false);
            compare(box.shownText(), "Uploaded Successfully\nUploaded: " + order[0] + ", " + order[2] + "\n" + order[1] + ".\nThese Footprints are already uploaded.");
        }

        // Two padstacks set the multiple-padstack flag for the batch, one never does; it is
        // cleared afterwards either way.
        function test_padstackFlag_data() {
            return [{
                    "tag": "two",
                    "names": ["VIA_A", "VIA_B"],
                    "flag": ["setIsUploadMultiplePds(true)", "setIsUploadMultiplePds(false)"]
                }, {
                    "tag": "one",
                    "names": ["VIA_B"],
                    "flag": ["setIsUploadMultiplePds(false)", "setIsUploadMultiplePds(false)"]
                }];
        }
        function test_padstackFlag(data) {
            choose(2, data.names);
            zemraDB.answer("insert_MasterDB", [2, -4]);
            verify(dialog.upload());
            tryCompare(dialog, "running", false);
            compare(calls(zemraDB, "setIsUploadMultiplePds"), data.flag);
            compare(calls(zemraDB, "insert_MasterDB")[0], "insert_MasterDB(" + data.names[0] + "," + (data.names[0] === "VIA_A" ? 9 : 8) + ",2222)");
            compare(root.logs[1], data.names[0] + " - Padstack Uploaded successfully!...");
        }

        // A master lost in the batch: each failed item's line says so, the verdict once.
        function test_unreachableMasterNamedOnce() {
            var away = "The master database at 127.0.0.1:3306 could not be reached.";
            choose(1, ["DIP8", "QFN32"]);
            zemraDB.answer("insert_MasterDB", [-2]);
            zemraMDB.answer("lastFailure", [{
                        "reason": away,
                        "unreachable": true
                    }]);
            verify(dialog.upload());
            tryCompare(dialog, "running", false);
            compare(box.text, "<font color='red'>Upload Failed.<br>Failed: DIP8, QFN32<br>" + away + "</font>");
            compare(root.logs.filter(l => l.indexOf(" - Upload Failed.") > 0), ["DIP8 - Upload Failed. " + away, "QFN32 - Upload Failed. " + away]);
            // The reason stands alone: no line of the bare code beside it.
            compare(root.logs.filter(l => l.indexOf("Error:") === 0), []);
            // Both stay chosen for another Upload.
            verify(dialog.visible);
            compare(dialog.page1.selectedItemDetail.map(entry => entry.name), ["DIP8", "QFN32"]);
        }

        // Closing the dialog while the batch runs ends it after the item in work and says so.
        function test_closingStopsTheBatch() {
            dialog.delay = 300;
            choose(1, ["DIP8", "QFN32", "SOIC8"]);
            verify(dialog.upload());
            tryCompare(zemraDB, "calls", zemraDB.calls.concat(["insert_MasterDB(DIP8,6,1111)"]), 2000);
            dialog.visible = false;
            tryCompare(dialog, "running", false);
            dialog.delay = 5;
            compare(calls(zemraDB, "insert_MasterDB").length, 1);
            compare(box.text, "<font color='orange'>Uploaded in part.<br>Uploaded: DIP8<br>Not done: QFN32, SOIC8</font>");
            compare(root.libraryWork, "");
            // Closed by the user, it stays closed.
            verify(!dialog.visible);
        }
    }
}
