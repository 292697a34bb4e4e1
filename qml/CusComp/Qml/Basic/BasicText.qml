import QtQuick 2.15
import CusComp 1.0

// The library's text: theme font and colour, centred both ways, elided on the right. The text
// shows as it stands: a name such as "<i>R1" or "A&amp;B" is never read as markup.
Text {
    textFormat: Text.PlainText
    font.family: CusConfig.fontFamily
    font.pixelSize: CusConfig.fontPixel
    color: CusConfig.textColor
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideRight
}
