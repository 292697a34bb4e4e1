import QtQuick 2.15
import QtTest 1.15

// Not a test of the product: the runner must fail this file (a TypeError inside a test).
Item {
    Component {
        id: broken
        Item { width: parent.missing.width }
    }
    TestCase {
        name: "WarningInTest"
        when: windowShown
        function test_bindingError() {
            createTemporaryObject(broken, this)
        }
    }
}
