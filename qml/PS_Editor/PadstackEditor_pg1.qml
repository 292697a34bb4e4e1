import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Shapes 1.15
import QtQuick.Window 2.15
import CusComp 1.0
import "../Js/PadstackRules.js" as Rules

// The pad definition page: a pad's shape and dimensions, saved into the project's pads; the pad
// list, from which a pad is viewed, edited or assigned; and the padstack's layer table.
Item {
    id: page
    objectName: "padPage"

    property var editor: null
    property var padunitid: Rules.unitNames
    property int padmetricid: 0
    property real pdnmmulval: 1
    property string padStackType: ""
    property int dblClickPadId: 0
    property int dblClickShapeId: 0
    property string dblClickPadName: ""
    // The stored values of the pad loaded from the list that this page does not show: those it
    // never shows, and the counts, angle and corner sides its shape leaves out.
    property var loadedRecord: null
    property int padClickFlag: 0
    property string padtransfername: ""
    property int sidecheck: (leftSide.checked ? 1 : 0) + (rightSide.checked ? 2 : 0)
    // The last save's result: 0 inserted, -5 updated, -19 name taken, -1 failed, or
    // unchangedResult when the pad held the values already and nothing was written.
    property int retValue: 0
    readonly property int unchangedResult: 1
    // The dimensions as typed or loaded (key -> {text, unit}): a unit change converts from these.
    property var origins: ({})
    property bool converting: false

    property alias padType: typeBox
    property alias nameField: nameField
    property alias diameterField: diameterField
    property alias widthField: widthField
    property alias heightField: heightField
    property alias cornerField: cornerField
    property alias thicknessField: thicknessField
    property alias spokeWidthField: spokeWidthField
    property alias offsetXField: offsetXField
    property alias offsetYField: offsetYField
    property alias sideCountBox: sideCountBox
    property alias spokeCountBox: spokeCountBox
    property alias spokeAngleBox: spokeAngleBox
    property alias leftSide: leftSide
    property alias rightSide: rightSide
    property alias saveButton: libraryRow.saveButton
    property alias padList: padList
    property alias tableLoader: tableLoader
    readonly property var layerTable: tableLoader.item
    readonly property var shown: Rules.shapeFields(typeBox.currentIndex)

    signal recvMetricupdate(double mulvalue, double pdnmmulvalue, int metricindex)

    implicitWidth: Screen.width * 0.58
    implicitHeight: bottomRow.y + bottomRow.height + 10

    Component.onCompleted: {
        recvMetricupdate.connect(metricupdate);
        resetAll();
    }

    function has(field) {
        return shown.indexOf(field) >= 0;
    }
    function setPdsType(pdsType) {
        if (layerTable)
            layerTable.getPdsType(pdsType);
    }
    function setFinishReturnValue(key) {
        if (editor)
            editor.finishRetValue = key;
    }
    function message(text, colour, icon, detail) {
        if (editor)
            editor.showEditorMessage("Pad Parameters", text, colour, icon, detail);
    }
    function log(text) {
        if (editor)
            editor.sendLogAreaMsg_sgnl(text);
    }
    function edited() {
        libraryRow.saveButton.enabled = true;
    }

    function textFields() {
        return [diameterField, widthField, heightField, cornerField, thicknessField, spokeWidthField, offsetXField, offsetYField];
    }

    function resetAll() {
        nameField.text = "";
        nameField.enabled = true;
        var fields = textFields();
        for (var i = 0; i < fields.length; ++i)
            fields[i].text = "0";
        sideCountBox.value = 6;
        spokeCountBox.value = 1;
        spokeAngleBox.currentIndex = 0;
        leftSide.checked = false;
        rightSide.checked = false;
        dblClickPadId = 0;
        dblClickPadName = "";
        dblClickShapeId = 0;
        loadedRecord = null;
        libraryRow.saveButton.enabled = false;
        padClickFlag = 0;
        changeEditStatus(false);
    }
    function changeEditStatus(s) {
        nameField.readOnly = s;
        var fields = textFields();
        for (var i = 0; i < fields.length; ++i)
            fields[i].readOnly = s;
        sideCountBox.editable = s;
        spokeCountBox.editable = s;
        spokeAngleBox.editable = s;
        leftSide.checkable = !s;
        rightSide.checkable = !s;
    }
    function clearpadparam(s) {
        nameField.text = "";
        nameField.enabled = s;
        libraryRow.saveButton.enabled = false;
    }
    function shapeChanged() {
        resetAll();
        nameField.enabled = typeBox.currentIndex !== 0 && typeBox.currentIndex !== 13;
        libraryRow.saveButton.enabled = false;
    }

    function noteOrigin(field) {
        if (!converting)
            origins[field.objectName] = {
                "text": field.text,
                "unit": padmetricid
            };
    }

    // Every dimension in the new unit, read-only ones too: a viewed pad must not keep numbers
    // of the old unit under the new one. Each starts from the value as typed or loaded.
    function metricupdate(mulvalue, pdnmmulvalue, metricindex) {
        var fields = textFields();
        converting = true;
        for (var i = 0; i < fields.length; ++i) {
            var origin = origins[fields[i].objectName];
            fields[i].text = origin !== undefined ? Rules.textInUnit(origin, metricindex) : Rules.convertText(fields[i].text, mulvalue);
        }
        converting = false;
        pdnmmulval = pdnmmulvalue;
        padmetricid = metricindex;
    }

    function fieldValues() {
        return {
            "diameter": diameterField.text,
            "width": widthField.text,
            "height": heightField.text,
            "corner": cornerField.text,
            "thickness": thicknessField.text,
            "spokeWidth": spokeWidthField.text,
            "spokeCount": spokeCountBox.value,
            "sides": sidecheck,
            "offsetX": offsetXField.text,
            "offsetY": offsetYField.text
        };
    }
    function num(text) {
        var v = Rules.parseNumber(text);
        return isFinite(v) ? v : 0;
    }

    function savePad() {
        if (editor && !editor.ownProjectOpen())
            return;
        var shape = typeBox.currentIndex;
        if (nameField.text === "") {
            message("Pad Name must be specified", "red", StandardIcon.Critical, "");
            return;
        }
        if (shape === 0 || shape === 13 || shape > 13) {
            clearpadparam(false);
            return;
        }
        var problem = Rules.padProblem(shape, fieldValues());
        if (problem !== null) {
            message(problem.text, "red", StandardIcon.Critical, problem.detail);
            return;
        }
        var name = nameField.text;
        var unitName = padunitid[padmetricid];
        var rec = loadedRecord;
        var kept = rec !== null ? rec : {
            "cornerRadiusPercentage": 0,
            "drillchar": "-1",
            "drillcharsize": -1,
            "tolerancep": -1,
            "tolerancen": -1,
            "plated": "-1",
            "pasteexpansion": 0,
            "maskexpansion": 0,
            "innerdia": 0,
            "keepout_obstruct_type": 0
        };
        // A count, angle or corner side the shape does not show keeps what the loaded pad holds:
        // the boxes hold only values within their range, and a save writes no value the user
        // cannot see (nor does a pad held unchanged read as changed for one).
        var unseen = function (field, key, value) {
            return rec !== null && !has(field) ? rec[key] : value;
        };
        var userId = zemraMDB.get_user_id();
        var dims = [num(diameterField.text), num(widthField.text), num(heightField.text), num(cornerField.text), kept.cornerRadiusPercentage, unseen("s", "cornerleftright", sidecheck), unseen("n", "sidecount", sideCountBox.value), num(thicknessField.text), unseen("sc", "spokecount", spokeCountBox.value), num(spokeWidthField.text), unseen("sa", "spokeangle", Number(spokeAngleBox.currentText)), num(offsetXField.text), num(offsetYField.text), kept.drillchar, kept.drillcharsize, kept.tolerancep, kept.tolerancen, kept.plated, kept.pasteexpansion, kept.maskexpansion, kept.innerdia, kept.keepout_obstruct_type];
        var quoted = "\"" + name + "\"";
        if (userId > 0 || (dblClickPadId === 0 && dblClickShapeId === 0)) {
            retValue = zemraDB.insert_PadData.apply(zemraDB, [name, unitName, padStackType, typeBox.currentText].concat(dims));
        } else {
            var update = [dblClickPadId, name, unitName, padStackType, dblClickShapeId].concat(dims);
            // The project holds the pad as the update would write it: nothing is written, and no
            // revision of the pad, its padstacks or their footprints rises.
            if (zemraDB.padData_Unchanged.apply(zemraDB, update)) {
                retValue = unchangedResult;
                log(quoted + " - Pad Details Unchanged: nothing was written.");
                resetAll();
                message("Pad Data Unchanged: nothing was written.", "green", StandardIcon.Information, "");
                return;
            }
            retValue = zemraDB.update_PadData.apply(zemraDB, update);
        }
        padList.changePadTableModel();
        if (retValue === 0) {
            log("New pad created successfully - " + quoted + ".");
            resetAll();
            message("Pad Data Inserted Successfully!", "green", StandardIcon.Information, "");
        } else if (retValue === -5) {
            log(quoted + " - Pad updated successfully.");
            resetAll();
            message("Pad Data Updated Successfully!", "green", StandardIcon.Information, "");
        } else if (retValue === -19) {
            message("Pad Name Already Exist!", "orange", StandardIcon.Warning, "");
        } else {
            log("Database Open Failed.");
            resetAll();
            message("DB Open Failed", "red", StandardIcon.Critical, "");
        }
        nameField.text = "";
    }

    // One pad's stored values (PadDetailRecord), for viewing or editing.
    function setPadDetail(padId, padName, unitId, pds_mounttype_id, shpId, diameter, width, height, cornerradiuschamfer, cornerRadiusPercentage, cornerleftright, sidecount, thickness, spokecount, spokewidth, spokeangle, offsetX, offsetY, drillchar, drillcharsize, tolerancep, tolerancen, plated, pasteexpansion, maskexpansion) {
        var name = padName;
        if (padClickFlag === 2)
            name = zemraDB.padName_Exists(padName);
        nameField.enabled = false;
        var unit = Rules.unitIndexOfId(unitId);
        if (unit >= 0 && editor)
            editor.unitBox.currentIndex = unit;
        var flag = padClickFlag;
        var shape = Rules.shapeIndexOfId(shpId);
        if (typeBox.currentIndex !== shape)
            typeBox.currentIndex = shape;
        padClickFlag = flag;
        nameField.text = name;
        diameterField.text = "" + diameter;
        widthField.text = "" + width;
        heightField.text = "" + height;
        cornerField.text = "" + cornerradiuschamfer;
        thicknessField.text = "" + thickness;
        spokeWidthField.text = "" + spokewidth;
        offsetXField.text = "" + offsetX;
        offsetYField.text = "" + offsetY;
        leftSide.checked = cornerleftright === 1 || cornerleftright === 3;
        rightSide.checked = cornerleftright === 2 || cornerleftright === 3;
        spokeAngleBox.currentIndex = Rules.spokeAngleIndex(spokeangle);
        sideCountBox.value = sidecount;
        spokeCountBox.value = spokecount;
        dblClickPadId = padId;
        dblClickPadName = name;
        dblClickShapeId = shpId;
        var hidden = zemraDB.getPadHiddenValues(padId);
        loadedRecord = {
            "cornerleftright": cornerleftright,
            "sidecount": sidecount,
            "spokecount": spokecount,
            "spokeangle": spokeangle,
            "cornerRadiusPercentage": cornerRadiusPercentage,
            "drillchar": drillchar,
            "drillcharsize": drillcharsize,
            "tolerancep": tolerancep,
            "tolerancen": tolerancen,
            "plated": plated,
            "pasteexpansion": pasteexpansion,
            "maskexpansion": maskexpansion,
            // Not in the pad record: read from the stored row (a pad of the page's own has neither).
            "innerdia": hidden.innerdia !== undefined ? hidden.innerdia : 0,
            "keepout_obstruct_type": hidden.keepout_obstruct_type !== undefined ? hidden.keepout_obstruct_type : 0
        };
        libraryRow.saveButton.enabled = false;
    }

    function loadPad(name, flag) {
        padClickFlag = flag;
        padtransfername = name;
        if (editor)
            editor.requestPad(name);
        changeEditStatus(flag === 1);
    }

    // ---- Form ----------------------------------------------------------------------------------

    Row {
        id: formArea
        spacing: Screen.width * 0.02
        height: Math.max(form.height, preview.height)

        Column {
            id: form
            spacing: 4
            width: Screen.width * 0.17

            Row {
                CusLabel {
                    width: Screen.width * 0.06
                    height: typeBox.height
                    text: "Pad type:"
                }
                CusComboBox {
                    id: typeBox
                    objectName: "padTypeBox"
                    width: Screen.width * 0.1
                    model: Rules.shapeNames
                    onCurrentIndexChanged: page.shapeChanged()
                }
            }
            Row {
                visible: page.has("name")
                CusLabel {
                    width: Screen.width * 0.06
                    height: nameField.height
                    text: "Pad Name"
                }
                CusTextField {
                    id: nameField
                    objectName: "padNameField"
                    width: Screen.width * 0.1
                    placeholderText: "Pad Name"
                    validator: RegularExpressionValidator {
                        regularExpression: /^[\S].*$/
                    }
                    onTextEdited: page.edited()
                }
            }
            Row {
                visible: page.has("d")
                CusLabel {
                    width: Screen.width * 0.06
                    height: diameterField.height
                    text: typeBox.currentIndex === 8 || typeBox.currentIndex === 10 ? "Outer Diameter:" : "Diameter:"
                }
                CusTextField {
                    id: diameterField
                    onTextChanged: page.noteOrigin(diameterField)
                    objectName: "diameterField"
                    width: Screen.width * 0.1
                    validator: RegularExpressionValidator {
                        regularExpression: /^(?!^ *$)(\d+(\.\d{1,4})?)$/
                    }
                    onTextEdited: page.edited()
                }
            }
            Row {
                visible: page.has("w")
                CusLabel {
                    width: Screen.width * 0.06
                    height: widthField.height
                    text: typeBox.currentIndex >= 9 ? "Outer Width:" : "Width:"
                }
                CusTextField {
                    id: widthField
                    onTextChanged: page.noteOrigin(widthField)
                    objectName: "widthField"
                    width: Screen.width * 0.1
                    validator: RegularExpressionValidator {
                        regularExpression: /^(?!^ *$)(\d+(\.\d{1,4})?)$/
                    }
                    onTextEdited: page.edited()
                }
            }
            Row {
                visible: page.has("h")
                CusLabel {
                    width: Screen.width * 0.06
                    height: heightField.height
                    text: typeBox.currentIndex >= 11 ? "Outer Height:" : "Height:"
                }
                CusTextField {
                    id: heightField
                    onTextChanged: page.noteOrigin(heightField)
                    objectName: "heightField"
                    width: Screen.width * 0.1
                    validator: RegularExpressionValidator {
                        regularExpression: /^(?!^ *$)(\d+(\.\d{1,4})?)$/
                    }
                    onTextEdited: page.edited()
                }
            }
            Row {
                visible: page.has("c")
                CusLabel {
                    width: Screen.width * 0.06
                    height: cornerField.height
                    text: typeBox.currentIndex === 4 ? "Corner Chamfer:" : "Corner Radius:"
                }
                CusTextField {
                    id: cornerField
                    onTextChanged: page.noteOrigin(cornerField)
                    objectName: "cornerField"
                    width: Screen.width * 0.1
                    validator: RegularExpressionValidator {
                        regularExpression: /^(?!^ *$)(\d+(\.\d{1,4})?)$/
                    }
                    onTextEdited: page.edited()
                }
            }
            Row {
                visible: page.has("s")
                spacing: 8
                CusLabel {
                    width: Screen.width * 0.06
                    height: leftSide.height
                    text: "Corner Side:"
                }
                CusCheckBox {
                    id: leftSide
                    objectName: "leftSideBox"
                    text: "Left"
                    onToggled: page.edited()
                }
                CusCheckBox {
                    id: rightSide
                    objectName: "rightSideBox"
                    text: "Right"
                    onToggled: page.edited()
                }
            }
            Row {
                visible: page.has("n")
                CusLabel {
                    width: Screen.width * 0.06
                    height: sideCountBox.height
                    text: "Side Count:"
                }
                CusSpinBox {
                    id: sideCountBox
                    objectName: "sideCountBox"
                    width: Screen.width * 0.1
                    from: 6
                    to: 64
                    stepSize: 2
                    onValueModified: page.edited()
                }
            }
            Row {
                visible: page.has("t")
                CusLabel {
                    width: Screen.width * 0.06
                    height: thicknessField.height
                    text: "Thickness:"
                }
                CusTextField {
                    id: thicknessField
                    onTextChanged: page.noteOrigin(thicknessField)
                    objectName: "thicknessField"
                    width: Screen.width * 0.1
                    validator: RegularExpressionValidator {
                        regularExpression: /^(?!^ *$)(\d+(\.\d{1,4})?)$/
                    }
                    onTextEdited: page.edited()
                }
            }
            Row {
                visible: page.has("sc")
                CusLabel {
                    width: Screen.width * 0.06
                    height: spokeCountBox.height
                    text: "Spoke Count:"
                }
                CusSpinBox {
                    id: spokeCountBox
                    objectName: "spokeCountBox"
                    width: Screen.width * 0.1
                    from: 1
                    to: 8
                    onValueModified: page.edited()
                }
            }
            Row {
                visible: page.has("sw")
                CusLabel {
                    width: Screen.width * 0.06
                    height: spokeWidthField.height
                    text: "Spoke Width:"
                }
                CusTextField {
                    id: spokeWidthField
                    onTextChanged: page.noteOrigin(spokeWidthField)
                    objectName: "spokeWidthField"
                    width: Screen.width * 0.1
                    validator: RegularExpressionValidator {
                        regularExpression: /^(?!^ *$)(\d+(\.\d{1,4})?)$/
                    }
                    onTextEdited: page.edited()
                }
            }
            Row {
                visible: page.has("sa")
                CusLabel {
                    width: Screen.width * 0.06
                    height: spokeAngleBox.height
                    text: "Spoke Angle:"
                }
                CusComboBox {
                    id: spokeAngleBox
                    objectName: "spokeAngleBox"
                    width: Screen.width * 0.1
                    model: Rules.spokeAngles
                    onActivated: page.edited()
                }
            }
            Row {
                visible: page.has("o")
                CusLabel {
                    width: Screen.width * 0.06
                    height: offsetXField.height
                    text: "Offset X:"
                }
                CusTextField {
                    id: offsetXField
                    onTextChanged: page.noteOrigin(offsetXField)
                    objectName: "offsetXField"
                    width: Screen.width * 0.1
                    validator: RegularExpressionValidator {
                        regularExpression: /^[-+]?\d*(\.\d{1,4})?$/
                    }
                    onTextEdited: page.edited()
                }
            }
            Row {
                visible: page.has("o")
                CusLabel {
                    width: Screen.width * 0.06
                    height: offsetYField.height
                    text: "Offset Y:"
                }
                CusTextField {
                    id: offsetYField
                    onTextChanged: page.noteOrigin(offsetYField)
                    objectName: "offsetYField"
                    width: Screen.width * 0.1
                    validator: RegularExpressionValidator {
                        regularExpression: /^[-+]?\d*(\.\d{1,4})?$/
                    }
                    onTextEdited: page.edited()
                }
            }
        }

        // Black on white: the shape drawn one pixel per unit of its numbers.
        Rectangle {
            id: preview
            objectName: "padPreview"
            width: Screen.width * 0.14
            height: width
            color: "white"
            clip: true
            readonly property int shape: typeBox.currentIndex
            // Pixels per unit: the shape's larger side takes four fifths of the square.
            readonly property real scale: {
                var largest = Math.max(page.num(diameterField.text), page.num(widthField.text), page.num(heightField.text));
                return largest > 0 ? width * 0.8 / largest : 1;
            }
            Rectangle {
                visible: preview.shape === 1
                anchors.centerIn: parent
                width: page.num(diameterField.text) * preview.scale
                height: width
                radius: width / 2
                color: "black"
            }
            Rectangle {
                visible: preview.shape === 2 || preview.shape === 3
                anchors.centerIn: parent
                width: page.num(widthField.text) * preview.scale
                height: page.num(heightField.text) * preview.scale
                radius: preview.shape === 3 ? page.num(cornerField.text) * preview.scale : 0
                color: "black"
            }
            Shape {
                id: chamfer
                visible: preview.shape === 4
                readonly property real w: page.num(widthField.text) * preview.scale
                readonly property real h: page.num(heightField.text) * preview.scale
                readonly property real c: page.num(cornerField.text) * preview.scale
                x: preview.width / 2 - w / 2 + 5
                y: preview.height / 2 - h / 2 + 5
                ShapePath {
                    fillColor: "black"
                    strokeColor: "black"
                    startX: chamfer.c
                    startY: 0
                    PathLine { x: chamfer.w - chamfer.c; y: 0 }
                    PathLine { x: chamfer.w; y: chamfer.c }
                    PathLine { x: chamfer.w; y: chamfer.h - chamfer.c }
                    PathLine { x: chamfer.w - chamfer.c; y: chamfer.h }
                    PathLine { x: chamfer.c; y: chamfer.h }
                    PathLine { x: 0; y: chamfer.h - chamfer.c }
                    PathLine { x: 0; y: chamfer.c }
                    PathLine { x: chamfer.c; y: 0 }
                }
            }
        }
    }

    LibraryRow {
        id: libraryRow
        y: formArea.height + 8
        editor: page.editor
        libraryText: "Pad from Library:"
        saveText: "Save Pad Geometry"
        resetButton.objectName: "padResetButton"
        saveButton.objectName: "savePadButton"
        onReset: page.resetAll()
        onSave: page.savePad()
    }

    // ---- Pad list and layer table ----------------------------------------------------------------

    Row {
        id: bottomRow
        y: libraryRow.y + libraryRow.height + 12
        spacing: Screen.width * 0.005
        height: padList.height

        PadTable {
            id: padList
            width: Screen.width * 0.12
            onSendPadName: page.padtransfername = padname
            onPadSingleClicked: page.loadPad(padName, 1)
            onPadDoubleClicked: page.loadPad(padName, 2)
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            CusButton_Blue {
                objectName: "assignButton"
                width: Screen.width * 0.02
                text: ">>"
                ToolTip.visible: hovered
                ToolTip.delay: 500
                ToolTip.timeout: 2000
                ToolTip.text: "Assign Pads"
                // With no pad chosen in the list there is nothing to assign.
                onClicked: if (page.layerTable && page.padtransfername !== "") page.layerTable.sendPadName(page.padtransfername)
            }
            CusButton_Blue {
                objectName: "removeButton"
                width: Screen.width * 0.02
                text: "<<"
                ToolTip.visible: hovered
                ToolTip.delay: 500
                ToolTip.timeout: 2000
                ToolTip.text: "Remove Pad Assignments"
                onClicked: if (page.layerTable) page.layerTable.removePDS_data()
            }
        }
        Loader {
            id: tableLoader
            source: "PSTable2.qml"
            onLoaded: {
                var t = item;
                var e = page.editor;
                t.editor = e;
                if (e) {
                    t.pds_Reg_Id = Qt.binding(function () {
                        return e.padstackRegId;
                    });
                    e.getPadAssignTableDetail_sgnl.connect(t.setPadAssignTableDetail);
                    e.checkPadAssignTable_sgnl.connect(t.checkPadAssignTable);
                    e.insertPds_sgnl.connect(t.insertPDS_data);
                    e.updatePds_sgnl.connect(t.updatePDS_data);
                    t.refreshPdsSgnl.connect(e.refreshPdsData);
                    t.insertPdsDtl_sgnl.connect(e.insertpdsDetail);
                    t.updatePdsDtl_sgnl.connect(e.updatepdsDetail);
                    t.enableFinishBtn_sgnl_PSTable.connect(e.enableFinishBtn);
                }
                t.returnCheckValue.connect(page.setFinishReturnValue);
            }
        }
        Rectangle {
            width: Math.max(0, Screen.width * 0.58 - padList.width - Screen.width * 0.03 - (page.layerTable ? page.layerTable.width : 0))
            height: width
            color: "white"
        }
    }
}
