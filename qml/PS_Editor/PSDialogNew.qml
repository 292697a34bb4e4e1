import QtQuick 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import CusComp 1.0
import "../Js/PadstackRules.js" as Rules
import "../Js/ZemraUtil.js" as ZemraUtil

// The "New Drawing" dialog: name, type and unit of a new padstack. A free name gets a node in
// the project tree, and the editor opens on the padstack row the tree has just made.
Dialog {
    id: dialog
    objectName: "psDialogNew"
    title: "New Drawing"
    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay

    property alias nameField: nameInput
    property alias typeBox: typeInput
    property alias unitBox: unitInput
    property alias msgDialog: psMsgDialog

    signal padstacktype(int pstype)
    signal metrictype(int metricunit)

    onVisibleChanged: resetFields()
    // The bar shown while the dialog asked goes back to the one of the pane in front: an editor
    // made by OK is in front by now, and after Cancel the pane that was.
    onClosed: {
        if (typeof followCenter === "function")
            followCenter();
    }

    function resetFields() {
        nameInput.text = "";
        typeInput.currentIndex = 0;
        unitInput.currentIndex = Rules.defaultUnit;
    }
    function taken(name) {
        showMessage(psMsgDialog, "Zemra Padstack", "Padstack \"" + ZemraUtil.plainText(name) + "\"Already exist!.<br>Please provide a new name", "red", StandardIcon.Critical);
    }

    // OK: true when the padstack was made and its editor opened.
    function accept_() {
        var name = nameInput.text;
        if (name === "") {
            showMessage(psMsgDialog, "Padstack Name", "Padstack Name must be specified", "red", StandardIcon.Critical);
            return false;
        }
        var typeText = typeInput.currentText;
        var count = zemraDB.checkPdsNameAlreadyExist(name, typeText);
        var free = zemraDB.padstackName_Exists(name);
        if (free !== name) {
            taken(name);
            return false;
        }
        if (count === -1) {
            showMessage(psMsgDialog, "Padstack Name", "DB Open Failed", "red", StandardIcon.Critical);
            return false;
        }
        if (count !== 0) {
            taken(name);
            return false;
        }
        var typeIndex = typeInput.currentIndex;
        var unitIndex = unitInput.currentIndex;
        sendNewNode(typeText, name);
        // The editor writes into this padstack alone: its id is read back by name.
        var id = zemraDB.getPdsRegId(name);
        if (!(id >= 1)) {
            appendLogAreaMessage("\"" + name + "\" - New Padstack could not be created.");
            showMessage(psMsgDialog, "Zemra Padstack", "Padstack \"" + ZemraUtil.plainText(name) + "\" could not be created in the project file.", "red", StandardIcon.Critical);
            return false;
        }
        padstackRegId = id;
        createPadstackEditor(typeIndex, unitIndex, name, typeText);
        appendLogAreaMessage("\"" + name + "\"" + " - New Padstack Created Successfully.");
        dialog.close();
        return true;
    }

    background: Rectangle {
        color: CusConfig.backgroundColor
        border.color: CusConfig.textColor
    }

    header: Label {
        padding: 8
        text: dialog.title
        font.family: CusConfig.fontFamily
        font.pixelSize: CusConfig.fontPixel
        font.bold: true
        color: CusConfig.textColor
        background: Rectangle {
            color: "#303030"
            border.color: CusConfig.textColor
        }
    }

    contentItem: Rectangle {
        implicitWidth: Screen.width * 0.27
        implicitHeight: Screen.height * 0.24 + buttons.height + 16
        color: CusConfig.backgroundColor

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            y: (Screen.height * 0.24 - height) / 2
            spacing: Screen.height * 0.015
            Row {
                CusLabel {
                    width: Screen.width * 0.06
                    height: nameInput.height
                    text: "Padstack Name:"
                }
                CusTextField {
                    id: nameInput
                    objectName: "padstackNameField"
                    width: Screen.width * 0.1
                    focus: true
                    onAccepted: dialog.accept_()
                }
            }
            Row {
                CusLabel {
                    width: Screen.width * 0.06
                    height: typeInput.height
                    text: "Padstack Type:"
                }
                CusComboBox {
                    id: typeInput
                    objectName: "padstackTypeBox"
                    width: Screen.width * 0.1
                    model: Rules.typeNames
                    onCurrentIndexChanged: dialog.padstacktype(currentIndex)
                }
            }
            Row {
                CusLabel {
                    width: Screen.width * 0.06
                    height: unitInput.height
                    text: "Units:"
                }
                CusComboBox {
                    id: unitInput
                    objectName: "padstackUnitBox"
                    width: Screen.width * 0.1
                    model: Rules.unitNames
                    currentIndex: Rules.defaultUnit
                    onCurrentIndexChanged: dialog.metrictype(currentIndex)
                }
            }
        }
        // OK, Cancel and Help in the dialog's frame, under the fields.
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            spacing: 8
            CusButton_Blue {
                objectName: "padstackOkButton"
                width: Screen.width * 0.04
                text: "OK"
                onClicked: dialog.accept_()
            }
            CusButton_Blue {
                objectName: "padstackCancelButton"
                width: Screen.width * 0.04
                text: "Cancel"
                onClicked: dialog.close()
            }
            // Help has no action yet: off, as the menu entries without one are.
            CusButton_Blue {
                objectName: "padstackHelpButton"
                width: Screen.width * 0.04
                text: "Help"
                enabled: false
            }
        }
    }

    MessageDialog {
        id: psMsgDialog
        title: "Zemra Padstack"
    }
}
