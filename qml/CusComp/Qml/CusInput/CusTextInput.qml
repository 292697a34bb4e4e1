import QtQuick 2.15
import CusComp 1.0

// A bare text input in the theme's font and colours, centred.
TextInput {
    height: CusConfig.fixedHeight
    font.family: CusConfig.fontFamily
    font.pixelSize: CusConfig.fontPixel
    horizontalAlignment: TextInput.AlignHCenter
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true
    color: CusConfig.textColor
    selectionColor: CusConfig.controlColor_pressed
    selectedTextColor: CusConfig.textColor_pressed
    maximumLength: CusConfig.maximumLength
    clip: true
}
