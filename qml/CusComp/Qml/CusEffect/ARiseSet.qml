import QtQuick 2.15

// Two geometry animations of one item: riseAnimation brings it to the rise geometry,
// setAnimation to the set geometry.
Item {
    id: root

    property Item target: null
    property int raiseDuration: 200
    property real riseX: 0
    property real riseY: 0
    property real riseW: 0
    property real riseH: 0
    property real setX: 0
    property real setY: 0
    property real setW: 0
    property real setH: 0
    property alias riseAnimation: rise
    property alias setAnimation: set

    ParallelAnimation {
        id: rise
        NumberAnimation { target: root.target; property: "x"; to: root.riseX; duration: root.raiseDuration; easing.type: Easing.InOutQuad }
        NumberAnimation { target: root.target; property: "y"; to: root.riseY; duration: root.raiseDuration; easing.type: Easing.InOutQuad }
        NumberAnimation { target: root.target; property: "width"; to: root.riseW; duration: root.raiseDuration; easing.type: Easing.InOutQuad }
        NumberAnimation { target: root.target; property: "height"; to: root.riseH; duration: root.raiseDuration; easing.type: Easing.InOutQuad }
    }
    ParallelAnimation {
        id: set
        NumberAnimation { target: root.target; property: "x"; to: root.setX; duration: root.raiseDuration; easing.type: Easing.InOutQuad }
        NumberAnimation { target: root.target; property: "y"; to: root.setY; duration: root.raiseDuration; easing.type: Easing.InOutQuad }
        NumberAnimation { target: root.target; property: "width"; to: root.setW; duration: root.raiseDuration; easing.type: Easing.InOutQuad }
        NumberAnimation { target: root.target; property: "height"; to: root.setH; duration: root.raiseDuration; easing.type: Easing.InOutQuad }
    }
}
