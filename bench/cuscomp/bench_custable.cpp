// CusTableView over a 100,000-row QuickListModel: the first frame, scrolling a page and a sort
// by a header click, each beside the same work done by a plain ListView with a plain delegate
// over the same model (the floor). Goals: first frame under 300 ms, a page under 16 ms, a sort
// under 150 ms end to end.
//
//     xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/bench_custable

#include "shell/startup.h"
#include "testtablemodel.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The scroll steps stay far from the end of the list. In the plain table a page is 900 - 30 = 870
// pixels, or 29 rows of 30, so 40 pages pass 1,160 of the 100,000 rows.
constexpr int kRows = 100000;
constexpr int kPages = 40;
constexpr int kSorts = 10;

// run() relies on two names here: the root's `view` alias, through which it scrolls the list, and
// `tableModel`, which main() puts in the root context. The width list has four entries for three
// header names because column 0 comes first. The other three share what is left as 0.4 + 0.3 +
// 0.3, so together they use up the whole width.
const char *const kCusTable = R"(
import QtQuick 2.15
import CusComp 1.0
Item {
    anchors.fill: parent
    property alias view: view
    CusTableHeader {
        id: header
        objectName: "header"
        width: parent.width
        dataObj: tableModel
        headerNames: ["Name", "Kind", "Size"]
        updateWidthList: function() {
            var rest = visualWidth - CusTableConstant.column0Width
            widthList = [CusTableConstant.column0Width, rest * 0.4, rest * 0.3, rest * 0.3]
        }
    }
    CusTableView {
        id: view
        y: header.height
        width: parent.width
        height: parent.height - header.height
        model: tableModel
        delegate: CusTableRow {
            width: header.totalW
            dataObj: model.display
            widthList: header.widthList
            xList: header.xList
            roles: header.headerRoles
        }
        onPressed: doPress(mouseX, mouseY)
        onReleased: doRelease()
    }
}
)";

// The plainest table: a list of rows, three texts each.
const char *const kPlainTable = R"(
import QtQuick 2.15
Item {
    anchors.fill: parent
    property alias view: view
    ListView {
        id: view
        y: 30
        width: parent.width
        height: parent.height - 30
        clip: true
        model: tableModel
        delegate: Rectangle {
            width: view.width
            height: 30
            color: model.display.isSelected ? "#18181a" : model.display.isAlternate ? "#333333" : "#383838"
            Row {
                Text { width: 600; text: model.display.Name; color: "#d0d0d0" }
                Text { width: 450; text: model.display.Kind; color: "#d0d0d0" }
                Text { width: 450; text: model.display.Size; color: "#d0d0d0" }
            }
        }
    }
}
)";

double ms(qint64 ns)
{
    return static_cast<double>(ns) / 1e6;
}

// All values are in milliseconds. pageMean and sortMean hold medians, and everything stays 0 when
// the table could not be created.
struct Figures
{
    double firstFrame = 0;
    double pageMean = 0;
    double pageMax = 0;
    double sortMean = 0;
    double sortMax = 0;
};

// Asks for a redraw even if nothing changed, then runs the event loop until a frame is swapped.
// Returns false after 5 seconds without one.
bool waitFrame(QQuickView &view, QSignalSpy &frames)
{
    frames.clear();
    view.update();
    return frames.wait(5000);
}

