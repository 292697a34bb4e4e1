import QtQuick 2.15
import QtTest 1.15
import "qrc:/Js/ZemraUtil.js" as ZemraUtil

TestCase {
    name: "ZemraUtil"
    when: windowShown

    function test_logLine_data() {
        return [
            { tag: "morning", h: 9, m: 5, s: 7, msg: "m", line: "9:05:07: m" },
            { tag: "afternoon", h: 14, m: 30, s: 0, msg: "Saved", line: "14:30:00: Saved" },
            { tag: "midnight", h: 0, m: 0, s: 9, msg: "x", line: "0:00:09: x" },
            { tag: "empty message", h: 9, m: 5, s: 7, msg: "", line: "" }
        ]
    }
    function test_logLine(data) {
        compare(ZemraUtil.logLine(new Date(2026, 0, 2, data.h, data.m, data.s), data.msg), data.line)
    }

    function test_urlToPath_data() {
        return [
            { tag: "plain", url: "file:///home/u/lib.zem", path: "/home/u/lib.zem" },
            { tag: "escaped blank", url: "file:///home/u/my%20libs/a%20b.zem", path: "/home/u/my libs/a b.zem" },
            { tag: "non-ASCII", url: "file:///tmp/K%C3%B6rper/%E5%BA%93.zem", path: "/tmp/Körper/库.zem" },
            { tag: "percent itself", url: "file:///tmp/100%25.zem", path: "/tmp/100%.zem" },
            { tag: "Windows drive", url: "file:///C:/Cadence/SPB_17.4/tools/bin/allegro.exe", path: "C:/Cadence/SPB_17.4/tools/bin/allegro.exe" },
            { tag: "Windows drive with blank", url: "file:///D:/My%20Designs/a.zem", path: "D:/My Designs/a.zem" },
            { tag: "Windows drive lower case", url: "file:///c:/x.zem", path: "c:/x.zem" },
            { tag: "network share", url: "file://server/share/a.zem", path: "//server/share/a.zem" },
            { tag: "already a path", url: "/home/u/a b.zem", path: "/home/u/a b.zem" },
            { tag: "broken escape kept", url: "file:///tmp/a%zz.zem", path: "/tmp/a%zz.zem" }
        ]
    }
    function test_urlToPath(data) {
        compare(ZemraUtil.urlToPath(data.url), data.path)
    }

    // A path as a file address and back, as Save As starts in a project's folder.
    function test_pathToUrl_data() {
        return [
            { tag: "plain", path: "/home/u/projects", url: "file:///home/u/projects" },
            { tag: "blanks and a percent", path: "/home/u/my libs/100%", url: "file:///home/u/my%20libs/100%25" },
            { tag: "drive", path: "C:/Libs/Zemra", url: "file:///C:/Libs/Zemra" },
            { tag: "backslashes", path: "C:\\Libs\\Zemra", url: "file:///C:/Libs/Zemra" },
            { tag: "root", path: "/", url: "file:///" }
        ]
    }
    function test_pathToUrl(data) {
        compare(ZemraUtil.pathToUrl(data.path), data.url)
        compare(ZemraUtil.urlToPath(ZemraUtil.pathToUrl(data.path)), data.path.replace(/\\/g, "/"))
    }

    // A url value (not a string) from a file dialog.
    function test_urlToPathTakesUrlValues() {
        var url = Qt.resolvedUrl("file:///home/u/a%20b.zem")
        compare(ZemraUtil.urlToPath(url), "/home/u/a b.zem")
    }

    function test_fileName_data() {
        return [
            { tag: "path", url: "/home/u/Morning.zem", name: "Morning" },
            { tag: "address", url: "file:///C:/p/New_Project_2.zem", name: "New_Project_2" },
            { tag: "no folder", url: "lib.zem", name: "lib" },
            { tag: "empty", url: "", name: "" }
        ]
    }
    function test_fileName(data) {
        compare(ZemraUtil.fileName(data.url), data.name)
    }

    function test_uploadKey_data() {
        return [
            { tag: "nobody logged in", permission: "", key: 1 },
            { tag: "view only", permission: "Lib View Access", key: 2 },
            { tag: "upload", permission: "Lib Upload Access", key: 3 },
            { tag: "full", permission: "Lib Full Access", key: 3 }
        ]
    }
    function test_uploadKey(data) {
        compare(ZemraUtil.uploadKey(data.permission), data.key)
    }

    MessageStandIn {
        id: box
    }

    // Every kind of message that quotes a name shows the name as typed, markup, entities and
    // quotes and all; the Logs pane's lines take it as it stands.
    function test_namesShownAsTyped_data() {
        return ["<i>R1", "A&amp;B", "A&B", "x > y", "\"Q\" 'q'", "<b>&lt;</b>", "SOIC8"].map(name => ({
                    "tag": name,
                    "name": name
                }));
    }
    function test_namesShownAsTyped(data) {
        var name = data.name;
        var outcomes = [[1, name + " - Footprint is Uploaded."], [2, name + " - Padstack is Uploaded."], [3, name + " - Project is Uploaded."], [-5, name + " - Already Uploaded this Footprint!."], [-4, name + " - Already Uploaded this Padstack!."], [7, "Error: " + name + " - Invalid Upload Item."]];
        outcomes.forEach(pair => {
                var outcome = ZemraUtil.uploadOutcome(pair[0], name);
                ZemraUtil.showMessage(box, outcome.title, outcome.text, "", outcome.icon);
                compare(box.shownText(), pair[1], "upload code " + pair[0]);
            });
        compare(ZemraUtil.uploadOutcome(7, name).log, "Error: " + name + " - Invalid Upload Item.");
        compare(ZemraUtil.uploadOutcome(3, name).log, name + " - Project is Uploaded.");

        var away = "The master database at " + name + ":3306 could not be reached.";
        var verdict = ZemraUtil.batchVerdict("Synced Successfully...", "Synced Failed.", [name], [name + " (2)"], [away]);
        ZemraUtil.showMessage(box, "Sync Library", verdict.text, verdict.colour, 0);
        compare(box.shownText(), "Synced Failed.\nFailed: " + name + "\nNot done: " + name + " (2)\n" + away);
        verdict = ZemraUtil.batchVerdict("Updated Successfully.", "Updated Failed.", [name + " (1)"], [], [], [{
                        "label": "Approved",
                        "names": [name + " (4)"]
                    }], "Updated in part.");
        ZemraUtil.showMessage(box, "Library Review", verdict.text + ZemraUtil.hiddenMarksLine([name + " (2)"]), verdict.colour, 0);
        compare(box.shownText(), "Updated in part.\nApproved: " + name + " (4)\nFailed: " + name + " (1)\nKept for later, hidden by the search: " + name + " (2)");

        var refusal = ZemraUtil.connectionRefusal("Sync", "Please check Manage Connection.", {
                "reason": away,
                "unreachable": true
            });
        ZemraUtil.showMessage(box, "Zemra Sync", refusal.text, "red", 0);
        compare(box.shownText(), "Sync is not allowed.\n" + away + "\nPlease check Manage Connection.");
        compare(refusal.log, "Sync is not allowed. " + away + " Please check Manage Connection.");

        // A message with no markup of its own, and one in a colour.
        ZemraUtil.showMessage(box, "Footprint Download", ZemraUtil.plainText(name) + " Downloaded.", "", 0);
        compare(box.shownText(), name + " Downloaded.");
        ZemraUtil.showMessage(box, "Zemra Padstack", "Padstack \"" + ZemraUtil.plainText(name) + "\" could not be created.", "red", 0);
        compare(box.shownText(), "Padstack \"" + name + "\" could not be created.");
    }

    // Without a reason from the connect, the refusal keeps its advice alone.
    function test_connectionRefusalWithoutReason() {
        var refusal = ZemraUtil.connectionRefusal("Upload", "Please check Manage Connection", {
                "reason": "",
                "unreachable": false
            });
        compare(refusal.text, "Upload is not allowed.<br>Please check Manage Connection");
        compare(refusal.log, "Upload is not allowed. Please check Manage Connection");
    }
}
