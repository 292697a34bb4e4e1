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
}
