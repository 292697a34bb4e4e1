import QtQuick 2.15
import "../Workflow"

// A page of the import from another project file: that file's footprints or padstacks, and
// those chosen. The page owns its two lists (model, selectedmodel); the host sets the heading.
SelectionLists {
    id: page

    readonly property var selectedName: chosen.map(e => e.name)
    property alias model: page.leftModel
    property alias selectedmodel: page.rightModel
    property alias processIndLeft: page.leftIndicator
    property alias processIndRight: page.rightIndicator

    nameRole: "ItemName"
    noun: "footprints"
    hideLeftIndicatorOnFill: true
    callback: function (value, type) {
        controlButtenStatus(value, type);
    }
}
