import QtQuick 2.15
import CusComp 1.0

// A page switch through ASector.
PageSwitchBase {
    effect: ASector { }
}
