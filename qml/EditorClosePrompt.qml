import QtQuick 2.15
import QtQuick.Dialogs 1.3
import "Js/ZemraUtil.js" as ZemraUtil

// Asks before padstack editors with changes no Finish has written are closed: by their tab, by
// a switch of project (open, new project, login, logout) or by the window's close. One question
// per such editor, its tab brought to the front: Save finishes the padstack into its own
// project (as its Finish button does), Discard lets the changes go, Cancel keeps the editor and
// stops what asked. Once every editor is answered the closing goes on; a Finish that is refused
// (the editor shows why) stops it as Cancel does. It works on the root window's functions
// (showPane, showMessage, appendLogAreaMessage), reached by name.
Item {
    id: prompt
    visible: false

    property alias dialog: question
    // The editor docks still to ask about, the one asked now, what asked, and what runs once
    // all are answered.
    property var waiting: []
    property var asked: null
    property string what: ""
    property var proceed: null
    property int total: 0
    // The question asked now has had its answer.
    property bool answered: false
    readonly property bool asking: asked !== null

    // The docks among `docks` whose editor holds unsaved changes.
    function edited(docks) {
        return docks.filter(function (dock) {
            return dock.contentItem !== null && dock.contentItem.unsaved === true;
        });
    }

    // What settle gives for a request refused while a question is open.
    readonly property var refused: ({
            "refused": true
        })

    // Asks about each edited editor among `docks`, then runs `then(later)`. With nothing to ask,
    // `then(false)` runs at once and its result is returned; otherwise null is returned and
    // `then(true)` runs after the last answer, unless an answer stopped it. `what` names the
    // closing in the log ("Open Project", "Logout", ...). A second request while a question is
    // open is refused: nothing of it runs, the log says so, the open question comes to the front
    // again, and `refused` is returned.
    function settle(docks, what, then) {
        if (asking) {
            appendLogAreaMessage(what + " - Not started: the question about \"" + asked.contentItem.psnamemanual + "\" is still open.");
            showPane(asked);
            question.open();
            return refused;
        }
        var list = edited(docks);
        if (list.length === 0)
            return then(false);
        prompt.what = what;
        proceed = then;
        total = list.length;
        waiting = list;
        askNext();
        return null;
    }

    function askNext() {
        // An editor finished meanwhile is not asked about.
        var list = edited(waiting);
        if (list.length === 0) {
            var then = proceed;
            reset();
            then(true);
            return;
        }
        asked = list[0];
        answered = false;
        waiting = list.slice(1);
        showPane(asked);
        var editor = asked.contentItem;
        var text = "\"" + ZemraUtil.plainText(editor.psnamemanual) + "\" has changes that are not saved.<br>" + "Save finishes the padstack into the project " + ZemraUtil.plainText(getFileName(editor.projectPath)) + "; Discard drops the changes.";
        if (total > 1)
            text += "<br>Padstack editor " + (total - waiting.length) + " of " + total + " with changes.";
        showMessage(question, "Zemra Padstack Editor", text, "", StandardIcon.Warning, StandardButton.Save | StandardButton.Discard | StandardButton.Cancel);
    }

    function reset() {
        waiting = [];
        asked = null;
        proceed = null;
        what = "";
        total = 0;
    }

    // The answers.
    function save() {
        answered = true;
        var editor = asked.contentItem;
        if (!editor.finish()) {
            stop("\"" + editor.psnamemanual + "\" could not be saved.");
            return;
        }
        Qt.callLater(askNext);
    }
    function discard() {
        answered = true;
        appendLogAreaMessage("\"" + asked.contentItem.psnamemanual + "\" - Padstack changes discarded.");
        Qt.callLater(askNext);
    }
    function cancel() {
        answered = true;
        stop("\"" + asked.contentItem.psnamemanual + "\" has changes that are not saved.");
    }
    function stop(reason) {
        appendLogAreaMessage(what + " - Cancelled: " + reason);
        reset();
    }

    // A question that goes away without an answer counts as Cancel.
    function dropUnanswered() {
        if (asking && !answered && !question.visible)
            cancel();
    }

    MessageDialog {
        id: question
        objectName: "editorClosePrompt"
        title: "Zemra Padstack Editor"
        onAccepted: prompt.save()
        onDiscard: prompt.discard()
        onRejected: prompt.cancel()
        // The answer's handler runs right after the question hides.
        onVisibleChanged: {
            if (!visible)
                Qt.callLater(prompt.dropUnanswered);
        }
    }
}
