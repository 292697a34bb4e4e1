import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import CusComp 1.0
import vexo.zemra.tree 1.0
import "Menu"

// A tree view over a TreeModel (`model`). The expanded part of the tree is a flat list of rows
// (TreeRowsModel) drawn by a list view, so only the rows in view exist as items, whatever the
// size of the tree. Every node starts expanded.
Item {
    id: view

    enum Handle {
        Triangle,
        TriangleSmall,
        TriangleOutline,
        TriangleSmallOutline,
        Chevron,
        Arrow
    }

    property var model: null

    // The chosen node: its index in `model` (null when none) and its four values.
    readonly property var currentIndex: selectedRow >= 0 ? rows.sourceIndex(selectedRow) : null
    readonly property var currentItem: selectedRow >= 0 ? list.itemAtIndex(selectedRow) : null
    property string currentData: ""
    property int currentId: 0
    property int currentItemTypeId: 0
    property int currentDepth: 0
    // The chosen row of the flat list, -1 when none (or the node is hidden under a collapsed one).
    property int selectedRow: -1
    property int hoveredRow: -1

    property Component handle: defaultHandle
    property Component contentItem: null
    property Component highlight: defaultHighlight

    property bool selectionEnabled: true
    property bool hoverEnabled: true
    property color color: "white"
    property color handleColor: color
    property color hoverColor: "#5855ac"
    property color selectedColor: "silver"
    property color selectedItemColor: "white"
    property bool treeExpanded: true

    property int rowHeight: 24
    property int rowPadding: 15
    property int rowSpacing: 6
    property font font: Qt.font({
            "family": CusConfig.fontFamily,
            "pixelSize": CusConfig.fontPixel
        })
    property FontMetrics fontMetrics: FontMetrics {
        font: view.font
    }

    property int menuwidth: 200
    property int menuheight: 30
    property int handleStyle: ZemraTreeView.Handle.Triangle

    readonly property string defaultIndicator: {
        switch (handleStyle) {
        case ZemraTreeView.Handle.TriangleSmall:
            return "►";
        case ZemraTreeView.Handle.TriangleOutline:
            return "▷";
        case ZemraTreeView.Handle.TriangleSmallOutline:
            return "⊳";
        case ZemraTreeView.Handle.Chevron:
            return "❱";
        case ZemraTreeView.Handle.Arrow:
            return "➤";
        default:
            return "▶";
        }
    }

    readonly property alias rowsModel: rows
    readonly property alias listView: list
    // True while the context menu is shown; which entries it offers.
    readonly property alias menuOpen: contextMenu.visible
    property bool menuUploadEnabled: false
    property bool menuCloneEnabled: false

    // A row was chosen by a tap or a right press: the display text (" [Cloud]" cut), id, kind
    // and depth.
    signal chosen(string data, int id, int itemTypeId, int depth)
    // A padstack row was double-tapped.
    signal padstackOpenRequested(int id, string name)
    signal uploadChosen
    signal cloneChosen

    implicitWidth: Screen.width * 0.2083
    implicitHeight: Screen.height * 0.370

    // Sets the top item's enabled state and whether nodes start expanded.
    function treeEnableExpand(status) {
        view.enabled = status;
        view.treeExpanded = status;
    }

    function cutCloud(text) {
        var s = "" + text;
        return s.length >= 8 && s.substring(s.length - 8) === " [Cloud]" ? s.substring(0, s.length - 8) : s;
    }

    function refreshCurrent() {
        var index = selectedRow >= 0 ? rows.sourceIndex(selectedRow) : null;
        if (index && index.valid && model) {
            currentData = model.data(index);
            currentId = model.idData(index);
            currentItemTypeId = model.itemTypeId(index);
            currentDepth = model.depth(index);
        } else {
            currentData = "";
            currentId = 0;
            currentItemTypeId = 0;
            currentDepth = 0;
        }
    }
    onSelectedRowChanged: refreshCurrent()

    // Chooses a row: it becomes the selected one and the node is announced.
    function choose(row) {
        if (row < 0 || row >= rows.count)
            return;
        if (selectionEnabled)
            selectedRow = row;
        var index = rows.sourceIndex(row);
        chosen(cutCloud(model.data(index)), model.idData(index), model.itemTypeId(index), model.depth(index));
    }

    function toggle(row) {
        return rows.toggle(row);
    }

    // A double tap: toggles the row and opens a padstack.
    function activate(row) {
        if (row < 0 || row >= rows.count)
            return;
        rows.toggle(row);
        var index = rows.sourceIndex(row);
        var id = model.idData(index);
        var kind = model.itemTypeId(index);
        if (id > 0 && (kind === 1122 || kind === 2222))
            padstackOpenRequested(id, cutCloud(model.data(index)));
    }

    // A right press: the row is chosen; the menu pops up for the project node, a footprint and a
    // padstack of its own only.
    function openMenu(row, x, y) {
        if (row < 0 || row >= rows.count)
            return false;
        if (selectionEnabled)
            selectedRow = row;
        var index = rows.sourceIndex(row);
        var id = model.idData(index);
        var kind = model.itemTypeId(index);
        var depth = model.depth(index);
        chosen(cutCloud(model.data(index)), id, kind, depth);
        var project = id === -1 && depth === 1;
        var footprint = id > 0 && depth === 4 && kind === 1111;
        var padstack = id > 0 && depth === 4 && kind === 2222;
        if (!project && !footprint && !padstack)
            return false;
        menuUploadEnabled = true;
        menuCloneEnabled = footprint;
        contextMenu.popup(x, y);
        return true;
    }

    function closeMenu() {
        contextMenu.close();
    }

    TreeRowsModel {
        id: rows
        sourceModel: view.model
        defaultExpanded: view.treeExpanded
        onModelReset: view.selectedRow = -1
        onRowsInserted: {
            if (view.selectedRow >= first)
                view.selectedRow += last - first + 1;
        }
        onRowsRemoved: {
            if (view.selectedRow > last)
                view.selectedRow -= last - first + 1;
            else if (view.selectedRow >= first)
                view.selectedRow = -1;
        }
        onDataChanged: view.refreshCurrent()
    }

    Component {
        id: defaultHandle
        Text {
            property bool rowExpanded: false
            property bool rowHasChildren: false
            text: view.defaultIndicator
            color: view.handleColor
            font.pixelSize: 8
            visible: rowHasChildren
            rotation: rowExpanded ? 90 : 0
        }
    }

    Component {
        id: defaultHighlight
        Rectangle {
            color: view.selectedColor
        }
    }

    ListView {
        id: list
        objectName: "treeList"
        anchors.fill: parent
        clip: true
        model: rows
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        currentIndex: -1
        highlightFollowsCurrentItem: false
        // No rows made ahead of the view: rows made ahead are made asynchronously, and a reset
        // of the rows (a project opened or closed) while one is under way leaves the view
        // cancelling a row that no longer exists. Reused rows keep the scrolling cheap.
        cacheBuffer: 0
        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AlwaysOn
        }

        delegate: ZemraTreeViewItem {
            tree: view
            width: list.width
        }

        Loader {
            id: highlightLoader
            parent: list.contentItem
            z: -1
            x: 0
            width: list.width
            height: view.rowHeight
            visible: view.selectedRow >= 0
            y: view.selectedRow >= 0 ? view.selectedRow * view.rowHeight : 0
            sourceComponent: view.highlight
            Behavior on y {
                NumberAnimation {
                    duration: 10
                }
            }
        }
    }

    // The menus' own look; a click on an entry stays with the menu (ZemraMenu).
    ZemraMenu {
        id: contextMenu
        objectName: "treeContextMenu"
        delegate: ZemraMenuItem {
            implicitWidth: view.menuwidth
            implicitHeight: view.menuheight
        }
        Action {
            objectName: "uploadEntry"
            text: "Upload To Server"
            enabled: view.menuUploadEnabled
            onTriggered: view.uploadChosen()
        }
        Action {
            objectName: "cloneEntry"
            text: "Clone"
            enabled: view.menuCloneEnabled
            onTriggered: view.cloneChosen()
        }
    }
}
