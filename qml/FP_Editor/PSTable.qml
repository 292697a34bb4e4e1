import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Shapes 1.15
import QtQuick.Window 2.15
import CusComp 1.0
import vexo.zemra.dam 1.0
import "../Menu"

// The older padstack layer table: layer name with regular, thermal, anti and keep-out pads per
// row. It is edited on screen only; nothing of it is saved.
Item {
    id: table
    objectName: "psTable"

    property int selectedRowIndex: -1
    // Per row, four marks: one for each pad column.
    property var selectionStatus: []
    property int menuwidth: 200
    property int menuheight: 30
    property alias model: layerModel
    property alias view: view
    property alias header: header
    property alias rowMenu: rowMenu

    signal insertPdsMaster_sgnl
    signal refreshPdsSgnl
    signal insertPdsDtl_sgnl(string layername, string regpad, string thermalpad, string antipad, string keepout)
    signal refreshPad_sgnl
    signal sendPadName(string padname)

    implicitWidth: Screen.width * 0.4
    implicitHeight: frame.height + buttons.height + 10

    Component.onCompleted: {
        sendPadName.connect(getPadName);
        layerModel.initData();
        allocateSelectionBuffer();
    }

    function refreshPadData() {
        refreshPad_sgnl();
    }
    function allocateSelectionBuffer() {
        var marks = [];
        for (var i = 0; i < layerModel.rowCount(); ++i)
            marks.push([false, false, false, false]);
        selectionStatus = marks;
    }
    function layerNameAt(row) {
        var obj = layerModel.data(row);
        return obj ? obj.LayerName : "";
    }
    // Internal rows are renumbered from "Internal-1" in row order.
    function renumberInternal() {
        var k = 1;
        for (var i = 0; i < layerModel.rowCount(); ++i)
            if (layerNameAt(i).indexOf("Internal") >= 0)
                layerModel.doUpdateLayerName(i, "Internal-" + k++);
    }
    function insertAfter() {
        var name = layerNameAt(selectedRowIndex);
        if (name.indexOf("Top Layer") < 0 && name.indexOf("Internal") < 0)
            return;
        layerModel.insertAfterSelected();
        renumberInternal();
        allocateSelectionBuffer();
    }
    function insertBefore() {
        var name = layerNameAt(selectedRowIndex);
        if (name.indexOf("Bottom Layer") < 0 && name.indexOf("Internal") < 0)
            return;
        layerModel.insertBeforeSelected();
        renumberInternal();
        allocateSelectionBuffer();
    }
    function markCell(row, column, shown) {
        if (row < 0 || row >= selectionStatus.length || (row < 2 && column > 0))
            return;
        var marks = selectionStatus.slice();
        marks[row] = marks[row].slice();
        marks[row][column] = shown;
        selectionStatus = marks;
    }
    function getPadName(padname) {
        var writers = [layerModel.doUpdateRegPad, layerModel.doUpdateThermalPad, layerModel.doUpdateAntiPad, layerModel.doUpdateKeepPad];
        var marks = selectionStatus.slice();
        for (var i = 0; i < marks.length && i < view.count; ++i) {
            marks[i] = marks[i].slice();
            for (var j = 0; j < 4; ++j) {
                if (marks[i][j]) {
                    writers[j](i, padname);
                    marks[i][j] = false;
                }
            }
        }
        selectionStatus = marks;
    }
    function insertPDS_data() {
        insertPdsMaster_sgnl();
        for (var i = 0; i < layerModel.rowCount(); ++i) {
            var obj = layerModel.data(i);
            insertPdsDtl_sgnl(obj.LayerName, obj.RegularPad, obj.ThermalPad, obj.AntiPad, obj.Keepout);
        }
        refreshPdsSgnl();
    }

    PSTableModel {
        id: layerModel
    }

    Rectangle {
        id: frame
        width: Screen.width * 0.4 + 2
        height: header.height * 6 + 2
        color: CusConfig.backgroundColor
        border.color: CusConfig.controlBorderColor
        clip: true

        CusTableHeaderLS {
            id: header
            x: 1
            y: 1
            width: Screen.width * 0.4
            height: Screen.height * 0.027
            dataObj: layerModel
            headerNames: ["", "Layer Name", "Regular Pad", "Thermal Pad", "Anti Pad", "Keepout"]
            updateWidthList: function () {
                var w = visualWidth / 5;
                widthList = [28, w - 28, w, w, w, w];
            }
        }
        CusTableViewLS {
            id: view
            objectName: "psTableView"
            x: 1
            y: header.y + header.height
            width: header.width
            height: header.height * 5
            model: layerModel
            widthListlayer: header.widthList.length > 1 ? header.widthList[0] + header.widthList[1] : 0
            totalcontentwidth: header.totalW
            onScrollmoved: header.scrollxval = scrollpos >= 1 ? 0 : header.width / (1 - scrollpos) - header.width
            delegate: CusTableRowLS {
                dataObj: model.display
                widthList: header.widthList
                xList: header.xList
                roles: layerModel.headerRoles
                onCheckedChanged: layerModel.check(index, checked)
                onCellClicked: table.markCell(index, k, overlayShown)
            }
            onPressed: {
                doPress(mouseX, mouseY);
                table.selectedRowIndex = rowAt(mouseX, mouseY);
            }
            onRightPressed: {
                table.selectedRowIndex = rowAt(mouseX, mouseY);
                rowMenu.popup();
            }
            onReleased: doRelease()
            onPositionChanged: doPositionChanged(mouseX, mouseY)
        }
        Shape {
            visible: header.splitingIndex >= 1 && !header.isOut
            x: header.splitingIndex >= 1 ? header.cellX(header.splitingIndex + 1) - header.scrollxval : 0
            ShapePath {
                strokeColor: CusConfig.themeColor
                strokeWidth: 1
                strokeStyle: ShapePath.DashLine
                dashPattern: [4, 2]
                startX: 0
                startY: 0
                PathLine {
                    x: 0
                    y: frame.height
                }
            }
        }
    }

    Row {
        id: buttons
        y: frame.height + 8
        spacing: 8
        CusButton_Blue {
            width: 160
            text: "Insert before Selected"
            onClicked: table.insertBefore()
        }
        CusButton_Blue {
            width: 160
            text: "Insert after Selected"
            onClicked: table.insertAfter()
        }
        CusButton_Blue {
            width: 120
            text: "Select All"
            onClicked: layerModel.selectAll()
        }
        CusButton_Blue {
            width: 120
            text: "Deselect All"
            onClicked: layerModel.deselectAll()
        }
        CusButton_Blue {
            width: 120
            text: "Clear All"
            onClicked: {
                layerModel.clearAll();
                table.allocateSelectionBuffer();
            }
        }
    }

    // The menus' own look; a click outside the open menu only closes it (ZemraMenu).
    ZemraMenu {
        id: rowMenu
        objectName: "psTableMenu"
        property int row: -1
        onAboutToShow: row = table.selectedRowIndex
        delegate: ZemraMenuItem {
            implicitWidth: table.menuwidth
            implicitHeight: table.menuheight
        }
        Action {
            text: "Insert After"
            onTriggered: table.insertAfter()
        }
        Action {
            text: "Insert Before"
            onTriggered: table.insertBefore()
        }
        Action {
            text: "Remove Row"
            onTriggered: {
                if (rowMenu.row >= 0) {
                    layerModel.removeRow(rowMenu.row);
                    table.allocateSelectionBuffer();
                }
            }
        }
    }
}
