import QtQuick 2.15

// The footprint editor pane.
Item {
}
