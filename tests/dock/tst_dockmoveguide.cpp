// The drop guide: button geometry, allowed areas, hit tests with the real cursor, the preview.
#include "docktestsupport.h"

#include "dockarea.h"
#include "dockcontainer.h"
#include "dockmoveguide.h"
#include "dockwidget.h"
#include "dockwidgetheader.h"
#include "movedropguide.h"

#include <QCursor>
#include <QQuickWindow>
#include <QTest>

namespace {
// Gives the button rectangles of one area in the guide's own coordinates (the first of each stored
// pair; the second is used as a cursor position). They are sorted by x, then y, so comparisons
// don't depend on the order in which the container returns entries with equal keys.
QList<QRect> localTargets(DockMoveGuide *guide, Dock::Area area)
{
    QList<QRect> out;
    for (const auto &t : guide->targets().values(area))
        out << t.first;
    std::sort(out.begin(), out.end(),
              [](const QRect &a, const QRect &b) { return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y(); });
    return out;
}
} // namespace

// Each test builds its own scene and drives the container's guide in the same order: allowed areas
// first, then begin() with a global origin and a size, then reads of targets(), area() or
// preview(), then end(). The targets depend on both the areas and the size, so they are read after
// begin().
class TestDockMoveGuide : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DockTest::init(); }
    void cleanup() { DOCK_CHECK_WARNINGS(); }

    void buttonGeometry()
    {
        DockTest::Scene scene(QString(), QString(), 700, 500);
        DockMoveGuide *guide = scene.container()->moveGuide();
        guide->setAllowedAreas(Dock::AllAreas);
        guide->begin(scene.container()->mapToGlobal(QPointF(0, 0)), QSizeF(700, 500));
        // One centre button plus two for each of the four sides: 1 + 4 * 2 = 9.
        QCOMPARE(guide->targets().count(), 9);
        // Middle (350, 250): centre 40 x 40, side buttons 30 x 30.
        QCOMPARE(localTargets(guide, Dock::Center), QList<QRect>{QRect(331, 231, 40, 40)});
        // The outer button comes first, 50 pixels from the edge; the inner one ends before x =
        // 325, just short of the centre button at 331.
        QCOMPARE(localTargets(guide, Dock::Left),
                 (QList<QRect>{QRect(50, 236, 30, 30), QRect(295, 236, 30, 30)}));
        QCOMPARE(localTargets(guide, Dock::Right),
                 (QList<QRect>{QRect(376, 236, 30, 30), QRect(621, 236, 30, 30)}));
        // Both buttons have x = 336, so here the sort falls back on y.
        QCOMPARE(localTargets(guide, Dock::Top),
                 (QList<QRect>{QRect(336, 50, 30, 30), QRect(336, 195, 30, 30)}));
        QCOMPARE(localTargets(guide, Dock::Bottom),
                 (QList<QRect>{QRect(336, 276, 30, 30), QRect(336, 421, 30, 30)}));
        // The window shows and takes input only on the buttons.
        QVERIFY(guide->guideWindow()->isVisible());
        // (351, 251) lies inside the centre button, which covers 331 to 370 across and 231 to 270
        // down; (10, 10) lies before the first button, which starts at 50.
        QVERIFY(guide->mask().contains(QPoint(351, 251)));
        QVERIFY(!guide->mask().contains(QPoint(10, 10)));
        guide->end();
        QVERIFY(!guide->guideWindow()->isVisible());
    }

    void onlyAllowedAreas()
    {
        DockTest::Scene scene(QString(), QString(), 700, 500);
        DockMoveGuide *guide = scene.container()->moveGuide();
        guide->setAllowedAreas(Dock::AllAreas);
        guide->begin(scene.container()->mapToGlobal(QPointF(0, 0)), QSizeF(700, 500));
        // Read while every area is still allowed; after the second begin() there is no Left entry
        // to take it from.
        const QPoint leftButton = guide->targets().values(Dock::Left).first().second.center();
        guide->setAllowedAreas(Dock::Bottom);
        guide->begin(scene.container()->mapToGlobal(QPointF(0, 0)), QSizeF(700, 500));
        QCOMPARE(guide->targets().count(), 2);
        // keys() repeats a key for each of its entries, so Bottom appears once for the outer and
        // once for the inner button.
        QCOMPARE(guide->targets().keys(), (QList<Dock::Area>{Dock::Bottom, Dock::Bottom}));
        // Where the left button was, nothing is hit now.
        QCursor::setPos(leftButton);
        // The argument is a null point in each of these tests, yet the results differ: the hit
        // test follows the cursor placed just before.
        guide->setMousePos(QPointF());
        QCOMPARE(guide->area(), Dock::Detached);
        QVERIFY(!guide->preview()->isVisible());
        guide->end();
    }

    void hitTestsAndPreview_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<QRectF>("preview");
        // Only the Left panel holds a widget; the others preview a 50-pixel strip.
        QTest::newRow("left") << int(Dock::Left) << QRectF(0, 0, 120, 500);
        // The strip starts at 700 - 50 = 650; for the bottom row the same sum gives 500 - 50 =
        // 450.
        QTest::newRow("right") << int(Dock::Right) << QRectF(650, 0, 50, 499);
        QTest::newRow("top") << int(Dock::Top) << QRectF(0, 0, 699, 50);
        QTest::newRow("bottom") << int(Dock::Bottom) << QRectF(0, 450, 699, 50);
        // An empty centre previews nothing (only the side panels have a strip of their own).
        QTest::newRow("center") << int(Dock::Center) << QRectF();
    }

    void hitTestsAndPreview()
    {
        QFETCH(int, area);
        QFETCH(QRectF, preview);
        // The pane in the Left panel is what makes the left preview 120 wide instead of the
        // 50-pixel strip.
        DockTest::Scene scene(QStringLiteral("DockWidget { title: \"A\"; area: Dock.Left }\n"), QString(),
                              700, 500);
        DockMoveGuide *guide = scene.container()->moveGuide();
        guide->setAllowedAreas(Dock::AllAreas);
        guide->begin(scene.container()->mapToGlobal(QPointF(0, 0)), QSizeF(700, 500));
        // A side has an outer and an inner button, and both must give the same area and the same
        // preview.
        for (const auto &target : guide->targets().values(Dock::Area(area))) {
            // One pixel in from the corner, so a hit area smaller than the button would fail.
            QCursor::setPos(target.second.topLeft() + QPoint(1, 1));
            guide->setMousePos(QPointF());
            QCOMPARE(int(guide->area()), area);
            QVERIFY(guide->preview()->isVisible());
            // For the centre row the preview item is visible but has no size, which equals the
            // empty rectangle of the data row.
            QCOMPARE(QRectF(guide->preview()->position(), guide->preview()->size()).normalized(),
                     preview.normalized());
        }
        // (5, 5) is clear of all buttons; coming straight from a hit, it shows that the area and
        // the preview are reset.
        QCursor::setPos(scene.container()->mapToGlobal(QPointF(5, 5)).toPoint());
        guide->setMousePos(QPointF());
        QCOMPARE(guide->area(), Dock::Detached);
        QVERIFY(!guide->preview()->isVisible());
        guide->end();
    }

    void overlayClippedToScreen()
    {
        // The offscreen screen is 800 x 600: a bigger container gets a clipped overlay whose
        // buttons still follow the full size.
        DockTest::Scene scene(QString(), QString(), 700, 500);
        DockMoveGuide *guide = scene.container()->moveGuide();
        guide->setAllowedAreas(Dock::AllAreas);
        guide->begin(QPointF(0, 0), QSizeF(2000, 1000));
        QVERIFY(guide->guideWindow()->geometry().width() <= 800);
        // The middle of 2000 x 1000 is (1000, 500), and 1000 - 20 + 1 = 981. That is beyond the
        // 800-pixel screen, so the position can't come from the clipped window.
        QCOMPARE(localTargets(guide, Dock::Center), QList<QRect>{QRect(981, 481, 40, 40)});
        guide->end();
    }

    void dragReportsToGuide()
    {
        DockTest::Scene scene(
            QStringLiteral("DockWidget { objectName: \"a\"; title: \"A\"; area: Dock.Left }\n"
                           "DockWidget { objectName: \"b\"; title: \"B\"; area: Dock.Left;"
                           " allowedAreas: Dock.Bottom }\n"),
            QString(), 700, 500);
        DockWidget *b = scene.widget("b");
        // A drop on the spot where the Right button would be: not allowed, so it detaches.
        DockMoveGuide *guide = scene.container()->moveGuide();
        // The guide is opened here only to learn where a Right button lies, and is closed again
        // before the drag starts.
        guide->setAllowedAreas(Dock::AllAreas);
        guide->begin(scene.container()->mapToGlobal(QPointF(0, 0)), QSizeF(700, 500));
        const QPoint rightButton = guide->targets().values(Dock::Right).first().second.center();
        guide->end();
        QVERIFY(DockTest::dragTo(scene.window(), b, Dock::Right, rightButton));
        QCOMPARE(b->area(), Dock::Detached);
        // Floating makes the container the parent of b again, so the second drag starts from
        // inside the scene's window.
        b->setArea(Dock::Float);
        QCOMPARE(b->parentItem(), scene.container());
        // Dropped on its one allowed side.
        QVERIFY(DockTest::dragTo(scene.window(), b, Dock::Bottom));
        QCOMPARE(b->dockArea(), scene.container()->dockArea(Dock::Bottom));
    }
};

QTEST_MAIN(TestDockMoveGuide)
#include "tst_dockmoveguide.moc"
