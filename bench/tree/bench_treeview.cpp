// The project explorer's tree view on the generated project of bench_tree (15,000 footprints,
// about 350,000 tree nodes): from the open of the project to the first drawn frame of the
// tree, expanding and collapsing a folder of at least 1,000 rows, scrolling one page, and the peak
// memory. Each figure stands beside a floor measured in the same run: the same work done the
// plainest way (a plain scan of the tables and an empty window's first frame; a plain list view
// over a string list, with the tree view's reuse of rows and no rows made ahead, gaining and
// losing as many rows; the same scroll of that list). Offscreen it draws with the software
// renderer, as there is no OpenGL there.
// Usage: bench_treeview [project file]   (generated beside the program when not given)
// Runs with any Qt platform; under Xvfb (xvfb-run -a -s "-screen 0 1920x1080x24") the
// figures include real drawing.
#include "benchwindow.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "tree/padstackmodel.h"
#include "tree/treemodel.h"
#include "tree/treerowsmodel.h"
#include "treeproject.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSqlRecord>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

long peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::unique_ptr<QQuickWindow> makeWindow(QQmlEngine &engine, const QByteArray &qml, QObject *model)
{
    // Each window gets a context of its own, so a later window's model never reaches an earlier one.
    auto *context = new QQmlContext(engine.rootContext(), &engine);
    context->setContextProperty(QStringLiteral("benchModel"), model);
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/bench_treeview.qml")));
    std::unique_ptr<QObject> object(component.create(context));
    if (!object) {
        for (const QQmlError &e : component.errors())
            std::fprintf(stderr, "%s\n", qPrintable(e.toString()));
        return nullptr;
    }
    auto *window = qobject_cast<QQuickWindow *>(object.get());
    if (!window)
        return nullptr;
    object.release();
    return std::unique_ptr<QQuickWindow>(window);
}

