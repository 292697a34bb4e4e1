import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import QtQuick.Window 2.15
import QtQuick.Dialogs 1.3

// The file dialog of the program: every file dialog is a CusFileDialog, used as a FileDialog
// (title, nameFilters, folder, selectExisting, onAccepted, open()).
//
// A dialog for saving (selectExisting false) has a "File name:" field beside its buttons,
// holding fileName when it opens; the file chosen is that name in the folder shown (with
// defaultSuffix added to a name without one), or a file pressed in the list.
//
// The dialog opens above the window it belongs to: the window of the item it is declared in,
// or of `opener`, which a file dialog declared inside another dialog sets to an item of that
// dialog (its content item), so that dialog's Browse never opens the files behind it.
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

    // For saving: the name the file name field holds when the dialog opens.
    property string fileName: ""
    // The file name field (saving only), made the first time the dialog is shown.
    property var nameField: null
    // Qt's path field above the list: the file that Save takes.
    property var pathField: null

    // An item of the window the dialog opens above; null: the window it is declared in.
    property Item opener: null

    // Size and place the dialog's own window above the window that opened it; the window exists
    // once the dialog is shown.
    function place() {
        var own = contentItem ? contentItem.Window.window : null;
        var above = opener ? opener.Window.window : null;
        if (own && above && above !== own && own.transientParent !== above)
            own.transientParent = above;
        // Raised and given the keys; a platform without windows of its own has nothing to raise.
        if (own && Qt.platform.pluginName !== "offscreen" && Qt.platform.pluginName !== "minimal") {
            own.raise();
            own.requestActivate();
        }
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

    // The first item below `item` for which test(item) holds.
    function findItem(item, test) {
        if (!item)
            return null;
        if (test(item))
            return item;
        for (var i = 0; i < item.children.length; ++i) {
            var found = findItem(item.children[i], test);
            if (found)
                return found;
        }
        return null;
    }

    // The folder shown, as a path without a closing "/".
    function folderPath() {
        var path = String(dialog.folder).replace(/^file:\/\//, "");
        try {
            path = decodeURIComponent(path);
        } catch (e) {
        }
        if (/^\/[A-Za-z]:/.test(path))
            path = path.substring(1);
        return path.length > 1 && path.charAt(path.length - 1) === "/" ? path.substring(0, path.length - 1) : path;
    }

    // The file the name field names: in the folder shown, with the default suffix when the
    // name has none; a name that is a path of its own stays as typed.
    function chosenPath(name) {
        if (name === "")
            return folderPath();
        if (defaultSuffix !== "" && name.lastIndexOf(".") <= 0)
            name += "." + defaultSuffix;
        if (name.charAt(0) === "/" || /^[A-Za-z]:[\\/]/.test(name))
            return name;
        return folderPath() + "/" + name;
    }

    // Qt's path field takes the name field's file; Save and Enter take the path field's.
    function syncPath() {
        if (pathField && nameField)
            pathField.text = chosenPath(nameField.text);
    }

    // A file pressed in the list (or a path typed above it) in the folder shown: its name goes
    // into the name field.
    function takeName() {
        if (!pathField || !nameField)
            return;
        var text = pathField.text;
        var folder = folderPath();
        // Qt puts the folder alone there whenever the folder changes: the name goes back on.
        if (text === folder || text === folder + "/") {
            if (nameField.text !== "")
                Qt.callLater(dialog.syncPath);
            return;
        }
        if (text.indexOf(folder + "/") !== 0)
            return;
        var rest = text.substring(folder.length + 1);
        if (rest !== "" && rest.indexOf("/") < 0 && rest !== nameField.text && chosenPath(nameField.text) !== text)
            nameField.text = rest;
    }

    property Component nameFieldComponent: Component {
        Controls.TextField {
            objectName: "fileNameField"
            property var bar: null
            property var buttons: null
            x: 8
            height: buttons ? buttons.height : implicitHeight
            topPadding: 0
            bottomPadding: 0
            verticalAlignment: TextInput.AlignVCenter
            anchors.verticalCenter: bar ? bar.verticalCenter : undefined
            width: bar && buttons ? Math.max(80, bar.width - buttons.width - 24) : 200
            selectByMouse: true
            leftPadding: label.implicitWidth + 12
            Controls.Label {
                id: label
                x: 6
                anchors.verticalCenter: parent.verticalCenter
                text: "File name:"
                color: "#606060"
            }
            onTextEdited: dialog.syncPath()
            onAccepted: {
                dialog.syncPath();
                if (dialog.pathField && typeof dialog.pathField.doAccept === "function")
                    dialog.pathField.doAccept();
            }
        }
    }

    // The name field of a dialog for saving, beside Qt's buttons; the filter box narrows for it.
    function setUpNameField() {
        if (selectExisting || selectFolder || !contentItem)
            return;
        if (!nameField) {
            pathField = findItem(contentItem, function (item) {
                return typeof item.doAccept === "function";
            });
            var cancel = findItem(contentItem, function (item) {
                return item.text === qsTr("Cancel") && item.parent && item.parent.parent;
            });
            if (!pathField || !cancel)
                return;
            var buttons = cancel.parent;
            var filter = findItem(buttons, function (item) {
                return item !== buttons && item.currentText !== undefined;
            });
            if (filter)
                filter.width = Qt.binding(function () {
                    return Math.max(140, buttons.parent.width * 0.25);
                });
            nameField = nameFieldComponent.createObject(buttons.parent, {
                bar: buttons.parent,
                buttons: buttons
            });
            pathField.textChanged.connect(takeName);
        }
        nameField.text = fileName;
        syncPath();
        nameField.forceActiveFocus();
        nameField.select(0, fileName.lastIndexOf(".") > 0 ? fileName.lastIndexOf(".") : fileName.length);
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
        setUpNameField();
        if (!fileList) {
            fileList = findFileList(contentItem);
            if (fileList)
                fileList.rowCountChanged.connect(fitTimer.restart);
        }
        fitTimer.restart();
    }
}
