import QtQuick 2.15
import QtTest 1.15
import QtQuick.Dialogs 1.3
import "qrc:/Js/PadstackRules.js" as Rules

// The padstack editor in the main window, against stand-in application objects: units, the pad
// and hole pages, the layer table's load, check and write, and the new-padstack dialog.
TestCase {
    id: test
    name: "PadstackEditor"
    when: windowShown

    property var win: null
    // A small project file in memory: "layerId:seq" -> pad name, kept as the database would keep
    // what the editor writes; `frozen` makes it ignore writes.
    property var db: ({})
    property bool frozen: false
    property var written: []
    property var answers: []
    property var docks: []

    // One window for the whole file: each test opens its editors and closes them again.
    function initTestCase() {
        var component = Qt.createComponent("qrc:/main.qml");
        verify(component.status === Component.Ready, component.errorString());
        win = component.createObject(null);
        verify(win);
        win.updatePdsDtl_sgnlMain.connect(storeRow);
        win.insertPdsDtl_sgnlMain.connect(insertRow);
        zemraDB.layerRowsRequested.connect(sendStoredRows);
    }
    function cleanupTestCase() {
        zemraDB.layerRowsRequested.disconnect(sendStoredRows);
        win.destroy();
        wait(0);
    }

    function init() {
        zemraDB.reset();
        zemraMDB.clearCalls();
        zemraDB.padstackNameCount = 0;
        zemraDB.padstackFreeName = "";
        zemraDB.newPadstackId = 0;
        zemraDB.padResult = 0;
        zemraDB.padFreeName = "";
        zemraMDB.userId = 0;
        zemraDB.localDBFilePath = "/p/A.zem";
        db = {};
        frozen = false;
        written = [];
        findChild(win, "logarea").text = "";
    }

    function cleanup() {
        for (var i = 0; i < answers.length; ++i)
            answers[i][0].disconnect(answers[i][1]);
        answers = [];
        // Closed editors are freed: what is left in the list is gone or still open.
        win.closePadstackEditors("");
        docks = [];
        wait(0);
        compare(win.padstackDocks.length, 0);
    }

    function answer(signalObject, handler) {
        signalObject.connect(handler);
        answers.push([signalObject, handler]);
    }

    // The database side of a Finish: each row goes to its pad layers; an empty pad removes one.
    function storeRow(pdsRegId, layername, regpad, thermalpad, antipad) {
        written.push([pdsRegId, layername, regpad, thermalpad, antipad].join("|"));
        if (frozen)
            return;
        var layers = Rules.writtenLayers(layername, regpad, thermalpad, antipad);
        var copy = Object.assign({}, db);
        for (var i = 0; i < layers.length; ++i) {
            var key = (Rules.padLayers.map(function (l) {
                    return l.name;
                }).indexOf(layers[i].name) + 1) + ":" + layers[i].seq;
            if (layers[i].pad === "")
                delete copy[key];
            else
                copy[key] = layers[i].pad;
        }
        db = copy;
    }
    function insertRow(layername, regpad, thermalpad, antipad, keepout) {
        written.push(["insert", layername, regpad, thermalpad, antipad].join("|"));
    }
    function sendStoredRows(pdsRegId, name) {
        for (var key in db) {
            var parts = key.split(":");
            win.getPadAssignTableDetail_sgnlMain(pdsRegId, Number(parts[0]), Number(parts[1]), 1, db[key]);
        }
    }

    function openEditor(id, mountName, unit) {
        win.sigCreatePadstackEditor(id, unit === undefined ? 2 : unit, 7, "PS_" + id, mountName);
        docks.push(win.pseditorwidget);
        return win.pseditorwidget.contentItem;
    }
    function tableOf(editor) {
        return editor.padPage.layerTable;
    }
    function assign(table, row, pad) {
        table.clickRow(row, false);
        table.getPadName(pad);
    }

    // ---- Units --------------------------------------------------------------------------------

    function test_factors_data() {
        var expected = [[1, 0.03937, 0.001, 0.0001, 0.0000393701], [25.4, 1, 0.0254, 0.00254, 0.001], [1000, 39.3701, 1, 0.1, 0.0393701], [10000, 393.701, 10, 1, 0.393701], [25400, 1000, 25.4, 2.54, 1]];
        var rows = [];
        for (var from = 0; from < 5; ++from)
            for (var to = 0; to < 5; ++to)
                rows.push({
                    "tag": Rules.unitNames[from] + " to " + Rules.unitNames[to],
                    "from": from,
                    "to": to,
                    "factor": expected[from][to]
                });
        return rows;
    }
    function test_factors(data) {
        var editor = openEditor(3, "Through Hole");
        compare(editor.unitconverter(data.from, data.to), data.factor);
    }

    // A value typed on one page keeps its size through unit changes made on any page.
    function test_unitChangesAcrossPages() {
        var editor = openEditor(3, "Through Hole", 2);
        var pad = editor.padPage;
        compare(pad.padmetricid, 2);
        pad.padType.currentIndex = 1;
        pad.diameterField.text = "1000";
        editor.unitBox.currentIndex = 0;
        compare(pad.diameterField.text, "1000000");
        editor.unitBox.currentIndex = 4;
        compare(pad.diameterField.text, "39.3701");
        editor.unitBox.currentIndex = 2;

        // 1 mm typed on the hole page, with a drill character size of 0.5 mm.
        editor.next();
        var hole = editor.stack.currentItem;
        compare(hole.objectName, "holePage");
        hole.holeType.currentIndex = 1;
        hole.diameterField.text = "1";
        hole.drillCharSizeField.text = "0.5";
        hole.rowClearance.text = "3";
        compare(hole.preview, "c_1_0_0__0.5_p");
        editor.previous();
        // Back on the pad page, the unit changes to Mils: the kept hole values follow.
        editor.unitBox.currentIndex = 1;
        compare(pad.padmetricid, 1);
        editor.next();
        hole = editor.stack.currentItem;
        compare(hole.diameterField.text, "39.3701");
        compare(hole.drillCharSizeField.text, "19.6851");
        compare(hole.rowClearance.text, "3");
        compare(hole.padmetricid, 1);
        // The name stays in millimetres.
        compare(hole.preview, "c_1_0_0__0.5_p");
        // The summary on top: a change still reaches the pages below.
        editor.next();
        compare(editor.stack.currentItem.objectName, "summaryPage");
        editor.unitBox.currentIndex = 2;
        compare(hole.diameterField.text, "1");
        compare(pad.padmetricid, 2);
    }

    // A round trip through other units gives back the value as typed, on the pad page, on the
    // hole page and for the hole values kept while the hole page is closed (a pad clicked in the
    // list moves the unit as the program does).
    function test_unitRoundTripKeepsValues() {
        var editor = openEditor(3, "Through Hole", 2);
        var pad = editor.padPage;
        pad.padType.currentIndex = 1;
        pad.diameterField.text = "0.3";
        editor.next();
        var hole = editor.stack.currentItem;
        hole.holeType.currentIndex = 1;
        hole.diameterField.text = "0.3";
        hole.tolerancePlusField.text = "0.05";
        editor.unitBox.currentIndex = 4;
        compare(hole.diameterField.text, "0.0118");
        editor.unitBox.currentIndex = 2;
        compare(hole.diameterField.text, "0.3");
        editor.previous();
        for (var i = 0; i < 3; ++i) {
            editor.unitBox.currentIndex = 4;
            editor.unitBox.currentIndex = 1;
            editor.unitBox.currentIndex = 2;
        }
        compare(editor.nholedia, 0.3);
        compare(editor.nholetolp, 0.05);
        compare(pad.diameterField.text, "0.3");
        // Left in inches, shown again in millimetres: still the values typed.
        editor.unitBox.currentIndex = 4;
        editor.next();
        hole = editor.stack.currentItem;
        compare(hole.diameterField.text, "0.0118");
        editor.unitBox.currentIndex = 2;
        compare(hole.diameterField.text, "0.3");
        compare(hole.tolerancePlusField.text, "0.05");
        // A value typed in inches starts from there.
        hole.diameterField.text = "0.04";
        editor.unitBox.currentIndex = 4;
        compare(hole.diameterField.text, "0.0016");
    }

    // The unit question, left by each of its ways on each page: the box, the values and what the
    // next save stores agree, and anything but Yes keeps the unit.
    function test_unitQuestionEveryAnswer_data() {
        var rows = [];
        var pages = ["pad", "hole", "summary"];
        var answers = ["yes", "no", "enter", "escape", "close"];
        for (var p = 0; p < pages.length; ++p)
            for (var a = 0; a < answers.length; ++a)
                rows.push({
                    "tag": pages[p] + " page, " + answers[a],
                    "page": pages[p],
                    "answer": answers[a]
                });
        return rows;
    }
    function test_unitQuestionEveryAnswer(data) {
        var editor = openEditor(3, "Through Hole", 2);
        var pad = editor.padPage;
        pad.padType.currentIndex = 1;
        pad.nameField.text = "Q1";
        pad.diameterField.text = "0.5";
        var hole = null;
        if (data.page !== "pad") {
            editor.next();
            hole = editor.stack.currentItem;
            hole.holeType.currentIndex = 1;
            hole.diameterField.text = "1";
        }
        if (data.page === "summary")
            editor.next();
        editor.unitBox.popup.open();
        editor.unitBox.currentIndex = 4;
        editor.unitBox.popup.close();
        verify(editor.unitQuestion.visible);
        // Until the answer the box shows the unit the values are in.
        compare(editor.unitBox.currentIndex, 2);
        var q = editor.unitQuestion;
        if (data.answer === "yes")
            q.click(StandardButton.Yes);
        else if (data.answer === "no")
            q.click(StandardButton.No);
        else if (data.answer === "enter")
            q.accept();
        else if (data.answer === "escape")
            q.reject();
        else
            q.close();
        verify(!q.visible);
        var inch = data.answer === "yes";
        compare(editor.unitBox.currentIndex, inch ? 4 : 2);
        compare(editor.previndexipc, inch ? 4 : 2);
        compare(pad.padmetricid, inch ? 4 : 2);
        if (data.page === "summary")
            editor.previous();
        if (hole !== null) {
            hole.saveHole();
            var holeSave = zemraDB.calls.filter(function (c) {
                return c.indexOf("insert_PadData") === 0;
            })[0].split(",");
            compare([holeSave[1], holeSave[4]], inch ? ["Inch", "0.0394"] : ["Millimeter", "1"]);
            editor.previous();
        }
        pad.nameField.text = "Q1";
        pad.savePad();
        var saves = zemraDB.calls.filter(function (c) {
            return c.indexOf("insert_PadData(Q1") === 0;
        });
        compare(saves.length, 1);
        var fields = saves[0].split(",");
        compare([fields[1], fields[4]], inch ? ["Inch", "0.0197"] : ["Millimeter", "0.5"]);
    }

    function test_unitFromListAsksFirst() {
        var editor = openEditor(3, "Through Hole", 2);
        var pad = editor.padPage;
        pad.padType.currentIndex = 1;
        pad.diameterField.text = "2";
        editor.unitBox.popup.open();
        editor.unitBox.currentIndex = 1;
        editor.unitBox.popup.close();
        verify(editor.unitQuestion.visible);
        compare(pad.diameterField.text, "2");
        editor.unitQuestion.click(StandardButton.No);
        compare(editor.unitBox.currentIndex, 2);
        compare(pad.diameterField.text, "2");
        editor.unitBox.popup.open();
        editor.unitBox.currentIndex = 0;
        editor.unitBox.popup.close();
        editor.unitQuestion.click(StandardButton.Yes);
        compare(pad.diameterField.text, "2000");
        compare(editor.previndexipc, 0);
    }

    // ---- Pad page -----------------------------------------------------------------------------

    function test_padChecks_data() {
        return [
            { tag: "round without diameter", shape: 1, fields: { diameter: "" }, text: "Illegal Diameter Value: " },
            { tag: "round rejects a lone sign offset", shape: 1, fields: { diameter: "1", offsetX: "-" }, text: "Illegal Offset X Value: -" },
            { tag: "offset message wins", shape: 2, fields: { width: "0", height: "1", offsetY: "+" }, text: "Illegal Offset Y Value: +" },
            { tag: "rectangle height", shape: 2, fields: { width: "1", height: "0" }, text: "Illegal Height Value: 0" },
            { tag: "round corner above half", shape: 3, fields: { width: "4", height: "2", corner: "1.0001" }, text: "Illegal Corner Radius Value: 1.0001", detail: "Maximum Corner Radius Value <= half of min(Width, Height)" },
            { tag: "round corner without side", shape: 3, fields: { width: "4", height: "2", corner: "1" }, text: "Minimum one Corner Side (Left or Right) must be checked" },
            { tag: "chamfer", shape: 4, fields: { width: "4", height: "2", corner: "0" }, text: "Illegal Corner Chamfer Value: 0" },
            { tag: "donut thickness", shape: 8, fields: { diameter: "4", thickness: "2" }, text: "Thickness Value cannot be equal or greater than half of Outer Diameter" },
            { tag: "square donut", shape: 9, fields: { width: "4", thickness: "2" }, text: "Thickness Value cannot be equal or greater than half of Outer Width" },
            { tag: "spoke limit", shape: 10, fields: { diameter: "10", thickness: "2", spokeWidth: "5.67" }, spokes: 4, text: "Illegal Spoke Width Value: 5.67", detail: "Spoke Width Value cannot be greater than 5.66 to prevent shape intersection" },
            { tag: "one spoke", shape: 10, fields: { diameter: "10", thickness: "2", spokeWidth: "8.01" }, spokes: 1, text: "Illegal Spoke Width Value: 8.01", detail: "Spoke Width Value cannot be greater than 8 to prevent shape intersection" },
            { tag: "rect thermal", shape: 11, fields: { width: "4", height: "3", thickness: "1.5" }, text: "Illegal Thickness Value: 1.5", detail: "Maximum Thickness Value < half of min(Outer Width, Outer Height)" },
            { tag: "limit spoke accepted", shape: 10, fields: { diameter: "10", thickness: "2", spokeWidth: "5.66" }, spokes: 4, saved: true },
            { tag: "half corner accepted", shape: 3, fields: { width: "4", height: "2", corner: "1" }, left: true, saved: true },
            { tag: "negative offsets accepted", shape: 1, fields: { diameter: "1", offsetX: "-2.5", offsetY: "-1" }, saved: true }
        ];
    }
    function test_padChecks(data) {
        var editor = openEditor(3, "Through Hole");
        var pad = editor.padPage;
        pad.padType.currentIndex = data.shape;
        pad.nameField.text = "P1";
        for (var key in data.fields)
            pad[key + "Field"].text = data.fields[key];
        if (data.spokes)
            pad.spokeCountBox.value = data.spokes;
        pad.leftSide.checked = data.left === true;
        pad.savePad();
        var saves = zemraDB.calls.filter(function (c) {
            return c.indexOf("insert_PadData") === 0;
        });
        if (data.saved) {
            compare(saves.length, 1);
            compare(editor.msgDialog.text, "<font color='green'>Pad Data Inserted Successfully!</font>");
            return;
        }
        compare(saves.length, 0);
        compare(editor.msgDialog.text, "<font color='red'>" + data.text + "</font>");
        compare(editor.msgDialog.detailedText, data.detail === undefined ? "" : data.detail);
    }

    // Texts that are no finite number: a lone sign, a digit string beyond the doubles, letters.
    function test_parseNumber_data() {
        return [{ tag: "lone minus", text: "-", ok: false }, { tag: "lone plus", text: "+", ok: false }, { tag: "empty", text: "", ok: false }, { tag: "too long", text: new Array(400).join("9"), ok: false }, { tag: "negative", text: "-2.5", ok: true }, { tag: "dot", text: ".5", ok: true }];
    }
    function test_parseNumber(data) {
        compare(isFinite(Rules.parseNumber(data.text)), data.ok);
    }

    function test_unsavableShapes_data() {
        return [{ tag: "Square", shape: 14 }, { tag: "Polygon", shape: 15 }, { tag: "Polyline", shape: 16 }, { tag: "Custom Shape", shape: 13 }];
    }
    function test_unsavableShapes(data) {
        var pad = openEditor(3, "Through Hole").padPage;
        pad.padType.currentIndex = data.shape;
        pad.nameField.text = "P1";
        pad.savePad();
        compare(zemraDB.calls.filter(function (c) {
            return c.indexOf("_PadData") >= 0;
        }).length, 0);
    }

    // A new pad is inserted in the page's unit with the padstack's type; the unit the page was
    // opened in is the editor's, not Micron.
    function test_padInsertValues() {
        var editor = openEditor(3, "THT", 2);
        var pad = editor.padPage;
        pad.padType.currentIndex = 2;
        pad.nameField.text = "R1";
        pad.widthField.text = "1.5";
        pad.heightField.text = "0.75";
        pad.savePad();
        var call = zemraDB.calls.filter(function (c) {
            return c.indexOf("insert_PadData") === 0;
        })[0];
        compare(call, "insert_PadData(R1,Millimeter,THT,Rectangle,0,1.5,0.75,0,0,0,6,0,1,0,0,0,0,-1,-1,-1,-1,-1,0,0,0,0)");
        verify(/: New pad created successfully - "R1"\.$/.test(findChild(win, "logarea").text));
    }

    // A pad loaded without a login is updated in place; what the page does not show keeps its
    // stored values (the inner diameter and keep-out type from the stored row, as an imported pad
    // carries them, and the counts, angle and corner sides a round pad leaves out, out of the
    // boxes' range as they are), and the loaded pad's unit becomes the editor's. The update is
    // asked first whether the project holds the pad so already: then nothing is written and the
    // Logs pane says so. Logged in, a loaded pad is saved as a new one under a free name, never
    // held unchanged.
    function test_loadedPadSave_data() {
        return [
            { tag: "changed", held: false, call: "update_PadData", text: "Pad Data Updated Successfully!", log: "\"P40\" - Pad updated successfully." },
            { tag: "held unchanged", held: true, text: "Pad Data Unchanged: nothing was written.", log: "\"P40\" - Pad Details Unchanged: nothing was written." },
            { tag: "logged in", held: true, userId: 3, call: "insert_PadData", text: "Pad Data Inserted Successfully!", log: "New pad created successfully - \"P40_1\"." }
        ];
    }
    function test_loadedPadSave(data) {
        var editor = openEditor(3, "Through Hole", 2);
        var pad = editor.padPage;
        zemraDB.padResult = data.call === "insert_PadData" ? 0 : -5;
        // Logged in, the double-clicked pad comes with a free variant of its name.
        if (data.userId !== undefined) {
            zemraMDB.userId = data.userId;
            zemraDB.padFreeName = "P40_1";
        }
        zemraDB.answer("padData_Unchanged", [data.held]);
        zemraDB.answer("getPadHiddenValues", [{
                    "innerdia": 0.8,
                    "keepout_obstruct_type": 2
                }]);
        answer(zemraDB.padRequested, function (name) {
            win.getPadDetail_sgnlMain(40, name, 2, 1, 16, 20, 0, 0, 0, 0, -1, 0, 0, 0, 0, 15, 1, 2, "B", 12, 1, 2, "Non-Plated", 3, 4);
        });
        pad.loadPad("P40", 2);
        compare(zemraDB.calls.indexOf("retrievePadData(P40)") >= 0, true);
        compare(editor.unitBox.currentIndex, 1);
        compare(pad.padType.currentIndex, 1);
        compare(pad.diameterField.text, "20");
        pad.diameterField.text = "25";
        pad.savePad();
        verify(zemraDB.calls.indexOf("getPadHiddenValues(40)") >= 0);
        var values = "25,0,0,0,0,-1,0,0,0,0,15,1,2,B,12,1,2,Non-Plated,3,4,0.8,2";
        var saves = zemraDB.calls.filter(function (c) {
            return c.indexOf("_PadData(") > 0 || c.indexOf("padData_Unchanged(") === 0;
        });
        var asked = "padData_Unchanged(40,P40,Mils,Through Hole,16," + values + ")";
        if (data.userId !== undefined)
            compare(saves, ["insert_PadData(P40_1,Mils,Through Hole,Round," + values + ")"]);
        else if (data.held)
            compare(saves, [asked]);
        else
            compare(saves, [asked, "update_PadData(40,P40,Mils,Through Hole,16," + values + ")"]);
        compare(editor.msgDialog.text, "<font color='green'>" + data.text + "</font>");
        var log = findChild(win, "logarea").text;
        verify(log.indexOf(data.log) >= 0, log);
        // The form is cleared: the loaded pad is let go.
        compare(pad.dblClickPadId, 0);
        compare(pad.nameField.text, "");
    }

    // ---- Hole page ----------------------------------------------------------------------------

    function test_holeSaves_data() {
        return [
            { tag: "empty circle", type: 1, fields: {}, text: "Illegal Diameter Value: " },
            { tag: "zero square", type: 2, fields: { width: "0" }, text: "Illegal Width Value: 0" },
            { tag: "oval without height", type: 4, fields: { width: "1" }, text: "Illegal Height Value: " },
            { tag: "two groups", type: 1, fields: { diameter: "1", drillChar: "A,B" }, name: "c_1_0_0_A,B_0_p" },
            { tag: "one drill character", type: 1, fields: { diameter: "1", tolerancePlus: "0.05", toleranceMinus: "0.05", drillChar: "A", drillCharSize: "0.5" }, name: "c_1_0.05_0.05_A_0.5_p" },
            { tag: "square height is 0", type: 2, fields: { width: "1.234" }, plating: 1, name: "s_1.23_0_0_0__0_np" }
        ];
    }
    function test_holeSaves(data) {
        var editor = openEditor(3, "Through Hole");
        editor.next();
        var hole = editor.stack.currentItem;
        hole.holeType.currentIndex = data.type;
        var names = { diameter: "diameterField", width: "widthField", height: "heightField", tolerancePlus: "tolerancePlusField", toleranceMinus: "toleranceMinusField", drillChar: "drillCharField", drillCharSize: "drillCharSizeField" };
        for (var key in data.fields)
            hole[names[key]].text = data.fields[key];
        if (data.plating)
            hole.platingBox.currentIndex = data.plating;
        hole.saveHole();
        var saves = zemraDB.calls.filter(function (c) {
            return c.indexOf("insert_PadData") === 0;
        });
        if (data.name === undefined) {
            compare(saves.length, 0);
            compare(editor.msgDialog.text, "<font color='red'>" + data.text + "</font>");
        } else {
            compare(saves.length, 1);
            verify(saves[0].indexOf("insert_PadData(" + data.name + ",Millimeter,THT,") === 0, saves[0]);
        }
    }

    // ---- Layer table: load ----------------------------------------------------------------------

    // A row on each of the thirteen layers, the inner rows out of order.
    function test_loadMap() {
        var editor = openEditor(21, "Through Hole");
        var rows = [[3, 0, "BOT"], [2, 3, "IN3"], [1, 0, "TOP"], [2, 1, "IN1"], [4, 0, "THT"], [5, 2, "THI"], [6, 0, "THB"], [7, 0, "DRILL"], [8, 1, "ANI"], [9, 0, "ANB"], [10, 0, "SMT"], [11, 0, "SMB"], [12, 0, "SPT"], [13, 0, "SPB"], [2, 2, "IN2"]];
        for (var i = 0; i < rows.length; ++i)
            win.getPadAssignTableDetail_sgnlMain(21, rows[i][0], rows[i][1], 1, rows[i][2]);
        var table = tableOf(editor);
        var shown = [];
        for (var r = 0; r < 9; ++r)
            shown.push(table.rows.get(r).pad);
        // The top anti layer is the drill row of a padstack with a hole: its hole, not a plane pad.
        compare(shown, ["TOP", "IN1", "BOT", "ANI", "THT", "SMT", "SMB", "SPT", "SPB"]);
        compare(editor.nholelink, "DRILL");
        verify(table.overrideOn);
        compare(table.countInput.text, "3");
        compare(table.innerEntries.slice(1), ["IN1", "IN2", "IN3"]);
        compare(table.lblLyrText, "Internal (L1)");
        // Each pad layer id was looked up by name once.
        compare(zemraDB.calls.filter(function (c) {
            return c.indexOf("getPadLayerID") === 0;
        }).length, 13);
    }

    // Layer ids come from the names, whatever numbers the file gives them.
    function test_loadByLayerName() {
        zemraDB.layerIds = { "PadLayerSolderBottom": 40, "PadLayerPasteBottom": 11 };
        var editor = openEditor(22, "Through Hole");
        win.getPadAssignTableDetail_sgnlMain(22, 40, 0, 1, "MASK");
        win.getPadAssignTableDetail_sgnlMain(22, 11, 0, 1, "PASTE");
        var table = tableOf(editor);
        compare(table.rows.get(6).pad, "MASK");
        compare(table.rows.get(8).pad, "PASTE");
        compare(table.rows.get(5).pad, "");
        zemraDB.layerIds = {};
    }

    // A padstack has one editor: opening it again brings that editor to the front, and the rows
    // sent with the second open do not overwrite what the user changed there. Rows reach only the
    // editor being opened.
    function test_onePadstackOneEditor() {
        var first = openEditor(11, "Through Hole");
        win.getPadAssignTableDetail_sgnlMain(11, 1, 0, 5, "PAD5");
        assign(tableOf(first), 0, "EDITED");
        var other = openEditor(12, "Through Hole");
        compare(win.padstackDocks.length, 2);
        win.sigCreatePadstackEditor(11, 2, 7, "PS_11", "Through Hole");
        compare(win.padstackDocks.length, 2);
        compare(win.padstackEditorOf(11).contentItem, first);
        compare(win.padstackEditorOf(11).isActive, true);
        win.getPadAssignTableDetail_sgnlMain(11, 1, 0, 6, "PAD6");
        compare(tableOf(first).rows.get(0).pad, "EDITED");
        win.getPadAssignTableDetail_sgnlMain(12, 3, 0, 7, "PAD7");
        compare(tableOf(other).rows.get(2).pad, "");
        // Another project's padstack of the same id gets its own editor.
        zemraDB.localDBFilePath = "/p/B.zem";
        var inB = openEditor(11, "Through Hole");
        verify(inB !== first);
        compare(inB.projectPath, "/p/B.zem");
    }

    // An editor writes into the project it was opened in and no other: with another project open,
    // Finish, a pad save and a hole save are refused with a message and write nothing; a project
    // change closes the editors of every other project.
    function test_editorBelongsToItsProject_data() {
        return [{ tag: "finish", action: "finish" }, { tag: "pad save", action: "pad" }, { tag: "hole save", action: "hole" }];
    }
    function test_editorBelongsToItsProject(data) {
        var editor = openEditor(47, "Through Hole");
        compare(editor.projectPath, "/p/A.zem");
        completeThroughHole(tableOf(editor));
        var pad = editor.padPage;
        pad.padType.currentIndex = 1;
        pad.nameField.text = "P47";
        pad.diameterField.text = "1";
        var hole = null;
        if (data.action === "hole") {
            editor.next();
            hole = editor.stack.currentItem;
            hole.holeType.currentIndex = 1;
            hole.diameterField.text = "1";
        }
        zemraDB.localDBFilePath = "/p/B.zem";
        if (data.action === "finish")
            editor.finish();
        else if (data.action === "pad")
            pad.savePad();
        else
            hole.saveHole();
        compare(written, []);
        compare(zemraDB.calls.filter(function (c) {
            return c.indexOf("_PadData") >= 0;
        }), []);
        verify(editor.msgDialog.text.indexOf("belongs to the project /p/A.zem, which is no longer open") >= 0, editor.msgDialog.text);
        var log = findChild(win, "logarea").text;
        verify(log.indexOf("\"PS_47\" - Not saved: the padstack belongs to the project /p/A.zem") >= 0, log);
        // Opened in B, then B's project flow closes A's editor and keeps B's.
        var inB = openEditor(48, "Through Hole");
        win.closePadstackEditors("/p/B.zem");
        compare(win.padstackDocks.length, 1);
        compare(win.padstackDocks[0].contentItem, inB);
    }

    // ---- Layer table: check -------------------------------------------------------------------

    function test_completeness_data() {
        return [
            { tag: "new complete", type: "Through Hole", pads: [[0, "T"], [1, "I"], [2, "B"]], result: 1 },
            { tag: "surface mount needs no internal", type: "Surface Mount", pads: [[0, "T"], [2, "B"]], result: 1 },
            { tag: "SMD needs no internal", type: "SMD", pads: [[0, "T"], [2, "B"]], result: 1 },
            { tag: "surface mount, top only", type: "Surface Mount", pads: [[0, "T"]], result: 1 },
            { tag: "SMD, bottom only", type: "SMD", pads: [[2, "B"]], result: 1 },
            { tag: "fiducial, top only", type: "Fiducial", pads: [[0, "T"]], result: 1 },
            { tag: "surface mount without copper", type: "Surface Mount", pads: [[5, "M"]], result: -1, text: "Top Mount or Bottom Mount" },
            { tag: "through hole, bottom missing", type: "Through Hole", pads: [[0, "T"], [1, "I"]], result: -1, text: "Bottom Mount" },
            { tag: "empty", type: "Through Hole", pads: [], result: -1, text: "Top Mount, Internal, Bottom Mount" },
            { tag: "override with empty count", type: "Through Hole", pads: [[0, "T"], [2, "B"]], override: [["1", "A"]], count: "", result: -1, message: "<font color='red'>Illegal Layer Count Value: </font>" },
            { tag: "override gaps", type: "Through Hole", pads: [[0, "T"], [2, "B"]], override: [["1", "A"], ["3", "C"]], count: "5", result: -1, text: "Internal (L2), Internal (L4 - L5)" }
        ];
    }
    function test_completeness(data) {
        var editor = openEditor(30, data.type);
        var table = tableOf(editor);
        for (var i = 0; i < data.pads.length; ++i)
            assign(table, data.pads[i][0], data.pads[i][1]);
        if (data.override) {
            table.overrideCheck.checked = true;
            table.countInput.text = data.count;
            for (var j = 0; j < data.override.length; ++j) {
                var v = Number(data.override[j][0]);
                table.setInnerEntry(v, data.override[j][1]);
            }
        }
        editor.finishRetValue = 0;
        table.checkPadAssignTable();
        compare(editor.finishRetValue, data.result);
        if (data.text)
            compare(editor.msgDialog.text, "Pad must be assigned in below layers: \n" + data.text);
        if (data.message)
            compare(editor.msgDialog.text, data.message);
        compare(table.rows.get(1).enabled, ["Surface Mount", "SMD", "Fiducial"].indexOf(data.type) < 0);
    }

    // ---- Layer table: assign, paste, inner layers -------------------------------------------------

    function test_assignAndPaste_data() {
        return [
            { tag: "assign, override off", override: false, action: "assign", entries: ["P"] },
            { tag: "paste, override off", override: false, action: "paste", entries: ["P"] },
            { tag: "assign, override on", override: true, action: "assign", entries: ["", "", "P"] },
            { tag: "paste, override on", override: true, action: "paste", entries: ["", "", "P"] }
        ];
    }
    function test_assignAndPaste(data) {
        var editor = openEditor(31, "Through Hole");
        var table = tableOf(editor);
        assign(table, 0, "P");
        table.copyRow();
        if (data.override) {
            table.overrideCheck.checked = true;
            assign(table, 1, "Q");
            table.layerIdSpin.increase();
            compare(table.lblLyrText, "Internal (L2)");
            compare(table.rows.get(1).pad, "");
            table.setInnerEntry(1, "");
        }
        table.clickRow(1, false);
        if (data.action === "assign")
            table.getPadName("P");
        else
            table.pasteRow();
        compare(table.rows.get(1).pad, "P");
        compare(table.innerEntries, data.entries);
        verify(editor.finishButton.enabled);
    }

    // A selected box is black; its edge and a pad name in it stand out from the black, empty or not.
    function test_selectedBoxReadable() {
        var editor = openEditor(33, "Through Hole");
        var table = tableOf(editor);
        assign(table, 0, "P");
        table.clickRow(1, false);
        waitForRendering(table);
        var light = function (c) {
            return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
        };
        for (var row = 0; row < 2; ++row) {
            table.clickRow(row, false);
            var box = findChild(table, "padBox_" + row);
            verify(Qt.colorEqual(box.color, "black"));
            verify(light(box.border.color) - light(box.color) > 0.3, "edge " + box.border.color);
            verify(box.border.width >= 2);
        }
    }

    function test_layerIdRefusesEmptyLayer() {
        var editor = openEditor(32, "Through Hole");
        var table = tableOf(editor);
        table.overrideCheck.checked = true;
        table.layerIdSpin.increase();
        compare(table.layerIdSpin.value, 1);
        compare(editor.msgDialog.text, "<font color='red'>Internal (L1) Value cannot be empty</font>");
        table.clickRow(1, false);
        table.getPadName("A");
        table.layerIdSpin.increase();
        compare(table.layerIdSpin.value, 2);
        compare(table.innerEntries, ["", "A", ""]);
    }

    // ---- Finish: the rows written ---------------------------------------------------------------

    function completeThroughHole(table) {
        assign(table, 0, "TOP");
        assign(table, 1, "IN");
        assign(table, 2, "BOT");
        assign(table, 4, "TH");
        assign(table, 3, "AN");
        assign(table, 5, "MASK");
    }

    // A new padstack is written by its own id; a second Finish with nothing changed writes
    // nothing, one after a change updates the same rows.
    function test_finishNewThenUpdate() {
        var editor = openEditor(41, "Through Hole");
        var table = tableOf(editor);
        completeThroughHole(table);
        editor.finish();
        // Without a hole the drill row (the top anti layer) stays empty.
        compare(written, ["41|Top Mount|TOP|TH|", "41|Internal|IN|TH|AN", "41|Bottom Mount|BOT|TH|AN", "41|Top SolderMask|MASK|TH|AN", "41|Bottom SolderMask||TH|AN", "41|Top SolderPaste||TH|AN", "41|Bottom SolderPaste||TH|AN"]);
        var log = findChild(win, "logarea").text;
        verify(log.indexOf("\"PS_41\" - Padstack Details Inserted Successfully.") >= 0, log);
        written = [];
        verify(editor.finish());
        compare(written, []);
        log = findChild(win, "logarea").text;
        verify(log.indexOf("\"PS_41\" - Padstack Details Unchanged: nothing was written.") >= 0, log);
        assign(table, 6, "MASK");
        editor.finish();
        compare(written[written.length - 1], "41|-1|-1|-1|-1");
        compare(written.length, 8);
        log = findChild(win, "logarea").text;
        verify(log.indexOf("\"PS_41\" - Padstack Details Updated Successfully.") >= 0, log);
        verify(zemraDB.calls.indexOf("retrievePadAssignTableData(41,PS_41)") >= 0);
    }

    // What the file does not hold after a Finish is reported, not claimed as saved.
    function test_finishNotStoredIsReported() {
        var editor = openEditor(42, "Through Hole");
        completeThroughHole(tableOf(editor));
        frozen = true;
        editor.finish();
        var log = findChild(win, "logarea").text;
        verify(log.indexOf("Inserted Successfully") < 0, log);
        verify(log.indexOf("\"PS_42\" - Padstack Details could not be saved.") >= 0, log);
        verify(editor.msgDialog.text.indexOf("could not be saved") >= 0);
    }

    // Plane pads go back to the layers they were loaded from; assigned ones go to all three.
    function test_planeRowsPerLayer() {
        var editor = openEditor(43, "Through Hole");
        db = { "1:0": "TOP", "2:0": "IN", "3:0": "BOT", "7:0": "DRILL" };
        sendStoredRows(43, "PS_43");
        var table = tableOf(editor);
        assign(table, 0, "TOP2");
        editor.finish();
        verify(written.indexOf("43|Top Mount|TOP2||DRILL") >= 0, written);
        verify(written.indexOf("43|Internal|IN||") >= 0, written);
        verify(written.indexOf("43|Bottom Mount|BOT||") >= 0, written);
        compare(db["7:0"], "DRILL");
        compare(db["8:0"], undefined);
        written = [];
        assign(table, 3, "CLR");
        editor.finish();
        verify(written.indexOf("43|Internal|IN||CLR") >= 0, written);
        compare(db["9:0"], "CLR");
    }

    function test_updateWalks_data() {
        return [
            { tag: "count lowered", count: "1", override: true, stale: ["44|Internal (L2)|||", "44|Internal (L3)|||"] },
            { tag: "override off", count: "", override: false, stale: ["44|Internal (L1)|||", "44|Internal (L2)|||", "44|Internal (L3)|||"] }
        ];
    }
    function test_updateWalks(data) {
        var editor = openEditor(44, "Through Hole");
        db = { "1:0": "TOP", "3:0": "BOT", "2:2": "I2", "2:1": "I1", "2:3": "I3" };
        sendStoredRows(44, "PS_44");
        var table = tableOf(editor);
        compare(table.countInput.text, "3");
        if (data.override) {
            table.countInput.text = data.count;
        } else {
            table.overrideCheck.checked = false;
            assign(table, 1, "I0");
        }
        editor.finish();
        for (var i = 0; i < data.stale.length; ++i)
            verify(written.indexOf(data.stale[i]) >= 0, data.stale[i] + " in " + written);
        compare(written[written.length - 1], "44|-1|-1|-1|-1");
        var inner = Object.keys(db).filter(function (k) {
            return k.indexOf("2:") === 0;
        }).sort();
        compare(inner, data.override ? ["2:1"] : ["2:0"]);
    }

    // Inner layers whose count was emptied: Finish is refused and writes nothing, the stored inner
    // layers stay.
    function test_emptyLayerCountWritesNothing() {
        var editor = openEditor(49, "Through Hole");
        db = { "1:0": "TOP", "3:0": "BOT", "2:1": "I1", "2:2": "I2" };
        sendStoredRows(49, "PS_49");
        var table = tableOf(editor);
        compare(table.countInput.text, "2");
        table.countInput.text = "";
        editor.finish();
        compare(editor.finishRetValue, -1);
        compare(written, []);
        compare(db, { "1:0": "TOP", "3:0": "BOT", "2:1": "I1", "2:2": "I2" });
        verify(findChild(win, "logarea").text.indexOf("Padstack Details") < 0);
        table.countInput.text = "2";
        editor.finish();
        compare(editor.finishRetValue, 5);
        compare(db, { "1:0": "TOP", "3:0": "BOT", "2:1": "I1", "2:2": "I2" });
    }

    // The hole saved on the hole page is the padstack's hole: Finish writes it as the drill row
    // (top anti layer), and a reopened padstack shows it on the hole page, in the editor's unit.
    function test_holeBelongsToThePadstack() {
        var editor = openEditor(46, "Through Hole");
        editor.next();
        var hole = editor.stack.currentItem;
        hole.holeType.currentIndex = 1;
        hole.diameterField.text = "1";
        hole.drillCharField.text = "A";
        hole.saveHole();
        compare(hole.holeAssignField.text, "c_1_0_0_A_0_p");
        editor.previous();
        var table = tableOf(editor);
        completeThroughHole(table);
        editor.finish();
        verify(written.indexOf("46|Top Mount|TOP|TH|c_1_0_0_A_0_p") >= 0, written);
        // The plane clearance goes to the inner and bottom layers.
        compare(db["7:0"], "c_1_0_0_A_0_p");
        compare(db["8:0"], "AN");
        compare(db["9:0"], "AN");
        win.closePadstackEditors("");

        // Reopened: the drill row (a 40-mil hole) is the hole page's hole, in millimetres.
        answer(zemraDB.padRequested, function (name) {
            win.getPadDetail_sgnlMain(9, name, 2, 11, 17, 40, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, "A", 0, 2, 2, "Non-Plated", 0, 0);
        });
        var again = openEditor(46, "Through Hole");
        sendStoredRows(46, "PS_46");
        compare(tableOf(again).rows.get(3).pad, "AN");
        again.next();
        hole = again.stack.currentItem;
        compare(hole.holeAssignField.text, "c_1_0_0_A_0_p");
        compare(hole.holeType.currentIndex, 1);
        compare(hole.diameterField.text, "1.016");
        compare(hole.tolerancePlusField.text, "0.0508");
        compare(hole.platingBox.currentIndex, 1);
        again.previous();
        // Its Finish would write the drill row as the file holds it: nothing is written.
        written = [];
        verify(again.finish());
        compare(written, []);
        compare(db["7:0"], "c_1_0_0_A_0_p");
    }

    // A demo surface-mount padstack keeps its mask and paste rows through a Finish.
    function test_surfaceMountKeepsMaskAndPaste() {
        var editor = openEditor(45, "Surface Mount");
        compare(editor.pstypedial, 0);
        db = { "1:0": "PAD", "10:0": "PAD", "12:0": "PAD" };
        sendStoredRows(45, "PS_45");
        var table = tableOf(editor);
        assign(table, 2, "PAD");
        editor.finish();
        compare(editor.finishRetValue, 5);
        verify(written.every(function (w) {
            return w.indexOf("Internal") < 0;
        }), written);
        compare(db, { "1:0": "PAD", "3:0": "PAD", "10:0": "PAD", "12:0": "PAD" });
    }

    // ---- Navigation and the summary -------------------------------------------------------------

    function test_pagesByType_data() {
        return [{ tag: "surface mount skips the hole", mount: "Surface Mount", second: "summaryPage" }, { tag: "through hole", mount: "Through Hole", second: "holePage" }];
    }
    function test_pagesByType(data) {
        var editor = openEditor(50, data.mount);
        compare(editor.heading.text, "Pad Definition");
        editor.next();
        compare(editor.stack.currentItem.objectName, data.second);
        verify(editor.previousButton.enabled);
        editor.previous();
        compare(editor.stack.currentItem.objectName, "padPage");
        compare(editor.heading.text, "Pad Definition");
        verify(!editor.previousButton.enabled);
    }

    // ---- New padstack dialog ------------------------------------------------------------------

    function test_newPadstack_data() {
        return [
            { tag: "created", id: 77, made: true },
            { tag: "taken", count: 1, made: false, text: "Padstack \"NEWPS\"Already exist!.<br>Please provide a new name" },
            { tag: "markup in the name shows as typed", name: "<b>X</b>", count: 1, made: false, text: "Padstack \"&lt;b&gt;X&lt;/b&gt;\"Already exist!.<br>Please provide a new name" },
            { tag: "taken in the master", free: "NEWPS_1", made: false, text: "Padstack \"NEWPS\"Already exist!.<br>Please provide a new name" },
            { tag: "no file", count: -1, made: false, text: "DB Open Failed" },
            { tag: "row not made", id: 0, made: false, text: "Padstack \"NEWPS\" could not be created in the project file." }
        ];
    }
    function test_newPadstack(data) {
        zemraDB.padstackNameCount = data.count === undefined ? 0 : data.count;
        zemraDB.padstackFreeName = data.free === undefined ? "" : data.free;
        zemraDB.newPadstackId = data.id === undefined ? 0 : data.id;
        win.padstackRegId = 5;
        // The dialog of the padstack editor's bar, opened while that bar is shown.
        win.showPSMenu();
        var dialog = findChild(win, "psmenu").newPadstackdlg;
        dialog.open();
        dialog.nameField.text = data.name === undefined ? "NEWPS" : data.name;
        dialog.typeBox.currentIndex = 1;
        dialog.unitBox.currentIndex = 1;
        compare(dialog.accept_(), data.made);
        if (!data.made) {
            compare(win.pseditorwidget, null);
            verify(dialog.visible);
            dialog.close();
            compare(dialog.msgDialog.text, "<font color='red'>" + data.text + "</font>");
            return;
        }
        var editor = win.pseditorwidget.contentItem;
        compare(editor.padstackRegId, 77);
        compare(editor.pstypedial, 1);
        compare(editor.metricunitdial, 1);
        compare(editor.padPage.padmetricid, 1);
        compare(editor.padstackType, "Through Hole");
        verify(!dialog.visible);
        verify(/: "NEWPS" - New Padstack Created Successfully\.$/.test(findChild(win, "logarea").text));
        verify(zemraDB.calls.indexOf("checkPdsNameAlreadyExist(NEWPS,Through Hole)") < zemraDB.calls.indexOf("padstackName_Exists(NEWPS)"));
    }

    // Every page shows the bottom bar whole inside the pane, however low the window.
    function test_bottomBarWhole_data() {
        return [{ tag: "pad page", nexts: 0 }, { tag: "hole page", nexts: 1 }, { tag: "summary", nexts: 2 }];
    }
    function test_bottomBarWhole(data) {
        var editor = openEditor(61, "Through Hole");
        for (var i = 0; i < data.nexts; ++i)
            editor.next();
        var height = win.height;
        win.height = 480;
        try {
            waitForRendering(editor);
            var bar = findChild(editor, "editorFooter");
            var finish = editor.finishButton.mapToItem(editor, 0, editor.finishButton.height);
            verify(bar.y + bar.height <= editor.height, bar.y + bar.height + " > " + editor.height);
            verify(finish.y <= editor.height);
            verify(editor.finishButton.x + editor.finishButton.width <= bar.width);
        } finally {
            win.height = height;
        }
    }

    // File > New > Padstack Editor of the default bar: the padstack editor's bar and its dialog,
    // centred over the window with its caption, OK, Cancel and Help inside its frame.
    function test_newDrawingFromTheDefaultBar() {
        win.showDFMenu();
        var entry = findChild(win, "dfmenu").entries[0].items[0].items[1];
        compare(entry.text, "Padstack Editor");
        entry.action();
        compare(win.menuBar, findChild(win, "psmenu"));
        var dialog = findChild(win, "psmenu").newPadstackdlg;
        tryVerify(function () {
            return dialog.opened;
        });
        verify(!findChild(win, "dfmenu").newPadstackdlg.visible);
        var at = dialog.background.mapToItem(win.overlay, 0, 0);
        verify(Math.abs(at.x - (win.overlay.width - dialog.width) / 2) <= 1, at.x);
        verify(Math.abs(at.y - (win.overlay.height - dialog.height) / 2) <= 1, at.y);
        compare(dialog.header.text, "New Drawing");
        var ok = findChild(dialog.contentItem, "padstackOkButton");
        var bottom = ok.mapToItem(dialog.background, 0, ok.height).y;
        verify(bottom <= dialog.background.height, bottom + " > " + dialog.background.height);
        dialog.close();
        win.showDFMenu();
    }

    function test_openedTypeByName_data() {
        return [{ tag: "surface mount", name: "Surface Mount", type: 0 }, { tag: "SMD", name: "SMD", type: 0 }, { tag: "THT", name: "THT", type: 1 }, { tag: "fiducial", name: "FIDUCIAL", type: 2 }, { tag: "mechanical", name: "Mechanical Hole", type: 9 }];
    }
    function test_openedTypeByName(data) {
        var editor = openEditor(60, data.name);
        compare(editor.pstypedial, data.type);
        compare(editor.padstackType, data.name);
    }
}
