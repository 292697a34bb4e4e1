import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Window 2.15
import CusComp 1.0
import "../Js/PadstackRules.js" as Rules

// The hole page: a drill hole by its shape, size, tolerances, drill character and plating,
// named from its values in millimetres and saved as a pad of mount type "THT"; the hole saved
// is the padstack's hole ("Hole Assign:"), which Finish writes as its drill row. The drill array
// and offsets below are only kept while the editor is open.
Item {
    id: page
    objectName: "holePage"

    property var editor: null
    property var padunitid: Rules.unitNames
    property int padmetricid: Rules.defaultUnit
    property real pdnmmulval: 1
    property int retValue: 0
    // The inner diameter and keep-out type written with every hole (no field for them).
    readonly property real innerDiameter: 0
    readonly property int keepoutType: 0
    // The sizes as typed or loaded (key -> {text, unit}): a unit change converts from these.
    property var origins: ({})
    property bool converting: false

    property alias holeType: typeBox
    property alias holeNameField: holeNameField
    property alias widthField: widthField
    property alias heightField: heightField
    property alias diameterField: diameterField
    property alias tolerancePlusField: tolPlusField
    property alias toleranceMinusField: tolMinusField
    property alias drillCharField: drillCharField
    property alias drillCharSizeField: drillSizeField
    property alias platingBox: platingBox
    property alias holeAssignField: assignField
    property alias drillRows: rowsBox
    property alias drillColumns: colsBox
    property alias rowClearance: rowClearField
    property alias columnClearance: colClearField
    property alias offsetX: offXField
    property alias offsetY: offYField
    property alias saveButton: libraryRow.saveButton
    property alias padList: padList
    readonly property string preview: Rules.holeName(typeBox.currentIndex, holeValues(), pdnmmulval)

    signal recvMetricupdate(double mulvalue, double pdnmmulvalue, int metricindex)
    signal holedetupd(string holename, int holetype, real wid, real height, real dia, real tolp, real toln, string drillchar, real drillcharsize, string fromlib, string link, int plating, int drow, int dcol, int clrow, int clcol, real offx, real offy)
    signal backannotate(string holename, int holetype, real wid, real height, real dia, real tolp, real toln, string drillchar, real drillcharsize, string fromlib, string link, int plating, int drow, int dcol, int clrow, int clcol, real offx, real offy)

    implicitWidth: Screen.width * 0.58
    implicitHeight: lowerRow.y + lowerRow.height + 10

    Component.onCompleted: {
        recvMetricupdate.connect(metricupdate);
        holedetupd.connect(holedetupdate);
    }

    function has(type) {
        return typeBox.currentIndex === type;
    }
    function holeValues() {
        return {
            "diameter": diameterField.text,
            "width": widthField.text,
            "height": heightField.text,
            "tolerancePlus": tolPlusField.text,
            "toleranceMinus": tolMinusField.text,
            "drillChar": drillCharField.text,
            "drillCharSize": drillSizeField.text,
            "plating": platingBox.currentIndex
        };
    }
    function num(text) {
        var v = Rules.parseNumber(text);
        return isFinite(v) ? v : 0;
    }

    function resetFields() {
        holeNameField.text = "";
        var fields = [widthField, diameterField, heightField, tolPlusField, tolMinusField, drillCharField, drillSizeField];
        for (var i = 0; i < fields.length; ++i)
            fields[i].text = "";
    }
    function typeChanged() {
        resetFields();
        libraryRow.saveButton.enabled = typeBox.currentIndex !== 0;
    }

    // The fields that follow the unit, by origin key.
    function unitFields() {
        return {
            "diameter": diameterField,
            "tolerancePlus": tolPlusField,
            "toleranceMinus": tolMinusField,
            "width": widthField,
            "height": heightField,
            "drillCharSize": drillSizeField
        };
    }
    function noteOrigin(key, text) {
        if (!converting)
            origins[key] = {
                "text": text,
                "unit": padmetricid
            };
    }
    // The origins the editor kept while this page was closed, for the fields still showing them.
    function takeOrigins(kept) {
        var fields = unitFields();
        for (var key in kept)
            if (fields[key] !== undefined && Rules.textInUnit(kept[key], padmetricid) === fields[key].text)
                origins[key] = kept[key];
    }

    // Sizes, tolerances and the drill character size in the new unit, each from the value as
    // typed or loaded; clearances and offsets keep their numbers.
    function metricupdate(mulvalue, pdnmmulvalue, metricindex) {
        var fields = unitFields();
        converting = true;
        for (var key in fields) {
            var origin = origins[key];
            fields[key].text = origin !== undefined ? Rules.textInUnit(origin, metricindex) : Rules.convertText(fields[key].text, mulvalue);
        }
        converting = false;
        pdnmmulval = pdnmmulvalue;
        padmetricid = metricindex;
    }

    function holedetupdate(holename, holetype, wid, height, dia, tolp, toln, drillchar, drillcharsize, fromlib, link, plating, drow, dcol, clrow, clcol, offx, offy) {
        holeNameField.text = holename;
        typeBox.currentIndex = holetype;
        widthField.text = "" + wid;
        heightField.text = "" + height;
        diameterField.text = "" + dia;
        tolPlusField.text = "" + tolp;
        tolMinusField.text = "" + toln;
        drillCharField.text = drillchar;
        drillSizeField.text = "" + drillcharsize;
        libraryRow.libraryField.text = fromlib;
        assignField.text = link;
        platingBox.currentIndex = plating;
        rowsBox.value = drow;
        colsBox.value = dcol;
        rowClearField.text = "" + clrow;
        colClearField.text = "" + clcol;
        offXField.text = "" + offx;
        offYField.text = "" + offy;
    }
    function backbuttonpress() {
        if (editor)
            editor.holeOrigins = Object.assign({}, origins);
        backannotate(holeNameField.text, typeBox.currentIndex, num(widthField.text), num(heightField.text), num(diameterField.text), num(tolPlusField.text), num(tolMinusField.text), drillCharField.text, num(drillSizeField.text), libraryRow.libraryField.text, assignField.text, platingBox.currentIndex, rowsBox.value, colsBox.value, Math.round(num(rowClearField.text)), Math.round(num(colClearField.text)), num(offXField.text), num(offYField.text));
    }

    function message(text, colour, icon) {
        if (editor)
            editor.showEditorMessage("Zemra", text, colour, icon, "");
    }

    function saveHole() {
        if (editor && !editor.ownProjectOpen())
            return;
        var type = typeBox.currentIndex;
        holeNameField.text = preview;
        if (holeNameField.text === "")
            return;
        var problem = Rules.holeProblem(type, holeValues());
        if (problem !== null) {
            message(problem.text, "red", StandardIcon.Critical);
            return;
        }
        retValue = zemraDB.insert_PadData(holeNameField.text, padunitid[padmetricid], "THT", typeBox.currentText, num(diameterField.text), num(widthField.text), num(heightField.text), -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, drillCharField.text, num(drillSizeField.text), num(tolPlusField.text), num(tolMinusField.text), platingBox.currentText, 0, 0, innerDiameter, keepoutType);
        padList.changePadTableModel();
        if (retValue === 0) {
            // The hole saved is the padstack's hole, and the pad page's list shows it.
            assignField.text = holeNameField.text;
            if (editor) {
                // The padstack's drill row changes: the next Finish writes it.
                editor.nholelink = holeNameField.text;
                editor.enableFinishBtn();
                if (editor.padPage)
                    editor.padPage.padList.changePadTableModel();
            }
            typeChanged();
            message("Pad Data Inserted Successfully!", "green", StandardIcon.Information);
        } else if (retValue === -19) {
            message("Pad Dimensions Already Exist!", "orange", StandardIcon.Warning);
        } else {
            typeChanged();
            message("DB Open Failed", "red", StandardIcon.Critical);
        }
    }

    Row {
        id: formRow
        spacing: Screen.width * 0.02

        Column {
            id: form
            spacing: 4

            Row {
                CusLabel {
                    width: Screen.width * 0.06
                    height: typeBox.height
                    text: "Hole type:"
                }
                CusComboBox {
                    id: typeBox
                    objectName: "holeTypeBox"
                    width: Screen.width * 0.1
                    model: Rules.holeTypeNames
                    onCurrentIndexChanged: page.typeChanged()
                }
            }
            Row {
                CusLabel {
                    width: Screen.width * 0.06
                    height: holeNameField.height
                    text: "Hole Name"
                }
                CusTextField {
                    id: holeNameField
                    objectName: "holeNameField"
                    width: Screen.width * 0.1
                    enabled: false
                    visible: typeBox.currentIndex === 0
                }
                CusTextField {
                    objectName: "holeNamePreview"
                    width: Screen.width * 0.1
                    enabled: false
                    visible: typeBox.currentIndex !== 0
                    text: page.preview
                }
            }
            Row {
                visible: page.has(2) || page.has(3) || page.has(4)
                CusLabel {
                    width: Screen.width * 0.06
                    height: widthField.height
                    text: "Width:"
                }
                CusTextField {
                    id: widthField
                    onTextChanged: page.noteOrigin("width", text)
                    objectName: "holeWidthField"
                    width: Screen.width * 0.1
                    validator: RegularExpressionValidator {
                        regularExpression: /^(\d+(\.\d{0,4})?)?$/
                    }
                }
            }
            Row {
                visible: page.has(1)
                CusLabel {
                    width: Screen.width * 0.06
                    height: diameterField.height
                    text: "Diameter:"
                }
                CusTextField {
                    id: diameterField
                    onTextChanged: page.noteOrigin("diameter", text)
                    objectName: "holeDiameterField"
                    width: Screen.width * 0.1
                    validator: RegularExpressionValidator {
                        regularExpression: /^(\d+(\.\d{0,4})?)?$/
                    }
                }
            }
            Row {
                visible: page.has(3) || page.has(4)
                CusLabel {
                    width: Screen.width * 0.06
                    height: heightField.height
                    text: "Height"
                }
                CusTextField {
                    id: heightField
                    onTextChanged: page.noteOrigin("height", text)
                    objectName: "holeHeightField"
                    width: Screen.width * 0.1
                    validator: RegularExpressionValidator {
                        regularExpression: /^(\d+(\.\d{0,4})?)?$/
                    }
                }
            }
            Row {
                visible: typeBox.currentIndex !== 0
                CusLabel {
                    width: Screen.width * 0.06
                    height: tolPlusField.height
                    text: "Tolerance (+):"
                }
                CusTextField {
                    id: tolPlusField
                    onTextChanged: page.noteOrigin("tolerancePlus", text)
                    objectName: "tolerancePlusField"
                    width: Screen.width * 0.1
                    validator: RegularExpressionValidator {
                        regularExpression: /^(\d+(\.\d{0,4})?)?$/
                    }
                }
            }
            Row {
                visible: typeBox.currentIndex !== 0
                CusLabel {
                    width: Screen.width * 0.06
                    height: tolMinusField.height
                    text: "Tolerance (-):"
                }
                CusTextField {
                    id: tolMinusField
                    onTextChanged: page.noteOrigin("toleranceMinus", text)
                    objectName: "toleranceMinusField"
                    width: Screen.width * 0.1
                    validator: RegularExpressionValidator {
                        regularExpression: /^(\d+(\.\d{0,4})?)?$/
                    }
                }
            }
            Row {
                visible: typeBox.currentIndex !== 0
                CusLabel {
                    width: Screen.width * 0.06
                    height: drillCharField.height
                    text: "Drill Character:"
                }
                CusTextField {
                    id: drillCharField
                    objectName: "drillCharField"
                    width: Screen.width * 0.1
                    maximumLength: 3
                    validator: RegularExpressionValidator {
                        regularExpression: /^[a-zA-Z]{0,3}(,[a-zA-Z]{0,3})*$/
                    }
                }
            }
            Row {
                visible: typeBox.currentIndex !== 0
                CusLabel {
                    width: Screen.width * 0.06
                    height: drillSizeField.height
                    text: "Drill Char Size:"
                }
                CusTextField {
                    id: drillSizeField
                    onTextChanged: page.noteOrigin("drillCharSize", text)
                    objectName: "drillCharSizeField"
                    width: Screen.width * 0.1
                    validator: RegularExpressionValidator {
                        regularExpression: /^(\d+(\.\d{0,4})?)?$/
                    }
                }
            }
            Row {
                visible: typeBox.currentIndex !== 0
                CusLabel {
                    width: Screen.width * 0.06
                    height: platingBox.height
                    text: "Plating Status:"
                }
                CusComboBox {
                    id: platingBox
                    objectName: "platingBox"
                    width: Screen.width * 0.1
                    model: Rules.platingNames
                }
            }
            LibraryRow {
                id: libraryRow
                topPadding: 6
                editor: page.editor
                libraryText: "Hole from Library:"
                saveText: "Save Hole Geometry"
                saveButton.objectName: "saveHoleButton"
                onReset: page.typeChanged()
                onSave: page.saveHole()
            }
        }
        Rectangle {
            width: Screen.width * 0.14
            height: width
            color: "white"
        }
    }

    Row {
        id: lowerRow
        y: formRow.height + 16
        spacing: Screen.width * 0.01
        PadTable {
            id: padList
            width: Screen.width * 0.14
        }
        Column {
            spacing: 4
            Row {
                CusLabel {
                    width: Screen.width * 0.08
                    height: assignField.height
                    text: "Hole Assign:"
                }
                CusTextField {
                    id: assignField
                    width: Screen.width * 0.1
                    enabled: false
                }
            }
            Row {
                spacing: 4
                CusLabel {
                    width: Screen.width * 0.08
                    height: rowsBox.height
                    text: "Drill Row x Column:"
                }
                CusSpinBox {
                    id: rowsBox
                    width: Screen.width * 0.03
                    from: 1
                    to: 10
                }
                CusSpinBox {
                    id: colsBox
                    width: Screen.width * 0.03
                    from: 1
                    to: 10
                }
            }
            Row {
                CusLabel {
                    width: Screen.width * 0.08
                    height: rowClearField.height
                    text: "Row Clearance:"
                }
                CusTextField {
                    id: rowClearField
                    objectName: "rowClearField"
                    width: Screen.width * 0.1
                    text: "0"
                    validator: RegularExpressionValidator {
                        regularExpression: /^(\d+(\.\d{0,4})?)?$/
                    }
                }
            }
            Row {
                CusLabel {
                    width: Screen.width * 0.08
                    height: colClearField.height
                    text: "Column Clearance:"
                }
                CusTextField {
                    id: colClearField
                    objectName: "colClearField"
                    width: Screen.width * 0.1
                    text: "0"
                    validator: RegularExpressionValidator {
                        regularExpression: /^(\d+(\.\d{0,4})?)?$/
                    }
                }
            }
            Row {
                CusLabel {
                    width: Screen.width * 0.08
                    height: offXField.height
                    text: "Offset x:"
                }
                CusTextField {
                    id: offXField
                    objectName: "offXField"
                    width: Screen.width * 0.1
                    text: "0"
                    validator: RegularExpressionValidator {
                        regularExpression: /^(\d+(\.\d{0,4})?)?$/
                    }
                }
            }
            Row {
                CusLabel {
                    width: Screen.width * 0.08
                    height: offYField.height
                    text: "Offset y:"
                }
                CusTextField {
                    id: offYField
                    objectName: "offYField"
                    width: Screen.width * 0.1
                    text: "0"
                    validator: RegularExpressionValidator {
                        regularExpression: /^(\d+(\.\d{0,4})?)?$/
                    }
                }
            }
        }
    }
}
