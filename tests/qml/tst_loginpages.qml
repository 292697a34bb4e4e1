import QtQuick 2.15
import QtQuick.Dialogs 1.3
import QtTest 1.15
import CusComp 1.0
import "qrc:/"

// The login and connection pages against a stand-in master client: the login result codes,
// the rights rule, the working copy made only by a real login, the logout, and the checks of
// what is typed before any connection is tried.
Item {
    id: root
    width: 1200
    height: 900

    // ---- The root window and the default menu bar, as the pages reach them -----------------
    property string userName: ""
    property string rootUserGroup: ""
    property string rootUserPermission: ""
    property var logs: []
    property var events: []
    property bool projectEntries: true
    signal sigSetLoginDetail_Main(string group, string permission)
    signal refreshMasterTableData_sgnlMain
    signal clearMasterTableData_sgnlMain
    signal sendLogout_sgnl_Main
    onSigSetLoginDetail_Main: (group, permission) => events.push("details:" + group + "/" + permission)
    onRefreshMasterTableData_sgnlMain: events.push("refreshTables")
    onClearMasterTableData_sgnlMain: events.push("clearTables")
    onSendLogout_sgnl_Main: events.push("logoutSignal")
    function appendLogAreaMessage(message) {
        logs.push(message);
    }
    function changeProjectEnabledStatus(status) {
        projectEntries = status;
    }
    // No padstack editor holds unsaved changes: what asked goes on at once.
    function settleEditors(keepPath, what, then) {
        return then(false);
    }
    QtObject {
        id: login
        property bool enabled: true
    }
    QtObject {
        id: reviewRequiredAction
        property bool enabled: false
    }
    QtObject {
        id: uploadStatusAction
        property bool enabled: false
    }
    QtObject {
        id: projectFlows
        property int made: 0
        function makeWorkingCopy() {
            made += 1;
            return true;
        }
    }
    QtObject {
        id: zemraDB
        property var details: []
        function setLoginUserDetail(group, permission) {
            details.push([group, permission]);
            return group !== "" && permission !== "";
        }
    }
    QtObject {
        id: zemraMDB
        property bool connects: true
        property int verifyResult: 1
        property string group: "library_engineers"
        property string permission: "Lib Upload Access"
        property int connectionResult: 1
        property var calls: []
        function connectMDB() {
            calls.push("connect");
            return connects;
        }
        function verify_Login(user, password) {
            calls.push("verify:" + user + ":" + password);
            return verifyResult;
        }
        function get_user_group() {
            return group;
        }
        function get_user_permission() {
            return permission;
        }
        function userLogOut() {
            calls.push("logout");
        }
        function setConnectionStrings(host, port, user, password) {
            calls.push(["set", host, port, user, password]);
            return connectionResult;
        }
    }

    LoginPage {
        id: loginPage
    }
    MasterPage {
        id: masterPage
    }

    TestCase {
        name: "LoginPages"
        when: windowShown

        function init() {
            root.userName = "";
            root.rootUserGroup = "";
            root.rootUserPermission = "";
            root.logs = [];
            root.events = [];
            root.projectEntries = true;
            login.enabled = true;
            reviewRequiredAction.enabled = false;
            uploadStatusAction.enabled = false;
            projectFlows.made = 0;
            zemraDB.details = [];
            zemraMDB.connects = true;
            zemraMDB.verifyResult = 1;
            zemraMDB.group = "library_engineers";
            zemraMDB.permission = "Lib Upload Access";
            zemraMDB.connectionResult = 1;
            zemraMDB.calls = [];
            loginPage.close();
            masterPage.close();
            loginPage.msgDialog.close();
            masterPage.msgDialog.close();
        }

        function test_login_codes_data() {
            return [
                { tag: "engineer", connects: true, ret: 1, group: "library_engineers", permission: "Lib Upload Access", loggedIn: true, review: false, status: true },
                { tag: "librarian", connects: true, ret: 1, group: "master_librarian", permission: "Lib Full Access", loggedIn: true, review: true, status: false },
                { tag: "librarian group, other permission", connects: true, ret: 1, group: "master_librarian", permission: "Lib Upload Access", loggedIn: true, review: false, status: true },
                { tag: "wrong password", connects: true, ret: 0, loggedIn: false, text: "<font color='red'>Login Failed - Username or Password is wrong</font>", log: "Unsuccessful login | user: eng", pageOpen: true },
                { tag: "no driver or connection", connects: true, ret: -1, loggedIn: false, text: "<font color='red'>Login Failed<br>Check Manage Connections</font>", log: "Login Failed - System Error | Check Manage Connections | user: eng", master: true },
                { tag: "no master", connects: false, ret: 1, loggedIn: false, text: "<font color='red'>Login Failed<br>Check Manage Connections</font>", log: "Login Failed - System Error | Check Manage Connections | user: eng", master: true }
            ];
        }
        function test_login_codes(data) {
            zemraMDB.connects = data.connects;
            zemraMDB.verifyResult = data.ret;
            if (data.group !== undefined) {
                zemraMDB.group = data.group;
                zemraMDB.permission = data.permission;
            }
            loginPage.open();
            tryCompare(loginPage, "opened", true);
            compare(loginPage.loginButton.enabled, false);
            loginPage.userField.text = "eng";
            loginPage.passwordField.text = "Eng@2023";
            verify(loginPage.loginButton.enabled);
            mouseClick(loginPage.loginButton);
            var msg = loginPage.msgDialog;
            compare(msg.title, "Zemra Login");
            verify(msg.visible);
            if (data.loggedIn) {
                compare(root.userName, "eng");
                compare(root.rootUserGroup, data.group);
                compare(root.rootUserPermission, data.permission);
                compare(login.enabled, false);
                compare(root.projectEntries, false);
                compare(projectFlows.made, 1);
                compare(msg.text, "<font color='green'>Login Successfully.</font>");
                compare(msg.detailedText, "User Group: " + data.group + "\nUser Permission: " + data.permission);
                compare(root.logs, ["Successful login | user: eng"]);
                compare(reviewRequiredAction.enabled, data.review);
                compare(uploadStatusAction.enabled, data.status);
                verify(root.events.indexOf("refreshTables") >= 0);
                tryCompare(loginPage, "visible", false);
            } else {
                compare(root.userName, "");
                compare(root.rootUserPermission, "");
                compare(login.enabled, true);
                compare(root.projectEntries, true);
                compare(projectFlows.made, 0);
                compare(msg.text, data.text);
                compare(root.logs, [data.log]);
                // The rights rule runs only after a login that worked.
                compare(reviewRequiredAction.enabled, false);
                compare(uploadStatusAction.enabled, false);
                if (data.pageOpen) {
                    verify(loginPage.visible);
                    compare(loginPage.userField.text, "");
                    compare(loginPage.passwordField.text, "");
                }
                if (data.master)
                    tryCompare(masterPage, "visible", true);
            }
        }

        function test_bad_user_name_data() {
            return [
                { tag: "blank", user: "a b" },
                { tag: "quote", user: "o'brien" },
                { tag: "double quote", user: "x\"y" },
                { tag: "non-ASCII", user: "jürgen" }
            ];
        }
        function test_bad_user_name(data) {
            compare(loginPage.doLogin(data.user, "pw"), -2);
            compare(zemraMDB.calls, []);
            compare(root.userName, "");
            verify(root.logs[0].indexOf("Login Failed - ") === 0);
        }

        function test_logout() {
            zemraMDB.group = "master_librarian";
            zemraMDB.permission = "Lib Full Access";
            compare(loginPage.doLogin("librarian", "Lib@2023"), 1);
            root.logs = [];
            root.events = [];
            loginPage.doLogout();
            compare(zemraMDB.calls[zemraMDB.calls.length - 1], "logout");
            compare(zemraDB.details[zemraDB.details.length - 1], ["", ""]);
            compare(root.rootUserGroup, "");
            compare(root.rootUserPermission, "");
            compare(root.events, ["details:/", "logoutSignal"]);
            compare(login.enabled, true);
            compare(root.logs, ["Successful Manual Logout | user: librarian"]);
            compare(root.userName, "");
            compare(reviewRequiredAction.enabled, false);
            compare(uploadStatusAction.enabled, false);
            compare(root.projectEntries, true);
        }

        function test_connection_fields_data() {
            return [
                { tag: "good", host: "127.0.0.1", port: "3306", user: "zemra", tried: true },
                { tag: "host name", host: "db-1.lab.example", port: "3306", user: "zemra", tried: true },
                { tag: "host with a blank", host: "127.0.0 .1", port: "3306", user: "zemra", tried: false },
                { tag: "host with a quote", host: "db'1", port: "3306", user: "zemra", tried: false },
                { tag: "non-ASCII host", host: "hôte", port: "3306", user: "zemra", tried: false },
                { tag: "empty port", host: "127.0.0.1", port: "", user: "zemra", tried: false },
                { tag: "port not a number", host: "127.0.0.1", port: "33o6", user: "zemra", tried: false },
                { tag: "port 0", host: "127.0.0.1", port: "0", user: "zemra", tried: false },
                { tag: "port too large", host: "127.0.0.1", port: "65536", user: "zemra", tried: false },
                { tag: "user with a blank", host: "127.0.0.1", port: "3306", user: "ze mra", tried: false },
                { tag: "user with a quote", host: "127.0.0.1", port: "3306", user: "root'--", tried: false }
            ];
        }
        function test_connection_fields(data) {
            var ret = masterPage.manageConnections(data.host, data.port, data.user, "pw");
            if (data.tried) {
                compare(ret, 1);
                compare(zemraMDB.calls, [["set", data.host, parseInt(data.port), data.user, "pw"]]);
                compare(root.logs, ["Successful Manage Connections"]);
                compare(masterPage.msgDialog.text, "Master Database Connected Successfully!");
            } else {
                compare(ret, -2);
                compare(zemraMDB.calls, []);
                verify(root.logs[0].indexOf("Manage Connections refused: ") === 0);
                verify(masterPage.msgDialog.visible);
            }
        }

        // The hints of the empty fields read as hints: the theme's placeholder colour, in
        // italics, until something is typed.
        function test_placeholders_read_as_hints() {
            masterPage.open();
            tryCompare(masterPage, "opened", true);
            var fields = [masterPage.hostField, masterPage.portField, masterPage.userField, masterPage.passwordField, loginPage.userField, loginPage.passwordField];
            for (var i = 0; i < fields.length; ++i) {
                var f = fields[i];
                verify(f.placeholderText !== "", f.objectName);
                verify(Qt.colorEqual(f.placeholderTextColor, CusConfig.placeholderTextColor), f.objectName);
                verify(!Qt.colorEqual(f.placeholderTextColor, f.color), f.objectName);
                verify(f.font.italic, f.objectName);
                f.text = "7";
                verify(!f.font.italic, f.objectName + " typed");
                f.text = "";
            }
            masterPage.close();
        }

        function test_connection_failed() {
            zemraMDB.connectionResult = 0;
            masterPage.open();
            tryCompare(masterPage, "opened", true);
            masterPage.hostField.text = "127.0.0.1";
            masterPage.portField.text = "1";
            masterPage.userField.text = "zemra";
            verify(!masterPage.okButton.enabled);
            masterPage.passwordField.text = "x";
            verify(masterPage.okButton.enabled);
            mouseClick(masterPage.okButton);
            compare(root.logs, ["Unsuccessful Manage Connections for user 'zemra'"]);
            compare(root.events, ["clearTables"]);
            compare(masterPage.msgDialog.text, "Master Database Connection Failed!");
            verify(masterPage.visible);
            compare(masterPage.hostField.text, "");
            compare(masterPage.passwordField.text, "");
        }
    }
}
