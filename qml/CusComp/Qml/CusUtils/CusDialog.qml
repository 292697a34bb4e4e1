import QtQuick 2.15
import QtQuick.Dialogs 1.3

// File dialogs that hand the chosen address(es) to a callback:
// createFile (type 0) and openFile (1) give one file address, openFiles (2) a list of them,
// openFolder (3) a folder address. A cancelled dialog calls nothing.
Item {
    id: root

    readonly property int typeCreateFile: 0
    readonly property int typeOpenFile: 1
    readonly property int typeOpenFiles: 2
    readonly property int typeOpenFolder: 3
    property int dialogType: typeOpenFile
    property var callback: null
    // The file dialog, made on the first call.
    property var dialog: null

    function show(type, caption, nameFilters, callback) {
        if (!dialog)
            dialog = dialogComponent.createObject(root);
        const fileDialog = dialog;
        dialogType = type;
        root.callback = callback;
        fileDialog.title = caption;
        fileDialog.nameFilters = nameFilters && nameFilters.length ? nameFilters : ["All files (*)"];
        fileDialog.selectExisting = type !== typeCreateFile;
        fileDialog.selectMultiple = type === typeOpenFiles;
        fileDialog.selectFolder = type === typeOpenFolder;
        fileDialog.open();
    }
    function createFile(caption, nameFilters, callback) { show(typeCreateFile, caption, nameFilters, callback); }
    function openFile(caption, nameFilters, callback) { show(typeOpenFile, caption, nameFilters, callback); }
    function openFiles(caption, nameFilters, callback) { show(typeOpenFiles, caption, nameFilters, callback); }
    function openFolder(caption, callback) { show(typeOpenFolder, caption, [], callback); }

    // What the callback gets for the dialog's current choice.
    function choice() {
        const fileDialog = dialog;
        if (dialogType === typeOpenFiles) {
            const urls = [];
            for (let i = 0; i < fileDialog.fileUrls.length; ++i)
                urls.push(fileDialog.fileUrls[i]);
            return urls;
        }
        return fileDialog.fileUrl;
    }

    Component {
        id: dialogComponent
        CusFileDialog {
            onAccepted: {
                const f = root.callback;
                root.callback = null;
                if (typeof f === "function")
                    f(root.choice());
            }
            onRejected: root.callback = null
        }
    }
}
