import QtQuick 2.15
import CusComp 1.0

// Page buttons: "Total N items", the first page, a window of middleDisplayCount pages from
// middleStartIndex with steps of middleStep on either side, the last page, and the previous
// and next arrows. Page numbers shown count from 1; indexes count from 0.
Row {
    id: root

    property int pageCount: 0
    property int currentIndex: 0
    property int indicatorWidth: 46
    property int middleDisplayCount: 5
    property int middleStartIndex: 1
    property int middleStep: 5
    readonly property int lastIndex: Math.max(0, pageCount - 1)
    readonly property int middleEnd: Math.min(lastIndex - 1, middleStartIndex + middleDisplayCount - 1)
    readonly property bool showStepBack: middleStartIndex > 1
    readonly property bool showStepForward: middleEnd < lastIndex - 1

    spacing: 10

    // Keeps the middle window inside [1, pageCount - 2] and around the current page.
    function fitMiddle() {
        const lastIndex = Math.max(0, pageCount - 1);
        let start = middleStartIndex;
        if (currentIndex === 0) {
            start = 1;
        } else if (currentIndex === lastIndex) {
            start = lastIndex - middleDisplayCount;
        } else {
            if (currentIndex < start)
                start = currentIndex;
            else if (currentIndex > start + middleDisplayCount - 1)
                start = currentIndex - middleDisplayCount + 1;
        }
        start = Math.min(start, lastIndex - middleDisplayCount);
        middleStartIndex = Math.max(1, start);
    }

    function gotoIndex(i) {
        if (pageCount <= 0)
            return;
        currentIndex = Math.max(0, Math.min(lastIndex, i));
        fitMiddle();
    }
    function gotoLast() { gotoIndex(currentIndex - 1); }
    function gotoNext() { gotoIndex(currentIndex + 1); }

    onPageCountChanged: {
        const last = Math.max(0, pageCount - 1);
        if (currentIndex > last)
            currentIndex = last;
        fitMiddle();
    }

    component PageButton: CusButton {
        property int pageIndex: 0
        width: root.indicatorWidth
        selected: pageIndex === root.currentIndex
    }

    BasicText {
        objectName: "pageTotal"
        height: CusConfig.fixedHeight
        text: (root.pageCount === 1 ? qsTr("Total %1 item") : qsTr("Total %1 items")).arg(root.pageCount)
              + CusConfig.transString
    }
    PageButton {
        objectName: "pagePrevious"
        text: "<"
        pageIndex: -1
        enabled: root.currentIndex > 0
        onClicked: root.gotoLast()
    }
    PageButton {
        objectName: "pageFirst"
        visible: root.pageCount > 0
        text: "1"
        pageIndex: 0
        onClicked: root.gotoIndex(0)
    }
    PageButton {
        objectName: "pageStepBack"
        visible: root.showStepBack
        text: "<<"
        pageIndex: -1
        tipText: (root.middleStep === 1 ? qsTr("last %1 item") : qsTr("last %1 items")).arg(root.middleStep)
             + CusConfig.transString
        onClicked: {
            root.middleStartIndex = Math.max(1, root.middleStartIndex - root.middleStep);
            root.gotoIndex(root.currentIndex - root.middleStep);
        }
    }
    Repeater {
        model: Math.max(0, root.middleEnd - root.middleStartIndex + 1)
        PageButton {
            objectName: "pageMiddle" + index
            pageIndex: root.middleStartIndex + index
            text: String(pageIndex + 1)
            onClicked: root.gotoIndex(pageIndex)
        }
    }
    PageButton {
        objectName: "pageStepForward"
        visible: root.showStepForward
        text: ">>"
        pageIndex: -1
        tipText: (root.middleStep === 1 ? qsTr("next %1 item") : qsTr("next %1 items")).arg(root.middleStep)
             + CusConfig.transString
        onClicked: {
            root.middleStartIndex = root.middleStartIndex + root.middleStep;
            root.gotoIndex(root.currentIndex + root.middleStep);
        }
    }
    PageButton {
        objectName: "pageLast"
        visible: root.pageCount > 1
        text: String(root.pageCount)
        pageIndex: root.lastIndex
        onClicked: root.gotoIndex(root.lastIndex)
    }
    PageButton {
        objectName: "pageNext"
        text: ">"
        pageIndex: -1
        enabled: root.currentIndex < root.lastIndex
        onClicked: root.gotoNext()
    }
}
