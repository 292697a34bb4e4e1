import QtQuick 2.15

// The master library pane of pads.
Item {
    id: pane
    signal sendLogAreaMessage(string message)
}
