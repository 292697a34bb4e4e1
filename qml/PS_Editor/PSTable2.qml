import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Window 2.15
import CusComp 1.0
import "../Js/PadstackRules.js" as Rules
import "../Menu"

// The padstack's nine layer rows with the pad assigned to each: assign and remove, the inner
// layer override (up to 255 inner layers), copy and paste, the check before Finish, the load of
// a stored padstack and the write of its rows. The rows are written by the padstack's own id;
// what was stored is remembered per pad layer, so a Finish writes back what it loaded and
// removes what the user took away.
Item {
    id: table
    objectName: "layerTable"

    // The padstack editor this table belongs to (set by the pad page).
    property var editor: null
    // The padstack written: the editor's own id.
    property int pds_Reg_Id: 0
    property string padstack_name: ""
    property string lblLyrText: "Internal"
    property string copyText: ""
    property int key_value: 0
    property int currentRow: 0

    // Inner layer pads: entry 0 the plain Internal row, entry i the override layer Li.
    property var innerEntries: [""]
    readonly property bool internalShown: !Rules.hasNoInternalRow(padstack_name)
    // A padstack with a hole page keeps its hole as the drill row on the top anti layer, as the
    // converters import it; its plane clearance then goes to the inner and bottom layers.
    readonly property bool drillSlot: editor !== null && editor !== undefined && editor.pstypedial !== 0
    // Read from the controls themselves: handlers of their changes run before bindings on them.
    readonly property bool overrideOn: overrideBox.checked
    readonly property int layerCount: countOf(countField.text)

    // What the project file holds for this padstack: "layerId:seq" -> pad name.
    property var stored: ({})
    // The plane pads the user assigned (then they go to all three mount rows).
    property bool thermalAssigned: false
    property bool clearanceAssigned: false
    // The project file's layer ids: id -> entry of Rules.padLayers, and name -> id.
    property var layerById: null
    property var layerIdByName: null
    // While reading back what a Finish wrote, rows are collected here instead of shown.
    property var collected: null
    property bool guard: false

    property alias rows: rowModel
    property alias overrideCheck: overrideBox
    property alias countInput: countField
    property alias layerIdSpin: layerIdBox
    property alias contextMenu: rowMenu

    signal insertPdsDtl_sgnl(string layername, string regpad, string thermalPad, string antiPad, string keepout)
    signal updatePdsDtl_sgnl(int pdsRegId, string layername, string regpad, string thermalPad, string antiPad)
    signal refreshPdsSgnl
    signal returnCheckValue(int key)
    signal enableFinishBtn_sgnl_PSTable
    signal sendPadName(string padname)

    width: Screen.width * 0.4059
    // The nine rows and the override row below them always show whole.
    height: Math.max(Screen.height * 0.227, 9 * Screen.height * 0.02134 + CusConfig.fixedHeight + 24)

    Component.onCompleted: sendPadName.connect(getPadName)

    // ---- Messages ---------------------------------------------------------------------------

    function message(caption, text, colour, icon) {
        if (editor)
            editor.showEditorMessage(caption, text, colour, icon, "");
    }

    function countOf(text) {
        return text === "" ? 0 : Math.round(Number(text));
    }

    // ---- Rows -------------------------------------------------------------------------------

    function padOf(row) {
        return rowModel.get(row).pad;
    }
    function setPad(row, name) {
        rowModel.setProperty(row, "pad", name);
    }
    function setInnerEntry(index, name) {
        var entries = innerEntries.slice();
        while (entries.length <= index)
            entries.push("");
        entries[index] = name;
        innerEntries = entries;
    }
    function entry(index) {
        return index < innerEntries.length ? innerEntries[index] : "";
    }
    function internalEntryIndex() {
        return overrideBox.checked ? layerIdBox.value : 0;
    }

    // A click on a row's box: with Ctrl it toggles that row alone, else that row becomes the only
    // selected one and the current row.
    function clickRow(row, ctrl) {
        if (!rowModel.get(row).enabled)
            return;
        if (ctrl || key_value === -1) {
            rowModel.setProperty(row, "checked", !rowModel.get(row).checked);
        } else {
            for (var i = 0; i < rowModel.count; ++i)
                rowModel.setProperty(i, "checked", false);
            currentRow = row;
            rowModel.setProperty(row, "checked", true);
        }
        list.forceActiveFocus();
    }
    function moveCurrent(step) {
        for (var i = 0; i < rowModel.count; ++i)
            rowModel.setProperty(i, "checked", i === currentRow && rowModel.get(i).enabled);
        var next = Math.max(0, Math.min(rowModel.count - 1, currentRow + step));
        currentRow = next;
    }

    // Gives one row the pad (the Internal row also its inner entry; a plane row then goes to all
    // three mount rows). True when that changed what a Finish writes.
    function assignRow(row, name) {
        var changed = padOf(row) !== name;
        setPad(row, name);
        if (row === Rules.rowInternal) {
            var index = internalEntryIndex();
            changed = changed || entry(index) !== name;
            setInnerEntry(index, name);
        } else if (row === Rules.rowThermal) {
            changed = changed || !thermalAssigned;
            thermalAssigned = true;
        } else if (row === Rules.rowClearance) {
            changed = changed || !clearanceAssigned;
            clearanceAssigned = true;
        }
        return changed;
    }
    // Assign (">>"): every selected row gets the pad. Only a real change turns Finish on: with
    // no row selected, or each selected row holding that pad already, nothing changed.
    function getPadName(padname) {
        var changed = false;
        for (var i = 0; i < rowModel.count; ++i)
            if (rowModel.get(i).checked && assignRow(i, padname))
                changed = true;
        if (changed)
            enableFinishBtn_sgnl_PSTable();
    }
    // Remove ("<<"): the same walk with no pad.
    function removePDS_data() {
        getPadName("");
    }

    function copyRow() {
        copyText = padOf(currentRow);
        pasteItem.enabled = copyText !== "";
    }
    function pasteRow() {
        if (!pasteItem.enabled)
            return;
        if (assignRow(currentRow, copyText))
            enableFinishBtn_sgnl_PSTable();
    }

    // ---- Type -------------------------------------------------------------------------------

    function getPdsType(padstackType) {
        padstack_name = padstackType;
        var on = !Rules.hasNoInternalRow(padstackType);
        if (!on)
            rowModel.setProperty(Rules.rowInternal, "checked", false);
        rowModel.setProperty(Rules.rowInternal, "enabled", on);
    }

    // ---- Inner layer override -----------------------------------------------------------------

    function showInnerLabel() {
        if (overrideBox.checked && layerIdBox.enabled)
            lblLyrText = Rules.internalName(layerIdBox.value);
        else
            lblLyrText = "Internal";
    }
    function overrideToggled() {
        if (overrideBox.checked) {
            currentRow = Rules.rowInternal;
            countField.enabled = true;
            countField.text = "2";
            layerIdBox.enabled = true;
            setPad(Rules.rowInternal, entry(layerIdBox.value));
        } else {
            layerIdBox.enabled = false;
            countField.enabled = false;
            setPad(Rules.rowInternal, entry(0));
        }
        showInnerLabel();
    }
    function countEdited() {
        guard = true;
        layerIdBox.to = countOf(countField.text) > 0 ? countOf(countField.text) : 1;
        guard = false;
        layerIdBox.enabled = overrideBox.checked && countOf(countField.text) >= 1 && countOf(countField.text) <= 255;
        if (overrideBox.checked && layerIdBox.enabled)
            setPad(Rules.rowInternal, entry(layerIdBox.value));
        showInnerLabel();
    }
    property int lastLayerId: 1
    function layerIdChanged() {
        var p = lastLayerId, v = layerIdBox.value;
        lastLayerId = v;
        if (guard || p === v) {
            // Moved by the program (a lower count, a load): the row shows the layer's pad.
            if (overrideBox.checked)
                setPad(Rules.rowInternal, entry(v));
            showInnerLabel();
            return;
        }
        showInnerLabel();
        if (padOf(Rules.rowInternal) === "") {
            message("Pad Inner Layer", "Internal (L" + p + ") Value cannot be empty", "red", StandardIcon.Critical);
            guard = true;
            layerIdBox.value = p;
            guard = false;
            return;
        }
        if (v > p && v >= innerEntries.length)
            setInnerEntry(v, "");
        setPad(Rules.rowInternal, entry(v));
    }

    // ---- Check before Finish ------------------------------------------------------------------

    function checkPadAssignTable() {
        // Inner layers without a count would drop every stored inner layer.
        if (internalShown && overrideBox.checked && countOf(countField.text) < 1) {
            message("Pad Inner Layer", "Illegal Layer Count Value: " + countField.text, "red", StandardIcon.Critical);
            returnCheckValue(-1);
            return;
        }
        var missing = Rules.missingLayers(padOf(Rules.rowTop), internalShown, overrideBox.checked, padOf(Rules.rowInternal), countOf(countField.text), innerEntries, padOf(Rules.rowBottom));
        if (missing !== "") {
            message("Pad Assignment", "Pad must be assigned in below layers: \n" + missing, "", StandardIcon.Critical);
            returnCheckValue(-1);
            return;
        }
        returnCheckValue(hasStoredRows() ? 5 : 1);
    }
    function hasStoredRows() {
        for (var key in stored)
            return true;
        return false;
    }

    // ---- Stored rows --------------------------------------------------------------------------

    // The project file's ids of the pad layers, looked up by name once.
    function ensureLayerIds() {
        if (layerById !== null)
            return;
        var byName = {};
        layerById = Rules.layerMap(function (name) {
            var id = zemraDB.getPadLayerID(name);
            byName[name] = id;
            return id;
        });
        layerIdByName = byName;
    }

    // One stored row of the padstack (padstack id, layer id, sequence, pad id, pad name).
    function setPadAssignTableDetail(pdsRegId, layerId, seqId, padId, padName) {
        if (collected !== null) {
            collected.push([layerId, seqId, padName]);
            return;
        }
        ensureLayerIds();
        var layer = layerById["" + layerId];
        if (layer === undefined)
            return;
        // Kept in place: a padstack of 255 inner layers sends hundreds of rows.
        stored[layerId + ":" + seqId] = padName;
        if (layer.row === Rules.rowInternal) {
            setInnerEntry(seqId, padName);
            if (seqId > 0) {
                // Rows come in no order: the count is the highest inner layer stored.
                if (!overrideBox.checked)
                    overrideBox.checked = true;
                maxLoadedSeq = Math.max(maxLoadedSeq, seqId);
                countField.text = "" + maxLoadedSeq;
                guard = true;
                layerIdBox.value = 1;
                guard = false;
                lastLayerId = 1;
                setPad(Rules.rowInternal, entry(1));
                showInnerLabel();
            } else if (!overrideBox.checked) {
                setPad(Rules.rowInternal, padName);
            }
        } else if (drillSlot && layer.row === Rules.rowClearance && layer.mount === Rules.rowTop && seqId === 0) {
            if (editor)
                editor.takeStoredHole(padName);
        } else if (layer.row === Rules.rowThermal || layer.row === Rules.rowClearance) {
            if (padOf(layer.row) === "")
                setPad(layer.row, padName);
        } else {
            setPad(layer.row, padName);
        }
    }
    property int maxLoadedSeq: 0

    // The pad stored for a plane row (3 clearance, 4 thermal) under one mount row and sequence;
    // an inner layer without one of its own takes the inner plane pad stored under another.
    function storedPlanePad(planeRow, mountRow, seq) {
        var name = Rules.padLayers[planeRow === Rules.rowThermal ? 3 + mountRow : 6 + mountRow].name;
        var id = layerIdByName[name];
        var exact = stored[id + ":" + seq];
        if (exact !== undefined || mountRow !== Rules.rowInternal)
            return exact === undefined ? "" : exact;
        for (var key in stored)
            if (key.indexOf(id + ":") === 0)
                return stored[key];
        return "";
    }
    function planePad(planeRow, mountRow, seq) {
        var assigned = planeRow === Rules.rowThermal ? thermalAssigned : clearanceAssigned;
        return assigned ? padOf(planeRow) : storedPlanePad(planeRow, mountRow, seq);
    }

    // ---- Writing ------------------------------------------------------------------------------

    // The editor rows a Finish writes, each [layer name, regular, thermal, anti]: the mount rows
    // with their own plane pads, the inner layers shown, the stored inner layers no longer shown
    // (all three pads empty), then the mask and paste rows.
    function writeRows(update) {
        var out = [];
        out.push([Rules.rowNames[0], padOf(0), planePad(4, 0, 0), drillSlot ? editor.nholelink : planePad(3, 0, 0)]);
        if (internalShown) {
            var written = {};
            if (overrideBox.checked && countOf(countField.text) >= 1) {
                for (var j = 1; j <= countOf(countField.text); ++j) {
                    out.push([Rules.internalName(j), entry(j), planePad(4, 1, j), planePad(3, 1, j)]);
                    written[j] = true;
                }
            } else {
                out.push(["Internal", entry(0), planePad(4, 1, 0), planePad(3, 1, 0)]);
                written[0] = true;
            }
            if (update) {
                var seqs = storedInnerSeqs();
                for (var k = 0; k < seqs.length; ++k)
                    if (!written[seqs[k]] && seqs[k] > 0)
                        out.push([Rules.internalName(seqs[k]), "", "", ""]);
            }
        }
        out.push([Rules.rowNames[2], padOf(2), planePad(4, 2, 0), planePad(3, 2, 0)]);
        for (var r = 5; r <= 8; ++r)
            out.push([Rules.rowNames[r], padOf(r), padOf(4), padOf(3)]);
        return out;
    }
    function storedInnerSeqs() {
        var ids = [layerIdByName["PadLayerRegularInternal"], layerIdByName["PadLayerThermalInternal"], layerIdByName["PadLayerAntiInternal"]];
        var seqs = {};
        for (var key in stored) {
            var parts = key.split(":");
            if (ids.indexOf(Number(parts[0])) >= 0)
                seqs[parts[1]] = true;
        }
        return Object.keys(seqs).map(Number).sort(function (a, b) {
            return a - b;
        });
    }

    function writeAll(update) {
        ensureLayerIds();
        if (pds_Reg_Id < 1)
            return false;
        var rowsOut = writeRows(update);
        // The project holds every row already as the Finish would write it: nothing is written,
        // and no revision of the padstack or its footprints rises.
        var held = readRows();
        if (holdsRows(held, rowsOut)) {
            takeStored(held);
            if (editor) {
                editor.writeOk = true;
                editor.wroteNothing = true;
            }
            return true;
        }
        for (var i = 0; i < rowsOut.length; ++i)
            updatePdsDtl_sgnl(pds_Reg_Id, rowsOut[i][0], rowsOut[i][1], rowsOut[i][2], rowsOut[i][3]);
        if (update)
            updatePdsDtl_sgnl(pds_Reg_Id, "-1", "-1", "-1", "-1");
        // Read back: every pad layer the Finish wrote holds what the table sent.
        var written = readRows();
        var ok = holdsRows(written, rowsOut);
        takeStored(written);
        if (editor)
            editor.writeOk = ok;
        refreshPdsSgnl();
        return ok;
    }
    // A new padstack's rows: written by its own id, so a second Finish updates them.
    function insertPDS_data() {
        return writeAll(false);
    }
    function updatePDS_data() {
        return writeAll(true);
    }

    // The padstack's rows as the project file holds them: {rows: "layerId:seq" -> pad name,
    // twice: whether a pad layer is held twice}.
    function readRows() {
        collected = [];
        if (editor)
            editor.readStoredRows();
        var got = collected;
        collected = null;
        var now = {};
        var twice = false;
        for (var i = 0; i < got.length; ++i) {
            var key = got[i][0] + ":" + got[i][1];
            twice = twice || now.hasOwnProperty(key);
            now[key] = got[i][2];
        }
        return {
            "rows": now,
            "twice": twice
        };
    }
    // Whether the rows read hold every pad layer of the editor rows a Finish writes, each with
    // the pad it would write (an empty pad: no row).
    function holdsRows(held, rowsOut) {
        if (held.twice)
            return false;
        for (var r = 0; r < rowsOut.length; ++r) {
            var layers = Rules.writtenLayers(rowsOut[r][0], rowsOut[r][1], rowsOut[r][2], rowsOut[r][3]);
            for (var l = 0; l < layers.length; ++l) {
                var id = layerIdByName[layers[l].name];
                if (!(id >= 1))
                    continue;
                var pad = held.rows[id + ":" + layers[l].seq];
                if ((pad === undefined ? "" : pad) !== layers[l].pad)
                    return false;
            }
        }
        return true;
    }
    // The rows read become what is stored, and assigned plane pads are now stored ones.
    function takeStored(held) {
        stored = held.rows;
        thermalAssigned = false;
        clearanceAssigned = false;
    }

    // ---- Look ---------------------------------------------------------------------------------

    ListModel {
        id: rowModel
        Component.onCompleted: {
            for (var i = 0; i < Rules.rowNames.length; ++i)
                append({
                    "layer": Rules.rowNames[i],
                    "pad": "",
                    "checked": false,
                    "enabled": true
                });
        }
    }

    Rectangle {
        anchors.fill: parent
        color: CusConfig.backgroundColor
        border.color: CusConfig.controlBorderColor
    }

    ListView {
        id: list
        objectName: "layerList"
        x: 6
        y: 6
        width: Screen.width * 0.067 + 50 + Screen.width * 0.13
        height: 9 * Screen.height * 0.02134
        clip: true
        model: rowModel
        interactive: false
        focus: true
        currentIndex: table.currentRow
        delegate: Item {
            objectName: "layerRow_" + index
            width: list.width + Screen.width * 0.13
            height: Screen.height * 0.02134
            CusLabel {
                id: rowLabel
                width: Screen.width * 0.067
                height: parent.height
                text: index === Rules.rowInternal ? table.lblLyrText : model.layer
                color: model.enabled ? CusConfig.textColor : CusConfig.textColor_disabled
                elide: Text.ElideRight
            }
            Rectangle {
                id: box
                objectName: "padBox_" + index
                x: rowLabel.width + 50
                width: Screen.width * 0.13
                height: parent.height - 2
                y: 1
                color: model.checked ? "black" : (model.enabled ? CusConfig.controlColor : CusConfig.controlColor_disabled)
                // A selected box is black with a blue edge (the editor's), so an empty one still
                // reads as a box and a pad name in it as white text.
                border.width: model.checked ? 2 : 1
                border.color: model.checked ? "#1890ff" : (index === table.currentRow && list.activeFocus ? CusConfig.controlBorderColor_hovered : CusConfig.controlBorderColor)
                BasicText {
                    anchors.fill: parent
                    anchors.leftMargin: 6
                    horizontalAlignment: Text.AlignLeft
                    text: model.pad
                    color: model.checked ? "white" : CusConfig.textColor
                }
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onPressed: table.clickRow(index, (mouse.modifiers & Qt.ControlModifier) !== 0)
                    onReleased: {
                        if (mouse.button === Qt.RightButton && model.enabled) {
                            var p = mapToItem(table, mouse.x, mouse.y);
                            rowMenu.popup(table, p.x, p.y);
                        }
                    }
                }
            }
        }
        Keys.onPressed: {
            if (event.key === Qt.Key_Control) {
                table.key_value = -1;
            } else if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
                table.moveCurrent(event.key === Qt.Key_Up ? -1 : 1);
                event.accepted = true;
            } else if ((event.modifiers & Qt.ControlModifier) && event.key === Qt.Key_C) {
                table.copyRow();
                event.accepted = true;
            } else if ((event.modifiers & Qt.ControlModifier) && event.key === Qt.Key_V) {
                table.pasteRow();
                event.accepted = true;
            }
        }
        Keys.onReleased: table.key_value = 0
    }

    Row {
        id: controls
        objectName: "overrideRow"
        x: 6
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        spacing: 10
        visible: table.internalShown
        height: CusConfig.fixedHeight
        CusCheckBox {
            id: overrideBox
            objectName: "overrideBox"
            text: "Inner Layer Override"
            onCheckedChanged: table.overrideToggled()
            // The user's change of the inner layers is an assignment change.
            onToggled: table.enableFinishBtn_sgnl_PSTable()
        }
        CusLabel {
            height: parent.height
            text: "Layer Count "
        }
        CusTextField {
            id: countField
            objectName: "layerCountField"
            width: Screen.width * 0.0281
            implicitWidth: width
            enabled: false
            validator: RegularExpressionValidator {
                regularExpression: /^([1-9]|[1-9]\d|1\d{2}|2[0-4]\d|25[0-5])$/
            }
            onTextChanged: table.countEdited()
            onTextEdited: table.enableFinishBtn_sgnl_PSTable()
        }
        CusLabel {
            height: parent.height
            text: "Layer ID "
        }
        CusSpinBox {
            id: layerIdBox
            objectName: "layerIdBox"
            from: 1
            to: 255
            value: 1
            editable: false
            enabled: false
            enblColor: enabled ? "#333333" : "#666666"
            onValueChanged: table.layerIdChanged()
            onEnabledChanged: table.showInnerLabel()
        }
    }

    // The menus' own look, 80 by 30 px an entry; a click on an entry stays with the menu.
    ZemraMenu {
        id: rowMenu
        objectName: "layerMenu"
        width: 80
        delegate: ZemraMenuItem {
            implicitWidth: 80
            implicitHeight: 30
        }
        Action {
            id: copyItem
            objectName: "copyAction"
            text: "Copy"
            onTriggered: table.copyRow()
        }
        Action {
            id: pasteItem
            objectName: "pasteAction"
            text: "Paste"
            enabled: false
            onTriggered: table.pasteRow()
        }
    }
}
