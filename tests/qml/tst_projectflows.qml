import QtQuick 2.15
import QtQuick.Dialogs 1.3
import QtTest 1.15
import "qrc:/"

// The window's project flows against stand-ins of the local database and the root window:
// the upload and clone result tables, the node captured at the request, open refusals, new
// project and the working copy's removal at logout.
Item {
    id: root

    // ---- What the root window offers -------------------------------------------------------
    property string treeSelectedItem: "Project Local Library"
    property int treeSelectedId: 0
    property int treeSelectedItemTypeId: 0
    property string msg: ""
    property string prjFilePath: ""
    property string prjname: ""
    property string closeType: ""
    property bool closingAlert: true
    property string libraryWork: ""
    property var logs: []
    property var events: []
    signal refreshMasterTableData_sgnlMain
    signal sendZemraPath(string path)
    signal sendCustomNode(string name)
    onSendZemraPath: path => {
        events.push("path:" + path);
        zemraDB.openPath = path;
    }
    onSendCustomNode: name => events.push("node:" + name)
    onRefreshMasterTableData_sgnlMain: events.push("masterTables")
    function appendLogAreaMessage(message) {
        logs.push(message);
    }
    function refreshPdsMain() {
        events.push("refreshPds");
    }
    function sigEnabled() {
        events.push("enabled");
    }
    function setAppTitle() {
        events.push("title");
    }
    function getFileName(path) {
        var s = "" + path;
        var name = s.substring(s.lastIndexOf("/") + 1);
        return name.substring(0, name.length - 4);
    }
    function createProject(name) {
        zemraDB.createNewProject(name);
    }
    function getClosePermission() {
        events.push("prompt");
    }
    function closePadstackEditors(keepPath) {
        events.push("closeEditors:" + keepPath);
    }
    // No padstack editor holds unsaved changes: what asked goes on at once.
    function settleEditors(keepPath, what, then) {
        return then(false);
    }
    QtObject {
        id: mainProcessInd
        property string text: ""
        property bool visible: false
    }
    QtObject {
        id: peldr
        property var item: null
    }
    QtObject {
        id: allegroSettings
        function open() {
            root.events.push("allegro");
        }
    }
    QtObject {
        id: prjSaveFileDialog
        property url folder
        property string fileName: ""
        function open() {
            root.events.push("saveDialog");
        }
    }
    QtObject {
        id: dfmenu
        function do_Logout() {
            root.events.push("logout");
        }
    }
    MessageStandIn {
        id: msgDialogMain
    }
    MessageStandIn {
        id: closeAlertMsgDialog
    }

    // The local database: results set by a test, calls read back.
    QtObject {
        id: zemraDB
        property int uploadResult: 1
        property int cloneResult: 9
        property var calls: []
        property string openPath: ""
        property string setAside: ""
        property string createdPath: ""
        property bool deleteWorks: true
        property var deleted: []
        property var reasons: ({})
        // The rename lines an upload leaves (renamesOnUpload), until taken.
        property var uploadRenames: ["left from before"]
        property var renamesOnUpload: []
        function insert_MasterDB(name, id, kind) {
            calls.push(["upload", name, id, kind]);
            uploadRenames = renamesOnUpload;
            return uploadResult;
        }
        function takeUploadRenames() {
            var lines = uploadRenames;
            uploadRenames = [];
            return lines;
        }
        function cloneFootprint(name, id) {
            calls.push(["clone", name, id]);
            return cloneResult;
        }
        function checkProjectFile(path) {
            return reasons[path] !== undefined ? reasons[path] : "";
        }
        function createNewProject(name) {
            calls.push(["create", name]);
            if (createdPath !== "")
                openPath = createdPath;
        }
        function getLocalDBFilePath() {
            return openPath;
        }
        function saveProject(path) {
            calls.push(["save", path]);
            return path !== "/taken.zem";
        }
        function removeProject() {
            if (openPath === "")
                return false;
            setAside = openPath;
            openPath = "";
            return true;
        }
        function deleteProject() {
            if (!deleteWorks) {
                openPath = setAside;
                return false;
            }
            deleted.push(setAside);
            setAside = "";
            return true;
        }
    }

    ProjectFlows {
        id: projectFlows
        delay: 50
    }

    TestCase {
        name: "ProjectFlows"
        when: windowShown

        function init() {
            zemraMDB.reset();
            zemraMDB.connectResult = true;
            zemraDB.uploadResult = 1;
            zemraDB.cloneResult = 9;
            zemraDB.uploadRenames = ["left from before"];
            zemraDB.renamesOnUpload = [];
            zemraDB.calls = [];
            zemraDB.openPath = "";
            zemraDB.setAside = "";
            zemraDB.createdPath = "";
            zemraDB.deleteWorks = true;
            zemraDB.deleted = [];
            zemraDB.reasons = {};
            root.logs = [];
            root.events = [];
            root.prjFilePath = "";
            root.closeType = "";
            root.closingAlert = true;
            root.libraryWork = "";
            projectFlows.workingCopyPath = "";
            msgDialogMain.reset();
            closeAlertMsgDialog.reset();
            msgDialogMain.title = "Upload";
        }

        function choose(name, id, kind) {
            root.treeSelectedItem = name;
            root.treeSelectedId = id;
            root.treeSelectedItemTypeId = kind;
        }

        function test_upload_results_data() {
            return [
                { tag: "-1", ret: -1, title: "Zemra Upload", text: "<font color='red'>Error: Driver not available / Database is not opened.</font>", icon: StandardIcon.Critical, log: "Error: Driver not available / DB not opened!..." },
                { tag: "0", ret: 0, title: "Zemra Upload", text: "<font color='red'>Error: Query side error.</font>", icon: StandardIcon.Critical, log: "Error: Query side error." },
                { tag: "0 with its reason", ret: 0, failure: "The master database refused a statement: <x>.", title: "Zemra Upload", text: "<font color='red'>Error: N - Upload Failed.<br>The master database refused a statement: &lt;x&gt;.</font>", icon: StandardIcon.Critical, log: "Error: N - Upload Failed. The master database refused a statement: <x>." },
                { tag: "1", ret: 1, title: "Upload Footprint", text: "<font color='green'>N - Footprint is Uploaded.</font>", icon: StandardIcon.Information, log: "" },
                { tag: "1, renamed", ret: 1, renames: ["N was uploaded as N_1: another user's footprint has that name"], title: "Upload Footprint", text: "<font color='green'>N - Footprint is Uploaded.</font><br>N was uploaded as N_1: another user's footprint has that name", icon: StandardIcon.Information, log: "" },
                { tag: "2", ret: 2, title: "Upload Padstack", text: "<font color='green'>N - Padstack is Uploaded.</font>", icon: StandardIcon.Information, log: "" },
                { tag: "3", ret: 3, title: "Zemra Upload", text: "<font color='green'>N - Project is Uploaded.</font>", icon: StandardIcon.Information, log: "N - Project is Uploaded." },
                { tag: "-5 keeps the title", ret: -5, title: "Upload", text: "<font color='orange'>N - Already Uploaded this Footprint!.</font>", icon: StandardIcon.Warning, log: "" },
                { tag: "-4 keeps the title", ret: -4, title: "Upload", text: "<font color='orange'>N - Already Uploaded this Padstack!.</font>", icon: StandardIcon.Warning, log: "" },
                { tag: "other", ret: 7, title: "Upload", text: "<font color='red'>Error: N - Invalid Upload Item.</font>", icon: StandardIcon.Critical, log: "Error: N - Invalid Upload Item." },
                { tag: "markup in the name shows as typed", name: "<i>P</i>", ret: 7, title: "Upload", text: "<font color='red'>Error: &lt;i&gt;P&lt;/i&gt; - Invalid Upload Item.</font>", icon: StandardIcon.Critical, log: "Error: <i>P</i> - Invalid Upload Item." }
            ];
        }
        function test_upload_results(data) {
            zemraDB.uploadResult = data.ret;
            if (data.failure)
                zemraMDB.answer("lastFailure", [{ "reason": data.failure, "unreachable": false }]);
            zemraDB.renamesOnUpload = data.renames || [];
            var name = data.name === undefined ? "N" : data.name;
            choose(name, 5, 1111);
            verify(projectFlows.sendTreeSelectedItem("Upload"));
            compare(mainProcessInd.text, "Uploading...");
            verify(mainProcessInd.visible);
            compare(root.logs, [name + " - Uploading to Master..."]);
            tryCompare(msgDialogMain, "opened", 1);
            compare(zemraDB.calls, [["upload", name, 5, 1111]]);
            compare(msgDialogMain.title, data.title);
            compare(msgDialogMain.text, data.text);
            compare(msgDialogMain.icon, data.icon);
            compare(msgDialogMain.standardButtons, StandardButton.Ok);
            compare(root.logs.slice(1), data.log === "" ? [] : [data.log]);
            verify(root.events.indexOf("masterTables") >= 0);
            compare(mainProcessInd.visible, false);
            compare(mainProcessInd.text, "");
            compare(root.msg, data.text);
        }

        // A master that cannot be used refuses the upload before anything is sent, naming the
        // master as File > Upload does.
        function test_upload_refused_without_the_master() {
            zemraMDB.connectResult = false;
            zemraMDB.answer("lastFailure", [{ "reason": "The master database at h:1 could not be reached.", "unreachable": true }]);
            choose("N", 5, 1111);
            verify(projectFlows.sendTreeSelectedItem("Upload"));
            tryCompare(msgDialogMain, "opened", 1);
            compare(zemraDB.calls, []);
            compare(msgDialogMain.title, "Zemra Upload");
            compare(msgDialogMain.text, "<font color='red'>Upload is not allowed.<br>The master database at h:1 could not be reached.<br>Please check Manage Connection</font>");
            compare(msgDialogMain.icon, StandardIcon.Warning);
            compare(root.logs.slice(1), ["Upload is not allowed. The master database at h:1 could not be reached. Please check Manage Connection"]);
            compare(mainProcessInd.visible, false);
        }

        function test_clone_results_data() {
            return [
                { tag: "-1", ret: -1, title: "Zemra Clone", text: "<font color='red'>Error: Driver not available / Database is not opened.</font>", log: ["Error: Driver not available / DB not opened!..."], refresh: false },
                { tag: "9", ret: 9, title: "Clone Footprint", text: "<font color='green'>FP - Footprint is Cloned Successfully.</font>", log: [], refresh: true },
                { tag: "-9", ret: -9, title: "Upload", text: "<font color='red'>Error: FP - Invalid Clone Item.</font>", log: ["Error: FP - Invalid Clone Item."], refresh: false }
            ];
        }
        function test_clone_results(data) {
            zemraDB.cloneResult = data.ret;
            choose("FP", 8, 1111);
            verify(projectFlows.sendTreeSelectedItem("Clone"));
            compare(mainProcessInd.text, "Cloning...");
            compare(root.logs, ["FP - Cloning to Local..."]);
            tryCompare(msgDialogMain, "opened", 1);
            compare(zemraDB.calls, [["clone", "FP", 8]]);
            compare(msgDialogMain.title, data.title);
            compare(msgDialogMain.text, data.text);
            compare(root.logs.slice(1), data.log);
            compare(root.events.indexOf("refreshPds") >= 0, data.refresh);
            compare(root.events.indexOf("masterTables"), -1);
            compare(mainProcessInd.visible, false);
        }

        // The node chosen at the request is the one worked on, whatever is chosen or refreshed
        // before the timer fires; a second request meanwhile is not started.
        function test_request_keeps_its_node() {
            choose("FP_A", 11, 1111);
            verify(projectFlows.sendTreeSelectedItem("Upload"));
            choose("PDS_B", 22, 2222);
            verify(!projectFlows.sendTreeSelectedItem("Clone"));
            verify(projectFlows.requestPending);
            choose("", 0, 0); // a refresh in between
            tryCompare(msgDialogMain, "opened", 1);
            compare(zemraDB.calls, [["upload", "FP_A", 11, 1111]]);
            verify(!projectFlows.requestPending);
            // Afterwards a new request runs again.
            choose("FP_C", 33, 1111);
            verify(projectFlows.sendTreeSelectedItem("Clone"));
            tryCompare(msgDialogMain, "opened", 2);
            compare(zemraDB.calls[1], ["clone", "FP_C", 33]);
        }

        function test_unknown_action() {
            verify(!projectFlows.sendTreeSelectedItem("Delete"));
            compare(mainProcessInd.visible, false);
            compare(root.logs, []);
        }

        function test_open_refused_data() {
            return [
                { tag: "missing", reason: "/x/none.zem does not exist." },
                { tag: "not sqlite", reason: "/x/t.zem is not a Zemra project file (not an SQLite database)." },
                { tag: "folder", reason: "/x/d.zem is a folder, not a project file." }
            ];
        }
        function test_open_refused(data) {
            zemraDB.openPath = "/prev/p.zem";
            root.prjFilePath = "/prev/p.zem";
            zemraDB.reasons = {"/x/bad.zem": data.reason};
            verify(!projectFlows.openProject("file:///x/bad.zem"));
            compare(root.prjFilePath, "/prev/p.zem");
            compare(zemraDB.openPath, "/prev/p.zem");
            compare(root.events, []);
            compare(root.logs, ["Project not opened: " + data.reason]);
            compare(msgDialogMain.opened, 1);
            verify(msgDialogMain.text.indexOf(data.reason) >= 0);
        }

        // While library work runs (a batch writing into the open project), the project stays:
        // open, new and logout are refused with a log line and change nothing.
        function test_project_stays_while_library_work_runs() {
            zemraDB.openPath = "/prev/p.zem";
            root.prjFilePath = "/prev/p.zem";
            zemraDB.createdPath = "/app/Lib.zem";
            projectFlows.workingCopyPath = "/app/New_Project.zem";
            root.libraryWork = "Project import";
            verify(!projectFlows.openProject("file:///x/other.zem"));
            verify(!projectFlows.newProject("Lib"));
            projectFlows.requestLogout();
            compare(root.logs, ["Open Project - Not started: Project import is still running.", "New Project - Not started: Project import is still running.", "Logout - Not started: Project import is still running."]);
            compare(root.events, []);
            compare(zemraDB.calls, []);
            compare(zemraDB.openPath, "/prev/p.zem");
            compare(root.prjFilePath, "/prev/p.zem");
            compare(root.closeType, "");
        }

        function test_open_decodes_address() {
            verify(projectFlows.openProject("file:///home/u/my%20libs/Demo.zem"));
            compare(root.prjFilePath, "/home/u/my libs/Demo.zem");
            compare(root.prjname, "Demo");
            // The editors of the project open before close first.
            compare(root.events, ["closeEditors:/home/u/my libs/Demo.zem", "path:/home/u/my libs/Demo.zem", "enabled", "node:Demo", "allegro", "title"]);
            compare(root.logs, ["Demo - Project Opened Successfully."]);
        }

        function test_new_project() {
            zemraDB.createdPath = "/app/Lib_1.zem";
            verify(projectFlows.newProject("Lib"));
            compare(root.prjFilePath, "/app/Lib_1.zem");
            compare(root.events[0], "closeEditors:/app/Lib_1.zem");
            compare(root.logs, ["Lib_1 - Project Created Successfully."]);
        }

        // A project name shows in the refusal as typed.
        function test_refusalsShowNamesAsTyped() {
            zemraDB.createdPath = "";
            verify(!projectFlows.newProject("<i>A&amp;B"));
            compare(msgDialogMain.shownText(), "<i>A&amp;B - Project not created.\nSee the Logs pane for the reason.");
            compare(root.logs, ["<i>A&amp;B - Project not created."]);
        }

        function test_failed_creation_claims_nothing() {
            zemraDB.openPath = "/home/u/own.zem";
            zemraDB.createdPath = "";
            verify(!projectFlows.newProject("Lib"));
            compare(root.logs, ["Lib - Project not created."]);
            compare(msgDialogMain.shownText(), "Lib - Project not created.\nSee the Logs pane for the reason.");
            verify(!projectFlows.makeWorkingCopy());
            compare(projectFlows.workingCopyPath, "");
            compare(root.logs[1], "New_Project - Working project not created.");
            // Logout then removes nothing and logs out at once, without the prompt.
            projectFlows.requestLogout();
            compare(root.events, ["closeEditors:", "logout", "title"]);
            compare(zemraDB.deleted, []);
            compare(zemraDB.openPath, "/home/u/own.zem");
        }

        function test_discard_removes_only_the_working_copy() {
            zemraDB.createdPath = "/app/New_Project.zem";
            verify(projectFlows.makeWorkingCopy());
            compare(projectFlows.workingCopyPath, "/app/New_Project.zem");
            compare(root.logs, ["New_Project - Project Created Successfully."]);
            // The user opens a project of their own meanwhile.
            verify(projectFlows.openProject("file:///home/u/own.zem"));
            root.events = [];
            projectFlows.requestLogout();
            compare(root.closeType, "Logout");
            compare(root.events, ["prompt"]);
            verify(projectFlows.promptDiscard());
            compare(zemraDB.deleted, ["/app/New_Project.zem"]);
            compare(zemraDB.openPath, "/home/u/own.zem");
            compare(root.prjFilePath, "/home/u/own.zem");
            verify(root.events.indexOf("logout") >= 0);
            compare(projectFlows.workingCopyPath, "");
        }

        function test_file_in_use_keeps_login() {
            zemraDB.createdPath = "/app/New_Project.zem";
            projectFlows.makeWorkingCopy();
            zemraDB.deleteWorks = false;
            root.closeType = "Logout";
            verify(!projectFlows.promptDiscard());
            compare(closeAlertMsgDialog.title, "File In Use");
            compare(closeAlertMsgDialog.text, "<font>The action can't be completed because<br>the file is open in application.<br>Close the file and try again.</font>");
            compare(root.events.indexOf("logout"), -1);
            compare(zemraDB.openPath, "/app/New_Project.zem");
            compare(projectFlows.workingCopyPath, "/app/New_Project.zem");
        }

        function test_save_as() {
            zemraDB.createdPath = "/app/New_Project.zem";
            projectFlows.makeWorkingCopy();
            root.logs = [];
            root.closeType = "Save";
            verify(projectFlows.saveAs("file:///home/u/kept.zem"));
            compare(root.logs, ["Project Saved Successfully."]);
            compare(zemraDB.deleted, []);
            root.closeType = "Logout";
            verify(!projectFlows.saveAs("file:///taken.zem"));
            compare(root.logs[1], "Failed to save project.");
            compare(zemraDB.deleted, []);
            verify(projectFlows.saveAs("file:///home/u/kept2.zem"));
            compare(zemraDB.deleted, ["/app/New_Project.zem"]);
            verify(root.events.indexOf("logout") >= 0);
        }

        // Save As (the toolbar's Save or the prompt's Yes) opens in the open project's folder
        // with its file name; the working copy's login and logout set the title.
        function test_save_as_opens_at_the_project() {
            zemraDB.createdPath = "/app/New Project.zem";
            verify(projectFlows.makeWorkingCopy());
            compare(root.events.slice(-2), ["enabled", "title"]);
            root.events = [];
            root.closeType = "Logout";
            projectFlows.promptYes();
            compare(root.events, ["saveDialog"]);
            compare(String(prjSaveFileDialog.folder), "file:///app");
            compare(prjSaveFileDialog.fileName, "New Project.zem");
            zemraDB.openPath = "/home/u/my libs/Own.zem";
            projectFlows.openSaveAs();
            compare(decodeURIComponent(String(prjSaveFileDialog.folder)), "file:///home/u/my libs");
            compare(prjSaveFileDialog.fileName, "Own.zem");
            zemraDB.openPath = "/app/New Project.zem";
            root.events = [];
            verify(projectFlows.promptDiscard());
            compare(root.events.slice(-2), ["logout", "title"]);
        }

        function test_close() {
            verify(projectFlows.requestClose()); // logged out: closes at once
            compare(root.closeType, "Application");
            root.closingAlert = false;
            zemraDB.createdPath = "/app/New_Project.zem";
            projectFlows.makeWorkingCopy();
            verify(!projectFlows.requestClose());
            verify(root.events.indexOf("prompt") >= 0);
        }
    }
}
