import QtQuick 2.15
import QtQuick.Controls 2.15
import CusComp 1.0

// Page 2 of the EDA import wizard: how the other tool's footprint layers map to the project's.
// The start-up joins its signals to the local database: getFpLayerName asks for the pairs of the
// chosen footprints, and the database answers through setFpLayerName inside that call.
Item {
    id: page
    objectName: "layermapping"

    property string importfrom: ""
    property string exportto: ""
    property string processIndText: "Retrieving Layer Mapping Information..."
    property var userLayerNames: []
    // The wizard's tool code, sent with a confirmed pair.
    property int eDAtype: 0
    property alias modelfpLayer: layerRows
    property alias processInd: busy

    signal getFpLayerName(var fpList, int eDAtype)
    signal setFpLayerName(string libFpLayerName, string zemFpLayerName)
    signal sigUpdateFpLayerMasterZemraName(string name, string zemra_Name, int eDAtype)
    signal clearFpList

    onSetFpLayerName: (libFpLayerName, zemFpLayerName) => {
        layerRows.append({
            "libFpLayerName": libFpLayerName,
            "zemFpLayerName": zemFpLayerName
        });
        busy.visible = false;
    }
    onClearFpList: {
        layerRows.clear();
        userLayerNames = [];
    }

    function setCmbModel() {
        var names = [];
        for (var i = 1; i <= 50; ++i)
            names.push("User_Layer_" + i);
        userLayerNames = names;
    }

    // Finish: the first pair is confirmed to the database; with no rows nothing is sent.
    function updateFpLayerMasterTable() {
        if (layerRows.count === 0)
            return;
        var first = layerRows.get(0);
        sigUpdateFpLayerMasterZemraName(first.libFpLayerName, first.zemFpLayerName, eDAtype);
    }

    ListModel {
        id: layerRows
    }

    CusLabel {
        id: heading
        anchors.top: parent.top
        anchors.left: parent.left
        text: "LayerMapping"
        font.bold: true
        color: "white"
    }
    Row {
        id: labels
        anchors.top: heading.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        CusLabel {
            objectName: "layerImportFrom"
            width: labels.width / 2
            text: page.importfrom
            font.bold: true
        }
        CusLabel {
            objectName: "layerExportTo"
            width: labels.width / 2
            text: page.exportto
            font.bold: true
        }
    }
    Rectangle {
        anchors.top: labels.bottom
        anchors.topMargin: 6
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        color: "transparent"
        border.color: CusConfig.controlBorderColor
        ListView {
            id: rowsView
            objectName: "layerRows"
            anchors.fill: parent
            anchors.margins: 1
            clip: true
            model: layerRows
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: CusScrollBar {}
            delegate: Item {
                id: layerRow
                readonly property string libName: model.libFpLayerName
                readonly property string zemName: model.zemFpLayerName
                width: rowsView.width
                height: CusConfig.fixedHeight * 1.2
                CusLabel {
                    objectName: "libLayer_" + index
                    x: 6
                    width: parent.width / 2 - 12
                    text: layerRow.libName
                    MouseArea {
                        id: libHover
                        anchors.fill: parent
                        hoverEnabled: true
                    }
                    BasicTooltip {
                        y: parent.height
                        visible: libHover.containsMouse
                        text: layerRow.libName
                    }
                }
                CusLabel {
                    objectName: "zemLayer_" + index
                    x: parent.width / 2 + 6
                    width: parent.width / 2 - 12
                    visible: layerRow.zemName !== ""
                    text: layerRow.zemName
                    MouseArea {
                        id: zemHover
                        anchors.fill: parent
                        hoverEnabled: true
                    }
                    BasicTooltip {
                        y: parent.height
                        visible: zemHover.containsMouse
                        text: layerRow.zemName
                    }
                }
                CusComboBox {
                    x: parent.width / 2 + 6
                    width: parent.width / 2 - 12
                    anchors.verticalCenter: parent.verticalCenter
                    visible: layerRow.zemName === ""
                    model: layerRow.zemName === "" ? page.userLayerNames : []
                }
            }
        }
    }

    Column {
        id: busy
        objectName: "layerBusy"
        anchors.centerIn: parent
        visible: false
        spacing: 6
        CusBusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            busyColor: "#38a9e4"
            running: busy.visible
        }
        BasicText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.processIndText
            font.bold: true
        }
    }
}
