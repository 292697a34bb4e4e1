import QtQuick 2.15
import QtQuick.Dialogs 1.3

// The logged-in user's uploads and their review state.
Dialog {
    title: "Upload Status"
    standardButtons: StandardButton.NoButton
    contentItem: Item {
        implicitWidth: 600
        implicitHeight: 400
    }
}
