import QtQuick 2.15
import QtQuick.Dialogs 1.3

// The login page of the master database.
Dialog {
    title: "Zemra Login"
    standardButtons: StandardButton.NoButton
    contentItem: Item {
        implicitWidth: 400
        implicitHeight: 200
    }
}
