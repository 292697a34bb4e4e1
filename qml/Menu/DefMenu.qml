import QtQuick 2.15
import QtQuick.Dialogs 1.3
import "../PS_Editor"
import ".."
import "../Js/ZemraUtil.js" as ZemraUtil

// The default menu bar: project, import, export, upload, review and master commands.
// Root window names used here (showOpenFileDialog, showImportWindow, ...) are the root's API.
ZemraMenuBar {
    id: defMenu

    // Entries the window switches on and off.
    property var importmenu: null
    property var exportmenu: null
    property var uploadmenu: null
    property var newps: null
    property var newsh: null
    property var newfp: null
    property var newPrjMenu: null
    property var openPrjMenu: null
    // Entries the login and connection pages switch.
    property var login: null
    property var logout: null
    property var reviewRequiredAction: null
    property var uploadStatusAction: null

    property alias newPadstackdlg: psDialogNew
    property alias menuMsgDialog: menuMsgDialog
    property alias loginPage: loginPage
    property alias masterPage: masterPage

    // The three tool names of every "Recent Designs.." and the tools the program cannot reach.
    readonly property var recentDesigns: ["Allegro/OrCAD", "Altium Designer", "Mentor Xpedition", "Mentor PADS Professional", "Mentor PADS Layout", "Zuken CADSTAR", "Zuken CR5000/CR8000", "Eagle PCB", "Autodesk Fusion360"]

    // Entries without an action, shown off by the bar.
    function inert(names) {
        var rows = [];
        for (var i = 0; i < names.length; ++i)
            rows.push({
                "text": names[i]
            });
        return rows;
    }

    // Upload check of both Upload entries; opens the upload dialog for 1 footprints, 2 padstacks.
    function uploadCheck(upldType) {
        var caption = "Zemra Upload";
        if (zemraDB.getLocalDBFilePath() === "") {
            showMessage(menuMsgDialog, caption, "Upload not allowed.<br>Please open/create the project first.", "red", StandardIcon.Warning);
            return;
        }
        if (!zemraMDB.connectMDB()) {
            var refusal = ZemraUtil.connectionRefusal("Upload", "Please check Manage Connection", zemraMDB.lastFailure());
            appendLogAreaMessage(refusal.log);
            showMessage(menuMsgDialog, caption, refusal.text, "red", StandardIcon.Warning);
            return;
        }
        var key = sendUploadKeyValue();
        if (key === 1)
            showMessage(menuMsgDialog, caption, "Upload is not allowed.<br>Please Login First.", "red", StandardIcon.Warning);
        else if (key === 2)
            showMessage(menuMsgDialog, caption, "Upload is not allowed for your permission.", "red", StandardIcon.Warning);
        else
            showUploadWindow(upldType);
    }

    // Ends the login of the master database.
    // Ends the login once its working project is gone (the login page holds the steps).
    function do_Logout() {
        loginPage.doLogout();
    }

    entries: [
        {
            "title": "File",
            "items": [
                {
                    "title": "New",
                    "items": [
                        {
                            "text": "Project",
                            "icon": "file_new.png",
                            "key": "newPrjMenu",
                            "action": function () {
                                newProjectDialog.open();
                            }
                        },
                        {
                            "text": "Padstack Editor",
                            "icon": "file_new.png",
                            "key": "newps",
                            "enabled": false,
                            "action": function () {
                                showPSMenu();
                                openNewDrawing();
                            }
                        },
                        {
                            "text": "Shape Editor",
                            "icon": "file_new.png",
                            "key": "newsh",
                            "enabled": false,
                            "action": function () {
                                showSHMenu();
                                openNewDrawing();
                            }
                        },
                        {
                            "text": "Footprint Editor",
                            "icon": "file_new.png",
                            "key": "newfp",
                            "enabled": false,
                            "action": function () {
                                showFPMenu();
                                openNewDrawing();
                            }
                        }
                    ]
                },
                {
                    "text": "Open   (Ctrl+O)",
                    "shortcut": "Ctrl+o",
                    "icon": "file_open.png",
                    "key": "openPrjMenu",
                    "action": function () {
                        showOpenFileDialog();
                    }
                },
                {
                    "separator": true
                },
                {
                    "title": "Import",
                    "key": "importmenu",
                    "enabled": false,
                    "items": [
                        {
                            "text": "Allegro/OrCAD",
                            "action": function () {
                                showImportWindow(3);
                                setFromTo("Allegro/OrCAD", "Zemra");
                            }
                        },
                        {
                            "text": "Altium Designer",
                            "action": function () {
                                showImportWindow(2);
                                setFromTo("Altium Designer", "Zemra");
                            }
                        },
                        {
                            "text": "Mentor Xpedition",
                            "action": function () {
                                showImportWindow(1);
                                setFromTo("Mentor Xpedition", "Zemra");
                            }
                        },
                        {
                            "text": "Zemra",
                            "action": function () {
                                showZemraImportWindow(12);
                            }
                        },
                        {
                            "text": "Settings",
                            "action": function () {
                                allegroSettings.open();
                            }
                        }
                    ].concat(inert(["Mentor PADS Professional", "Mentor PADS Layout", "Zuken CADSTAR", "Zuken CR5000/CR8000", "Eagle PCB", "Autodesk Fusion360", "IPC2581", "odb++"]))
                },
                {
                    "title": "Export",
                    "key": "exportmenu",
                    "enabled": false,
                    "items": [
                        {
                            "text": "Altium Designer",
                            "action": function () {
                                showExportWindow(2);
                            }
                        },
                        {
                            "text": "Mentor Xpedition",
                            "action": function () {
                                showExportWindow(1);
                            }
                        }
                    ].concat(inert(["Allegro/OrCAD", "Mentor PADS Professional", "Mentor PADS Layout", "Zuken CADSTAR", "Zuken CR5000/CR8000", "Eagle PCB", "Autodesk Fusion360"]))
                },
                {
                    "title": "Upload",
                    "key": "uploadmenu",
                    "enabled": false,
                    "items": [
                        {
                            "text": "Upload Footprint",
                            "action": function () {
                                uploadCheck(1);
                            }
                        },
                        {
                            "text": "Upload Padstack",
                            "action": function () {
                                uploadCheck(2);
                            }
                        }
                    ]
                },
                {
                    "text": "Library Review",
                    "key": "reviewRequiredAction",
                    "enabled": false,
                    "action": function () {
                        reviewWindow.showAfresh();
                    }
                },
                {
                    "text": "Library Upload Status",
                    "key": "uploadStatusAction",
                    "enabled": false,
                    "action": function () {
                        uplodStatusWindow.showAfresh();
                    }
                },
                {
                    "text": "Translation"
                },
                {
                    "separator": true
                },
                {
                    "title": "Recent Designs..",
                    "items": inert(recentDesigns)
                },
                {
                    "text": "Exit   (Alt+F4)",
                    "shortcut": "Alt+F4",
                    "action": function () {
                        projectFlows.requestExit();
                    }
                }
            ]
        },
        {
            "title": "View",
            "items": [
                {
                    "text": "Customize Toolbars"
                },
                {
                    "title": "Navigation Pane",
                    "items": [
                        {
                            "text": "Project Explorer",
                            "action": function () {
                                showProjectExplorer();
                            }
                        },
                        {
                            "text": "Pad Library View",
                            "action": function () {
                                showPADLib();
                            }
                        },
                        {
                            "text": "Shape Library View",
                            "action": function () {
                                showSHLib();
                            }
                        },
                        {
                            "text": "Padstack Library View",
                            "action": function () {
                                showPSLib();
                            }
                        },
                        {
                            "text": "Footprint Library View",
                            "action": function () {
                                showFPLib();
                            }
                        },
                        {
                            "text": "Log Window",
                            "action": function () {
                                showLogWindow();
                            }
                        }
                    ]
                },
                {
                    "text": "Toggle All Panes"
                },
                {
                    "separator": true
                },
                {
                    "text": "Status Bar"
                },
                {
                    "separator": true
                },
                {
                    "text": "Reset UI to Default"
                }
            ]
        },
        {
            "title": "Tools",
            "items": inert(["Preferences"])
        },
        {
            "title": "Repository",
            "items": inert(["Package Project", "Load Project", "Repository Upload", "Pull Updates", "Version Control", "Login Status"])
        },
        {
            "title": "Help",
            "items": [
                {
                    "text": "Documentation"
                },
                {
                    "separator": true
                },
                {
                    "text": "About"
                }
            ]
        },
        {
            "title": "Master",
            "items": [
                {
                    "text": "Login",
                    "key": "login",
                    "action": function () {
                        loginPage.open();
                    }
                },
                {
                    "text": "Logout",
                    "key": "logout",
                    "enabled": false,
                    "action": function () {
                        projectFlows.requestLogout();
                    }
                },
                {
                    "separator": true
                },
                {
                    "text": "Manage Connections",
                    "action": function () {
                        masterPage.open();
                    }
                }
            ]
        }
    ]

    // Logout is on exactly while Login is off.
    onBuilt: logout.enabled = Qt.binding(function () {
        return !login.enabled;
    })

    MessageDialog {
        id: menuMsgDialog
    }
    PSDialogNew {
        id: psDialogNew
    }
    LoginPage {
        id: loginPage
    }
    MasterPage {
        id: masterPage
    }
}
