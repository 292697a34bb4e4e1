import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Window 2.15
import CusComp 1.0
import "../Menu"
import "../Js/ZemraUtil.js" as ZemraUtil

// A master library pane: the approved items of one kind in a table, and their download into
// the open project from the row's context menu. FPLibTable, PSLibTable and PadLibTable are
// this pane with their own model, texts and the names the root joins.
Item {
    id: pane

    // "Footprint", "Padstack" or "Pad".
    property string kind: "Footprint"
    property var model: null
    property var widths: []
    // The login's group and permission as the root tells them; empty while logged out.
    property string loginGroup: ""
    property string loginPermission: ""
    // The row pressed last: its name and version (0 for pads).
    property string selectedName: ""
    property int selectedRevNo: 0
    // The last log text and download result.
    property string message: ""
    property var ret: undefined
    // The wait between the busy indicator and the fetch.
    property int delay: 100
    // Where the result boxes go (a test gives a stand-in).
    property var msgBox: ownBox
    readonly property bool downloading: pending.name !== ""
    readonly property alias table: table

    // Names the root joins to (see the root's joinLibraryPane).
    property var joinNames: ({})

    signal sendLogAreaMessage(string message)
    signal showProcessIndicator_main(string status, string text)
    // A download reached the project: the tree is to be rebuilt.
    signal downloaded

    implicitWidth: Screen.width * 0.156
    implicitHeight: Screen.height * 0.277

    function reload() {
        table.reload();
    }
    function clearRows() {
        table.clear();
    }
    function setLogin(group, permission) {
        loginGroup = group;
        loginPermission = permission;
    }
    function logout() {
        clearRows();
        loginGroup = "";
        loginPermission = "";
        selectedName = "";
        selectedRevNo = 0;
    }
    function log(text) {
        message = text;
        sendLogAreaMessage(text);
    }
    function loggedIn() {
        return loginGroup !== "" && loginPermission !== "";
    }

    // Remembers the shown row `row` as the one to download; false outside the rows.
    function chooseRow(row) {
        var obj = table.rowObject(row);
        if (!obj)
            return false;
        var roles = model.headerRoles;
        if (kind === "Pad") {
            selectedName = obj[roles[0]];
            selectedRevNo = 0;
        } else {
            selectedName = obj[roles[2]];
            selectedRevNo = obj[roles[1]];
        }
        return true;
    }

    // Opens the row's menu below the row, as a right press does.
    function openMenu(row) {
        if (!chooseRow(row))
            return false;
        var view = table.view;
        var p = view.mapToItem(pane, view.width * 0.3, (row + 1) * CusConfig.fixedHeight - view.contentY);
        contextMenu.popup(p.x, p.y);
        return true;
    }
    function closeMenu() {
        contextMenu.close();
    }

    // The menu's Download: the checks, then the busy indicator and the fetch after the delay.
    // False when refused.
    function download() {
        if (selectedName === "" || downloading)
            return false;
        var key = zemraDB.getLocalDBFilePath();
        if (key === "") {
            showMessage(msgBox, kind === "Pad" ? "Zemra" : "Zemra Master", "Download not allowed.<br>Please open/create the project first.", "red", StandardIcon.Warning);
            return false;
        }
        if (!loggedIn()) {
            showMessage(msgBox, "Zemra", "Download not allowed.<br>Please Login first.", "red", StandardIcon.Warning);
            return false;
        }
        if (typeof beginLibraryWork === "function" && !beginLibraryWork(selectedName + " - Download"))
            return false;
        pending.name = selectedName;
        pending.revNo = selectedRevNo;
        showProcessIndicator_main("true", "Downloading...");
        log(pending.name + " Downloading: " + key);
        fetchTimer.start();
        return true;
    }

    // Drops a download still waiting for its fetch (the pane is going): the work it holds and
    // the busy overlay are given back, and the log says it was not started.
    function abandonDownload() {
        if (!downloading)
            return;
        fetchTimer.stop();
        var name = pending.name;
        pending.name = "";
        if (typeof endLibraryWork === "function")
            endLibraryWork();
        showProcessIndicator_main("false", "");
        log(name + " - Download not started: the pane was closed.");
    }

    function runFetch() {
        var name = pending.name;
        var revNo = pending.revNo;
        try {
            fetch(name, revNo);
        } finally {
            pending.name = "";
            if (typeof endLibraryWork === "function")
                endLibraryWork();
            showProcessIndicator_main("false", "");
        }
    }

    function fetch(name, revNo) {
        var r;
        if (kind === "Pad") {
            r = zemraMDB.fetch_Pad_Master_MDB(name);
        } else {
            // The kind of download is announced for this download alone.
            zemraDB.setDownloadDetail(kind === "Footprint", kind === "Padstack");
            try {
                r = kind === "Footprint" ? zemraMDB.fetch_Fp_Master_MDB(name, revNo) : zemraMDB.fetch_Padstack_Master_MDB(name, revNo);
            } finally {
                zemraDB.setDownloadDetail(false, false);
            }
        }
        ret = r;
        var caption = kind + " Download";
        // The message shows the name as typed.
        var shown = ZemraUtil.plainText(name);
        if (r === 1) {
            downloaded();
            // "<name> Downloaded.", with the names the project holds the item and what came with
            // it under where they are not the master's.
            var words = zemraDB.lastDownloadWords(name);
            log(words);
            if (kind !== "Pad")
                showMessage(msgBox, caption, ZemraUtil.plainText(words), "", StandardIcon.Information);
        } else if (kind !== "Pad" && r === (kind === "Footprint" ? -5 : -6)) {
            showMessage(msgBox, caption, shown + "<font color='red'> - Already downloaded this " + kind + ".<br>Please check.</font>", "", StandardIcon.Warning);
            log(name + (kind === "Footprint" ? " - Already downloaded this Fp." : " - Already downloaded this Padstack."));
        } else if (kind !== "Pad" && r === -4) {
            showMessage(msgBox, caption, shown + "<font color='red'> - This " + kind + " is already downloaded and edited.<br>So delete and Re download process is failed.</font>", "", StandardIcon.Warning);
            log(name + " - This " + kind + " is already downloaded and edited. So delete and Re download process is failed.");
        } else {
            // Why, as the program knows it; the rows are read again, as the pane may show a
            // revision that is no longer the active one.
            var failure = zemraMDB.lastFailure();
            var reason = failure && failure.reason ? "" + failure.reason : "";
            if (kind !== "Pad")
                showMessage(msgBox, caption, shown + "<font color='red'> - Download Failed" + (reason !== "" ? ".<br>" + ZemraUtil.plainText(reason) : " (code " + r + ").") + "</font>", "", StandardIcon.Critical);
            log(name + " - Download Failed" + (reason !== "" ? ". " + reason : " (code " + r + ")."));
            reload();
        }
        return r;
    }

    QtObject {
        id: pending
        property string name: ""
        property int revNo: 0
    }
    Timer {
        id: fetchTimer
        interval: pane.delay
        repeat: false
        onTriggered: pane.runFetch()
    }

    MasterTable {
        id: table
        objectPrefix: "lib" + pane.kind
        anchors.fill: parent
        anchors.margins: 4
        model: pane.model
        widths: pane.widths
        onRowPressed: row => pane.chooseRow(row)
        onRowRightPressed: (row, mouseX, mouseY) => {
            if (!pane.chooseRow(row))
                return;
            var p = table.view.mapToItem(pane, mouseX, mouseY);
            contextMenu.popup(p.x, p.y);
        }
    }

    // The menus' own look; a click outside the open menu only closes it (ZemraMenu).
    ZemraMenu {
        id: contextMenu
        objectName: "lib" + pane.kind + "Menu"
        ZemraMenuItem {
            objectName: "lib" + pane.kind + "Download"
            text: "Download"
            onTriggered: pane.download()
        }
    }

    MessageDialog {
        id: ownBox
    }
}
