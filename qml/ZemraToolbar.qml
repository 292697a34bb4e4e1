import QtQuick 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Window 2.15
import CusComp 1.0
import "Js/ZemraUtil.js" as ZemraUtil

// The header toolbar. Root window names used here are the root's API.
Row {
    id: toolbar
    objectName: "zemraToolbar"

    property alias newPrjBtn: newPrjBtn
    property alias openPrjBtn: openPrjBtn
    property alias syncBtn: syncBtn
    property alias saveBtn: saveBtn
    property alias mentorExportBtn: mentorExportBtn
    property alias toolMsgDialog: toolMsgDialog

    spacing: 0

    // Sync check: a usable master connection and a login.
    function syncCheck() {
        if (!zemraMDB.connectMDB()) {
            var refusal = ZemraUtil.connectionRefusal("Sync", "Please check Manage Connection.", zemraMDB.lastFailure());
            appendLogAreaMessage(refusal.log);
            showMessage(toolMsgDialog, "Zemra Sync", refusal.text, "red", StandardIcon.Warning);
            return;
        }
        if (sendUploadKeyValue() === 1)
            showMessage(toolMsgDialog, "Zemra Sync", "Sync is not allowed.<br>Please Login First.", "red", StandardIcon.Warning);
        else
            syncWindow.showAfresh();
    }

    Item {
        width: Screen.width * 0.005
        height: Screen.height * 0.03
    }
    CusToolButton {
        id: newPrjBtn
        objectName: "newPrjBtn"
        imgSource: "qrc:/ToolBarImages/new-project.png"
        toolTipText: "Create a new project"
        onClickEvent: newProjectDialog.open()
    }
    CusToolButton {
        id: openPrjBtn
        objectName: "openPrjBtn"
        imgSource: "qrc:/ToolBarImages/open.png"
        toolTipText: "Open (Ctrl+O)"
        onClickEvent: showOpenFileDialog()
    }
    CusToolButton {
        id: saveBtn
        objectName: "saveBtn"
        imgSource: "qrc:/ToolBarImages/save.png"
        toolTipText: "Save (Ctrl+S)"
        enabled: false
        onClickEvent: {
            closeType = "Save";
            showSaveFileDialog();
        }
    }
    // Opens the export of the project's footprints to Mentor Xpedition (its picture is the
    // toolbar's own); on while a project is open.
    CusToolButton {
        id: mentorExportBtn
        objectName: "mentorExportBtn"
        imgSource: "qrc:/ToolBarImages/trash-can.png"
        toolTipText: "Export footprints to Mentor Xpedition"
        enabled: false
        onClickEvent: showExportWindow(1)
    }
    CusToolButton {
        imgSource: "qrc:/ToolBarImages/line.png"
        mArea.enabled: false
    }
    Repeater {
        model: [["scissor.png", "Cut (Ctrl+X)"], ["copy.png", "Copy (Ctrl+C)"], ["paste.png", "Paste (Ctrl+V)"]]
        // No action yet: shown off.
        CusToolButton {
            imgSource: "qrc:/ToolBarImages/" + modelData[0]
            toolTipText: modelData[1]
            enabled: false
        }
    }
    CusToolButton {
        imgSource: "qrc:/ToolBarImages/line.png"
        mArea.enabled: false
    }
    Repeater {
        model: [["import.png", "Import"], ["export.png", "Export"]]
        // No action yet: shown off.
        CusToolButton {
            imgSource: "qrc:/ToolBarImages/" + modelData[0]
            toolTipText: modelData[1]
            enabled: false
        }
    }
    CusToolButton {
        imgSource: "qrc:/ToolBarImages/line.png"
        mArea.enabled: false
    }
    Repeater {
        model: [["undo(1).png", "Undo (Ctrl+Z)"], ["redo.png", "Redo (Ctrl+Y)"], ["file.png", "Search (Ctrl+F)"]]
        // No action yet: shown off.
        CusToolButton {
            imgSource: "qrc:/ToolBarImages/" + modelData[0]
            toolTipText: modelData[1]
            enabled: false
        }
    }
    CusToolButton {
        objectName: "refreshBtn"
        imgSource: "qrc:/ToolBarImages/refresh.png"
        toolTipText: "Refresh (Ctrl+R)"
        onClickEvent: {
            refreshPdsMain();
            refreshMasterTableData_sgnlMain();
        }
    }
    CusToolButton {
        imgSource: "qrc:/ToolBarImages/line.png"
        mArea.enabled: false
    }
    CusToolButton {
        id: syncBtn
        objectName: "syncBtn"
        imgSource: "qrc:/ToolBarImages/cloud-sync.png"
        toolTipText: "Sync"
        enabled: false
        onClickEvent: syncCheck()
    }

    MessageDialog {
        id: toolMsgDialog
    }
}
