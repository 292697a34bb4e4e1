import QtQuick 2.15
import CusComp 1.0

// A page switch through ARhombus; dir is passed on.
PageSwitchBase {
    id: root
    property int dir: 0
    effect: ARhombus { dir: root.dir }
}
