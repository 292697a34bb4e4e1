// The container: panel rectangles, corner owners, adding and removing widgets, drags between
// the panels, and widgets destroyed while docked.
#include "docktestsupport.h"

#include "dockarea.h"
#include "dockcontainer.h"
#include "dockmoveguide.h"
#include "dockwidget.h"
#include "dockwindow.h"

#include <QCursor>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace {
// Four panes, one per side, and one in the centre.
QString fiveWidgets()
{
    // The sizes are chosen so that the centre is easy to work out in the 1000 x 800 scene: 1000 -
    // 200 - 150 = 650 wide and 800 - 100 - 120 = 580 high. Object names are what scene.widget()
    // looks up; the one-letter titles turn up in warnings, as in panelDestroyed().
    return QStringLiteral("DockArea { area: Dock.Left; panelSize: 200.7 }\n"
                          "DockArea { area: Dock.Top; panelSize: 100 }\n"
                          "DockArea { area: Dock.Right; panelSize: 150 }\n"
                          "DockArea { area: Dock.Bottom; panelSize: 120 }\n"
                          "DockWidget { objectName: \"left\"; title: \"L\"; area: Dock.Left }\n"
                          "DockWidget { objectName: \"top\"; title: \"T\"; area: Dock.Top }\n"
                          "DockWidget { objectName: \"right\"; title: \"R\"; area: Dock.Right }\n"
                          "DockWidget { objectName: \"bottom\"; title: \"B\"; area: Dock.Bottom }\n"
                          "DockWidget { objectName: \"center\"; title: \"C\"; area: Dock.Center }\n");
}

// Gives the geometry the panel item really has after layout, while DockContainer::panelRect() also
// answers with a strip for a side that is empty or gone. The panel must exist, because its pointer
// is used unchecked.
QRectF rectOf(DockContainer *c, Dock::Area area)
{
    DockArea *panel = c->dockArea(area);
    return QRectF(panel->position(), panel->size());
}
} // namespace

