import QtQuick 2.15
import QtTest 1.15
import CusComp 1.0
import ZemraTest 1.0

// The table family over an in-memory QuickListModel (offscreen screen 800x600: row height 16,
// check column 16, column widths 64 to 320).
Item {
    id: root
    width: 800
    height: 600

TestCase {
    id: testCase
    name: "CusTable"
    when: windowShown

    Component {
        id: tableComponent
        Item {
            id: table
            property alias model: model
            property alias header: header
            property alias view: view
            width: 640
            height: 400
            TestTableModel { id: model }
            CusTableHeader {
                id: header
                width: parent.width
                dataObj: model
                headerNames: ["Name", "Kind", "Size"]
                updateWidthList: function() {
                    var w = (visualWidth - CusTableConstant.column0Width) / 4
                    widthList = [CusTableConstant.column0Width, w * 2, w, w]
                }
            }
            CusTableView {
                id: view
                y: header.height
                width: parent.width
                height: parent.height - header.height
                model: model
                contentWidth: header.totalW
                delegate: CusTableRow {
                    width: header.totalW
                    dataObj: model.display
                    widthList: header.widthList
                    xList: header.xList
                    roles: header.headerRoles
                }
                onPressed: doPress(mouseX, mouseY)
                onPositionChanged: doPositionChanged(mouseX, mouseY)
                onReleased: doRelease()
            }
        }
    }

    Component {
        id: layerTableComponent
        Item {
            property alias model: layerModel
            property alias header: lsHeader
            property alias view: lsView
            property var clicks: []
            property var checks: []
            width: 400
            height: 200
            TestTableModel { id: layerModel }
            CusTableHeaderLS {
                id: lsHeader
                width: parent.width
                dataObj: layerModel
                scrollxval: lsView.contentX
                headerNames: ["", "Layer", "Regular pad", "Thermal pad"]
                updateWidthList: function() { widthList = [40, 120, 120, 120] }
            }
            CusTableViewLS {
                id: lsView
                y: lsHeader.height
                width: parent.width
                height: parent.height - lsHeader.height
                model: layerModel
                totalcontentwidth: lsHeader.totalW
                delegate: CusTableRowLS {
                    dataObj: model.display
                    widthList: lsHeader.widthList
                    xList: lsHeader.xList
                    roles: layerModel.headerRoles
                    onCellClicked: clicks.push([k, overlayShown])
                    onCheckedChanged: {
                        checks.push(checked)
                        layerModel.check(index, checked)
                    }
                }
            }
        }
    }

    // A bare list over the same model whose delegates read the row through model.display in
    // every binding, as a quick table in a dialog may.
    Component {
        id: bareListComponent
        ListView {
            width: 100
            height: 400
            delegate: Rectangle {
                width: 100
                height: 16
                color: model.display.isAlternate ? "gray" : "white"
                visible: model.display.isVisible
            }
        }
    }

    function makeTable(rows) {
        var table = createTemporaryObject(tableComponent, root)
        verify(table)
        if (typeof rows === "number")
            table.model.fill(rows)
        else if (rows)
            table.model.setRows(rows)
        waitForRendering(table)
        return table
    }
    function names(model) {
        var out = []
        for (var i = 0; i < model.visibledCount; ++i)
            out.push(model.text(i, "Name"))
        return out
    }
    function selected(model) {
        var out = []
        for (var i = 0; i < model.visibledCount; ++i)
            if (model.isSelected(i))
                out.push(i)
        return out
    }
    function rowY(row) {
        return row * CusConfig.fixedHeight + CusConfig.fixedHeight / 2
    }
    // As a user clicks: the pointer comes first (a bare click leaves the hover state behind).
    function clickAt(item, x, y) {
        mouseMove(item, x, y)
        mouseClick(item, x, y)
    }
    function headerCell(table, role) {
        return findChild(table.header, "headerCell_" + role)
    }

    function test_headerLayout() {
        var table = makeTable(10)
        var h = table.header
        compare(h.height, CusConfig.fixedHeight)
        compare(h.widthList.length, 4)
        compare(h.xList[0], 0)
        for (var i = 1; i < 4; ++i)
            compare(h.xList[i], h.xList[i - 1] + h.widthList[i - 1])
        compare(h.totalW, 640)
        // Columns narrower than the header: the last one takes the rest, without a notice.
        h.updateWidthList = function() { h.widthList = [0, 100, 100, 100] }
        h.visualWidth = 500
        compare(h.widthList[3], 300)
        compare(h.xList[3], 200)
        compare(h.totalW, 500)
        // Wider: nothing widened, the total is the sum.
        h.widthList = [0, 300, 300, 300]
        compare(h.totalW, 900)
        compare(h.widthList[3], 300)
        compare(headerCell(table, "Kind").x, 300)
    }

    function test_sortCycle() {
        var table = makeTable([["b", "Via", "30"], ["c", "SMD", "10"], ["a", "Through", "20"]])
        var m = table.model
        var nameCell = headerCell(table, "Name")
        var kindCell = headerCell(table, "Kind")
        var arrow = findChild(nameCell, "sortArrow")
        verify(!arrow.visible)

        clickAt(nameCell, 20, nameCell.height / 2)
        compare(m.sortRole, "Name")
        compare(m.sortOrder, Qt.AscendingOrder) // a new role keeps the order
        compare(names(m), ["a", "b", "c"])
        verify(arrow.visible)
        mouseMove(table, 0, 300) // off the cell: the plain arrow
        tryVerify(function() { return String(arrow.source).indexOf("Table_Asc.png") > 0 })

        clickAt(nameCell, 20, nameCell.height / 2)
        compare(m.sortOrder, Qt.DescendingOrder) // the same role flips
        compare(names(m), ["c", "b", "a"])
        tryVerify(function() { return String(arrow.source).indexOf("Table_Desc_Hovered.png") > 0 })
        mouseMove(table, 0, 300)
        tryVerify(function() { return String(arrow.source).indexOf("Table_Desc.png") > 0 })

        clickAt(nameCell, 20, nameCell.height / 2)
        compare(m.sortOrder, Qt.AscendingOrder)
        compare(names(m), ["a", "b", "c"])
        clickAt(nameCell, 20, nameCell.height / 2)

        clickAt(kindCell, 20, kindCell.height / 2)
        compare(m.sortRole, "Kind")
        compare(m.sortOrder, Qt.DescendingOrder) // kept from the last click
        compare(m.text(0, "Kind"), "Via")
        compare(m.text(2, "Kind"), "SMD")
        verify(!arrow.visible)
        verify(findChild(kindCell, "sortArrow").visible)

        // The first 4 px of a cell belong to the resize handle, not to sorting.
        var calls = m.sortCalls
        clickAt(kindCell, 2, kindCell.height / 2)
        compare(m.sortCalls, calls)
        // needSort off: clicks do nothing.
        table.header.needSort = false
        clickAt(nameCell, 20, nameCell.height / 2)
        compare(m.sortCalls, calls)
        compare(m.sortRole, "Kind")
    }

    function test_columnResizeBounds() {
        var table = makeTable(5)
        var h = table.header
        var kindCell = headerCell(table, "Kind")
        var handle = findChild(kindCell, "resizeHandle")
        verify(handle.visible)
        verify(!findChild(headerCell(table, "Name"), "resizeHandle").visible) // the first has none
        var start = h.widthList[1]
        compare(start, 312)

        mousePress(handle, 2, 5)
        compare(h.splitingIndex, 1)
        mouseMove(handle, 2 + 8, 5) // 320: the upper bound itself is valid
        compare(h.widthList[1], 320)
        verify(!h.isOut)
        mouseMove(handle, 2 + 1, 5) // 321: refused
        compare(h.widthList[1], 320)
        verify(h.isOut)
        compare(kindCell.x, h.xList[2])
        mouseMove(handle, 2 - 100, 5) // back inside
        compare(h.widthList[1], 220)
        verify(!h.isOut)
        compare(kindCell.x, CusTableConstant.column0Width + 220)
        mouseMove(handle, 2 - 200, 5) // 20 px: below the lower bound, stays at the last valid
        compare(h.widthList[1], 220)
        verify(h.isOut)
        mouseMove(handle, 2 - 156, 5) // 64: the lower bound itself is valid again
        compare(h.widthList[1], 64)
        verify(!h.isOut)
        mouseRelease(handle, 2 - 156, 5)
        compare(h.splitingIndex, -1)
        // The rows follow the header.
        var row = table.view.itemAtIndex(0)
        compare(row.xList[2], h.xList[2])
    }

    function test_noData() {
        var table = makeTable(0)
        var noData = findChild(table.view, "noData")
        verify(noData.visible)
        compare(noData.text, "No Data")
        verify(!findChild(table.view, "verticalBar").visible)
        table.model.fill(3)
        verify(!noData.visible)
        verify(!findChild(table.view, "verticalBar").visible) // three rows fit
        table.model.fill(100)
        tryVerify(function() { return findChild(table.view, "verticalBar").visible })
        table.model.clearRows()
        verify(noData.visible)
        table.view.noDataText = "Nothing here"
        compare(noData.text, "Nothing here")
    }

    function test_selectionByMouse() {
        var table = makeTable(8)
        var m = table.model
        var view = table.view
        var x = 100
        mouseClick(view, x, rowY(2))
        compare(selected(m), [2])
        verify(view.activeFocus)
        mouseClick(view, x, rowY(5), Qt.LeftButton, Qt.ShiftModifier)
        compare(selected(m), [2, 3, 4, 5])
        mouseClick(view, x, rowY(3), Qt.LeftButton, Qt.ControlModifier)
        compare(selected(m), [2, 4, 5])
        mouseClick(view, x, rowY(7), Qt.LeftButton, Qt.ControlModifier)
        compare(selected(m), [2, 4, 5, 7])
        // A drag selects from the press to the pointer.
        mousePress(view, x, rowY(1))
        mouseMove(view, x, rowY(4))
        compare(selected(m), [1, 2, 3, 4])
        mouseRelease(view, x, rowY(4))
        mouseMove(view, x, rowY(6))
        compare(selected(m), [1, 2, 3, 4])
        // A press left of the table area (the check column) is not a row press.
        mouseClick(view, 5, rowY(6))
        compare(selected(m), [1, 2, 3, 4])
    }

    function test_pressBelowTheLastRow() {
        var table = makeTable(4)
        var m = table.model
        var view = table.view
        verify(view.contentHeight < view.height)
        var below = 4 * CusConfig.fixedHeight + 40
        compare(view.rowAt(100, below), -1)
        verify(view.isOutRange(below))
        verify(!view.isOutRange(rowY(3)))
        mouseClick(view, 100, rowY(1))
        compare(selected(m), [1])
        // Shift: from the anchor to the last row.
        mouseClick(view, 100, below, Qt.LeftButton, Qt.ShiftModifier)
        compare(selected(m), [1, 2, 3])
        // Alone: deselects every row.
        mouseClick(view, 100, below)
        compare(selected(m), [])
        // A full table has no space below its rows.
        m.fill(200)
        verify(!view.isOutRange(view.height - 2))
    }

    function test_keys() {
        var table = makeTable(300)
        var m = table.model
        var view = table.view
        mouseClick(view, 100, rowY(0))
        keyClick(Qt.Key_A, Qt.ControlModifier)
        compare(m.selectedCount, 300)
        keyClick(Qt.Key_Escape)
        compare(m.selectedCount, 0)
        compare(view.contentY, 0)
        keyClick(Qt.Key_PageDown)
        verify(view.contentY > 0)
        var step = view.contentY
        // Half a page.
        verify(Math.abs(step - view.height / 2) <= CusConfig.fixedHeight, "step " + step)
        keyClick(Qt.Key_Up)
        compare(view.contentY, 0)
        keyClick(Qt.Key_End, Qt.ControlModifier)
        tryVerify(function() { return view.contentY + view.height >= view.contentHeight - 1 })
        keyClick(Qt.Key_Home, Qt.ControlModifier)
        tryCompare(view, "contentY", 0)
    }

    function test_wheelScrollsOnlyWithTheBar() {
        var table = makeTable(5)
        var view = table.view
        mouseWheel(view, 100, 40, 0, -120)
        compare(view.contentY, 0)
        table.model.fill(300)
        mouseWheel(view, 100, 40, 0, -120)
        verify(view.contentY > 0)
        var y = view.contentY
        mouseWheel(view, 100, 40, 0, 120)
        verify(view.contentY < y)
    }

    function test_rowLook() {
        var table = makeTable(4)
        var m = table.model
        var view = table.view
        var r0 = view.itemAtIndex(0)
        var r1 = view.itemAtIndex(1)
        verify(Qt.colorEqual(r0.color, Qt.lighter(CusConfig.controlColor, 1.1)))
        verify(Qt.colorEqual(r1.color, CusConfig.controlColor))
        mouseClick(view, 100, rowY(1))
        verify(Qt.colorEqual(r1.color, CusConfig.controlColor_pressed))
        // Labels are made with their row (a row destroyed by a reset leaves nothing half-made):
        // two spaces and the value.
        verify(r0.children.length >= 3 && r0.children[0].item !== null)
        compare(r0.children[0].item.text, "  PAD00000")
        compare(r0.children[0].x, table.header.xList[1])
        // A hidden row takes no height.
        m.setRowVisible(1, false)
        compare(r1.height, 0)
        verify(!r1.visible)
        tryCompare(view.itemAtIndex(2), "y", CusConfig.fixedHeight)
    }

    function test_checkAll() {
        var table = makeTable(3)
        var m = table.model
        var box = findChild(table.header, "checkAll")
        verify(box.visible)
        mouseClick(box)
        verify(m.allChecked)
        compare(m.checkedCount, 3)
        // The model's state comes back into the box, without calling the model again.
        m.setAllChecked(false)
        verify(!box.checked)
        compare(m.checkedCount, 0)
    }

    function test_rubberBand() {
        var table = makeTable(10)
        var band = findChild(table.view, "rubberBand")
        verify(!band.visible)
        mousePress(table.view, 100, rowY(1))
        mouseMove(table.view, 160, rowY(4))
        verify(band.visible)
        compare(band.x, 100 - table.view.tableAreaX)
        compare(band.width, 60)
        compare(band.height, rowY(4) - rowY(1))
        // Clamped to the layer.
        mouseMove(table.view, 100, table.view.height + 50)
        compare(band.y + band.height, table.view.height)
        mouseRelease(table.view, 100, table.view.height + 50)
        verify(!band.visible)
    }

    function test_layerTable() {
        var table = createTemporaryObject(layerTableComponent, root)
        table.model.setRows([["TOP", "Pad 1", "Thermal 1"], ["BOTTOM", "Pad 2", "Thermal 2"]])
        waitForRendering(table)
        var h = table.header
        // The texts: entry 0 over the check column, entry i + 1 over role i.
        compare(findChild(h, "headerCell_Kind").children[0].text, "Regular pad")
        compare(h.xList[1], 40)
        compare(h.totalW, 400) // the last column took the rest
        compare(table.view.tableAreaX, 0)
        verify(table.view.interactive)
        verify(findChild(table.view, "verticalBar").visible) // always shown
        var row = table.view.itemAtIndex(0)
        var check = findChild(row, "rowCheck")
        mouseClick(check, 5, check.height / 2)
        compare(table.checks, [true])
        verify(table.model.data(0).isChecked)
        // The row object's state comes into the box without a call back.
        table.model.setAllChecked(false)
        verify(!check.checked)
        compare(table.checks, [true])

        var cell = findChild(row, "cellButton_1")
        compare(cell.text, "Thermal 1")
        mouseClick(cell)
        mouseClick(cell)
        compare(table.clicks, [[1, true], [1, false]])

        // The header follows the horizontal offset.
        table.view.contentX = 30
        compare(findChild(h, "headerCell_Name").x, 40 - 30)
    }

    // A search that shortens the list sends no row signal while the views still hold delegates
    // for the old rows: neither the table nor a list that reads model.display directly warns.
    function test_searchDoesNotWarn_data() {
        return [
            { tag: "shorter", key: "keep" },
            { tag: "empty", key: "none of these" },
            { tag: "back", key: "" }
        ]
    }
    function test_searchDoesNotWarn(data) {
        var rows = [["keep 0"]]
        for (var i = 1; i < 16; ++i)
            rows.push(["drop " + i])
        for (i = 16; i < 20; ++i)
            rows.push(["keep " + i])
        var table = makeTable(rows)
        var bare = createTemporaryObject(bareListComponent, root, { model: table.model, x: 660 })
        waitForRendering(bare)
        table.model.search("keep")
        table.model.search(data.key)
        waitForRendering(table)
        compare(table.model.visibledCount, data.key === "keep" ? 5 : data.key === "" ? 20 : 0)
        compare(table.view.count, table.model.visibledCount)
        if (data.key === "keep") {
            verify(table.model.data(1).isAlternate)
            verify(Qt.colorEqual(table.view.itemAtIndex(1).color, CusConfig.controlColor))
        }
    }
}
}
