import QtQuick 2.15
import CusComp 1.0

// The header row of a table: a check-all cell, then one cell per role. A click on a cell sorts
// the model by its role; the handle at a cell's left edge resizes the column left of it.
Item {
    id: header
    property var dataObj: null
    property var headerNames: []
    property var headerRoles: dataObj ? dataObj.headerRoles : []
    property var widthList: []
    property var xList: []
    property real totalW: 0
    property real visualWidth: width
    property int splitingIndex: -1
    property bool isOut: false
    property bool needSort: true
    // The owner's layout of the columns: a function that assigns widthList.
    property var updateWidthList: function() {}
    property alias headerCheckBox: checkCell

    height: CusConfig.fixedHeight
    clip: true

    function inRange(v, min, max) {
        return v >= min && v <= max
    }
    function validWidth(w) {
        return inRange(w, CusTableConstant.minWidth, CusTableConstant.maxWidth)
    }
    // Left edges as running sums of the widths, with the total as the last entry. When the
    // columns do not fill visualWidth, the last one takes the rest (in place, unannounced).
    function updateXList() {
        var xs = [0]
        var sum = 0
        for (var i = 0; i < widthList.length; ++i) {
            sum += widthList[i]
            xs.push(sum)
        }
        if (widthList.length > 0 && sum < visualWidth) {
            widthList[widthList.length - 1] += visualWidth - sum
            xs[xs.length - 1] = visualWidth
        }
        totalW = Math.max(sum, visualWidth)
        xList = xs
    }
    function relayout() {
        if (typeof updateWidthList === "function")
            updateWidthList()
        updateXList()
    }
    // The handle at the left edge of column `column` (widthList index) moved by xOffset.
    function resizeColumn(column, xOffset) {
        var w = widthList[column - 1] + xOffset
        if (!validWidth(w)) {
            isOut = true
            return
        }
        var list = widthList.slice()
        list[column - 1] = w
        widthList = list
        isOut = false
    }
    function sortBy(role) {
        if (!dataObj)
            return
        if (dataObj.sortRole !== role)
            dataObj.sortRole = role
        else
            dataObj.sortOrder = dataObj.sortOrder === Qt.AscendingOrder ? Qt.DescendingOrder
                                                                        : Qt.AscendingOrder
        dataObj.sortByRole()
    }
    function cellX(c) { return xList.length > c ? xList[c] : 0 }
    function cellWidth(c) { return xList.length > c && widthList.length > c ? widthList[c] : 0 }

    onVisualWidthChanged: relayout()
    onWidthListChanged: updateXList()
    Component.onCompleted: relayout()

    Rectangle {
        id: checkCell
        objectName: "checkCell"
        x: 0
        width: header.cellWidth(0)
        height: header.height
        visible: width > 0
        color: CusConfig.controlColor
        property alias checkBox: checkAll
        CusCheckBox {
            id: checkAll
            objectName: "checkAll"
            x: 6
            width: 20
            height: parent.height
            onToggled: if (header.dataObj) header.dataObj.setAllChecked(checked)
        }
        Connections {
            target: header.dataObj
            ignoreUnknownSignals: true
            function onAllCheckedChanged(allChecked) { checkAll.checked = allChecked }
        }
    }

    Repeater {
        model: header.headerRoles
        Rectangle {
            id: cell
            readonly property int column: index + 1
            readonly property string role: modelData
            readonly property bool sorted: header.dataObj !== null && header.dataObj.sortRole === role
            objectName: "headerCell_" + role
            x: header.cellX(column)
            width: header.cellWidth(column)
            height: header.height
            color: CusConfig.controlColor

            BasicText {
                anchors.fill: parent
                text: "  " + (header.headerNames.length > index ? header.headerNames[index] : cell.role)
                horizontalAlignment: Text.AlignLeft
                color: CusConfig.textColor_pressed
            }
            MouseArea {
                id: sortArea
                objectName: "sortArea"
                x: 4
                width: Math.max(0, parent.width - 4)
                height: parent.height
                hoverEnabled: true
                enabled: header.needSort
                onClicked: header.sortBy(cell.role)
            }
            CusImageOverlay {
                objectName: "sortArrow"
                visible: cell.sorted
                anchors.horizontalCenter: parent.horizontalCenter
                y: 1
                width: 8
                height: 8
                source: CusConfig.imagePathPrefix + (header.dataObj && header.dataObj.sortOrder === Qt.AscendingOrder
                                                     ? "Table_Asc" : "Table_Desc")
                        + (sortArea.containsMouse ? "_Hovered.png" : ".png")
                color: sortArea.containsMouse ? CusConfig.imageColor_hovered : CusConfig.imageColor
            }
            Rectangle {
                objectName: "edgeLine"
                x: 0
                y: 2
                width: 1
                height: parent.height - 4
                color: handle.containsMouse || handle.pressed ? CusConfig.controlBorderColor_pressed
                                                              : CusConfig.controlBorderColor
            }
            MoveArea {
                id: handle
                objectName: "resizeHandle"
                x: 0
                width: 4
                height: parent.height
                visible: index > 0
                enabled: index > 0
                onPressed: header.splitingIndex = index
                onReleased: header.splitingIndex = -1
                onCanceled: header.splitingIndex = -1
                onMove: header.resizeColumn(cell.column, xOffset)
            }
        }
    }
}
