import QtQuick 2.15

// A page (sourceItem) shown and hidden through a transition effect: state "show" makes the
// switch visible, waits duration, then runs the effect's percent to 100; state "hide" runs
// it back to 0 and then hides the switch. Under a renderer without shaders the page itself
// stays shown, so the end state is the same.
Item {
    id: root

    property Item sourceItem: null
    property int duration: 800
    property Item effect: null
    readonly property alias effectSource: source
    readonly property bool shaderDrawn: effect ? effect.shaderDrawn : false

    visible: false
    state: "hide"

    function adoptPage() {
        if (sourceItem && !sourceItem.parent) {
            sourceItem.parent = root;
            sourceItem.anchors.fill = root;
        }
    }
    onSourceItemChanged: adoptPage()

    function adoptEffect() {
        if (!effect)
            return;
        effect.parent = root;
        effect.anchors.fill = root;
        effect.effectSource = source;
    }
    onEffectChanged: adoptEffect()
    Component.onCompleted: {
        adoptPage();
        adoptEffect();
    }

    ShaderEffectSource {
        id: source
        sourceItem: root.sourceItem
        hideSource: root.shaderDrawn
        visible: false
    }

    states: [
        State { name: "show" },
        State { name: "hide" }
    ]
    transitions: [
        Transition {
            to: "show"
            SequentialAnimation {
                PropertyAction { target: root; property: "visible"; value: true }
                PauseAnimation { duration: root.duration }
                NumberAnimation { target: root.effect; property: "percent"; to: 100; duration: root.duration; easing.type: Easing.InOutQuad }
            }
        },
        Transition {
            to: "hide"
            SequentialAnimation {
                NumberAnimation { target: root.effect; property: "percent"; to: 0; duration: root.duration; easing.type: Easing.InOutQuad }
                PropertyAction { target: root; property: "visible"; value: false }
            }
        }
    ]
}
