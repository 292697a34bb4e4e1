.pragma library
.import QtQuick.Dialogs 1.3 as Dialogs

// Small pure helpers shared by every screen of the window.

function pad2(n) {
    return n < 10 ? "0" + n : "" + n;
}

// One line of the Logs pane: the hour without a leading zero, minutes and seconds with two
// digits, then ": " and the message. An empty message gives an empty result (nothing to log).
function logLine(date, message) {
    if (message === undefined || message === null || ("" + message) === "")
        return "";
    return date.getHours() + ":" + pad2(date.getMinutes()) + ":" + pad2(date.getSeconds()) + ": " + message;
}

// A file address from a file dialog as a local path. "file:///C:/x" gives "C:/x" (a drive
// form keeps no leading slash), "file:///home/u/a%20b.zem" gives "/home/u/a b.zem" (the leading
// "/" stays), "file://host/share/x" gives "//host/share/x"; escapes are decoded. Text that is not
// a file address is returned as it stands.
function urlToPath(url) {
    var s = "" + url;
    var path;
    if (/^file:\/\/\/[A-Za-z]:([\/\\]|$)/.test(s))
        path = s.substring(8);
    else if (/^file:\/\/\//.test(s))
        path = s.substring(7);
    else if (/^file:\/\//.test(s))
        path = "//" + s.substring(7);
    else if (/^file:/.test(s))
        path = s.substring(5);
    else
        return s;
    try {
        return decodeURIComponent(path);
    } catch (e) {
        return path;
    }
}

// A local path as a file address: "/home/u/a b" gives "file:///home/u/a%20b", "C:/x" gives
// "file:///C:/x".
function pathToUrl(path) {
    var s = ("" + path).replace(/\\/g, "/");
    if (/^[A-Za-z]:/.test(s))
        s = "/" + s;
    return "file://" + s.split("/").map(encodeURIComponent).join("/").replace(/%3A/g, ":");
}

// The file name of a path or address less its last four characters (".zem").
function fileName(fileUrl) {
    var s = "" + fileUrl;
    var name = s.substring(s.lastIndexOf("/") + 1);
    return name.substring(0, Math.max(0, name.length - 4));
}

// Upload key: 1 nobody logged in, 2 a view-only permission, 3 any other permission.
function uploadKey(permission) {
    if (permission === undefined || permission === null || permission === "")
        return 1;
    if (permission === "Lib View Access")
        return 2;
    return 3;
}

// A name or other text of the user's (a path, a reason from elsewhere) as it reads inside a
// message: every character that markup gives a meaning to ("&", "<", ">") is written as its
// entity, so the message shows the text as typed, "A&amp;B" as "A&amp;B" and "<i>R1" as "<i>R1".
// The Logs pane takes texts as they stand; only messages go through here.
function plainText(text) {
    return ("" + text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
}

// Every message and question of the window: `dialog` (a MessageDialog) shows `message` with
// Ok alone, or with the standard buttons given. A caption of null keeps the dialog's title; a
// colour of "" takes the message as it stands.
// The dialog takes a message for rich text only when it finds markup early in it: one that
// carries an entity (a name written by plainText) and does not open with markup is marked as
// rich text, so the entity is read and the name shows as typed.
function showMessage(dialog, caption, message, colour, icon, buttons) {
    if (caption !== undefined && caption !== null)
        dialog.title = caption;
    var text = "" + message;
    if (colour !== "")
        text = "<font color='" + colour + "'>" + text + "</font>";
    else if (text.indexOf("&") >= 0 && !/^\s*</.test(text))
        text = "<font>" + text + "</font>";
    dialog.text = text;
    dialog.icon = icon;
    dialog.standardButtons = buttons === undefined ? Dialogs.StandardButton.Ok : buttons;
    dialog.open();
}

// The verdict of a batch: `okText` (green) only when every item was done and succeeded. When
// some were done and others failed or were left undone, `partText` (orange) and what was done,
// each group of `done` ({label, names}: "Approved", the names) on a line of its own, then what
// failed; when none was done, `failText` (red). After the names of the items that failed and of
// those left undone come `causes`, each on a line (each failed item's reason, and those worth
// saying once, such as a master that could not be reached). Names and causes are given as
// typed; the text shows them so. The icon goes with the colour.
function batchVerdict(okText, failText, failedNames, undoneNames, causes, done, partText) {
    var Icon = Dialogs.StandardIcon;
    if (failedNames.length === 0 && undoneNames.length === 0)
        return {
            "ok": true,
            "text": okText,
            "colour": "green",
            "icon": Icon.Information
        };
    var groups = (done || []).filter(group => group.names.length > 0);
    var partly = groups.length > 0;
    var text = partly ? (partText || failText) : failText;
    groups.forEach(group => text += "<br>" + group.label + ": " + group.names.map(plainText).join(", "));
    if (failedNames.length > 0)
        text += "<br>Failed: " + failedNames.map(plainText).join(", ");
    if (undoneNames.length > 0)
        text += "<br>Not done: " + undoneNames.map(plainText).join(", ");
    (causes || []).forEach(cause => text += "<br>" + plainText(cause));
    return {
        "ok": false,
        "text": text,
        "colour": partly ? "orange" : "red",
        "icon": partly ? Icon.Warning : Icon.Critical
    };
}

// The marks of a list (review decisions, items ready for sync) that its search hides: Ok sends
// only the marks it shows, and keeps these for later. `one` and `many` name the marks ("marked
// decision", "marked decisions"). The line beside Ok says so before the press; the verdict after
// it names them.
function hiddenMarksNote(count, one, many) {
    if (count <= 0)
        return "";
    return count + (count === 1 ? " " + one + " is" : " " + many + " are") + " hidden by the search: Ok sends only those shown.";
}
function hiddenMarksLine(names) {
    return names.length === 0 ? "" : "<br>Kept for later, hidden by the search: " + names.map(plainText).join(", ");
}

// A refusal of `action` ("Upload", "Sync") because the master connection cannot be used: the
// message, which names the reason the connect gave (a master that could not be reached, with
// its host and port) before the `advice`, and the same as a line of the Logs pane. `failure` is
// zemraMDB.lastFailure(), read right after the connect.
function connectionRefusal(action, advice, failure) {
    var reason = failure && failure.reason ? "" + failure.reason : "";
    return {
        "text": action + " is not allowed.<br>" + (reason !== "" ? plainText(reason) + "<br>" : "") + advice,
        "log": action + " is not allowed. " + (reason !== "" ? reason + " " : "") + advice
    };
}

// A log line with the reason its item failed, when one is known.
function withReason(line, reason) {
    return reason ? line + " " + reason : line;
}

// What an upload's result code means: the message box's caption (null keeps the box's own),
// text and icon, the log line ("" for none), and whether the item went up (`ok`) or was in the
// master already (`already`). The tree's upload and the upload dialog both read it. `reason`,
// when given, is why a failed upload failed (zemraMDB.lastFailure()), said in place of the bare
// code.
function uploadOutcome(code, name, reason) {
    // The message shows the name as typed; the log line takes it as it is.
    var shown = plainText(name);
    var red = text => "<font color='red'>" + text + "</font>";
    var green = text => "<font color='green'>" + text + "</font>";
    var orange = text => "<font color='orange'>" + text + "</font>";
    var Icon = Dialogs.StandardIcon;
    var outcome = {
        "ok": false,
        "already": false,
        "title": "Zemra Upload",
        "text": "",
        "icon": Icon.Critical,
        "log": ""
    };
    if (code === -1) {
        outcome.text = red("Error: Driver not available / Database is not opened.");
        outcome.log = "Error: Driver not available / DB not opened!...";
    } else if (code === 0 && reason) {
        outcome.text = red("Error: " + shown + " - Upload Failed.<br>" + plainText(reason));
        outcome.log = "Error: " + name + " - Upload Failed. " + reason;
    } else if (code === 0) {
        outcome.text = red("Error: Query side error.");
        outcome.log = "Error: Query side error.";
    } else if (code === 1 || code === 2 || code === 3) {
        var what = ["Footprint", "Padstack", "Project"][code - 1];
        outcome.ok = true;
        outcome.title = code === 3 ? "Zemra Upload" : "Upload " + what;
        outcome.text = green(shown + " - " + what + " is Uploaded.");
        outcome.icon = Icon.Information;
        outcome.log = code === 3 ? name + " - Project is Uploaded." : "";
    } else if (code === -5 || code === -4) {
        outcome.already = true;
        outcome.title = null;
        outcome.text = orange(shown + " - Already Uploaded this " + (code === -5 ? "Footprint" : "Padstack") + "!.");
        outcome.icon = Icon.Warning;
    } else {
        outcome.title = null;
        outcome.text = red("Error: " + shown + " - Invalid Upload Item.");
        outcome.log = "Error: " + name + " - Invalid Upload Item.";
    }
    return outcome;
}
