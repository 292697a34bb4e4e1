import QtQuick 2.15
import QtQuick.Dialogs 1.3

// The "New Drawing" dialog: name, type and unit of a new padstack.
Dialog {
    title: "New Drawing"
    standardButtons: StandardButton.NoButton
    contentItem: Item {
        implicitWidth: 400
        implicitHeight: 200
    }
}
