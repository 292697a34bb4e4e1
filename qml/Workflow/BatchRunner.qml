import QtQuick 2.15

// Runs a batch of items one per turn of the event loop, so the window paints and answers
// between two items. The calls, their order, their results and what the owner logs are those
// of a plain loop over the items; only the waiting differs.
//
//   BatchRunner {
//       delay: 1000                       // ms before each item (tests shorten it)
//       firstDelay: 1000                  // ms before the first item, when not `delay`
//       work: function (item) { ... }     // runs one item, returns its result code
//       succeeded: function (code) { return code === 11; }
//       onProgress: (index, count, name) => ...      // before each item: 1-based index
//       onFinished: (okItems, failedItems, stopped) => ...
//   }
//   runner.start(items)   // items: an array taken at the press, each with a `name`
//   runner.stop()         // ends between two items; the item in work finishes whole
//
// `work` is called once per item, in list order. Each entry of okItems and failedItems is
// { item, code }. A `work` that throws counts as failed for that item, with the code null, and
// the batch goes on. An empty batch finishes at once (inside start) with nothing done. A start
// while a batch runs is refused (false).
Item {
    id: runner
    visible: false

    property int delay: 0
    // The wait before the first item (its busy indicator is painted meanwhile); `delay` when
    // negative.
    property int firstDelay: -1
    readonly property bool running: d.items !== null
    // 1-based index of the item in work (or next to run), 0 when idle.
    readonly property int index: d.index
    readonly property int count: d.items !== null ? d.items.length : 0
    readonly property string currentName: d.currentName
    property var work: null
    property var succeeded: function (code) {
        return !!code;
    }

    signal progress(int index, int count, string name)
    signal finished(var okItems, var failedItems, bool stopped)

    QtObject {
        id: d
        property var items: null
        property int index: 0
        property string currentName: ""
        property var okItems: []
        property var failedItems: []
        property bool inWork: false
        property bool stopRequested: false
        // Raised at every end, so a turn asked for before it runs nothing.
        property int generation: 0
    }

    Timer {
        id: turn
        repeat: false
        onTriggered: runner.runOne()
    }

    function nameOf(item) {
        return item !== null && item !== undefined && item.name !== undefined ? "" + item.name : "";
    }

    function start(items) {
        if (running)
            return false;
        var list = items ? Array.prototype.slice.call(items) : [];
        d.okItems = [];
        d.failedItems = [];
        d.stopRequested = false;
        if (list.length === 0) {
            d.index = 0;
            d.currentName = "";
            finished([], [], false);
            return true;
        }
        d.items = list;
        announce(1);
        return true;
    }

    function stop() {
        if (!running)
            return;
        if (d.inWork) {
            d.stopRequested = true;
            return;
        }
        turn.stop();
        end(true);
    }

    function announce(index) {
        d.index = index;
        d.currentName = nameOf(d.items[index - 1]);
        progress(index, d.items.length, d.currentName);
        // The stop may come from a progress handler.
        if (!running)
            return;
        var wait = index === 1 && firstDelay >= 0 ? firstDelay : delay;
        if (wait > 0) {
            turn.interval = wait;
            turn.restart();
        } else {
            // The next turn of the event loop, not the next animation tick of a zero timer.
            var generation = d.generation;
            Qt.callLater(function () {
                if (generation === d.generation)
                    runner.runOne();
            });
        }
    }

    function runOne() {
        if (!running)
            return;
        var item = d.items[d.index - 1];
        var code = null;
        var ok = false;
        d.inWork = true;
        try {
            code = work(item);
            ok = !!succeeded(code);
        } catch (error) {
            code = null;
            ok = false;
        } finally {
            d.inWork = false;
        }
        (ok ? d.okItems : d.failedItems).push({
            "item": item,
            "code": code
        });
        if (d.stopRequested)
            end(true);
        else if (d.index >= d.items.length)
            end(false);
        else
            announce(d.index + 1);
    }

    function end(stopped) {
        ++d.generation;
        turn.stop();
        var okItems = d.okItems;
        var failedItems = d.failedItems;
        d.items = null;
        d.index = 0;
        d.currentName = "";
        d.okItems = [];
        d.failedItems = [];
        d.stopRequested = false;
        finished(okItems, failedItems, stopped);
    }
}
