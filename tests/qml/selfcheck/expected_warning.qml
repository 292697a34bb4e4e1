import QtQuick 2.15
import QtTest 1.15

// Not a test of the product: a warning the test declares does not fail the run.
Item {
    Component {
        id: missingPicture
        Image { source: "qrc:/no/such/picture.png" }
    }
    TestCase {
        name: "ExpectedWarning"
        when: windowShown
        function test_declared() {
            qmlWarnings.expect("Cannot open: qrc:/no/such/picture.png")
            compare(qmlWarnings.pending, 1)
            createTemporaryObject(missingPicture, this)
            tryCompare(qmlWarnings, "pending", 0)
        }
    }
}
