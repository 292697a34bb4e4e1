import QtQuick 2.15
import CusComp 1.0

// A CusLabel with its text centred.
CusLabel {
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
