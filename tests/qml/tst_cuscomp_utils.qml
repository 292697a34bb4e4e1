import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import CusComp 1.0

// The helpers and variants of the component library, driven through their interfaces and
// by mouse where a user would use the mouse.
Item {
    id: host
    width: 800
    height: 600

    CusCallLater { id: later }

    CusPageIndicator { id: pages; x: 0; y: 0 }

    Rectangle {
        id: resized
        x: 100; y: 200; width: 120; height: 80
        color: "wheat"
        CusResizeBorder { id: border }
    }

    CusToolButton { id: tool; x: 400; y: 20; width: 40; height: 30; imgSource: "qrc:/CusComp/Images/particle.png" }
    SignalSpy { id: toolClicks; target: tool; signalName: "clickEvent" }

    Row {
        x: 400; y: 100
        Repeater {
            id: tabs
            model: 3
            CusRoundTabButton {
                tabIndex: index
                currentTabIndex: 1
                isFirst: index === 0
                isLast: index === 2
                text: "Tab " + index
            }
        }
    }

    Item {
        id: stage
        x: 400; y: 300; width: 300; height: 200
        Rectangle { id: mover; width: 40; height: 30 }
    }

    TestCase {
        name: "CusCompUtils"
        when: windowShown

        function test_callLateCallsOnceAfterTheDelay() {
            let calls = []
            // Delays far apart, so a busy machine cannot make the two calls overtake each other.
            later.callLate(() => calls.push("a"), 1500)
            later.callLate(() => calls.push("b"), 30)
            tryVerify(() => calls.length === 1, 1000)
            compare(calls, ["b"], "each call has its own timer")
            tryVerify(() => calls.length === 2, 3000)
            compare(calls, ["b", "a"])
            wait(300)
            compare(calls.length, 2, "called once only")
        }

        function test_pageIndicatorTexts() {
            pages.pageCount = 1
            compare(findChild(pages, "pageTotal").text, "Total 1 item")
            pages.pageCount = 40
            compare(findChild(pages, "pageTotal").text, "Total 40 items")
            compare(findChild(pages, "pageStepForward").tipText, "next 5 items")
            pages.middleStep = 1
            compare(findChild(pages, "pageStepBack").tipText, "last 1 item")
            pages.middleStep = 5
            compare(findChild(pages, "pageStepBack").tipText, "last 5 items")
        }

        // Clicks a page button once the row has placed the buttons.
        function clickPage(name) {
            tryVerify(() => !isPolishScheduled(pages))
            mouseClick(findChild(pages, name))
        }

        function test_pageIndicatorNavigation() {
            pages.pageCount = 40
            pages.gotoIndex(0)
            compare(pages.currentIndex, 0)
            pages.gotoLast()
            compare(pages.currentIndex, 0, "no page before the first")
            pages.gotoNext()
            compare(pages.currentIndex, 1)
            compare(pages.middleStartIndex, 1)
            verify(!findChild(pages, "pageStepBack").visible)
            verify(findChild(pages, "pageStepForward").visible)

            pages.gotoIndex(20)
            compare(pages.currentIndex, 20)
            verify(pages.middleStartIndex <= 20 && 20 <= pages.middleEnd, "the current page is among the middle pages")
            compare(pages.middleEnd - pages.middleStartIndex + 1, 5)
            verify(findChild(pages, "pageStepBack").visible)

            pages.gotoIndex(99)
            compare(pages.currentIndex, 39, "bounded to the last page")
            compare(pages.middleEnd, 38)
            verify(!findChild(pages, "pageStepForward").visible)

            clickPage("pageFirst")
            compare(pages.currentIndex, 0)
            clickPage("pageLast")
            compare(pages.currentIndex, 39)
            clickPage("pagePrevious")
            compare(pages.currentIndex, 38)
            clickPage("pageStepBack")
            compare(pages.currentIndex, 33)
            const target = Number(findChild(pages, "pageMiddle0").text) - 1
            clickPage("pageMiddle0")
            compare(pages.currentIndex, target)

            pages.pageCount = 3
            compare(pages.currentIndex, Math.min(target, 2), "a shorter list keeps the index in range")
        }

        function test_resizeBorderDragsEdges() {
            resized.x = 100; resized.y = 200; resized.width = 120; resized.height = 80
            // Right-bottom corner: 30 wider, 20 taller.
            mouseDrag(border, 114, 74, 30, 20)
            compare(resized.width, 150)
            compare(resized.height, 100)
            compare(resized.x, 100)
            // Left edge: 10 to the left, the right edge stays.
            mousePress(border, 6, 50)
            mouseMove(border, -4, 50)
            mouseRelease(border, -4, 50)
            compare(resized.x, 90)
            compare(resized.width, 160)
            // Never below two border widths.
            mouseDrag(border, resized.width - 6, 50, -500, 0)
            compare(resized.width, 24)
        }

        function test_toolButtonColoursAndClicks() {
            compare(tool.color, Qt.rgba(0, 0, 0, 0), "transparent at rest")
            mouseMove(tool, 20, 15)
            compare(tool.color, tool.hoverColor)
            mousePress(tool, 20, 15)
            compare(tool.color, tool.pressedColor)
            mouseRelease(tool, 20, 15)
            compare(tool.color, tool.hoverColor)
            compare(toolClicks.count, 1)
            mouseMove(host, 5, 590)
            compare(tool.color, tool.normalColor)

            tool.enabled = false
            compare(tool.color, tool.disableColor)
            mouseClick(tool, 20, 15)
            compare(toolClicks.count, 1, "a disabled button takes no clicks")
            tool.enabled = true
        }

        function test_roundTabSplitLines() {
            const line = i => findChild(tabs.itemAt(i), "splitLine")
            verify(!tabs.itemAt(0).selected && tabs.itemAt(1).selected)
            verify(!line(0).visible, "no line next to the selected tab")
            verify(!line(1).visible, "no line on the selected tab")
            verify(!line(2).visible, "no line after the last tab")
            let clicked = false
            tabs.itemAt(2).clicked.connect(() => clicked = true)
            tabs.itemAt(2).click()
            verify(clicked)
            tabs.itemAt(0).currentTabIndex = 2
            verify(line(0).visible)
        }

        function test_roundRectangleCoversSquareCorners() {
            const r = Qt.createQmlObject("import CusComp 1.0; RoundRectangle { width: 50; height: 30; radius: 8; "
                                         + "leftTopRound: false; rightBottomRound: false }", host)
            const covers = []
            for (let i = 0; i < r.children.length; ++i)
                if (r.children[i].visible)
                    covers.push(r.children[i])
            compare(covers.length, 2)
            verify(covers.some(c => c.x === 0 && c.y === 0))
            verify(covers.some(c => c.x === 42 && c.y === 22))
            r.destroy()
        }

        function test_slowEnterStartsBeyondTheEdge_data() {
            return [
                { tag: "bottom", dir: 3, x: 50, y: 210 },
                { tag: "left", dir: 0, x: -50, y: 60 },
                { tag: "right", dir: 1, x: 310, y: 60 },
                { tag: "top", dir: 2, x: 50, y: -40 }
            ]
        }
        function test_slowEnterStartsBeyondTheEdge(data) {
            const enter = Qt.createQmlObject("import CusComp 1.0; ASlowEnter { duration: 100 }", host)
            enter.target = mover
            enter.targetX = 50
            enter.targetY = 60
            enter.dir = data.dir
            const p = enter.startPoint()
            compare(Qt.point(p.x, p.y), Qt.point(data.x, data.y))
            enter.start()
            compare(Qt.point(mover.x, mover.y), Qt.point(data.x, data.y))
            tryCompare(mover, "x", 50, 1000)
            tryCompare(mover, "y", 60, 1000)
            enter.destroy()
        }

        function test_riseAndSetAnimations() {
            const rs = Qt.createQmlObject("import CusComp 1.0; ARiseSet { riseX: 10; riseY: 20; riseW: 100; riseH: 50; "
                                          + "setX: 0; setY: 0; setW: 40; setH: 30 }", host)
            rs.target = mover
            compare(rs.raiseDuration, 200)
            rs.riseAnimation.start()
            tryVerify(() => !rs.riseAnimation.running, 1000)
            compare(Qt.rect(mover.x, mover.y, mover.width, mover.height), Qt.rect(10, 20, 100, 50))
            rs.setAnimation.start()
            tryVerify(() => !rs.setAnimation.running, 1000)
            compare(Qt.rect(mover.x, mover.y, mover.width, mover.height), Qt.rect(0, 0, 40, 30))
            rs.destroy()
        }

        function test_clickShowRingPerButton_data() {
            return [
                { tag: "left", button: Qt.LeftButton, color: "dodgerblue" },
                { tag: "middle", button: Qt.MiddleButton, color: "green" },
                { tag: "right", button: Qt.RightButton, color: "orangered" },
                { tag: "first extra", button: Qt.ExtraButton1, color: "grey" },
                { tag: "second extra", button: Qt.ExtraButton2, color: "blueviolet" }
            ]
        }
        function test_clickShowRingPerButton(data) {
            const view = Qt.createQmlObject("import QtQuick 2.15; QtObject { signal mousePressed(real x, real y, int button) }", host)
            const show = Qt.createQmlObject("import CusComp 1.0; ClickShow { }", host)
            show.view = view
            view.mousePressed(100, 80, data.button)
            compare(show.children.length, 1)
            const ring = show.children[0]
            verify(Qt.colorEqual(ring.border.color, data.color))
            compare(ring.border.width, 4)
            tryVerify(() => ring.r > 30, 1000)
            tryCompare(show.children, "length", 0, 1000)
            show.destroy()
            view.destroy()
        }

        function test_triangleOnEachSide_data() {
            return [
                { tag: "left", pos: 0, tip: Qt.point(0, 30) },
                { tag: "right", pos: 1, tip: Qt.point(100, 30) },
                { tag: "top", pos: 2, tip: Qt.point(50, 0) },
                { tag: "bottom", pos: 3, tip: Qt.point(50, 60) }
            ]
        }
        function test_triangleOnEachSide(data) {
            const b = Qt.createQmlObject("import CusComp 1.0; CusTriangleTipBorder { width: 100; height: 60 }", host)
            b.trianglePos = data.pos
            compare(b.trangleWidth, 16)
            const tips = b.outline.filter(p => p.x === data.tip.x && p.y === data.tip.y)
            compare(tips.length, 1, "the pointer's tip touches the side")
            b.triangleX = 20
            if (data.pos >= 2)
                verify(b.outline.some(p => p.x === 20 && (p.y === 0 || p.y === 60)), "the tip follows triangleX")
            b.destroy()
        }

        function test_dialogCallsBack_data() {
            return [
                { tag: "createFile", call: d => d.createFile("New", ["Project (*.zem)"], null), existing: false, multiple: false, folder: false },
                { tag: "openFile", call: d => d.openFile("Open", ["Project (*.zem)"], null), existing: true, multiple: false, folder: false },
                { tag: "openFiles", call: d => d.openFiles("Open", [], null), existing: true, multiple: true, folder: false },
                { tag: "openFolder", call: d => d.openFolder("Folder", null), existing: true, multiple: false, folder: true }
            ]
        }
        function test_dialogCallsBack(data) {
            // The fallback file dialog keeps its last folder in settings, which a program without
            // an organisation name cannot open.
            qmlWarnings.expect("Failed to initialize QSettings")
            qmlWarnings.expect("application identifiers have not been set")
            const d = Qt.createQmlObject("import CusComp 1.0; CusDialog { }", host)
            compare(d.dialog, null, "no dialog until one is asked for")
            data.call(d)
            verify(d.dialog.visible)
            compare(d.dialog.selectExisting, data.existing)
            compare(d.dialog.selectMultiple, data.multiple)
            compare(d.dialog.selectFolder, data.folder)
            let got = "nothing"
            d.callback = v => got = v
            d.dialog.accepted()
            verify(got !== "nothing", "the callback ran")
            compare(Array.isArray(got), data.multiple)
            got = "nothing"
            d.dialog.accepted()
            compare(got, "nothing", "called once per choice")
            d.dialog.close()
            d.destroy()
            qmlWarnings.clearExpected()
        }

        // Every file dialog opens large enough to read whole file names, centred on its window;
        // a larger size kept from an earlier session (Qt keeps it in the settings) stays. The
        // offscreen screen (800 x 600) is too small to centre 800 x 500 on a window, so the
        // centring cases use a smaller least size.
        function test_fileDialogSize_data() {
            return [
                { tag: "Qt's own size", width: 378, height: 302, expectWidth: 800, expectHeight: 500 },
                { tag: "a small kept size", width: 300, height: 200, expectWidth: 800, expectHeight: 500 },
                { tag: "centred", least: 400, width: 378, height: 200, expectWidth: 400, expectHeight: 300 },
                { tag: "a larger kept size, centred", least: 400, width: 500, height: 350, expectWidth: 500, expectHeight: 350 }
            ]
        }
        function test_fileDialogSize(data) {
            qmlWarnings.expect("Failed to initialize QSettings")
            qmlWarnings.expect("application identifiers have not been set")
            const d = Qt.createQmlObject("import CusComp 1.0; CusFileDialog { title: 'Select Zemra Project' }", host)
            if (data.least) {
                d.minimumWidth = data.least
                d.minimumHeight = data.least * 3 / 4
            }
            d.width = data.width
            d.height = data.height
            d.open()
            verify(d.visible)
            compare(d.width, data.expectWidth)
            compare(d.height, data.expectHeight)
            const win = host.Window.window
            if (data.least) {
                compare(d.x, win.x + Math.round((win.width - d.width) / 2), "centred across")
                compare(d.y, win.y + Math.round((win.height - d.height) / 2), "centred down")
            }
            d.close()
            d.destroy()
            qmlWarnings.clearExpected()
        }

        // A dialog for saving has a file name field holding the name it was given, in the
        // folder it was given; a typed name (the default suffix added) or a file pressed in the
        // list is what Save takes.
        function test_saveDialogAsksForAName() {
            qmlWarnings.expect("Failed to initialize QSettings")
            qmlWarnings.expect("application identifiers have not been set")
            const d = Qt.createQmlObject("import CusComp 1.0; CusFileDialog { selectExisting: false; defaultSuffix: 'qml'; "
                                         + "nameFilters: ['QML files (*.qml)'] }", host)
            const folder = Qt.resolvedUrl(".")
            const folderPath = decodeURIComponent(String(folder).replace(/^file:\/\//, "")).replace(/\/$/, "")
            d.folder = folder
            d.fileName = "Morning.qml"
            d.open()
            verify(d.nameField, "the dialog has a file name field")
            compare(d.nameField.objectName, "fileNameField")
            verify(d.nameField.visible)
            tryVerify(() => d.nameField.width > d.width / 3, 2000, "the name field takes the room left of the buttons")
            compare(d.nameField.text, "Morning.qml")
            tryCompare(d.pathField, "text", folderPath + "/Morning.qml")
            // The user types another name: the suffix comes with it.
            d.nameField.text = "Evening"
            d.nameField.textEdited()
            compare(d.pathField.text, folderPath + "/Evening.qml")
            const accepted = []
            d.accepted.connect(() => accepted.push(String(d.fileUrl)))
            d.nameField.accepted()
            compare(accepted.length, 1)
            compare(decodeURIComponent(accepted[0].replace(/^file:\/\//, "")), folderPath + "/Evening.qml")
            // Opened again with another name, the field holds that one.
            d.fileName = "Night.qml"
            d.open()
            compare(d.nameField.text, "Night.qml")
            // A file pressed in the list (Qt puts its path above the list) names the file.
            d.pathField.text = folderPath + "/tst_cuscomp_utils.qml"
            compare(d.nameField.text, "tst_cuscomp_utils.qml")
            d.close()
            // A dialog for opening has no such field.
            const o = Qt.createQmlObject("import CusComp 1.0; CusFileDialog { }", host)
            o.open()
            compare(o.nameField, null)
            o.close()
            o.destroy()
            d.destroy()
            qmlWarnings.clearExpected()
        }

        // A file dialog opened from a dialog opens above that dialog's window.
        function test_fileDialogAboveTheDialogThatOpensIt() {
            qmlWarnings.expect("Failed to initialize QSettings")
            qmlWarnings.expect("application identifiers have not been set")
            const outer = Qt.createQmlObject("import QtQuick 2.15; import QtQuick.Dialogs 1.3; import CusComp 1.0; "
                                             + "Dialog { id: outer; property alias files: files; "
                                             + "contentItem: Rectangle { id: body; implicitWidth: 300; implicitHeight: 200 } "
                                             + "CusFileDialog { id: files; opener: body } }", host)
            outer.open()
            tryVerify(() => outer.visible)
            const outerWindow = outer.contentItem.Window.window
            verify(outerWindow, "the dialog has a window")
            outer.files.open()
            const own = outer.files.contentItem.Window.window
            verify(own && own !== outerWindow, "the file dialog has a window of its own")
            compare(own.transientParent, outerWindow)
            outer.files.close()
            outer.close()
            outer.destroy()
            qmlWarnings.clearExpected()
        }

        // The names of the folder show whole, each beside its icon (this folder's test files
        // have long names).
        function test_fileDialogShowsWholeNames() {
            qmlWarnings.expect("Failed to initialize QSettings")
            qmlWarnings.expect("application identifiers have not been set")
            const d = Qt.createQmlObject("import CusComp 1.0; CusFileDialog { nameFilters: ['QML files (*.qml)'] }", host)
            d.folder = Qt.resolvedUrl(".")
            d.width = 378
            d.height = 302
            d.open()
            const names = () => {
                const found = []
                const walk = item => {
                    if (item.text !== undefined && item.truncated !== undefined && /^tst_.*\.qml$/.test(item.text)
                            && item.visible)
                        found.push(item)
                    for (let i = 0; i < item.children.length; ++i)
                        walk(item.children[i])
                }
                if (d.fileList)
                    walk(d.fileList)
                return found
            }
            tryVerify(() => names().length > 5, 5000, "the folder's test files are listed")
            tryVerify(() => !d.fitTimer.running && names().every(t => !t.truncated), 3000,
                      "cut: " + names().filter(t => t.truncated).map(t => t.text).join(", "))
            d.close()
            d.destroy()
            qmlWarnings.clearExpected()
        }

        function test_textFieldValidBorder() {
            const f = Qt.createQmlObject("import CusComp 1.0; CusTextField_Valid { }", host)
            const border = findChild(f, "invalidBorder")
            verify(!border.visible)
            f.invalid = true
            verify(border.visible)
            verify(Qt.colorEqual(border.border.color, CusConfig.invalidColor))
            f.destroy()
        }

        function test_gradientButtonRipple() {
            const b = Qt.createQmlObject("import CusComp 1.0; CusButton_Gradient { x: 10; y: 500; width: 100; text: 'Go' }", host)
            mousePress(b, 50, 10)
            tryVerify(() => b.rippleRadius > 0, 500)
            wait(550)
            compare(b.rippleRadius, b.fullRadius, "grown to the corners in 500 ms")
            mouseRelease(b, 50, 10)
            compare(b.rippleRadius, 0)
            b.destroy()
        }

        function test_joggleShakesAndComesBack() {
            const box = Qt.createQmlObject("import QtQuick 2.15; Rectangle { x: 30; y: 40; width: 100; height: 50; "
                                           + "property alias edit: input; TextInput { id: input; text: 'abc' } }", stage)
            const j = Qt.createQmlObject("import CusComp 1.0; AtomJoggle { }", stage)
            j.targetWin = box
            j.targetEdit = box.edit
            let farX = 0, farY = 0
            box.xChanged.connect(() => farX = Math.max(farX, Math.abs(box.x - 30)))
            box.yChanged.connect(() => farY = Math.max(farY, Math.abs(box.y - 40)))
            j.joggle(60, 5)
            verify(j.running)
            tryVerify(() => !j.running, 1000)
            compare(farX, 5, "moved by the intensity across")
            compare(farY, 5, "and up or down")
            compare(Qt.point(box.x, box.y), Qt.point(30, 40), "back where it was")
            j.destroy()
            box.destroy()
        }

        function test_shaderToyClock() {
            const toy = Qt.createQmlObject("import CusComp 1.0; CusShaderToy { width: 50; height: 40 }", stage)
            compare(toy.iResolution, Qt.vector3d(50, 40, 1))
            tryVerify(() => toy.iFrame >= 5 && toy.iTime > 0.05, 2000, "frames and time advance")
            verify(toy.iDate.x >= 2000, "the date's year")
            toy.running = false
            const frame = toy.iFrame
            wait(100)
            compare(toy.iFrame, frame, "a stopped effect keeps its clock")
            toy.restart()
            compare(toy.iFrame, 0)
            toy.destroy()
        }

        function test_fpsCountsFrames() {
            const fps = Qt.createQmlObject("import CusComp 1.0; CusFPS { }", host)
            const label = fps.children[fps.children.length - 1]
            compare(label.text, "FPS 0")
            verify(Qt.colorEqual(label.color, "#f7e08c"))
            tryVerify(() => fps.fps > 0, 2500, "the window's frames are counted")
            compare(label.text, "FPS " + fps.fps)
            fps.destroy()
        }

        function test_defaults_data() {
            return [
                { tag: "layer button size", type: "CustomLayButton", prop: "width", value: 50 },
                { tag: "layer button text size", type: "CustomLayButton", prop: "textSize", value: 12 },
                { tag: "layer check box text", type: "CustomLayCheckBox", prop: "text", value: "IPC Naming" },
                { tag: "layer check box tick", type: "CustomLayCheckBox", prop: "tick_size_factor", value: 0.75 },
                { tag: "layer scroll handle", type: "CustomLayScrollView", prop: "customHandleWidth", value: 10 },
                { tag: "popup width", type: "CusPopup", prop: "backgroundWidth", value: 200 },
                { tag: "popup height", type: "CusPopup", prop: "backgroundHeight", value: 160 },
                { tag: "popup offset", type: "CusPopup", prop: "verticalOffset", value: 24 },
                { tag: "wizard mask", type: "CusWizardPage", prop: "maskOpacity", value: 0.75 },
                { tag: "page button width", type: "CusPageIndicator", prop: "indicatorWidth", value: 46 },
                { tag: "page spacing", type: "CusPageIndicator", prop: "spacing", value: 10 },
                { tag: "resize border", type: "CusResizeBorder", prop: "borderWidth", value: 12 },
                { tag: "rotate handle", type: "CusTemplateDragBorder", prop: "rotateHandleDistance", value: 25 },
                { tag: "slow enter", type: "ASlowEnter", prop: "duration", value: 2000 },
                { tag: "slow enter edge", type: "ASlowEnter", prop: "dir", value: 3 },
                { tag: "address octet", type: "CusIPAddress", prop: "defaultW", value: 40 },
                { tag: "sample rate", type: "CusShaderToy", prop: "iSampleRate", value: 44100 },
                { tag: "list no data", type: "CusListView", prop: "noDataText", value: "No Data" }
            ]
        }
        function test_defaults(data) {
            const obj = Qt.createQmlObject("import CusComp 1.0; " + data.type + " { }", host)
            compare(obj[data.prop], data.value)
            obj.destroy()
        }
    }
}
