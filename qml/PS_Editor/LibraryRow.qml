import QtQuick 2.15
import QtQuick.Window 2.15
import CusComp 1.0

// The save row of the pad and hole pages: "<what> from Library:" with its field and round "..."
// button (neither acts yet), "Reset" and the save button.
Row {
    id: row

    property var editor: null
    property string libraryText: ""
    property string saveText: ""
    property alias saveButton: saveButton
    property alias resetButton: resetButton
    property alias libraryField: libField

    signal reset
    signal save

    spacing: 8

    CusLabel {
        height: libField.height
        text: row.libraryText
    }
    CusTextField {
        id: libField
        width: Screen.width * 0.18
    }
    CusButton {
        width: libField.height
        height: libField.height
        radius: height / 2
        text: ""
        backgroundColorNormal: row.editor ? row.editor.blueNormal : "#1890ff"
        backgroundColorHovered: row.editor ? row.editor.blueHover : "#40a9ff"
        backgroundColorPressed: row.editor ? row.editor.bluePressed : "#096dd9"
        CusImage {
            anchors.centerIn: parent
            width: parent.width * 0.6
            height: width
            fillMode: Image.PreserveAspectFit
            source: CusConfig.imagePathPrefix + "ellipsis.png"
        }
    }
    CusButton_Blue {
        id: resetButton
        width: Screen.width * 0.035
        text: "Reset"
        onClicked: row.reset()
    }
    CusButton_Blue {
        id: saveButton
        width: Math.max(Screen.width * 0.075, implicitContentWidth + 16)
        text: row.saveText
        enabled: false
        onClicked: row.save()
    }
}
