import QtQuick 2.15
import QtQuick.Controls 2.15
import CusComp 1.0

// A button drawn as its text only, in the text colour of its state.
Button {
    id: control

    property bool selected: false
    property color textColorNormal: CusConfig.textColor
    property color textColorHovered: CusConfig.textColor_hovered
    property color textColorPressed: CusConfig.textColor_pressed
    property color textColorDisable: CusConfig.textColor_disabled

    implicitHeight: CusConfig.fixedHeight
    padding: 4
    flat: true

    contentItem: BasicText {
        text: control.text
        color: !control.enabled ? control.textColorDisable
             : (control.pressed || control.selected) ? control.textColorPressed
             : hoverArea.containsMouse ? control.textColorHovered : control.textColorNormal
    }
    background: Item { }

    TransArea { id: hoverArea }
}
