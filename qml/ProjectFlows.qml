import QtQuick 2.15
import QtQuick.Dialogs 1.3
import "Js/ZemraUtil.js" as ZemraUtil

// The window's project flows: the delayed upload and clone of a tree node, open, new project,
// Save As, the save prompt's answers, window close and the removal of the login's working copy.
// It works on the root window's properties, signals and dialogs, reached by name.
Item {
    id: flows
    visible: false

    // The working copy made at login; empty when none was made (or it is gone). Only this file
    // is ever removed at logout or close, whatever project is open then.
    property string workingCopyPath: ""

    // The tree request waiting for its timer: its action and the node chosen when it was made.
    readonly property bool requestPending: pending.action !== ""
    property int delay: 1000
    QtObject {
        id: pending
        property string action: ""
        property string name: ""
        property int nodeId: 0
        property int kind: 0
    }
    Timer {
        id: requestTimer
        interval: flows.delay
        repeat: false
        onTriggered: flows.runPendingRequest()
    }

    function red(text) {
        return "<font color='red'>" + text + "</font>";
    }
    function green(text) {
        return "<font color='green'>" + text + "</font>";
    }

    // ---- Upload and clone of the chosen tree node --------------------------------------------

    // Starts an upload ("Upload") or clone ("Clone") of the node chosen now; the work runs after
    // the delay on exactly that node, whatever is chosen or refreshed meanwhile. A request while
    // another waits or runs is ignored. True when the request was started.
    function sendTreeSelectedItem(action) {
        if (action !== "Upload" && action !== "Clone")
            return false;
        if (requestPending) {
            appendLogAreaMessage(treeSelectedItem + " - Not started: the previous " + pending.action.toLowerCase() + " is still running.");
            return false;
        }
        if (typeof beginLibraryWork === "function" && !beginLibraryWork(treeSelectedItem + " - " + action))
            return false;
        pending.name = treeSelectedItem;
        pending.nodeId = treeSelectedId;
        pending.kind = treeSelectedItemTypeId;
        pending.action = action;
        mainProcessInd.text = action === "Upload" ? "Uploading..." : "Cloning...";
        mainProcessInd.visible = true;
        appendLogAreaMessage(pending.name + (action === "Upload" ? " - Uploading to Master..." : " - Cloning to Local..."));
        requestTimer.start();
        return true;
    }

    function runPendingRequest() {
        var action = pending.action;
        var name = pending.name;
        var nodeId = pending.nodeId;
        var kind = pending.kind;
        try {
            if (action === "Upload")
                uploadNode(name, nodeId, kind);
            else if (action === "Clone")
                cloneNode(name, nodeId);
        } finally {
            pending.action = "";
            if (typeof endLibraryWork === "function")
                endLibraryWork();
            mainProcessInd.text = "";
            mainProcessInd.visible = false;
        }
    }

    // The upload step: with a request waiting, on its node; otherwise on the chosen node.
    function uploadTreeSelectedItem() {
        if (pending.action === "Upload") {
            requestTimer.stop();
            runPendingRequest();
        } else {
            uploadNode(treeSelectedItem, treeSelectedId, treeSelectedItemTypeId);
        }
    }

    function cloneTreeSelectedFp() {
        if (pending.action === "Clone") {
            requestTimer.stop();
            runPendingRequest();
        } else {
            cloneNode(treeSelectedItem, treeSelectedId);
        }
    }

    // Refused, as File > Upload is, when the master cannot be used: the message names it.
    function uploadNode(name, nodeId, kind) {
        if (!zemraMDB.connectMDB()) {
            var refusal = ZemraUtil.connectionRefusal("Upload", "Please check Manage Connection", zemraMDB.lastFailure());
            appendLogAreaMessage(refusal.log);
            msg = red(refusal.text);
            ZemraUtil.showMessage(msgDialogMain, "Zemra Upload", refusal.text, "red", StandardIcon.Warning);
            return 0;
        }
        zemraDB.takeUploadRenames();
        var ret = zemraDB.insert_MasterDB(name, nodeId, kind);
        var failure = zemraMDB.lastFailure();
        var outcome = ZemraUtil.uploadOutcome(ret, name, failure && failure.reason ? failure.reason : "");
        // Items that went up under another name say so, with both names.
        zemraDB.takeUploadRenames().forEach(line => outcome.text += "<br>" + ZemraUtil.plainText(line));
        msg = outcome.text;
        if (outcome.log !== "")
            appendLogAreaMessage(outcome.log);
        refreshMasterTableData_sgnlMain();
        ZemraUtil.showMessage(msgDialogMain, outcome.title, outcome.text, "", outcome.icon);
        return ret;
    }

    function cloneNode(name, nodeId) {
        var ret = zemraDB.cloneFootprint(name, nodeId);
        var title = null;
        var text;
        var icon;
        if (ret === -1) {
            title = "Zemra Clone";
            text = red("Error: Driver not available / Database is not opened.");
            icon = StandardIcon.Critical;
            appendLogAreaMessage("Error: Driver not available / DB not opened!...");
        } else if (ret === 9) {
            title = "Clone Footprint";
            text = green(ZemraUtil.plainText(name) + " - Footprint is Cloned Successfully.");
            icon = StandardIcon.Information;
            refreshPdsMain();
        } else {
            text = red("Error: " + ZemraUtil.plainText(name) + " - Invalid Clone Item.");
            icon = StandardIcon.Critical;
            appendLogAreaMessage("Error: " + name + " - Invalid Clone Item.");
        }
        msg = text;
        ZemraUtil.showMessage(msgDialogMain, title, text, "", icon);
        return ret;
    }

    // ---- Open, new project, Save As ----------------------------------------------------------

    // The open project stays while library work runs (a batch writes into it): opening, making
    // or closing a project meanwhile is refused with a log line. True when refused.
    function refusedDuringLibraryWork(what) {
        if (typeof libraryWork !== "string" || libraryWork === "")
            return false;
        appendLogAreaMessage(what + " - Not started: " + libraryWork + " is still running.");
        return true;
    }

    // Opens the project file of a file address. A file that cannot be a project is refused with
    // a message and a log line, and the project open before stays open. Padstack editors of the
    // project left that hold unsaved changes are asked about first (settleEditors); the open
    // follows their answers. True when opened now.
    function openProject(fileUrl) {
        if (refusedDuringLibraryWork("Open Project"))
            return false;
        var path = ZemraUtil.urlToPath(fileUrl);
        var reason = zemraDB.checkProjectFile(path);
        if (reason !== "") {
            appendLogAreaMessage("Project not opened: " + reason);
            ZemraUtil.showMessage(msgDialogMain, "Select Zemra Project", "Project not opened.<br>" + ZemraUtil.plainText(reason), "red", StandardIcon.Warning);
            return false;
        }
        return settleEditors(path, "Open Project", function () {
            return openPath(path);
        }) === true;
    }
    function openPath(path) {
        closePadstackEditors(path);
        sendZemraPath(path);
        prjFilePath = path;
        prjname = getFileName(path);
        sigEnabled();
        if (peldr.item)
            peldr.item.sigTreeEnableExpand(true);
        sendCustomNode(prjname);
        appendLogAreaMessage(prjname + " - Project Opened Successfully.");
        allegroSettings.open();
        setAppTitle();
        return true;
    }

    // Makes a project file from the template under the first free name like `name`; its path,
    // or empty when the file was not made (the local database logs why).
    function makeProject(name) {
        var before = zemraDB.getLocalDBFilePath();
        createProject(name);
        var after = zemraDB.getLocalDBFilePath();
        if (after === "" || after === before)
            return "";
        closePadstackEditors(after);
        return after;
    }

    // New Project dialog's OK with a name, once the edited padstack editors are answered. True
    // when the project was made now.
    function newProject(name) {
        if (refusedDuringLibraryWork("New Project"))
            return false;
        return settleEditors("", "New Project", function () {
            return makeNewProject(name);
        }) === true;
    }
    function makeNewProject(name) {
        var path = makeProject(name);
        if (path === "") {
            appendLogAreaMessage(name + " - Project not created.");
            ZemraUtil.showMessage(msgDialogMain, "Zemra New Project", ZemraUtil.plainText(name) + " - Project not created.<br>See the Logs pane for the reason.", "red", StandardIcon.Warning);
            return false;
        }
        prjFilePath = path;
        appendLogAreaMessage(getFileName(prjFilePath) + " - Project Created Successfully.");
        allegroSettings.open();
        sigEnabled();
        setAppTitle();
        return true;
    }

    // The working copy of a login: made from the template as "New_Project" (or the next free
    // name); its path is kept only when the file was made.
    function makeWorkingCopy() {
        var path = makeProject("New_Project");
        if (path === "") {
            appendLogAreaMessage("New_Project - Working project not created.");
            return false;
        }
        workingCopyPath = path;
        prjFilePath = path;
        appendLogAreaMessage(getFileName(prjFilePath) + " - Project Created Successfully.");
        sigEnabled();
        setAppTitle();
        return true;
    }

    // Opens Save As in the open project's folder, its file name in the name field.
    function openSaveAs() {
        var path = zemraDB.getLocalDBFilePath();
        var cut = Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\"));
        if (path !== "") {
            if (cut >= 0)
                prjSaveFileDialog.folder = ZemraUtil.pathToUrl(cut === 0 ? "/" : path.substring(0, cut));
            prjSaveFileDialog.fileName = path.substring(cut + 1);
        }
        prjSaveFileDialog.open();
    }

    // The Save As dialog's answer.
    function saveAs(fileUrl) {
        if (!zemraDB.saveProject(ZemraUtil.urlToPath(fileUrl))) {
            appendLogAreaMessage("Failed to save project.");
            return false;
        }
        appendLogAreaMessage("Project Saved Successfully.");
        if (closeType === "Logout" || closeType === "Application")
            removeWorkingCopy();
        return true;
    }

    // ---- Logout and close --------------------------------------------------------------------

    // Master > Logout: once the edited padstack editors are answered, the save prompt, or with
    // no working copy to save, the logout at once.
    function requestLogout() {
        if (refusedDuringLibraryWork("Logout"))
            return;
        settleEditors("", "Logout", function () {
            closeType = "Logout";
            if (workingCopyPath === "") {
                finishRemoval();
                return;
            }
            getClosePermission();
        });
    }

    // File > Exit quits at once, without the working copy's save prompt; an edited padstack
    // editor is still asked about first, so no edit goes unasked.
    function requestExit() {
        settleEditors("", "Exit", function () {
            Qt.quit();
            return true;
        });
    }

    // The window asks to close: true when it may close now. Edited padstack editors are asked
    // about first; after their answers the window quits, or the save prompt opens.
    function requestClose() {
        return settleEditors("", "Exit", function (later) {
            closeType = "Application";
            if (closingAlert || workingCopyPath === "") {
                if (later)
                    Qt.quit();
                return true;
            }
            getClosePermission();
            return false;
        }) === true;
    }

    // The save prompt's answers.
    function promptYes() {
        openSaveAs();
    }
    function promptDiscard() {
        return removeWorkingCopy();
    }

    // Removes and deletes the working copy, and only it. A project of the user's own that is
    // open then stays open. On success the logout or quit follows.
    function removeWorkingCopy() {
        if (workingCopyPath === "") {
            finishRemoval();
            return true;
        }
        var openPath = zemraDB.getLocalDBFilePath();
        var other = openPath !== workingCopyPath ? openPath : "";
        if (other !== "")
            sendZemraPath(workingCopyPath);
        if (!zemraDB.removeProject())
            return false;
        refreshPdsMain();
        refreshMasterTableData_sgnlMain();
        if (!zemraDB.deleteProject()) {
            if (other !== "")
                sendZemraPath(other);
            refreshPdsMain();
            refreshMasterTableData_sgnlMain();
            if (closeType === "Application")
                ZemraUtil.showMessage(closeAlertMsgDialog, "File In Use", "<font>The action can't be completed because the file is open in application.<br>Close the file and try again.</font>", "", StandardIcon.Warning);
            else
                ZemraUtil.showMessage(closeAlertMsgDialog, "File In Use", "<font>The action can't be completed because<br>the file is open in application.<br>Close the file and try again.</font>", "", StandardIcon.Warning);
            return false;
        }
        appendLogAreaMessage(getFileName(workingCopyPath) + " - Working project removed.");
        workingCopyPath = "";
        if (other !== "") {
            sendZemraPath(other);
            refreshPdsMain();
            sendCustomNode(getFileName(other));
        }
        finishRemoval();
        return true;
    }

    // After the working copy went (or there was none): the logout, keeping a project of the
    // user's own open, or the quit.
    function finishRemoval() {
        if (closeType === "Logout") {
            // The user's editors go with the user.
            closePadstackEditors("");
            dfmenu.do_Logout();
            prjFilePath = zemraDB.getLocalDBFilePath();
            setAppTitle();
        } else if (closeType === "Application") {
            Qt.quit();
        }
    }
}
