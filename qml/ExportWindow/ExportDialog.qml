import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Window 2.15
import CusComp 1.0
import "../Js/ConverterRun.js" as ConverterRun

// Export of project footprints to another EDA tool: a converter lists the open project's
// footprints, the user picks some, the converter writes them out. Every exchange goes through
// the wrapper hub, joined by the start-up. The waits are timers (delay, converterWait); closing
// the dialog drops what still waits.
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

    function resetWindow() {
        sigSetZemraFile("test");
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

    // A status line while this dialog runs the converter: a failure ends the run.
    function showMsg() {
        if (!ConverterRun.holds(dialog))
            return;
        var message = loaderObj.getMessage();
        if (message.indexOf("Status#Failed") === 0) {
            ++session;
            page1.processInd.visible = false;
            page1.processIndRight.visible = false;
            sigKillMG();
            ConverterRun.release(dialog);
            getButton.enabled = modelFpList.count === 0;
            controlButtenStatus(selectedFpList.count, "right");
        } else if (message === "Status#Completed") {
            page1.processIndRight.visible = false;
        }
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

    function getFootprints() {
        if (ConverterRun.busyElsewhere(dialog)) {
            appendLogAreaMessage("Export not started: another window is running a converter. Close it first.");
            return;
        }
        page1.processInd.visible = true;
        getButton.enabled = false;
        later(startConverter, delay);
    }

    function startConverter() {
        if (!ConverterRun.claim(dialog)) {
            page1.processInd.visible = false;
            getButton.enabled = true;
            appendLogAreaMessage("Export not started: another window is running a converter. Close it first.");
            return;
        }
        if (eDAtype === 1)
            sigZemra2MGClicked();
        else if (eDAtype === 2)
            sigZemra2AltiumClicked();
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
        if (visible) {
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
            height: CusConfig.fixedHeight * 1.4
            CusButton {
                id: getButton
                objectName: "exportGetFootprintsBtn"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: "Get Footprints"
                onClicked: dialog.getFootprints()
            }
            Row {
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