// Builds the table from `source`, times it and removes it again, so that runs can follow each
// other in one window. `cus` selects how sorting is triggered: by a real mouse click on the header
// cell, or by calling the model.
Figures run(QQuickView &view, TestTableModel &model, const char *source, bool cus)
{
    Figures f;
    // The model is shared by all runs and the previous one left it sorted by Size. Without this
    // reset the first sort step would flip the order instead of setting the role.
    model.setSortRole(QString());
    model.setSortOrder(Qt::AscendingOrder);
    model.fill(kRows);
    QSignalSpy frames(&view, &QQuickWindow::frameSwapped);
    // Lets a frame pass before the clock starts, so that drawing left over from the refill is not
    // charged to the first frame.
    waitFrame(view, frames);

    QElapsedTimer t;
    // Started before the component exists, so the first frame includes parsing the QML and
    // creating the items.
    t.start();
    QQmlComponent component(view.engine());
    component.setData(source, QUrl());
    QQuickItem *table = qobject_cast<QQuickItem *>(component.create());
    if (!table) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return f;
    }
    // The table has no parent when it is created, so its `anchors.fill: parent` takes effect only
    // here. This sets the visual parent, not the owner; the table is deleted below.
    table->setParentItem(view.rootObject());
    frames.clear();
    frames.wait(5000);
    f.firstFrame = ms(t.nsecsElapsed());
    // Rows whose labels load asynchronously show them in the next frames.
    for (int i = 0; i < 5; ++i)
        waitFrame(view, frames);

    QObject *list = table->property("view").value<QObject *>();
    const double page = list->property("height").toDouble();
    std::vector<double> pages;
    // Starts at 1 because page 0 is already on screen. Each step jumps a full view height, in the
    // plain table to 870, 1740 and so on.
    for (int i = 1; i <= kPages; ++i) {
        t.restart();
        list->setProperty("contentY", page * i);
        frames.clear();
        frames.wait(5000);
        pages.push_back(ms(t.nsecsElapsed()));
    }
    std::vector<double> sorts;
    QQuickItem *sizeCell = cus ? table->findChild<QQuickItem *>(QStringLiteral("headerCell_Size")) : nullptr;
    // When the model is called directly, round 0 sets the role with the ascending order from the
    // reset and each later round flips it, giving five ascending and five descending sorts.
    for (int i = 0; i < kSorts; ++i) {
        t.restart();
        if (sizeCell) {
            // The click needs window coordinates, so a point inside the cell, at half its height,
            // is mapped to the scene.
            const QPointF p = sizeCell->mapToScene(QPointF(40, sizeCell->height() / 2));
            QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, p.toPoint());
        } else {
            // What the header's click does, called directly.
            if (model.sortRole() != QLatin1String("Size"))
                model.setSortRole(QStringLiteral("Size"));
            else
                model.setSortOrder(model.sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                           : Qt::AscendingOrder);
            model.sortByRole();
        }
        frames.clear();
        frames.wait(5000);
        sorts.push_back(ms(t.nsecsElapsed()));
    }
    // The timings alone would not reveal a click that missed, since a wait ends at whatever frame
    // comes next.
    if (cus && model.sortRole() != QLatin1String("Size"))
        std::fprintf(stderr, "the header click did not sort\n");
    // The median: other work on the machine shows in the max, not in the typical frame.
    auto mean = [](std::vector<double> v) {
        if (v.empty())
            return 0.0;
        // Sorts a copy, as the vector is passed by value. With an even count the upper of the two
        // middle values is taken: index 20 of 40 pages, index 5 of 10 sorts.
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    f.pageMean = mean(pages);
    // max_element returns end() for an empty vector, which must not be dereferenced.
    f.pageMax = pages.empty() ? 0 : *std::max_element(pages.begin(), pages.end());
    f.sortMean = mean(sorts);
    f.sortMax = sorts.empty() ? 0 : *std::max_element(sorts.begin(), sorts.end());
    // Takes the table out of the scene, and the frame after it is drawn without the table, so the
    // next run does not render two.
    delete table;
    waitFrame(view, frames);
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    Startup::initResources();
    registerTestTableModel();

    // Declared before the view so that it is destroyed after it: the QML engine holds only a
    // pointer to the model.
    TestTableModel model;
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    view.rootContext()->setContextProperty(QStringLiteral("tableModel"), &model);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlComponent rootComponent(view.engine());
    rootComponent.setData("import QtQuick 2.15\nRectangle { color: \"#2b2b2b\" }\n", QUrl());
    // This plain rectangle is the root that run() hangs each table on. It is resized with the
    // view, so the tables fill the window.
    view.setContent(QUrl(), &rootComponent, rootComponent.create());
    view.resize(1600, 900);
    view.show();
    // A window that is not exposed renders no frames, and every wait in run() would time out.
    if (!QTest::qWaitForWindowExposed(&view))
        return 1;

    std::printf("CusTableView over %d rows, window 1600x900, scene graph backend \"%s\"\n", kRows,
                qPrintable(QQuickWindow::sceneGraphBackend().isEmpty() ? QStringLiteral("default")
                                                                       : QQuickWindow::sceneGraphBackend()));
    // The first run of each compiles its components (cold); the second is measured again warm.
    const Figures plainCold = run(view, model, kPlainTable, false);
    const Figures cusCold = run(view, model, kCusTable, true);
    // Scroll and sort figures are printed from these warm runs only; the cold ones supply just
    // their first frame.
    const Figures plain = run(view, model, kPlainTable, false);
    const Figures cus = run(view, model, kCusTable, true);
    // Nine characters of number plus " ms" fill the 12 of a heading, and seven plus " ms" the 10
    // of the goal column.
    std::printf("%-28s %12s %12s %10s\n", "", "CusTableView", "floor", "goal");
    std::printf("%-28s %9.1f ms %9.1f ms %7s ms\n", "first frame, cold", cusCold.firstFrame,
                plainCold.firstFrame, "300");
    std::printf("%-28s %9.1f ms %9.1f ms %7s ms\n", "first frame, warm", cus.firstFrame, plain.firstFrame,
                "300");
    std::printf("%-28s %9.1f ms %9.1f ms %7s ms\n", "page scroll (median)", cus.pageMean, plain.pageMean,
                "16");
    std::printf("%-28s %9.1f ms %9.1f ms\n", "page scroll (max)", cus.pageMax, plain.pageMax);
    std::printf("%-28s %9.1f ms %9.1f ms %7s ms\n", "sort by header click (median)", cus.sortMean,
                plain.sortMean, "150");
    std::printf("%-28s %9.1f ms %9.1f ms\n", "sort by header click (max)", cus.sortMax, plain.sortMax);
    // Goals are only printed beside the figures, so missing one does not change the exit code.
    return 0;
}
