import QtQuick 2.15
import QtTest 1.15

// The main window against stand-in application objects (zemraDB, zemraMDB, loaderObj).
TestCase {
    id: test
    name: "MainWindow"
    when: windowShown

    property var win: null

    SignalSpy {
        id: spy
    }
    SignalSpy {
        id: spy2
    }

    function init() {
        zemraDB.localDBFilePath = "";
        zemraMDB.connectResult = true;
        loaderObj.message = "";
        zemraDB.clearCalls();
        zemraMDB.clearCalls();
        loaderObj.clearCalls();
        var component = Qt.createComponent("qrc:/main.qml");
        verify(component.status === Component.Ready, component.errorString());
        win = component.createObject(null);
        verify(win);
    }

    function cleanup() {
        spy.clear();
        spy2.clear();
        spy.target = null;
        spy2.target = null;
        win.destroy();
        win = null;
        wait(0);
    }

    function child(name) {
        var object = findChild(win, name);
        verify(object, name + " found");
        return object;
    }

    function logLines() {
        var text = child("logarea").text;
        return text === "" ? [] : text.split("\n");
    }

    function test_logLineAndEmptyMessage() {
        win.appendLogAreaMessage("first");
        win.appendLogAreaMessage("");
        win.appendLogAreaMessage_sgnl_main("second");
        var lines = logLines();
        compare(lines.length, 2);
        verify(/^\d{1,2}:\d\d:\d\d: first$/.test(lines[0]), lines[0]);
        verify(/^\d{1,2}:\d\d:\d\d: second$/.test(lines[1]), lines[1]);
    }

    // Every line stays, reads back whole and in order, and the pane shows the end.
    function test_manyLinesReadBackWhole() {
        var pane = child("logarea");
        var count = 5000;
        for (var i = 0; i < count; ++i)
            win.appendLogAreaMessage("item " + i + " - Imported Successfully.");
        var lines = logLines();
        compare(lines.length, count);
        compare(pane.count, count);
        for (i = 0; i < count; ++i) {
            if (!/^\d{1,2}:\d\d:\d\d: item \d+ - Imported Successfully\.$/.test(lines[i]) || lines[i].indexOf(": item " + i + " ") < 0)
                fail("line " + i + " reads " + lines[i]);
        }
        tryVerify(function () {
            var last = pane.itemAtIndex(count - 1);
            return last !== null && last.y + last.height <= pane.contentY + pane.height + 1 && last.y >= pane.contentY;
        }, 2000, "the last line is shown");
        // Replacing the text replaces the lines.
        pane.text = "";
        compare(pane.count, 0);
        compare(logLines(), []);
        win.appendLogAreaMessage("after");
        compare(logLines().length, 1);
    }

    // A user who scrolled up stays there while lines come; back at the end, the pane follows.
    function test_scrolledUpStaysPut() {
        var pane = child("logarea");
        for (var i = 0; i < 200; ++i)
            win.appendLogAreaMessage("line " + i);
        tryVerify(function () { return pane.atYEnd && !pane.endPending; });
        pane.positionViewAtBeginning();
        var top = pane.contentY;
        win.appendLogAreaMessage("one more");
        wait(50);
        compare(pane.contentY, top);
        pane.positionViewAtEnd();
        win.appendLogAreaMessage("and another");
        tryVerify(function () { return pane.atYEnd; });
    }

    // Lines are chosen with the mouse (press, Shift+press, drag), Ctrl+A and the context menu.
    function test_chooseLines() {
        var pane = child("logarea");
        for (var i = 0; i < 5; ++i)
            win.appendLogAreaMessage("row " + i);
        tryVerify(function () { return !pane.endPending; });
        var lines = logLines();
        // The row's middle, with the row scrolled into view.
        function middleOf(row) {
            pane.positionViewAtIndex(row, ListView.Contain);
            var item = pane.itemAtIndex(row);
            verify(item, "row " + row + " is drawn");
            return item.y - pane.contentY + item.height / 2;
        }
        mouseClick(pane, 20, middleOf(1));
        compare(pane.selectedText(), lines[1]);
        mouseClick(pane, 20, middleOf(3), Qt.LeftButton, Qt.ShiftModifier);
        compare(pane.selectedText(), lines.slice(1, 4).join("\n"));
        // A drag from row 0 to row 1.
        pane.positionViewAtBeginning();
        var from = pane.itemAtIndex(0);
        var to = pane.itemAtIndex(1);
        mousePress(pane, 20, from.y - pane.contentY + from.height / 2);
        mouseMove(pane, 20, to.y - pane.contentY + to.height / 2);
        mouseRelease(pane, 20, to.y - pane.contentY + to.height / 2);
        compare(pane.selectedText(), lines.slice(0, 2).join("\n"));
        keyClick(Qt.Key_A, Qt.ControlModifier);
        compare(pane.selectedText(), lines.join("\n"));
        // The context menu on a row outside the choice chooses that row.
        mouseClick(pane, 20, middleOf(0));
        mouseClick(pane, 20, middleOf(4), Qt.RightButton);
        compare(pane.selectedText(), lines[4]);
        var menu = child("logMenu");
        tryVerify(function () { return menu.opened; });
        menu.close();
        // Clearing the log clears the choice.
        pane.text = "";
        verify(!pane.hasSelection);
    }

    function test_uploadKey_data() {
        return [
            { tag: "nobody logged in", permission: "", key: 1, closingAlert: true },
            { tag: "view only", permission: "Lib View Access", key: 2, closingAlert: false },
            { tag: "upload", permission: "Lib Upload Access", key: 3, closingAlert: false }
        ];
    }
    function test_uploadKey(data) {
        win.rootUserPermission = "Lib Full Access";
        win.rootUserPermission = data.permission;
        compare(win.sendUploadKeyValue(), data.key);
        compare(win.closingAlert, data.closingAlert);
    }

    function test_enabledStatesAtStart() {
        var df = child("dfmenu");
        var bar = child("zemraToolbar");
        var off = [df.importmenu, df.exportmenu, df.uploadmenu, df.newps, df.newsh, df.newfp, df.logout, df.reviewRequiredAction, df.uploadStatusAction, bar.saveBtn, bar.syncBtn];
        var on = [df.newPrjMenu, df.openPrjMenu, df.login, bar.newPrjBtn, bar.openPrjBtn];
        for (var i = 0; i < off.length; ++i)
            verify(!off[i].enabled, "off at start: " + i);
        for (var j = 0; j < on.length; ++j)
            verify(on[j].enabled, "on at start: " + j);
        compare(win.menuBar, df);
        compare(win.prjFilePath, "");
        compare(win.treeSelectedItem, "Project Local Library");
        compare(win.title, "Zemra EDA Librarian 2023.1");
    }

    function test_sigEnabledAndProjectStatus() {
        var df = child("dfmenu");
        var bar = child("zemraToolbar");
        win.sendZemraPath("/work/projects/Morning.zem");
        win.sigEnabled();
        var now = [df.importmenu, df.exportmenu, df.uploadmenu, df.newps, df.newsh, df.newfp, bar.saveBtn, bar.syncBtn];
        for (var i = 0; i < now.length; ++i)
            verify(now[i].enabled, "on after sigEnabled: " + i);
        compare(win.prjname, "Morning");

        var project = [df.newPrjMenu, df.openPrjMenu, bar.newPrjBtn, bar.openPrjBtn];
        win.changeProjectEnabledStatus(false);
        for (var j = 0; j < project.length; ++j)
            verify(!project[j].enabled, "off at login: " + j);
        win.changeProjectEnabledStatus(true);
        for (var k = 0; k < project.length; ++k)
            verify(project[k].enabled, "on at logout: " + k);
        // sigEnabled's entries stay on.
        verify(df.uploadmenu.enabled);
    }

    function test_logoutIsTheOppositeOfLogin() {
        var df = child("dfmenu");
        df.login.enabled = false;
        verify(df.logout.enabled);
        df.login.enabled = true;
        verify(!df.logout.enabled);
    }

    function test_emptyZemraPathKeepsTheProject() {
        win.sendZemraPath("/p/a.zem");
        win.sendZemraPath("");
        compare(win.prjFilePath, "/p/a.zem");
    }

    function test_uploadCheck_data() {
        var title = "Zemra Upload";
        return [
            { tag: "no project", path: "", connect: true, permission: "Lib Upload Access", type: 1, text: "<font color='red'>Upload not allowed.<br>Please open/create the project first.</font>" },
            { tag: "no connection", path: "/p/a.zem", connect: false, permission: "Lib Upload Access", type: 1, text: "<font color='red'>Upload is not allowed.<br>Please check Manage Connection</font>" },
            { tag: "not logged in", path: "/p/a.zem", connect: true, permission: "", type: 2, text: "<font color='red'>Upload is not allowed.<br>Please Login First.</font>" },
            { tag: "view only", path: "/p/a.zem", connect: true, permission: "Lib View Access", type: 2, text: "<font color='red'>Upload is not allowed for your permission.</font>" },
            { tag: "footprints", path: "/p/a.zem", connect: true, permission: "Lib Upload Access", type: 1, text: "" },
            { tag: "padstacks", path: "/p/a.zem", connect: true, permission: "Lib Full Access", type: 2, text: "" }
        ];
    }
    function test_uploadCheck(data) {
        var df = child("dfmenu");
        var upload = child("uploadwnd");
        zemraDB.localDBFilePath = data.path;
        zemraMDB.connectResult = data.connect;
        win.rootUserPermission = data.permission;
        win.sigEnabled();
        df.uploadmenu.itemAt(data.type - 1).triggered();
        compare(df.menuMsgDialog.text, data.text);
        compare(upload.visible, data.text === "");
        if (data.text === "") {
            compare(upload.uploadTypeId, data.type);
            compare(upload.title, data.type === 1 ? "Upload Footprint" : "Upload Padstack");
            upload.visible = false;
        } else {
            compare(df.menuMsgDialog.title, "Zemra Upload");
            df.menuMsgDialog.close();
        }
        // The connection is asked only once a project is open.
        compare(zemraMDB.calls.length, data.path === "" ? 0 : 1);
    }

    function test_syncCheck_data() {
        return [
            { tag: "no connection", connect: false, permission: "Lib Full Access", text: "<font color='red'>Sync is not allowed.<br>Please check Manage Connection.</font>" },
            { tag: "not logged in", connect: true, permission: "", text: "<font color='red'>Sync is not allowed.<br>Please Login First.</font>" },
            { tag: "view only", connect: true, permission: "Lib View Access", text: "" },
            { tag: "upload", connect: true, permission: "Lib Upload Access", text: "" }
        ];
    }
    function test_syncCheck(data) {
        var bar = child("zemraToolbar");
        var sync = child("syncwnd");
        zemraMDB.connectResult = data.connect;
        win.rootUserPermission = data.permission;
        win.sigEnabled();
        bar.syncBtn.clickEvent();
        compare(bar.toolMsgDialog.text, data.text);
        compare(sync.visible, data.text === "");
        if (data.text !== "") {
            compare(bar.toolMsgDialog.title, "Zemra Sync");
            bar.toolMsgDialog.close();
        } else {
            sync.visible = false;
        }
    }

    // The menu bar shown is the window's; only its shortcuts are live, so a shortcut that
    // several bars carry fires once. Every bar's Open opens the project dialog, so each takes
    // the key while it shows.
    function test_menuBarSwitch_data() {
        return [
            { tag: "padstack", show: "showPSMenu", bar: "psmenu", open: 1 },
            { tag: "shape", show: "showSHMenu", bar: "shmenu", open: 1 },
            { tag: "footprint", show: "showFPMenu", bar: "fpmenu", open: 1 },
            { tag: "default", show: "showDFMenu", bar: "dfmenu", open: 1 }
        ];
    }
    function test_menuBarSwitch(data) {
        if (data.bar !== "dfmenu")
            win.showPSMenu();
        win[data.show]();
        var shown = child(data.bar);
        compare(win.menuBar, shown);
        var names = ["dfmenu", "psmenu", "fpmenu", "shmenu"];
        var liveOpen = 0;
        for (var i = 0; i < names.length; ++i) {
            var bar = child(names[i]);
            compare(bar.shown, bar === shown, names[i]);
            for (var j = 0; j < bar.shortcuts.length; ++j)
                if (bar.shortcuts[j].sequence === "Ctrl+o" && bar.shortcuts[j].enabled)
                    ++liveOpen;
        }
        compare(liveOpen, data.open);
    }

    function test_allegroSettingsPath() {
        var dialog = child("allegrosettingwnd");
        var ok = child("allegroOkBtn");
        spy.target = win;
        spy.signalName = "sendAllegroExePath";
        verify(!ok.enabled);
        dialog.accept();
        compare(spy.count, 0);

        dialog.takeFile("file:///C:/Cadence/SPB%2017.4/tools/bin/allegro.exe");
        compare(dialog.pathField.text, "C:/Cadence/SPB 17.4/tools/bin/allegro.exe");
        verify(ok.enabled);
        dialog.accept();
        compare(spy.count, 1);
        compare(spy.signalArguments[0][0], "C:/Cadence/SPB 17.4/tools/bin/allegro.exe");

        // A path typed by hand goes as typed, and stays for the next opening.
        dialog.pathField.text = "/opt/cadence/allegro";
        dialog.accept();
        compare(spy.signalArguments[1][0], "/opt/cadence/allegro");
        dialog.open();
        compare(dialog.pathField.text, "/opt/cadence/allegro");
        dialog.close();

        // A path longer than the field shows from its first character.
        dialog.takeFile("file:///C:/Cadence/SPB_17.4/tools/bin/with/a/long/way/to/go/allegro.exe");
        dialog.open();
        var field = dialog.pathField;
        verify(field.contentWidth > field.width, "the path is longer than the field");
        verify(field.positionToRectangle(0).x >= 0, "the first character shows");
        dialog.close();
    }

    function test_showMsg() {
        var importDialog = child("importwnd");
        var layers = child("layermapping");
        spy.target = win;
        spy.signalName = "refreshpds_sgnlMain";
        spy2.target = layers;
        spy2.signalName = "getFpLayerName";

        loaderObj.message = "Status#Running";
        win.showMsg();
        compare(win.msg, "Status#Running");
        compare(spy.count, 0);
        verify(!importDialog.btnFinish.enabled);

        // The end of a run the wizard did not start leaves the wizard alone.
        loaderObj.message = "Status#Completed";
        win.showMsg();
        compare(spy2.count, 0);
        verify(!importDialog.btnFinish.enabled);

        // The wizard's own run: a file taken, two footprints chosen.
        importDialog.seteDAType(1);
        importDialog.delay = 0;
        importDialog.converterWait = 0;
        importDialog.acceptFiles(["file:///lib/parts.pcb"]);
        tryVerify(() => importDialog.ownsConverterRun());
        ["SOIC8", "DIP8"].forEach(n => importDialog.page1.append(n));
        importDialog.page1.sortAndAppend();
        importDialog.page1.toggle("left", 0);
        importDialog.page1.toggle("left", 1);
        importDialog.page1.moveRight();
        layers.processInd.visible = true;
        spy.clear();
        win.showMsg();
        compare(spy.count, 1);
        compare(spy2.count, 1);
        compare(spy2.signalArguments[0][0], ["DIP8", "SOIC8"]);
        compare(spy2.signalArguments[0][1], 1);
        verify(importDialog.btnFinish.enabled);
        verify(!layers.processInd.visible, "no mapped layer came: the indicator stops all the same");
        var lines = logLines();
        compare(lines.length, 4);
        verify(/: Conversion process completed successfully$/.test(lines[3]), lines[3]);
        importDialog.close();
    }

    // A converter's line reaches the Logs pane as what it means, never as protocol text; a
    // failure's reason is kept whole and runs as a sentence of its own.
    function test_statusLinesInTheLogs_data() {
        return [
            { tag: "completed", line: "Status#Completed", logged: "Conversion completed" },
            { tag: "failed, reason without a full stop", line: "Status#Failed#disk full", logged: "Conversion failed: disk full." },
            { tag: "failed, reason with a full stop", line: "Status#Failed#Cannot open /lib/a.b.zsl.", logged: "Conversion failed: Cannot open /lib/a.b.zsl." },
            { tag: "failed, two sentences", line: "Status#Failed#The library is locked. Close the other tool and try again.",
              logged: "Conversion failed: The library is locked. Close the other tool and try again." },
            { tag: "refused", line: "Status#Refused#Another program on this machine is running a converter (UDP port 7755). Wait until its import or export ends, or close its import or export window, then try again.",
              logged: "Conversion refused: Another program on this machine is running a converter (UDP port 7755). Wait until its import or export ends, or close its import or export window, then try again." },
            { tag: "refused, no reason", line: "Status#Refused", logged: "Conversion refused." },
            { tag: "failed, reason holding #", line: "Status#Failed#pad #3 of R#1 has no shape", logged: "Conversion failed: pad #3 of R#1 has no shape." },
            { tag: "failed, reason ending in a question", line: "Status#Failed#Is the library open elsewhere?", logged: "Conversion failed: Is the library open elsewhere?" },
            { tag: "failed, blanks around the reason", line: "Status#Failed#  no rows \n", logged: "Conversion failed: no rows." },
            { tag: "failed, no reason", line: "Status#Failed", logged: "Conversion failed." },
            { tag: "failed, empty reason", line: "Status#Failed#", logged: "Conversion failed." },
            { tag: "skipped", line: "Status#Skipped#R_0402", logged: "Not converted: R_0402 is in the project already." },
            { tag: "exported", line: "Status#Exported#/p/Demo_Zemra2MG.zsl", logged: "The converter wrote /p/Demo_Zemra2MG.zsl" },
            { tag: "another status", line: "Status#Running", logged: "Converter: Running." },
            { tag: "no status line", line: "listing 3 footprints", logged: "listing 3 footprints" },
            { tag: "empty", line: "", logged: null }
        ];
    }
    function test_statusLinesInTheLogs(data) {
        loaderObj.message = data.line;
        win.showMsg();
        var lines = logLines();
        if (data.logged === null) {
            compare(lines.length, 0);
            return;
        }
        compare(lines.length, 1);
        compare(lines[0].replace(/^\d{1,2}:\d\d:\d\d: /, ""), data.logged);
    }

    function test_refreshClearsTheTreeChoice() {
        win.setTreeCurrentSelectedItem("DIP8", 12, 1111, 2);
        compare(win.treeSelectedId, 12);
        win.refreshPdsMain();
        compare(win.treeSelectedItem, "");
        compare([win.treeSelectedId, win.treeSelectedItemTypeId, win.treeSelectedDepth], [0, 0, 0]);
    }

    // The upload and clone of a tree node show the overlay first and start the work 1000 ms later.
    function test_busyOverlay_data() {
        return [{ tag: "upload", action: "Upload", text: "Uploading..." }, { tag: "clone", action: "Clone", text: "Cloning..." }];
    }
    function test_busyOverlay(data) {
        var overlay = win.mainProcessInd;
        verify(!overlay.visible);
        win.sendTreeSelectedItem(data.action);
        verify(overlay.visible);
        compare(overlay.text, data.text);
        wait(500);
        verify(overlay.visible);
        tryVerify(function () {
            return !overlay.visible;
        }, 2000);
        compare(overlay.text, "");
    }

    function test_createProjectAndTitle() {
        var explorer = child("treeviewitem");
        spy.target = win;
        spy.signalName = "createNewProject_sgnl";
        spy2.target = explorer;
        spy2.signalName = "sigTreeEnableExpand";
        win.createProject("Morning");
        compare(spy.count, 1);
        compare(spy.signalArguments[0][0], "Morning");
        compare(spy2.count, 1);
        compare(spy2.signalArguments[0][0], true);

        zemraDB.localDBFilePath = "/work/projects/Morning.zem";
        win.setAppTitle();
        compare(win.title, "Zemra EDA Librarian 2023.1 - /work/projects/Morning.zem");
        // With no project open the title is the program's name alone.
        zemraDB.localDBFilePath = "";
        win.setAppTitle();
        compare(win.title, "Zemra EDA Librarian 2023.1");
        win.setProjectName("Evening");
        compare(win.prjname, "Evening");
    }
}
