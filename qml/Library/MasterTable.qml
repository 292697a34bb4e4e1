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
    readonly property alias header: header
    readonly property alias view: view
    readonly property alias searchField: search
    property string objectPrefix: "table"

    // A left press (row -1 when none), a right press and a double click on the rows; the
    // selection is already made.
    signal rowPressed(int row, real mouseX, real mouseY)
    signal rowRightPressed(int row, real mouseX, real mouseY)
    signal rowDoubleClicked(int row)

    onModelChanged: {
        if (model && loadOnReceive)
            model.initData();
    }

    // The row object of a shown row (null outside the rows).
    function rowObject(row) {
        if (!model || row < 0 || row >= model.visibledCount)
            return null;
        var obj = model.data(row);
        return obj === undefined ? null : obj;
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
            updateWidthList: function () {
                var rest = Math.max(0, visualWidth - CusTableConstant.column0Width);
                var list = [];
                for (var i = 0; i < table.widths.length; ++i)
                    list.push(rest * table.widths[i]);
                widthList = list;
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
        }
    }
}
