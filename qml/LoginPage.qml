import QtQuick 2.15
// Dialogs first: the page is a Controls 2 Dialog, its messages are Dialogs' MessageDialog.
import QtQuick.Dialogs 1.3
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import CusComp 1.0
import "Js/FieldCheck.js" as FieldCheck

// "Zemra Login": logs a user in to the master database and makes the login's working project.
// Also holds the logout steps (doLogout). Reaches the root window and the default menu bar's
// entries (login, reviewRequiredAction, uploadStatusAction, masterPage) by name.
Dialog {
    id: page
    objectName: "loginPage"
    title: "Zemra Login"
    modal: true
    anchors.centerIn: Overlay.overlay
    // One pixel, so the border of the background frames the page against the window.
    padding: 1

    property alias msgDialog: loginMsgDialog
    property alias userField: userInput
    property alias passwordField: passwordInput
    property alias loginButton: loginBtn

    function clearFields() {
        userInput.text = "";
        passwordInput.text = "";
    }
    onAboutToShow: clearFields()
    onAboutToHide: clearFields()

    function setMessage(text, detail, icon) {
        loginMsgDialog.title = "Zemra Login";
        loginMsgDialog.text = text;
        loginMsgDialog.detailedText = detail;
        loginMsgDialog.icon = icon;
    }

    // No master to talk to: the connection page opens in place of this one.
    function connectionFailed(user) {
        appendLogAreaMessage("Login Failed - System Error | Check Manage Connections | user: " + user);
        setMessage("<font color='red'>Login Failed<br>Check Manage Connections</font>", "", StandardIcon.Warning);
        page.close();
        masterPage.open();
        loginMsgDialog.open();
    }

    function forgetLogin() {
        userName = "";
        zemraDB.setLoginUserDetail("", "");
        rootUserGroup = "";
        rootUserPermission = "";
        sigSetLoginDetail_Main("", "");
    }

    // The Login button. Returns the login result: 1 logged in, 0 wrong name or password,
    // -1 no connection, -2 a user name refused before any connection, 2 padstack editors with
    // unsaved changes asked about first (the login their answers let go on follows them), -3
    // refused while the question about an editor's changes is still open (the log says so).
    function doLogin(user, password) {
        var problem = FieldCheck.userName(user);
        if (problem !== "") {
            appendLogAreaMessage("Login Failed - " + problem);
            setMessage("<font color='red'>Login Failed<br>" + problem + "</font>", "", StandardIcon.Warning);
            loginMsgDialog.open();
            return -2;
        }
        // The login's working project closes every editor.
        var ret = settleEditors("", "Login", function () {
            return loginChecked(user, password);
        });
        if (typeof editorPrompt !== "undefined" && ret === editorPrompt.refused)
            return -3;
        return ret === null ? 2 : ret;
    }
    function loginChecked(user, password) {
        if (!zemraMDB.connectMDB()) {
            connectionFailed(user);
            return -1;
        }
        var ret = zemraMDB.verify_Login(user, password);
        if (ret === 1) {
            var group = zemraMDB.get_user_group();
            var permission = zemraMDB.get_user_permission();
            login.enabled = false;
            rootUserGroup = group;
            rootUserPermission = permission;
            sigSetLoginDetail_Main(group, permission);
            userName = user;
            if (zemraDB.setLoginUserDetail(group, permission))
                refreshMasterTableData_sgnlMain();
            changeProjectEnabledStatus(false);
            setMessage("<font color='green'>Login Successfully.</font>", "User Group: " + group + "\nUser Permission: " + permission, StandardIcon.Information);
            appendLogAreaMessage("Successful login | user: " + user);
            projectFlows.makeWorkingCopy();
            page.close();
            loginMsgDialog.open();
            var reviewer = rootUserGroup === "master_librarian" && rootUserPermission === "Lib Full Access";
            reviewRequiredAction.enabled = reviewer;
            uploadStatusAction.enabled = !reviewer;
            return 1;
        }
        if (ret === 0) {
            forgetLogin();
            setMessage("<font color='red'>Login Failed - Username or Password is wrong</font>", "", StandardIcon.Critical);
            appendLogAreaMessage("Unsuccessful login | user: " + user);
            clearFields();
            loginMsgDialog.open();
            return 0;
        }
        // No driver or the connection broke: still logged out, no working project.
        forgetLogin();
        connectionFailed(user);
        return -1;
    }

    // The logout steps, once the working project is gone (or there was none).
    function doLogout() {
        zemraMDB.userLogOut();
        zemraDB.setLoginUserDetail("", "");
        rootUserGroup = "";
        rootUserPermission = "";
        sigSetLoginDetail_Main("", "");
        sendLogout_sgnl_Main();
        login.enabled = true;
        appendLogAreaMessage("Successful Manual Logout | user: " + userName);
        userName = "";
        reviewRequiredAction.enabled = false;
        uploadStatusAction.enabled = false;
        changeProjectEnabledStatus(true);
    }

    background: Rectangle {
        color: CusConfig.backgroundColor
        border.color: CusConfig.textColor
    }

    header: DialogHeader {
        text: page.title
    }

    contentItem: Rectangle {
        // Never smaller than its box, on a small screen too.
        implicitWidth: Math.max(Screen.width * 0.1419, loginBox.width + 20)
        implicitHeight: Math.max(Screen.height * 0.301, loginBox.height + 20)
        color: CusConfig.backgroundColor

        GroupBox {
            id: loginBox
            title: "Login"
            anchors.centerIn: parent
            width: Math.max(Screen.width * 0.11, column.implicitWidth + leftPadding + rightPadding)
            height: Math.max(Screen.height * 0.15, column.implicitHeight + topPadding + bottomPadding)
            label: Item {}
            background: Rectangle {
                color: "transparent"
                border.color: CusConfig.textColor
                radius: 2
            }

            ColumnLayout {
                id: column
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Screen.width * 0.01 / 2

                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Login"
                    font.family: CusConfig.fontFamily
                    font.pixelSize: CusConfig.fontPixel * 1.2
                    font.bold: true
                    color: CusConfig.textColor
                }
                Label {
                    text: "Username:"
                    font.family: CusConfig.fontFamily
                    font.pixelSize: CusConfig.fontPixel
                    color: CusConfig.textColor
                }
                TextField {
                    id: userInput
                    objectName: "loginUserField"
                    Layout.preferredWidth: Screen.width * 0.1
                    placeholderText: "Username"
                    placeholderTextColor: CusConfig.placeholderTextColor
                    font.italic: length === 0
                    selectByMouse: true
                    font.pixelSize: CusConfig.fontPixel
                    onAccepted: passwordInput.forceActiveFocus()
                }
                Label {
                    text: "Password:"
                    font.family: CusConfig.fontFamily
                    font.pixelSize: CusConfig.fontPixel
                    color: CusConfig.textColor
                }
                TextField {
                    id: passwordInput
                    objectName: "loginPasswordField"
                    Layout.preferredWidth: Screen.width * 0.1
                    placeholderText: "Password"
                    placeholderTextColor: CusConfig.placeholderTextColor
                    font.italic: length === 0
                    echoMode: TextInput.Password
                    selectByMouse: true
                    font.pixelSize: CusConfig.fontPixel
                    onAccepted: {
                        if (loginBtn.enabled)
                            loginBtn.clicked();
                    }
                }
                Button {
                    id: loginBtn
                    objectName: "loginButton"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Screen.width * 0.1
                    text: "Login"
                    enabled: userInput.text !== "" && passwordInput.text !== ""
                    onClicked: page.doLogin(userInput.text, passwordInput.text)
                }
            }
        }
    }

    MessageDialog {
        id: loginMsgDialog
        title: "Zemra Login"
    }
}
