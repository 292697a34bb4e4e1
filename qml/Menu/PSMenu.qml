import QtQuick 2.15
import "../PS_Editor"

// The menu bar shown while a Padstack Editor is the pane in front of the centre. File's New,
// Open, Save (the padstack in front finished), Close (asking about its changes) and Exit and the
// View toggles work; Save As is off, and so is every entry that has no effect yet.
ZemraMenuBar {
    id: bar
    property alias newPadstackdlg: psDialogNew

    entries: [
        {
            "title": "File",
            "items": [
                {
                    "title": "New",
                    "items": [
                        {
                            "text": "Padstack Editor",
                            "icon": "file_new.png",
                            "action": function () {
                                showPSMenu();
                                openNewDrawing();
                            }
                        },
                        {
                            "text": "Shape Editor",
                            "icon": "file_new.png",
                            "action": function () {
                                showSHMenu();
                            }
                        },
                        {
                            "text": "Footprint Editor",
                            "icon": "file_new.png",
                            "action": function () {
                                showFPMenu();
                            }
                        }
                    ]
                },
                {
                    "text": "Open   (Ctrl+O)",
                    "shortcut": "Ctrl+o",
                    "icon": "file_open.png",
                    "action": function () {
                        showOpenFileDialog();
                    }
                },
                {
                    "text": "Save   (Ctrl+S)",
                    "shortcut": "Ctrl+s",
                    "icon": "file_save.png",
                    "enabled": function () {
                        return frontPadstackEditor !== null && frontPadstackEditor.unsaved;
                    },
                    "action": function () {
                        saveFrontPadstack();
                    }
                },
                {
                    "text": "Save As..",
                    "enabled": false
                },
                {
                    "text": "Close   (Ctrl+F4)",
                    "shortcut": "Ctrl+F4",
                    "action": function () {
                        closeFrontEditor();
                    }
                },
                {
                    "separator": true
                },
                {
                    "title": "Recent Designs..",
                    "items": [
                        {
                            "text": "Allegro/OrCAD"
                        },
                        {
                            "text": "Altium Designer"
                        },
                        {
                            "text": "Mentor Xpedition"
                        },
                        {
                            "text": "Mentor PADS Professional"
                        },
                        {
                            "text": "Mentor PADS Layout"
                        },
                        {
                            "text": "Zuken CADSTAR"
                        },
                        {
                            "text": "Zuken CR5000/CR8000"
                        },
                        {
                            "text": "Eagle PCB"
                        },
                        {
                            "text": "Autodesk Fusion360"
                        }
                    ]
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
            "title": "Edit",
            "items": [
                {
                    "text": "Undo   (Ctrl+Z)",
                    "shortcut": "Ctrl+z",
                    "icon": "edit_undo.png"
                },
                {
                    "text": "Redo   (Ctrl+Y)",
                    "shortcut": "Ctrl+y",
                    "icon": "edit_redo.png"
                },
                {
                    "text": "Cut   (Ctrl+X)",
                    "shortcut": "Ctrl+x",
                    "icon": "edit_cut.png"
                },
                {
                    "text": "Copy   (Ctrl+C)",
                    "shortcut": "Ctrl+c",
                    "icon": "edit_copy.png"
                },
                {
                    "text": "Paste   (Ctrl+V)",
                    "shortcut": "Ctrl+v",
                    "icon": "edit_paste.png"
                },
                {
                    "text": "Delete   (Del)",
                    "shortcut": "Del",
                    "icon": "edit_delete.png"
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
                            "text": "Home Page View",
                            "action": function () {
                                showHomePage();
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
                            "text": "Padstack Geometry View"
                        },
                        {
                            "text": "Footprint Library View",
                            "action": function () {
                                showFPLib();
                            }
                        },
                        {
                            "text": "Project Explorer",
                            "action": function () {
                                showProjectExplorer();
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
            "items": [
                {
                    "text": "Preferences"
                },
                {
                    "text": "Report"
                },
                {
                    "text": "Layer Stackup"
                }
            ]
        },
        {
            "title": "Repository",
            "items": [
                {
                    "text": "Package Project"
                },
                {
                    "text": "Load Project"
                },
                {
                    "text": "Repository Upload"
                },
                {
                    "text": "Pull Updates"
                },
                {
                    "text": "Version Control"
                },
                {
                    "text": "Login Status"
                }
            ]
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
        }
    ]

    PSDialogNew {
        id: psDialogNew
    }
}
