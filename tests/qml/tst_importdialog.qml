import QtQuick 2.15
import QtTest 1.15
import "qrc:/ImportWindow"
import "qrc:/ExportWindow"

// The EDA import wizard and the export dialog against a stand-in wrapper: the converter
// commands of each tool in order, the waits as timers that a close drops, one converter run at a
// time, a converter failure, and the layer page's rows and Finish. This item gives the root
// window's names the dialogs use.
Item {
    id: root

    property var events: []
    property var logs: []
    signal sendZemraPath(string path)
    onSendZemraPath: path => events.push("zemraPath:" + path)
    function appendLogAreaMessage(message) {
        logs.push(message);
    }

    // loaderObj and zemraPdsWrapper: the last converter message, and the drawing folder of a board.
    QtObject {
        id: loaderObj
        property string message: ""
        function getMessage() {
            return message;
        }
    }
    QtObject {
        id: zemraPdsWrapper
        function getDraListedDirPath(path) {
            return path.substring(0, path.lastIndexOf("/")) + "/tempzemra_board";
        }
    }

    ImportDialog {
        id: wizard
        delay: 5
        converterWait: 5
        allegroStartWait: 5
        allegroWait: 5
        onSigSetPCBFile: filepath => root.events.push("pcbFile:" + filepath)
        onSigMG2ZemraClicked: root.events.push("start MG")
        onSigAM2ZemraClicked: root.events.push("start Altium")
        onSigAllero2ZemraClicked: root.events.push("start Allegro")
        onSigAllegro2ZemraBrdSelected: message => root.events.push("batch:" + message)
        onSigSendDraName: draName => root.events.push("dra:" + draName)
        onInitSenderSgnl: (cmd, msg) => root.events.push(cmd + ":" + msg)
        onSigKillMG: root.events.push("kill")
    }
    ExportDialog {
        id: exporter
        delay: 5
        converterWait: 5
        onSigSetZemraFile: filepath => root.events.push("export file:" + filepath)
        onSigZemra2MGClicked: root.events.push("export start MG")
        onSigZemra2AltiumClicked: root.events.push("export start Altium")
        onInitSenderSgnl: (cmd, msg) => root.events.push("export " + cmd + ":" + msg)
        onSigKillMG: root.events.push("export kill")
    }

    TestCase {
        name: "ImportDialog"
        when: windowShown

        function init() {
            root.events = [];
            root.logs = [];
            loaderObj.message = "";
        }
        function cleanup() {
            wizard.close();
            exporter.close();
            wait(20);
        }

        function openWizard(type) {
            wizard.resetWindow();
            wizard.seteDAType(type);
            wizard.open();
            wizard.setValue(["", "Mentor Xpedition", "Altium Designer", "Allegro/OrCAD"][type], "Zemra");
            tryVerify(() => wizard.visible);
            root.events = [];
        }
        function converterSays(dialog, names) {
            for (var i = 0; i < names.length; ++i) {
                loaderObj.message = names[i];
                dialog.loadFPName();
            }
        }
        function leftNames(dialog) {
            var out = [];
            for (var i = 0; i < dialog.modelFp.count; ++i)
                out.push(dialog.modelFp.get(i).FootPrintName);
            return out;
        }
        function choose(dialog, names) {
            for (var i = 0; i < dialog.modelFp.count; ++i)
                if (names.indexOf(dialog.modelFp.get(i).FootPrintName) >= 0)
                    dialog.page1.toggle("left", i);
            dialog.page1.moveRight();
        }

        function test_commands_data() {
            return [
                {
                    tag: "Mentor", type: 1, urls: ["file:///lib/my%20parts.pcb"],
                    afterFile: ["pcbFile:/lib/my parts.pcb", "start MG", "zemraPath:", "pcb_path:/lib/my parts.pcb"],
                    names: ["R2", "C1", "R10"], listed: ["C1", "R10", "R2"], chosen: ["R2", "C1"],
                    afterNext: ["tbd:C1", "tbd:R2", "execute:"]
                },
                {
                    tag: "Altium", type: 2, urls: ["file:///lib/a.pcblib"],
                    afterFile: ["pcbFile:/lib/a.pcblib", "start Altium", "zemraPath:", "pcb_path:/lib/a.pcblib", "execute:"],
                    names: ["X"], listed: ["X"], chosen: ["X"],
                    afterNext: ["tbd:X", "execute:"]
                },
                {
                    tag: "Allegro drawings", type: 3, urls: ["file:///d/SOT23.dra", "file:///d/R%200603.dra"],
                    afterFile: ["pcbFile:/d/SOT23.dra", "start Allegro", "zemraPath:", "pcb_path:/d/SOT23.dra"],
                    names: [], listed: ["R 0603", "SOT23"], chosen: ["SOT23"],
                    afterNext: ["dra:#StartDraSend", "dra:SOT23.dra", "dra:#EndDraSend"], afterHtml: ["tbd:SOT23"]
                },
                {
                    tag: "Allegro board", type: 3, urls: ["file:///b/demo.brd"],
                    afterFile: ["pcbFile:/b/demo.brd", "start Allegro", "batch:BrdToDra", "zemraPath:", "pcb_path:/b/tempzemra_board/"],
                    names: null
                },
                {
                    tag: "Allegro HTML report skips the selection", type: 3, urls: ["file:///h/report.htm"],
                    afterFile: ["pcbFile:/h/report.htm", "start Allegro", "zemraPath:", "pcb_path:/h/report.htm", "dra:#StartDraSend", "dra:#EndDraSend"],
                    names: null
                }
            ];
        }
        function test_commands(data) {
            openWizard(data.type);
            wizard.acceptFiles(data.urls);
            verify(wizard.page1.processInd.visible, "Loading... shows before the file step");
            compare(root.events, [], "nothing is sent before the indicator is painted");
            tryVerify(() => root.events.length >= data.afterFile.length);
            wait(30);
            compare(root.events, data.afterFile);
            compare(wizard.pathField.text, data.afterFile[0].substring(8));
            if (data.names === null)
                return;
            converterSays(wizard, data.names.concat(["Completed"]));
            compare(leftNames(wizard), data.listed);
            verify(!wizard.page1.processInd.visible);
            verify(!wizard.btnNext.enabled);
            choose(wizard, data.chosen);
            verify(wizard.btnNext.enabled);
            root.events = [];
            mouseClick(wizard.btnNext);
            compare(wizard.pageIndex, 1);
            verify(wizard.page2.processInd.visible);
            verify(!wizard.btnNext.enabled && !wizard.btnBrowse.enabled && !wizard.btnFinish.enabled);
            compare(wizard.page2.importfrom, ["", "Mentor Xpedition", "Altium Designer", "Allegro/OrCAD"][data.type]);
            compare(wizard.page2.userLayerNames.length, 50);
            tryVerify(() => root.events.length >= data.afterNext.length);
            compare(root.events, data.afterNext);
            if (data.afterHtml) {
                root.events = [];
                wizard.sigAllegroHtmlCompleted();
                compare(root.events, data.afterHtml);
            }
        }

        // Closing drops the steps still waiting: nothing reaches the converter afterwards, and
        // the dialog stops only its own converter.
        function test_close_drops_pending_steps() {
            openWizard(1);
            wizard.converterWait = 200;
            wizard.acceptFiles(["file:///lib/x.pcb"]);
            tryVerify(() => root.events.indexOf("start MG") >= 0, 150);
            wizard.close();
            wizard.converterWait = 5;
            compare(root.events, ["pcbFile:/lib/x.pcb", "start MG", "kill"]);
            wait(250);
            compare(root.events, ["pcbFile:/lib/x.pcb", "start MG", "kill"]);
            verify(!wizard.ownsConverterRun());

            // Reopened: the former selection and path are gone; a close without a run stops nothing.
            openWizard(1);
            compare(wizard.pathField.text, "");
            compare(wizard.modelFp.count, 0);
            wizard.close();
            compare(root.events, []);
        }

        // A second file replaces the first, whether its names are listed or the first file's
        // step still waits: the run of the first ends (its converter stopped when it was
        // started) and the second's run lists its names alone.
        function test_second_file_replaces_the_first_data() {
            return [
                { tag: "after the list", listFirst: true, events: ["kill", "pcbFile:/lib/b.pcblib", "start Altium", "zemraPath:", "pcb_path:/lib/b.pcblib", "execute:"] },
                { tag: "before the file step", listFirst: false, events: ["pcbFile:/lib/b.pcblib", "start Altium", "zemraPath:", "pcb_path:/lib/b.pcblib", "execute:"] }
            ];
        }
        function test_second_file_replaces_the_first(data) {
            openWizard(2);
            wizard.delay = 40;
            wizard.acceptFiles(["file:///lib/a.pcblib"]);
            if (data.listFirst) {
                tryVerify(() => root.events.indexOf("execute:") >= 0);
                converterSays(wizard, ["A", "Completed"]);
                choose(wizard, ["A"]);
                verify(wizard.btnNext.enabled);
                root.events = [];
            }
            wizard.acceptFiles(["file:///lib/b.pcblib"]);
            verify(wizard.page1.processInd.visible);
            compare(wizard.modelFp.count + wizard.selectedmodelFp.count, 0);
            verify(!wizard.btnNext.enabled);
            tryVerify(() => root.events.indexOf("execute:") >= 0);
            wait(60);
            wizard.delay = 5;
            compare(root.events, data.events);
            compare(wizard.pathField.text, "/lib/b.pcblib");
            verify(wizard.ownsConverterRun());
            converterSays(wizard, ["B", "Completed"]);
            compare(leftNames(wizard), ["B"]);
        }

        // One converter run at a time: the export opened while the wizard runs one touches
        // nothing of that run and says which run goes on; it is refused, takes no names of it,
        // and closing the export stops nothing.
        function test_one_converter_run_at_a_time() {
            openWizard(1);
            wizard.acceptFiles(["file:///lib/x.pcb"]);
            tryVerify(() => root.events.indexOf("pcb_path:/lib/x.pcb") >= 0);
            root.events = [];
            exporter.resetWindow();
            exporter.seteDAType(1);
            exporter.open();
            tryVerify(() => exporter.visible);
            compare(root.events, [], "opening the export sends nothing");
            var busy = "Export not started: the import from Mentor Xpedition is running. Close its window first.";
            compare(exporter.statusText, busy);
            mouseClick(exporter.btnGetFootprints);
            wait(30);
            compare(root.events, []);
            compare(root.logs, [busy]);
            converterSays(exporter, ["A", "Completed"]);
            converterSays(wizard, ["B", "Completed"]);
            compare(exporter.modelFp.count, 0);
            compare(leftNames(wizard), ["B"]);
            exporter.close();
            compare(root.events, []);
            verify(wizard.ownsConverterRun());
        }

        // A failed run, on page 1 while the names come or on page 2 while converting, ends
        // there: the converter is stopped and hears nothing more, the wizard is back on an empty
        // page 1 with the reason, and the next file's run lists only its own names.
        function test_failed_run_returns_to_a_new_run_data() {
            return [
                { tag: "mid-list", names: ["A", "B"], next: false },
                { tag: "on page 2", names: ["A", "B", "Completed"], next: true }
            ];
        }
        function test_failed_run_returns_to_a_new_run(data) {
            openWizard(1);
            wizard.acceptFiles(["file:///lib/x.pcb"]);
            tryVerify(() => root.events.indexOf("pcb_path:/lib/x.pcb") >= 0);
            converterSays(wizard, data.names);
            if (data.next) {
                choose(wizard, ["A"]);
                mouseClick(wizard.btnNext);
                tryVerify(() => root.events.indexOf("execute:") >= 0);
            }
            root.events = [];
            loaderObj.message = "Status#Failed#The converter MG2Zemra ended unexpectedly.";
            wizard.showMsg();
            compare(root.events, ["kill"]);
            compare(wizard.pageIndex, 0);
            compare(wizard.modelFp.count + wizard.selectedmodelFp.count + wizard.page1.copyModelFp.length, 0);
            verify(!wizard.btnNext.enabled && !wizard.btnFinish.enabled && wizard.btnBrowse.enabled);
            verify(!wizard.page1.processInd.visible && !wizard.page2.processInd.visible);
            compare(wizard.statusText, "The converter MG2Zemra ended unexpectedly. Choose a file with Browse to start again.");
            wait(30);
            compare(root.events, ["kill"], "nothing goes to the ended converter");

            wizard.acceptFiles(["file:///lib/y.pcb"]);
            tryVerify(() => root.events.indexOf("pcb_path:/lib/y.pcb") >= 0);
            compare(wizard.statusText, "");
            converterSays(wizard, ["C", "Completed"]);
            compare(leftNames(wizard), ["C"]);
        }

        // A refused converter start (the wrapper answers the start with a refusal line) ends the
        // run before anything is sent.
        function test_refused_start_sends_nothing() {
            openWizard(1);
            var refuse = () => {
                loaderObj.message = "Status#Refused#Another program on this machine is running a converter (UDP port 7755). Wait until its import or export ends, or close its import or export window, then try again.";
                wizard.showMsg();
            };
            wizard.sigMG2ZemraClicked.connect(refuse);
            wizard.acceptFiles(["file:///lib/x.pcb"]);
            tryVerify(() => root.events.indexOf("kill") >= 0);
            wizard.sigMG2ZemraClicked.disconnect(refuse);
            wait(30);
            compare(root.events, ["pcbFile:/lib/x.pcb", "start MG", "kill"]);
            compare(wizard.statusText, "Another program on this machine is running a converter (UDP port 7755). Wait until its import or export ends, or close its import or export window, then try again.");
            verify(!wizard.ownsConverterRun() && wizard.btnBrowse.enabled);
        }

        // A converter failure stops the indicators and the converter; a new file may be chosen.
        function test_converter_failure() {
            openWizard(1);
            wizard.acceptFiles(["file:///lib/x.pcb"]);
            tryVerify(() => root.events.indexOf("pcb_path:/lib/x.pcb") >= 0);
            verify(wizard.page1.processInd.visible);
            root.events = [];
            loaderObj.message = "Status#Failed#The converter MG2Zemra could not be started.";
            wizard.showMsg();
            compare(root.events, ["kill"]);
            verify(!wizard.page1.processInd.visible);
            verify(!wizard.ownsConverterRun());
            compare(wizard.pathField.text, "");
            verify(wizard.btnBrowse.enabled && wizard.btnCancel.enabled);
            root.events = [];
            wizard.acceptFiles(["file:///lib/y.pcb"]);
            tryVerify(() => root.events.indexOf("pcb_path:/lib/y.pcb") >= 0);
            compare(root.events[1], "start MG");
        }

        // Export: the test path at opening, the converter start, the names, then tbd and execute.
        function test_export_commands() {
            exporter.resetWindow();
            exporter.seteDAType(2);
            exporter.open();
            tryVerify(() => exporter.visible);
            verify(exporter.btnGetFootprints.enabled && !exporter.btnConvert.enabled);
            mouseClick(exporter.btnGetFootprints);
            verify(exporter.page1.processInd.visible && !exporter.btnGetFootprints.enabled);
            tryVerify(() => root.events.indexOf("zemraPath:") >= 0);
            compare(root.events, ["export file:test", "export start Altium", "zemraPath:"]);
            verify(exporter.page1.processInd.visible, "the indicator stays until the list completes");
            converterSays(exporter, ["FP_B", "FP_A", "Completed"]);
            verify(!exporter.page1.processInd.visible);
            verify(!exporter.btnGetFootprints.enabled, "Get Footprints stays off once names are listed");
            choose(exporter, ["FP_B", "FP_A"]);
            verify(exporter.btnConvert.enabled);
            root.events = [];
            mouseClick(exporter.btnConvert);
            verify(exporter.page1.processIndRight.visible);
            tryVerify(() => root.events.length >= 3);
            compare(root.events, ["export tbd:FP_A", "export tbd:FP_B", "export execute:"]);
            loaderObj.message = "Status#Exported#/p/Demo_Z2A_App.zsl";
            exporter.showMsg();
            loaderObj.message = "Status#Completed";
            exporter.showMsg();
            verify(!exporter.page1.processIndRight.visible);
            compare(root.logs, ["Export finished: the footprints were written to /p/Demo_Z2A_App.zsl"]);
            // The conversion ended the run (the wrapper stopped its converter): the lists are
            // empty, Get Footprints starts a new run, and closing has nothing left to stop.
            compare(exporter.modelFp.count + exporter.selectedmodelFp.count, 0);
            verify(exporter.btnGetFootprints.enabled && !exporter.btnConvert.enabled);
            converterSays(exporter, ["FP_C", "Completed"]);
            compare(exporter.modelFp.count, 0, "names after the run are no longer this dialog's");
            root.events = [];
            exporter.close();
            compare(root.events, []);
        }

        // An export run that ends early (a failure, or no names: the wrapper reports that as a
        // failure) stops its converter, says why, empties the lists, and Get Footprints starts a
        // run that lists each name once.
        function test_export_run_ends_early_data() {
            return [
                { tag: "no names", names: [], failure: "Status#Failed#No footprint names came from the converter.", reason: "The export failed: No footprint names came from the converter.", logs: [] },
                // The converter's own line reaches the Logs pane through the root; its reason
                // runs as a sentence of its own.
                { tag: "failure", names: ["FP_A", "Completed"], failure: "Status#Failed#disk full", reason: "The export failed: disk full.", logs: [] },
                { tag: "failure, no reason", names: ["FP_A", "Completed"], failure: "Status#Failed", reason: "The export failed.", logs: [] },
                // Another program runs a converter: the run is refused, not failed.
                { tag: "refused", names: [], failure: "Status#Refused#Another program on this machine is running a converter (UDP port 7755). Wait until its import or export ends, or close its import or export window, then try again.",
                  status: "Another program on this machine is running a converter (UDP port 7755). Wait until its import or export ends, or close its import or export window, then try again.", logs: [] }
            ];
        }
        function test_export_run_ends_early(data) {
            exporter.resetWindow();
            exporter.seteDAType(1);
            exporter.open();
            tryVerify(() => exporter.visible);
            mouseClick(exporter.btnGetFootprints);
            tryVerify(() => root.events.indexOf("zemraPath:") >= 0);
            converterSays(exporter, data.names);
            loaderObj.message = data.failure;
            exporter.showMsg();
            tryVerify(() => root.events.indexOf("export kill") >= 0);
            compare(exporter.statusText, data.status !== undefined ? data.status : data.reason + " Press Get Footprints to start again.");
            compare(root.logs, data.logs);
            verify(exporter.btnGetFootprints.enabled && !exporter.btnConvert.enabled);
            verify(!exporter.page1.processInd.visible);
            compare(exporter.modelFp.count, 0);

            root.events = [];
            root.logs = [];
            mouseClick(exporter.btnGetFootprints);
            tryVerify(() => root.events.indexOf("zemraPath:") >= 0);
            converterSays(exporter, ["FP_A", "Completed"]);
            compare(leftNames(exporter), ["FP_A"]);
            compare(exporter.statusText, "");
            compare(root.logs, []);
        }

        // Layer page: one row per pair, the indicator off at the first; Finish confirms the first
        // pair only, logs and closes; without rows it sends nothing and still closes.
        function test_layer_page_and_finish_data() {
            return [
                { tag: "rows", pairs: [["TOP", "Top_Layer"], ["SST", "Silk_Top"]], sent: [["TOP", "Top_Layer", 2]] },
                { tag: "no rows", pairs: [], sent: [] }
            ];
        }
        function test_layer_page_and_finish(data) {
            openWizard(2);
            wizard.acceptFiles(["file:///lib/a.pcblib"]);
            tryVerify(() => root.events.indexOf("execute:") >= 0);
            converterSays(wizard, ["A", "Completed"]);
            choose(wizard, ["A"]);
            wizard.pressNext();
            var page = wizard.page2;
            compare(page.objectName, "layermapping");
            verify(page.processInd.visible);
            var sent = [];
            var record = (name, zemName, type) => sent.push([name, zemName, type]);
            page.sigUpdateFpLayerMasterZemraName.connect(record);
            for (var i = 0; i < data.pairs.length; ++i)
                page.setFpLayerName(data.pairs[i][0], data.pairs[i][1]);
            compare(page.modelfpLayer.count, data.pairs.length);
            compare(page.processInd.visible, data.pairs.length === 0);
            wizard.btnFinish.enabled = true;
            root.logs = [];
            mouseClick(wizard.btnFinish);
            page.sigUpdateFpLayerMasterZemraName.disconnect(record);
            compare(sent, data.sent);
            compare(root.logs, ["Layer name updated successfully"]);
            tryVerify(() => !wizard.visible);
            compare(wizard.pageIndex, 0);
            verify(!page.processInd.visible);
        }
    }
}
