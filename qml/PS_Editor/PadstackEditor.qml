import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Window 2.15
import CusComp 1.0
import "../Js/PadstackRules.js" as Rules
import "../Js/ZemraUtil.js" as ZemraUtil

// The padstack editor pane: the pad page, the hole page and the summary on a stack, the unit
// box and Previous, Next and Finish below. A unit change converts every page and the hole
// values kept while the hole page is closed; Finish checks the layer table, writes the rows
// and reports success only when the rows read back are the ones sent. An editor belongs to the
// project file it was opened in and writes into no other.
Pane {
    id: editor
    objectName: "padstackEditor"

    // The project file this editor was opened in.
    property string projectPath: ""
    property int metricunitdial: Rules.defaultUnit
    property int pstypedial: 0
    property string psnamemanual: ""
    property string padstackType: ""
    property int padstackRegId: 0

    property int finishRetValue: 0
    property int previndexipc: metricunitdial
    property int psstackcount: 0
    // The last Finish's rows read back as sent.
    property bool writeOk: false
    // The last Finish found every row in the project file as it would write it, and wrote none.
    property bool wroteNothing: false
    // The padstack holds changes that no Finish has written yet: an assignment, the inner layers
    // or the hole changed since the editor opened or last wrote its rows. Loading the stored rows
    // changes nothing; an edit undone by hand still counts.
    property bool unsaved: false

    // The hole page's values while it is closed, in the order of storeholedata.
    property string nholename: ""
    property int nholetype: 0
    property real nholewid: 0
    property real nholeheight: 0
    property real nholedia: 0
    property real nholetolp: 0
    property real nholetoln: 0
    property string ndrillchar: ""
    property real ndrillcharsize: 0
    property string nholefromlib: ""
    property string nholelink: ""
    property int nplatingtype: 0
    property int nholedrow: 1
    property int nholedcol: 1
    property int nholeclrow: 0
    property int nholeclcol: 0
    property real noffx: 0
    property real noffy: 0
    // The converted hole values as typed or loaded (key -> {text, unit}); the kept values above
    // are always these in the current unit.
    property var holeOrigins: ({})
    // While the values of the stored hole are asked for, the pad record lands here.
    property bool holeLookup: false
    property var holeRecord: null
    // The unit picked from the list while its question is open.
    property int askedUnit: -1
    property bool unitAnswered: false

    property color blueNormal: "#1890ff"
    property color blueHover: "#40a9ff"
    property color bluePressed: "#096dd9"

    property alias stack: stackView
    property alias unitBox: unitBox
    property alias previousButton: previousButton
    property alias nextButton: nextButton
    property alias finishButton: finishButton
    property alias heading: headingLabel
    property alias msgDialog: editorMsg
    property alias unitQuestion: unitQuestion
    readonly property var padPage: stackView.depth > 0 ? stackView.get(0, StackView.DontLoad) : null

    signal checkPadAssignTable_sgnl
    signal insertPds_sgnl
    signal updatePds_sgnl
    signal insertpdsmaster_mainsgnl
    signal insertpdsdtl_mainsgnl(string layername, string regpad, string thermalpad, string antipad, string keepout)
    signal updatepdsdtl_mainsgnl(int pdsregid, string layername, string regpad, string thermalpad, string antipad)
    signal refreshpds_mainsgnl
    signal sendLogAreaMsg_sgnl(string message)
    signal getPadDetail_sgnl(int padId, string padName, real unitId, int pds_mounttype_id, int shpId, real diameter, real width, real height, real cornerradiuschamfer, real cornerRadiusPercentage, int cornerleftright, int sidecount, real thickness, int spokecount, real spokewidth, int spokeangle, real offsetX, real offsetY, string drillchar, real drillcharsize, real tolerancep, real tolerancen, string plated, real pasteexpansion, real maskexpansion)
    signal getPadAssignTableDetail_sgnl(int pdsRegId, int layerId, int seqId, int padId, string padName)
    signal enableFinishBtn

    background: Rectangle {
        color: CusConfig.backgroundColor
    }

    Component.onCompleted: {
        unitBox.currentIndex = metricunitdial;
        previndexipc = metricunitdial;
        var page = stackView.push(Qt.resolvedUrl("PadstackEditor_pg1.qml"), {
            "editor": editor,
            "padmetricid": metricunitdial,
            "padStackType": padstackType
        }, StackView.Immediate);
        getPadDetail_sgnl.connect(routePadDetail);
        if (typeof insertpdsMasterMain === "function") {
            insertpdsmaster_mainsgnl.connect(insertpdsMasterMain);
            insertpdsdtl_mainsgnl.connect(insertpdsDtlMain);
            updatepdsdtl_mainsgnl.connect(updatepdsDtlMain);
            refreshpds_mainsgnl.connect(refreshPdsMain);
        }
    }
    onMetricunitdialChanged: {
        if (unitBox.currentIndex !== metricunitdial)
            unitBox.currentIndex = metricunitdial;
    }
    onEnableFinishBtn: {
        finishButton.enabled = true;
        unsaved = true;
    }

    // ---- Functions of the pages and the root ---------------------------------------------------

    function insertpdsMaster() {
        insertpdsmaster_mainsgnl();
    }
    function insertpdsDetail(layername, regpad, thermalpad, antipad, keepout) {
        insertpdsdtl_mainsgnl(layername, regpad, thermalpad, antipad, keepout);
    }
    function updatepdsDetail(pdsregid, layername, regpad, thermalpad, antipad) {
        updatepdsdtl_mainsgnl(pdsregid, layername, regpad, thermalpad, antipad);
    }
    function refreshPdsData() {
        refreshpds_mainsgnl();
    }
    function storeholedata(holename, holetype, wid, height, dia, tolp, toln, drillchar, drillcharsize, fromlib, link, plating, drow, dcol, clrow, clcol, offx, offy) {
        nholename = holename;
        nholetype = holetype;
        nholewid = wid;
        nholeheight = height;
        nholedia = dia;
        nholetolp = tolp;
        nholetoln = toln;
        ndrillchar = drillchar;
        ndrillcharsize = drillcharsize;
        nholefromlib = fromlib;
        nholelink = link;
        nplatingtype = plating;
        nholedrow = drow;
        nholedcol = dcol;
        nholeclrow = clrow;
        nholeclcol = clcol;
        noffx = offx;
        noffy = offy;
    }
    function storedHoleValues() {
        return [nholename, nholetype, nholewid, nholeheight, nholedia, nholetolp, nholetoln, ndrillchar, ndrillcharsize, nholefromlib, nholelink, nplatingtype, nholedrow, nholedcol, nholeclrow, nholeclcol, noffx, noffy];
    }
    // The kept hole values that follow the unit, by the hole page's origin keys.
    readonly property var holeUnitKeys: ({
            "diameter": "nholedia",
            "width": "nholewid",
            "height": "nholeheight",
            "tolerancePlus": "nholetolp",
            "toleranceMinus": "nholetoln",
            "drillCharSize": "ndrillcharsize"
        })
    // The kept hole values in `unit`, each from its origin (or, without one, converted from the
    // kept value).
    function keepHoleValuesIn(unit, factor) {
        for (var key in holeUnitKeys) {
            var prop = holeUnitKeys[key];
            var origin = holeOrigins[key];
            var text = origin !== undefined ? Rules.textInUnit(origin, unit) : Rules.convertText("" + editor[prop], factor);
            var v = Rules.parseNumber(text);
            editor[prop] = isFinite(v) ? v : 0;
        }
    }

    // The drill row of a stored padstack: its hole becomes the hole page's hole, with its values
    // in the editor's unit.
    function takeStoredHole(name) {
        holeRecord = null;
        holeLookup = true;
        try {
            requestPad(name);
        } finally {
            holeLookup = false;
        }
        nholelink = name;
        nholename = name;
        var r = holeRecord;
        holeRecord = null;
        if (r === null)
            return;
        var unit = Rules.unitIndexOfId(r[2]);
        if (unit < 0)
            unit = previndexipc;
        var size = function (v) {
            return {
                "text": "" + (v > 0 ? v : 0),
                "unit": unit
            };
        };
        holeOrigins = {
            "diameter": size(r[5]),
            "width": size(r[6]),
            "height": size(r[7]),
            "drillCharSize": size(r[19]),
            "tolerancePlus": size(r[20]),
            "toleranceMinus": size(r[21])
        };
        nholetype = Rules.holeTypeOfShapeId(r[4]);
        ndrillchar = Rules.validDrillChar(r[18]) ? r[18] : "";
        nplatingtype = r[22] === "Non-Plated" ? 1 : 0;
        keepHoleValuesIn(previndexipc, 1);
    }
    // A pad's values go to the pad page, or to the stored hole while that is asked for.
    function routePadDetail() {
        if (holeLookup)
            holeRecord = Array.prototype.slice.call(arguments);
        else if (padPage)
            padPage.setPadDetail.apply(padPage, arguments);
    }

    // Whether the project this editor was opened in is still the open one. When it is not, the
    // write is refused with a message: nothing of this editor reaches another project.
    function ownProjectOpen() {
        if (zemraDB.isSameProjectFile(projectPath, zemraDB.getLocalDBFilePath()))
            return true;
        var text = "\"" + psnamemanual + "\" - Not saved: the padstack belongs to the project " + projectPath + ", which is no longer open.";
        sendLogAreaMsg_sgnl(text);
        showEditorMessage("Zemra Padstack Editor", ZemraUtil.plainText(text), "red", StandardIcon.Critical, "");
        return false;
    }

    function unitconverter(prev, cur) {
        return Rules.unitFactor(prev, cur);
    }
    function setPadstackType() {
        if (!padPage)
            return;
        padPage.padStackType = padstackType;
        padPage.setPdsType(padstackType);
    }

    // Every message of the editor's pages: caption, text (in a colour, "" for none), icon and
    // an optional detail.
    function showEditorMessage(caption, text, colour, icon, detail) {
        editorMsg.detailedText = detail === undefined ? "" : detail;
        showMessage(editorMsg, caption, text, colour, icon);
    }

    // Asks the project file for this padstack's rows; they reach this editor's table alone.
    function readStoredRows() {
        if (typeof retrieveLayerRows === "function")
            retrieveLayerRows(editor);
    }
    // Asks for one pad's values; they reach this editor's pad page alone.
    function requestPad(padName) {
        if (typeof retrievePadDetail === "function")
            retrievePadDetail(editor, padName);
    }

    function holePage() {
        for (var i = 0; i < stackView.depth; ++i) {
            var page = stackView.get(i, StackView.DontLoad);
            if (page && page.objectName === "holePage")
                return page;
        }
        return null;
    }

    // ---- Pages -----------------------------------------------------------------------------------

    function next() {
        psstackcount += pstypedial !== 0 ? 1 : 2;
        if (psstackcount === 1) {
            previousButton.enabled = true;
            nextButton.enabled = true;
            var cur = unitBox.currentIndex;
            var page = stackView.push(Qt.resolvedUrl("PadstackEditor_pg2.qml"), {
                "editor": editor,
                "padmetricid": cur,
                "pdnmmulval": unitconverter(cur, 2)
            }, StackView.Immediate);
            page.backannotate.connect(storeholedata);
            headingLabel.text = "Hole Inputs";
            page.recvMetricupdate(1, unitconverter(cur, 2), cur);
            page.holedetupd.apply(page, storedHoleValues());
            page.takeOrigins(holeOrigins);
        } else if (psstackcount === 2) {
            previousButton.enabled = true;
            nextButton.enabled = false;
            stackView.push(Qt.resolvedUrl("PadstackEditor_pg3.qml"), {
                "psname": psnamemanual
            }, StackView.Immediate);
            headingLabel.text = "Padstack Summary";
        }
    }
    function previous() {
        psstackcount -= pstypedial !== 0 ? 1 : 2;
        if (psstackcount <= 0) {
            psstackcount = 0;
            previousButton.enabled = false;
            nextButton.enabled = true;
            if (pstypedial !== 0 && stackView.currentItem.objectName === "holePage")
                stackView.currentItem.backbuttonpress();
            stackView.pop(StackView.Immediate);
            headingLabel.text = "Pad Definition";
        } else if (psstackcount === 1) {
            previousButton.enabled = true;
            nextButton.enabled = true;
            stackView.pop(StackView.Immediate);
            headingLabel.text = "Hole Definition";
        }
    }

    // ---- Units -----------------------------------------------------------------------------------

    function unitIndexChanged(cur, fromList) {
        if (cur === previndexipc || !padPage)
            return;
        if (fromList && !unitAnswered) {
            // Nothing changes before the answer: until Yes the box shows the unit the values are
            // in, so Enter, Escape or closing the question leave box and values agreeing.
            askedUnit = cur;
            unitBox.currentIndex = previndexipc;
            unitQuestion.open();
            return;
        }
        applyUnit(cur);
    }
    // The question's Yes: the unit picked applies.
    function answerUnitQuestion() {
        var unit = askedUnit;
        askedUnit = -1;
        if (!Rules.validUnit(unit))
            return;
        unitAnswered = true;
        unitBox.currentIndex = unit;
        unitAnswered = false;
    }
    // Converts the pad page, the hole page or the hole values it left, from the previous unit.
    function applyUnit(cur) {
        var factor = unitconverter(previndexipc, cur);
        var nameFactor = unitconverter(cur, 2);
        padPage.recvMetricupdate(factor, nameFactor, cur);
        var hole = holePage();
        if (hole)
            hole.recvMetricupdate(factor, nameFactor, cur);
        else
            keepHoleValuesIn(cur, factor);
        previndexipc = cur;
        metricunitdial = cur;
    }

    // ---- Finish ----------------------------------------------------------------------------------

    // The Finish button: true when the rows were written and read back as sent, or when the
    // project file holds them already as they would be written (then nothing is written: an
    // unchanged padstack keeps its revision, and so do its footprints).
    function finish() {
        if (!ownProjectOpen())
            return false;
        finishRetValue = 0;
        checkPadAssignTable_sgnl();
        var verb;
        writeOk = false;
        wroteNothing = false;
        if (finishRetValue === 1) {
            insertPds_sgnl();
            verb = "Inserted";
        } else if (finishRetValue === 5) {
            updatePds_sgnl();
            verb = "Updated";
        } else {
            return false;
        }
        var name = "\"" + psnamemanual + "\"";
        if (writeOk && wroteNothing) {
            unsaved = false;
            sendLogAreaMsg_sgnl(name + " - Padstack Details Unchanged: nothing was written.");
        } else if (writeOk) {
            unsaved = false;
            sendLogAreaMsg_sgnl(name + " - Padstack Details " + verb + " Successfully.");
        } else {
            sendLogAreaMsg_sgnl(name + " - Padstack Details could not be saved.");
            showEditorMessage("Zemra Padstack Editor", ZemraUtil.plainText(name) + " - Padstack Details could not be saved.<br>The project file does not hold the rows the table shows.", "red", StandardIcon.Critical, "");
        }
        return writeOk;
    }

    // ---- Look ------------------------------------------------------------------------------------

    ScrollView {
        id: scroll
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: parent.width * 0.01
        height: Math.max(0, footer.y - 10 - y)
        clip: true
        contentWidth: Math.max(pageFrame.width, availableWidth)
        contentHeight: pageFrame.y + pageFrame.height + 2

        Rectangle {
            id: pageFrame
            y: headingLabel.height / 2
            width: Screen.width * 0.604
            height: Math.max(Screen.height * 0.55, stackView.currentItem ? stackView.currentItem.implicitHeight + 40 : 0)
            color: "transparent"
            border.color: CusConfig.controlBorderColor
            radius: 4

            StackView {
                id: stackView
                objectName: "pageStack"
                anchors.fill: parent
                anchors.margins: 10
                anchors.topMargin: headingLabel.height
                clip: true
            }
        }
        Label {
            id: headingLabel
            objectName: "editorHeading"
            x: 16
            leftPadding: 6
            rightPadding: 6
            text: "Pad Definition"
            font.family: CusConfig.fontFamily
            font.pixelSize: CusConfig.fontPixel * 1.5
            color: CusConfig.textColor
            background: Rectangle {
                color: CusConfig.backgroundColor
            }
        }
    }

    // The bottom bar, below the pages and always whole: a page taller than the pane scrolls above
    // it, and the bar keeps to the pane's bottom edge.
    Rectangle {
        id: footer
        objectName: "editorFooter"
        x: scroll.x
        y: Math.min(scroll.y + pageFrame.y + pageFrame.height + 12, parent.height - height - parent.width * 0.01)
        width: Math.min(pageFrame.width, scroll.width)
        height: Screen.height * 0.05
        color: "transparent"
        border.color: CusConfig.controlBorderColor
        radius: 4
        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: 10
            spacing: 8
            CusLabel {
                height: unitBox.height
                text: "Unit:"
            }
            CusComboBox {
                id: unitBox
                objectName: "unitBox"
                width: Screen.width * 0.07
                model: Rules.unitNames
                onCurrentIndexChanged: editor.unitIndexChanged(currentIndex, popup.visible)
            }
        }
        // The buttons keep to the right end, however narrow the pane.
        Row {
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: 10
            spacing: 8
            CusButton_Blue {
                id: previousButton
                objectName: "previousButton"
                width: Screen.width * 0.045
                text: "Previous"
                enabled: false
                onClicked: editor.previous()
            }
            CusButton_Blue {
                id: nextButton
                objectName: "nextButton"
                width: Screen.width * 0.045
                text: "Next"
                onClicked: editor.next()
            }
            CusButton_Blue {
                id: finishButton
                objectName: "finishButton"
                width: Screen.width * 0.045
                text: "Finish"
                enabled: false
                onClicked: editor.finish()
            }
        }
    }
    MessageDialog {
        id: editorMsg
        title: "Zemra Padstack Editor"
    }
    MessageDialog {
        id: unitQuestion
        title: "Zemra Padstack Editor"
        text: "Units change will result in loss of accuracy. Continue?"
        icon: StandardIcon.Question
        standardButtons: StandardButton.Yes | StandardButton.No
        onYes: editor.answerUnitQuestion()
    }
}
