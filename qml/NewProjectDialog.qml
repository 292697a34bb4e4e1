import QtQuick 2.15
// Dialogs first: the page is a Controls 2 Dialog, its messages are Dialogs' MessageDialog.
import QtQuick.Dialogs 1.3
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import CusComp 1.0

// "New Project": a project name (letters, digits, "_", blanks and "-", no leading blank); the
// project is made from the template beside the program.
Dialog {
    id: page
    objectName: "newProjectDialog"
    title: "New Project"
    modal: true
    anchors.centerIn: Overlay.overlay

    property alias nameField: nameInput
    property alias msgDialog: newProjectMsgDialog

    function accept_() {
        if (nameInput.text === "") {
            newProjectMsgDialog.title = "Zemra New Project";
            newProjectMsgDialog.text = "Project Name must be specified";
            newProjectMsgDialog.icon = StandardIcon.Warning;
            newProjectMsgDialog.open();
            return false;
        }
        var name = nameInput.text;
        page.close();
        nameInput.text = "";
        return projectFlows.newProject(name);
    }

    function cancel_() {
        nameInput.text = "";
        page.close();
    }

    background: Rectangle {
        color: CusConfig.backgroundColor
        border.color: CusConfig.textColor
    }

    header: DialogHeader {
        text: page.title
    }

    contentItem: ColumnLayout {
        spacing: Screen.height * 0.01

        RowLayout {
            Label {
                text: "Project Name:"
                font.family: CusConfig.fontFamily
                font.pixelSize: CusConfig.fontPixel
                color: CusConfig.textColor
            }
            TextField {
                id: nameInput
                objectName: "newProjectNameField"
                Layout.preferredWidth: Screen.width * 0.12
                selectByMouse: true
                font.pixelSize: CusConfig.fontPixel
                validator: RegularExpressionValidator {
                    regularExpression: /^(?! )[\w -]*$/
                }
                onAccepted: page.accept_()
            }
        }
        RowLayout {
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "newProjectOkButton"
                text: "OK"
                onClicked: page.accept_()
            }
            Button {
                objectName: "newProjectCancelButton"
                text: "Cancel"
                onClicked: page.cancel_()
            }
        }
    }

    MessageDialog {
        id: newProjectMsgDialog
        title: "Zemra New Project"
    }
}
