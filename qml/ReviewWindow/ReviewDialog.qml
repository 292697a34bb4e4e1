import QtQuick 2.15
import "../Library"

// Approval and rejection of uploads waiting for review, one page per kind.
KindPagesDialog {
    objectName: "reviewwnd"
    objectPrefix: "review"
    title: "Library Review"
    page: Component {
        ReviewPage {}
    }
}
