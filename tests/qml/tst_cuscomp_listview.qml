import QtQuick 2.15
import QtTest 1.15
import CusComp 1.0
import ZemraTest 1.0

// CusListView turns presses, drags and keys into the selection calls of its model.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: listComponent
        CusListView {
            width: 200
            height: 160
            model: TestTableModel { }
            delegate: Rectangle {
                width: 190
                height: 16
                color: model.display.isSelected ? "steelblue" : "white"
            }
            onPressed: doPress(mouseX, mouseY)
            onPositionChanged: doPositionChanged(mouseX, mouseY)
            onReleased: doRelease()
        }
    }

    TestCase {
        name: "CusCompListView"
        when: windowShown

        function selected(list) {
            const rows = []
            for (let i = 0; i < list.count; ++i)
                if (list.model.isSelected(i))
                    rows.push(i)
            return rows
        }

        function test_pressDragAndKeysSelect() {
            const list = createTemporaryObject(listComponent, root)
            list.model.fill(5)
            tryCompare(list, "count", 5)
            compare(list.shownCount, 5)

            mouseClick(list, 20, 16 * 2 + 8)
            compare(selected(list), [2])
            mouseClick(list, 20, 16 * 4 + 8, Qt.LeftButton, Qt.ControlModifier)
            compare(selected(list), [2, 4], "Ctrl adds a row")
            mouseClick(list, 20, 8, Qt.LeftButton, Qt.ShiftModifier)
            compare(selected(list), [0, 1, 2, 3, 4], "Shift selects up to the row pressed last")

            mousePress(list, 20, 16 + 8)
            mouseMove(list, 20, 16 * 3 + 8)
            mouseRelease(list, 20, 16 * 3 + 8)
            compare(selected(list), [1, 2, 3], "a drag selects the rows it passes")

            keyClick(Qt.Key_Escape)
            compare(selected(list), [])
            keyClick(Qt.Key_A, Qt.ControlModifier)
            compare(selected(list), [0, 1, 2, 3, 4])

            mouseClick(list, 20, 150)
            compare(selected(list), [], "a press below the last row clears the selection")
        }

        function test_noDataWhenEmpty() {
            const list = createTemporaryObject(listComponent, root)
            compare(list.shownCount, 0)
            let label = null
            for (let i = 0; i < list.children.length; ++i)
                if (list.children[i].text === "No Data")
                    label = list.children[i]
            verify(label && label.visible, "No Data is shown")
            list.model.fill(2)
            tryVerify(() => !label.visible)
        }
    }
}
