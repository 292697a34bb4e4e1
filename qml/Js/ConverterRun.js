.pragma library

// The one converter run of the window. The import wizard and the export dialog share the
// wrapper's name signal and its stop of the converters, so only one of them may run a converter
// at a time: the dialog that starts one holds the run until the run ends or the dialog closes,
// takes the names and status lines meanwhile, and alone stops the converters. A dialog that
// finds the run held elsewhere touches nothing of it and says which run is going on.

var holder = null;
var holderLabel = "";

// True when `dialog` may run a converter: it holds the run now (taking it when it was free).
// `label` names the run for the others ("the import from Altium Designer").
function claim(dialog, label) {
    if (holder !== null && holder !== dialog)
        return false;
    holder = dialog;
    holderLabel = label === undefined ? "" : "" + label;
    return true;
}

function holds(dialog) {
    return holder !== null && holder === dialog;
}

function busyElsewhere(dialog) {
    return holder !== null && holder !== dialog;
}

// What another dialog tells the user while the run is held elsewhere.
function busyText(action) {
    var what = holderLabel !== "" ? holderLabel : "another converter run";
    return action + " not started: " + what + " is running. Close its window first.";
}

// Gives the run up; true when `dialog` held it.
function release(dialog) {
    if (holder !== dialog)
        return false;
    holder = null;
    holderLabel = "";
    return true;
}

// ---- Status lines ------------------------------------------------------------------------------
// A converter reports on its run with lines "Status#<word>" or "Status#<word>#<text>". What they
// mean is said in words wherever they are shown; the protocol text itself is never shown.

// A text as a sentence of its own: surrounding blanks dropped and a full stop added when it does
// not end with one (or with "!" or "?"). The text is kept whole otherwise. Empty stays empty.
function sentence(text) {
    var s = ("" + (text === undefined || text === null ? "" : text)).trim();
    if (s === "")
        return "";
    return /[.!?]$/.test(s) ? s : s + ".";
}

// The word and the text of a status line: {word: "Failed", text: "<reason>"}; null when the line
// is no status line.
function parseStatus(message) {
    var m = "" + message;
    if (m.indexOf("Status#") !== 0)
        return null;
    var rest = m.substring(7);
    var hash = rest.indexOf("#");
    return hash < 0 ? {word: rest, text: ""} : {word: rest.substring(0, hash), text: rest.substring(hash + 1)};
}

// A run ends early on a failure, and on a refusal: the wrapper refuses a run while another
// program on the machine runs a converter ("Status#Refused#<reason>"); nothing was converted.
function isRefusal(message) {
    var status = parseStatus(message);
    return status !== null && status.word === "Refused";
}

function isFailure(message) {
    var status = parseStatus(message);
    return status !== null && (status.word === "Failed" || status.word === "Refused");
}

// The reason a failed or refused status line gives ("" when it gives none, or the line is
// neither).
function failureReason(message) {
    return isFailure(message) ? parseStatus(message).text : "";
}

// What a converter's line means, for the Logs pane. A line that is no status line stays as it
// is; an empty line stays empty (nothing is logged).
function statusLogText(message) {
    var status = parseStatus(message);
    if (status === null)
        return message === undefined || message === null ? "" : "" + message;
    if (status.word === "Completed")
        return "Conversion completed";
    if (status.word === "Failed")
        return status.text.trim() === "" ? "Conversion failed." : "Conversion failed: " + sentence(status.text);
    if (status.word === "Refused")
        return status.text.trim() === "" ? "Conversion refused." : "Conversion refused: " + sentence(status.text);
    if (status.word === "Skipped")
        return "Not converted: " + status.text + " is in the project already.";
    if (status.word === "Exported")
        return "The converter wrote " + status.text;
    return "Converter: " + sentence(status.word + (status.text !== "" ? ": " + status.text : ""));
}
