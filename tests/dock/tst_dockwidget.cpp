// The widget and its header: title, close callback, title bar replacement, pin, edge resize.
#include "docktestsupport.h"

#include "dockarea.h"
#include "dockcontainer.h"
#include "docktabbar.h"
#include "docktabbutton.h"
#include "dockwidget.h"
#include "dockwidgetheader.h"
#include "dockwidgetheaderbutton.h"
#include "dockwindow.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

// Drives DockWidget through small QML scenes and checks how its header, its title bar and the
// panel around it respond. Each test builds its own DockTest::Scene, looks widgets up by
// objectName or makes them with createWidget, acts through setters or simulated mouse events, and
// compares the resulting state. The class keeps no fields, so no widget passes from one test to
// the next. The warning check in cleanup runs after each test function and each data row. Mouse
// positions are window coordinates and therefore depend on the layout of the scene.
class TestDockWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DockTest::init(); }
    void cleanup() { DOCK_CHECK_WARNINGS(); }

    void headerShowsTitleAndLaysOutContent()
    {
        DockTest::Scene scene(
            QStringLiteral("DockWidget { objectName: \"w\"; title: \"Logs\"; area: Dock.Left\n"
                           "  contentItem: Rectangle { objectName: \"content\" } }\n"));
        DockWidget *w = scene.widget("w");
        QVERIFY(w->header());
        QCOMPARE(w->header()->title(), QStringLiteral("Logs"));
        QCOMPARE(w->titleBar(), w->header());
        QQuickItem *content = w->contentItem();
        QCOMPARE(content->parentItem(), w);
        // Padding 3 in a split panel, header 20 high.
        QCOMPARE(content->position(), QPointF(3, 23));
        // Both sides take 3 of padding, so the width loses 6; the height also loses the header: 3
        // + 20 + 3 = 26.
        QCOMPARE(content->width(), w->width() - 6);
        QCOMPARE(content->height(), w->height() - 26);
        QCOMPARE(w->header()->closeButton()->x(), w->header()->width() - 20);
        // Hiding the header gives its 20 pixels back to the content, from y 23 to y 3, without
        // waiting for an event. A title set while it is hidden must still reach it.
        w->setShowHeader(false);
        QCOMPARE(content->position(), QPointF(3, 3));
        w->setTitle("Log pane");
        QCOMPARE(w->header()->title(), QStringLiteral("Log pane"));
    }

    void closeEvent_data()
    {
        QTest::addColumn<QString>("callback");
        QTest::addColumn<bool>("closes");
        QTest::newRow("none") << QString() << true;
        QTest::newRow("true") << "function() { return true }" << true;
        QTest::newRow("false") << "function() { return false }" << false;
        // 1 is truthy in JavaScript, yet the widget stays open: only the boolean true lets it
        // close.
        QTest::newRow("number") << "function() { return 1 }" << false;
        // An exception counts as a refusal, just like false.
        QTest::newRow("throws") << "function() { throw new Error(\"no\") }" << false;
    }

    void closeEvent()
    {
        QFETCH(QString, callback);
        QFETCH(bool, closes);
        // The braces matter: with round brackets around QString(), C++ would read this line as a
        // function declaration.
        DockTest::Scene scene{QString()};
        // The row without a callback leaves closeEvent out of the QML altogether, so it tests the
        // unset property and not an empty function.
        DockWidget *w =
            scene.createWidget(QStringLiteral("title: \"A\"%1")
                                   .arg(callback.isEmpty() ? QString() : "; closeEvent: " + callback));
        QSignalSpy spy(w, &DockWidget::closed);
        w->close();
        QCOMPARE(spy.count(), closes ? 1 : 0);
        delete w;
    }

    void replacedTitleBarIsNotUsed()
    {
        DockTest::Scene scene(
            QStringLiteral("DockWidget { objectName: \"w\"; title: \"A\"; area: Dock.Left }\n"));
        DockWidget *w = scene.widget("w");
        // The QPointer turns null once the header is destroyed. header() must be null right after
        // the swap, while the old object may go later from the event loop, hence the retrying
        // check.
        QPointer<DockWidgetHeader> header = w->header();
        auto *bar = new QQuickItem();
        // The QObject parent decides who deletes the bar. The visual parent is a separate link,
        // left to setTitleBar and checked below.
        bar->setParent(w);
        bar->setHeight(30);
        w->setTitleBar(bar);
        QVERIFY(!w->header());
        QCOMPARE(bar->parentItem(), w);
        QCOMPARE(bar->z(), 1000.0);
        QTRY_VERIFY(!header);
        // The setters that used to reach the header are safe now.
        w->setClosable(false);
        w->setTitle("B");
        w->setDetachable(true);
        w->setMovable(false);
        w->setShowHeader(false);
        w->setShowHeader(true);
        QCOMPARE(w->contentItem(), nullptr);
        // The test set only the height of the bar; its width follows the widget, less 3 of padding
        // on both sides.
        QCOMPARE(bar->width(), w->width() - 6);
    }

    void pinDetachesIntoOwnWindow()
    {
        DockTest::Scene scene(QStringLiteral(
            "DockArea { area: Dock.Right; displayType: Dock.TabbedView }\n"
            "DockWidget { objectName: \"a\"; title: \"A\"; area: Dock.Right; detachable: true }\n"
            "DockWidget { objectName: \"b\"; title: \"B\"; area: Dock.Right; detachable: true }\n"));
        DockWidget *b = scene.widget("b");
        DockArea *panel = scene.container()->dockArea(Dock::Right);
        DockWidgetHeaderButton *pin = b->header()->pinButton();
        QVERIFY(pin->isVisible());
        // Header buttons sit 20 pixels apart from the right end: close at width - 20, the pin
        // beside it at width - 40.
        QCOMPARE(pin->x(), b->header()->width() - 40);
        QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier,
                          pin->mapToScene(QPointF(8, 8)).toPoint());
        QCOMPARE(b->area(), Dock::Detached);
        QVERIFY(b->isDetached());
        QVERIFY(b->dockWindow());
        QCOMPARE(b->parentItem(), b->dockWindow()->contentItem());
        // It left its panel: no tab, no share, no current index of its own.
        QCOMPARE(panel->dockWidgets(), QList<DockWidget *>{scene.widget("a")});
        QCOMPARE(panel->dockTabBar()->count(), 1);
        QCOMPARE(panel->currentIndex(), 0);
        // Docked again, it comes back under the container.
        panel->addDockWidget(b);
        QCOMPARE(b->parentItem(), scene.container());
        QVERIFY(!b->isDetached());
        // Docking hides the window but does not remove it, so dockWindow() still returns it here.
        QVERIFY(!b->dockWindow()->isVisible());
    }

    void edgeResize()
    {
        DockTest::Scene scene{QString()};
        DockWidget *w = scene.createWidget("title: \"F\"");
        // The widget is in no panel, so it keeps the position and size set here.
        w->setParentItem(scene.container());
        w->setPosition(QPointF(300, 300));
        w->setSize(QSizeF(200, 200));
        // 5 pixels inside the left border.
        QTest::mousePress(scene.window(), Qt::LeftButton, Qt::NoModifier, QPoint(305, 400));
        QTest::mouseMove(scene.window(), QPoint(285, 400));
        QTest::mouseRelease(scene.window(), Qt::LeftButton, Qt::NoModifier, QPoint(285, 400));
        // The pointer moved 20 to the left: x goes from 300 to 280 and the width from 200 to 220,
        // which leaves the right edge at 500.
        QCOMPARE(w->x(), 280.0);
        QCOMPARE(w->width(), 220.0);
        // The bottom-right corner.
        QTest::mousePress(scene.window(), Qt::LeftButton, Qt::NoModifier, QPoint(495, 495));
        QTest::mouseMove(scene.window(), QPoint(505, 515));
        QTest::mouseRelease(scene.window(), Qt::LeftButton, Qt::NoModifier, QPoint(505, 515));
        // The corner was at (500, 500), so the press landed 5 inside both edges. Moving by (10,
        // 20) gives 220 + 10 = 230 and 200 + 20 = 220.
        QCOMPARE(w->width(), 230.0);
        QCOMPARE(w->height(), 220.0);
        delete w;
    }

    void tabFollowsTitle()
    {
        DockTest::Scene scene(QStringLiteral(
            "DockArea { area: Dock.Bottom; displayType: Dock.TabbedView }\n"
            "DockWidget { objectName: \"a\"; title: \"A\"; area: Dock.Bottom; closable: false }\n"));
        DockTabBar *bar = scene.container()->dockArea(Dock::Bottom)->dockTabBar();
        scene.widget("a")->setTitle("Renamed");
        // Compared without a retry: the tab must carry the new title as soon as setTitle returns.
        QCOMPARE(bar->tab(0)->title(), QStringLiteral("Renamed"));
        QVERIFY(!bar->tab(0)->showCloseButton());
    }

    void tabCloseButtonClosesWidget()
    {
        DockTest::Scene scene(
            QStringLiteral("DockArea { area: Dock.Bottom; displayType: Dock.TabbedView }\n"
                           "DockWidget { objectName: \"a\"; title: \"A\"; area: Dock.Bottom }\n"
                           "DockWidget { objectName: \"b\"; title: \"B\"; area: Dock.Bottom }\n"));
        DockArea *panel = scene.container()->dockArea(Dock::Bottom);
        DockTabButton *tab = panel->dockTabBar()->tab(0);
        QSignalSpy closed(scene.widget("a"), &DockWidget::closed);
        QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier,
                          tab->closeButton()->mapToScene(QPointF(8, 8)).toPoint());
        QCOMPARE(closed.count(), 1);
        // Closing by the tab must also take the widget out of the panel, not just emit the signal.
        QCOMPARE(panel->dockWidgets(), QList<DockWidget *>{scene.widget("b")});
    }
};

QTEST_MAIN(TestDockWidget)
#include "tst_dockwidget.moc"
