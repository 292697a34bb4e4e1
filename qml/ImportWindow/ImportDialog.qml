import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Window 2.15
import Qt.labs.folderlistmodel 2.15
import CusComp 1.0
import "../Js/ZemraUtil.js" as ZemraUtil
import "../Js/ConverterRun.js" as ConverterRun

// The EDA import wizard: a converter reads another tool's board or library, lists its
// footprints (page 1), converts the chosen ones into the open project and the layer mapping of
// the result is shown (page 2). Every exchange with the converter goes through the wrapper hub,
// joined to the signals below by the start-up.
//
// The waits between the steps are timers (delay, converterWait, allegroStartWait, allegroWait):
// the window stays alive meanwhile, and closing the dialog drops every step still waiting.
Dialog {
    id: dialog
    objectName: "importwnd"

    property int eDAtype: 1
    property string data1: ""
    property string data2: ""
    property alias modelFp: modelFpList
    property alias selectedmodelFp: selectedFpList
    property alias btnFinish: finishButton
    property alias btnNext: nextButton
    property alias btnCancel: cancelButton
    property alias btnBrowse: browseButton
    property alias pathField: pathField
    property alias fileDialog: pcbFileDialog
    property alias page1: page1
    property alias page2: page2
    // The page the footer buttons address: the layer page.
    property alias item: page2
    property string fpName: ""
    property int delayTime: 5000
    property string allegrodradir: ""

    // Lengths of the waits, in ms: before a step whose indicator must be painted first, for a
    // converter to list its names, for the Allegro converter to start, and after it.
    property int delay: 1000
    property int converterWait: 5000
    property int allegroStartWait: 1000
    property int allegroWait: 100

    // The names handed to the converter at Next; the Allegro HTML step sends them again.
    property var sentNames: []
    // The names of this conversion the converter skipped as in the project already.
    property var skippedNames: []
    // 0 page 1 (selection), 1 page 2 (layer mapping).
    property int pageIndex: 0
    // Raised at every hide: a waiting step of an earlier opening sees it and does nothing.
    property int session: 0
    property bool waitingForDrawings: false
    // Why the last run ended early, or which run of another window holds the converter; shown
    // beside the footer buttons.
    property string statusText: ""

    signal sigMG2ZemraClicked
    signal sigAM2ZemraClicked
    signal sigAllero2ZemraClicked
    signal sigAllegro2ZemraBrdSelected(string message)
    signal sigSendDraName(string draName)
    signal initSenderSgnl(string cmd, string msg)
    signal sigSetPCBFile(string filepath)
    signal sigKillMG
    signal sigSetDraDirPath(string draDirPath)
    signal sigAllegroHtmlCompleted

    title: "Zemra Import Window"
    modality: Qt.NonModal
    standardButtons: StandardButton.NoButton
    width: Screen.width * 0.46
    height: Screen.height * 0.60898

    // ---- Called from outside -----------------------------------------------------------------

    function resetWindow() {
        pathField.text = "";
    }
    function seteDAType(edatype) {
        eDAtype = edatype;
    }
    function setValue(import_from, export_to) {
        data1 = import_from;
        data2 = export_to;
    }

    // True while this dialog runs the window's converter (the root's showMsg asks).
    function ownsConverterRun() {
        return ConverterRun.holds(dialog);
    }

    // One footprint name from the converter; "Completed" ends the list.
    function loadFPName() {
        if (!ConverterRun.holds(dialog))
            return;
        fpName = loaderObj.getMessage();
        if (fpName === "Completed") {
            sortFp();
            page1.processInd.visible = false;
        } else {
            page1.append(fpName);
        }
    }

    // A status line of the converter. A failure or a refusal ends this run (see endFailedRun);
    // a footprint skipped is counted.
    function showMsg() {
        if (!ConverterRun.holds(dialog))
            return;
        var message = loaderObj.getMessage();
        var status = ConverterRun.parseStatus(message);
        if (ConverterRun.isFailure(message))
            endFailedRun(ConverterRun.failureReason(message), ConverterRun.isRefusal(message));
        else if (status !== null && status.word === "Skipped")
            skippedNames.push(status.text);
    }

    // True when the conversion that completed imported nothing: the converter skipped every
    // footprint handed to it as in the project already (the root's Logs line says so).
    function importedNothing() {
        return sentNames.length > 0 && sentNames.every(name => skippedNames.indexOf(name) >= 0);
    }

    // Ends this dialog's run: nothing more goes to its converter, which is stopped, the steps
    // still waiting are dropped, and the wizard is back on an empty page 1 without a file.
    function endRun() {
        ++session;
        page1.processInd.visible = false;
        page2.processInd.visible = false;
        waitingForDrawings = false;
        if (ConverterRun.holds(dialog))
            sigKillMG();
        ConverterRun.release(dialog);
        pathField.text = "";
        sentNames = [];
        skippedNames = [];
        page2.clearFpList();
        clearData();
        pageIndex = 0;
        nextButton.enabled = false;
        finishButton.enabled = false;
        browseButton.enabled = true;
    }

    // The run failed: it ends, with the reason shown, and Browse starts a new run.
    function endFailedRun(reason, refused) {
        endRun();
        // A refusal's words say what to do; a failure is followed by how to start again.
        if (refused === true)
            statusText = ConverterRun.sentence(reason);
        else
            statusText = (ConverterRun.sentence(reason) || "The conversion failed.") + " Choose a file with Browse to start again.";
    }

    function controlButtenStatus(value, type) {
        if (type === "right" && value !== 0)
            nextButton.enabled = true;
        else if (type === "left" && value === 0)
            nextButton.enabled = false;
        else if (type === "clear") {
            nextButton.enabled = false;
            finishButton.enabled = false;
        }
    }

    function clearData() {
        page1.clear();
    }
    function sortFp() {
        page1.sortAndAppend();
    }

    // ---- Steps -------------------------------------------------------------------------------

    // Runs fn after ms, unless the dialog was closed meanwhile.
    function later(fn, ms) {
        var opening = session;
        caller.callLate(function () {
            if (opening === session)
                fn();
        }, ms);
    }

    function log(message) {
        appendLogAreaMessage(message);
    }

    function refuseBusy() {
        statusText = ConverterRun.busyText("Import");
        log(statusText);
    }

    function runLabel() {
        return "the import from " + (data1 !== "" ? data1 : ["", "Mentor Xpedition", "Altium Designer", "Allegro/OrCAD"][eDAtype]);
    }

    // What the path field asks for, by tool.
    function placeholderFor(type) {
        if (type === 2)
            return "Choose the Altium PcbLib file with Browse";
        if (type === 3)
            return "Choose Allegro drawings (.dra), a board (.brd) or an HTML report with Browse";
        return "Choose the Mentor Xpedition PCB file with Browse";
    }

    function browse() {
        if (pathField.text === "") {
            pcbFileDialog.selectFolder = false;
            pcbFileDialog.selectMultiple = false;
            pcbFileDialog.folder = pcbFileDialog.shortcuts.home;
            if (eDAtype === 1) {
                pcbFileDialog.title = "Please Choose MG PCB File";
                pcbFileDialog.nameFilters = ["PCB files (*.pcb)", "Stand-in library (*.zsl)", "All files (*)"];
            } else if (eDAtype === 2) {
                pcbFileDialog.title = "Please Choose Altium PCBLib File";
                pcbFileDialog.nameFilters = ["PCB files (*.pcblib)", "Stand-in library (*.zsl)", "All files (*)"];
            } else if (eDAtype === 3) {
                pcbFileDialog.title = "Please Choose Allegro File";
                pcbFileDialog.nameFilters = ["Symbol Drawing (*.dra)", "Board (*.brd)", "HTML files (*.htm)", "All Files (*.*)"];
                pcbFileDialog.selectMultiple = true;
            }
        }
        pcbFileDialog.open();
    }

    // The file dialog's choice (one address or several): the indicator shows and the file step
    // follows once it is painted. A choice replaces the one before: the run of the file taken
    // earlier (or on its way) ends, its names go, and the field and the list follow this file.
    function acceptFiles(urls) {
        var list = [];
        for (var i = 0; i < urls.length; ++i)
            list.push("" + urls[i]);
        if (list.length === 0)
            return;
        if (ConverterRun.busyElsewhere(dialog)) {
            refuseBusy();
            return;
        }
        endRun();
        page1.processInd.visible = true;
        later(function () {
            fileStep(list);
        }, delay);
    }

    function extensionOf(path) {
        return path.substring(path.lastIndexOf(".") + 1);
    }
    function baseNameOf(path) {
        var name = path.substring(path.lastIndexOf("/") + 1);
        var dot = name.lastIndexOf(".");
        return dot < 0 ? name : name.substring(0, dot);
    }

    // A new run: it starts from empty lists, and the converter start may be refused at once
    // (the wrapper's failure line ends the run before anything is sent).
    function fileStep(urls) {
        if (pathField.text !== "")
            return;
        if (!ConverterRun.claim(dialog, runLabel())) {
            page1.processInd.visible = false;
            refuseBusy();
            return;
        }
        statusText = "";
        clearData();
        sentNames = [];
        skippedNames = [];
        var paths = urls.map(u => ZemraUtil.urlToPath(u));
        var path = paths[0];
        pathField.text = path;
        delayTime = converterWait;
        sigSetPCBFile(path);
        if (eDAtype === 1)
            sigMG2ZemraClicked();
        else if (eDAtype === 2)
            sigAM2ZemraClicked();
        else if (eDAtype === 3)
            sigAllero2ZemraClicked();
        if (!ConverterRun.holds(dialog))
            return;
        if (eDAtype === 3) {
            later(function () {
                allegroStep(path, paths);
            }, allegroStartWait);
            return;
        }
        later(function () {
            sendPaths(path);
        }, delayTime);
    }

    function allegroStep(path, paths) {
        delayTime = allegroWait;
        var extension = extensionOf(path);
        if (extension === "brd") {
            allegrodradir = zemraPdsWrapper.getDraListedDirPath(path) + "/";
            sigAllegro2ZemraBrdSelected("BrdToDra");
        } else if (extension === "dra") {
            loadDRAName("Started");
            for (var i = 0; i < paths.length; ++i)
                loadDRAName(baseNameOf(paths[i]));
            loadDRAName("Completed");
        }
        later(function () {
            sendPaths(path);
        }, delayTime);
    }

    function sendPaths(path) {
        var extension = extensionOf(path);
        sendZemraPath("");
        initSenderSgnl("pcb_path", eDAtype === 3 && extension === "brd" ? allegrodradir : path);
        if (eDAtype === 2)
            initSenderSgnl("execute", "");
        if (eDAtype === 3 && extension !== "brd" && extension !== "dra")
            pressNext();
    }

    function loadDRAName(name) {
        if (name === "Started") {
            page1.clear();
        } else if (name === "Completed") {
            sortFp();
            page1.processInd.visible = false;
        } else {
            page1.append(name);
        }
    }

    // The drawings made from a board: listed once the folder model has read the folder.
    function takeDrawingFolder(url) {
        if (!ConverterRun.holds(dialog))
            return;
        pcbFileDialog.selectFolder = false;
        waitingForDrawings = true;
        if (folderModel.folder.toString() === url && folderModel.status === FolderListModel.Ready)
            listDrawings();
        else
            folderModel.folder = url;
    }

    function listDrawings() {
        if (!waitingForDrawings)
            return;
        waitingForDrawings = false;
        loadDRAName("Started");
        for (var i = 0; i < folderModel.count; ++i)
            loadDRAName(baseNameOf(folderModel.get(i, "fileName")));
        loadDRAName("Completed");
    }

    function pressNext() {
        finishButton.enabled = false;
        page2.importfrom = data1;
        page2.exportto = data2;
        page2.clearFpList();
        page2.setCmbModel();
        pageIndex = 1;
        page2.processInd.visible = true;
        var names = page1.selectedFpName.slice();
        sentNames = names;
        skippedNames = [];
        later(function () {
            sendSelection(names);
        }, delay);
        nextButton.enabled = false;
        browseButton.enabled = false;
    }

    function sendSelection(names) {
        if (eDAtype === 3) {
            sigSendDraName("#StartDraSend");
            for (var i = 0; i < names.length; ++i)
                sigSendDraName(names[i] + ".dra");
            sigSendDraName("#EndDraSend");
        } else {
            for (var k = 0; k < names.length; ++k)
                initSenderSgnl("tbd", names[k]);
            initSenderSgnl("execute", "");
        }
    }

    function finish() {
        page2.updateFpLayerMasterTable();
        finishButton.enabled = false;
        appendLogAreaMessage("Layer name updated successfully");
        dialog.close();
    }

    function cancel() {
        page2.clearFpList();
        dialog.close();
    }

    onSigSetDraDirPath: draDirPath => takeDrawingFolder(draDirPath)
    onSigAllegroHtmlCompleted: {
        if (!ConverterRun.holds(dialog))
            return;
        for (var i = 0; i < sentNames.length; ++i)
            initSenderSgnl("tbd", sentNames[i]);
    }

    onVisibleChanged: {
        if (visible) {
            clearData();
            nextButton.enabled = false;
            finishButton.enabled = false;
            browseButton.enabled = true;
            statusText = ConverterRun.busyElsewhere(dialog) ? ConverterRun.busyText("Import") : "";
        } else {
            ++session;
            clearData();
            pageIndex = 0;
            sentNames = [];
            skippedNames = [];
            waitingForDrawings = false;
            if (ConverterRun.release(dialog))
                sigKillMG();
            page1.processInd.visible = false;
            page2.processInd.visible = false;
            nextButton.enabled = false;
            finishButton.enabled = false;
        }
    }

    ListModel {
        id: modelFpList
    }
    ListModel {
        id: selectedFpList
    }
    CusCallLater {
        id: caller
    }
    FolderListModel {
        id: folderModel
        nameFilters: ["*.dra"]
        showDirs: false
        onStatusChanged: {
            if (status === FolderListModel.Ready)
                dialog.listDrawings();
        }
    }
    CusFileDialog {
        id: pcbFileDialog
        opener: content
        folder: shortcuts.home
        onAccepted: dialog.acceptFiles(selectMultiple ? fileUrls : [fileUrl])
        onSelectedNameFilterChanged: {
            if (dialog.eDAtype === 3)
                selectMultiple = selectedNameFilter === "Symbol Drawing (*.dra)";
        }
    }

    contentItem: Rectangle {
        id: content
        implicitWidth: Screen.width * 0.46
        implicitHeight: Screen.height * 0.60898
        color: CusConfig.backgroundColor

        Item {
            id: pages
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: footer.top
            anchors.margins: Screen.width * 0.005
            // Room for a status of three lines, which reaches above the buttons.
            anchors.bottomMargin: Screen.width * 0.005 + Math.max(0, (statusLabel.height - footer.height) / 2)
            implicitWidth: Screen.width * 0.439
            implicitHeight: Screen.height * 0.451

            FootprintSelection_pg {
                id: page1
                objectName: "importSelectionPage"
                anchors.fill: parent
                visible: dialog.pageIndex === 0
                leftModel: modelFpList
                rightModel: selectedFpList
            }
            LayerMapping_pg {
                id: page2
                anchors.fill: parent
                visible: dialog.pageIndex === 1
                eDAtype: dialog.eDAtype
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
                objectName: "importCancelBtn"
                text: "Cancel"
                onClicked: dialog.cancel()
            }
            CusButton {
                id: nextButton
                objectName: "importNextBtn"
                text: "Next"
                enabled: false
                onClicked: dialog.pressNext()
            }
            CusButton {
                id: finishButton
                objectName: "importFinishBtn"
                text: "Finish"
                enabled: false
                onClicked: dialog.finish()
            }
        }

        // Why the last run ended, or which run holds the converter.
        CusLabel {
            id: statusLabel
            objectName: "importStatusLabel"
            anchors.left: parent.left
            anchors.leftMargin: Screen.width * 0.005
            anchors.right: footer.left
            anchors.rightMargin: Screen.width * 0.008
            anchors.verticalCenter: footer.verticalCenter
            text: dialog.statusText
            // Names and reasons read as they were written.
            textFormat: Text.PlainText
            color: "#ff7070"
            wrapMode: Text.Wrap
            maximumLineCount: 3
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
                text: "PCB File"
                font.bold: true
            }
            CusTextField {
                id: pathField
                objectName: "importPathField"
                width: fileRow.width - fileLabel.width - browseButton.width - 2 * fileRow.spacing
                placeholderText: dialog.placeholderFor(dialog.eDAtype)
                maximumLength: 32767
                readOnly: true
            }
            CusButton {
                id: browseButton
                objectName: "importBrowseBtn"
                text: "Browse"
                onClicked: dialog.browse()
            }
        }
    }
}
