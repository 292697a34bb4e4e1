import QtQuick 2.15

// A page (sourceItem) faded in on state "show" (after a wait of duration) and out on "hide".
Item {
    id: root

    property Item sourceItem: null
    property int duration: 800
    readonly property alias effectSource: source

    visible: false
    state: "hide"

    function adoptPage() {
        if (sourceItem && !sourceItem.parent) {
            sourceItem.parent = root;
            sourceItem.anchors.fill = root;
        }
    }
    onSourceItemChanged: adoptPage()
    Component.onCompleted: adoptPage()

    ShaderEffectSource {
        id: source
        anchors.fill: parent
        sourceItem: root.sourceItem
        hideSource: true
        opacity: 0
    }

    states: [
        State { name: "show" },
        State { name: "hide" }
    ]
    transitions: [
        Transition {
            to: "show"
            SequentialAnimation {
                PropertyAction { target: source; property: "opacity"; value: 0 }
                PropertyAction { target: root; property: "visible"; value: true }
                PauseAnimation { duration: root.duration }
                NumberAnimation { target: source; property: "opacity"; from: 0; to: 1; duration: root.duration; easing.type: Easing.InOutQuad }
            }
        },
        Transition {
            to: "hide"
            SequentialAnimation {
                NumberAnimation { target: source; property: "opacity"; to: 0; duration: root.duration; easing.type: Easing.InOutQuad }
                PropertyAction { target: root; property: "visible"; value: false }
            }
        }
    ]
}
