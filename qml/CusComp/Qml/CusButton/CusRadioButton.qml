import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Templates 2.15 as T
import CusComp 1.0

// A radio button: the indicator picture by state, the text left-aligned beside it. Its tip
// shows as soon as the pointer is over it.
T.RadioButton {
    id: control
    property color textColor: CusConfig.textColor

    property string tipText: ""
    property alias tipItem: tip
    property bool tipVisible: isHovered && tipText !== ""
    property int tipDelay: 0
    property int tipTimeout: -1

    readonly property bool isHovered: hoverArea.containsMouse

    implicitHeight: CusConfig.fixedHeight
    implicitWidth: 100
    spacing: 6
    padding: 0
    hoverEnabled: true

    indicator: CusImage {
        x: control.leftPadding
        y: (control.height - height) / 2
        width: Screen.width * 0.0125
        height: Screen.height * 0.022
        fillMode: Image.PreserveAspectFit
        source: CusConfig.imagePathPrefix + (!control.enabled ? "RadioBtn_Disabled.png"
                : (control.checked || control.pressed) ? "RadioBtn_Checked.png"
                : control.isHovered ? "RadioBtn_Hover.png" : "RadioBtn.png")
    }
    contentItem: BasicText {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        color: control.textColor
        horizontalAlignment: Text.AlignLeft
    }

    TransArea { id: hoverArea }
    BasicTooltip {
        id: tip
        text: control.tipText
        visible: control.tipVisible
        delay: control.tipDelay
        timeout: control.tipTimeout
    }
}
