import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Window 2.15
import CusComp 1.0
import "Js/ZemraUtil.js" as ZemraUtil

// Sets the path of the Allegro executable that the board conversions run.
Dialog {
    id: dialog

    property alias pathField: pathField
    property alias fileDialog: allegroFileDialog

    // Takes a file address chosen in the file dialog into the field.
    function takeFile(fileUrl) {
        pathField.text = ZemraUtil.urlToPath(fileUrl);
    }

    // Sends the typed or chosen path to the wrapper and closes.
    function accept() {
        if (pathField.text === "")
            return;
        sendAllegroExePath(pathField.text);
        dialog.close();
    }

    title: "Allegro Settings"
    standardButtons: StandardButton.NoButton

    contentItem: Rectangle {
        id: content
        implicitWidth: Screen.width * 0.20
        implicitHeight: Screen.height * 0.189
        color: CusConfig.backgroundColor

        Column {
            anchors.centerIn: parent
            spacing: Screen.height * 0.015

            Label {
                text: "Allegro Path"
                color: CusConfig.textColor
                font.family: CusConfig.fontFamily
                font.pixelSize: CusConfig.fontPixel
            }
            TextField {
                id: pathField
                objectName: "allegroPathField"
                width: Screen.width * 0.18
                selectByMouse: true
                font.pixelSize: CusConfig.fontPixel
                // A path put in from outside (a file chosen, the last path) shows from its first
                // character; typing scrolls as usual.
                onTextChanged: {
                    if (!activeFocus)
                        cursorPosition = 0;
                }
            }
            Row {
                spacing: Screen.width * 0.01
                anchors.horizontalCenter: parent.horizontalCenter
                Button {
                    objectName: "allegroBrowseBtn"
                    text: "Browse"
                    onClicked: {
                        allegroFileDialog.nameFilters = ["Allegro Exe File (*.exe)", "All File (*.*)"];
                        allegroFileDialog.open();
                    }
                }
                Button {
                    objectName: "allegroOkBtn"
                    text: "Ok"
                    enabled: pathField.text !== ""
                    onClicked: dialog.accept()
                }
            }
        }
    }

    CusFileDialog {
        id: allegroFileDialog
        opener: content
        title: "Please Choose Allegro EXE File"
        folder: shortcuts.home
        onAccepted: dialog.takeFile(fileUrl)
    }
}
