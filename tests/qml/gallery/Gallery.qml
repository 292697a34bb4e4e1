import QtQuick 2.15
import QtQuick.Window 2.15
import CusComp 1.0
import ZemraTest 1.0

// Every control of the CusComp library in its states, and a table over a few thousand rows.
Rectangle {
    id: gallery
    width: 1920
    height: 1080
    color: CusConfig.backgroundColor

    readonly property int gap: 16
    readonly property int columnWidth: 350

    component Caption: BasicText {
        width: parent ? parent.width : gallery.columnWidth
        height: CusConfig.fixedHeight
        horizontalAlignment: Text.AlignLeft
        font.bold: true
        color: CusConfig.textColor_hovered
    }

    TestTableModel {
        id: bigModel
        Component.onCompleted: {
            fill(3000)
            sortRole = "Name"
            sortByRole()
            doPress(2, false, false, false)
            doPress(5, true, false, false)
            doRelease()
            check(3, true)
        }
    }
    TestTableModel { id: emptyModel }
    TestTableModel {
        id: layerModel
        Component.onCompleted: setRows([["TOP", "Pad 1", "Thermal 1"], ["INNER1", "Pad 2", "Thermal 2"],
                                        ["INNER2", "Pad 3", "Thermal 3"], ["BOTTOM", "Pad 4", "Thermal 4"]])
    }

    Row {
        x: gallery.gap
        y: gallery.gap
        spacing: gallery.gap * 2

        // Buttons and choices.
        Column {
            width: gallery.columnWidth
            spacing: 8
            Caption { text: "CusButton: normal, selected, disabled" }
            Row {
                spacing: 8
                CusButton { width: 90; text: "Apply" }
                CusButton { width: 90; text: "Selected"; selected: true }
                CusButton { width: 90; text: "Disabled"; enabled: false }
            }
            Caption { text: "CusButton_Blue" }
            Row {
                spacing: 8
                CusButton_Blue { width: 90; text: "OK" }
                CusButton_Blue { width: 90; text: "Disabled"; enabled: false }
            }
            Caption { text: "CusButton_Image, CusButton_ImageColorOverlay" }
            Row {
                spacing: 8
                CusButton_Image {
                    btnImgNormal: CusConfig.imagePathPrefix + "Search.png"
                    btnImgHovered: CusConfig.imagePathPrefix + "Search.png"
                    btnImgPressed: CusConfig.imagePathPrefix + "Search.png"
                    btnImgDisbaled: CusConfig.imagePathPrefix + "Search.png"
                }
                CusButton_ImageColorOverlay { btnImgNormal: CusConfig.imagePathPrefix + "ellipsis.png" }
                CusButton_ImageColorOverlay { btnImgNormal: CusConfig.imagePathPrefix + "ellipsis.png"; selected: true }
                CusButton_ImageColorOverlay { btnImgNormal: CusConfig.imagePathPrefix + "ellipsis.png"; enabled: false }
            }
            Caption { text: "CusRadioButton" }
            Row {
                spacing: 8
                CusRadioButton { text: "Mils"; checked: true }
                CusRadioButton { text: "Inch" }
                CusRadioButton { text: "Micron"; enabled: false }
            }
            Caption { text: "CusCheckBox" }
            Row {
                spacing: 16
                CusCheckBox { text: "Checked"; checked: true }
                CusCheckBox { text: "Unchecked" }
                CusCheckBox { text: "Disabled"; checked: true; enabled: false }
            }
            Caption { text: "CusSwitch" }
            Row {
                spacing: 16
                CusSwitch { text: "On"; checked: true }
                CusSwitch { text: "Off" }
                CusSwitch { text: "Disabled"; checked: true; enabled: false }
            }
            Caption { text: "CusBusyIndicator" }
            CusBusyIndicator {}
        }

        // Inputs.
        Column {
            width: gallery.columnWidth
            spacing: 8
            Caption { text: "CusTextField: normal, read-only, disabled" }
            CusTextField { width: gallery.columnWidth; text: "PAD_RECT_60X40" }
            CusTextField { width: gallery.columnWidth; text: "Read only"; readOnly: true }
            CusTextField { width: gallery.columnWidth; placeholderText: "Disabled"; enabled: false }
            Caption { text: "CusTextField_Search" }
            CusTextField_Search { id: search; placeholderText: "Search pads" }
            CusTextField_Search { text: "PAD0001" }
            Caption { text: "CusTextInput" }
            Rectangle {
                width: gallery.columnWidth
                height: CusConfig.fixedHeight
                color: CusConfig.controlColor
                CusTextInput { anchors.fill: parent; text: "centred input" }
            }
            Caption { text: "CusSpinBox, CusSpinBox_HourMinute" }
            Row {
                spacing: 12
                CusSpinBox { value: 42; to: 999 }
                CusSpinBox { value: 7; editable: false }
                CusSpinBox_HourMinute { hour: 7; minute: 5 }
            }
            Caption { text: "CusLabel, CusImage, CusImageOverlay" }
            Row {
                spacing: 12
                height: CusConfig.fixedHeight
                CusLabel { text: "Padstack name:" }
                CusImage { source: CusConfig.imagePathPrefix + "RadioBtn_Checked.png"; width: 20; height: 20 }
                CusImageOverlay { width: 20; height: 20; source: CusConfig.imagePathPrefix + "Check.png"; color: "#58c979" }
                CusImageOverlay { width: 20; height: 20; source: CusConfig.imagePathPrefix + "Search_Clear.png"; color: "#ec4141" }
            }
            Caption { text: "BasicTooltip" }
            Item {
                width: gallery.columnWidth
                height: 40
                BasicText { id: tipAnchor; text: "Hover text"; height: CusConfig.fixedHeight }
                BasicTooltip { parent: tipAnchor; visible: true; x: 90; y: 0; text: "Upload the selected padstacks" }
            }
        }

        // Choosers.
        Column {
            width: gallery.columnWidth
            spacing: 8
            Caption { text: "CusComboBox (closed, disabled)" }
            CusComboBox { width: 200; model: ["Micron", "Mils", "Millimeter", "Centimeter", "Inch"]; currentIndex: 2 }
            CusComboBox { width: 200; model: ["Disabled"]; enabled: false }
            Caption { text: "CusComboBox, open: six rows and a scroll bar" }
            CusComboBox {
                id: openCombo
                width: 200
                model: ["TOP", "INNER1", "INNER2", "INNER3", "INNER4", "INNER5", "INNER6", "INNER7", "BOTTOM"]
                currentIndex: 1
            }
            Timer {
                running: true
                interval: 100
                onTriggered: openCombo.popup.open()
            }
            Item { width: 1; height: openCombo.height * 6 + 8 }
            Caption { text: "CusSlider, CusSlider_Spin" }
            CusSlider { from: 0; to: 100; value: 35 }
            CusSlider { from: 0; to: 100; value: 70; showNumber: false }
            CusSlider_Spin { width: 280; value: 60 }
            Caption { text: "CusScrollBar (thin at rest)" }
            Rectangle {
                width: 200
                height: 60
                color: CusConfig.controlColor
                clip: true
                Flickable {
                    id: flick
                    anchors.fill: parent
                    contentHeight: 300
                    BasicText { text: "scrolling content"; width: 200; height: 30 }
                }
                CusScrollBar {
                    orientation: Qt.Vertical
                    x: parent.width - width
                    height: parent.height
                    size: flick.visibleArea.heightRatio
                    position: flick.visibleArea.yPosition
                }
            }
        }

        // Tables.
        Column {
            width: gallery.width - 3 * gallery.columnWidth - 8 * gallery.gap
            spacing: 8
            Caption { text: "CusTableHeader, CusTableView, CusTableRow: " + bigModel.visibledCount + " rows" }
            Row {
                spacing: 8
                CusTextField_Search {
                    id: tableSearch
                    placeholderText: "Search"
                    onTextChanged: bigModel.search(text)
                }
                BasicText {
                    height: CusConfig.fixedHeight
                    text: bigModel.selectedCount + " selected, " + bigModel.checkedCount + " checked"
                }
            }
            Item {
                width: parent.width
                height: 560
                CusTableHeader {
                    id: bigHeader
                    width: parent.width
                    x: -bigView.contentX
                    dataObj: bigModel
                    headerNames: ["Name", "Kind", "Size"]
                    updateWidthList: function() {
                        var rest = visualWidth - CusTableConstant.column0Width
                        widthList = [CusTableConstant.column0Width, rest * 0.4, rest * 0.3, rest * 0.3]
                    }
                }
                CusTableView {
                    id: bigView
                    y: bigHeader.height
                    width: parent.width
                    height: parent.height - bigHeader.height
                    model: bigModel
                    contentWidth: bigHeader.totalW
                    delegate: CusTableRow {
                        width: bigHeader.totalW
                        dataObj: model.display
                        widthList: bigHeader.widthList
                        xList: bigHeader.xList
                        roles: bigHeader.headerRoles
                    }
                    onPressed: doPress(mouseX, mouseY)
                    onPositionChanged: doPositionChanged(mouseX, mouseY)
                    onReleased: doRelease()
                }
            }
            Caption { text: "An empty table" }
            Item {
                width: parent.width
                height: 80
                CusTableHeader {
                    id: emptyHeader
                    width: parent.width
                    dataObj: emptyModel
                    headerNames: ["Name", "Kind", "Size"]
                    updateWidthList: function() {
                        var rest = visualWidth
                        widthList = [0, rest / 3, rest / 3, rest / 3]
                    }
                }
                CusTableView {
                    y: emptyHeader.height
                    width: parent.width
                    height: parent.height - emptyHeader.height
                    model: emptyModel
                    delegate: CusTableRow { dataObj: model.display }
                }
            }
            Caption { text: "CusTableHeaderLS, CusTableViewLS, CusTableRowLS" }
            Item {
                width: parent.width
                height: 160
                CusTableHeaderLS {
                    id: lsHeader
                    width: parent.width
                    dataObj: layerModel
                    scrollxval: lsView.contentX
                    headerNames: ["", "Layer", "Regular pad", "Thermal pad"]
                    updateWidthList: function() {
                        widthList = [32, (visualWidth - 32) / 3, (visualWidth - 32) / 3, (visualWidth - 32) / 3]
                    }
                }
                CusTableViewLS {
                    id: lsView
                    y: lsHeader.height
                    width: parent.width
                    height: parent.height - lsHeader.height
                    model: layerModel
                    totalcontentwidth: lsHeader.totalW
                    delegate: CusTableRowLS {
                        dataObj: model.display
                        widthList: lsHeader.widthList
                        xList: lsHeader.xList
                        roles: layerModel.headerRoles
                    }
                }
            }
        }
    }
}
