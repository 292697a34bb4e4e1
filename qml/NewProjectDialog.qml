import QtQuick 2.15
import QtQuick.Dialogs 1.3

// The New Project dialog.
Dialog {
    title: "New Project"
    standardButtons: StandardButton.NoButton
    contentItem: Item {
        implicitWidth: 400
        implicitHeight: 200
    }
}
