import QtQuick 2.15
import QtQuick.Controls 2.15

// The tab edge of a dock area. Not shown by the window.
Pane {
    property var dockArea: null
    Row {
        spacing: 4
        Label {
            text: "Tab position"
        }
        ComboBox {
            model: ["Top", "Left", "Right", "Bottom"]
            onActivated: {
                if (dockArea !== null)
                    dockArea.tabPosition = [Qt.TopEdge, Qt.LeftEdge, Qt.RightEdge, Qt.BottomEdge][index];
            }
        }
    }
}
