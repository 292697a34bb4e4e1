import QtQuick 2.15
import QtQuick.Window 2.15
import Ovik.Dock 1.0

// A small docking layout: all five panels, split and tabbed panes and one pane in its own window.
Window {
    id: demo

    width: 1280
    height: 800
    visible: true
    color: "#323234"
    title: "Dock demo"

    // The pane goes into its own window once the main window is on screen.
    Timer {
        interval: 200
        running: true
        onTriggered: floatingPane.detach()
    }

    DockContainer {
        id: container

        objectName: "container"
        anchors.fill: parent
        enableStateStoring: false
        topLeftOwner: Qt.TopEdge
        topRightOwner: Qt.TopEdge
        bottomLeftOwner: Qt.BottomEdge
        bottomRightOwner: Qt.BottomEdge

        DockArea {
            objectName: "centerPanel"
            area: Dock.Center
            displayType: Dock.TabbedView
        }

        DockArea {
            objectName: "leftPanel"
            area: Dock.Left
            panelSize: 260
            tabPosition: Qt.LeftEdge
        }

        DockArea {
            objectName: "rightPanel"
            area: Dock.Right
            displayType: Dock.TabbedView
            panelSize: 300
        }

        DockArea {
            objectName: "bottomPanel"
            area: Dock.Bottom
            displayType: Dock.TabbedView
            tabPosition: Qt.TopEdge
            panelSize: 170
        }

        DockArea {
            objectName: "topPanel"
            area: Dock.Top
            panelSize: 90
        }

        DockWidget {
            objectName: "explorer"
            title: "Project Explorer"
            area: Dock.Left

            contentItem: DemoContent {
                label: "Footprints\nPadstacks\nPads"
            }
        }

        DockWidget {
            objectName: "properties"
            title: "Properties"
            area: Dock.Left

            contentItem: DemoContent {
                label: "Name: SOIC-8\nPins: 8"
            }
        }

        DockWidget {
            objectName: "home"
            title: "Home"
            area: Dock.Center

            contentItem: DemoContent {
                label: "Welcome"
            }
        }

        DockWidget {
            objectName: "editor"
            title: "Padstack Editor"
            area: Dock.Center

            contentItem: DemoContent {
                label: "Pads per layer"
            }
        }

        DockWidget {
            objectName: "library"
            title: "Footprint Library"
            area: Dock.Right

            contentItem: DemoContent {
                label: "Master footprints"
            }
        }

        DockWidget {
            objectName: "padLibrary"
            title: "Pad Library"
            area: Dock.Right

            contentItem: DemoContent {
                label: "Master pads"
            }
        }

        DockWidget {
            objectName: "logs"
            title: "Logs"
            area: Dock.Bottom
            allowedAreas: Dock.Bottom

            contentItem: DemoContent {
                label: "12:00:01: Project opened"
            }
        }

        DockWidget {
            objectName: "toolbar"
            title: "Toolbar"
            area: Dock.Top

            contentItem: DemoContent {
                label: "Toolbar"
            }
        }

        DockWidget {
            objectName: "search"
            title: "Search"
            area: Dock.Top

            contentItem: DemoContent {
                label: "Search"
            }
        }

        DockWidget {
            id: floatingPane

            objectName: "floating"
            title: "Floating Notes"
            area: Dock.Right
            detachable: true

            contentItem: DemoContent {
                label: "A pane in its own window"
            }
        }
    }
}
