import QtQuick 2.15
import QtTest 1.15
import CusComp 1.0

// Every type the CusComp module declares loads, is made and lives a moment without a single
// QML warning (the runner fails the test on any).
Item {
    id: host
    width: 800
    height: 600

    TestCase {
        name: "CusCompTypes"
        when: windowShown

        // The types of this family; each must be declared in the module's qmldir.
        readonly property var familyTypes: [
            "CusEffectCommon",
            "ABoard", "ACircle", "ACleavage", "ACross", "ADiagonal", "ADissolve", "AGrad",
            "ALouver", "ARhombus", "ASector", "ASquare", "AWheel", "ARiseSet", "ASlowEnter",
            "CusShaderToy", "AtomJoggle", "ClickShow",
            "SBoard", "SCircle", "SCleavage", "SCross", "SDiagonal", "SDissolve", "SFadeInOut",
            "SGrad", "SLouver", "SRhombus", "SSector", "SSquare", "SWheel",
            "CusPopup", "CusToolTip_Triangle", "CusTriangleTipBorder", "CusWizard", "CusWizardPage",
            "CustomLayButton", "CustomLayCheckBox", "CustomLayScrollView", "CusListView",
            "CusBackground", "RoundRectangle", "RoundRectangleShape",
            "CusButton_Gradient", "CusButton_ImageBackground", "CusButton_Red", "CusButton_White",
            "CusRoundTabButton", "CusTextButton", "CusToolButton", "CusImage_Tip", "CusIPAddress",
            "CusTextField_Btn", "CusTextField_Valid", "CusLabel_Center", "CusLabel_Left",
            "CusCallLater", "CusDialog", "CusFileDialog", "CusDragItem", "CusFPS", "CusPageIndicator",
            "CusResizeBorder", "CusTemplateDragBorder"
        ]

        // The module's declared types, read from its qmldir: [{ name, singleton }].
        function declaredTypes() {
            const request = new XMLHttpRequest()
            request.open("GET", "qrc:/CusComp/qmldir", false)
            request.send()
            const declared = []
            request.responseText.split("\n").forEach(line => {
                const words = line.trim().split(/\s+/)
                if (words.length === 3 && /\.qml$/.test(words[2]))
                    declared.push({ name: words[0], singleton: false })
                else if (words.length === 4 && words[0] === "singleton")
                    declared.push({ name: words[1], singleton: true })
            })
            return declared
        }

        function test_singleton_data() {
            return declaredTypes().filter(t => t.singleton).map(t => ({ tag: t.name, name: t.name }))
        }
        function test_singleton(data) {
            const holder = Qt.createQmlObject("import QtQuick 2.15; import CusComp 1.0; "
                                              + "QtObject { property var instance: " + data.name + " }",
                                              host, data.name)
            verify(holder.instance, data.name + " is there")
            holder.destroy()
        }

        function test_type_data() {
            return declaredTypes().filter(t => !t.singleton).map(t => ({ tag: t.name, name: t.name }))
        }
        function test_type(data) {
            const holder = Qt.createQmlObject("import QtQuick 2.15; import CusComp 1.0; Item { "
                                              + "width: 300; height: 200; property var made: "
                                              + data.name + " { } }", host, data.name)
            verify(holder.made, data.name + " was made")
            if (holder.made.parent === null && holder.made.width !== undefined)
                holder.made.parent = holder
            // Give timers, loaders, images and layouts a few turns to speak up.
            wait(50)
            holder.destroy()
            wait(0)
        }

        function test_qmldirDeclaresTheFamily() {
            const declared = declaredTypes().map(t => t.name)
            verify(declared.indexOf("CusConfig") >= 0, "the qmldir was read")
            compare(familyTypes.filter(n => declared.indexOf(n) < 0), [], "missing in the qmldir")
            compare(declared.filter((n, i) => declared.indexOf(n) !== i), [], "declared twice")
        }
    }
}
