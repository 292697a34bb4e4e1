import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Dialogs 1.3

// The file dialog of the program: every file dialog is a CusFileDialog, used as a FileDialog
// (title, nameFilters, folder, selectExisting, onAccepted, open()).
//
// Qt's own fallback dialog opens about 380 x 300 pixels large, too narrow to tell
// "ZemraDefault.zem" from "ZemraDemo.zem". This one opens at least minimumWidth x
// minimumHeight (bounded by the screen) and centred on the window it belongs to, within the
// screen, with a name column as wide as the longest name. A size the user gave it in an
// earlier session, when larger, is kept.
FileDialog {
    id: dialog

    property int minimumWidth: 800
    property int minimumHeight: 500

    // Size and place the dialog's own window; it exists once the dialog is shown.
    function place() {
        var own = contentItem ? contentItem.Window.window : null;
        var host = own ? own.transientParent : null;
        var screen = host && host.screen ? host.screen.availableGeometry : null;
        width = Math.max(width, screen ? Math.min(minimumWidth, screen.width) : minimumWidth);
        height = Math.max(height, screen ? Math.min(minimumHeight, screen.height) : minimumHeight);
        // Without a window of its own the dialog sits inside its parent's window, centred there.
        if (!host)
            return;
        var left = host.x + Math.round((host.width - width) / 2);
        var top = host.y + Math.round((host.height - height) / 2);
        if (screen) {
            left = Math.max(screen.x, Math.min(left, screen.x + screen.width - width));
            top = Math.max(screen.y, Math.min(top, screen.y + screen.height - height));
        }
        x = left;
        y = top;
    }

    // The file list of Qt's dialog (a table), found once the dialog has been shown.
    property var fileList: null
    // Fits the name column to the names once the rows of a folder have come in.
    property Timer fitTimer: Timer {
        interval: 50
        onTriggered: dialog.fitNames()
    }

    function findFileList(item) {
        if (!item)
            return null;
        if (typeof item.getColumn === "function" && item.rowCount !== undefined)
            return item;
        for (var i = 0; i < item.children.length; ++i) {
            var found = findFileList(item.children[i]);
            if (found)
                return found;
        }
        return null;
    }

    // The name column takes at least two fifths of the list and the width of the longest name
    // shown with its icon (Qt's own fit leaves the icon out), and never narrows, so no name of
    // ordinary length is cut; the other columns make room.
    function fitNames() {
        var column = fileList ? fileList.getColumn(0) : null;
        if (!column)
            return;
        var before = column.width;
        column.resizeToContents();
        column.width = Math.max(before, column.width + 32, Math.round(fileList.width * 0.4));
    }

    onVisibleChanged: {
        if (!visible)
            return;
        place();
        if (!fileList) {
            fileList = findFileList(contentItem);
            if (fileList)
                fileList.rowCountChanged.connect(fitTimer.restart);
        }
        fitTimer.restart();
    }
}
