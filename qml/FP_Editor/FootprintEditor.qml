import QtQuick 2.15
import QtQuick.Controls 2.15
import CusComp 1.0

// The footprint editor pane: the older padstack layer table, edited on screen only.
Pane {
    id: pane
    objectName: "footprintEditor"

    property var dockGroup: null
    property alias tableLoader: loader

    background: Rectangle {
        color: CusConfig.backgroundColor
    }

    Loader {
        id: loader
        source: "PSTable.qml"
    }
}
