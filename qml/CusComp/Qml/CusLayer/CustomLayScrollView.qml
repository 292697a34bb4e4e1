import QtQuick 2.15
import QtQuick.Controls 2.15

// A scroll view of the layer panel with rounded handles that darken while pressed.
ScrollView {
    id: view

    property real customHandleWidth: 10
    property color buttonUnpressedColor: "white"
    property color buttonPressedColor: "gray"
    property bool enableHorizontalScroll: true
    property bool enableVerticalScroll: true

    clip: true

    ScrollBar.vertical: ScrollBar {
        parent: view
        x: view.mirrored ? 0 : view.width - width
        y: view.topPadding
        height: view.availableHeight
        active: view.ScrollBar.horizontal.active
        policy: view.enableVerticalScroll ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        interactive: view.enableVerticalScroll
        contentItem: Rectangle {
            implicitWidth: view.customHandleWidth
            implicitHeight: view.customHandleWidth
            radius: view.customHandleWidth / 2
            color: parent.pressed ? view.buttonPressedColor : view.buttonUnpressedColor
            border.width: 1
            border.color: "gray"
        }
    }
    ScrollBar.horizontal: ScrollBar {
        parent: view
        x: view.leftPadding
        y: view.height - height
        width: view.availableWidth
        active: view.ScrollBar.vertical.active
        policy: view.enableHorizontalScroll ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        interactive: view.enableHorizontalScroll
        contentItem: Rectangle {
            implicitWidth: view.customHandleWidth
            implicitHeight: view.customHandleWidth
            radius: view.customHandleWidth / 2
            color: parent.pressed ? view.buttonPressedColor : view.buttonUnpressedColor
            border.width: 1
            border.color: "gray"
        }
    }
}
