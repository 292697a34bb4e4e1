import QtQuick 2.15
import QtQuick.Dialogs 1.3

// Import of footprints or padstacks from another project file.
Dialog {
    id: dialog
    objectName: "zemraimportwnd"

    property int eDAtype: 0
    property var fpNames: []
    property var pdsNames: []

    signal sigLoadZemraFpName(string fpName)
    signal sigLoadZemraPdsName(string pdsName)

    function resetWindow() {
        fpNames = [];
        pdsNames = [];
    }
    function seteDAType(type) {
        eDAtype = type;
    }
    function collect(list, name) {
        if (name === "Completed")
            return list.slice().sort();
        var next = list.slice();
        next.push(name);
        return next;
    }

    onSigLoadZemraFpName: fpNames = collect(fpNames, fpName)
    onSigLoadZemraPdsName: pdsNames = collect(pdsNames, pdsName)

    title: "Zemra Import"
    standardButtons: StandardButton.NoButton
    contentItem: Item {
        implicitWidth: 600
        implicitHeight: 400
    }
}
