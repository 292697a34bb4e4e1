import QtQuick 2.15
import QtQuick.Controls 2.15

// Corner owners of a dock container, one combo box per corner. Not shown by the window.
Pane {
    property var container: null
    Column {
        spacing: 4
        Repeater {
            model: [["Top left owner", "Top", "Left", "topLeftOwner"], ["Top right owner", "Top", "Right", "topRightOwner"], ["Bottom left owner", "Bottom", "Left", "bottomLeftOwner"], ["Bottom Right owner", "Bottom", "Right", "bottomRightOwner"]]
            Row {
                spacing: 4
                Label {
                    text: modelData[0]
                }
                ComboBox {
                    model: [modelData[1], modelData[2]]
                    onActivated: {
                        if (container === null)
                            return;
                        var edges = {
                            "Top": Qt.TopEdge,
                            "Left": Qt.LeftEdge,
                            "Right": Qt.RightEdge,
                            "Bottom": Qt.BottomEdge
                        };
                        container[modelData[3]] = edges[currentText];
                    }
                }
            }
        }
    }
}
