import QtQuick 2.15
import QtTest 1.15
import CusComp 1.0
import "gallery"

// The gallery of the further components. Offscreen it must load without a warning and end
// every page switch with its page shown; on a real screen with OpenGL it also checks that
// the transitions draw their patterns, and leaves cuscomp-gallery.png in the working folder.
Item {
    id: host
    width: 1900
    height: 1040

    FurtherComponentsGallery { id: gallery }

    TestCase {
        name: "CusCompGallery"
        when: windowShown

        function shadersDrawn() {
            return gallery.transitionRepeater.itemAt(0).effect.shaderDrawn
        }

        function test_pageSwitchesEndShown() {
            for (let i = 0; i < gallery.switchRepeater.count; ++i) {
                const sw = gallery.switchRepeater.itemAt(i).pageSwitch
                verify(sw, "switch " + i + " loaded")
                tryCompare(sw, "visible", true)
                if (sw.effect)
                    tryCompare(sw.effect, "percent", 100, 2000)
                else
                    tryCompare(sw.effectSource, "opacity", 1, 2000)
                if (!sw.shaderDrawn && sw.effect)
                    verify(!sw.effectSource.hideSource, "the page itself is drawn")
            }
        }

        function test_wizardFocusesItsTargets() {
            gallery.openPopups()
            verify(gallery.wizard.visible)
            compare(findChild(gallery.wizard, "wizardPageText").text, "Wizard 1/2 >")
            const target = findChild(gallery, "gallerySave")
            const r = gallery.wizard.children[0].focusRect
            const p = target.mapToItem(gallery.wizard, 0, 0)
            compare(Qt.point(r.x, r.y), Qt.point(p.x, p.y))
        }

        // Colour of a pixel of a transition's cell, in the cell's coordinates.
        function pixel(image, cell, x, y) {
            const p = cell.mapToItem(host, x, y)
            return image.pixel(Math.round(p.x), Math.round(p.y))
        }
        function isPage(c) {
            // The sample page runs from blue to green: blue and green well above red.
            return c.b + c.g > 2.2 * c.r && c.b + c.g > 0.6
        }

        function test_transitionsDrawTheirPatterns() {
            if (screenExpectation === "" || !shadersDrawn())
                skip("needs a screen and an OpenGL renderer")
            const circleCell = gallery.transitionRepeater.itemAt(1)
            const w = 145, h = 125
            gallery.frozenPercent = 0
            waitForRendering(host)
            let image = grabImage(host)
            // Just below the middle, clear of the page's label.
            const midX = w / 2, midY = h / 2 + 18
            verify(!isPage(pixel(image, circleCell, midX, midY)), "nothing shown at 0 %")
            gallery.frozenPercent = 40
            waitForRendering(host)
            image = grabImage(host)
            verify(isPage(pixel(image, circleCell, midX, midY)), "the circle's middle is shown")
            verify(!isPage(pixel(image, circleCell, 3, 3)), "its corner is not yet")
            gallery.frozenPercent = 100
            waitForRendering(host)
            image = grabImage(host)
            for (let i = 0; i < gallery.transitionRepeater.count; ++i) {
                const cell = gallery.transitionRepeater.itemAt(i)
                verify(isPage(pixel(image, cell, 3, 3)) && isPage(pixel(image, cell, w - 4, h - 4)),
                       cell.effect + " shows the whole page at 100 %")
            }
        }

        function test_zzScreenshot() {
            if (screenExpectation === "")
                skip("screenshots are taken on a real screen")
            gallery.frozenPercent = 55
            gallery.openPopups()
            gallery.showEffects()
            wait(450)
            waitForRendering(host)
            grabImage(host).save("cuscomp-gallery.png")
        }
    }
}
