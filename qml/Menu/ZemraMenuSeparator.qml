import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15

// The line between groups of menu entries.
MenuSeparator {
    padding: 0
    topPadding: 2
    bottomPadding: 2
    contentItem: Rectangle {
        implicitWidth: Screen.width * 0.1041
        implicitHeight: 1
        color: "#d3d3d3"
    }
}
