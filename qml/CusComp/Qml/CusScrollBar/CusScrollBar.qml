import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import CusComp 1.0

// A scroll bar whose handle is thin at rest and thicker while the pointer is over it. Shown
// only while the content does not fit, unless its policy says always.
T.ScrollBar {
    id: control
    readonly property bool isSmaller: !(hovered || pressed)

    implicitWidth: vertical ? CusConfig.scrollBarSize : 100
    implicitHeight: vertical ? 100 : CusConfig.scrollBarSize
    padding: 0
    hoverEnabled: true
    minimumSize: {
        var length = vertical ? height : width
        return length > 0 ? Math.min(1, CusConfig.scrollBarMinLen / length) : 0
    }
    visible: policy === T.ScrollBar.AlwaysOn || (policy === T.ScrollBar.AsNeeded && size < 1.0)

    contentItem: Item {
        Rectangle {
            readonly property int thickness: control.isSmaller ? Math.max(1, CusConfig.scrollBarSize_Smaller)
                                                               : CusConfig.scrollBarSize
            x: control.vertical ? parent.width - width : 0
            y: control.vertical ? 0 : parent.height - height
            width: control.vertical ? thickness : parent.width
            height: control.vertical ? parent.height : thickness
            radius: CusConfig.scrollBarRadius
            color: control.isSmaller ? CusConfig.scrollBarBackgroundColor
                                     : CusConfig.scrollBarBackgroundColor_hovered
        }
    }
}
