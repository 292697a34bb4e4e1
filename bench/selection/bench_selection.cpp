// Speed of the two-list selection with 15,000 names: fill, find, and moving 1,000 names right
// and back, each beside its floor from the same run (a plain list model filled at once; a plain
// scan of the names), with the results checked against the plain rules of the selection: the
// chosen names in master order by exchanging pairs, and each returned name placed just below the
// nearest name before it in master order that is on the left, found by searching backwards.
//
//   bench_selection [--names N] [--moves M]
//
// Offscreen with the software backend is enough: QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
#include "shell/startup.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>

namespace {

// The QML half of the bench: C++ calls these functions by name. Every made name ends in its own
// index (i = 1 gives "TSSOP-7919_1"), so no two are equal and indexOf in the reference functions
// finds one position only. checkLeft and floorMove choose rows by the same rule, one row in each
// step at offset 3, so the floor splits off as many names as the real move does.
const char *kQml = R"QML(
import QtQuick 2.15
import "qrc:/Workflow"

Item {
    id: host
    width: 1000
    height: 700
    property var names: []
    property int moves: 1000

    SelectionLists { id: lists; anchors.fill: parent }
    ListModel { id: plainLeft }
    ListModel { id: plainRight }

    function makeNames(n) {
        var out = [];
        var kinds = ["R_0603_", "C_0402_", "SOIC-", "QFN-", "BGA-", "DIP-", "SOT-23-", "TSSOP-"];
        for (var i = 0; i < n; ++i)
            out.push(kinds[(i * 7) % kinds.length] + ((i * 7919) % 100000) + "_" + i);
        names = out;
    }
    function fill() {
        lists.clear();
        for (var i = 0; i < names.length; ++i)
            lists.append(names[i]);
        lists.sortAndAppend();
        return lists.leftModel.count;
    }
    function floorFill() {
        var rows = new Array(names.length);
        for (var i = 0; i < names.length; ++i)
            rows[i] = { "FootPrintName": names[i], "checked": false };
        plainLeft.clear();
        plainLeft.append(rows);
        return plainLeft.count;
    }
    function find(text) {
        return lists.find("left", text);
    }
    function floorFind(prefix) {
        var found = 0;
        for (var i = 0; i < names.length; ++i)
            if (names[i].startsWith(prefix))
                ++found;
        return found;
    }
    // Checks every k-th row of the left list (moves of them), untimed.
    function checkLeft() {
        lists.uncheckAll("left");
        var step = Math.floor(lists.leftModel.count / moves);
        for (var i = 0; i < moves; ++i)
            lists.setChecked("left", i * step + 3, true);
    }
    function moveRight() {
        lists.moveRight();
        return lists.rightModel.count;
    }
    function checkRight() {
        for (var i = 0; i < lists.rightModel.count; ++i)
            lists.setChecked("right", i, true);
    }
    function moveLeft() {
        lists.moveLeft();
        return lists.leftModel.count;
    }
    function floorMove() {
        var left = [];
        var right = [];
        var step = Math.floor(names.length / moves);
        for (var i = 0; i < names.length; ++i)
            (i % step === 3 && right.length < moves ? right : left).push({ "FootPrintName": names[i], "checked": false });
        plainLeft.clear();
        plainLeft.append(left);
        plainRight.clear();
        plainRight.append(right);
        return plainRight.count;
    }
    function leftNames() {
        var out = [];
        for (var i = 0; i < lists.leftModel.count; ++i)
            out.push(lists.leftModel.get(i).FootPrintName);
        return out;
    }
    function rightNames() {
        var out = [];
        for (var i = 0; i < lists.rightModel.count; ++i)
            out.push(lists.rightModel.get(i).FootPrintName);
        return out;
    }

    // The plain rules on arrays: the check for the figures above.
    function referenceRight(master, picked) {
        var chosen = picked.map(n => [master.indexOf(n), n]);
        for (var k = 0; k < chosen.length; ++k)
            for (var k2 = k + 1; k2 < chosen.length; ++k2)
                if (chosen[k][0] > chosen[k2][0]) {
                    var t = chosen[k];
                    chosen[k] = chosen[k2];
                    chosen[k2] = t;
                }
        return chosen.map(c => c[1]);
    }
    function referenceLeft(master, left, back) {
        var out = left.slice();
        var onLeft = Object.create(null);
        out.forEach(n => onLeft[n] = true);
        for (var i = 0; i < back.length; ++i) {
            var p = master.indexOf(back[i]);
            var at = 0;
            for (var q = p - 1; q >= 0; --q)
                if (onLeft[master[q]] === true) {
                    at = out.indexOf(master[q]) + 1;
                    break;
                }
            out.splice(at, 0, back[i]);
            onLeft[back[i]] = true;
        }
        return out;
    }
}
)QML";

