import QtQuick 2.15
import "../PS_Editor"

// The menu bar shown while a Shape Editor is the pane in front of the centre. File's New, Open,
// Close and Exit and the View toggles work; Save and Save As are off (the pane holds nothing to
// save), and so is every entry that has no effect yet.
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
                                openNewDrawing();
                            }
                        },
                        {
                            "text": "Footprint Editor",
                            "icon": "file_new.png",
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
                    "action": function () {
                        showOpenFileDialog();
                    }
                },
                {
                    "text": "Save   (Ctrl+S)",
                    "shortcut": "Ctrl+s",
                    "icon": "file_save.png",
                    "enabled": false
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
                },
                {
                    "text": "Move   (Ctrl+M)",
                    "shortcut": "Ctrl+m",
                    "icon": "edit_move.png"
                },
                {
                    "text": "Rotate   (Ctrl+R)",
                    "shortcut": "Ctrl+r",
                    "icon": "rotate.png"
                },
                {
                    "title": "Node",
                    "items": [
                        {
                            "text": "Add Node"
                        },
                        {
                            "text": "Delete Node"
                        }
                    ]
                },
                {
                    "text": "Edit Drawing Origin"
                },
                {
                    "text": "Selection List"
                },
                {
                    "text": "Select All"
                },
                {
                    "title": "Snap",
                    "items": [
                        {
                            "text": "Free Snap"
                        },
                        {
                            "text": "Snap on Grid"
                        },
                        {
                            "text": "Snap Endpoint"
                        },
                        {
                            "text": "Snap Intersection"
                        },
                        {
                            "text": "Snap Center"
                        },
                        {
                            "text": "Snap Middle"
                        }
                    ]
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
                            "text": "Object Visibility"
                        },
                        {
                            "text": "Layer Selection View"
                        },
                        {
                            "text": "Selection Filter"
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
                    "text": "Zoom In (F11)",
                    "icon": "view_zoomin.png"
                },
                {
                    "text": "Zoom Out (F12)",
                    "icon": "view_zoomout.png"
                },
                {
                    "text": "Zoom by Area"
                },
                {
                    "text": "Zoom Fit (F2)",
                    "icon": "view_zoomfit.png"
                },
                {
                    "text": "Zoom Previous"
                },
                {
                    "text": "Grid On/Off",
                    "icon": "view_grid.png"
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
            "title": "Place",
            "items": [
                {
                    "text": "Line"
                },
                {
                    "text": "Arc (Radius)"
                },
                {
                    "text": "Arc (3 point)"
                },
                {
                    "text": "Circle"
                },
                {
                    "text": "Rectangle"
                },
                {
                    "text": "Polygon"
                },
                {
                    "text": "Text"
                },
                {
                    "title": "Dimension",
                    "items": [
                        {
                            "text": "Aligned"
                        },
                        {
                            "text": "Horizontal"
                        },
                        {
                            "text": "Vertical"
                        },
                        {
                            "text": "Angular"
                        },
                        {
                            "text": "Radial"
                        },
                        {
                            "text": "Diametric"
                        }
                    ]
                }
            ]
        },
        {
            "title": "Shape",
            "items": [
                {
                    "text": "Offset Shape"
                },
                {
                    "text": "Fillet Corner"
                },
                {
                    "text": "Mitre Corner"
                },
                {
                    "text": "Polyline from Segments"
                },
                {
                    "title": "Shape Void",
                    "items": [
                        {
                            "text": "Circle"
                        },
                        {
                            "text": "Rectangle"
                        },
                        {
                            "text": "Polygon"
                        }
                    ]
                },
                {
                    "title": "Shape Logical",
                    "items": [
                        {
                            "text": "OR"
                        },
                        {
                            "text": "AND"
                        },
                        {
                            "text": "AND NOT"
                        },
                        {
                            "text": "XOR"
                        }
                    ]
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
                    "text": "Setup Grid"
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
