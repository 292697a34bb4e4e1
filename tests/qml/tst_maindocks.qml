import QtQuick 2.15
import QtTest 1.15

// The main window's docks made at run time, against stand-in application objects.
TestCase {
    id: test
    name: "MainDocks"
    when: windowShown

    property var win: null
    property var padAnswer: null

    function init() {
        zemraDB.clearCalls();
        var component = Qt.createComponent("qrc:/main.qml");
        verify(component.status === Component.Ready, component.errorString());
        win = component.createObject(null);
        verify(win);
    }

    function cleanup() {
        if (padAnswer !== null) {
            zemraDB.padRequested.disconnect(padAnswer);
            padAnswer = null;
        }
        win.destroy();
        win = null;
        wait(0);
    }

    function sendPad(padId, padName) {
        win.getPadDetail_sgnlMain(padId, padName, 3, 1, 2, 1.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", 0, 0, 0, "Plated", 0, 0);
    }

    function test_libraryToggles_data() {
        return [
            { tag: "pad", show: "showPADLib", property: "padlib", title: "Pad Library", file: "PadLibTable" },
            { tag: "shape", show: "showSHLib", property: "shlib", title: "Shape Library", file: "PadLibTable" }
        ];
    }
    function test_libraryToggles(data) {
        compare(win[data.property], null);
        win[data.show]();
        var first = win[data.property];
        verify(first !== null);
        compare(first.title, data.title);
        verify(String(first.contentItem).indexOf(data.file) === 0, String(first.contentItem));
        // The second toggle takes it out and frees it, with its pane and the pane's model.
        var pane = first.contentItem;
        var model = pane.model;
        verify(model !== null);
        win[data.show]();
        compare(win[data.property], null);
        tryVerify(() => gone(first) && gone(pane) && gone(model));
        // Add again, close with its own button, add again: a new dock each time.
        win[data.show]();
        var second = win[data.property];
        verify(second !== null && second !== first);
        second.close();
        compare(win[data.property], null);
        tryVerify(() => gone(second));
        win[data.show]();
        var third = win[data.property];
        verify(third !== null && third !== second);
    }

    // A QML reference whose object was destroyed.
    function gone(obj) {
        return obj === null || obj === undefined || obj.objectName === undefined;
    }

    // A pane toggled off while its download waits to start: the download is dropped, the busy
    // overlay comes down and other library work may start.
    function test_toggledOffDuringTheDownloadWait() {
        zemraMDB.clearCalls();
        zemraDB.localDBFilePath = "/tmp/project.zem";
        win.rootUserGroup = "library_engineers";
        win.rootUserPermission = "Lib Upload Access";
        win.showPADLib();
        var pane = win.padlib.contentItem;
        pane.selectedName = "C060";
        verify(pane.download());
        verify(win.mainProcessInd.visible);
        win.showPADLib();
        verify(!win.mainProcessInd.visible);
        compare(win.libraryWork, "");
        wait(250);
        compare(zemraMDB.calls.filter(c => c.indexOf("fetch_") === 0), []);
        zemraDB.localDBFilePath = "";
    }

    // Each padstack editor takes only its own padstack's layer rows and the pad values it asked for.
    // A pane made by a View toggle learns the login at creation and then follows the root as the
    // fixed panes do; once its dock goes it hears nothing more.
    function test_runtimePaneFollowsTheLogin_data() {
        return [
            { tag: "made logged in", group: "library_engineers", permission: "Lib Upload Access" },
            { tag: "made logged out", group: "", permission: "" }
        ];
    }
    function test_runtimePaneFollowsTheLogin(data) {
        win.rootUserGroup = data.group;
        win.rootUserPermission = data.permission;
        win.showPADLib();
        var pane = win.padlib.contentItem;
        compare(pane.loginUserGrp_Pad, data.group);
        compare(pane.loginUserPermission_Pad, data.permission);
        win.sigSetLoginDetail_Main("master_librarian", "Lib Full Access");
        compare(pane.loginUserPermission_Pad, "Lib Full Access");
        var logged = 0;
        var count = function () { logged += 1; };
        win.refreshpds_sgnlMain.connect(count);
        pane.refreshTreeViewItem_sgnlPadLibTbl();
        compare(logged, 1);
        win.sendLogout_sgnl_Main();
        compare(pane.loginUserPermission_Pad, "");
        // Gone with its dock: the root's signals no longer reach it, nor its signals the root.
        win.showPADLib();
        compare(win.padlib, null);
        win.sigSetLoginDetail_Main("library_viewers", "Lib View Access");
        compare(pane.loginUserPermission_Pad, "");
        pane.refreshTreeViewItem_sgnlPadLibTbl();
        compare(logged, 1);
        win.refreshpds_sgnlMain.disconnect(count);
    }

    // The fixed panes hear the login too, and their downloads show the window's busy overlay.
    function test_fixedPanesAreJoined() {
        var pane = findChild(win.contentItem, "fpLibTable");
        verify(pane);
        win.sigSetLoginDetail_Main("library_engineers", "Lib Upload Access");
        compare(pane.loginUserPermission_Fp, "Lib Upload Access");
        pane.showProcessIndicator_main("true", "Downloading...");
        verify(win.mainProcessInd.visible);
        compare(win.mainProcessInd.text, "Downloading...");
        pane.showProcessIndicator_main("false", "");
        verify(!win.mainProcessInd.visible);
        var ps = findChild(win.contentItem, "psLibTable");
        compare(ps.loginUserPermission_Pds, "Lib Upload Access");
        win.sendLogout_sgnl_Main();
        compare(ps.loginUserGrp_Pds, "");
    }

    function test_editorsTakeOnlyTheirRows() {
        win.sigCreatePadstackEditor(11, 3, 1, "PS_A", "Through Hole");
        var first = win.pseditorwidget.contentItem;
        compare(first.padstackRegId, 11);
        compare(first.psnamemanual, "PS_A");
        win.getPadAssignTableDetail_sgnlMain(11, 1, 1, 5, "PAD5");

        win.sigCreatePadstackEditor(12, 3, 1, "PS_B", "Through Hole");
        var second = win.pseditorwidget.contentItem;
        verify(second !== first);
        win.getPadAssignTableDetail_sgnlMain(12, 1, 1, 6, "PAD6");
        win.getPadAssignTableDetail_sgnlMain(12, 2, 1, 7, "PAD7");
        var firstTable = first.padPage.layerTable;
        var secondTable = second.padPage.layerTable;
        compare(firstTable.rows.get(0).pad, "PAD5");
        compare(firstTable.rows.get(1).pad, "");
        compare(secondTable.rows.get(0).pad, "PAD6");
        compare(secondTable.rows.get(1).pad, "PAD7");
        compare(secondTable.innerEntries, ["", "PAD7"]);

        // The database answers inside the request; only the editor that asked gets the values.
        padAnswer = function (padName) {
            sendPad(40, padName);
        };
        zemraDB.padRequested.connect(padAnswer);
        win.retrievePadDetail(first, "PAD5");
        compare(first.padPage.dblClickPadId, 40);
        compare(first.padPage.nameField.text, "PAD5");
        compare(second.padPage.dblClickPadId, 0);

        var lines = findChild(win, "logarea").text.split("\n");
        verify(/: "PS_A" - Padstack Opened Successfully\.$/.test(lines[0]), lines[0]);
        verify(/: "PS_B" - Padstack Opened Successfully\.$/.test(lines[1]), lines[1]);
    }

    // A closed editor receives nothing more.
    function test_closedEditorIsDisconnected() {
        win.sigCreatePadstackEditor(11, 3, 1, "PS_A", "Through Hole");
        var dock = win.pseditorwidget;
        var editor = dock.contentItem;
        dock.close();
        compare(win.pseditorwidget, null);
        win.getPadAssignTableDetail_sgnlMain(11, 1, 1, 5, "PAD5");
        sendPad(40, "PAD5");
        compare(editor.padPage.layerTable.rows.get(0).pad, "");
        compare(editor.padPage.dblClickPadId, 0);
    }

    function test_homePageVisibilityWithoutEditorsKeepsTheBar() {
        var home = findChild(win, "homewidget");
        win.showPSMenu();
        home.visibilityChanged();
        compare(win.menuBar, findChild(win, "psmenu"));
    }

    // "Home Page View" of an editor bar brings the Home Page back, also after it was closed.
    function test_homePageView_data() {
        return [{ tag: "open" , close: false }, { tag: "closed", close: true }];
    }
    function test_homePageView(data) {
        var home = findChild(win, "homewidget");
        win.sigCreatePadstackEditor(11, 3, 1, "PS_A", "Through Hole");
        if (data.close)
            home.close();
        win.showPSMenu();
        var psmenu = findChild(win, "psmenu");
        // View > Navigation Pane > "Home Page View"
        psmenu.menuAt(2).menuAt(1).itemAt(0).triggered();
        verify(home.visible);
        verify(home.isActive);
        verify(!win.pseditorwidget.isActive);
        compare(win.menuBar, findChild(win, "dfmenu"));
    }

    // Closing an editor hands the bar to the dock now in front of the centre.
    function test_closedEditorHandsTheBarOn() {
        var df = findChild(win, "dfmenu");
        win.sigCreatePadstackEditor(11, 3, 1, "PS_A", "Through Hole");
        var padstack = win.pseditorwidget;
        verify(padstack.isActive);
        win.showSHMenu();
        verify(win.sheditorwidget.isActive);
        compare(win.menuBar, findChild(win, "shmenu"));
        win.sheditorwidget.close();
        compare(win.sheditorwidget, null);
        verify(padstack.isActive || findChild(win, "homewidget").isActive);
        compare(win.menuBar, padstack.isActive ? findChild(win, "psmenu") : df);
    }
}
