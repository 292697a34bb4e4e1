import QtQuick 2.15
import QtTest 1.15
import CusComp 1.0

// The shader transitions and the page switches built on them. Offscreen the software
// renderer draws no shader, so every switch must still end with its page shown.
Item {
    id: host
    width: 400
    height: 300

    Component {
        id: pageComponent
        Rectangle { color: "steelblue"; objectName: "page" }
    }
    Component {
        id: sourceComponent
        ShaderEffectSource { hideSource: true }
    }

    TestCase {
        name: "CusCompTransitions"
        when: windowShown

        function make(type, props) {
            const obj = Qt.createQmlObject("import CusComp 1.0; " + type + " { width: 200; height: 100 }", host, type)
            for (const k in props)
                obj[k] = props[k]
            return obj
        }

        function test_restartRunsPercentOverTheDuration_data() {
            return ["ABoard", "ACircle", "ACleavage", "ACross", "ADiagonal", "ADissolve", "AGrad",
                    "ALouver", "ARhombus", "ASector", "ASquare", "AWheel"].map(t => ({ tag: t, type: t }))
        }
        function test_restartRunsPercentOverTheDuration(data) {
            const effect = make(data.type)
            compare(effect.duration, 1000)
            compare(effect.percent, 0)
            compare(effect.opacity, 0, "an effect at 0 % shows nothing")
            const started = Date.now()
            effect.restart()
            wait(400)
            verify(effect.percent > 10 && effect.percent < 70, "after 400 ms: " + effect.percent)
            compare(effect.opacity, 1, "opaque while above 0 %")
            tryCompare(effect, "percent", 100, 2000)
            const took = Date.now() - started
            verify(took >= 950, "took " + took + " ms")
            effect.destroy()
        }

        function test_restartStartsAgainFromZeroAndRunsToTheEnd() {
            const effect = make("ACircle", { duration: 300 })
            effect.restart()
            wait(150)
            const mid = effect.percent
            verify(mid > 0 && mid < 100)
            effect.restart()
            verify(effect.percent < mid, "restart begins at 0 again, not at " + effect.percent)
            tryCompare(effect, "percent", 100, 1000)
            effect.destroy()
        }

        function test_defaultDirections() {
            compare(make("ACleavage").dir, 2)
            compare(make("ABoard").rowCount, 10)
            compare(make("ABoard").columnCount, 10)
            compare(make("ALouver").count, 4)
            compare(make("SLouver").dir, 0)
            compare(make("SCleavage").dir, 2)
            compare(make("SDissolve").duration, 1400)
            compare(make("SCircle").duration, 800)
        }

        function test_fragmentShaderStartsWithTheCommonPrelude() {
            const effect = make("AWheel")
            compare(effect.fragmentText.indexOf(CusEffectCommon.fragmentShaderCommon), 0)
            verify(effect.fragmentText.indexOf("float cover(") > 0)
            compare(CusEffectCommon.versionString, "#version 130")
            compare(CusEffectCommon.fragmentShaderCommon.split("\n")[0], "#version 130")
            effect.destroy()
        }

        // Without shaders a transition must not leave its page hidden by its source.
        function test_sourceIsNotHiddenWithoutShaders() {
            const effect = make("ASquare")
            const page = pageComponent.createObject(host, { width: 50, height: 50 })
            const src = sourceComponent.createObject(host, { sourceItem: page })
            verify(src.hideSource)
            effect.effectSource = src
            verify(!effect.shaderDrawn)
            verify(!src.hideSource, "the page stays drawn")
            effect.destroy(); src.destroy(); page.destroy()
        }

        function test_pageSwitchEndsWithThePageShown_data() {
            return ["SBoard", "SCircle", "SCleavage", "SCross", "SDiagonal", "SDissolve", "SGrad",
                    "SLouver", "SRhombus", "SSector", "SSquare", "SWheel", "SFadeInOut"]
                .map(t => ({ tag: t, type: t }))
        }
        function test_pageSwitchEndsWithThePageShown(data) {
            const page = pageComponent.createObject(null)
            const sw = make(data.type, { duration: 60, sourceItem: page })
            compare(sw.state, "hide")
            verify(!sw.visible, "hidden at start")
            compare(page.parent, sw, "a page without parent is taken in")
            compare(page.width, sw.width)

            sw.state = "show"
            verify(sw.visible, "visible as soon as it is shown")
            if (data.type === "SFadeInOut") {
                tryCompare(sw.effectSource, "opacity", 1, 1000)
            } else {
                compare(sw.effect.percent, 0, "the transition waits a duration first")
                tryCompare(sw.effect, "percent", 100, 1000)
                verify(!sw.effectSource.hideSource, "no shader: the page itself is drawn")
            }
            verify(sw.visible && page.visible)

            sw.state = "hide"
            verify(sw.visible, "stays while the page goes")
            tryCompare(sw, "visible", false, 1000)
            if (data.type === "SFadeInOut")
                compare(sw.effectSource.opacity, 0)
            else
                compare(sw.effect.percent, 0)
            sw.destroy()
        }

        function test_pageSwitchPassesDirOn() {
            const sw = make("SDiagonal", { dir: 3 })
            compare(sw.effect.dir, 3)
            sw.dir = 1
            compare(sw.effect.dir, 1)
            sw.destroy()
        }
    }
}
