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
