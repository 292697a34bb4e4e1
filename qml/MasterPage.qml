import QtQuick 2.15
import QtQuick.Dialogs 1.3

// The connection page of the master database.
Dialog {
    title: "Manage Connections"
    standardButtons: StandardButton.NoButton
    contentItem: Item {
        implicitWidth: 400
        implicitHeight: 200
    }
}
