import QtQuick 2.15
// Dialogs first: the page is a Controls 2 Dialog, its messages are Dialogs' MessageDialog.
import QtQuick.Dialogs 1.3
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import CusComp 1.0
import "Js/FieldCheck.js" as FieldCheck

// "Zemra Master" (Manage Connections): host, port, user and password of the master database.
// Values that cannot be right are refused before any connection is tried.
Dialog {
    id: page
    objectName: "masterPage"
    title: "Zemra Master"
    modal: true
    anchors.centerIn: Overlay.overlay
    // One pixel, so the border of the background frames the page against the window.
    padding: 1

    property alias msgDialog: masterMsgDialog
    property alias hostField: hostInput
    property alias portField: portInput
    property alias userField: userInput
    property alias passwordField: passwordInput
    property alias okButton: okBtn

    function clearFields() {
        hostInput.text = "";
        portInput.text = "";
        userInput.text = "";
        passwordInput.text = "";
    }
    onAboutToShow: clearFields()
    onAboutToHide: clearFields()

    // "Ok". Returns 1 connected, 0 not connected, -2 refused before any connection.
    function manageConnections(host, port, user, password) {
        var problem = FieldCheck.host(host);
        if (problem === "")
            problem = FieldCheck.port(port);
        if (problem === "")
            problem = FieldCheck.userName(user);
        masterMsgDialog.title = "Zemra Master";
        if (problem !== "") {
            appendLogAreaMessage("Manage Connections refused: " + problem);
            masterMsgDialog.text = "<font color='red'>" + problem + "</font>";
            masterMsgDialog.icon = StandardIcon.Warning;
            masterMsgDialog.open();
            return -2;
        }
        var ret = zemraMDB.setConnectionStrings(host, parseInt(port, 10), user, password);
        if (ret === 1) {
            appendLogAreaMessage("Successful Manage Connections");
            masterMsgDialog.text = "Master Database Connected Successfully!";
            masterMsgDialog.icon = StandardIcon.Information;
            page.close();
        } else {
            appendLogAreaMessage("Unsuccessful Manage Connections for user '" + user + "'");
            clearMasterTableData_sgnlMain();
            masterMsgDialog.text = "Master Database Connection Failed!";
            masterMsgDialog.icon = StandardIcon.Warning;
            clearFields();
        }
        masterMsgDialog.open();
        return ret === 1 ? 1 : 0;
    }

    background: Rectangle {
        color: CusConfig.backgroundColor
        border.color: CusConfig.textColor
    }

    header: DialogHeader {
        text: page.title
    }

    contentItem: Rectangle {
        // Never smaller than its rows, on a small screen too.
        implicitWidth: Math.max(Screen.width * 0.1909, pageColumn.implicitWidth + 2 * pageColumn.anchors.margins)
        implicitHeight: Math.max(Screen.height * 0.27, pageColumn.implicitHeight + 2 * pageColumn.anchors.margins)
        color: CusConfig.backgroundColor

        ColumnLayout {
            id: pageColumn
            anchors.fill: parent
            anchors.margins: Screen.width * 0.005

            GroupBox {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumWidth: Screen.width * 0.11
                Layout.minimumHeight: Screen.height * 0.09
                background: Rectangle {
                    color: "transparent"
                    border.color: CusConfig.textColor
                    radius: 2
                }

                GridLayout {
                    anchors.centerIn: parent
                    columns: 2
                    rowSpacing: Screen.height * 0.006

                    Repeater {
                        model: [["Hostname: ", "127.0.0.1", "hostField"], ["Port: ", "3306", "portField"], ["Username: ", "root", "userField"], ["Password: ", "Password", "passwordField"]]
                        delegate: Label {
                            required property var modelData
                            required property int index
                            Layout.row: index
                            Layout.column: 0
                            Layout.preferredWidth: Screen.width * 0.05
                            text: modelData[0]
                            font.family: CusConfig.fontFamily
                            font.pixelSize: CusConfig.fontPixel
                            color: CusConfig.textColor
                        }
                    }
                    TextField {
                        id: hostInput
                        objectName: "masterHostField"
                        Layout.row: 0
                        Layout.column: 1
                        Layout.preferredWidth: Screen.width * 0.1
                        placeholderText: "127.0.0.1"
                        placeholderTextColor: CusConfig.placeholderTextColor
                        font.italic: length === 0
                        selectByMouse: true
                        font.pixelSize: CusConfig.fontPixel
                    }
                    TextField {
                        id: portInput
                        objectName: "masterPortField"
                        Layout.row: 1
                        Layout.column: 1
                        Layout.preferredWidth: Screen.width * 0.1
                        placeholderText: "3306"
                        placeholderTextColor: CusConfig.placeholderTextColor
                        font.italic: length === 0
                        selectByMouse: true
                        font.pixelSize: CusConfig.fontPixel
                    }
                    TextField {
                        id: userInput
                        objectName: "masterUserField"
                        Layout.row: 2
                        Layout.column: 1
                        Layout.preferredWidth: Screen.width * 0.1
                        placeholderText: "root"
                        placeholderTextColor: CusConfig.placeholderTextColor
                        font.italic: length === 0
                        selectByMouse: true
                        font.pixelSize: CusConfig.fontPixel
                    }
                    TextField {
                        id: passwordInput
                        objectName: "masterPasswordField"
                        Layout.row: 3
                        Layout.column: 1
                        Layout.preferredWidth: Screen.width * 0.1
                        placeholderText: "Password"
                        placeholderTextColor: CusConfig.placeholderTextColor
                        font.italic: length === 0
                        echoMode: TextInput.Password
                        selectByMouse: true
                        font.pixelSize: CusConfig.fontPixel
                        onAccepted: {
                            if (okBtn.enabled)
                                okBtn.clicked();
                        }
                    }
                }
            }

            GroupBox {
                Layout.fillWidth: true
                background: Rectangle {
                    color: "transparent"
                    border.color: CusConfig.textColor
                    radius: 2
                }
                RowLayout {
                    anchors.fill: parent
                    Item {
                        Layout.fillWidth: true
                    }
                    Button {
                        id: okBtn
                        objectName: "masterOkButton"
                        text: "Ok"
                        enabled: hostInput.text !== "" && portInput.text !== "" && userInput.text !== "" && passwordInput.text !== ""
                        onClicked: page.manageConnections(hostInput.text, portInput.text, userInput.text, passwordInput.text)
                    }
                    Button {
                        objectName: "masterCancelButton"
                        text: "Cancel"
                        onClicked: page.close()
                    }
                }
            }
        }
    }

    MessageDialog {
        id: masterMsgDialog
        title: "Zemra Master"
    }
}
