import QtQuick 2.15
import QtQuick.Shapes 1.15
import CusComp 1.0

// One page of a guide: a dark mask around focusRect (the control named targetObjectName,
// looked up in the window), an arrow, and the page's name and description beside it.
// pageType: where the texts stand relative to the control: 0 below (the arrow points up
// at it), 1 above, 2 left, 3 right.
Item {
    id: page

    readonly property int typeDown: 0
    readonly property int typeUp: 1
    readonly property int typeLeft: 2
    readonly property int typeRight: 3

    property color maskColor: "black"
    property real maskOpacity: 0.75
    property rect focusRect: Qt.rect(width / 2, height / 2, 0, 0)
    property int pageType: typeDown
    property string wizardName: ""
    property string wizardDescript: ""
    property string targetObjectName: ""
    property real arrowLength: 40
    // Texts under the description, set by the wizard.
    property alias footer: footerColumn.data

    anchors.fill: parent

    function findByName(item, name) {
        if (!item)
            return null;
        if (item.objectName === name && item !== page)
            return item;
        const kids = item.children;
        for (let i = 0; i < kids.length; ++i) {
            const found = findByName(kids[i], name);
            if (found)
                return found;
        }
        return null;
    }

    // Finds the target in the window and takes its rectangle as the focus.
    function updateFocus() {
        if (targetObjectName === "")
            return;
        let top = page;
        while (top.parent)
            top = top.parent;
        const target = findByName(top, targetObjectName);
        focusRect = target ? target.mapToItem(page, 0, 0, target.width, target.height)
                           : Qt.rect(width / 2, height / 2, 0, 0);
    }
    onTargetObjectNameChanged: updateFocus()
    onVisibleChanged: if (visible) updateFocus()
    Component.onCompleted: updateFocus()

    // The mask: four bands around the focus rectangle.
    Rectangle { color: page.maskColor; opacity: page.maskOpacity; x: 0; y: 0; width: page.width; height: Math.max(0, page.focusRect.y) }
    Rectangle { color: page.maskColor; opacity: page.maskOpacity; x: 0; y: page.focusRect.y + page.focusRect.height; width: page.width; height: Math.max(0, page.height - y) }
    Rectangle { color: page.maskColor; opacity: page.maskOpacity; x: 0; y: page.focusRect.y; width: Math.max(0, page.focusRect.x); height: page.focusRect.height }
    Rectangle { color: page.maskColor; opacity: page.maskOpacity; x: page.focusRect.x + page.focusRect.width; y: page.focusRect.y; width: Math.max(0, page.width - x); height: page.focusRect.height }

    // Arrow from the texts to the control.
    Item {
        id: arrow
        readonly property bool vertical: page.pageType === page.typeDown || page.pageType === page.typeUp
        width: vertical ? 16 : page.arrowLength
        height: vertical ? page.arrowLength : 16
        x: {
            switch (page.pageType) {
            case page.typeLeft: return page.focusRect.x - width - 4;
            case page.typeRight: return page.focusRect.x + page.focusRect.width + 4;
            default: return page.focusRect.x + page.focusRect.width / 2 - width / 2;
            }
        }
        y: {
            switch (page.pageType) {
            case page.typeUp: return page.focusRect.y - height - 4;
            case page.typeLeft:
            case page.typeRight: return page.focusRect.y + page.focusRect.height / 2 - height / 2;
            default: return page.focusRect.y + page.focusRect.height + 4;
            }
        }
        // Drawn pointing up, then turned towards the control.
        Shape {
            anchors.centerIn: parent
            width: 16
            height: page.arrowLength
            rotation: {
                switch (page.pageType) {
                case page.typeUp: return 180;
                case page.typeLeft: return 90;
                case page.typeRight: return -90;
                default: return 0;
                }
            }
            ShapePath {
                strokeColor: "white"
                strokeWidth: 2
                fillColor: "transparent"
                startX: 8; startY: page.arrowLength
                PathLine { x: 8; y: 1 }
            }
            ShapePath {
                strokeColor: "white"
                strokeWidth: 2
                fillColor: "white"
                startX: 1; startY: 10
                PathLine { x: 8; y: 0 }
                PathLine { x: 15; y: 10 }
                PathLine { x: 1; y: 10 }
            }
        }
    }

    Column {
        id: texts
        spacing: 8
        width: Math.min(360, page.width - 20)
        x: {
            let v;
            switch (page.pageType) {
            case page.typeLeft: v = arrow.x - width - 8; break;
            case page.typeRight: v = arrow.x + arrow.width + 8; break;
            default: v = page.focusRect.x + page.focusRect.width / 2 - width / 2;
            }
            return Math.max(10, Math.min(page.width - width - 10, v));
        }
        y: {
            let v;
            switch (page.pageType) {
            case page.typeUp: v = arrow.y - height - 8; break;
            case page.typeLeft:
            case page.typeRight: v = arrow.y + arrow.height / 2 - height / 2; break;
            default: v = arrow.y + arrow.height + 8;
            }
            return Math.max(10, Math.min(page.height - height - 10, v));
        }
        Text {
            objectName: "wizardName"
            width: parent.width
            text: page.wizardName
            color: "white"
            font.family: CusConfig.fontFamily
            font.pixelSize: CusConfig.fontPixel * 1.6
            font.bold: true
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "wizardDescript"
            width: parent.width
            text: page.wizardDescript
            color: "white"
            font.family: CusConfig.fontFamily
            font.pixelSize: CusConfig.fontPixel
            wrapMode: Text.Wrap
        }
        Column {
            id: footerColumn
            spacing: 4
        }
    }
}
