import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Window 2.15
import CusComp 1.0
import Ovik.Dock 1.0
import "Menu"
import "ImportWindow"
import "ExportWindow"
import "UploadWindow"
import "UploadStausWindow"
import "ReviewWindow"
import "SyncWindow"
import "Js/ZemraUtil.js" as ZemraUtil
import "Js/PadstackRules.js" as PadstackRules
import "Js/ConverterRun.js" as ConverterRun

// The main window and the hub of the user interface: the other QML files reach the functions,
// signals, properties and ids below by name, and the start-up connects the signals by signature.
ApplicationWindow {
    id: root
    objectName: "mainWindow"

    property string applicationTitleText: ""
    property string userName: ""
    property alias msgDialogMain: msgDialogMain
    property alias mainProcessInd: mainProcessInd
    property var pseditorwidget: null
    property var sheditorwidget: null
    property var fpeditorwidget: null
    property int padstackRegId: 0
    property string prjname: ""
    property string prjFilePath: ""
    property var pslib: null
    property var shlib: null
    property var fplib: null
    property var padlib: null
    property string msg: ""
    property string treeSelectedItem: "Project Local Library"
    property int treeSelectedId: 0
    property int treeSelectedItemTypeId: 0
    property int treeSelectedDepth: 0
    property string rootUserGroup: ""
    property string rootUserPermission: ""
    property bool closingAlert: true
    property string closeType: ""

    signal insertPdsMaster_sgnlMain(string pdsname)
    signal insertPdsDtl_sgnlMain(string layername, string regpad, string thermalpad, string antipad, string keepout)
    signal updatePdsDtl_sgnlMain(int pdsregid, string layername, string regpad, string thermalpad, string antipad)
    signal refreshpds_sgnlMain
    signal sendZemraPath(string zemrafilepath)
    signal sendAllegroExePath(string allegroExePath)
    signal createNewProject_sgnl(string zemraprojectname)
    signal refreshMasterTableData_sgnlMain
    signal clearMasterTableData_sgnlMain
    signal sigSetLoginDetail_Main(string group, string permission)
    signal sendLogout_sgnl_Main
    signal sigCreatePadstackEditor(int pdsRegId, int unitId, int pds_mnttype_id, string pds_name, string pds_mnttype_name)
    signal getPadDetail_sgnlMain(int padId, string padName, real unitId, int pds_mounttype_id, int shpId, real diameter, real width, real height, real cornerradiuschamfer, real cornerRadiusPercentage, int cornerleftright, int sidecount, real thickness, int spokecount, real spokewidth, int spokeangle, real offsetX, real offsetY, string drillchar, real drillcharsize, real tolerancep, real tolerancen, string plated, real pasteexpansion, real maskexpansion)
    signal getPadAssignTableDetail_sgnlMain(int pdsRegId, int layerId, int seqId, int padId, string padName)
    signal appendLogAreaMessage_sgnl_main(string message)
    signal creatNewNode(string psType, string psName)
    signal sendCustomNode(string projectname)
    signal setProjectName(string projectname)

    width: 1920
    height: 1080
    visible: true
    visibility: Window.Maximized
    title: "Zemra EDA Librarian 2023.1" + applicationTitleText

    menuBar: dfmenu

    onSigCreatePadstackEditor: {
        padstackRegId = pdsRegId;
        // A padstack has one editor: a second open brings that editor to the front, and the rows
        // the local database sends next reach no editor (they would undo its unsaved changes).
        var open = padstackEditorOf(pdsRegId);
        if (open !== null) {
            layerRowsEditor = null;
            showPane(open);
            showPSMenu();
            return;
        }
        // The editor's type is the dialog's type of that mount type name (the ids differ).
        if (createPadstackEditor(PadstackRules.typeIndexOfMountName(pds_mnttype_name), unitId, pds_name, pds_mnttype_name))
            appendLogAreaMessage("\"" + pds_name + "\"" + " - Padstack Opened Successfully.");
    }
    onSendZemraPath: {
        if (zemrafilepath !== "")
            prjFilePath = zemrafilepath;
    }
    onAppendLogAreaMessage_sgnl_main: appendLogAreaMessage(message)
    onSetProjectName: prjname = projectname
    onRootUserPermissionChanged: closingAlert = (rootUserPermission === "")
    onClosing: close => close.accepted = projectFlows.requestClose()
    onVisibleChanged: {
        // A project import in work ends between two items.
        if (!visible)
            zemraImportWindow.stopImport();
        if (!visible && typeof zemraPdsWrapper !== "undefined")
            zemraPdsWrapper.clearMemory();
    }

    // ---- Log line -------------------------------------------------------------------------

    function appendLogAreaMessage(message) {
        var line = ZemraUtil.logLine(new Date(), message);
        if (line === "")
            return;
        logarea.append(line);
    }

    // ---- Functions called from the other screens --------------------------------------------

    function showMsg() {
        msg = loaderObj.getMessage();
        // The Logs pane says what a status line means, not its protocol text.
        appendLogAreaMessage(ConverterRun.statusLogText(msg));
        // The end of the import wizard's conversion (not of an export's run).
        if (msg === "Status#Completed" && importwindow.ownsConverterRun()) {
            importwindow.item.getFpLayerName(importwindow.page1.selectedFpName, importwindow.eDAtype);
            // The database answered inside the call: with no mapped layer no row came.
            importwindow.item.processInd.visible = false;
            importwindow.btnFinish.enabled = true;
            refreshPdsMain();
            if (importwindow.importedNothing())
                appendLogAreaMessage("Nothing imported: every chosen footprint is in the project already.");
            else
                appendLogAreaMessage("Conversion process completed successfully");
        }
        // The export dialog hears the status lines of its own run through here.
        exportwindow.showMsg();
    }

    function sigEnabled() {
        enableProjectEntries(true);
        prjname = getFileName(prjFilePath);
    }
    // The entries that act on the open project: on while one is open, off once none is (the
    // logout took the working copy away).
    function enableProjectEntries(on) {
        dfmenu.importmenu.enabled = on;
        dfmenu.exportmenu.enabled = on;
        dfmenu.uploadmenu.enabled = on;
        dfmenu.newps.enabled = on;
        dfmenu.newsh.enabled = on;
        dfmenu.newfp.enabled = on;
        headerLoader.item.syncBtn.enabled = on;
        headerLoader.item.saveBtn.enabled = on;
        headerLoader.item.mentorExportBtn.enabled = on;
    }
    onPrjFilePathChanged: {
        if (prjFilePath === "")
            enableProjectEntries(false);
    }

    // The title names the open project; with none open it is the program's name alone.
    function setAppTitle() {
        var path = zemraDB.getLocalDBFilePath();
        applicationTitleText = path === "" ? "" : " - " + path;
    }

    function getFileName(fileUrl) {
        return ZemraUtil.fileName(fileUrl);
    }

    // Shows a message in the given message dialog: caption, text in a colour ("red", "green",
    // "orange"; empty for none), icon and, for a question, its buttons (Ok when left out). Every
    // flow's message and question goes through here.
    function showMessage(dialog, caption, message, colour, icon, buttons) {
        ZemraUtil.showMessage(dialog, caption, message, colour, icon, buttons);
    }

    function getClosePermission() {
        showMessage(closeAlertMsgDialog, "Zemra", "<font>Do you want to save the current project,<br> Otherwise all data will be lost.</font>", "", StandardIcon.Warning, StandardButton.Yes | StandardButton.Discard | StandardButton.No);
    }

    function changeProjectEnabledStatus(status) {
        dfmenu.newPrjMenu.enabled = status;
        dfmenu.openPrjMenu.enabled = status;
        headerLoader.item.newPrjBtn.enabled = status;
        headerLoader.item.openPrjBtn.enabled = status;
    }

    function sendUploadKeyValue() {
        return ZemraUtil.uploadKey(rootUserPermission);
    }

    function setTreeCurrentSelectedItem(data, id, itemTypeId, depth) {
        treeSelectedItem = data;
        treeSelectedId = id;
        treeSelectedItemTypeId = itemTypeId;
        treeSelectedDepth = depth;
    }

    // The upload and clone of the chosen tree node: the overlay first, the work after 1000 ms,
    // on the node chosen at the request (projectFlows).
    function sendTreeSelectedItem(action) {
        projectFlows.sendTreeSelectedItem(action);
    }

    function uploadTreeSelectedItem() {
        projectFlows.uploadTreeSelectedItem();
    }

    function cloneTreeSelectedFp() {
        projectFlows.cloneTreeSelectedFp();
    }

    function refreshPdsMain() {
        refreshpds_sgnlMain();
        setTreeCurrentSelectedItem("", 0, 0, 0);
    }

    function insertpdsMasterMain() {
    }

    function insertpdsDtlMain(layername, regpad, thermalpad, antipad, keepout) {
        insertPdsDtl_sgnlMain(layername, regpad, thermalpad, antipad, keepout);
    }

    function updatepdsDtlMain(pdsregid, layername, regpad, thermalpad, antipad) {
        updatePdsDtl_sgnlMain(pdsregid, layername, regpad, thermalpad, antipad);
    }

    function createProject(projectname) {
        createNewProject_sgnl(projectname);
        peldr.item.sigTreeEnableExpand(true);
    }

    function sendNewNode(psType, psName) {
        creatNewNode(psType, psName);
    }

    // ---- Menu bars ---------------------------------------------------------------------------

    function showBar(bar) {
        root.menuBar = bar;
    }
    function showDFMenu() {
        showBar(dfmenu);
    }
    function showPSMenu() {
        showBar(psmenu);
    }
    function showSHMenu() {
        showBar(shmenu);
        createShapeEditor();
    }
    function showFPMenu() {
        showBar(fpmenu);
        createFootprintEditor();
    }
    // File > New's "New Drawing", opened after the bar it goes with is shown: the dialog of the bar
    // shown then, over the window, centred with its caption.
    function openNewDrawing() {
        root.menuBar.newPadstackdlg.open();
    }

    // ---- Dialogs -----------------------------------------------------------------------------

    function showOpenFileDialog() {
        prjFiledialog.open();
    }
    function showSaveFileDialog() {
        projectFlows.openSaveAs();
    }
    function showImportWindow(eDAType) {
        importwindow.resetWindow();
        importwindow.seteDAType(eDAType);
        importwindow.open();
    }
    function showZemraImportWindow(eDAType) {
        zemraImportWindow.resetWindow();
        zemraImportWindow.seteDAType(eDAType);
        zemraImportWindow.visible = true;
    }
    function showExportWindow(eDAType) {
        exportwindow.resetWindow();
        exportwindow.seteDAType(eDAType);
        exportwindow.open();
    }
    function showUploadWindow(upldType) {
        uploadwindow.visible = true;
        uploadwindow.setUploadItemType(upldType);
    }
    function setFromTo(importfrom, exportto) {
        importwindow.setValue(importfrom, exportto);
    }

    // ---- Run-time docks ----------------------------------------------------------------------

    // The padstack editor that asked for a pad's values; they go to it alone.
    property var padDetailEditor: null
    // The padstack editor that takes the layer rows sent now: the one opened last, or the one
    // that asked for its rows again.
    property var layerRowsEditor: null

    // Builds a dock of the given area around a new content item made from file. Null (and
    // nothing made) when the content or the dock cannot be created.
    function makeDock(title, areaName, file, properties) {
        var component = Qt.createComponent(file);
        if (component.status !== Component.Ready)
            return null;
        var content = component.createObject(root, properties);
        if (content === null)
            return null;
        content.x = 0;
        content.y = 0;
        var dock = null;
        try {
            dock = Qt.createQmlObject("import Ovik.Dock 1.0; DockWidget { area: Dock." + areaName + "; property var unjoin: null }", dockArea, "runtimeDock");
        } catch (error) {
            content.destroy();
            return null;
        }
        dock.title = title;
        dock.contentItem = content;
        return dock;
    }

    // The menu bar follows the pane in front of the centre: an editor's bar while an editor is
    // there, the default bar for the Home Page or anything else (and for an empty centre). It is
    // chosen again whenever the pane in front changes: a tab clicked, a dock added or closed.
    // An editor's dock is known by its title, which it has from the start.
    function barOfPane(dock) {
        var title = dock ? dock.title : "";
        if (title === "Padstack Editor")
            return psmenu;
        if (title === "Shape Editor")
            return shmenu;
        if (title === "Footprint Editor")
            return fpmenu;
        return dfmenu;
    }
    function followCenter() {
        var widgets = centerArea.dockWidgets;
        var index = centerArea.currentIndex;
        frontPane = index >= 0 && index < widgets.length ? widgets[index] : null;
        showBar(barOfPane(frontPane));
    }
    // The dock in front of the centre; null while the centre is empty.
    property var frontPane: null
    // The padstack editor in front of the centre; null when another pane is.
    readonly property var frontPadstackEditor: frontPane !== null && barOfPane(frontPane) === psmenu ? frontPane.contentItem : null

    // File > Save of the padstack editor's bar: the padstack in front, when it holds changes, is
    // finished as its Finish button does.
    function saveFrontPadstack() {
        if (frontPadstackEditor !== null && frontPadstackEditor.unsaved)
            frontPadstackEditor.finish();
    }
    // File > Close of an editor's bar: the editor in front closes as its tab's close button
    // closes it, a padstack editor with changes asking first.
    function closeFrontEditor() {
        if (frontPane !== null && barOfPane(frontPane) !== dfmenu)
            frontPane.close();
    }

    // The open padstack editor docks, oldest first.
    property var padstackDocks: []

    // The dock of the editor open on that padstack of the open project; null when none.
    function padstackEditorOf(pdsRegId) {
        if (!(pdsRegId >= 1))
            return null;
        var path = zemraDB.getLocalDBFilePath();
        for (var i = 0; i < padstackDocks.length; ++i) {
            var editor = padstackDocks[i].contentItem;
            if (editor.padstackRegId === pdsRegId && zemraDB.isSameProjectFile(editor.projectPath, path))
                return padstackDocks[i];
        }
        return null;
    }

    // The padstack editor docks of every project file but `keepPath` (all of them when it is
    // empty): those a switch to `keepPath` closes, since an editor belongs to its project.
    function padstackDocksLeaving(keepPath) {
        return padstackDocks.filter(function (dock) {
            return keepPath === "" || !zemraDB.isSameProjectFile(dock.contentItem.projectPath, keepPath);
        });
    }
    // Closes those editors as they are (asked about first through settleEditors).
    function closePadstackEditors(keepPath) {
        var docks = padstackDocksLeaving(keepPath);
        for (var i = 0; i < docks.length; ++i)
            docks[i].closed();
    }
    // Asks about the edited editors a switch to `keepPath` would close, then runs `then(later)`
    // (editorPrompt.settle): `what` names the switch in the log.
    function settleEditors(keepPath, what, then) {
        return editorPrompt.settle(padstackDocksLeaving(keepPath), what, then);
    }

    // Opens a padstack editor in a centre dock; false when its page could not be made.
    function createPadstackEditor(pstypedial, metricunitdial, psnamedial, padstackType) {
        var dock = makeDock("Padstack Editor", "Center", "qrc:/PS_Editor/PadstackEditor.qml", {
            "projectPath": zemraDB.getLocalDBFilePath(),
            "metricunitdial": metricunitdial,
            "pstypedial": pstypedial,
            "psnamemanual": psnamedial,
            "padstackType": padstackType,
            "padstackRegId": root.padstackRegId
        });
        if (dock === null)
            return false;
        var editor = dock.contentItem;
        editor.setPadstackType();
        // Each editor takes only its own rows: layer rows of its padstack while it is the one being
        // opened or asking, and pad values when it asked for them (or, when no editor asked, the
        // newest editor).
        var forwardLayerRow = function (pdsRegId, layerId, seqId, padId, padName) {
            if (layerRowsEditor === editor && pdsRegId === editor.padstackRegId)
                editor.getPadAssignTableDetail_sgnl(pdsRegId, layerId, seqId, padId, padName);
        };
        var forwardPad = function () {
            var target = padDetailEditor !== null ? padDetailEditor : (pseditorwidget !== null ? pseditorwidget.contentItem : null);
            if (target === editor)
                editor.getPadDetail_sgnl.apply(editor, arguments);
        };
        getPadAssignTableDetail_sgnlMain.connect(forwardLayerRow);
        getPadDetail_sgnlMain.connect(forwardPad);
        editor.sendLogAreaMsg_sgnl.connect(appendLogAreaMessage);
        // Its tab's close button asks first when the editor holds unsaved changes.
        dock.closeEvent = function () {
            return editorPrompt.settle([dock], "Close Padstack Editor", function (later) {
                if (later)
                    dock.closed();
                return true;
            });
        };
        dock.closed.connect(function () {
            if (layerRowsEditor === editor)
                layerRowsEditor = null;
            getPadAssignTableDetail_sgnlMain.disconnect(forwardLayerRow);
            getPadDetail_sgnlMain.disconnect(forwardPad);
            padstackDocks = padstackDocks.filter(function (d) {
                return d !== dock;
            });
            if (pseditorwidget === dock)
                pseditorwidget = null;
            // A closed editor is gone for good: its pages, dialogs and dock are freed.
            editor.destroy();
            dock.destroy();
        });
        dockArea.addDockWidget(dock);
        pseditorwidget = dock;
        padstackDocks = padstackDocks.concat([dock]);
        layerRowsEditor = editor;
        // The new editor is in front, opened from the tree as from a menu: its bar shows.
        followCenter();
        return true;
    }

    // Asks the local database for a padstack's layer rows on behalf of one editor, which alone
    // gets them.
    function retrieveLayerRows(editor) {
        var previous = layerRowsEditor;
        layerRowsEditor = editor;
        try {
            zemraDB.retrievePadAssignTableData(editor.padstackRegId, editor.psnamemanual);
        } finally {
            layerRowsEditor = previous;
        }
    }

    // Asks the local database for a pad's values on behalf of one editor, which alone gets them.
    function retrievePadDetail(editor, padName) {
        padDetailEditor = editor;
        try {
            zemraDB.retrievePadData(padName);
        } finally {
            padDetailEditor = null;
        }
    }

    function createShapeEditor() {
        var dock = makeDock("Shape Editor", "Center", "qrc:/SH_Editor/ShapeEditor.qml", {});
        if (dock === null)
            return;
        dock.closed.connect(function () {
            if (sheditorwidget === dock)
                sheditorwidget = null;
        });
        dockArea.addDockWidget(dock);
        sheditorwidget = dock;
        followCenter();
    }

    function createFootprintEditor() {
        var dock = makeDock("Footprint Editor", "Center", "qrc:/FP_Editor/FootprintEditor.qml", {});
        if (dock === null)
            return;
        dock.closed.connect(function () {
            if (fpeditorwidget === dock)
                fpeditorwidget = null;
        });
        dockArea.addDockWidget(dock);
        fpeditorwidget = dock;
        followCenter();
    }

    // Joins a library pane to the root: its tree refresh, the master tables' refresh and clear,
    // its log lines, the login and logout, and its busy indicator. Gives the function that
    // undoes the joins.
    function joinLibraryPane(pane) {
        var n = pane.joinNames;
        var joins = [[pane[n.treeRefresh], refreshPdsMain], [refreshMasterTableData_sgnlMain, pane[n.refresh]], [clearMasterTableData_sgnlMain, pane[n.clear]], [pane.sendLogAreaMessage, appendLogAreaMessage], [sigSetLoginDetail_Main, pane[n.login]], [sendLogout_sgnl_Main, pane[n.logout]], [pane.showProcessIndicator_main, showProcessIndicator]];
        for (var i = 0; i < joins.length; ++i)
            joins[i][0].connect(joins[i][1]);
        return function () {
            for (var j = 0; j < joins.length; ++j)
                joins[j][0].disconnect(joins[j][1]);
            joins = [];
        };
    }

    // The busy overlay as a pane asks for it ("true" with a text, "false").
    function showProcessIndicator(status, text) {
        mainProcessInd.text = status === "true" ? text : "";
        mainProcessInd.visible = status === "true";
    }

    // Library, master and project work that must not overlap (the flags and the connection are
    // shared): a step starts only while no other runs. False, with a log line, when refused.
    property string libraryWork: ""
    function beginLibraryWork(name) {
        if (libraryWork !== "") {
            appendLogAreaMessage(name + " - Not started: " + libraryWork + " is still running.");
            return false;
        }
        libraryWork = name;
        return true;
    }
    function endLibraryWork() {
        libraryWork = "";
    }

    // A library dock on the right, told the login and joined as the fixed panes are; its close
    // button (or the toggle) releases it, so the next toggle makes a new one.
    function createLibraryDock(title, file, propertyName) {
        var dock = makeDock(title, "Right", file, {
            "loginGroup": rootUserGroup,
            "loginPermission": rootUserPermission
        });
        if (dock === null)
            return;
        dock.unjoin = joinLibraryPane(dock.contentItem);
        dock.closed.connect(function () {
            releaseLibraryDock(dock, propertyName);
        });
        dockArea.addDockWidget(dock);
        root[propertyName] = dock;
    }
    // Takes a library dock out and frees it with its pane and the pane's model. A download the
    // pane still waits to start is dropped first, so its busy overlay comes down.
    function releaseLibraryDock(dock, propertyName) {
        if (root[propertyName] === dock)
            root[propertyName] = null;
        if (dock.unjoin === null)
            return;
        var pane = dock.contentItem;
        pane.abandonDownload();
        dock.unjoin();
        dock.unjoin = null;
        dockArea.removeDockWidget(dock);
        pane.destroy();
        dock.destroy();
    }
    // View > Navigation Pane's library entries. A library has one pane: the fixed one of the
    // layout (footprints, padstacks) or the dock an entry made. An entry brings its pane to the
    // front when another tab hides it, takes it away when it is in view (a fixed pane is closed
    // and comes back on the next press), and opens it when it is not there.
    function toggleLibraryDock(title, file, propertyName, fixedDock) {
        var dock = fixedDock !== undefined ? fixedDock : root[propertyName];
        if (dock === null) {
            createLibraryDock(title, file, propertyName);
        } else if (dock.parent === null || !dock.visible) {
            showPane(dock);
        } else if (dock === fixedDock) {
            dock.close();
        } else {
            releaseLibraryDock(dock, propertyName);
        }
    }
    function createPADLib() {
        createLibraryDock("Pad Library", "qrc:/PadLibTable.qml", "padlib");
    }
    function createSHLib() {
        createLibraryDock("Shape Library", "qrc:/PadLibTable.qml", "shlib");
    }
    function createPSLib() {
        createLibraryDock("Padstack Library", "qrc:/PSLibTable.qml", "pslib");
    }
    function createFPLib() {
        createLibraryDock("Footprint Library", "qrc:/FPLibTable.qml", "fplib");
    }
    function showPADLib() {
        toggleLibraryDock("Pad Library", "qrc:/PadLibTable.qml", "padlib");
    }
    function showSHLib() {
        toggleLibraryDock("Shape Library", "qrc:/PadLibTable.qml", "shlib");
    }
    function showPSLib() {
        toggleLibraryDock("Padstack Library", "qrc:/PSLibTable.qml", "pslib", pslibwidget);
    }
    function showFPLib() {
        toggleLibraryDock("Footprint Library", "qrc:/FPLibTable.qml", "fplib", fplibwidget);
    }

    // Brings a fixed pane back where the layout put it: a closed one is reopened, one behind
    // another tab comes to the front; a pane already in view stays as it is.
    function showPane(dock) {
        if (dock.parent === null || panelOf(dock) === null)
            dock.open();
        var panel = panelOf(dock);
        if (panel !== null && panel.displayType !== Dock.SplitView)
            panel.currentIndex = indexIn(panel, dock);
    }
    function indexIn(panel, dock) {
        var widgets = panel.dockWidgets;
        for (var i = 0; i < widgets.length; ++i)
            if (widgets[i] === dock)
                return i;
        return -1;
    }
    function panelOf(dock) {
        var panels = [centerArea, leftArea, rightArea, bottomArea];
        for (var i = 0; i < panels.length; ++i)
            if (indexIn(panels[i], dock) >= 0)
                return panels[i];
        return null;
    }
    // "Home Page View": brings the Home Page to the front of the centre, reopened if it was closed.
    function showHomePage() {
        showPane(homewidget);
        showBar(dfmenu);
    }
    // View > Navigation Pane > "Project Explorer" and "Log Window".
    function showProjectExplorer() {
        showPane(navigatorwidget);
    }
    function showLogWindow() {
        showPane(logswidget);
    }

    // ---- Children ----------------------------------------------------------------------------

    // The four menu bars; the one shown is the window's menuBar.
    Item {
        id: menuBars
        visible: false
        DefMenu {
            id: dfmenu
            objectName: "dfmenu"
            shown: root.menuBar === dfmenu
        }
        PSMenu {
            id: psmenu
            objectName: "psmenu"
            shown: root.menuBar === psmenu
        }
        FPMenu {
            id: fpmenu
            objectName: "fpmenu"
            shown: root.menuBar === fpmenu
        }
        SHMenu {
            id: shmenu
            objectName: "shmenu"
            shown: root.menuBar === shmenu
        }
    }

    // Opened from the default bar's File menu and from the toolbar under every bar.
    NewProjectDialog {
        id: newProjectDialog
    }
    ImportDialog {
        id: importwindow
    }
    ExportDialog {
        id: exportwindow
    }
    ZemraImportDialog {
        id: zemraImportWindow
    }
    UploadDialog {
        id: uploadwindow
    }
    ReviewDialog {
        id: reviewWindow
    }
    SyncDialog {
        id: syncWindow
    }
    UploadStatusDialog {
        id: uplodStatusWindow
    }
    AllegroSettingsDialog {
        id: allegroSettings
        objectName: "allegrosettingwnd"
    }
    CusFileDialog {
        id: prjFiledialog
        title: "Select Zemra Project"
        nameFilters: ["Zemra file (*.zem)"]
        selectExisting: true
        onAccepted: projectFlows.openProject(fileUrl)
    }
    CusFileDialog {
        id: prjSaveFileDialog
        title: "Save As"
        nameFilters: ["Zemra file (*.zem)"]
        defaultSuffix: "zem"
        selectExisting: false
        onAccepted: projectFlows.saveAs(fileUrl)
    }
    ProjectFlows {
        id: projectFlows
        objectName: "projectFlows"
    }
    EditorClosePrompt {
        id: editorPrompt
        objectName: "editorPrompt"
    }
    MessageDialog {
        id: msgDialogMain
        title: "Upload"
    }
    MessageDialog {
        id: closeAlertMsgDialog
        title: "Zemra"
        onYes: projectFlows.promptYes()
        onDiscard: projectFlows.promptDiscard()
    }

    header: ToolBar {
        id: headerBar
        height: root.menuBar ? root.menuBar.height : Screen.height * 0.027
        background: Rectangle {
            color: "#303030"
        }
        Loader {
            id: headerLoader
            anchors.fill: parent
            anchors.bottomMargin: 10
            source: "qrc:/ZemraToolbar.qml"
        }
        Label {
            id: userLabel
            objectName: "userNameLabel"
            anchors.right: parent.right
            anchors.rightMargin: Screen.width * 0.005
            anchors.verticalCenter: parent.verticalCenter
            text: root.userName
            textFormat: Text.PlainText
            // The theme's text colour: the header is dark, as the menu bar above it.
            color: CusConfig.textColor
            font.family: CusConfig.fontFamily
            font.pixelSize: CusConfig.fontPixel * 1.2
            MouseArea {
                id: userMouse
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
            }
            // Below the name, its right edge on the name's: the name stands at the window's edge.
            BasicTooltip {
                x: parent.width - width
                y: parent.height + 2
                visible: userMouse.containsMouse
                delay: 1000
                timeout: 5000
                text: "User Name: " + root.userName
            }
        }
    }

    DockContainer {
        id: dockArea
        anchors.fill: parent
        enableStateStoring: false
        topLeftOwner: Qt.TopEdge
        topRightOwner: Qt.TopEdge
        bottomLeftOwner: Qt.BottomEdge
        bottomRightOwner: Qt.BottomEdge

        DockArea {
            id: centerArea
            area: Dock.Center
            displayType: Dock.TabbedView
            panelSize: Screen.width * 0.65
            onCurrentIndexChanged: root.followCenter()
            onDockWidgetsChanged: root.followCenter()
        }
        DockArea {
            id: leftArea
            area: Dock.Left
            tabPosition: Qt.LeftEdge
            panelSize: Screen.width * 0.15
        }
        DockArea {
            id: rightArea
            area: Dock.Right
            displayType: Dock.TabbedView
            panelSize: Screen.width * 0.2
        }
        DockArea {
            id: bottomArea
            area: Dock.Bottom
            displayType: Dock.TabbedView
            tabPosition: Qt.TopEdge
            panelSize: Screen.height * 0.16
        }

        DockWidget {
            id: homewidget
            objectName: "homewidget"
            title: "Home Page"
            area: Dock.Center
            contentItem: Homepage {
                dockGroup: centerArea
            }
        }
        DockWidget {
            id: navigatorwidget
            objectName: "navigatorwidget"
            title: "Library Navigator"
            area: Dock.Left
            contentItem: Loader {
                id: peldr
                source: "qrc:/ProjectExplorer.qml"
                onLoaded: item.setTreeViewSelectedItem_sgnl.connect(root.setTreeCurrentSelectedItem)
            }
        }
        DockWidget {
            id: fplibwidget
            objectName: "fplibwidget"
            title: "Footprint Library"
            area: Dock.Right
            contentItem: Loader {
                id: fpLibLoader
                objectName: "fpLibLoader"
                source: "qrc:/FPLibTable.qml"
                onLoaded: root.joinLibraryPane(item)
            }
        }
        DockWidget {
            id: pslibwidget
            objectName: "pslibwidget"
            title: "Padstack Library"
            area: Dock.Right
            contentItem: Loader {
                id: psLibLoader
                objectName: "psLibLoader"
                source: "qrc:/PSLibTable.qml"
                onLoaded: root.joinLibraryPane(item)
            }
        }
        DockWidget {
            id: logswidget
            objectName: "logswidget"
            title: "Logs"
            area: Dock.Bottom
            allowedAreas: Dock.Bottom
            contentItem: Rectangle {
                color: CusConfig.backgroundColor
                border.color: CusConfig.backgroundColor
                LogView {
                    id: logarea
                    objectName: "logarea"
                    anchors.fill: parent
                    anchors.bottomMargin: Screen.height * 0.01
                }
            }
        }
    }

    // Busy overlay of the upload and clone flows.
    Item {
        id: mainProcessInd
        property string text: ""
        anchors.centerIn: parent
        width: root.width * 0.5
        height: root.height * 0.15
        z: 100
        visible: false
        Rectangle {
            id: busyBox
            anchors.fill: parent
            color: "transparent"
            CusBusyIndicator {
                anchors.centerIn: parent
                busyColor: "#38a9e4"
                running: mainProcessInd.visible
            }
        }
        Label {
            anchors.top: busyBox.bottom
            anchors.topMargin: Screen.width * 0.01
            anchors.horizontalCenter: parent.horizontalCenter
            text: mainProcessInd.text
            textFormat: Text.PlainText
            font.bold: true
            color: CusConfig.textColor
            font.pixelSize: CusConfig.fontPixel
        }
    }
}
