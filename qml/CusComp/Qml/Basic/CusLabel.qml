import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import CusComp 1.0

// A label in the theme font and colour: left-aligned, centred on its parent's height (a
// layout that places it takes over), elided on the right. The text shows as it stands: a name
// such as "<i>R1" or "A&amp;B" is never read as markup.
T.Label {
    textFormat: Text.PlainText
    y: parent ? Math.round((parent.height - height) / 2) : 0
    font.family: CusConfig.fontFamily
    font.pixelSize: CusConfig.fontPixel
    color: CusConfig.textColor
    horizontalAlignment: Text.AlignLeft
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideRight
}
