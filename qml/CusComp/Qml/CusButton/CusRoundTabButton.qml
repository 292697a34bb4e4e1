import QtQuick 2.15
import QtQuick.Controls 2.15
import CusComp 1.0

// One tab of a row of tabs with rounded outer ends: the first tab rounds its left corners,
// the last its right ones. A split line stands at the right of a tab that is neither
// hovered, pressed nor selected and does not stand left of the selected tab.
Button {
    id: control

    property int tabIndex: 0
    property int currentTabIndex: 0
    property bool isFirst: false
    property bool isLast: false
    property int roundRadius: 8
    readonly property bool selected: tabIndex === currentTabIndex
    readonly property bool isHovered: hoverArea.containsMouse
    readonly property bool splitLineVisible: !isLast && !selected && !isHovered && !pressed
                                             && currentTabIndex !== tabIndex + 1

    // Makes this tab the current one, as a click does.
    function click() {
        clicked();
    }

    implicitHeight: CusConfig.fixedHeight
    implicitWidth: 90
    padding: 4

    contentItem: Row {
        spacing: 4
        Image {
            anchors.verticalCenter: parent.verticalCenter
            source: control.icon.source
            visible: source.toString() !== ""
            width: visible ? control.availableHeight * 0.7 : 0
            height: width
            fillMode: Image.PreserveAspectFit
        }
        BasicText {
            width: control.availableWidth - x
            height: control.availableHeight
            text: control.text
            color: !control.enabled ? CusConfig.textColor_disabled
                 : control.selected ? "#ffffff"
                 : control.pressed ? CusConfig.textColor_pressed
                 : control.isHovered ? CusConfig.textColor_hovered : CusConfig.textColor
        }
    }

    background: RoundRectangle {
        radius: control.roundRadius
        leftTopRound: control.isFirst
        leftBottomRound: control.isFirst
        rightTopRound: control.isLast
        rightBottomRound: control.isLast
        color: !control.enabled ? CusConfig.controlColor_disabled
             : control.selected || control.pressed ? CusConfig.controlColor_pressed
             : control.isHovered ? CusConfig.controlColor_hovered : CusConfig.controlColor

        Rectangle {
            objectName: "splitLine"
            visible: control.splitLineVisible
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 1
            height: parent.height * 0.6
            color: "#bad4de"
        }
    }

    TransArea { id: hoverArea }
}