// The row with the smallest expanded subtree of at least `wanted` rows.
int folderOfAtLeast(TreeRowsModel &rows, int wanted, int *shown)
{
    int best = -1;
    int bestSize = 1 << 30;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const int depth = rows.data(rows.index(r), TreeRowsModel::DepthRole).toInt();
        int end = r + 1;
        while (end < rows.rowCount() && rows.data(rows.index(end), TreeRowsModel::DepthRole).toInt() > depth)
            ++end;
        const int n = end - r - 1;
        if (n >= wanted && n < bestSize) {
            bestSize = n;
            best = r;
            *shown = n;
        }
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    Startup::registerTypes();
    QGuiApplication app(argc, argv);
    // Without a screen there is no OpenGL: the software renderer draws, as the tests' runs do.
    if (QGuiApplication::platformName() == QLatin1String("offscreen") &&
        !qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    Startup::initResources();
    qInstallMessageHandler(quiet);

    QTemporaryDir dir;
    QString path = app.arguments().value(1);
    if (!path.isEmpty() && !Bench::givenProjectIsThere(path))
        return 1;
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("bench.zem"));
        if (!Bench::generateTreeProject(path)) {
            std::fprintf(stderr, "could not generate the project file\n");
            return 1;
        }
    }
    std::printf("platform: %s, project: %d footprints, %d pins, %d padstacks\n",
                qPrintable(QGuiApplication::platformName()), Bench::kFootprints,
                Bench::kFootprints * Bench::kPinsPerFootprint, Bench::kPadstacks);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    // Floor of the first frame: the plain scan of the tables, then an empty window drawn.
    const qint64 scan = Bench::plainScan(path);
    double emptyFrame = 0;
    {
        QStringListModel none;
        auto window = makeWindow(engine,
                                 "import QtQuick 2.15\nimport QtQuick.Window 2.15\n"
                                 "Window { width: 400; height: 800; color: 'black' }",
                                 &none);
        emptyFrame = Bench::timeToFrame(window.get(), [&] { window->show(); });
    }
    const long baseMiB = peakMiB();

    // Open to first frame: the tree built from the file, the explorer's view shown over it.
    PadstackModel builder;
    std::unique_ptr<QQuickWindow> window;
    TreeRowsModel *rows = nullptr;
    QQuickItem *list = nullptr;
    QElapsedTimer openClock;
    openClock.start();
    g_localDBFilePath = path;
    builder.addCustomNode(QStringLiteral("bench"));
    window = makeWindow(engine,
                        "import QtQuick 2.15\nimport QtQuick.Window 2.15\n"
                        "Window { width: 400; height: 800; color: 'black'\n"
                        "  property alias tree: tree\n"
                        "  ZemraTreeView { id: tree; anchors.fill: parent; model: benchModel } }",
                        builder.treeModel());
    if (!window) {
        std::fprintf(stderr, "the tree view did not load\n");
        return 1;
    }
    Bench::timeToFrame(window.get(), [&] { window->show(); });
    const double openToFrame = openClock.nsecsElapsed() / 1e6;
    auto *tree = window->property("tree").value<QQuickItem *>();
    rows = tree->property("rowsModel").value<TreeRowsModel *>();
    list = tree->property("listView").value<QQuickItem *>();
    std::printf("tree rows shown: %d, delegates alive: %d\n", rows->rowCount(),
                int(list->property("contentItem").value<QQuickItem *>()->childItems().size()));

    // Expand and collapse the smallest folder of at least 1,000 rows, scrolled into view.
    int shown = 0;
    const int folder = folderOfAtLeast(*rows, 1000, &shown);
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, folder), Q_ARG(int, 1));
    Bench::timeToFrame(window.get(), [] {});
    std::vector<double> collapses, expands;
    for (int i = 0; i < 5; ++i) {
        collapses.push_back(Bench::timeToFrame(window.get(), [&] { rows->setExpanded(folder, false); }));
        expands.push_back(Bench::timeToFrame(window.get(), [&] { rows->setExpanded(folder, true); }));
    }

    // Scroll one page down from the top, ten times.
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    Bench::timeToFrame(window.get(), [] {});
    std::vector<double> scrolls;
    for (int i = 0; i < 10; ++i) {
        scrolls.push_back(Bench::timeToFrame(window.get(), [&] {
            list->setProperty("contentY", list->property("contentY").toDouble() + list->height());
        }));
    }
    const long peak = peakMiB();

    // Floors: a plain list view of strings losing and gaining as many rows below a row held in
    // the middle of the view, as the folder is, and its scroll. The tree's window is hidden, so
    // that only the floor's window draws.
    window->hide();
    const int anchor = 1000;
    QStringList lines;
    for (int i = 0; i < anchor + shown + 1000; ++i)
        lines << QStringLiteral("row %1").arg(i);
    QStringListModel plain(lines);
    auto plainWindow = makeWindow(engine,
                                  "import QtQuick 2.15\nimport QtQuick.Window 2.15\n"
                                  "Window { width: 400; height: 800; color: 'black'\n"
                                  "  property alias list: list\n"
                                  "  ListView { id: list; anchors.fill: parent; model: benchModel\n"
                                  "    reuseItems: true; cacheBuffer: 0\n"
                                  "    delegate: Text { text: display; color: 'white'; height: 24 } } }",
                                  &plain);
    Bench::timeToFrame(plainWindow.get(), [&] { plainWindow->show(); });
    auto *plainList = plainWindow->property("list").value<QQuickItem *>();
    QMetaObject::invokeMethod(plainList, "positionViewAtIndex", Q_ARG(int, anchor), Q_ARG(int, 1));
    Bench::timeToFrame(plainWindow.get(), [] {});
    std::vector<double> plainRemoves, plainInserts, plainScrolls;
    for (int i = 0; i < 5; ++i) {
        plainRemoves.push_back(
            Bench::timeToFrame(plainWindow.get(), [&] { plain.removeRows(anchor + 1, shown); }));
        plainInserts.push_back(
            Bench::timeToFrame(plainWindow.get(), [&] { plain.insertRows(anchor + 1, shown); }));
    }
    QMetaObject::invokeMethod(plainList, "positionViewAtBeginning");
    Bench::timeToFrame(plainWindow.get(), [] {});
    for (int i = 0; i < 10; ++i) {
        plainScrolls.push_back(Bench::timeToFrame(plainWindow.get(), [&] {
            plainList->setProperty("contentY",
                                   plainList->property("contentY").toDouble() + plainList->height());
        }));
    }

    std::printf("open to first frame: %.0f ms (goal < 2000 ms; floor: plain scan %lld ms + empty window "
                "frame %.0f ms)\n",
                openToFrame, static_cast<long long>(scan), emptyFrame);
    std::printf("collapse %d rows: %.1f ms, expand: %.1f ms (median of 5; goal < 50 ms; floor: plain list "
                "remove %.1f ms, insert %.1f ms)\n",
                shown, median(collapses), median(expands), median(plainRemoves), median(plainInserts));
    std::printf("scroll one page: %.1f ms (median of 10; goal < 16 ms; floor: plain list %.1f ms)\n",
                median(scrolls), median(plainScrolls));
    std::printf("peak memory: %ld MiB (goal < 400 MiB; floor: %ld MiB before the tree was built)\n", peak,
                baseMiB);
    window.reset();
    plainWindow.reset();
    return 0;
}
