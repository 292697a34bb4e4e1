import QtQuick 2.15
import "../Library"

// Sync of downloaded items with the master's active revisions, one page per kind.
KindPagesDialog {
    objectName: "syncwnd"
    objectPrefix: "sync"
    title: "Sync Library"
    widthShare: 0.445
    page: Component {
        SyncPage {}
    }
}
