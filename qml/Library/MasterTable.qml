import QtQuick 2.15
import QtQuick.Window 2.15
import CusComp 1.0

// The table of the library panes and the workflow dialogs: a search field over a header and
// the rows of a QuickListModel. The columns are the model's header roles; `widths` gives the
// check column and then each role's share of the width less the check column's. The model is
// loaded once when the table receives it.
Item {
    id: table

    property var model: null
    property var widths: []
    property var headerNames: []
    // Loads the model when the table receives it (a test's stand-in model is loaded by the test).
    property bool loadOnReceive: true
    // The row delegate; a CusTableRow by default. A delegate of its own reads `model.display`
    // and the header's lists through `table.header`.
    property Component rowDelegate: defaultRow
    // The roles whose cells show their whole text, wrapped, in the default rows.
    property var wrapRoles: []
    readonly property alias header: header
    readonly property alias view: view
    readonly property alias searchField: search
    property string objectPrefix: "table"
    // Why the last load could not read the rows ("" when it could): said in place of "No Data"
    // until a load succeeds, so an empty table never reads as a master without items.
    property string loadFailure: ""

    // A left press (row -1 when none), a right press and a double click on the rows; the
    // selection is already made.
    signal rowPressed(int row, real mouseX, real mouseY)
    signal rowRightPressed(int row, real mouseX, real mouseY)
    signal rowDoubleClicked(int row)

    onModelChanged: {
        loadFailure = "";
        if (model && loadOnReceive)
            load();
    }

    // Loads the model's rows (after those it holds) and notes whether the load could not read them.
    // The rows shown are those the Search field asks for, the first of them at the top.
    function load() {
        loadShowing(0);
    }
    // Loads the rows afresh. The search in the field applies to the new rows as it did to the old,
    // and the list keeps its place: the row that was first in view is first again (as near as
    // the new rows allow).
    function reload() {
        if (!model)
            return;
        var top = view.count > 0 ? view.indexAt(1, view.contentY + 1) : 0;
        model.clearAll();
        loadShowing(Math.max(0, top));
    }
    function loadShowing(top) {
        if (!model)
            return;
        model.initData();
        var failure = typeof zemraMDB !== "undefined" && zemraMDB.lastFailure ? zemraMDB.lastFailure() : null;
        loadFailure = failure && failure.reason ? failure.reason : "";
        // The rows come in unfiltered.
        if (search.text !== "")
            model.search(search.text);
        // Rows added to an empty view land wherever the old rows stood, often past the end.
        if (view.count > 0)
            view.positionViewAtIndex(Math.min(top, view.count - 1), ListView.Beginning);
    }
    // The rows the model holds, shown or left out by the search, as a set of keys: each row's
    // values of `roles`, as `keyOf` joins them.
    function heldKeys(roles) {
        var keys = Object.create(null);
        if (model)
            model.ownedRows().forEach(obj => keys[keyOf(roles.map(role => obj[role]))] = true);
        return keys;
    }
    function keyOf(values) {
        return values.join("\n");
    }
    // The entries whose rows the model holds and its search leaves out, in the order given: each
    // entry is told by its values of `roles` (`valuesOf(entry)`). An entry the model does not
    // hold (a load that failed holds none) is not among them.
    function hiddenBySearch(entries, roles, valuesOf) {
        if (!model || entries.length === 0)
            return [];
        var held = heldKeys(roles);
        var shown = Object.create(null);
        for (var r = 0; r < model.visibledCount; ++r) {
            var obj = model.data(r);
            shown[keyOf(roles.map(role => obj[role]))] = true;
        }
        return entries.filter(entry => {
                var key = keyOf(valuesOf(entry));
                return held[key] === true && shown[key] !== true;
            });
    }
    // Empties the table; it has no load to speak of then.
    function clear() {
        loadFailure = "";
        if (model)
            model.clearAll();
    }

    // The row object of a shown row (null outside the rows).
    function rowObject(row) {
        if (!model || row < 0 || row >= model.visibledCount)
            return null;
        var obj = model.data(row);
        return obj === undefined ? null : obj;
    }
    // The shown rows the table highlights (a press, a Shift-click range, Ctrl-clicked rows), in
    // table order.
    function highlightedRows() {
        var rows = [];
        for (var r = 0; model && r < model.visibledCount; ++r)
            if (model.isSelected(r))
                rows.push(r);
        return rows;
    }
    // The records an action on the chosen rows applies to, as `recordOf` makes them of rows:
    // every shown row the table highlights (a Shift-click range, Ctrl-clicked rows), in table
    // order; without highlighted rows, `chosenLast` (the record chosen last) when there is one.
    function chosenRecords(recordOf, chosenLast) {
        var records = highlightedRows().map(recordOf).filter(record => record !== null);
        if (records.length === 0 && chosenLast)
            records.push(chosenLast);
        return records;
    }
    // The record a left press on `row` leaves chosen: the row's, or null when the press met no
    // row or a Ctrl-click took the row out of the highlight.
    function pressedRecord(row, recordOf) {
        return model && model.isSelected(row) ? recordOf(row) : null;
    }
    // A shown row's value of a role.
    function value(row, role) {
        var obj = rowObject(row);
        return obj ? obj[role] : undefined;
    }
    // The shown row of the first row object whose `role` values equal `values` (-1 when none).
    function findRow(roles, values) {
        if (!model)
            return -1;
        for (var r = 0; r < model.visibledCount; ++r) {
            var obj = model.data(r);
            var same = true;
            for (var i = 0; i < roles.length && same; ++i)
                same = obj[roles[i]] === values[i];
            if (same)
                return r;
        }
        return -1;
    }

    // The widths of the check column and of each column named in `names`: each its share of
    // `rest`, yet never narrower than its heading; what a heading needs beyond its share comes
    // from the columns wider than their headings, as long as the headings fit at all.
    function columnWidths(rest, names) {
        var list = table.widths.map(share => rest * share);
        var least = list.map((w, i) => i === 0 ? w : Math.min(rest, headingWidth(names[i - 1])));
        var need = 0;
        var spare = 0;
        for (var i = 1; i < list.length; ++i) {
            need += Math.max(0, least[i] - list[i]);
            spare += Math.max(0, list[i] - least[i]);
        }
        var take = spare > 0 ? Math.min(1, need / spare) : 0;
        return list.map((w, i) => i === 0 ? w : (w < least[i] ? least[i] : w - (w - least[i]) * take));
    }
    function headingWidth(name) {
        headingMetrics.text = "  " + (name === undefined ? "" : name);
        return Math.ceil(headingMetrics.advanceWidth) + 12;
    }
    TextMetrics {
        id: headingMetrics
        font.family: CusConfig.fontFamily
        font.pixelSize: CusConfig.fontPixel
    }

    CusTextField_Search {
        id: search
        objectName: table.objectPrefix + "Search"
        x: 0
        y: 0
        width: Math.min(parent.width, Screen.width * 0.12)
        height: CusConfig.fixedHeight
        placeholderText: "Search"
        onTextChanged: if (table.model) table.model.search(text)
    }

    Item {
        id: body
        y: search.height + 4
        width: parent.width
        height: parent.height - y
        clip: true

        CusTableHeader {
            id: header
            objectName: table.objectPrefix + "Header"
            width: parent.width
            x: -view.contentX
            dataObj: table.model
            headerNames: table.headerNames.length > 0 ? table.headerNames : headerRoles
            onHeaderNamesChanged: relayout()
            updateWidthList: function () {
                widthList = table.columnWidths(Math.max(0, visualWidth - CusTableConstant.column0Width), headerNames);
            }
        }
        CusTableView {
            id: view
            objectName: table.objectPrefix + "View"
            y: header.height
            width: parent.width
            height: parent.height - header.height
            model: table.model
            contentWidth: header.totalW
            delegate: table.rowDelegate
            noDataText: table.loadFailure !== "" ? table.loadFailure : "No Data"
            onPressed: (mouseX, mouseY) => {
                doPress(mouseX, mouseY);
                table.rowPressed(rowAt(mouseX, mouseY), mouseX, mouseY);
            }
            onRightPressed: (mouseX, mouseY) => {
                doPress(mouseX, mouseY);
                table.rowRightPressed(rowAt(mouseX, mouseY), mouseX, mouseY);
            }
            onDoubleClicked: (mouseX, mouseY) => {
                doPress(mouseX, mouseY);
                table.rowDoubleClicked(rowAt(mouseX, mouseY));
            }
            onReleased: doRelease()
            onPositionChanged: (mouseX, mouseY) => doPositionChanged(mouseX, mouseY)
        }
    }

    Component {
        id: defaultRow
        CusTableRow {
            width: header.totalW
            dataObj: model.display
            widthList: header.widthList
            xList: header.xList
            roles: header.headerRoles
            wrapRoles: table.wrapRoles
        }
    }
}
