import QtQuick 2.15
import QtQuick.Controls 2.15

// An early toolbar with three buttons. Not shown by the window.
Pane {
    ToolBar {
        id: bar
        width: parent.width
        Row {
            ToolButton {
                icon.source: "qrc:/CusComp/Images/file_new.png"
            }
            ToolButton {
                icon.source: "qrc:/CusComp/Images/file_open.png"
            }
            ToolButton {
                icon.source: "qrc:/CusComp/Images/file_save.png"
            }
        }
    }
    StackView {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
