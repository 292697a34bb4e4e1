import QtQuick 2.15
import "../Workflow"

// Page 1 of the EDA import wizard: the footprints the converter listed, and those chosen. The
// wizard owns the two lists (modelFp, selectedmodelFp) and hears of every change of the chosen
// list through its controlButtenStatus.
SelectionLists {
    id: page

    readonly property var copyModelFp: master.map(e => e.name)
    readonly property var selectedFpName: chosen.map(e => e.name)
    readonly property var selectedFpIndex: chosen.map(e => e.index)
    property alias processInd: page.leftIndicator

    nameRole: "FootPrintName"
    heading: "Footprint Selection"
    noun: "footprints"
    focusLeftAfterFill: true
    callback: function (value, type) {
        controlButtenStatus(value, type);
    }
}
