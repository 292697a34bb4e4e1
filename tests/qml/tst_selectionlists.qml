import QtQuick 2.15
import QtTest 1.15
import "qrc:/Workflow"
import "qrc:/ImportWindow"
import "qrc:/UploadWindow"

// The two-list selection: find, the moves and their order, Clear, counters, the host callback,
// and the upload page's name+id matching. The host's callbacks are this item's functions, reached
// by name as the dialogs' are.
Item {
    id: host
    width: 800
    height: 500

    property var calls: []
    function controlButtenStatus(value, type) {
        calls.push(type + ":" + value);
    }
    function uploadControlButtenStatus(value, type) {
        calls.push("upload " + type + ":" + value);
    }

    ListModel {
        id: modelFp
    }
    ListModel {
        id: selectedmodelFp
    }

    FootprintSelection_pg {
        id: page
        anchors.fill: parent
        leftModel: modelFp
        rightModel: selectedmodelFp
    }

    UploadSelection_pg {
        id: upload
        visible: false
        width: 800
        height: 500
        uploadType: "Padstacks"
    }

    // Shows a message's text as a dialog does.
    MessageStandIn {
        id: renderer
    }

    TestCase {
        name: "SelectionLists"
        when: windowShown

        function names(model, role) {
            var out = [];
            for (var i = 0; i < model.count; ++i)
                out.push(model.get(i)[role || "FootPrintName"]);
            return out;
        }
        function checkedNames(model, role) {
            var out = [];
            for (var i = 0; i < model.count; ++i)
                if (model.get(i).checked)
                    out.push(model.get(i)[role || "FootPrintName"]);
            return out;
        }
        function fill(list) {
            page.clear();
            for (var i = 0; i < list.length; ++i)
                page.append(list[i]);
            page.sortAndAppend();
            host.calls = [];
        }
        function checkLeft(list) {
            for (var i = 0; i < modelFp.count; ++i)
                if (list.indexOf(modelFp.get(i).FootPrintName) >= 0)
                    page.toggle("left", i);
        }
        function checkRight(list) {
            for (var i = 0; i < selectedmodelFp.count; ++i)
                if (list.indexOf(selectedmodelFp.get(i).FootPrintName) >= 0)
                    page.toggle("right", i);
        }
        function init() {
            page.messageBox.close();
        }

        // Sorted by UTF-16 code units: upper case before lower case, "R10" before "R2".
        function test_fill_sorts_by_code_units() {
            fill(["r1", "R2", "R10", "C1", "c0"]);
            compare(names(modelFp), ["C1", "R10", "R2", "c0", "r1"]);
            compare(page.copyModelFp, ["C1", "R10", "R2", "c0", "r1"]);
            compare(findChild(page, "leftCounter").text, "Total 5 footprints");
            compare(findChild(page, "rightCounter").text, "Selected 0 footprints");
        }

        function test_find_data() {
            return [
                { tag: "prefix star", text: "SOIC*", checked: ["SOIC-14", "SOIC-8"], message: "" },
                { tag: "star alone only unchecks", text: "*", checked: [], message: "" },
                { tag: "exact name", text: "SOIC-8", checked: ["SOIC-8"], message: "" },
                { tag: "exact is not a prefix", text: "SOIC", checked: [], message: "Searched item 'SOIC' is not found" },
                { tag: "prefix not found has a period", text: "QFN*", checked: [], message: "Searched item 'QFN' is not found." },
                { tag: "markup searched for shows as typed", text: "<i>A&amp;B", checked: [], message: "<font>Searched item '&lt;i&gt;A&amp;amp;B' is not found</font>", shown: "Searched item '<i>A&amp;B' is not found" }
            ];
        }
        function test_find(data) {
            fill(["SOIC-8", "SOIC-14", "DIP-8", "R0603"]);
            page.toggle("left", 0); // DIP-8 checked before the search: every search unchecks it
            page.leftFindField.text = data.text;
            mouseClick(findChild(page, "leftFindButton"));
            compare(checkedNames(modelFp), data.checked);
            compare(page.messageBox.text, data.message);
            if (data.shown)
                compare(renderer.shown(page.messageBox.text), data.shown);
            compare(page.messageBox.visible, data.message !== "");
            if (data.checked.length > 0)
                compare(modelFp.get(page.leftList.currentIndex).FootPrintName, data.checked[data.checked.length - 1]);
            page.messageBox.close();
            compare(page.messageBox.text, "", "the box's text is emptied when it closes");
        }

        function test_find_button_needs_text() {
            fill(["a"]);
            page.leftFindField.text = "";
            verify(!findChild(page, "leftFindButton").enabled);
            page.leftFindField.text = "a";
            verify(findChild(page, "leftFindButton").enabled);
            page.rightFindField.text = "a";
            page.find("right", "a");
            compare(page.messageBox.text, "Searched item 'a' is not found", "the right list is searched on its own");
        }

        // b then a moved right show a above b; moving back keeps the left list in master order.
        function test_moves_keep_master_order() {
            fill(["d", "c", "b", "a"]);
            checkLeft(["b"]);
            mouseClick(findChild(page, "moveRightButton"));
            checkLeft(["a"]);
            mouseClick(findChild(page, "moveRightButton"));
            compare(names(selectedmodelFp), ["a", "b"]);
            compare(page.selectedFpName, ["a", "b"]);
            compare(page.selectedFpIndex, [0, 1]);
            compare(names(modelFp), ["c", "d"]);
            compare(host.calls, ["right:1", "right:2"]);
            verify(page.rightList.focus && !page.leftList.focus);

            // b has no name before it on the left (a is chosen): it goes to the top.
            checkRight(["b"]);
            mouseClick(findChild(page, "moveLeftButton"));
            compare(names(modelFp), ["b", "c", "d"]);
            compare(names(selectedmodelFp), ["a"]);
            compare(page.selectedFpIndex, [0]);
            verify(page.leftList.focus && !page.rightList.focus);

            // c and d chosen, d back: just below b, the nearest name before it on the left.
            checkLeft(["c", "d"]);
            mouseClick(findChild(page, "moveRightButton"));
            compare(names(selectedmodelFp), ["a", "c", "d"]);
            checkRight(["d"]);
            mouseClick(findChild(page, "moveLeftButton"));
            compare(names(modelFp), ["b", "d"]);
            compare(names(selectedmodelFp), ["a", "c"]);
            compare(host.calls, ["right:1", "right:2", "left:1", "right:3", "left:2"]);
            compare(findChild(page, "rightCounter").text, "Selected 2 footprints");
        }

        // A checked row on the left keeps its check when rows come back above it.
        function test_checks_follow_their_rows() {
            fill(["a", "b", "c"]);
            checkLeft(["a"]);
            page.moveRight();
            checkLeft(["c"]);
            checkRight(["a"]);
            page.moveLeft();
            compare(names(modelFp), ["a", "b", "c"]);
            compare(checkedNames(modelFp), ["c"]);
            page.moveRight();
            compare(names(selectedmodelFp), ["c"]);
        }

        function test_clear_restores_everything() {
            fill(["x", "y", "z"]);
            checkLeft(["x", "z"]);
            page.moveRight();
            page.leftFindField.text = "y";
            page.clearSelection();
            compare(names(modelFp), ["x", "y", "z"]);
            compare(selectedmodelFp.count, 0);
            compare(page.selectedFpName, []);
            compare(page.leftFindField.text, "");
            compare(host.calls, ["right:2", "clear:0"]);
            // Keys: Enter and Shift+Down toggle the current row.
            page.leftList.currentIndex = 0;
            page.leftList.forceActiveFocus();
            keyClick(Qt.Key_Return);
            keyClick(Qt.Key_Down, Qt.ShiftModifier);
            compare(checkedNames(modelFp), []);
            compare(page.leftList.currentIndex, 1);
            keyClick(Qt.Key_Return);
            compare(checkedNames(modelFp), ["y"]);
        }

        // Two items of one name with different ids stay apart through both moves.
        function test_upload_matches_name_and_id() {
            upload.clearAllData();
            upload.append("PAD", 7);
            upload.append("pad", 3);
            upload.append("PAD", 2);
            upload.sortUploadItem();
            host.calls = [];
            var left = upload.leftModel;
            compare(names(left, "UploadItemName").map(n => n.toLowerCase()), ["pad", "pad", "pad"]);
            var row = -1;
            for (var i = 0; i < left.count; ++i)
                if (left.get(i).UploadItemName === "PAD" && left.get(i).UploadItemId === 2)
                    row = i;
            verify(row >= 0);
            upload.toggle("left", row);
            upload.moveRight();
            compare(upload.rightModel.count, 1);
            compare(upload.rightModel.get(0).UploadItemId, 2);
            compare(upload.selectedItemDetail[0].index, row);
            for (i = 0; i < left.count; ++i)
                verify(left.get(i).UploadItemId !== 2);
            upload.toggle("right", 0);
            upload.moveLeft();
            compare(left.get(row).UploadItemId, 2, "back at its own place, not at its namesake's");
            compare(host.calls, ["upload right:1", "upload left:0"]);
            compare(findChild(upload, "leftCounter").text, "Total 3 Padstacks");
            upload.clearAllData();
            compare(upload.copyModelItem, []);
        }
    }
}
