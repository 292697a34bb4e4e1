import QtQuick 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Window 2.15
import CusComp 1.0
import "../Library"
import "../Js/ZemraUtil.js" as ZemraUtil

// Upload of local footprints or unlinked padstacks to the master database: the candidates of
// the open project on the left, the chosen ones on the right, and "Upload", which sends the
// chosen ones one by one. The verdict is green only when every item went up (or was there
// already, which it lists in orange, beside the items that went up); orange when some went up
// and others failed or were not tried, naming both; red when none went up. When every item went
// through the dialog closes; otherwise it stays open with the project read again and, chosen for
// another Upload, the items not tried and those whose failure may pass (a busy master, a lost
// connection); an item refused for good is not chosen again.
Dialog {
    id: uploadwindow
    objectName: "uploadwnd"

    // 1 footprints, 2 padstacks.
    property int uploadTypeId: 1
    property string uploadType: "Footprints"
    property string finishBtnText: "Upload"
    property alias page1: page1
    property alias modelItem: modelItem
    property alias selectedModelItem: selectedModelItem
    // The wait before each item is sent (tests shorten it).
    property int delay: 1000
    // The result box (a test gives a stand-in).
    property var msgBox: ownBox
    readonly property bool running: batch.running

    signal sigloadUploadItem(string item, int id)

    title: "Upload Window"
    standardButtons: StandardButton.NoButton
    modality: Qt.NonModal
    width: Screen.width * 0.46
    height: Screen.height * 0.60898

    onSigloadUploadItem: (item, id) => loadUploadItem(item, id)

    // Reads the project's candidates of a kind afresh: nothing is chosen. While a batch runs the
    // dialog keeps what it shows.
    function setUploadItemType(t) {
        if (running)
            return;
        page1.clearAllData();
        uploadControlButtenStatus(0, "clear");
        page1.processInd_Left.visible = true;
        uploadTypeId = t;
        if (t === 1) {
            title = "Upload Footprint";
            uploadType = "Footprints";
            page1.selection = "Footprint Selection " + "(" + prjname + ")";
            page1.approvedText = "Selected Footprints (Master)";
            zemraDB.fetch_Upload_fp_name();
        } else if (t === 2) {
            title = "Upload Padstack";
            uploadType = "Padstacks";
            page1.selection = "Padstack Selection " + "(" + prjname + ")";
            page1.approvedText = "Selected Padstacks (Master)";
            zemraDB.fetch_Upload_pds_name();
        }
        page1.processInd_Left.visible = false;
    }

    // One candidate from the project, or ("Completed", 0) after the last: the candidates are
    // then sorted by name, as people read names, and shown.
    function loadUploadItem(item, id) {
        if (item === "Completed" && id === 0) {
            page1.sortUploadItem();
            page1.processInd_Left.visible = false;
        } else {
            page1.append(item, id);
        }
    }

    function uploadControlButtenStatus(value, type) {
        if (type === "right" && value !== 0)
            uploadButton.enabled = true;
        else if (type === "left" && value === 0)
            uploadButton.enabled = false;
        else if (type === "clear")
            uploadButton.enabled = false;
        else if (type === "close" && value === -1) {
            cancelButton.enabled = true;
            uploadButton.enabled = false;
        }
    }

    // Every show or hide clears both lists; a hide while a batch runs stops it after the item
    // in work (its verdict then tells what was done).
    onVisibleChanged: {
        batch.stop();
        page1.clearAllData();
        if (!visible)
            uploadControlButtenStatus(-1, "close");
    }

    // "Upload": the checks, then the chosen items one by one. False when nothing was started.
    function upload() {
        if (running)
            return false;
        var items = page1.selectedItemDetail.map(entry => ({
                    "name": entry.name,
                    "id": entry.id
                }));
        if (items.length === 0)
            return false;
        if (!batch.run("Upload", items))
            return false;
        uploadButton.enabled = false;
        cancelButton.enabled = false;
        page1.processInd_Right.visible = true;
        return true;
    }

    // The connection and the login's permission, asked once no other library work runs.
    function refusal() {
        if (zemraMDB.connectMDB() !== true) {
            var refusal = ZemraUtil.connectionRefusal("Upload", "Please check Manage Connection", zemraMDB.lastFailure());
            appendLogAreaMessage(refusal.log);
            return refusal.text;
        }
        if (sendUploadKeyValue() === 1)
            return "Upload is not allowed.<br>Please Login First.";
        if (sendUploadKeyValue() === 2)
            return "Upload is not allowed for your permission.";
        return "";
    }
    function setFlags(count) {
        zemraDB.takeUploadRenames();
        if (uploadTypeId === 1) {
            zemraDB.setUploadDetail(true, false);
        } else {
            zemraDB.setUploadDetail(false, true);
            zemraDB.setIsUploadMultiplePds(count > 1);
        }
    }
    function clearFlags() {
        if (uploadTypeId === 2)
            zemraDB.setIsUploadMultiplePds(false);
        zemraDB.setUploadDetail(false, false);
    }

    function uploadItem(item) {
        appendLogAreaMessage(item.name + " - Uploading to Master.");
        var r = zemraDB.insert_MasterDB(item.name, item.id, uploadTypeId === 1 ? 1111 : 2222);
        var outcome = ZemraUtil.uploadOutcome(r, item.name);
        if (outcome.ok)
            appendLogAreaMessage(item.name + (uploadTypeId === 1 ? " - Footprint Uploaded successfully!..." : " - Padstack Uploaded successfully!..."));
        else if (!outcome.already) {
            var reason = batch.noteFailure(item);
            appendLogAreaMessage(ZemraUtil.withReason(item.name + " - Upload Failed.", reason));
            // The code's own words only where the program knows no reason.
            if (reason === "" && outcome.log !== "")
                appendLogAreaMessage(outcome.log);
        }
        return r;
    }

    function finish(okItems, failedItems, undoneItems) {
        clearFlags();
        var isAlready = entry => entry.code === -5 || entry.code === -4;
        var already = okItems.filter(isAlready).map(entry => entry.item.name);
        var uploaded = okItems.filter(entry => !isAlready(entry)).map(entry => entry.item.name);
        var verdict = ZemraUtil.batchVerdict("Uploaded Successfully", "Upload Failed.", failedItems.map(entry => entry.item.name), undoneItems.map(item => item.name), batch.causes(failedItems), [{
                        "label": "Uploaded",
                        "names": uploaded
                    }], "Uploaded in part.");
        // Items that went up under another name say so, with both names.
        zemraDB.takeUploadRenames().forEach(line => verdict.text += "<br>" + ZemraUtil.plainText(line));
        page1.processInd_Right.visible = false;
        page1.rightBusyText = "Loading...";
        uploadButton.enabled = true;
        cancelButton.enabled = true;
        refreshMasterTableData_sgnlMain();
        // What is left to do stays chosen in the dialog, unless the user closed it meanwhile.
        if (verdict.ok || !visible) {
            close();
        } else {
            setUploadItemType(uploadTypeId);
            var left = batch.keptItems(failedItems, undoneItems);
            if (left.length > 0)
                page1.chooseAgain(left);
        }
        var alreadyText = already.map(ZemraUtil.plainText).join(", ") + ".<br>These " + uploadType + " are already uploaded.";
        // Every item was in the master already: nothing went up, and the verdict says so alone.
        if (verdict.ok && already.length === okItems.length && already.length > 0) {
            showMessage(msgBox, "Zemra Upload", "Nothing was uploaded.<br>" + alreadyText, "orange", StandardIcon.Warning);
            return;
        }
        if (already.length === 0) {
            showMessage(msgBox, "Zemra Upload", verdict.text, verdict.colour, verdict.icon);
            return;
        }
        // Some were in the master already: one message says that too. A verdict of failures
        // names what went up itself.
        var font = (colour, text) => "<font color='" + colour + "'>" + text + "</font>";
        var text = verdict.text;
        if (verdict.ok && uploaded.length > 0)
            text += "<br>Uploaded: " + uploaded.map(ZemraUtil.plainText).join(", ");
        showMessage(msgBox, "Zemra Upload", font(verdict.colour, text) + "<br>" + font("orange", alreadyText), "", verdict.icon);
    }

    LibraryBatch {
        id: batch
        delay: uploadwindow.delay
        work: uploadwindow.uploadItem
        admit: uploadwindow.refusal
        // Refused while other library work runs, the dialog stays with its choice for a later
        // press; any other refusal closes it.
        onRefused: (reason, otherWork) => {
            if (!otherWork)
                uploadwindow.close();
            showMessage(uploadwindow.msgBox, "Zemra Upload", reason, "red", StandardIcon.Warning);
        }
        onStarting: uploadwindow.setFlags(taken.length)
        succeeded: code => code === 1 || code === 2 || code === -5 || code === -4
        onProgress: (index, count, name) => page1.rightBusyText = "Uploading... " + index + " of " + count + " " + name
        onDone: (okItems, failedItems, undoneItems) => uploadwindow.finish(okItems, failedItems, undoneItems)
    }

    contentItem: Rectangle {
        implicitWidth: Screen.width * 0.46
        implicitHeight: Screen.height * 0.60898
        color: CusConfig.backgroundColor

        UploadSelection_pg {
            id: page1
            uploadType: uploadwindow.uploadType
            leftModel: modelItem
            rightModel: selectedModelItem
            x: 8
            y: 8
            width: Math.max(parent.width - 16, Screen.width * 0.439)
            height: Math.max(parent.height - footer.height - 24, Screen.height * 0.521)
        }
        Row {
            id: footer
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 8
            spacing: 8
            CusButton {
                id: cancelButton
                objectName: "uploadCancelButton"
                text: "Cancel"
                width: Screen.width * 0.05
                onClicked: uploadwindow.close()
            }
            CusButton {
                id: uploadButton
                objectName: "uploadButton"
                text: uploadwindow.finishBtnText
                width: Screen.width * 0.05
                enabled: false
                onClicked: uploadwindow.upload()
            }
        }
    }

    ListModel {
        id: modelItem
    }
    ListModel {
        id: selectedModelItem
    }
    MessageDialog {
        id: ownBox
        onVisibleChanged: if (!visible) text = ""
    }
}
