import QtQuick 2.15
import QtQuick.Dialogs 1.3
import QtTest 1.15
import "qrc:/"

// The project explorer over a real tree built from a small project: rows, depths, kinds, the
// " [Cloud]" cut, selection, double taps, the context menu and the upload key.
Item {
    id: root
    width: 400
    height: 900

    // What the root window offers the explorer.
    property var treeModel: null
    property int uploadKey: 1
    property var requests: []
    function sendUploadKeyValue() {
        return uploadKey;
    }
    function sendTreeSelectedItem(action) {
        requests.push(action);
    }
    MessageStandIn {
        id: msgDialogMain
    }

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: Component {
            ProjectExplorer {}
        }
    }

    SignalSpy {
        id: chosenSpy
        target: loader.item
        signalName: "setTreeViewSelectedItem_sgnl"
    }
    SignalSpy {
        id: openSpy
        target: loader.item
        signalName: "sigOpenPadstackEditor"
    }

    TestCase {
        name: "ProjectExplorer"
        when: windowShown

        property var view: loader.item ? loader.item.treeView : null

        function init() {
            root.treeModel = treeFixture.build(3);
            loader.active = true;
            root.uploadKey = 1;
            root.requests = [];
            msgDialogMain.reset();
            chosenSpy.clear();
            openSpy.clear();
            waitForRendering(loader.item);
        }
        function cleanup() {
            loader.active = false;
        }

        function rowOf(text) {
            var rows = view.rowsModel;
            for (var r = 0; r < rows.count; ++r) {
                if (view.model.data(rows.sourceIndex(r)) === text)
                    return r;
            }
            return -1;
        }
        // The delegate of a row, scrolled into view.
        function rowItem(text) {
            var r = rowOf(text);
            verify(r >= 0, "no row " + text);
            view.listView.positionViewAtIndex(r, 1);
            waitForRendering(view);
            var item = view.listView.itemAtIndex(r);
            verify(item !== null, "no delegate for " + text);
            return item;
        }
        function valuesOf(text) {
            var index = view.rowsModel.sourceIndex(rowOf(text));
            return [view.model.idData(index), view.model.itemTypeId(index), view.model.depth(index)];
        }

        function test_rows() {
            compare(loader.item.objectName, "treeviewitem");
            var rows = view.rowsModel;
            compare(view.model.data(rows.sourceIndex(0)), "Project Local Library");
            compare(view.model.data(rows.sourceIndex(1)), "fixture");
            compare(valuesOf("fixture"), [-1, -1111, 1]);
            compare(valuesOf("FP_1 [Cloud]"), [treeFixture.idOf("FP_1"), 1111, 4]);
            compare(valuesOf("FP_2"), [treeFixture.idOf("FP_2"), 1111, 4]);
            compare(valuesOf("FREE_PDS"), [treeFixture.idOf("FREE_PDS"), 2222, 4]);
            compare(valuesOf("PDS_2"), [treeFixture.idOf("PDS_2"), 1122, 7]);
            // Expanded on start: every footprint's padstack has a row; only rows in view exist.
            verify(rowOf("PDS_3") > 0);
            verify(view.listView.contentItem.children.length < rows.count);
        }

        function test_tap_chooses_and_cuts_cloud() {
            mouseClick(rowItem("FP_1 [Cloud]"), 150, 10);
            compare(chosenSpy.count, 1);
            compare(chosenSpy.signalArguments[0][0], "FP_1");
            compare(chosenSpy.signalArguments[0][1], treeFixture.idOf("FP_1"));
            compare(chosenSpy.signalArguments[0][2], 1111);
            compare(chosenSpy.signalArguments[0][3], 4);
            compare(view.currentData, "FP_1 [Cloud]");
            compare(view.currentId, treeFixture.idOf("FP_1"));
            compare(view.selectedRow, rowOf("FP_1 [Cloud]"));
        }

        function test_double_tap() {
            // A footprint only toggles.
            var before = view.rowsModel.count;
            mouseDoubleClickSequence(rowItem("FP_2"), 150, 10);
            verify(view.rowsModel.count < before);
            compare(openSpy.count, 0);
            // A padstack under a footprint opens its editor, without " [Cloud]".
            mouseDoubleClickSequence(rowItem("PDS_1"), 150, 10);
            compare(openSpy.count, 1);
            compare(openSpy.signalArguments[0][0], treeFixture.idOf("PDS_1"));
            compare(openSpy.signalArguments[0][1], "PDS_1");
        }

        function test_handle_toggles() {
            var item = rowItem("FP_3");
            var handle = findChild(item, "treeHandle");
            verify(handle !== null);
            var before = view.rowsModel.count;
            mouseClick(handle);
            verify(view.rowsModel.count < before);
            mouseClick(handle);
            compare(view.rowsModel.count, before);
        }

        function test_context_menu_data() {
            return [
                { tag: "project", row: "fixture", menu: true, clone: false },
                { tag: "footprint", row: "FP_2", menu: true, clone: true },
                { tag: "own padstack", row: "FREE_PDS", menu: true, clone: false },
                { tag: "folder", row: "FootPrints", menu: false, clone: false },
                { tag: "linked padstack", row: "PDS_2", menu: false, clone: false }
            ];
        }
        function test_context_menu(data) {
            mousePress(rowItem(data.row), 150, 10, Qt.RightButton);
            mouseRelease(rowItem(data.row), 150, 10, Qt.RightButton);
            // The node is remembered whether or not a menu opens.
            compare(chosenSpy.count, 1);
            compare(chosenSpy.signalArguments[0][0], data.row);
            compare(view.menuOpen, data.menu);
            if (data.menu) {
                verify(view.menuUploadEnabled);
                compare(view.menuCloneEnabled, data.clone);
            }
        }

        function test_upload_key_data() {
            return [
                { tag: "logged out", key: 1, text: "<font color='red'>Upload is not allowed. Please Login First.</font>" },
                { tag: "view only", key: 2, text: "<font color='red'>Upload is not allowed for your permission.</font>" },
                { tag: "allowed", key: 3, text: "" }
            ];
        }
        function test_upload_key(data) {
            root.uploadKey = data.key;
            mousePress(rowItem("FP_2"), 150, 10, Qt.RightButton);
            verify(view.menuOpen);
            view.uploadChosen();
            if (data.key === 3) {
                compare(root.requests, ["Upload"]);
                compare(msgDialogMain.opened, 0);
            } else {
                compare(root.requests, []);
                compare(msgDialogMain.title, "Zemra Upload");
                compare(msgDialogMain.text, data.text);
                compare(msgDialogMain.icon, StandardIcon.Information);
                compare(msgDialogMain.opened, 1);
            }
        }

        function test_clone_asks_no_key() {
            root.uploadKey = 1;
            view.cloneChosen();
            compare(root.requests, ["Clone"]);
        }

        function test_enable_expand_carries_bool() {
            loader.item.sigTreeEnableExpand(false);
            compare(view.enabled, false);
            compare(view.treeExpanded, false);
            loader.item.sigTreeEnableExpand(true);
            compare(view.enabled, true);
            compare(view.treeExpanded, true);
        }

        function test_handle_glyphs_data() {
            return [
                { tag: "Triangle", style: 0, glyph: "▶" },
                { tag: "TriangleSmall", style: 1, glyph: "►" },
                { tag: "TriangleOutline", style: 2, glyph: "▷" },
                { tag: "TriangleSmallOutline", style: 3, glyph: "⊳" },
                { tag: "Chevron", style: 4, glyph: "❱" },
                { tag: "Arrow", style: 5, glyph: "➤" },
                { tag: "other", style: 42, glyph: "▶" }
            ];
        }
        function test_handle_glyphs(data) {
            view.handleStyle = data.style;
            compare(view.defaultIndicator, data.glyph);
        }

        function test_refresh_clears_selection() {
            mouseClick(rowItem("FP_2"), 150, 10);
            verify(view.selectedRow >= 0);
            root.treeModel.clear();
            compare(view.selectedRow, -1);
            compare(view.currentIndex, null);
            compare(view.currentData, "");
        }
    }
}