// Each test builds its own Scene as a local, so no layout carries over from one test or data row
// to the next.
class TestDockContainer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DockTest::init(); }
    // QtTest calls this after each test function and each data row. The Scene of that test is out
    // of scope by then, so messages from its teardown have come out before the check.
    void cleanup() { DOCK_CHECK_WARNINGS(); }

    void defaultPanels()
    {
        // The braces matter: with round brackets this line would declare a function named scene
        // instead of making an object.
        DockTest::Scene scene{QString()};
        DockContainer *c = scene.container();
        QVERIFY(c);
        const QList<Dock::Area> areas{Dock::Left, Dock::Right, Dock::Top, Dock::Bottom, Dock::Center};
        // Paired by index with the areas above, so the two lists must keep the same order and
        // length. The centre has its tabs on top, like the bottom panel; the side panels have them
        // on their outer edge.
        const QList<Qt::Edge> edges{Qt::LeftEdge, Qt::RightEdge, Qt::TopEdge, Qt::BottomEdge, Qt::TopEdge};
        for (int i = 0; i < areas.count(); ++i) {
            DockArea *panel = c->dockArea(areas.at(i));
            QVERIFY(panel);
            QCOMPARE(panel->area(), areas.at(i));
            QCOMPARE(panel->panelSize(), 120.0);
            QCOMPARE(panel->tabPosition(), edges.at(i));
            QCOMPARE(panel->displayType(), areas.at(i) == Dock::Center ? Dock::TabbedView : Dock::SplitView);
            // Panels made in C++ are completed too: each has its tab bar.
            QVERIFY(panel->dockTabBar());
            // The tab bar exists for split panels too but is hidden there; of the five defaults
            // only the tabbed centre shows it.
            QCOMPARE(panel->tabBar()->isVisible(), areas.at(i) == Dock::Center);
        }
        // Nothing docked: the centre takes everything.
        QCOMPARE(rectOf(c, Dock::Center), QRectF(0, 0, 1000, 800));
        // panelSize is still 120 here, as checked in the loop, yet an empty side is laid out with
        // no width.
        QCOMPARE(rectOf(c, Dock::Left).width(), 0.0);
    }

    void panelRects_data()
    {
        // The owners travel as int and are cast back to Qt::Edge in panelRects(). Each says which
        // of the two panels meeting in a corner reaches into it.
        QTest::addColumn<int>("topLeft");
        QTest::addColumn<int>("topRight");
        QTest::addColumn<int>("bottomLeft");
        QTest::addColumn<int>("bottomRight");
        QTest::addColumn<QRectF>("left");
        QTest::addColumn<QRectF>("top");
        QTest::addColumn<QRectF>("right");
        QTest::addColumn<QRectF>("bottom");
        // 1000 x 800, Left 200.7 (counts as 200), Top 100, Right 150, Bottom 120:
        // the centre is (200, 100, 650, 580) in every case.
        QTest::newRow("sides own the corners")
            << int(Qt::LeftEdge) << int(Qt::RightEdge) << int(Qt::LeftEdge) << int(Qt::RightEdge)
            << QRectF(0, 0, 200, 800) << QRectF(200, 0, 650, 100) << QRectF(850, 0, 150, 800)
            << QRectF(200, 680, 650, 120);
        // The side panels give up both corners, so their height is 800 - 100 - 120 = 580, and the
        // top and bottom panels span the full 1000.
        QTest::newRow("top and bottom own the corners")
            << int(Qt::TopEdge) << int(Qt::TopEdge) << int(Qt::BottomEdge) << int(Qt::BottomEdge)
            << QRectF(0, 100, 200, 580) << QRectF(0, 0, 1000, 100) << QRectF(850, 100, 150, 580)
            << QRectF(0, 680, 1000, 120);
        // Each panel owns one corner. Left starts under Top and runs to the floor (800 - 100 =
        // 700), Top stops at Right (1000 - 150 = 850), Right stops at Bottom (800 - 120 = 680) and
        // Bottom starts after Left (1000 - 200 = 800).
        QTest::newRow("pinwheel") << int(Qt::TopEdge) << int(Qt::RightEdge) << int(Qt::LeftEdge)
                                  << int(Qt::BottomEdge) << QRectF(0, 100, 200, 700) << QRectF(0, 0, 850, 100)
                                  << QRectF(850, 0, 150, 680) << QRectF(200, 680, 800, 120);
        // The same idea turned the other way round: Left now stops above Bottom (800 - 120 = 680),
        // and Right starts below Top (800 - 100 = 700).
        QTest::newRow("other pinwheel")
            << int(Qt::LeftEdge) << int(Qt::TopEdge) << int(Qt::BottomEdge) << int(Qt::RightEdge)
            << QRectF(0, 0, 200, 680) << QRectF(200, 0, 800, 100) << QRectF(850, 100, 150, 700)
            << QRectF(0, 680, 850, 120);
    }

    void panelRects()
    {
        QFETCH(int, topLeft);
        QFETCH(int, topRight);
        QFETCH(int, bottomLeft);
        QFETCH(int, bottomRight);
        DockTest::Scene scene(fiveWidgets());
        DockContainer *c = scene.container();
        c->setTopLeftOwner(Qt::Edge(topLeft));
        c->setTopRightOwner(Qt::Edge(topRight));
        c->setBottomLeftOwner(Qt::Edge(bottomLeft));
        c->setBottomRightOwner(Qt::Edge(bottomRight));
        // Corner owners only share out the corners between the outer panels, so the centre is
        // compared with a constant instead of a data column.
        QCOMPARE(rectOf(c, Dock::Center), QRectF(200, 100, 650, 580));
        QTEST(rectOf(c, Dock::Left), "left");
        QTEST(rectOf(c, Dock::Top), "top");
        QTEST(rectOf(c, Dock::Right), "right");
        QTEST(rectOf(c, Dock::Bottom), "bottom");
        // A resize lays the panels out again.
        scene.window()->resize(1200, 800);
        // The window system may deliver the new size later, so the check is retried. Only the
        // centre grows: 1200 - 200 - 150 = 850.
        QTRY_COMPARE(rectOf(c, Dock::Center).width(), 850.0);
    }

    void emptySideTakesNoRoom()
    {
        DockTest::Scene scene(
            QStringLiteral("DockWidget { objectName: \"c\"; title: \"C\"; area: Dock.Center }\n"
                           "DockWidget { objectName: \"l\"; title: \"L\"; area: Dock.Left }\n"));
        DockContainer *c = scene.container();
        // Left has no DockArea in the QML, so it gets the default 120 and the centre keeps 1000 -
        // 120 = 880.
        QCOMPARE(rectOf(c, Dock::Center), QRectF(120, 0, 880, 800));
        // For an empty side panelRect() gives a strip 50 wide along that edge, though the panel
        // item itself takes no room. The length is one less than the container's: 799 for 800, and
        // 999 for 1000 below.
        QCOMPARE(c->panelRect(Dock::Right), QRectF(950, 0, 50, 799));
        QCOMPARE(c->panelRect(Dock::Top), QRectF(0, 0, 999, 50));
        // With a widget docked, panelRect() and the item's geometry agree.
        QCOMPARE(c->panelRect(Dock::Left), rectOf(c, Dock::Left));
        // Closing the only left pane gives its room back to the centre.
        DockWidget *l = scene.widget(QStringLiteral("l"));
        // Taking a widget out empties its panel but does not end its membership of the container,
        // unlike deleting it in widgetDestroyedWhileDocked().
        c->removeDockWidget(l);
        QCOMPARE(rectOf(c, Dock::Center), QRectF(0, 0, 1000, 800));
        // ... while it is still listed (the main window may reopen it).
        QVERIFY(c->dockWidgets().contains(l));
    }

    void cornerOwnerRejected_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<int>("edge");
        // Each row names an edge that does not touch the corner, such as the bottom edge for the
        // top left one; only the two edges that meet there are accepted.
        QTest::newRow("topLeft bottom") << "topLeftOwner" << int(Qt::BottomEdge);
        QTest::newRow("topRight left") << "topRightOwner" << int(Qt::LeftEdge);
        QTest::newRow("bottomLeft right") << "bottomLeftOwner" << int(Qt::RightEdge);
        QTest::newRow("bottomRight top") << "bottomRightOwner" << int(Qt::TopEdge);
    }

    void cornerOwnerRejected()
    {
        QFETCH(QString, setter);
        QFETCH(int, edge);
        DockTest::Scene scene(fiveWidgets());
        DockContainer *c = scene.container();
        const QVariant before = c->property(qPrintable(setter));
        const QRectF left = rectOf(c, Dock::Left);
        // The message must name the property and the refused edge by its enum key, for example
        // "BottomEdge".
        DockTest::expectWarning(QRegularExpression("^Invalid value for " + setter + ": \\w+Edge$"));
        // setProperty() returns true because the property exists and the type fits. The refusal
        // happens inside the setter, so it shows only in the warning and in the unchanged value
        // and layout below.
        QVERIFY(c->setProperty(qPrintable(setter), QVariant::fromValue(Qt::Edge(edge))));
        QCOMPARE(c->property(qPrintable(setter)), before);
        QCOMPARE(rectOf(c, Dock::Left), left);
    }

    void widgetDestroyedWhileDocked()
    {
        DockTest::Scene scene(fiveWidgets());
        DockContainer *c = scene.container();
        DockWidget *left = scene.widget(QStringLiteral("left"));
        DockArea *panel = c->dockArea(Dock::Left);
        // The spy is made after the scene is complete, so the adds during loading are not counted
        // and the delete must give exactly one signal.
        QSignalSpy spy(c, &DockContainer::dockWidgetsChanged);
        delete left;
        QCOMPARE(spy.count(), 1);
        QCOMPARE(c->dockWidgets().count(), 4);
        // The container's list and the panel's list are separate, so both have to drop the widget
        // when it is destroyed.
        QVERIFY(panel->dockWidgets().isEmpty());
        // The left side is empty now: the centre takes its room.
        QCOMPARE(rectOf(c, Dock::Center).left(), 0.0);

        // Taken out first, then released (what the main window does with closed panes).
        DockWidget *right = scene.widget(QStringLiteral("right"));
        c->removeDockWidget(right);
        delete right;
        QCOMPARE(c->dockWidgets().count(), 3);
        // Storing and then dragging use the lists again after both deletes, which would bring out
        // a pointer left behind by either way of going.
        c->storeSettings();
        QVERIFY(DockTest::dragTo(scene.window(), scene.widget(QStringLiteral("top")), Dock::Bottom));
        QCOMPARE(scene.widget(QStringLiteral("top"))->dockArea(), c->dockArea(Dock::Bottom));
    }

    void widgetDestroyedDuringDrag()
    {
        DockTest::Scene scene(fiveWidgets());
        DockContainer *c = scene.container();
        DockWidget *w = scene.widget(QStringLiteral("top"));
        // This cast neither checks the type nor adjusts the pointer, so it holds only while the
        // class of the header has QQuickItem as its first base.
        QQuickItem *handle = reinterpret_cast<QQuickItem *>(w->header());
        const QPoint start = handle->mapToScene(QPointF(10, 10)).toPoint();
        QTest::mousePress(scene.window(), Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(scene.window(), start + QPoint(4, 4));
        // A move of 4 pixels each way with the button down is enough to bring up the guide. The
        // drag is thus really under way when the widget goes.
        QVERIFY(c->moveGuide()->guideWindow()->isVisible());
        delete w;
        // The destruction itself has to end the drag and hide the guide; no mouse event has come
        // in between.
        QVERIFY(!c->moveGuide()->guideWindow()->isVisible());
        // The user still holds the button, so a move and a release follow for a widget that no
        // longer exists. They must change nothing: the other four stay listed.
        QTest::mouseMove(scene.window(), start + QPoint(40, 40));
        QTest::mouseRelease(scene.window(), Qt::LeftButton, Qt::NoModifier, start + QPoint(40, 40));
        QCOMPARE(c->dockWidgets().count(), 4);
        QVERIFY(c->dockArea(Dock::Top)->dockWidgets().isEmpty());
    }

    void panelDestroyed()
    {
        DockTest::Scene scene(fiveWidgets());
        DockContainer *c = scene.container();
        DockWidget *left = scene.widget(QStringLiteral("left"));
        // Both sides have to forget the panel: the container returns null for it and the widget no
        // longer names it. The widget itself lives on, since its parent item is the container.
        delete c->dockArea(Dock::Left);
        QVERIFY(!c->dockArea(Dock::Left));
        QVERIFY(!left->dockArea());
        // Laying out again must cope with a side that is null, and gives its room to the centre as
        // for an empty side.
        c->reorderDockAreas();
        QCOMPARE(rectOf(c, Dock::Center).left(), 0.0);
        // The strip for a missing panel is the same as for an empty one: 50 wide and 799 high.
        QCOMPARE(c->panelRect(Dock::Left), QRectF(0, 0, 50, 799));
        // A widget that names the missing side is refused with a warning, not lost in a crash.
        DockTest::expectWarning(QRegularExpression("^dock has no area L$"));
        // The widget still has Dock.Left as its area, so opening it asks for the panel that was
        // deleted; "L" in the warning is its title.
        left->open();
    }

    void stackedPanelKeepsItsWidgets()
    {
        DockTest::Scene scene(
            QStringLiteral("DockArea { area: Dock.Left; displayType: Dock.StackedView }\n"
                           "DockWidget { objectName: \"a\"; title: \"A\"; area: Dock.Left }\n"
                           "DockWidget { objectName: \"b\"; title: \"B\"; area: Dock.Left }\n"));
        DockArea *panel = scene.container()->dockArea(Dock::Left);
        QCOMPARE(panel->dockWidgets().count(), 2);
        // Setting 0 and then 1 makes at least one real switch, whichever index the panel starts
        // with.
        panel->setCurrentIndex(0);
        panel->setCurrentIndex(1);
        QCOMPARE(panel->dockWidgets().count(), 2);
        // In a stack the page that is not current is hidden but still belongs to the panel.
        // Compare hiddenSplitWidgetLeavesPanel(), where hiding takes a widget out.
        QVERIFY(!scene.widget(QStringLiteral("a"))->isVisible());
        QVERIFY(scene.widget(QStringLiteral("b"))->isVisible());
    }

    void hiddenSplitWidgetLeavesPanel()
    {
        DockTest::Scene scene(
            QStringLiteral("DockWidget { objectName: \"a\"; title: \"A\"; area: Dock.Left }\n"
                           "DockWidget { objectName: \"b\"; title: \"B\"; area: Dock.Left }\n"));
        DockArea *panel = scene.container()->dockArea(Dock::Left);
        DockWidget *a = scene.widget(QStringLiteral("a"));
        // In a split panel a hidden widget gives up its place in the list, and showing it again
        // puts it back without a call to addDockWidget().
        a->setVisible(false);
        QCOMPARE(panel->dockWidgets().count(), 1);
        a->setVisible(true);
        QCOMPARE(panel->dockWidgets().count(), 2);
    }

    void addWithoutPanelWarns_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<bool>("warns");
        QTest::addColumn<int>("panelArea");
        QTest::newRow("no area goes to the centre") << int(Dock::NoArea) << false << int(Dock::Center);
        QTest::newRow("right") << int(Dock::Right) << false << int(Dock::Right);
        // A panelArea of 0 means that no panel is expected; the test uses it as a flag.
        QTest::newRow("float") << int(Dock::Float) << true << 0;
    }

    void addWithoutPanelWarns()
    {
        QFETCH(int, area);
        QFETCH(bool, warns);
        QFETCH(int, panelArea);
        DockTest::Scene scene{QString()};
        DockWidget *w = scene.createWidget(QStringLiteral("title: \"Extra\"; area: %1").arg(area));
        QVERIFY(w);
        if (warns)
            DockTest::expectWarning(QRegularExpression("^dock has no area Extra$"));
        scene.container()->addDockWidget(w);
        // Even a widget that no panel takes becomes a child of the container.
        QCOMPARE(w->parentItem(), scene.container());
        if (panelArea)
            QCOMPARE(w->dockArea(), scene.container()->dockArea(Dock::Area(panelArea)));
        else
            QVERIFY(!w->dockArea());
        // Two layers: docked widgets have z 200, and floating ones 300, which puts them above.
        QCOMPARE(w->z(), area == Dock::Float ? 300.0 : 200.0);
        // Deleting must also clear the list when the widget never had a panel, as in the float
        // row.
        delete w;
        QVERIFY(scene.container()->dockWidgets().isEmpty());
    }

    void openAndClose()
    {
        DockTest::Scene scene(
            QStringLiteral("DockArea { area: Dock.Bottom; displayType: Dock.TabbedView }\n"
                           "DockWidget { objectName: \"a\"; title: \"A\"; area: Dock.Bottom }\n"
                           "DockWidget { objectName: \"b\"; title: \"B\"; area: Dock.Bottom }\n"));
        DockArea *panel = scene.container()->dockArea(Dock::Bottom);
        DockWidget *b = scene.widget(QStringLiteral("b"));
        // Closing takes the widget out of the panel and out of the item tree, so its parent item
        // is null until it is opened again.
        b->close();
        QCOMPARE(panel->dockWidgets().count(), 1);
        QVERIFY(!b->parentItem());
        // open() takes no area; the widget returns to the bottom because it keeps its area while
        // closed.
        b->open();
        QCOMPARE(panel->dockWidgets().count(), 2);
        QCOMPARE(b->parentItem(), scene.container());
        QVERIFY(b->isVisible());
    }

    void dragBetweenSides_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("to");
        const QList<QPair<QString, int>> sides{{"left", Dock::Left},
                                               {"top", Dock::Top},
                                               {"right", Dock::Right},
                                               {"bottom", Dock::Bottom},
                                               {"center", Dock::Center}};
        // Five sides times four other sides gives 20 rows. The target is a number in the row name,
        // so that each name is unique.
        for (const auto &from : sides)
            for (const auto &to : sides)
                if (from.second != to.second)
                    QTest::newRow(qPrintable(from.first + " to " + QString::number(to.second)))
                        << from.first << to.second;
    }

    void dragBetweenSides()
    {
        QFETCH(QString, from);
        QFETCH(int, to);
        DockTest::Scene scene(fiveWidgets());
        DockContainer *c = scene.container();
        DockWidget *w = scene.widget(from);
        QVERIFY(DockTest::dragTo(scene.window(), w, to));
        QCOMPARE(int(w->area()), to);
        QCOMPARE(w->dockArea(), c->dockArea(Dock::Area(to)));
        QVERIFY(!c->moveGuide()->guideWindow()->isVisible());
        // All widgets are checked, not just the dragged one, because a drop lays out other panels
        // as well. Each must sit once in exactly one panel: a count of 0 means lost, 2 means
        // listed twice.
        for (DockWidget *each : c->dockWidgets()) {
            QVERIFY(each->dockArea());
            QCOMPARE(each->z(), 200.0);
            int places = 0;
            for (Dock::Area a : {Dock::Left, Dock::Top, Dock::Right, Dock::Bottom, Dock::Center})
                places += c->dockArea(a)->dockWidgets().count(each);
            QCOMPARE(places, 1);
        }
    }

    void manyDragsKeepTheLayer()
    {
        DockTest::Scene scene(fiveWidgets());
        DockContainer *c = scene.container();
        DockWidget *w = scene.widget(QStringLiteral("left"));
        // The widget starts on the left, so even rounds go right and odd rounds go left, and each
        // drag really changes sides. Were z to creep up by even 1 per drag, 300 rounds would show
        // it plainly.
        for (int i = 0; i < 300; ++i)
            QVERIFY(DockTest::dragTo(scene.window(), w, i % 2 ? Dock::Left : Dock::Right));
        for (DockWidget *each : c->dockWidgets())
            QCOMPARE(each->z(), 200.0);
        // Panels stay under their widgets and tab bars over them.
        QVERIFY(c->dockArea(Dock::Right)->z() < 200);
    }

    void dropOutsideEveryButtonDetaches()
    {
        DockTest::Scene scene(fiveWidgets());
        DockContainer *c = scene.container();
        DockWidget *w = scene.widget(QStringLiteral("bottom"));
        // The point is at the left edge, half way down the 800 high window. dragTo() gets it in
        // screen coordinates, hence mapToGlobal().
        const QPoint nowhere = scene.window()->mapToGlobal(QPoint(5, 400));
        QVERIFY(DockTest::dragTo(scene.window(), w, Dock::NoArea, nowhere));
        // The drop does not send the widget back to the bottom panel: it becomes detached, names
        // no panel and shows in a window of its own.
        QCOMPARE(w->area(), Dock::Detached);
        QVERIFY(!w->dockArea());
        QVERIFY(c->dockArea(Dock::Bottom)->dockWidgets().isEmpty());
        QVERIFY(w->dockWindow() && w->dockWindow()->isVisible());
        // Dragged back from its window into the left panel.
        QVERIFY(QTest::qWaitForWindowExposed(w->dockWindow()));
        // The header now lives in the widget's own window, so the mouse events must go there and
        // not to the scene's window. That is why the exposure is awaited first.
        QVERIFY(DockTest::dragTo(w->dockWindow(), w, Dock::Left));
        QCOMPARE(w->dockArea(), c->dockArea(Dock::Left));
        QCOMPARE(w->parentItem(), c);
        // After docking again the window is kept and hidden, so dockWindow() is still not null.
        QVERIFY(!w->dockWindow()->isVisible());
    }

    void dragWithoutPositionReturns()
    {
        DockTest::Scene scene(fiveWidgets());
        DockContainer *c = scene.container();
        DockWidget *w = scene.widget(QStringLiteral("right"));
        QQuickItem *handle = reinterpret_cast<QQuickItem *>(w->header());
        const QPoint start = handle->mapToScene(QPointF(10, 10)).toPoint();
        QTest::mousePress(scene.window(), Qt::LeftButton, Qt::NoModifier, start);
        // The pointer moves 3 pixels each way and is let go at once. The widget must end in the
        // panel it came from and on the docked layer, not detached as after a long drag to
        // nowhere.
        QTest::mouseMove(scene.window(), start + QPoint(3, 3));
        QTest::mouseRelease(scene.window(), Qt::LeftButton, Qt::NoModifier, start + QPoint(3, 3));
        QCOMPARE(w->dockArea(), c->dockArea(Dock::Right));
        QCOMPARE(w->z(), 200.0);
    }

    void bareHeaderPressDetachesNothing()
    {
        DockTest::Scene scene(fiveWidgets());
        DockWidget *w = scene.widget(QStringLiteral("top"));
        QQuickItem *handle = reinterpret_cast<QQuickItem *>(w->header());
        const QPoint start = handle->mapToScene(QPointF(10, 10)).toPoint();
        // A click is a press and a release at one point with no move between them, so neither the
        // area nor the panel may change.
        QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, start);
        QCOMPARE(w->area(), Dock::Top);
        QCOMPARE(w->dockArea(), scene.container()->dockArea(Dock::Top));
    }
};

// Makes the main() that runs the private slots. The class is declared in a .cpp file, so the moc
// output has to be included below it.
QTEST_MAIN(TestDockContainer)
#include "tst_dockcontainer.moc"
