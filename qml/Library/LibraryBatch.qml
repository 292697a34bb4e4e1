import QtQuick 2.15
import "../Workflow"

// A batch of the upload, review and sync dialogs on the shared runner: it starts only while no
// other library or project work runs (that work is refused meanwhile), keeps the items taken
// at the press, and at the end, however it ends, frees the work and tells which items
// succeeded, failed or were left undone (closing stops it after the item in work).
BatchRunner {
    id: batch

    property var taken: []

    signal done(var okItems, var failedItems, var undoneItems, bool stopped)

    // Starts the batch on `items` (each with a `name`); false when refused or empty.
    function run(label, items) {
        if (running || items.length === 0)
            return false;
        if (typeof beginLibraryWork === "function" && !beginLibraryWork(label))
            return false;
        taken = items.slice();
        start(taken);
        return true;
    }

    onFinished: (okItems, failedItems, stopped) => {
        if (typeof endLibraryWork === "function")
            endLibraryWork();
        var seen = [];
        for (var i = 0; i < okItems.length; ++i)
            seen.push(okItems[i].item);
        for (var j = 0; j < failedItems.length; ++j)
            seen.push(failedItems[j].item);
        var undone = taken.filter(item => seen.indexOf(item) < 0);
        done(okItems, failedItems, undone, stopped);
    }
}
