import QtQuick 2.15
import QtTest 1.15
import "qrc:/Workflow"

// The batch runner: one item per turn of the event loop, in order, with the codes sorted into
// succeeded and failed, and a stop that ends between two items.
Item {
    id: host

    property var log: []
    property var results: ({})
    property var done: null
    property string stopAt: ""

    BatchRunner {
        id: runner
        delay: 0
        work: function (item) {
            host.log.push("work " + item.name + " running=" + runner.running + " index=" + runner.index);
            if (item.name === "throws")
                throw new Error("broken");
            return host.results[item.name] !== undefined ? host.results[item.name] : 11;
        }
        succeeded: function (code) {
            return code === 11;
        }
        onProgress: (index, count, name) => {
            host.log.push("progress " + index + "/" + count + " " + name);
            if (name === host.stopAt)
                runner.stop();
        }
        onFinished: (okItems, failedItems, stopped) => {
            host.done = {
                "ok": okItems.map(e => e.item.name + "=" + e.code),
                "failed": failedItems.map(e => e.item.name + "=" + e.code),
                "stopped": stopped
            };
        }
    }

    TestCase {
        name: "BatchRunner"
        when: windowShown

        function init() {
            host.log = [];
            host.results = {};
            host.done = null;
            host.stopAt = "";
        }
        function items(list) {
            return list.map(n => ({
                        "name": n
                    }));
        }

        function test_runs_in_order_one_per_turn() {
            host.results = {
                "b": 4
            };
            var list = items(["a", "b", "c", "throws"]);
            verify(runner.start(list));
            list.push({
                "name": "late"
            }); // the batch is the list as it was at the start
            verify(runner.running);
            compare(host.log, ["progress 1/4 a"], "nothing runs inside start");
            verify(!runner.start(items(["x"])), "a second batch waits for the first");
            tryVerify(() => host.done !== null);
            compare(host.log, ["progress 1/4 a", "work a running=true index=1", "progress 2/4 b", "work b running=true index=2", "progress 3/4 c", "work c running=true index=3", "progress 4/4 throws", "work throws running=true index=4"]);
            compare(host.done.ok, ["a=11", "c=11"]);
            compare(host.done.failed, ["b=4", "throws=null"]);
            verify(!host.done.stopped);
            verify(!runner.running);
            compare(runner.index, 0);
        }

        // Events posted during one item are handled before the next item starts.
        function test_window_turns_between_items() {
            var previous = runner.work;
            var seen = [];
            var posted = 0;
            var handled = 0;
            runner.work = function (item) {
                seen.push(posted === handled);
                ++posted;
                Qt.callLater(() => ++handled);
                return 11;
            };
            try {
                runner.start(items(["a", "b", "c"]));
                tryVerify(() => host.done !== null);
            } finally {
                runner.work = previous;
            }
            compare(seen, [true, true, true]);
        }

        function test_stop_between_items() {
            host.stopAt = "b"; // the stop comes once a is done and b is next
            runner.start(items(["a", "b", "c"]));
            tryVerify(() => host.done !== null);
            verify(!runner.running);
            compare(host.done.ok, ["a=11"]);
            verify(host.done.stopped);
            wait(20);
            compare(host.log.filter(l => l.startsWith("work")), ["work a running=true index=1"], "nothing runs after the stop");
        }

        // A stop asked for while an item is in work lets that item finish whole.
        function test_stop_inside_work() {
            var previous = runner.work;
            runner.work = function (item) {
                runner.stop();
                host.log.push("after stop " + item.name);
                return 11;
            };
            try {
                runner.start(items(["a", "b"]));
                tryVerify(() => host.done !== null);
            } finally {
                runner.work = previous;
            }
            compare(host.log.filter(l => l.startsWith("after")), ["after stop a"]);
            compare(host.done.ok, ["a=11"]);
            verify(host.done.stopped);
        }

        function test_empty_batch_finishes_at_once() {
            verify(runner.start([]));
            compare(host.done, {
                "ok": [],
                "failed": [],
                "stopped": false
            });
            verify(!runner.running);
        }
    }
}
