import QtQuick 2.15
import QtQuick.Window 2.15
import CusComp 1.0
import vexo.zemra.padlib 1.0

// The searchable list of the project's pads. A press chooses a pad (sendPadName,
// padSingleClicked), a double-click opens it for editing (padDoubleClicked).
Item {
    id: padTable
    objectName: "padTable"

    property alias model: padModel
    property alias view: padView
    property alias searchField: search
    property int pressedRow: -1

    signal sendPadName(string padname)
    signal padSingleClicked(string padName)
    signal padDoubleClicked(string padName)

    width: Screen.width * 0.156
    height: Screen.height * 0.277

    function changePadTableModel() {
        padModel.clearAll();
        padModel.initData();
    }
    function nameAt(row) {
        var obj = padModel.data(row);
        return obj ? obj[padModel.headerRoles[0]] : "";
    }

    PadTableModel {
        id: padModel
    }
    Component.onCompleted: padModel.initData()

    CusTextField_Search {
        id: search
        objectName: "padSearchField"
        width: parent.width
        placeholderText: "Search"
        onTextChanged: padModel.search(text)
    }

    Rectangle {
        y: Screen.height * 0.046
        width: parent.width
        height: parent.height - y - 40
        color: CusConfig.backgroundColor
        border.color: CusConfig.controlBorderColor

        CusTableHeader {
            id: header
            x: 1
            width: parent.width - 2
            height: Screen.height * 0.027
            dataObj: padModel
            needSort: false
            headerNames: ["Pad Name", "Description", "Type"]
            updateWidthList: function () {
                widthList = [0, visualWidth];
            }
        }
        CusTableView {
            id: padView
            objectName: "padView"
            x: 1
            y: header.height
            width: parent.width - 2
            height: parent.height - header.height - 1
            tableAreaX: 0
            // A search hides rows while the view lays them out: rows are not recycled meanwhile.
            reuseItems: false
            model: padModel
            delegate: CusTableRow {
                width: header.totalW
                dataObj: model.display
                widthList: header.widthList
                xList: header.xList
                roles: header.headerRoles
            }
            onPressed: {
                doPress(mouseX, mouseY);
                var row = rowAt(mouseX, mouseY);
                padTable.pressedRow = row;
                var name = row >= 0 ? padTable.nameAt(row) : "";
                if (name !== "" && name !== undefined) {
                    padTable.sendPadName(name);
                    padTable.padSingleClicked(name);
                }
            }
            onReleased: doRelease()
            onPositionChanged: doPositionChanged(mouseX, mouseY)
            onDoubleClicked: {
                if (padTable.pressedRow >= 0)
                    padTable.padDoubleClicked(padTable.nameAt(padTable.pressedRow));
            }
        }
    }
}
