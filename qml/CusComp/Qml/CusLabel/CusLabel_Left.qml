import QtQuick 2.15
import CusComp 1.0

// A CusLabel with its text left-aligned.
CusLabel {
    horizontalAlignment: Text.AlignLeft
    verticalAlignment: Text.AlignVCenter
}
