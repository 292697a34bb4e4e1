import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import CusComp 1.0

// The table view of the older layer table: flickable both ways, both bars always shown, the
// mouse layer from the left edge; the horizontal bar is sized from totalcontentwidth. The rows
// have controls of their own (a check box, cell buttons): the mouse layer lies beneath them
// and gets what they leave.
CusTableView {
    id: view
    property real widthListlayer: width
    property real totalcontentwidth: width
    signal scrollmoved(double scrollpos)

    tableAreaX: 0
    interactive: true
    flickableDirection: Flickable.HorizontalAndVerticalFlick
    contentWidth: totalcontentwidth
    rectDraw.width: widthListlayer
    rectDraw.z: -1

    T.ScrollBar.vertical: CusScrollBar {
        objectName: "verticalBar"
        policy: T.ScrollBar.AlwaysOn
        stepSize: view.contentHeight > 0 ? view.height / view.contentHeight / 2 : 0
    }
    T.ScrollBar.horizontal: CusScrollBar {
        objectName: "horizontalBar"
        policy: T.ScrollBar.AlwaysOn
        stepSize: view.totalcontentwidth > 0 ? view.width / view.totalcontentwidth / 2 : 0
        onPressedChanged: view.scrollmoved(position)
    }
}
