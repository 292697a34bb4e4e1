import QtQuick 2.15

// The padstack editor's summary page: the padstack's name.
Item {
    id: page
    objectName: "summaryPage"

    property string psname: ""

    implicitHeight: 100

    Text {
        objectName: "summaryText"
        anchors.centerIn: parent
        text: "Padstack Name:" + page.psname
        textFormat: Text.PlainText
        font.pixelSize: 50
        color: "grey"
    }
}