// Times one QML function called by name and returns milliseconds. Untyped QML functions take and
// return QVariant, hence the wrapping of both. An invalid argument selects the call without
// parameters, so a function that takes one must be given a valid QVariant.
double timeCall(QObject *item, const char *method, QVariant *result = nullptr,
                const QVariant &argument = QVariant())
{
    QElapsedTimer t;
    QVariant r;
    t.start();
    if (argument.isValid())
        QMetaObject::invokeMethod(item, method, Q_RETURN_ARG(QVariant, r), Q_ARG(QVariant, argument));
    else
        QMetaObject::invokeMethod(item, method, Q_RETURN_ARG(QVariant, r));
    // Read before the result is handed over, so that copy is not part of the figure.
    const double ms = t.nsecsElapsed() / 1e6;
    if (result)
        *result = r;
    return ms;
}

// Untimed counterpart of timeCall for reading a list back. The order of the JavaScript array is
// kept, which the comparisons in main() rely on; a call that fails yields an empty list.
QStringList call(QObject *item, const char *method)
{
    QVariant r;
    QMetaObject::invokeMethod(item, method, Q_RETURN_ARG(QVariant, r));
    return r.toStringList();
}

// Only the absolute goal decides between "met" and "MISSED"; the ratio is for information, and a
// floor of zero prints as 0.0 instead of dividing. For example 40 ms over a floor of 8 ms with a
// goal of 50 prints 5.0 x and "met". A missed goal does not change the exit code.
void row(const char *what, double ms, double floorMs, double goal, const char *floorWhat)
{
    std::printf("%-34s %8.1f ms   floor %7.1f ms (%s)   %5.1f x   goal < %.0f ms: %s\n", what, ms, floorMs,
                floorWhat, floorMs > 0 ? ms / floorMs : 0.0, goal, ms < goal ? "met" : "MISSED");
}

} // namespace

