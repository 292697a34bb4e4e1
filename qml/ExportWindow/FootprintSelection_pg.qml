import QtQuick 2.15
import "../Workflow"

// The export dialog's page: the project's footprints as the converter lists them, and those
// chosen for the other tool. The dialog owns the two lists (modelFp, selectedmodelFp).
SelectionLists {
    id: page

    readonly property var copyModelFp: master.map(e => e.name)
    readonly property var selectedFpName: chosen.map(e => e.name)
    readonly property var selectedFpIndex: chosen.map(e => e.index)
    property alias processInd: page.leftIndicator
    property alias processIndRight: page.rightIndicator

    nameRole: "FootPrintName"
    heading: "Footprint Selection"
    noun: "footprints"
    callback: function (value, type) {
        controlButtenStatus(value, type);
    }
}
