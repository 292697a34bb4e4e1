import QtQuick 2.15
import QtQuick.Dialogs 1.3

// Export of project footprints to another EDA tool through a converter.
Dialog {
    id: dialog
    objectName: "exportwnd"

    property int eDAtype: 0
    property var fpNames: []

    signal sigZemra2MGClicked
    signal initSenderSgnl(string cmd, string msg)
    signal sigSetZemraFile(string filepath)
    signal sigKillMG
    signal sigZemra2AltiumClicked

    function resetWindow() {
        fpNames = [];
    }
    function seteDAType(type) {
        eDAtype = type;
    }
    function loadFPName() {
        var list = fpNames;
        list.push(loaderObj.getMessage());
        fpNames = list;
    }

    title: "Export"
    modality: Qt.NonModal
    standardButtons: StandardButton.NoButton
    contentItem: Item {
        implicitWidth: 600
        implicitHeight: 400
    }
}
