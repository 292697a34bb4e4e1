import QtQuick 2.15
import CusComp 1.0

// The library's text: theme font and colour, centred both ways, elided on the right.
Text {
    font.family: CusConfig.fontFamily
    font.pixelSize: CusConfig.fontPixel
    color: CusConfig.textColor
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideRight
}
