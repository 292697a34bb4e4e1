import QtQuick 2.15
import CusComp 1.0

// The header of the older layer table: every cell drawn scrollxval further left, bold centred
// texts on blue (entry 0 of headerNames over the check column), no sorting, 2 px handles. The
// left edges are recomputed on completion and when visualWidth changes.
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
    property bool needSort: false
    property var updateWidthList: function() {}
    property real scrollxval: 0
    property alias headerCheckBox: checkCell

    height: CusConfig.fixedHeight
    clip: true

    function inRange(v, min, max) {
        return v >= min && v <= max
    }
    function validWidth(w) {
        return inRange(w, CusTableConstant.minWidth, CusTableConstant.maxWidth)
    }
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
    function cellX(c) { return xList.length > c ? xList[c] : 0 }
    function cellWidth(c) { return widthList.length > c ? widthList[c] : 0 }

    onVisualWidthChanged: relayout()
    Component.onCompleted: relayout()

    Rectangle {
        id: checkCell
        objectName: "checkCell"
        x: header.cellX(0) - header.scrollxval
        width: header.cellWidth(0)
        height: header.height
        color: "blue"
        BasicText {
            anchors.fill: parent
            text: header.headerNames.length > 0 ? header.headerNames[0] : ""
            font.bold: true
        }
    }
    Repeater {
        model: header.headerRoles
        Rectangle {
            id: cell
            readonly property int column: index + 1
            objectName: "headerCell_" + modelData
            x: header.cellX(column) - header.scrollxval
            width: header.cellWidth(column)
            height: header.height
            color: "blue"
            BasicText {
                anchors.fill: parent
                text: header.headerNames.length > index + 1 ? header.headerNames[index + 1] : ""
                font.bold: true
            }
            MoveArea {
                x: 0
                width: 2
                height: parent.height
                visible: index > 0
                enabled: index > 0
                onPressed: header.splitingIndex = index
                onReleased: header.splitingIndex = -1
                onCanceled: header.splitingIndex = -1
                onMove: {
                    var w = header.widthList[cell.column - 1] + xOffset
                    if (!header.validWidth(w)) {
                        header.isOut = true
                        return
                    }
                    var list = header.widthList.slice()
                    list[cell.column - 1] = w
                    header.widthList = list
                    header.isOut = false
                }
            }
        }
    }
}
