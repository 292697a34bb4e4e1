import QtQuick 2.15
import CusComp 1.0

// A page switch through ALouver.
PageSwitchBase {
    id: root
    readonly property int dirHorizontal: 0
    readonly property int dirVertical: 1
    readonly property int dirHorizontalReversed: 2
    readonly property int dirVerticalReversed: 3
    property int dir: dirHorizontal
    effect: ALouver { dir: root.dir }
}
