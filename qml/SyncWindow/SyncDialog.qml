import QtQuick 2.15
import QtQuick.Dialogs 1.3

// Sync of downloaded items with the master's active revisions.
Dialog {
    objectName: "syncwnd"
    title: "Sync"
    standardButtons: StandardButton.NoButton
    contentItem: Item {
        implicitWidth: 600
        implicitHeight: 400
    }
}
