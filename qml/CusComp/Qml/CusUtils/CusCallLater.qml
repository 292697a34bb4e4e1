import QtQuick 2.15

// callLate(callback, delayTime): calls callback once after delayTime ms, each call through a
// one-shot timer of its own.
QtObject {
    id: root

    property Component timerComponent: Component {
        Timer {
            property var callback: null
            repeat: false
            onTriggered: {
                const f = callback;
                callback = null;
                destroy();
                if (typeof f === "function")
                    f();
            }
        }
    }

    function callLate(callback, delayTime) {
        const timer = timerComponent.createObject(root, {
            interval: Math.max(0, delayTime || 0),
            callback: callback
        });
        timer.start();
        return timer;
    }
}
