import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import CusComp 1.0

// The body of the review, sync and upload-status dialogs: radio buttons "Footprint" and
// "Padstack" over a stack of the two pages (the children), and a busy indicator centred over
// it while a step runs.
Rectangle {
    id: body
    default property alias pages: stack.data
    readonly property alias currentIndex: stack.currentIndex
    property bool busy: false
    property string busyText: ""
    property string objectPrefix: "pages"

    // The user switched to page `index`.
    signal switched(int index)

    color: CusConfig.backgroundColor

    function showPage(index) {
        if (index === 0)
            fpRadio.checked = true;
        else
            psRadio.checked = true;
    }

    Row {
        id: radios
        x: 8
        y: 6
        spacing: 16
        CusRadioButton {
            id: fpRadio
            objectName: body.objectPrefix + "FootprintRadio"
            text: "Footprint"
            checked: true
            onToggled: if (checked) body.switched(0)
        }
        CusRadioButton {
            id: psRadio
            objectName: body.objectPrefix + "PadstackRadio"
            text: "Padstack"
            onToggled: if (checked) body.switched(1)
        }
    }

    StackLayout {
        id: stack
        x: 8
        y: radios.y + radios.height + 6
        width: parent.width - 16
        height: parent.height - y - 8
        currentIndex: fpRadio.checked ? 0 : 1
    }

    // Keeps the pages from the mouse and shows the step's text while it runs.
    MouseArea {
        anchors.fill: parent
        visible: body.busy
        z: 10
        hoverEnabled: true
        preventStealing: true
    }
    Column {
        objectName: body.objectPrefix + "Busy"
        anchors.centerIn: parent
        visible: body.busy
        z: 11
        spacing: 6
        CusBusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            busyColor: "#38a9e4"
            running: body.busy
        }
        BasicText {
            objectName: body.objectPrefix + "BusyText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: body.busyText
            // Names and reasons read as they were written.
            textFormat: Text.PlainText
            font.bold: true
        }
    }
}
