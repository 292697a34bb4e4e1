import QtQuick 2.15
import QtQuick.Dialogs 1.3

// Approval and rejection of uploads waiting for review.
Dialog {
    objectName: "reviewwnd"
    title: "Library Review"
    standardButtons: StandardButton.NoButton
    contentItem: Item {
        implicitWidth: 600
        implicitHeight: 400
    }
}
