import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import CusComp 1.0

// The basic controls: state colours, limits and the behaviour the screens rely on.
Item {
    id: root
    width: 800
    height: 600

    Component { id: buttonComponent; CusButton { x: 10; y: 10; width: 100; text: "Apply" } }
    Component { id: checkComponent; CusCheckBox { x: 10; y: 10; text: "Keep"; checked: true } }
    Component { id: fieldComponent; CusTextField { x: 10; y: 10; width: 300 } }
    Component { id: inputComponent; CusTextInput { x: 10; y: 10; width: 300 } }
    Component { id: comboComponent; CusComboBox { x: 10; y: 10; width: 160 } }
    Component { id: hourMinuteComponent; CusSpinBox_HourMinute { x: 10; y: 10 } }
    Component { id: spinComponent; CusSpinBox { x: 10; y: 10; width: 80; from: 0; to: 50 } }
    Component { id: searchComponent; CusTextField_Search { x: 10; y: 10 } }
    Component { id: switchComponent; CusSwitch { x: 10; y: 10 } }
    Component { id: sliderSpinComponent; CusSlider_Spin { x: 10; y: 10; width: 300 } }
    Component { id: busyComponent; CusBusyIndicator { x: 10; y: 10 } }
    Component { id: radioComponent; CusRadioButton { x: 10; y: 10; text: "Mils" } }

    TestCase {
        id: testCase
        name: "CusControls"
        when: windowShown

        // Every test starts with the pointer away from where the controls are made.
        function init() {
            mouseMove(root, 790, 590)
        }
        function make(component, properties) {
            var item = createTemporaryObject(component, root, properties || {})
            verify(item)
            waitForRendering(item)
            return item
        }
        // Moves the pointer away so that nothing is hovered.
        function leave(item) {
            mouseMove(root, 790, 590)
            tryVerify(function() { return !item.isHovered })
        }

        // Precedence: disabled, then pressed (or selected), then hovered, then normal.
        function test_buttonStateColours_data() {
            return [
                { tag: "normal", enabled: true, selected: false, hover: false, press: false,
                  background: "controlColor", text: "textColor", border: "controlBorderColor" },
                { tag: "hovered", enabled: true, selected: false, hover: true, press: false,
                  background: "controlColor_hovered", text: "textColor_hovered",
                  border: "controlBorderColor_hovered" },
                { tag: "pressed", enabled: true, selected: false, hover: true, press: true,
                  background: "controlColor_pressed", text: "textColor_pressed",
                  border: "controlBorderColor_pressed" },
                { tag: "selected", enabled: true, selected: true, hover: false, press: false,
                  background: "controlColor_pressed", text: "textColor_pressed",
                  border: "controlBorderColor_pressed" },
                { tag: "selected and hovered", enabled: true, selected: true, hover: true, press: false,
                  background: "controlColor_pressed", text: "textColor_pressed",
                  border: "controlBorderColor_pressed" },
                { tag: "disabled and selected", enabled: false, selected: true, hover: true, press: false,
                  background: "controlColor_disabled", text: "textColor_disabled",
                  border: "controlBorderColor_disabled" }
            ]
        }
        function test_buttonStateColours(data) {
            var button = make(buttonComponent, { enabled: data.enabled, selected: data.selected })
            if (data.hover) {
                mouseMove(button, 20, 5)
                if (data.enabled)
                    tryVerify(function() { return button.isHovered })
            }
            if (data.press)
                mousePress(button, 20, 5)
            verify(Qt.colorEqual(button.background.color, CusConfig[data.background]),
                   "background " + button.background.color)
            verify(Qt.colorEqual(button.contentItem.color, CusConfig[data.text]), "text " + button.contentItem.color)
            verify(Qt.colorEqual(button.background.border.color, CusConfig[data.border]),
                   "border " + button.background.border.color)
            if (data.press)
                mouseRelease(button, 20, 5)
        }

        function test_blueButton() {
            var blue = createTemporaryObject(Qt.createComponent("qrc:/CusComp/Qml/CusButton/CusButton_Blue.qml"), root)
            verify(blue)
            fuzzyCompare(blue.height, Screen.height * 0.023, 0.01)
            verify(Qt.colorEqual(blue.background.color, "#38a9e4"))
            verify(Qt.colorEqual(blue.contentItem.color, "#ffffff"))
            blue.enabled = false
            verify(Qt.colorEqual(blue.background.color, "#b6bdc5"))
        }

        function test_buttonTip() {
            var button = make(buttonComponent, { tipText: "Upload the selection" })
            verify(!button.tipVisible)
            mouseMove(button, 20, 5)
            tryVerify(function() { return button.tipVisible })
            compare(button.tipItem.delay, 500)
            tryVerify(function() { return button.tipItem.opened }, 2000)
            leave(button)
            verify(!button.tipVisible)
        }

        function test_checkBoxTickColour_data() {
            return [
                { tag: "checked, at rest", enabled: true, hover: false, press: false, tick: "imageColor_pressed" },
                { tag: "hovered", enabled: true, hover: true, press: false, tick: "imageColor_hovered" },
                { tag: "pressed", enabled: true, hover: true, press: true, tick: "imageColor_pressed" },
                { tag: "disabled", enabled: false, hover: true, press: false, tick: "imageColor_disabled" }
            ]
        }
        function test_checkBoxTickColour(data) {
            var box = make(checkComponent, { enabled: data.enabled })
            if (data.hover) {
                mouseMove(box, 5, box.height / 2)
                if (data.enabled)
                    tryVerify(function() { return box.isHovered })
            }
            if (data.press)
                mousePress(box, 5, box.height / 2)
            var tick = findChild(box, "tick")
            verify(tick.visible)
            verify(Qt.colorEqual(tick.color, CusConfig[data.tick]), "tick " + tick.color)
            verify(Qt.colorEqual(box.indicator.color, data.enabled ? CusConfig.controlColor
                                                                   : CusConfig.controlColor_disabled))
            verify(Qt.colorEqual(box.contentItem.color, data.enabled ? CusConfig.textColor
                                                                     : CusConfig.textColor_disabled))
            if (data.press)
                mouseRelease(box, 5, box.height / 2)
        }

        function test_checkBoxToggles() {
            var box = make(checkComponent, { checked: false })
            verify(!findChild(box, "tick").visible)
            mouseMove(box, 5, box.height / 2)
            mouseClick(box, 5, box.height / 2)
            verify(box.checked)
            verify(findChild(box, "tick").visible)
        }

        function test_textLimit_data() {
            return [
                { tag: "field, default", component: fieldComponent, maximum: -1, expected: 64 },
                { tag: "field, set by the screen", component: fieldComponent, maximum: 10, expected: 10 },
                { tag: "input, default", component: inputComponent, maximum: -1, expected: 64 }
            ]
        }
        function test_textLimit(data) {
            var field = make(data.component, data.maximum > 0 ? { maximumLength: data.maximum } : {})
            compare(field.maximumLength, data.expected)
            field.forceActiveFocus()
            var typed = ""
            for (var i = 0; i < 70; ++i) {
                var c = String.fromCharCode(97 + i % 26)
                keyClick(c)
                typed += c
            }
            compare(field.text, typed.substring(0, data.expected))
            // Text set by a program is cut as well.
            field.text = typed
            compare(field.text.length, data.expected)
        }

        function test_textFieldBackground() {
            var field = make(fieldComponent)
            verify(Qt.colorEqual(field.background.color, CusConfig.controlColor))
            verify(Qt.colorEqual(field.background.border.color, CusConfig.controlBorderColor))
            field.forceActiveFocus()
            verify(Qt.colorEqual(field.background.border.color, CusConfig.controlBorderColor_hovered))
            field.readOnly = true
            verify(Qt.colorEqual(field.background.color, CusConfig.controlColor_disabled))
            verify(Qt.colorEqual(field.background.border.color, CusConfig.controlBorderColor))
        }

        function test_searchFieldClears() {
            var field = make(searchComponent)
            fuzzyCompare(field.width, Screen.width * 0.12, 0.01)
            compare(field.leftPadding, 36)
            compare(field.rightPadding, 30)
            var clear = findChild(field, "clearButton")
            verify(!clear.visible)
            field.forceActiveFocus()
            keyClick("p")
            keyClick("a")
            verify(clear.visible)
            mouseMove(clear, clear.width / 2, clear.height / 2)
            mouseClick(clear, clear.width / 2, clear.height / 2)
            compare(field.text, "")
            verify(!clear.visible)
        }

        // Six whole rows at most, each as tall as the box, and a scroll bar for the rest.
        function test_comboList_data() {
            return [
                { tag: "ten entries", count: 10, rows: 6, bar: true },
                { tag: "six entries", count: 6, rows: 6, bar: false },
                { tag: "three entries", count: 3, rows: 3, bar: false }
            ]
        }
        function test_comboList(data) {
            var entries = []
            for (var i = 0; i < data.count; ++i)
                entries.push("Layer " + i)
            var combo = make(comboComponent, { model: entries })
            compare(combo.currentIndex, 0)
            compare(combo.displayText, "Layer 0")
            fuzzyCompare(combo.height, CusConfig.fixedHeight * 1.15, 0.01)
            mouseMove(combo, 10, combo.height / 2)
            mouseClick(combo, 10, combo.height / 2)
            tryVerify(function() { return combo.popup.opened })
            var list = combo.popup.contentItem
            tryVerify(function() { return list.count === data.count })
            compare(list.itemAtIndex(0).height, combo.height)
            compare(combo.popup.height, data.rows * combo.height)
            var shown = false
            for (var c = 0; c < list.children.length; ++c)
                if (list.children[c].objectName === "comboScrollBar")
                    shown = list.children[c].visible
            compare(shown, data.bar)
            // The current row on the pressed colour, the others on the control colour.
            verify(Qt.colorEqual(list.itemAtIndex(0).background.color, CusConfig.controlColor_pressed))
            verify(Qt.colorEqual(list.itemAtIndex(1).background.color, CusConfig.controlColor))
            mouseClick(list.itemAtIndex(2))
            compare(combo.currentIndex, 2)
            compare(combo.displayText, "Layer 2")
        }

        function test_comboTextRole() {
            var combo = make(comboComponent, { textRole: "name",
                                               model: [{ name: "Micron" }, { name: "Mils" }, { name: "Millimeter" }] })
            compare(combo.displayText, "Micron")
            combo.popup.open()
            tryVerify(function() { return combo.popup.contentItem.itemAtIndex(1) !== null })
            compare(combo.popup.contentItem.itemAtIndex(1).contentItem.text, "Mils")
            combo.popup.close()
        }

        function test_hourMinute() {
            var time = make(hourMinuteComponent, { hour: 7, minute: 5 })
            var hourBox = findChild(time, "hourBox")
            var minuteBox = findChild(time, "minuteBox")
            compare(hourBox.contentItem.text, "07")
            compare(minuteBox.contentItem.text, "05")
            compare(hourBox.width, 60)
            compare(hourBox.to, 23)
            compare(minuteBox.to, 59)
            // Box to property.
            hourBox.increase()
            compare(time.hour, 8)
            compare(hourBox.contentItem.text, "08")
            // Property to box, also after the box changed itself.
            time.minute = 42
            compare(minuteBox.value, 42)
            compare(minuteBox.contentItem.text, "42")
            time.hour = 23
            hourBox.increase()
            compare(time.hour, 23)
        }

        function test_spinBoxTyping() {
            var spin = make(spinComponent, { value: 3 })
            compare(spin.contentItem.text, "3")
            spin.contentItem.forceActiveFocus()
            spin.contentItem.selectAll()
            keyClick("2")
            keyClick("5")
            compare(spin.value, 25)
            keyClick(Qt.Key_Return)
            spin.value = 7
            compare(spin.contentItem.text, "7")
            // The up arrow in the right strip.
            var up = spin.up.indicator
            mouseClick(up, up.width / 2, up.height / 2)
            compare(spin.value, 8)
            var down = spin.down.indicator
            mouseClick(down, down.width / 2, down.height / 2)
            compare(spin.value, 7)
            spin.editable = false
            verify(spin.contentItem.readOnly)
        }

        function test_switch() {
            var sw = make(switchComponent)
            var knob = findChild(sw, "knob")
            compare(sw.indicator.width, 36)
            compare(sw.indicator.height, 20)
            compare(knob.x, 0)
            mouseClick(sw.indicator)
            verify(sw.checked)
            tryCompare(knob, "x", 16)
            verify(Qt.colorEqual(knob.border.color, CusConfig.themeColor))
            sw.enabled = false
            verify(Qt.colorEqual(knob.color, "#b6bdc5"))
            verify(Qt.colorEqual(sw.onColor, Qt.darker(CusConfig.themeColor, 1.2)))
        }

        function test_sliderSpinFollowEachOther() {
            var pair = make(sliderSpinComponent)
            var slider = findChild(pair, "slider")
            var spin = findChild(pair, "spin")
            compare(slider.width, 240)
            compare(spin.width, 60)
            pair.value = 40
            compare(spin.value, 40)
            spin.increase()
            spin.valueModified()
            compare(pair.value, 41)
            pair.to = 20
            compare(spin.to, 20)
        }

        function test_radioButton() {
            var radio = make(radioComponent)
            compare(radio.height, CusConfig.fixedHeight)
            verify(String(radio.indicator.source).indexOf("RadioBtn.png") > 0)
            mouseMove(radio, 5, radio.height / 2)
            tryVerify(function() { return String(radio.indicator.source).indexOf("RadioBtn_Hover.png") > 0 })
            mouseClick(radio, 5, radio.height / 2)
            verify(radio.checked)
            verify(String(radio.indicator.source).indexOf("RadioBtn_Checked.png") > 0)
            radio.enabled = false
            verify(String(radio.indicator.source).indexOf("RadioBtn_Disabled.png") > 0)
            compare(radio.indicator.status, Image.Ready)
        }

        function test_busyIndicator() {
            var busy = make(busyComponent)
            compare(busy.width, 64)
            var ring = findChild(busy, "ring")
            compare(ring.children.length, 6 + 1) // the dots and their repeater
            tryVerify(function() { return ring.rotation > 0 })
            busy.running = false
            tryCompare(busy, "opacity", 0, 1000)
            busy.running = true
            tryCompare(busy, "opacity", 1, 1000)
            busy.busyCount = 8
            compare(ring.children.length, 8 + 1)
        }
    }
}
