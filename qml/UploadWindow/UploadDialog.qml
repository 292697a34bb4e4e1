import QtQuick 2.15
import QtQuick.Dialogs 1.3

// Upload of local footprints or unlinked padstacks to the master database.
Dialog {
    id: dialog
    objectName: "uploadwnd"

    // 1 footprints, 2 padstacks.
    property int uploadItemType: 1
    // Candidates { name, id }; sorted by name once the list is complete.
    property var items: []

    signal sigloadUploadItem(string item, int id)

    function setUploadItemType(type) {
        uploadItemType = type;
    }

    onSigloadUploadItem: {
        var list = items.slice();
        if (item === "Completed" && id === 0)
            list.sort(function (a, b) {
                return a.name < b.name ? -1 : (a.name > b.name ? 1 : 0);
            });
        else
            list.push({
                "name": item,
                "id": id
            });
        items = list;
    }

    title: "Upload"
    standardButtons: StandardButton.NoButton
    contentItem: Item {
        implicitWidth: 600
        implicitHeight: 400
    }
}
