import QtQuick 2.15
import "../Workflow"

// The upload dialog's page: the project's footprints or padstacks ({name, id}), and those chosen
// for the master. Rows match by name and id, so two items of one name stay apart. The dialog
// gives its two lists (leftModel: modelItem, rightModel: selectedModelItem) and hears of every
// change of the chosen list through its uploadControlButtenStatus.
SelectionLists {
    id: page

    // Heading above the left list and above the right list; the noun of the counters.
    property alias selection: page.heading
    property alias approvedText: page.rightHeading
    property alias uploadType: page.noun
    readonly property var copyModelItem: master
    readonly property var selectedItemDetail: chosen
    property alias processInd_Left: page.leftIndicator
    property alias processInd_Right: page.rightIndicator

    function sortUploadItem() {
        sortAndAppend();
    }
    function clearAllData() {
        clear();
    }

    nameRole: "UploadItemName"
    idRole: "UploadItemId"
    localeSort: true
    heading: ""
    noun: "Footprints"
    messageTitle: "Zemra Upload"
    showNoData: true
    horizontalScroll: false
    callback: function (value, type) {
        uploadControlButtenStatus(value, type);
    }
}
