import QtQuick 2.15
import "../Library"

// The logged-in user's uploads and their review state, one page per kind.
KindPagesDialog {
    objectPrefix: "status"
    title: "Library Upload Status"
    page: Component {
        StatusPage {}
    }
}
