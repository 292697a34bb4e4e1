import QtQuick 2.15
import QtTest 1.15
import CusComp 1.0

// The guide wizard: page text, focus on the named controls, navigation by clicks.
Item {
    id: host
    width: 800
    height: 600

    Rectangle { objectName: "wizTargetA"; x: 40; y: 30; width: 120; height: 40; color: "tan" }
    Rectangle { objectName: "wizTargetB"; x: 500; y: 400; width: 80; height: 60; color: "tan" }

    CusWizard {
        id: wizard
        visible: false
        model: [
            { targetObjectName: "wizTargetA", wizardName: "Open", wizardDescript: "Opens a project" },
            { targetObjectName: "wizTargetB", wizardName: "Save", wizardDescript: "Saves it", pageType: 1 },
            { targetObjectName: "nowhere", wizardName: "Done", wizardDescript: "" }
        ]
    }

    SignalSpy { id: finished; target: wizard; signalName: "wizardFinished" }

    TestCase {
        name: "CusCompWizard"
        when: windowShown

        function textOf(name) {
            return findChild(wizard, name).text
        }

        function test_stepsThroughThePagesAndFinishes() {
            finished.clear()
            wizard.currentIndex = 0
            wizard.visible = true
            compare(wizard.count, 3)
            compare(textOf("wizardPageText"), "Wizard 1/3 >")
            compare(textOf("wizardHint"), "Click any area to show next")
            compare(textOf("wizardName"), "Open")
            compare(textOf("wizardDescript"), "Opens a project")
            const page = findChild(wizard, "wizardPageText").parent
            const focus = wizard.children[0].focusRect
            compare(Qt.rect(focus.x, focus.y, focus.width, focus.height), Qt.rect(40, 30, 120, 40))

            mouseClick(wizard, 700, 500)
            compare(textOf("wizardPageText"), "Wizard 2/3 >")
            compare(textOf("wizardName"), "Save")
            const focus2 = wizard.children[0].focusRect
            compare(Qt.rect(focus2.x, focus2.y, focus2.width, focus2.height), Qt.rect(500, 400, 80, 60))
            // Texts above the control for page type 1.
            const texts = findChild(wizard, "wizardName").parent
            verify(texts.y + texts.height <= 400, "texts stand above the control")

            mouseClick(wizard, 10, 10)
            compare(textOf("wizardPageText"), "Wizard 3/3 >")
            compare(finished.count, 0)
            mouseClick(wizard, 10, 10)
            compare(finished.count, 1, "wizardFinished after the last page")
            verify(!wizard.visible)
        }

        function test_pageTextTakesAListModelToo() {
            const w = Qt.createQmlObject("import QtQuick 2.15; import CusComp 1.0; CusWizard { "
                                         + "model: ListModel { ListElement { wizardName: 'One' } ListElement { wizardName: 'Two' } } }",
                                         host)
            compare(w.count, 2)
            compare(w.pageText, "Wizard 1/2 >")
            compare(findChild(w, "wizardName").text, "One")
            w.destroy()
        }
    }
}