int main(int argc, char **argv)
{
    // Line buffering keeps the figures in step with the messages on stderr when the output goes to
    // a pipe or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QGuiApplication app(argc, argv);
    Startup::registerTypes();
    Startup::initResources();
    const QStringList args = app.arguments();
    int names = 15000;
    // names must be at least four times moves: the step between picked rows is names / moves, and
    // offset 3 lies inside a step only from 4 upwards.
    int moves = 1000;
    if (args.indexOf(QStringLiteral("--names")) > 0)
        names = args.value(args.indexOf(QStringLiteral("--names")) + 1).toInt();
    if (args.indexOf(QStringLiteral("--moves")) > 0)
        moves = args.value(args.indexOf(QStringLiteral("--moves")) + 1).toInt();

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(kQml, QUrl(QStringLiteral("qrc:/bench_selection.qml")));
    QObject *object = component.create();
    if (!object) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    // The QML root is a plain Item, so it needs a window to be shown in; the size matches the one
    // the Item declares.
    QQuickWindow window;
    window.resize(1000, 700);
    qobject_cast<QQuickItem *>(object)->setParentItem(window.contentItem());
    window.show();
    // Must be set before checkLeft and floorMove, which derive their step from it.
    object->setProperty("moves", moves);
    QMetaObject::invokeMethod(object, "makeNames", Q_ARG(QVariant, names));
    // The expected order, used by every check below. QString's operator< compares character codes,
    // not numbers or locale rules, so "QFN-10_" comes before "QFN-7_".
    const QStringList master = [&] {
        QStringList all = object->property("names").toStringList();
        std::sort(all.begin(), all.end());
        return all;
    }();

    std::printf("Selection of %d names, %d moved each way\n", names, moves);
    QVariant result;
    const double floorFill = timeCall(object, "floorFill");
    const double fill = timeCall(object, "fill", &result);
    // Work the fill left in the event queue is done here, outside the timing, so that it does not
    // count towards the next figure.
    QCoreApplication::processEvents();
    row("fill (append, sort, show)", fill, floorFill, 500, "plain list model filled at once");
    if (result.toInt() != names || call(object, "leftNames") != master) {
        std::fprintf(stderr, "fill: the left list is not the sorted names\n");
        return 1;
    }

    // The same question as the pattern below, put as a plain prefix without the star. The scan
    // visits every name whatever it matches, so its time also serves as the floor for the exact
    // name.
    const double floorFind = timeCall(object, "floorFind", nullptr, QStringLiteral("SOIC-1"));
    const double find = timeCall(object, "find", &result, QStringLiteral("SOIC-1*"));
    row("find \"SOIC-1*\"", find, floorFind, 50, "plain scan");
    std::printf("   (%d rows matched)\n", result.toInt());
    const double findExact = timeCall(object, "find", &result, master.at(names / 2));
    row("find one exact name", findExact, floorFind, 50, "plain scan");

    QMetaObject::invokeMethod(object, "checkLeft");
    // Read before the move, while the checked rows are still in the left list.
    const QStringList leftBefore = call(object, "leftNames");
    QStringList picked;
    {
        // Repeats checkLeft's choice: 15000 / 1000 gives a step of 15, so rows 3, 18, 33 and so on
        // up to 14988.
        const int step = names / moves;
        for (int i = 0; i < moves; ++i)
            picked << leftBefore.at(i * step + 3);
    }
    const double floorMove = timeCall(object, "floorMove");
    const double right = timeCall(object, "moveRight", &result);
    QCoreApplication::processEvents();
    row("move 1,000 right", right, floorMove, 200, "plain lists built at once");
    // The plain rules, on the names as picked from the bottom up, give the same right list.
    QStringList reversed = picked;
    // Reversed input makes the reference do real sorting: it has to exchange all 499,500 pairs of
    // 1,000 picks to reach master order.
    std::reverse(reversed.begin(), reversed.end());
    QVariant reference;
    QMetaObject::invokeMethod(object, "referenceRight", Q_RETURN_ARG(QVariant, reference),
                              Q_ARG(QVariant, master), Q_ARG(QVariant, reversed));
    const QStringList rightNow = call(object, "rightNames");
    if (rightNow != reference.toStringList()) {
        std::fprintf(stderr, "move right: the right list differs from the plain rules\n");
        return 1;
    }

    // Taken before the names return, because referenceLeft starts from this shortened list.
    const QStringList leftNow = call(object, "leftNames");
    QMetaObject::invokeMethod(object, "checkRight");
    const double back = timeCall(object, "moveLeft", &result);
    QCoreApplication::processEvents();
    row("move 1,000 back", back, floorMove, 200, "plain lists built at once");
    // Each returned name counts as being on the left for those after it. With master A B C D and A
    // D on the left, B goes below A, then C below B, giving A B C D.
    QMetaObject::invokeMethod(object, "referenceLeft", Q_RETURN_ARG(QVariant, reference),
                              Q_ARG(QVariant, master), Q_ARG(QVariant, leftNow), Q_ARG(QVariant, rightNow));
    // The second comparison checks the round trip: every moved name came back, so the list must
    // equal the full sorted one again.
    if (call(object, "leftNames") != reference.toStringList() || call(object, "leftNames") != master) {
        std::fprintf(stderr, "move back: the left list differs from the plain rules\n");
        return 1;
    }
    std::printf("results: the same as the plain rules (pairwise order, backward search)\n");
    // setParentItem sets only the visual parent, so main() still owns the object and deletes it
    // while the window and engine exist.
    delete object;
    return 0;
}
