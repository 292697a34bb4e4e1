import QtQuick 2.15
import QtQuick.Window 2.15
import CusComp 1.0

// A row of the older layer table: a check box, the first role's value, then one toggle button
// per further role; a click on a button marks it and emits cellClicked.
Rectangle {
    id: row
    property var dataObj: null
    property var widthList: []
    property var xList: []
    property var roles: []
    property color textColor: CusConfig.textColor
    property int contentrowtotal: 0
    property int contentrowindex: 0

    signal checkedChanged(bool checked)
    signal cellClicked(int k, bool overlayShown)

    readonly property bool rowVisible: dataObj ? dataObj.isVisible : false
    width: Screen.width * 0.4
    visible: rowVisible
    height: rowVisible ? CusConfig.fixedHeight : 0
    color: !dataObj ? CusConfig.controlColor
         : dataObj.isSelected ? CusConfig.controlColor_pressed
         : dataObj.isAlternate ? CusConfig.controlColor : Qt.lighter(CusConfig.controlColor, 1.1)

    function cellX(c) { return xList.length > c ? xList[c] : 0 }
    function cellWidth(c) { return xList.length > c && widthList.length > c ? widthList[c] : 0 }
    function valueOf(role) {
        var value = dataObj && role !== undefined ? dataObj[role] : undefined
        return value === undefined || value === null ? "" : "" + value
    }

    // The box follows the row object's isChecked; a user's click is reported, not written back.
    function syncCheck() {
        check.checked = dataObj ? dataObj.isChecked : false
    }
    onDataObjChanged: syncCheck()
    Component.onCompleted: syncCheck()
    Connections {
        target: row.dataObj
        ignoreUnknownSignals: true
        function onIsCheckedChanged() { row.syncCheck() }
    }

    CusCheckBox {
        id: check
        objectName: "rowCheck"
        x: 6
        width: 20
        height: row.height
        onToggled: row.checkedChanged(checked)
    }
    BasicText {
        x: row.cellX(1)
        width: row.cellWidth(1)
        height: row.height
        text: row.roles.length > 0 ? row.valueOf(row.roles[0]) : ""
        color: row.textColor
    }
    Repeater {
        model: Math.max(0, row.roles.length - 1)
        CusButton {
            id: cellButton
            property bool marked: false
            objectName: "cellButton_" + index
            x: row.cellX(index + 2)
            width: row.cellWidth(index + 2)
            height: row.height
            text: row.valueOf(row.roles[index + 1])
            onClicked: {
                marked = !marked
                row.cellClicked(index, marked)
            }
            Rectangle {
                anchors.fill: parent
                color: "#38a9e4"
                opacity: 0.3
                visible: cellButton.marked
            }
        }
    }
}
