import QtQuick 2.15
import CusComp 1.0

// One row of a table: a label per role at the header's column positions. A row whose object
// is not visible takes no height. The cells of `wrapRoles` show their whole text on as many
// lines as it takes, and the row grows to hold them; the other cells keep one line.
Rectangle {
    id: row
    property var dataObj: null
    property var widthList: []
    property var xList: []
    property var roles: []
    property var wrapRoles: []
    property color textColor: CusConfig.textColor

    readonly property bool rowVisible: dataObj ? dataObj.isVisible : false
    // The height the wrapped cells' text takes (0 without such cells).
    readonly property real wrappedHeight: {
        var h = 0
        for (var i = 0; i < cells.count; ++i) {
            var cell = cells.itemAt(i)
            if (cell && cell.wraps && cell.item)
                h = Math.max(h, cell.item.implicitHeight)
        }
        return h
    }
    visible: rowVisible
    height: rowVisible ? Math.max(CusConfig.fixedHeight, wrappedHeight > 0 ? wrappedHeight + 8 : 0) : 0
    color: !dataObj ? CusConfig.controlColor
         : dataObj.isSelected ? CusConfig.controlColor_pressed
         : dataObj.isAlternate ? CusConfig.controlColor : Qt.lighter(CusConfig.controlColor, 1.1)

    // A column's geometry: xList is reassigned after every width change (the last column may
    // have been widened in place), so both are read from it.
    function cellX(i) { return xList.length > i + 1 ? xList[i + 1] : 0 }
    function cellWidth(i) { return xList.length > i + 1 && widthList.length > i + 1 ? widthList[i + 1] : 0 }

    Repeater {
        id: cells
        model: row.roles
        Loader {
            id: cell
            readonly property bool wraps: row.wrapRoles.indexOf(modelData) >= 0
            x: row.cellX(index)
            width: row.cellWidth(index)
            height: row.height
            active: row.rowVisible
            sourceComponent: BasicText {
                // Two spaces before the value; a wrapped cell indents all its lines as much.
                text: {
                    var value = row.dataObj ? row.dataObj[modelData] : undefined
                    return (cell.wraps ? "" : "  ") + (value === undefined || value === null ? "" : value)
                }
                leftPadding: cell.wraps ? font.pixelSize * 0.5 : 0
                rightPadding: cell.wraps ? 4 : 0
                horizontalAlignment: Text.AlignLeft
                wrapMode: cell.wraps ? Text.Wrap : Text.NoWrap
                elide: cell.wraps ? Text.ElideNone : Text.ElideRight
                color: row.textColor
                // A cell shows its value as it is stored, markup and all.
                textFormat: Text.PlainText
            }
        }
    }
}
