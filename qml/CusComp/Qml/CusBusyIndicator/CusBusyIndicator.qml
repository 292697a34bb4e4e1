import QtQuick 2.15
import QtQuick.Controls 2.15

// Busy indicator of the component library, in the colour given.
BusyIndicator {
    property color busyColor: "#008b8b"
}
