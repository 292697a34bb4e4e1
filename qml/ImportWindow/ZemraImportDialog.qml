import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Window 2.15
import CusComp 1.0
import "../Js/ZemraUtil.js" as ZemraUtil
import "../Library"

// Import of footprints or padstacks, with what hangs under them, from another project file
// into the open one. The names of the other file fill two selection pages; Import copies the
// chosen items of the page shown, one item per turn of the event loop, each logged when it
// fails, and the verdict is green only when every item came in. The batch is library work of
// the window (one at a time; no project is opened, made or closed meanwhile); the page, its
// items and their kind are taken at the press, the page cannot change until the verdict, and
// closing the dialog in any way stops the batch after the item in work.
Dialog {
    id: dialog
    objectName: "zemraimportwnd"

    property int eDAtype: 12
    property alias fpPage: fpPage
    property alias pdsPage: pdsPage
    property alias pathField: pathField
    property alias fileDialog: zemFileDialog
    property alias btnImport: importButton
    property alias btnCancel: cancelButton
    property alias btnBrowse: browseButton
    property alias fpRadio: fpRadio
    property alias pdsRadio: pdsRadio
    property alias runner: runner
    // The page shown: the footprint page or the padstack page.
    property var currentPage: fpPage
    // Wait before the first item, so the indicator is painted (tests shorten it).
    property int delay: 1000
    readonly property bool importing: runner.running
    // The batch in work: its page and item kind, taken at the press.
    property var batchPage: null
    property string batchKind: ""
    // Where the batch is ("Importing 2 of 1431: SOIC-8"), on a line of its own under the lists;
    // empty when no batch runs.
    property string progressText: ""

    signal sigLoadZemraFpName(string fpName)
    signal sigLoadZemraPdsName(string pdsName)

    title: "Import Window"
    standardButtons: StandardButton.NoButton
    width: Screen.width * 0.46
    height: Screen.height * 0.6712

    onSigLoadZemraFpName: fpName => loadZemraFpName(fpName)
    onSigLoadZemraPdsName: pdsName => loadZemraPdsName(pdsName)

    function resetWindow() {
        pathField.text = "";
    }
    function seteDAType(t) {
        eDAtype = t;
    }
    function clearData() {
        fpPage.clear();
        pdsPage.clear();
    }

    function loadNames(page, name) {
        if (name === "Completed") {
            page.sortAndAppend();
            page.processIndLeft.visible = false;
            page.processIndRight.visible = false;
        } else {
            page.append(name);
        }
    }
    function loadZemraFpName(name) {
        loadNames(fpPage, name);
    }
    function loadZemraPdsName(name) {
        loadNames(pdsPage, name);
    }

    function controlButtenStatus(value, type) {
        if (type === "right" && value !== 0)
            importButton.enabled = true;
        else if (type === "left" && value === 0)
            importButton.enabled = false;
        else if (type === "clear")
            importButton.enabled = false;
    }

    function showPage(page) {
        currentPage = page;
        if (page === fpPage)
            fpPage.heading = "Footprint Selection";
        else
            pdsPage.heading = "Padstack Selection";
        var count = page.rightModel.count;
        controlButtenStatus(count, "clear");
        controlButtenStatus(count, "left");
        controlButtenStatus(count, "right");
    }

    function browse() {
        if (pathField.text === "" && eDAtype === 12) {
            zemFileDialog.title = "Please Choose Zemra ZEM File";
            zemFileDialog.nameFilters = ["Zemra file (*.zem)"];
            zemFileDialog.folder = zemFileDialog.shortcuts.home;
        }
        zemFileDialog.open();
    }

    function refuse(message) {
        pathField.text = "";
        ZemraUtil.showMessage(msgDialogMain, "Zemra Import", message, "", StandardIcon.Warning);
    }

    // The chosen file: refused with a message when no project is open, when it is the open
    // project itself (under whatever spelling) or when it is no project file; otherwise both
    // pages are filled from it. Every choice replaces the one before, the names of its file and
    // those chosen of them, so the field and the lists always name the file Import reads.
    function acceptFile(fileUrl) {
        if (runner.running)
            return;
        clearData();
        controlButtenStatus(0, "clear");
        var path = ZemraUtil.urlToPath(fileUrl);
        pathField.text = path;
        if (prjFilePath === "") {
            refuse("Please open/create the project first.");
            return;
        }
        if (path === prjFilePath || zemraDB.isSameProjectFile(prjFilePath, path)) {
            refuse("Please Choose Different File.");
            return;
        }
        var reason = zemraDB.checkImportSource(path);
        if (reason !== "") {
            appendLogAreaMessage("Import file not read: " + reason);
            refuse("<font color='red'>Import file not read.<br>" + ZemraUtil.plainText(reason) + "</font>");
            return;
        }
        zemraDB.fetch_Zem2Zem_fpName(path);
        zemraDB.fetch_Zem2Zem_pdsName(path);
        fpPage.processIndLeft.visible = false;
    }

    // Import: the page shown, its chosen names and their kind are taken now; the items follow
    // one per turn after the delay. False when refused (a batch runs, here or elsewhere).
    function startImport() {
        if (runner.running)
            return false;
        var page = currentPage;
        var kind = page === fpPage ? "#Footprint" : "#Padstack";
        var items = page.selectedName.map(n => ({
                    "name": n,
                    "kind": kind
                }));
        if (items.length === 0)
            return false;
        batchPage = page;
        batchKind = kind;
        browseButton.enabled = false;
        cancelButton.enabled = false;
        importButton.enabled = false;
        page.processIndRight.visible = true;
        (page === fpPage ? pdsPage : fpPage).processIndRight.visible = false;
        // The indicator over the list turns without a text: the progress has its own line.
        page.rightBusyText = "";
        progressText = "Importing " + items.length + (kind === "#Footprint" ? " footprints..." : " padstacks...");
        // Rename lines left from an earlier import are not this one's.
        zemraDB.takeImportRenames();
        if (!runner.run("Project import", items)) {
            page.processIndRight.visible = false;
            page.rightBusyText = "Loading...";
            progressText = "";
            batchPage = null;
            batchKind = "";
            browseButton.enabled = true;
            cancelButton.enabled = true;
            importButton.enabled = true;
            return false;
        }
        return true;
    }

    function successCode(kind) {
        return kind === "#Footprint" ? 11 : 22;
    }

    function importOne(item) {
        var r = zemraDB.insert_ZemToZem_Import_Data(item.name, item.kind);
        if (r !== successCode(item.kind))
            appendLogAreaMessage(item.name + (item.kind === "#Footprint" ? " - Footprint Import Failed!." : " - Padstack Import Failed!."));
        return r;
    }

    function importFinished(okItems, failedItems, stopped) {
        var total = okItems.length + failedItems.length;
        // Items that came in under another name say so, with both names and why.
        var renames = zemraDB.takeImportRenames().map(line => "<br>" + ZemraUtil.plainText(line)).join("");
        if (stopped) {
            appendLogAreaMessage("Import stopped after " + total + " items: " + failedItems.length + " failed.");
        } else if (failedItems.length === 0) {
            ZemraUtil.showMessage(msgDialogMain, "Zemra Import", "Import Finished Successfully." + renames, "green", StandardIcon.Information);
        } else {
            appendLogAreaMessage("Import Failed: " + failedItems.length + " of " + total + " items failed.");
            ZemraUtil.showMessage(msgDialogMain, "Zemra Import", "Import Failed.<br>" + failedItems.length + " of " + total + " items failed." + renames, "red", StandardIcon.Critical);
        }
        if (batchPage !== null)
            batchPage.rightBusyText = "Loading...";
        progressText = "";
        batchPage = null;
        batchKind = "";
        dialog.close();
        fpPage.processIndRight.visible = false;
        pdsPage.processIndRight.visible = false;
        browseButton.enabled = true;
        cancelButton.enabled = true;
        refreshPdsMain();
    }

    // The dialog or the main window closes: the batch ends after the item in work.
    function stopImport() {
        runner.stop();
    }

    onVisibleChanged: {
        if (!visible)
            stopImport();
        clearData();
        if (visible) {
            importButton.enabled = false;
            browseButton.enabled = true;
            cancelButton.enabled = true;
        } else {
            fpPage.processIndLeft.visible = false;
            fpPage.processIndRight.visible = false;
            pdsPage.processIndLeft.visible = false;
            pdsPage.processIndRight.visible = false;
            importButton.enabled = false;
        }
    }

    LibraryBatch {
        id: runner
        delay: 0
        firstDelay: dialog.delay
        work: dialog.importOne
        succeeded: function (code) {
            return code === dialog.successCode(dialog.batchKind);
        }
        onProgress: (index, count, name) => dialog.progressText = "Importing " + index + " of " + count + ": " + name
        onDone: (okItems, failedItems, undoneItems, stopped) => dialog.importFinished(okItems, failedItems, stopped)
    }
    CusFileDialog {
        id: zemFileDialog
        opener: content
        title: "Please Choose Zem File"
        folder: shortcuts.home
        nameFilters: ["Zemra file (*.zem)"]
        onAccepted: dialog.acceptFile(fileUrl)
    }

    contentItem: Rectangle {
        id: content
        implicitWidth: Screen.width * 0.46
        implicitHeight: Screen.height * 0.6712
        color: CusConfig.backgroundColor

        Row {
            id: radios
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.margins: Screen.width * 0.005
            spacing: Screen.width * 0.01
            CusRadioButton {
                id: fpRadio
                objectName: "zemImportFootprintRadio"
                text: "Footprint"
                checked: true
                enabled: !dialog.importing
                onToggled: dialog.showPage(fpPage)
            }
            CusRadioButton {
                id: pdsRadio
                objectName: "zemImportPadstackRadio"
                text: "Padstack"
                enabled: !dialog.importing
                onToggled: dialog.showPage(pdsPage)
            }
        }

        Item {
            id: pages
            anchors.top: radios.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: progressLine.top
            anchors.margins: Screen.width * 0.005
            ZemraSelection_pg {
                id: fpPage
                objectName: "zemImportFootprintPage"
                anchors.fill: parent
                visible: dialog.currentPage === fpPage
                heading: "Footprint Selection"
            }
            ZemraSelection_pg {
                id: pdsPage
                objectName: "zemImportPadstackPage"
                anchors.fill: parent
                visible: dialog.currentPage === pdsPage
                heading: "Padstack Selection"
            }
        }

        // The batch's progress, in a line of its own between the lists and the buttons: never
        // over the rows. A name too long for the line loses its middle, not its ends.
        CusLabel {
            id: progressLine
            objectName: "zemImportProgress"
            anchors.bottom: footer.top
            anchors.bottomMargin: Screen.height * 0.006
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Screen.width * 0.005
            anchors.rightMargin: Screen.width * 0.005
            height: Math.max(implicitHeight, fontMetrics.height)
            verticalAlignment: Text.AlignVCenter
            text: dialog.progressText
            elide: Text.ElideMiddle
            FontMetrics {
                id: fontMetrics
                font: progressLine.font
            }
        }

        Row {
            id: footer
            anchors.bottom: fileRow.top
            anchors.bottomMargin: Screen.height * 0.008
            anchors.right: parent.right
            anchors.rightMargin: Screen.width * 0.005
            spacing: Screen.width * 0.004
            CusButton {
                id: cancelButton
                objectName: "zemImportCancelBtn"
                text: "Cancel"
                onClicked: dialog.close()
            }
            CusButton {
                id: importButton
                objectName: "zemImportImportBtn"
                text: "Import"
                enabled: false
                onClicked: dialog.startImport()
            }
        }

        Row {
            id: fileRow
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Screen.height * 0.008
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Screen.width * 0.005
            anchors.rightMargin: Screen.width * 0.005
            spacing: Screen.width * 0.004
            CusLabel {
                id: fileLabel
                text: "ZEM File"
                font.bold: true
            }
            CusTextField {
                id: pathField
                objectName: "zemImportPathField"
                width: fileRow.width - fileLabel.width - browseButton.width - 2 * fileRow.spacing
                placeholderText: "Choose the project file (.zem) to import from with Browse"
                maximumLength: 32767
                readOnly: true
            }
            CusButton {
                id: browseButton
                objectName: "zemImportBrowseBtn"
                text: "Browse"
                onClicked: dialog.browse()
            }
        }
    }
}
