import QtQuick 2.15
import "../Workflow"
import "../Js/ZemraUtil.js" as ZemraUtil

// A batch of the upload, review and sync dialogs on the shared runner: it starts only while no
// other library or project work runs (that work is refused meanwhile), keeps the items taken
// at the press, and at the end, however it ends, frees the work and tells which items
// succeeded, failed or were left undone (closing stops it after the item in work). The process
// flags a batch needs are set in `starting`, once the batch may run: a refused start leaves
// the flags of the work that runs as they are.
BatchRunner {
    id: batch

    property var taken: []
    // The label of the batch running (as given to `run`).
    property string label: ""
    // The Logs line of a batch that a busy master ended, "" when none.
    property string busyStop: ""
    // Checks run once the batch holds the work and before anything is set: a text they give
    // refuses the start (`refused`, a message's text) and frees the work again. A start while
    // other library work runs is refused too, naming that work.
    property var admit: null

    // The batch may run: set what its items need; the first item follows.
    signal starting
    // `otherWork`: refused because other library work runs (pressing again later may do).
    signal refused(string reason, bool otherWork)
    signal done(var okItems, var failedItems, var undoneItems, bool stopped)

    // Notes on `item` why the call just made for it failed, as the program knows it, and gives
    // that reason ("" when it knows none). Read right after the call. A master that was busy
    // past the wait ends the batch after this item: each item after it would wait as long, so
    // they are left untried (told as not done).
    function noteFailure(item) {
        var failure = typeof zemraMDB !== "undefined" && zemraMDB.lastFailure ? zemraMDB.lastFailure() : null;
        item.reason = failure && failure.reason ? failure.reason : "";
        item.unreachable = !!(failure && failure.unreachable);
        item.busy = !!(failure && failure.busy);
        if (item.busy && running && index < count) {
            // Said once the item's own lines are written.
            busyStop = label + " stopped at " + item.name + ": the master database is busy. " + (count - index) + " more not tried.";
            stop();
        }
        return item.reason;
    }
    // Whether the failure noted on `item` (noteFailure) may pass by itself: the master could not
    // be reached, the connection to it was lost, or it was busy. Such an item stays chosen for
    // another press; one refused for any other reason, or for none the program knows, leaves the
    // choice: sent again, it would meet the same refusal.
    function canPass(item) {
        return item.unreachable === true || item.busy === true;
    }
    // The items of a batch's end that stay chosen: those whose failure may pass and those not
    // tried (a busy master ended the batch, or the dialog closed).
    function keptItems(failedItems, undoneItems) {
        return failedItems.map(entry => entry.item).filter(canPass).concat(undoneItems);
    }
    // The items of a batch's end that leave the choice: done, or refused for good.
    function leavingItems(failedItems, undoneItems) {
        var kept = keptItems(failedItems, undoneItems);
        return taken.filter(item => kept.indexOf(item) < 0);
    }
    // The reasons a failed verdict gives, after the names: each failed item's own, as its
    // label (`labelOf`, the name by default) and ": " and the reason, then the causes said once
    // (a master that could not be reached, or busy).
    function causes(failedItems, labelOf) {
        var own = [];
        var found = [];
        failedItems.forEach(entry => {
                var item = entry.item;
                if (!item.reason)
                    return;
                if (!item.unreachable)
                    own.push((labelOf ? labelOf(item) : item.name) + ": " + item.reason);
                else if (found.indexOf(item.reason) < 0)
                    found.push(item.reason);
            });
        return own.concat(found);
    }

    // Starts the batch on `items` (each with a `name`); false when refused or empty.
    function run(label, items) {
        if (running || items.length === 0)
            return false;
        if (typeof beginLibraryWork === "function" && !beginLibraryWork(label)) {
            // The Logs pane has the line already; the dialog says it too.
            var other = typeof libraryWork === "string" && libraryWork !== "" ? libraryWork : "other library work";
            refused(ZemraUtil.plainText(label + " - Not started: " + other + " is still running."), true);
            return false;
        }
        var refusal = admit ? admit() : "";
        if (refusal !== "") {
            if (typeof endLibraryWork === "function")
                endLibraryWork();
            refused(refusal, false);
            return false;
        }
        taken = items.slice();
        batch.label = label;
        starting();
        start(taken);
        return true;
    }

    onFinished: (okItems, failedItems, stopped) => {
        if (typeof endLibraryWork === "function")
            endLibraryWork();
        if (busyStop !== "" && typeof appendLogAreaMessage === "function")
            appendLogAreaMessage(busyStop);
        busyStop = "";
        var seen = [];
        for (var i = 0; i < okItems.length; ++i)
            seen.push(okItems[i].item);
        for (var j = 0; j < failedItems.length; ++j)
            seen.push(failedItems[j].item);
        var undone = taken.filter(item => seen.indexOf(item) < 0);
        done(okItems, failedItems, undone, stopped);
    }
}
