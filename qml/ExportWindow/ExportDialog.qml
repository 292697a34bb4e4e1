import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Window 2.15
import CusComp 1.0
import "../Js/ConverterRun.js" as ConverterRun

// Export of project footprints to another EDA tool: a converter lists the open project's
// footprints, the user picks some, the converter writes them out. Every exchange goes through
// the wrapper hub, joined by the start-up. The waits are timers (delay, converterWait); closing
// the dialog drops what still waits. A run that fails (a converter that names nothing, or stops
// naming, fails through the wrapper) ends with the reason shown, and Get Footprints starts a new
// one.
Dialog {
    id: dialog
    objectName: "exportwnd"

    property int eDAtype: 1
    property string expFpName: ""
    property alias modelFp: modelFpList
    property alias selectedmodelFp: selectedFpList
    property alias page1: page1
    property alias btnGetFootprints: getButton
    property alias btnConvert: convertButton
    property alias btnCancel: cancelButton

    property int delay: 1000
    property int converterWait: 10000
    property int session: 0
    // Why the last run ended early, or which run of another window holds the converter.
    property string statusText: ""
    // Where the converter said it wrote the export (its "Status#Exported#" line), if it did.
    property string exportedFile: ""

    signal sigZemra2MGClicked
    signal sigZemra2AltiumClicked
    signal sigSetZemraFile(string filepath)
    signal initSenderSgnl(string cmd, string msg)
    signal sigKillMG

    title: "Zemra Export Window"
    modality: Qt.NonModal
    standardButtons: StandardButton.NoButton
    width: Screen.width * 0.46
    height: Screen.height * 0.60898

    // Opening touches no converter run: the source path the launchers need ("test") is given
    // when this dialog's own run starts.
    function resetWindow() {
        statusText = "";
    }
    function seteDAType(t) {
        eDAtype = t;
    }

    function loadFPName() {
        if (!ConverterRun.holds(dialog))
            return;
        expFpName = loaderObj.getMessage();
        if (expFpName === "Completed") {
            page1.sortAndAppend();
            page1.processInd.visible = false;
            controlButtenStatus(modelFpList.count, "getfp");
        } else {
            page1.append(expFpName);
        }
    }

    // A status line while this dialog runs the converter: a failure or a refusal ends the run;
    // the end of the conversion says where the footprints went and ends the run too.
    function showMsg() {
        if (!ConverterRun.holds(dialog))
            return;
        var message = loaderObj.getMessage();
        if (ConverterRun.isFailure(message)) {
            // The root's Logs pane has the converter's reason already.
            var reason = ConverterRun.sentence(ConverterRun.failureReason(message));
            // A refusal's words say what to do.
            if (ConverterRun.isRefusal(message))
                endRun(reason !== "" ? reason : "The export was refused.", false, false);
            else
                endRun(reason !== "" ? "The export failed: " + reason : "The export failed.", false);
        } else if (message.indexOf("Status#Exported#") === 0) {
            exportedFile = message.substring(16);
        } else if (message === "Status#Completed") {
            page1.processIndRight.visible = false;
            if (exportedFile !== "")
                appendLogAreaMessage("Export finished: the footprints were written to " + exportedFile);
            else
                appendLogAreaMessage("Export finished: the converter did not say where it wrote the footprints.");
            exportedFile = "";
            finishRun();
        }
    }

    // The conversion is done and with it the run: the wrapper has stopped the converter and let
    // the link go, so another program may run while this window stays open. The lists empty,
    // and Get Footprints starts a new run.
    function finishRun() {
        ++session;
        page1.processInd.visible = false;
        page1.processIndRight.visible = false;
        ConverterRun.release(dialog);
        page1.clear();
        convertButton.enabled = false;
        getButton.enabled = true;
    }

    // The run is over before its end: nothing more goes to its converter, which is stopped; the
    // lists are empty, the reason is shown and logged (unless `logged` is false: logged already),
    // followed by how to start again (unless `hint` is false), and Get Footprints starts a new run.
    function endRun(reason, logged, hint) {
        ++session;
        page1.processInd.visible = false;
        page1.processIndRight.visible = false;
        sigKillMG();
        ConverterRun.release(dialog);
        page1.clear();
        exportedFile = "";
        convertButton.enabled = false;
        getButton.enabled = true;
        statusText = ConverterRun.sentence(reason) + (hint === false ? "" : " Press Get Footprints to start again.");
        if (logged !== false)
            appendLogAreaMessage(reason);
    }

    function runLabel() {
        return "the export to " + (eDAtype === 2 ? "Altium Designer" : "Mentor Xpedition");
    }

    function controlButtenStatus(value, type) {
        if (type === "right") {
            if (value !== 0)
                convertButton.enabled = true;
        } else if (type === "left") {
            if (value === 0)
                convertButton.enabled = false;
        } else if (type === "clear") {
            convertButton.enabled = false;
        } else if (type === "getfp") {
            if (value > 0) {
                getButton.enabled = false;
            } else {
                getButton.enabled = true;
                page1.processInd.visible = false;
            }
        } else if (type === true) {
            if (modelFpList.count === 0)
                getButton.enabled = true;
        } else if (type === false) {
            if (selectedFpList.count === 0) {
                convertButton.enabled = false;
                getButton.enabled = true;
            }
        }
    }

    function later(fn, ms) {
        var opening = session;
        caller.callLate(function () {
            if (opening === session)
                fn();
        }, ms);
    }

    function refuseBusy() {
        statusText = ConverterRun.busyText("Export");
        appendLogAreaMessage(statusText);
    }

    // A new run starts from empty lists.
    function getFootprints() {
        if (ConverterRun.busyElsewhere(dialog)) {
            refuseBusy();
            return;
        }
        statusText = "";
        page1.clear();
        page1.processInd.visible = true;
        getButton.enabled = false;
        later(startConverter, delay);
    }

    // The converter start may be refused at once (the wrapper's failure line ends the run
    // before anything is sent).
    function startConverter() {
        if (!ConverterRun.claim(dialog, runLabel())) {
            page1.processInd.visible = false;
            getButton.enabled = true;
            refuseBusy();
            return;
        }
        sigSetZemraFile("test");
        if (eDAtype === 1)
            sigZemra2MGClicked();
        else if (eDAtype === 2)
            sigZemra2AltiumClicked();
        if (!ConverterRun.holds(dialog))
            return;
        later(function () {
            sendZemraPath("");
        }, converterWait);
    }

    function convert() {
        page1.processIndRight.visible = true;
        var names = page1.selectedFpName.slice();
        later(function () {
            for (var i = 0; i < names.length; ++i)
                initSenderSgnl("tbd", names[i]);
            initSenderSgnl("execute", "");
        }, delay);
        convertButton.enabled = false;
    }

    onVisibleChanged: {
        controlButtenStatus(1, visible);
        exportedFile = "";
        if (visible) {
            statusText = ConverterRun.busyElsewhere(dialog) ? ConverterRun.busyText("Export") : "";
            page1.clear();
            page1.processInd.visible = false;
            page1.processIndRight.visible = false;
        } else {
            ++session;
            if (ConverterRun.release(dialog))
                sigKillMG();
            page1.clear();
            page1.processInd.visible = false;
            page1.processIndRight.visible = false;
            convertButton.enabled = false;
            getButton.enabled = true;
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

    contentItem: Rectangle {
        implicitWidth: Screen.width * 0.46
        implicitHeight: Screen.height * 0.60898
        color: CusConfig.backgroundColor

        FootprintSelection_pg {
            id: page1
            objectName: "exportSelectionPage"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: footer.top
            anchors.margins: Screen.width * 0.005
            implicitWidth: Screen.width * 0.439
            implicitHeight: Screen.height * 0.501
            leftModel: modelFpList
            rightModel: selectedFpList
        }

        Item {
            id: footer
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: Screen.width * 0.005
            // Room for a status of three lines.
            height: Math.max(CusConfig.fixedHeight * 1.4, statusLabel.height)
            CusButton {
                id: getButton
                objectName: "exportGetFootprintsBtn"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: "Get Footprints"
                onClicked: dialog.getFootprints()
            }
            // Why the last run ended, or which run holds the converter.
            CusLabel {
                id: statusLabel
                objectName: "exportStatusLabel"
                anchors.left: getButton.right
                anchors.leftMargin: Screen.width * 0.008
                anchors.right: footerButtons.left
                anchors.rightMargin: Screen.width * 0.008
                anchors.verticalCenter: parent.verticalCenter
                text: dialog.statusText
                // Names and reasons read as they were written.
                textFormat: Text.PlainText
                color: "#ff7070"
                wrapMode: Text.Wrap
                maximumLineCount: 3
            }
            Row {
                id: footerButtons
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: Screen.width * 0.004
                CusButton {
                    id: cancelButton
                    objectName: "exportCancelBtn"
                    text: "Cancel"
                    onClicked: dialog.close()
                }
                CusButton {
                    id: convertButton
                    objectName: "exportConvertBtn"
                    text: "Convert"
                    enabled: false
                    onClicked: dialog.convert()
                }
            }
        }
    }
}
