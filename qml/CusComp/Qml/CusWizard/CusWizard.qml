import QtQuick 2.15
import CusComp 1.0

// A guide over the window: one CusWizardPage per entry of model (objects with
// targetObjectName, wizardName, wizardDescript and optionally pageType). A click anywhere
// shows the next page; after the last one the guide hides and emits wizardFinished().
Item {
    id: wizard

    property var model: []
    readonly property int count: model ? (model.count !== undefined ? model.count : model.length) : 0
    property int currentIndex: 0
    property color maskColor: "black"
    property real maskOpacity: 0.75
    readonly property string pageText: qsTr("Wizard %1/%2 >").arg(currentIndex + 1).arg(count) + CusConfig.transString

    signal wizardFinished()

    anchors.fill: parent
    z: 1000

    function entry(i) {
        if (!model || i < 0 || i >= count)
            return null;
        return model.get !== undefined ? model.get(i) : model[i];
    }

    function next() {
        if (currentIndex + 1 < count) {
            currentIndex += 1;
        } else {
            visible = false;
            currentIndex = 0;
            wizardFinished();
        }
    }

    onVisibleChanged: if (visible) page.updateFocus()

    CusWizardPage {
        id: page
        readonly property var current: wizard.entry(wizard.currentIndex)
        maskColor: wizard.maskColor
        maskOpacity: wizard.maskOpacity
        targetObjectName: current && current.targetObjectName ? current.targetObjectName : ""
        wizardName: current && current.wizardName ? current.wizardName : ""
        wizardDescript: current && current.wizardDescript ? current.wizardDescript : ""
        pageType: current && current.pageType !== undefined ? current.pageType : typeDown
        onCurrentChanged: updateFocus()
        footer: [
            Text {
                objectName: "wizardPageText"
                text: wizard.pageText
                color: "white"
                font.family: CusConfig.fontFamily
                font.pixelSize: CusConfig.fontPixel
                font.bold: true
            },
            Text {
                objectName: "wizardHint"
                text: qsTr("Click any area to show next") + CusConfig.transString
                color: "white"
                font.family: CusConfig.fontFamily
                font.pixelSize: CusConfig.fontPixel
            }
        ]
    }

    MouseArea {
        objectName: "wizardClickArea"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: wizard.next()
        onWheel: (wheel) => wheel.accepted = true
    }
}
