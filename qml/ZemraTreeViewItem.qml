import QtQuick 2.15
import QtQuick.Window 2.15
import CusComp 1.0

// One row of a ZemraTreeView: the expand box with its handle, the node picture and the
// content, indented by the node's depth. The list view reuses rows as they scroll.
Item {
    id: row

    property var tree: null

    // The row's node, from the rows model.
    required property int index
    required property string display
    required property int itemId
    required property int itemTypeId
    required property int depth
    required property bool expanded
    required property bool hasChildren

    readonly property bool isSelectedIndex: tree.selectedRow === index
    readonly property bool isHoveredIndex: tree.hoverEnabled && tree.hoveredRow === index
    readonly property real itemLeftPadding: depth * tree.rowPadding

    height: tree.rowHeight

    Rectangle {
        id: hoverStrip
        x: 0
        width: parent.width
        height: parent.height
        color: row.isHoveredIndex && !row.isSelectedIndex ? row.tree.hoverColor : "transparent"
    }

    MouseArea {
        id: rowArea
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        hoverEnabled: row.tree.hoverEnabled
        onEntered: row.tree.hoveredRow = row.index
        onExited: {
            if (row.tree.hoveredRow === row.index)
                row.tree.hoveredRow = -1;
        }
        onPressed: mouse => {
            if (mouse.button === Qt.RightButton) {
                var p = mapToItem(row.tree, mouse.x, mouse.y);
                row.tree.openMenu(row.index, p.x, p.y);
            }
        }
        onClicked: mouse => {
            if (mouse.button === Qt.LeftButton) {
                row.tree.forceActiveFocus();
                row.tree.choose(row.index);
            }
        }
        onDoubleClicked: mouse => {
            if (mouse.button === Qt.LeftButton)
                row.tree.activate(row.index);
        }
    }

    Row {
        x: row.itemLeftPadding + 4
        height: parent.height
        spacing: Screen.width * 0.004

        Rectangle {
            id: box
            width: 10
            height: 10
            anchors.verticalCenter: parent.verticalCenter
            color: "transparent"
            border.color: CusConfig.textColor

            Text {
                id: marker
                anchors.centerIn: parent
                text: row.expanded ? "-" : "+"
                color: "white"
                font.pixelSize: 10
                visible: row.hasChildren && !row.tree.handle
            }

            Loader {
                id: handleLoader
                anchors.centerIn: parent
                sourceComponent: row.tree.handle
                onLoaded: {
                    if (item.hasOwnProperty("rowExpanded")) {
                        item.rowExpanded = Qt.binding(() => row.expanded);
                        item.rowHasChildren = Qt.binding(() => row.hasChildren);
                    }
                }
            }

            MouseArea {
                objectName: "treeHandle"
                anchors.fill: parent
                anchors.margins: -3
                onClicked: row.tree.toggle(row.index)
            }
        }

        Image {
            width: 13
            height: 13
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/CusComp/Images/file_open.png"
            sourceSize.width: 26
            sourceSize.height: 26
            fillMode: Image.PreserveAspectFit
        }

        Loader {
            id: contentLoader
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: row.depth === 0 && row.tree.contentItem ? row.tree.contentItem : defaultContent
            onLoaded: {
                if (item.hasOwnProperty("rowText"))
                    item.rowText = Qt.binding(() => row.display);
            }
        }
    }

    Component {
        id: defaultContent
        Text {
            property string rowText: ""
            text: rowText
            textFormat: Text.PlainText
            color: row.isSelectedIndex ? row.tree.selectedItemColor : row.tree.color
            font: row.tree.font
            elide: Text.ElideRight
        }
    }
}
