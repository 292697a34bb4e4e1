import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import CusComp 1.0

// A tool tip: the text on the tip colours of the theme. The tip is light in every theme,
// so its text is dark.
T.ToolTip {
    id: control
    padding: 6
    implicitWidth: Math.min(contentItem.implicitWidth + leftPadding + rightPadding, 600)
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding

    contentItem: BasicText {
        text: control.text
        font.pixelSize: Math.max(CusConfig.tipTextPixel, 10)
        color: "#282828"
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
    }
    background: Rectangle {
        color: CusConfig.tipBackgroundColor
        border.color: CusConfig.tipBorderColor
        border.width: 1
        radius: 2
    }
}
