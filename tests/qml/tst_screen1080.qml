import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import CusComp 1.0

// The sizes on a 1920x1080 screen: run under Xvfb (see CMakeLists.txt); skipped offscreen.
TestCase {
    name: "Screen1080"
    when: windowShown

    function test_sizesOnAFullHdScreen() {
        if (screenExpectation === "")
            skip("needs the 1920x1080 screen of the Xvfb run")
        compare(Screen.width + "x" + Screen.height, screenExpectation)
        compare(CusConfig.fontPixel, 13)
        compare(CusConfig.fixedHeight, 30)
        compare(CusConfig.scrollBarMinLen, 38)
        compare(CusConfig.scrollBarSize, 9)
        compare(CusConfig.scrollBarSize_Smaller, 3)
        compare(CusConfig.tipTextPixel, 11)
        compare(CusTableConstant.column0Width, 38)
        compare(CusTableConstant.minWidth, 153)
        compare(CusTableConstant.maxWidth, 768)
    }
}
