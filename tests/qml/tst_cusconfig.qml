import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import CusComp 1.0

TestCase {
    name: "CusConfig"
    when: windowShown

    function blackColours() {
        return {
            themeColor: "#222225", backgroundColor: "#2b2b2b", textColor: "#d0d0d0",
            splitLineColor: "#2d2d30", invalidColor: "#782c2c", alterColor: "#383838",
            tipBackgroundColor: "#ffffff", tipBorderColor: "#767676",
            textColor_disabled: "#8c8c8c", textColor_hovered: "#ffffff", textColor_pressed: "#d2d2d2",
            controlColor: "#333333", controlBorderColor: "#555555",
            imageColor: "#adafb2", imageColor_disabled: "#989898",
            scrollBarBackgroundColor: "#3f3f3f", scrollBarBackgroundColor_hovered: "#4a4a4a"
        }
    }

    function compareColours(expected) {
        for (var name in expected)
            tryVerify(function() { return Qt.colorEqual(CusConfig[name], expected[name]) }, 1000,
                      name + " is " + CusConfig[name] + ", not " + expected[name])
    }

    function test_sizesFollowTheScreen() {
        // The offscreen screen is 800x600.
        compare(Screen.width, 800)
        compare(Screen.height, 600)
        compare(CusConfig.fontPixel, 5)
        compare(CusConfig.fixedHeight, 16)
        compare(CusConfig.scrollBarMinLen, 16)
        compare(CusConfig.scrollBarSize, 4)
        compare(CusConfig.scrollBarSize_Smaller, 1)
        compare(CusConfig.tipTextPixel, 4)
        compare(CusConfig.maximumLength, 64)
        compare(CusConfig.controlBorderRadius, 4)
        compare(CusConfig.scrollBarRadius, 2)
        compare(CusConfig.imagePathPrefix, "qrc:/CusComp/Images/")
        compare(CusConfig.objectName, "config")
        compare(CusTableConstant.column0Width, 16)
        compare(CusTableConstant.minWidth, 64)
        compare(CusTableConstant.maxWidth, 320)
    }

    function test_bound_data() {
        return [
            { tag: "below", min: 10, mid: 5, max: 20, expected: 10 },
            { tag: "above", min: 10, mid: 50, max: 20, expected: 20 },
            { tag: "inside", min: 10, mid: 15, max: 20, expected: 15 },
            { tag: "on the edge", min: 10, mid: 20, max: 20, expected: 20 }
        ]
    }
    function test_bound(data) {
        compare(CusTableConstant.bound(data.min, data.mid, data.max), data.expected)
    }

    function test_blackThemeAfterStart() {
        compare(CusConfig.currentTheme, 1)
        compare(CusConfig.themes.count, 6)
        compare(CusConfig.themes.get(1).name, "Black")
        compareColours(blackColours())
        compare(CusConfig.fontFamily, "微软雅黑")
        // No context object "trans": the suffix is empty and reading it threw nothing.
        compare(CusConfig.transString, "")
    }

    function test_derivedColoursFollowTheTheme() {
        compareColours(blackColours())
        var theme = CusConfig.themeColor
        verify(Qt.colorEqual(CusConfig.controlColor_hovered, Qt.darker(theme, 1.2)))
        verify(Qt.colorEqual(CusConfig.imageColor_hovered, Qt.darker(theme, 1.2)))
        verify(Qt.colorEqual(CusConfig.controlBorderColor_hovered, Qt.darker(theme, 1.2)))
        verify(Qt.colorEqual(CusConfig.controlColor_pressed, Qt.darker(theme, 1.4)))
        verify(Qt.colorEqual(CusConfig.imageColor_pressed, Qt.darker(theme, 1.4)))
        verify(Qt.colorEqual(CusConfig.controlColor_disabled, Qt.lighter("#333333", 1.15)))
        verify(Qt.colorEqual(CusConfig.controlBorderColor_disabled, CusConfig.controlColor_disabled))

        CusConfig.currentTheme = 4
        compare(CusConfig.themes.get(4).name, "Green")
        // Not animated: at once.
        verify(Qt.colorEqual(CusConfig.controlColor, "#f5f5f6"))
        verify(Qt.colorEqual(CusConfig.splitLineColor, "#89d3ad"))
        verify(Qt.colorEqual(CusConfig.controlColor_disabled, Qt.lighter("#f5f5f6", 1.15)))
        // Animated over 400 ms, with the derived colours on the way.
        verify(!Qt.colorEqual(CusConfig.themeColor, "#58c979"))
        tryVerify(function() { return Qt.colorEqual(CusConfig.themeColor, "#58c979") }, 1500)
        verify(Qt.colorEqual(CusConfig.controlColor_pressed, Qt.darker("#58c979", 1.4)))
        CusConfig.currentTheme = 1
        compareColours(blackColours())
    }

    // Contrast ratio of two colours as readers' guidelines define it.
    function contrast(a, b) {
        function luminance(c) {
            function channel(v) { return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) }
            return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b)
        }
        var la = luminance(Qt.darker(a, 1.0)), lb = luminance(Qt.darker(b, 1.0))
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
    }
    // Disabled text stays readable on a disabled control and on the window, and list text on a
    // checked or hovered row.
    function test_textContrast() {
        compareColours(blackColours())
        var pairs = [["textColor_disabled", "controlColor_disabled", 3], ["textColor_disabled", "backgroundColor", 3],
                     ["textColor", "rowColor_checked", 4.5], ["textColor", "rowColor_hovered", 4.5]]
        for (var i = 0; i < pairs.length; ++i) {
            var ratio = contrast(CusConfig[pairs[i][0]], CusConfig[pairs[i][1]])
            verify(ratio >= pairs[i][2], pairs[i][0] + " on " + pairs[i][1] + ": " + ratio.toFixed(2))
        }
    }

    function test_themeOutsideTheListIsIgnored_data() {
        return [ { tag: "-1", theme: -1 }, { tag: "6", theme: 6 }, { tag: "100", theme: 100 } ]
    }
    function test_themeOutsideTheListIsIgnored(data) {
        compareColours(blackColours())
        CusConfig.currentTheme = data.theme
        compare(CusConfig.currentTheme, 1)
        wait(50)
        compareColours(blackColours())
    }
}
