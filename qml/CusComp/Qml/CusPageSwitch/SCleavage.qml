import QtQuick 2.15
import CusComp 1.0

// A page switch through ACleavage; dir is passed on.
PageSwitchBase {
    id: root
    property int dir: 2
    effect: ACleavage { dir: root.dir }
}
