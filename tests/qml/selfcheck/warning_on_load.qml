import QtQuick 2.15
import QtTest 1.15

// Not a test of the product: the runner must fail this file (a ReferenceError while it loads,
// before any test function runs).
Item {
    Item { width: nowhereToBeFound.width }
    TestCase {
        name: "WarningOnLoad"
        when: windowShown
        function test_nothing() {
            verify(true)
        }
    }
}
