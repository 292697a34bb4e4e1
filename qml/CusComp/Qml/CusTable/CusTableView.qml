import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import CusComp 1.0

// The rows of a table over a QuickListModel. Mouse presses, drags and keys become selection
// calls on the model; the owner connects pressed, positionChanged and released to doPress,
// doPositionChanged and doRelease (or to its own handling).
ListView {
    id: view
    property int tableAreaX: CusTableConstant.column0Width
    property string noDataText: "No Data"
    property alias rectDraw: mouseLayer
    // The keyboard modifiers of the last left press, beside the keys tracked below.
    property int pressModifiers: Qt.NoModifier
    readonly property bool hasRows: model !== null && model !== undefined && model.visibledCount > 0
    readonly property bool verticalBarShown: contentHeight > height
    readonly property bool horizontalBarShown: contentWidth > width

    signal pressed(real mouseX, real mouseY)
    signal rightPressed(real mouseX, real mouseY)
    signal released()
    signal positionChanged(real mouseX, real mouseY)
    signal doubleClicked(real mouseX, real mouseY)

    focus: true
    clip: true
    interactive: false
    snapMode: ListView.SnapToItem
    highlightFollowsCurrentItem: false
    boundsBehavior: Flickable.StopAtBounds
    // A row is shown while its row object is: a parked delegate, kept for reuse, loops on that
    // binding when the view is hidden (a page switched away, a dialog closed).
    reuseItems: false
    cacheBuffer: 0

    // True when the rows do not fill the view and the point lies below the last row.
    function isOutRange(mouseY) {
        return contentHeight < height && mouseY + contentY >= contentHeight
    }
    function rowAt(mouseX, mouseY) {
        return indexAt(mouseX, mouseY + contentY)
    }
    function doPress(mouseX, mouseY) {
        if (!model)
            return
        var shift = keys.shiftHeld || (pressModifiers & Qt.ShiftModifier) !== 0
        var ctrl = keys.ctrlHeld || (pressModifiers & Qt.ControlModifier) !== 0
        model.doPress(rowAt(mouseX, mouseY), shift, ctrl, isOutRange(mouseY))
    }
    function doPositionChanged(mouseX, mouseY) {
        if (model)
            model.doMove(rowAt(mouseX, mouseY), isOutRange(mouseY))
    }
    function doRelease() {
        if (model)
            model.doRelease()
    }
    // Lays an editor item over the row under the point, from the table area to the right edge.
    function doUpdateInputGeo(input, mouseX, mouseY) {
        var row = rowAt(mouseX, mouseY)
        if (row < 0 || !input)
            return
        var item = itemAtIndex(row)
        if (!item)
            return
        var p = item.mapToItem(view, 0, 0)
        input.x = p.x
        input.y = p.y
        input.height = item.height
    }
    function scrollStep(direction) {
        if (!verticalBarShown)
            return
        if (direction > 0)
            vbar.decrease()
        else
            vbar.increase()
    }

    CusShortCutKeys { id: keys }

    Keys.onPressed: {
        keys.keyPressed(event)
        var ctrl = (event.modifiers & Qt.ControlModifier) !== 0
        if (event.key === Qt.Key_Escape) {
            if (model)
                model.deselectAll()
        } else if (event.key === Qt.Key_A && ctrl) {
            if (model)
                model.selectAll()
        } else if (event.key === Qt.Key_Home && ctrl) {
            positionViewAtBeginning()
        } else if (event.key === Qt.Key_End && ctrl) {
            positionViewAtEnd()
        } else if (event.key === Qt.Key_PageUp || event.key === Qt.Key_Up) {
            vbar.decrease()
        } else if (event.key === Qt.Key_PageDown || event.key === Qt.Key_Down) {
            vbar.increase()
        } else {
            return
        }
        event.accepted = true
    }
    Keys.onReleased: keys.keyReleased(event)

    T.ScrollBar.vertical: CusScrollBar {
        id: vbar
        objectName: "verticalBar"
        policy: view.verticalBarShown ? T.ScrollBar.AlwaysOn : T.ScrollBar.AlwaysOff
        stepSize: view.contentHeight > 0 ? view.height / view.contentHeight / 2 : 0
    }
    T.ScrollBar.horizontal: CusScrollBar {
        id: hbar
        objectName: "horizontalBar"
        policy: view.horizontalBarShown ? T.ScrollBar.AlwaysOn : T.ScrollBar.AlwaysOff
        stepSize: view.contentWidth > 0 ? view.width / view.contentWidth / 2 : 0
    }

    CusRectDraw {
        id: mouseLayer
        objectName: "mouseLayer"
        parent: view
        x: view.tableAreaX
        width: Math.max(0, view.width - view.tableAreaX - CusConfig.scrollBarSize)
        height: view.height
        z: 1
        onLeftPressed: {
            view.forceActiveFocus()
            view.pressModifiers = modifiers
            view.pressed(x + view.tableAreaX, y)
        }
        onRightPressed: view.rightPressed(x + view.tableAreaX, y)
        onLayerReleased: view.released()
        onMoved: view.positionChanged(x + view.tableAreaX, y)
        onLayerDoubleClicked: view.doubleClicked(x + view.tableAreaX, y)
        onWheelStep: view.scrollStep(direction)
    }

    BasicText {
        objectName: "noData"
        parent: view
        anchors.horizontalCenter: parent.horizontalCenter
        y: 10
        width: Math.min(implicitWidth, view.width - 16)
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        text: view.noDataText
        visible: !view.hasRows
    }
}
