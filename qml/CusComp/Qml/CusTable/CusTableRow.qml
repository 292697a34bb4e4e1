import QtQuick 2.15
import CusComp 1.0

// One row of a table: a label per role at the header's column positions. A row whose object
// is not visible takes no height.
Rectangle {
    id: row
    property var dataObj: null
    property var widthList: []
    property var xList: []
    property var roles: []
    property color textColor: CusConfig.textColor

    readonly property bool rowVisible: dataObj ? dataObj.isVisible : false
    visible: rowVisible
    height: rowVisible ? CusConfig.fixedHeight : 0
    color: !dataObj ? CusConfig.controlColor
         : dataObj.isSelected ? CusConfig.controlColor_pressed
         : dataObj.isAlternate ? CusConfig.controlColor : Qt.lighter(CusConfig.controlColor, 1.1)

    // A column's geometry: xList is reassigned after every width change (the last column may
    // have been widened in place), so both are read from it.
    function cellX(i) { return xList.length > i + 1 ? xList[i + 1] : 0 }
    function cellWidth(i) { return xList.length > i + 1 && widthList.length > i + 1 ? widthList[i + 1] : 0 }

    Repeater {
        model: row.roles
        Loader {
            x: row.cellX(index)
            width: row.cellWidth(index)
            height: row.height
            active: row.rowVisible
            sourceComponent: BasicText {
                text: {
                    var value = row.dataObj ? row.dataObj[modelData] : undefined
                    return "  " + (value === undefined || value === null ? "" : value)
                }
                horizontalAlignment: Text.AlignLeft
                color: row.textColor
                // A cell shows its value as it is stored, markup and all.
                textFormat: Text.PlainText
            }
        }
    }
}
