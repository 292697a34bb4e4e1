// A container with 5 panels and 30 panes: the time of a relayout (a window resize) and of a full
// repaint of a frame in software rendering, beside a floor measured in the same run: the same
// number of plain items given their rectangles directly, and a frame of plain rectangles.
// Goals: relayout under 2 ms, frame under 5 ms. Frames are timed one by one and the median is
// printed (other processes on the machine make single frames slow; the mean follows them).
#include "dockarea.h"
#include "dockcontainer.h"
#include "dockplugin.h"
#include "dockwidget.h"
#include "style/abstractstyle.h"
#include "style/vsdarkstyle.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRounds = 200;
constexpr int kFrames = 50;

double elapsedMs(const QElapsedTimer &t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// The median time of `frames` runs of `frame` (given the run's index), in ms.
double medianMs(int frames, const std::function<void(int)> &frame)
{
    std::vector<double> times;
    QElapsedTimer t;
    for (int i = 0; i < frames; ++i) {
        t.start();
        frame(i);
        times.push_back(elapsedMs(t));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void report(const char *what, double ms, double floorMs, double goalMs)
{
    std::printf("%-34s %8.3f ms   floor %8.3f ms   x%6.2f   goal < %.0f ms  %s\n", what, ms, floorMs,
                floorMs > 0 ? ms / floorMs : 0.0, goalMs, ms < goalMs ? "ok" : "OVER GOAL");
}

QString dockPage()
{
    QString qml = QStringLiteral(
        "import QtQuick 2.15\nimport QtQuick.Window 2.15\nimport Ovik.Dock 1.0\n"
        "Window { width: 1600; height: 1000; visible: true\n"
        "DockContainer { objectName: \"container\"; anchors.fill: parent; enableStateStoring: false\n"
        "DockArea { area: Dock.Center; displayType: Dock.TabbedView }\n"
        "DockArea { area: Dock.Left; panelSize: 300 }\n"
        "DockArea { area: Dock.Right; panelSize: 300; displayType: Dock.TabbedView }\n"
        "DockArea { area: Dock.Top; panelSize: 150 }\n"
        "DockArea { area: Dock.Bottom; panelSize: 200; displayType: Dock.TabbedView }\n");
    const char *areas[] = {"Left", "Right", "Top", "Bottom", "Center"};
    // ZEMRA_BENCH_PANES changes the number of panes (to see what each costs).
    const int panes = qEnvironmentVariableIsSet("ZEMRA_BENCH_PANES")
                          ? qEnvironmentVariableIntValue("ZEMRA_BENCH_PANES")
                          : 30;
    for (int i = 0; i < panes; ++i)
        qml += QStringLiteral("DockWidget { title: \"Pane %1\"; area: Dock.%2\n"
                              "  contentItem: Rectangle { color: \"#252526\" } }\n")
                   .arg(i)
                   .arg(QLatin1String(areas[i % 5]));
    qml += QStringLiteral("}\n}\n");
    return qml;
}

QString plainPage()
{
    QString qml = QStringLiteral("import QtQuick 2.15\nimport QtQuick.Window 2.15\n"
                                 "Window { width: 1600; height: 1000; visible: true\n"
                                 "Item { objectName: \"root\"; anchors.fill: parent\n");
    for (int i = 0; i < 35; ++i)
        qml += QStringLiteral("Rectangle { color: \"#252526\"; border.color: \"#595E63\" }\n");
    qml += QStringLiteral("}\n}\n");
    return qml;
}

QObject *create(QQmlEngine &engine, const QString &qml)
{
    QQmlComponent component(&engine);
    component.setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/bench/page.qml")));
    QObject *object = component.create();
    if (!object)
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    return object;
}

void repaintAll(QQuickItem *root)
{
    for (QQuickItem *child : root->childItems()) {
        if (auto *painted = qobject_cast<QQuickPaintedItem *>(child))
            painted->update();
        repaintAll(child);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Frames are rendered only where windows can be grabbed (a virtual X server will do):
    //   xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb build/bin/bench_dock
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    DockPlugin::registerDockPlugin();
    AbstractStyle::setStyle(new VSDarkStyle(nullptr), true);
    QQmlEngine engine;

    QScopedPointer<QObject> dockWindow(create(engine, dockPage()));
    QScopedPointer<QObject> plainWindow(create(engine, plainPage()));
    auto *dock = qobject_cast<QQuickWindow *>(dockWindow.data());
    auto *plain = qobject_cast<QQuickWindow *>(plainWindow.data());
    if (!dock || !plain)
        return 1;
    auto *container = dock->findChild<DockContainer *>(QStringLiteral("container"));
    QQuickItem *plainRoot = plain->findChild<QQuickItem *>(QStringLiteral("root"));
    app.processEvents();
    std::printf("container: %d panes in 5 panels, %.0f x %.0f\n", container->dockWidgets().count(),
                container->width(), container->height());

    // Relayout: the container resized, every panel and pane placed again.
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kRounds; ++i)
        dock->contentItem()->setSize(QSizeF(1600 - (i % 2) * 37, 1000 - (i % 2) * 23));
    const double relayout = elapsedMs(t) / kRounds;

    // Floor: the same number of items (5 panels + 30 panes) given precomputed rectangles.
    const QList<QQuickItem *> items = plainRoot->childItems();
    t.restart();
    for (int i = 0; i < kRounds; ++i) {
        const qreal shrink = (i % 2) * 37;
        for (int k = 0; k < items.count(); ++k) {
            items.at(k)->setPosition(QPointF((k % 7) * 200 - shrink, (k / 7) * 180));
            items.at(k)->setSize(QSizeF(190 - shrink, 170));
        }
    }
    const double relayoutFloor = elapsedMs(t) / kRounds;
    report("relayout (window resize)", relayout, relayoutFloor, 2);

    // A frame after a window resize: every panel and pane changes size, the items whose
    // drawing depends on their size paint again, and the whole scene renders in software.
    dock->grabWindow();
    const double frame = medianMs(kFrames, [&](int i) {
        dock->contentItem()->setSize(QSizeF(1600 - (i % 2) * 37, 1000 - (i % 2) * 23));
        dock->grabWindow();
    });
    const double frameAll = medianMs(kFrames, [&](int) {
        repaintAll(dock->contentItem());
        dock->grabWindow();
    });
    plain->grabWindow();
    const double frameFloor = medianMs(kFrames, [&](int i) {
        const qreal shrink = (i % 2) * 37;
        for (int k = 0; k < items.count(); ++k)
            items.at(k)->setSize(QSizeF(190 - shrink, 170));
        plain->grabWindow();
    });
    report("frame after a resize", frame, frameFloor, 5);
    report("frame, every item repainted", frameAll, frameFloor, 5);

    // The painting alone: every dock item's paint() into one image.
    QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    QList<QQuickPaintedItem *> painted = container->findChildren<QQuickPaintedItem *>();
    painted.prepend(container);
    t.restart();
    for (int i = 0; i < kFrames; ++i) {
        QPainter painter(&image);
        for (QQuickPaintedItem *item : painted) {
            if (!item->isVisible())
                continue;
            painter.save();
            painter.translate(item->mapToScene(QPointF(0, 0)));
            painter.setClipRect(QRectF(0, 0, item->width(), item->height()));
            item->paint(&painter);
            painter.restore();
        }
    }
    const double paintCalls = elapsedMs(t) / kFrames;
    t.restart();
    for (int i = 0; i < kFrames; ++i) {
        QPainter painter(&image);
        for (QQuickItem *item : items)
            painter.fillRect(QRectF(item->position(), item->size()), QColor("#252526"));
    }
    const double paintFloor = elapsedMs(t) / kFrames;
    report("paint() of every dock item", paintCalls, paintFloor, 5);
    return 0;
}
