import QtQuick 2.15
import QtQuick.Dialogs 1.3
import QtTest 1.15
import "qrc:/"
import "qrc:/ImportWindow"

// The import from another project file against a stand-in local database: the refusals, the
// names of both pages, the batch taken at the press and run one item per turn, its log lines
// and a verdict that is green only when every item came in. This item gives the root's names.
Item {
    id: root

    property string prjFilePath: "/p/open.zem"
    property var logs: []
    property int refreshed: 0
    property string libraryWork: ""
    function appendLogAreaMessage(message) {
        logs.push(message);
    }
    // The window's one-library-work-at-a-time rule, as the root gives it.
    function beginLibraryWork(name) {
        if (libraryWork !== "") {
            logs.push(name + " - Not started: " + libraryWork + " is still running.");
            return false;
        }
        libraryWork = name;
        return true;
    }
    function endLibraryWork() {
        libraryWork = "";
    }
    function refreshPdsMain() {
        ++refreshed;
    }
    MessageStandIn {
        id: msgDialogMain
    }

    QtObject {
        id: zemraDB
        property var calls: []
        // name -> result code of its import (success when absent)
        property var results: ({})
        property var reasons: ({})
        property var sameAsOpen: []
        property var fpNames: ["FP_B", "FP_A", "FP_C"]
        property var pdsNames: ["PS_2", "PS_1"]
        property var busyTexts: []
        // What each call of takeImportRenames answers, in turn; none once they are used up.
        property var renameAnswers: []
        function takeImportRenames() {
            return renameAnswers.length > 0 ? renameAnswers.shift() : [];
        }
        function isSameProjectFile(a, b) {
            return sameAsOpen.indexOf(b) >= 0;
        }
        function checkImportSource(path) {
            return reasons[path] !== undefined ? reasons[path] : "";
        }
        function fetch_Zem2Zem_fpName(path) {
            calls.push("fp names " + path);
            fpNames.forEach(n => dialog.sigLoadZemraFpName(n));
            dialog.sigLoadZemraFpName("Completed");
            return -1;
        }
        function fetch_Zem2Zem_pdsName(path) {
            calls.push("pds names " + path);
            pdsNames.forEach(n => dialog.sigLoadZemraPdsName(n));
            dialog.sigLoadZemraPdsName("Completed");
            return -1;
        }
        function insert_ZemToZem_Import_Data(name, type) {
            calls.push(name + " " + type);
            busyTexts.push([(type === "#Footprint" ? dialog.fpPage : dialog.pdsPage).rightBusyText, dialog.progressText]);
            if (results[name] !== undefined)
                return results[name];
            return type === "#Footprint" ? 11 : 22;
        }
    }

    ZemraImportDialog {
        id: dialog
        delay: 5
    }

    TestCase {
        name: "ZemraImport"
        when: windowShown

        function init() {
            root.prjFilePath = "/p/open.zem";
            root.logs = [];
            root.refreshed = 0;
            root.libraryWork = "";
            msgDialogMain.reset();
            zemraDB.calls = [];
            zemraDB.results = {};
            zemraDB.reasons = {};
            zemraDB.sameAsOpen = [];
            zemraDB.busyTexts = [];
            zemraDB.renameAnswers = [];
            dialog.resetWindow();
            dialog.seteDAType(12);
            dialog.visible = true;
            tryVerify(() => dialog.visible);
            if (!dialog.fpRadio.checked) {
                dialog.fpRadio.checked = true;
                dialog.showPage(dialog.fpPage);
            }
        }
        function cleanup() {
            dialog.close();
        }

        function names(model) {
            var out = [];
            for (var i = 0; i < model.count; ++i)
                out.push(model.get(i).ItemName);
            return out;
        }
        function choose(page, list) {
            for (var i = 0; i < page.model.count; ++i)
                if (list.indexOf(page.model.get(i).ItemName) >= 0)
                    page.toggle("left", i);
            page.moveRight();
        }

        function test_refusals_data() {
            return [
                { tag: "no open project", open: "", url: "file:///s/other.zem", text: "Please open/create the project first." },
                { tag: "the open project", open: "/p/open.zem", url: "file:///p/open.zem", text: "Please Choose Different File." },
                { tag: "the open project by another spelling", open: "/p/open.zem", url: "file:///p/sub/../open.zem", same: true, text: "Please Choose Different File." },
                { tag: "not a project file", open: "/p/open.zem", url: "file:///s/notes.txt", reason: "/s/notes.txt is not a Zemra project file (not an SQLite database).", text: "<font color='red'>Import file not read.<br>/s/notes.txt is not a Zemra project file (not an SQLite database).</font>" }
            ];
        }
        function test_refusals(data) {
            root.prjFilePath = data.open;
            if (data.same)
                zemraDB.sameAsOpen = ["/p/sub/../open.zem"];
            if (data.reason)
                zemraDB.reasons = { "/s/notes.txt": data.reason };
            dialog.acceptFile(data.url);
            compare(msgDialogMain.text, data.text);
            compare(msgDialogMain.title, "Zemra Import");
            compare(msgDialogMain.icon, StandardIcon.Warning);
            compare(dialog.pathField.text, "", "the field is emptied after a refusal");
            compare(zemraDB.calls, []);
            compare(dialog.fpPage.model.count, 0);
        }

        // Both pages filled and sorted; switching pages sets Import by the page shown.
        function test_names_and_pages() {
            dialog.acceptFile("file:///s/lib%201.zem");
            compare(dialog.pathField.text, "/s/lib 1.zem");
            compare(zemraDB.calls, ["fp names /s/lib 1.zem", "pds names /s/lib 1.zem"]);
            compare(names(dialog.fpPage.model), ["FP_A", "FP_B", "FP_C"]);
            compare(names(dialog.pdsPage.model), ["PS_1", "PS_2"]);
            compare(findChild(dialog.pdsPage, "leftCounter").text, "Total 2 footprints");
            choose(dialog.fpPage, ["FP_B"]);
            verify(dialog.btnImport.enabled);
            mouseClick(dialog.pdsRadio);
            compare(dialog.currentPage, dialog.pdsPage);
            verify(!dialog.btnImport.enabled, "the padstack page has nothing chosen");
            choose(dialog.pdsPage, ["PS_2"]);
            verify(dialog.btnImport.enabled);
            mouseClick(dialog.fpRadio);
            verify(dialog.btnImport.enabled);
        }

        function test_batch_data() {
            return [
                { tag: "all footprints", page: "fp", chosen: ["FP_C", "FP_A"], results: {}, calls: ["FP_A #Footprint", "FP_C #Footprint"], logs: [], text: "<font color='green'>Import Finished Successfully.</font>", icon: StandardIcon.Information },
                { tag: "first fails, last succeeds", page: "fp", chosen: ["FP_A", "FP_B"], results: { "FP_A": -1 }, calls: ["FP_A #Footprint", "FP_B #Footprint"], logs: ["FP_A - Footprint Import Failed!.", "Import Failed: 1 of 2 items failed."], text: "<font color='red'>Import Failed.<br>1 of 2 items failed.</font>", icon: StandardIcon.Critical },
                { tag: "padstacks, one failing", page: "pds", chosen: ["PS_1", "PS_2"], results: { "PS_2": 11 }, calls: ["PS_1 #Padstack", "PS_2 #Padstack"], logs: ["PS_2 - Padstack Import Failed!.", "Import Failed: 1 of 2 items failed."], text: "<font color='red'>Import Failed.<br>1 of 2 items failed.</font>", icon: StandardIcon.Critical },
                // The renames of the batch are told in the verdict, as plain text; lines left
                // from before the press are not.
                { tag: "renames told", page: "fp", chosen: ["FP_C", "FP_A"], results: {}, renames: [["left from before"], ["R<1> was imported as R<1>_1: a pad of the master has that name", "FP_A was imported as FP_A_1: a footprint of the master has that name"]], calls: ["FP_A #Footprint", "FP_C #Footprint"], logs: [], text: "<font color='green'>Import Finished Successfully.<br>R&lt;1&gt; was imported as R&lt;1&gt;_1: a pad of the master has that name<br>FP_A was imported as FP_A_1: a footprint of the master has that name</font>", icon: StandardIcon.Information },
                { tag: "renames told beside a failure", page: "fp", chosen: ["FP_A", "FP_B"], results: { "FP_A": -1 }, renames: [[], ["PS_1 was imported as PS_1_1: another padstack of the project has that name"]], calls: ["FP_A #Footprint", "FP_B #Footprint"], logs: ["FP_A - Footprint Import Failed!.", "Import Failed: 1 of 2 items failed."], text: "<font color='red'>Import Failed.<br>1 of 2 items failed.<br>PS_1 was imported as PS_1_1: another padstack of the project has that name</font>", icon: StandardIcon.Critical }
            ];
        }
        function test_batch(data) {
            dialog.acceptFile("file:///s/lib.zem");
            zemraDB.calls = [];
            zemraDB.results = data.results;
            zemraDB.renameAnswers = data.renames || [];
            var page = data.page === "fp" ? dialog.fpPage : dialog.pdsPage;
            if (data.page === "pds")
                mouseClick(dialog.pdsRadio);
            choose(page, data.chosen);
            mouseClick(dialog.btnImport);
            verify(page.processIndRight.visible);
            verify(!dialog.btnBrowse.enabled && !dialog.btnCancel.enabled && !dialog.btnImport.enabled);
            tryVerify(() => msgDialogMain.opened === 1);
            compare(zemraDB.calls, data.calls);
            compare(root.logs, data.logs);
            compare(msgDialogMain.text, data.text);
            compare(msgDialogMain.icon, data.icon);
            // The progress has a line of its own; the indicator over the list has no text.
            compare(zemraDB.busyTexts, [["", "Importing 1 of 2: " + data.calls[0].split(" ")[0]], ["", "Importing 2 of 2: " + data.calls[1].split(" ")[0]]]);
            compare(dialog.progressText, "");
            verify(!dialog.visible);
            verify(!page.processIndRight.visible);
            compare(root.refreshed, 1);
        }

        // The batch is the page and the names of the press: a page switch in the wait and the
        // lists emptied by the closing change nothing of it.
        // The batch's progress sits on a line of its own under the lists, whole for a large
        // library's count and a long name; the file field says what to choose.
        function test_progress_line_and_placeholder() {
            var line = findChild(dialog.contentItem, "zemImportProgress");
            var list = findChild(dialog.fpPage, "rightList");
            verify(line && list);
            dialog.progressText = "Importing 1430 of 1431: SOIC-8_3.9x4.9mm";
            var lineTop = line.mapToItem(dialog.contentItem, 0, 0).y;
            var listBottom = list.mapToItem(dialog.contentItem, 0, list.height).y;
            verify(lineTop >= listBottom, "the line lies under the list: " + lineTop + " < " + listBottom);
            verify(line.implicitWidth <= line.width, "the text fits: " + line.implicitWidth + " > " + line.width);
            verify(line.height >= line.implicitHeight);
            verify(line.width > 2 * list.width, "the line spans the dialog, not one list");
            var footerTop = dialog.btnImport.mapToItem(dialog.contentItem, 0, 0).y;
            verify(lineTop + line.height <= footerTop, "the line ends above the buttons");
            dialog.progressText = "";
            verify(dialog.pathField.placeholderText.indexOf("project file") >= 0, dialog.pathField.placeholderText);
        }

        function test_batch_taken_at_the_press() {
            dialog.delay = 60;
            dialog.acceptFile("file:///s/lib.zem");
            zemraDB.calls = [];
            choose(dialog.fpPage, ["FP_A", "FP_B", "FP_C"]);
            mouseClick(dialog.pdsRadio);
            choose(dialog.pdsPage, ["PS_1"]);
            mouseClick(dialog.fpRadio);
            mouseClick(dialog.btnImport);
            mouseClick(dialog.pdsRadio);
            dialog.clearData();
            tryVerify(() => msgDialogMain.opened === 1);
            dialog.delay = 5;
            compare(zemraDB.calls, ["FP_A #Footprint", "FP_B #Footprint", "FP_C #Footprint"]);
        }

        // From the press to the verdict the page, its items and their kind stay as pressed:
        // the radio buttons and Import are off, a second press is refused, and the verdict is
        // that of the items imported.
        function test_kind_fixed_until_the_verdict() {
            dialog.delay = 60;
            dialog.acceptFile("file:///s/lib.zem");
            zemraDB.calls = [];
            choose(dialog.fpPage, ["FP_A", "FP_B"]);
            mouseClick(dialog.pdsRadio);
            choose(dialog.pdsPage, ["PS_1"]);
            mouseClick(dialog.fpRadio);
            mouseClick(dialog.btnImport);
            verify(!dialog.fpRadio.enabled && !dialog.pdsRadio.enabled && !dialog.btnImport.enabled);
            compare(root.libraryWork, "Project import");
            mouseClick(dialog.pdsRadio);
            verify(dialog.fpRadio.checked && !dialog.btnImport.enabled);
            verify(!dialog.startImport(), "a second press is refused");
            tryVerify(() => msgDialogMain.opened === 1);
            dialog.delay = 5;
            compare(zemraDB.calls, ["FP_A #Footprint", "FP_B #Footprint"]);
            compare(msgDialogMain.text, "<font color='green'>Import Finished Successfully.</font>");
            compare(root.logs, []);
            compare(root.libraryWork, "");
            verify(dialog.fpRadio.enabled && dialog.pdsRadio.enabled);
        }

        // Another library batch runs: Import is refused with a log line and nothing is written.
        function test_one_library_batch_at_a_time() {
            dialog.acceptFile("file:///s/lib.zem");
            zemraDB.calls = [];
            choose(dialog.fpPage, ["FP_A"]);
            root.libraryWork = "Upload";
            mouseClick(dialog.btnImport);
            wait(30);
            compare(zemraDB.calls, []);
            compare(root.logs, ["Project import - Not started: Upload is still running."]);
            verify(dialog.visible && dialog.btnImport.enabled && !dialog.fpPage.processIndRight.visible);
            compare(root.libraryWork, "Upload");
        }

        // Closing the dialog in any way (title bar, Escape: it is hidden) stops the batch after
        // the item in work, or before the first when it still waits; the work is free again.
        function test_closing_the_dialog_stops_the_batch_data() {
            return [
                { tag: "after the first item", closeAfter: 1, calls: ["FP_A #Footprint"], log: "Import stopped after 1 items: 0 failed." },
                { tag: "before the first item", closeAfter: 0, calls: [], log: "Import stopped after 0 items: 0 failed." }
            ];
        }
        function test_closing_the_dialog_stops_the_batch(data) {
            dialog.delay = 40;
            dialog.acceptFile("file:///s/lib.zem");
            zemraDB.calls = [];
            choose(dialog.fpPage, ["FP_A", "FP_B", "FP_C"]);
            var closeWhenDue = () => {
                if (zemraDB.calls.length === data.closeAfter)
                    dialog.visible = false;
            };
            dialog.runner.progress.connect(closeWhenDue);
            mouseClick(dialog.btnImport);
            tryVerify(() => root.logs.length > 0);
            dialog.runner.progress.disconnect(closeWhenDue);
            dialog.delay = 5;
            wait(60);
            compare(zemraDB.calls, data.calls);
            compare(root.logs, [data.log]);
            compare(msgDialogMain.opened, 0);
            compare(root.libraryWork, "");
            verify(!dialog.importing);
        }

        // The main window closing stops the batch between two items.
        function test_stop_between_items() {
            dialog.acceptFile("file:///s/lib.zem");
            zemraDB.calls = [];
            choose(dialog.fpPage, ["FP_A", "FP_B", "FP_C"]);
            var stopAfterFirst = () => {
                if (zemraDB.calls.length === 1)
                    dialog.stopImport();
            };
            dialog.runner.progress.connect(stopAfterFirst);
            mouseClick(dialog.btnImport);
            tryVerify(() => !dialog.visible);
            dialog.runner.progress.disconnect(stopAfterFirst);
            compare(zemraDB.calls, ["FP_A #Footprint"]);
            compare(root.logs, ["Import stopped after 1 items: 0 failed."]);
            compare(msgDialogMain.opened, 0);
        }
    }
}
