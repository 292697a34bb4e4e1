// The panel: split shares and splitters, tabbed and stacked current widgets, panel size bounds.
#include "docktestsupport.h"

#include "dockarea.h"
#include "dockarearesizehandler.h"
#include "dockcontainer.h"
#include "docktabbar.h"
#include "docktabbutton.h"
#include "dockwidget.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace {
// The panel text comes first, so a DockArea declared there precedes the widgets that go into it.
// Widgets are named w0, w1 and so on, the names the tests look up.
QString widgets(const QString &area, int count, const QString &panel = QString())
{
    QString body = panel;
    for (int i = 0; i < count; ++i)
        body += QStringLiteral("DockWidget { objectName: \"w%1\"; title: \"W%1\"; area: Dock.%2 }\n")
                    .arg(i)
                    .arg(area);
    return body;
}
} // namespace

// Each test builds its own Scene, so no panel state carries over. The expected numbers share a few
// sizes: a border of 1, a resize band and splitters of 8, a tab bar of 29 and a starting panel
// size of 120.
class TestDockArea : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DockTest::init(); }
    // Runs after each test function, so a stray or missing warning is charged to the test that
    // caused it.
    void cleanup() { DOCK_CHECK_WARNINGS(); }

    void splitSharesOnLeftPanel()
    {
        // Two widgets added one after the other to a Left panel at y 0 of height 400: the first
        // had the whole panel, so the shares are 2/3 and 1/3 of 392 (400 less one splitter).
        DockTest::Scene scene(widgets("Left", 2), QString(), 800, 400);
        DockArea *panel = scene.container()->dockArea(Dock::Left);
        DockWidget *a = scene.widget("w0");
        DockWidget *b = scene.widget("w1");
        QCOMPARE(panel->itemSizes().count(), 2);
        QVERIFY(qFuzzyCompare(panel->itemSizes().at(0), 2.0 / 3));
        QCOMPARE(panel->handles().count(), 1);
        QCOMPARE(a->y(), 0.0);
        QVERIFY(qAbs(a->height() - 261.333) < 0.001);
        // The splitter sits at the whole pixel 261, not 261.333, and the second widget starts 8
        // below it, at 269.
        QCOMPARE(b->y(), 269.0);
        QVERIFY(qAbs(b->height() - 130.667) < 0.001);
        QCOMPARE(panel->handles().first()->pos(), 261.0);
        QVERIFY(panel->handles().first()->isVisible());
        // Widgets span the usable width: the panel less its border and resize band.
        QCOMPARE(a->x(), 1.0);
        QCOMPARE(a->width(), 120.0 - 2 - 8);
    }

    void sharesAfterAddAndRemove()
    {
        DockTest::Scene scene(widgets("Left", 1), QString(), 800, 400);
        DockArea *panel = scene.container()->dockArea(Dock::Left);
        // Shares of 2/3 and 1/3: the first widget got the whole panel before the second came.
        DockWidget *second = scene.createWidget("title: \"second\"; area: Dock.Left");
        panel->addDockWidget(second);
        QCOMPARE(panel->itemSizes().count(), 2);
        QVERIFY(qFuzzyCompare(panel->itemSizes().at(0) + panel->itemSizes().at(1), 1.0));
        DockWidget *third = scene.createWidget("title: \"third\"; area: Dock.Left");
        panel->addDockWidget(third);
        QCOMPARE(panel->handles().count(), 2);
        // Taking out the middle widget must also drop one splitter, as there is one fewer splitter
        // than widgets, and leave the other two in order.
        panel->removeDockWidget(second);
        QCOMPARE(panel->handles().count(), 1);
        QCOMPARE(panel->dockWidgets(), (QList<DockWidget *>{scene.widget("w0"), third}));
        qreal sum = 0;
        for (qreal s : panel->itemSizes())
            sum += s;
        QVERIFY(qFuzzyCompare(sum, 1.0));
        // The last widget must still end at the panel's bottom, 400; the tolerance of 1 leaves
        // room for splitters on whole pixels.
        QVERIFY(qAbs(third->y() + third->height() - 400.0) < 1);
        // Removing a widget from the panel does not delete it, so the test frees both widgets it
        // created, while the scene is still alive.
        delete second;
        delete third;
    }

    void splitterDragSetsShares()
    {
        // From shares of 2/3 and 1/3 (splitter at 261) to halves (splitter at 196).
        DockTest::Scene scene(widgets("Left", 2), QString(), 800, 400);
        DockArea *panel = scene.container()->dockArea(Dock::Left);
        DockAreaResizeHandler *handle = panel->handles().first();
        // The press lands in the middle of the splitter, 4 into its thickness of 8. Moving up by
        // 65 takes it from 261 to 196, half of the 392 shared by the widgets, and the second
        // widget then starts at 196 + 8 = 204.
        const QPointF at = handle->mapToScene(QPointF(handle->width() / 2, 4));
        QTest::mousePress(scene.window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        QTest::mouseMove(scene.window(), (at - QPointF(0, 65)).toPoint());
        QTest::mouseRelease(scene.window(), Qt::LeftButton, Qt::NoModifier, (at - QPointF(0, 65)).toPoint());
        QCOMPARE(scene.widget("w0")->height(), 196.0);
        QCOMPARE(scene.widget("w1")->y(), 204.0);
        QCOMPARE(scene.widget("w1")->height(), 196.0);
        QCOMPARE(handle->pos(), 196.0);
        QVERIFY(qFuzzyCompare(panel->itemSizes().at(0), 0.5));
    }

    void splitterStopsAtThirty()
    {
        DockTest::Scene scene(widgets("Top", 2), QString(), 600, 400);
        DockArea *panel = scene.container()->dockArea(Dock::Top);
        DockAreaResizeHandler *handle = panel->handles().first();
        // In a Top panel the widgets sit side by side, so the splitter between them is a vertical
        // line and moves along x.
        QCOMPARE(handle->orientation(), Qt::Vertical);
        const qreal before = handle->pos();
        const QPointF at = handle->mapToScene(QPointF(4, 20));
        QTest::mousePress(scene.window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        // This move would put the splitter at exactly 30. It is ignored rather than clamped, so
        // the splitter stays where it was; the next move, to 31, is the first accepted one.
        QTest::mouseMove(scene.window(), (at - QPointF(before - 30, 0)).toPoint());
        QCOMPARE(handle->pos(), before);
        QTest::mouseMove(scene.window(), (at - QPointF(before - 31, 0)).toPoint());
        QCOMPARE(handle->pos(), 31.0);
        QCOMPARE(scene.widget("w0")->width(), 31.0);
        QTest::mouseRelease(scene.window(), Qt::LeftButton, Qt::NoModifier,
                            (at - QPointF(before - 31, 0)).toPoint());
    }

    void panelSizeBounds()
    {
        DockTest::Scene scene(widgets("Left", 1));
        DockArea *panel = scene.container()->dockArea(Dock::Left);
        QSignalSpy spy(panel, &DockArea::panelSizeChanged);
        panel->setPanelSize(500);
        QCOMPARE(panel->panelSize(), 400.0);
        // The signal carries the requested 500, although the size kept is 400.
        QCOMPARE(spy.takeFirst().first().toReal(), 500.0);
        panel->setPanelSize(120);
        // Raising the minimum above the current 120 widens the panel at once, with no new
        // setPanelSize() call.
        panel->setMinimumSize(150);
        QCOMPARE(panel->panelSize(), 150.0);
        panel->setMaximumSize(140);
        QCOMPARE(panel->panelSize(), 150.0); // never below the minimum
        // The Center panel begins where the Left panel ends, so it has to follow the size change.
        QCOMPARE(scene.container()->dockArea(Dock::Center)->x(), 150.0);
    }

    void bandDragResizesPanel()
    {
        DockTest::Scene scene(widgets("Right", 1));
        DockArea *panel = scene.container()->dockArea(Dock::Right);
        QCOMPARE(panel->x(), 880.0);
        // A Right panel has its resize band on its left edge, and 3 is inside that band. Dragging
        // left by 50 widens the panel from 120 to 170, which moves its x to 1000 - 170 = 830.
        const QPoint at(panel->x() + 3, 300);
        QTest::mousePress(scene.window(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseMove(scene.window(), at - QPoint(50, 0));
        QTest::mouseRelease(scene.window(), Qt::LeftButton, Qt::NoModifier, at - QPoint(50, 0));
        QCOMPARE(panel->panelSize(), 170.0);
        QCOMPARE(panel->x(), 830.0);
    }

    void tabbedCurrentWidget()
    {
        DockTest::Scene scene(
            widgets("Bottom", 3, "DockArea { area: Dock.Bottom; displayType: Dock.TabbedView }\n"));
        DockArea *panel = scene.container()->dockArea(Dock::Bottom);
        DockWidget *a = scene.widget("w0");
        DockWidget *b = scene.widget("w1");
        DockWidget *c = scene.widget("w2");
        // The widget added last becomes current, so three widgets give index 2.
        QCOMPARE(panel->currentIndex(), 2);
        QVERIFY(c->isActive() && c->isVisible() && !a->isVisible());
        QCOMPARE(a->visibility(), DockWidget::Hidden);
        QCOMPARE(c->visibility(), DockWidget::Openned);
        // A click on the first tab.
        DockTabBar *bar = panel->dockTabBar();
        QVERIFY(bar->isVisible());
        const QPointF tab0 = bar->tab(0)->mapToScene(QPointF(5, 10));
        QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, tab0.toPoint());
        QCOMPARE(panel->currentIndex(), 0);
        QVERIFY(a->isActive() && !c->isActive());
        QCOMPARE(bar->currentIndex(), 0);
        // Setting the index from code must move the active state just as the click did.
        panel->setCurrentIndex(1);
        QVERIFY(!a->isActive() && b->isActive());
        // Removing the current last widget makes the new last one current.
        panel->setCurrentIndex(2);
        panel->removeDockWidget(c);
        QCOMPARE(panel->currentIndex(), 1);
        QVERIFY(b->isActive() && b->isVisible());
        QCOMPARE(bar->count(), 2);
        // Widgets fill the usable area under the tab bar.
        QCOMPARE(b->y(), panel->y() + 8 + 1 + 29);
    }

    void emptyPanelCurrentIndex()
    {
        // Braces are needed: with parentheses the line would declare a function named scene.
        DockTest::Scene scene{QString()};
        DockArea *panel = scene.container()->dockArea(Dock::Left);
        QSignalSpy spy(panel, &DockArea::currentIndexChanged);
        // With no widgets even index 0 is out of range, so both calls must leave -1 in place and
        // emit nothing.
        panel->setCurrentIndex(0);
        panel->setCurrentIndex(3);
        QCOMPARE(panel->currentIndex(), -1);
        QCOMPARE(spy.count(), 0);
    }

    void handlesReturnWithSplitView()
    {
        DockTest::Scene scene(widgets("Left", 3));
        DockArea *panel = scene.container()->dockArea(Dock::Left);
        panel->setDisplayType(Dock::TabbedView);
        // polish() only schedules the layout for a later frame, hence the waiting checks. Seeing
        // the splitter hidden first proves the tabbed layout really ran before the switch back.
        panel->polish();
        QTRY_VERIFY(!panel->handles().first()->isVisible());
        panel->setDisplayType(Dock::SplitView);
        panel->polish();
        QTRY_VERIFY(panel->handles().at(0)->isVisible() && panel->handles().at(1)->isVisible());
        // Every widget shows again, not only the one that was the current tab.
        for (DockWidget *w : panel->dockWidgets())
            QVERIFY(w->isVisible());
    }

    void centerSplitPlacesNothing()
    {
        DockTest::Scene scene(
            widgets("Center", 2, "DockArea { area: Dock.Center; displayType: Dock.SplitView }\n"));
        DockArea *panel = scene.container()->dockArea(Dock::Center);
        QCOMPARE(panel->dockWidgets().count(), 2);
        QVERIFY(panel->handles().isEmpty());
        // In the Center panel split view creates no splitters and leaves the widgets at their
        // initial position.
        QCOMPARE(scene.widget("w0")->position(), QPointF(0, 0));
    }

    void tabPositions_data()
    {
        QTest::addColumn<int>("edge");
        QTest::addColumn<qreal>("rotation");
        QTest::addColumn<QRectF>("usable");
        // A 300 x 200 Center panel (no resize band): usable starts as (1, 1, 298, 198).
        QTest::newRow("top") << int(Qt::TopEdge) << 0.0 << QRectF(1, 30, 298, 169);
        // The tab bar takes 29 from the side it sits on: at the bottom the height is 198 - 29 =
        // 169 and the origin stays; at the left x becomes 1 + 29 = 30 and the width 298 - 29 =
        // 269.
        QTest::newRow("bottom") << int(Qt::BottomEdge) << 0.0 << QRectF(1, 1, 298, 169);
        QTest::newRow("left") << int(Qt::LeftEdge) << -90.0 << QRectF(30, 1, 269, 198);
        QTest::newRow("right") << int(Qt::RightEdge) << 90.0 << QRectF(1, 1, 269, 198);
    }

    void tabPositions()
    {
        QFETCH(int, edge);
        DockTest::Scene scene(widgets("Center", 1), QString(), 300, 200);
        DockArea *panel = scene.container()->dockArea(Dock::Center);
        // No events are processed before the checks, so the setter itself has to update rotation
        // and usable area.
        panel->setTabPosition(Qt::Edge(edge));
        QTEST(panel->tabBar()->rotation(), "rotation");
        QTEST(panel->usableArea(), "usable");
    }
};

// Creates the application object that the windows need before the tests run. The moc include has
// to follow because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestDockArea)
#include "tst_dockarea.moc"
