import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Dialogs 1.3

// The EDA import wizard: a converter turns another tool's board or library into footprints.
Dialog {
    id: dialog
    objectName: "importwnd"

    property int eDAtype: 0
    property string importFrom: ""
    property string exportTo: ""
    // The layer-mapping page.
    property alias item: layerPage
    property alias page1: page1
    property alias btnFinish: btnFinish
    // The last message of the converter link and the footprint names it reported.
    property string lastMessage: ""
    property var fpNames: []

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

    function resetWindow() {
        lastMessage = "";
        fpNames = [];
        page1.selectedFpName = [];
        btnFinish.enabled = false;
    }
    function seteDAType(type) {
        eDAtype = type;
    }
    function setValue(importfrom, exportto) {
        importFrom = importfrom;
        exportTo = exportto;
    }
    function showMsg() {
        lastMessage = loaderObj.getMessage();
    }
    function loadFPName() {
        var list = fpNames;
        list.push(loaderObj.getMessage());
        fpNames = list;
    }

    title: "Import"
    modality: Qt.NonModal
    standardButtons: StandardButton.NoButton

    contentItem: Item {
        implicitWidth: 600
        implicitHeight: 400
        Item {
            id: page1
            property var selectedFpName: []
        }
        LayerMapping_pg {
            id: layerPage
            anchors.fill: parent
        }
        Button {
            id: btnFinish
            objectName: "importFinishBtn"
            text: "Finish"
            enabled: false
            anchors.right: parent.right
            anchors.bottom: parent.bottom
        }
    }
}
