import QtQuick 2.15
import QtQuick.Particles 2.15
import CusComp 1.0

// joggle(duration, intensity) shakes targetWin by +-intensity and back, while a burst of
// particles plays at the text cursor of targetEdit for 500 ms.
Item {
    id: root

    property var targetWin: null
    property Item targetEdit: null
    readonly property bool running: shake.running

    property real originX: 0
    property real originY: 0
    property real offsetX: 0
    property real offsetY: 0
    property int stepDuration: 50

    anchors.fill: parent

    function joggle(duration, intensity) {
        if (targetWin) {
            if (!shake.running) {
                originX = targetWin.x;
                originY = targetWin.y;
            }
            stepDuration = Math.max(1, duration);
            offsetX = (Math.random() < 0.5 ? -1 : 1) * intensity;
            offsetY = (Math.random() < 0.5 ? -1 : 1) * intensity;
            shake.restart();
        }
        if (targetEdit) {
            sparks.active = true;
            const rect = targetEdit.cursorRectangle !== undefined ? targetEdit.cursorRectangle
                                                                  : Qt.rect(0, 0, 0, targetEdit.height);
            const p = targetEdit.mapToItem(root, rect.x, rect.y + rect.height / 2);
            sparks.item.burstAt(p.x, p.y);
        }
    }

    SequentialAnimation {
        id: shake
        ParallelAnimation {
            NumberAnimation { target: root.targetWin; property: "x"; to: root.originX + root.offsetX; duration: root.stepDuration }
            NumberAnimation { target: root.targetWin; property: "y"; to: root.originY + root.offsetY; duration: root.stepDuration }
        }
        ParallelAnimation {
            NumberAnimation { target: root.targetWin; property: "x"; to: root.originX; duration: root.stepDuration }
            NumberAnimation { target: root.targetWin; property: "y"; to: root.originY; duration: root.stepDuration }
        }
    }

    // The particle system is made on the first burst only.
    Loader {
        id: sparks
        anchors.fill: parent
        active: false
        sourceComponent: Item {
            function burstAt(x, y) {
                emitter.x = x;
                emitter.y = y;
                emitter.pulse(500);
            }
            ParticleSystem { id: system }
            ImageParticle {
                system: system
                source: CusConfig.imagePathPrefix + "particle.png"
            }
            Emitter {
                id: emitter
                system: system
                width: 1
                height: 1
                enabled: false
                emitRate: 40
                lifeSpan: 300
                lifeSpanVariation: 100
                size: 12
                endSize: 6
                velocity: AngleDirection { angleVariation: 360; magnitude: 60 }
            }
        }
    }
}
