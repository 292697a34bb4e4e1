.pragma library

// The one converter run of the window. The import wizard and the export dialog share the
// wrapper's name signal and its stop of the converters, so only one of them may run a converter
// at a time: the dialog that starts one holds the run until it closes, takes the names and
// status lines meanwhile, and alone stops the converters.

var holder = null;

// True when `dialog` may run a converter: it holds the run now (taking it when it was free).
function claim(dialog) {
    if (holder !== null && holder !== dialog)
        return false;
    holder = dialog;
    return true;
}

function holds(dialog) {
    return holder !== null && holder === dialog;
}

function busyElsewhere(dialog) {
    return holder !== null && holder !== dialog;
}

// Gives the run up; true when `dialog` held it.
function release(dialog) {
    if (holder !== dialog)
        return false;
    holder = null;
    return true;
}
