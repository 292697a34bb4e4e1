import QtQuick 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15

// The review, sync and upload-status dialogs: a footprint page and a padstack page of one
// page type (`page`, with kind, delay, clear(), refreshTable(), stop(), busy, busyText and the
// signal cancelled). Every show or hide clears both pages and showing reloads both; a hide
// while a batch runs stops it after the item in work, and its verdict tells what was done.
Dialog {
    id: kindDialog

    property Component page: null
    // The wait before each item of a batch (tests shorten it).
    property int delay: 1000
    property string objectPrefix: "pages"
    property real widthShare: 0.65
    readonly property var fpPage: fpLoader.item
    readonly property var psPage: psLoader.item
    readonly property bool running: (fpPage !== null && fpPage.running === true) || (psPage !== null && psPage.running === true)

    standardButtons: StandardButton.NoButton
    modality: Qt.NonModal
    width: Screen.width * widthShare
    height: Screen.height * 0.4892

    function eachPage(f) {
        if (fpPage)
            f(fpPage);
        if (psPage)
            f(psPage);
    }

    // Shows the dialog with both pages read afresh, also when it is open already (behind the
    // main window, say): what it lists is what the master holds now. A page whose batch runs
    // keeps its rows until the batch's verdict reloads them.
    function showAfresh() {
        if (!visible) {
            visible = true;
            return;
        }
        eachPage(p => {
                if (p.running !== true)
                    p.refreshTable();
            });
        var shown = pages.Window.window;
        if (shown) {
            shown.raise();
            shown.requestActivate();
        }
    }

    onVisibleChanged: {
        eachPage(p => {
                if (p.stop)
                    p.stop();
                p.clear();
            });
        if (visible)
            eachPage(p => p.refreshTable());
    }

    contentItem: KindPages {
        id: pages
        objectPrefix: kindDialog.objectPrefix
        implicitWidth: Screen.width * kindDialog.widthShare
        implicitHeight: Screen.height * 0.4892
        busy: kindDialog.fpPage !== null && kindDialog.psPage !== null && (kindDialog.fpPage.busy === true || kindDialog.psPage.busy === true)
        busyText: busy ? (kindDialog.fpPage.busy ? kindDialog.fpPage.busyText : kindDialog.psPage.busyText) : ""
        onSwitched: index => (index === 0 ? kindDialog.fpPage : kindDialog.psPage).refreshTable()

        Loader {
            id: fpLoader
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: kindDialog.page
            onLoaded: {
                item.anchors.fill = fpLoader;
                item.kind = "Footprint";
                item.delay = Qt.binding(() => kindDialog.delay);
                item.cancelled.connect(kindDialog.close);
            }
        }
        Loader {
            id: psLoader
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: kindDialog.page
            onLoaded: {
                item.anchors.fill = psLoader;
                item.kind = "Padstack";
                item.delay = Qt.binding(() => kindDialog.delay);
                item.cancelled.connect(kindDialog.close);
            }
        }
    }
}
