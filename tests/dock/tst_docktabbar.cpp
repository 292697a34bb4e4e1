// The tab bar: tab widths, overflow arrows and scrolling, and how its buttons follow the pointer.
#include "docktestsupport.h"

#include "dockarea.h"
#include "dockcontainer.h"
#include "docktabbar.h"
#include "docktabbararrorbutton.h"
#include "docktabbutton.h"
#include "dockwidget.h"
#include "style/abstractstyle.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHoverEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

class TestDockTabBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DockTest::init(); }
    void cleanup() { DOCK_CHECK_WARNINGS(); }

    void tabWidthsAndScrolling()
    {
        DockTest::Scene scene{QString()};
        DockTabBar bar;
        bar.setSize(QSizeF(300, 29));
        QList<DockWidget *> widgets;
        const QFontMetricsF metrics(AbstractStyle::style()->font());
        qreal total = 0;
        for (int i = 0; i < 3; ++i) {
            widgets << scene.createWidget(QStringLiteral("title: \"Pane number %1\"").arg(i));
            QCOMPARE(bar.addTab(widgets.last()), i);
            // text + 15, plus the close button (16) and 6 around it
            const qreal expected = metrics.horizontalAdvance(widgets.last()->title()) + 15 + 16 + 6;
            QCOMPARE(bar.tab(i)->width(), expected);
            QCOMPARE(bar.tab(i)->x(), total);
            total += expected;
        }
        QCOMPARE(bar.totalTabWidth(), total);
        const bool overflow = total >= 300 - 40;
        QCOMPARE(bar.nextButton()->isVisible(), overflow);
        // Enough tabs to overflow: both arrows at the right end.
        while (bar.totalTabWidth() < 300) {
            widgets << scene.createWidget(QStringLiteral("title: \"More\""));
            bar.addTab(widgets.last());
        }
        QVERIFY(bar.previousButton()->isVisible() && bar.nextButton()->isVisible());
        QCOMPARE(bar.nextButton()->x(), 280.0);
        QCOMPARE(bar.previousButton()->x(), 260.0);
        QCOMPARE(bar.nextButton()->height(), 28.0);

        bar.scrollNext();
        QCOMPARE(bar.scrollOffset(), -10.0);
        bar.scrollPrevious();
        bar.scrollPrevious();
        QCOMPARE(bar.scrollOffset(), 0.0);
        for (int i = 0; i < 200; ++i)
            bar.scrollNext();
        QCOMPARE(bar.scrollOffset(), 300 - 40 - bar.totalTabWidth());
        // A wider bar that fits every tab scrolls back to the start and hides the arrows.
        bar.setWidth(bar.totalTabWidth() + 100);
        QCOMPARE(bar.scrollOffset(), 0.0);
        QVERIFY(!bar.nextButton()->isVisible());

        bar.setCurrentIndex(1);
        QCOMPARE(bar.tab(1)->status(), Dock::Checked);
        QCOMPARE(bar.tab(0)->status(), Dock::Normal);
        // Removing the last tab while it is current moves the current index back.
        const int last = bar.count() - 1;
        bar.setCurrentIndex(last);
        bar.removeTab(last);
        QCOMPARE(bar.currentIndex(), last - 1);
        bar.removeTab(99);
        QCOMPARE(bar.count(), last);
        qDeleteAll(widgets);
    }

    // Panes made at run time as the main window makes them (untitled, added, then titled) in a
    // tabbed panel narrower than their tabs: each new tab, titled, is current and wholly in view
    // beside the arrows; a tab chosen again comes back into view; clicks on the arrows move the
    // tabs by 10 pixels and stop at both ends. The left edge runs its tabs from the top, its
    // arrows at the other end.
    void currentTabInViewAndArrowsScroll_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<int>("area");
        QTest::newRow("right panel, tabs on top")
            << "DockArea { area: Dock.Right; displayType: Dock.TabbedView; panelSize: 220 }"
            << int(Dock::Right);
        QTest::newRow("centre panel, tabs on the left")
            << "DockArea { area: Dock.Center; displayType: Dock.TabbedView; tabPosition: Qt.LeftEdge }"
            << int(Dock::Center);
    }
    void currentTabInViewAndArrowsScroll()
    {
        QFETCH(QString, panel);
        QFETCH(int, area);
        DockTest::Scene scene(panel, QString(), 800, 260);
        DockArea *dockArea = scene.container()->dockArea(Dock::Area(area));
        QVERIFY(dockArea);
        auto *bar = qobject_cast<DockTabBar *>(dockArea->tabBar());
        QVERIFY(bar && bar->isVisible());
        const bool backwards = bar->edge() == Qt::LeftEdge;
        // Along the bar, the tabs show between its start and the arrows.
        const auto inView = [&](int i) {
            const DockTabButton *tab = bar->tab(i);
            const qreal low = backwards && bar->nextButton()->isVisible() ? 40 : 0;
            const qreal high = bar->width() - (!backwards && bar->nextButton()->isVisible() ? 40 : 0);
            return tab->x() >= low - 0.001 && tab->x() + tab->width() <= high + 0.001;
        };
        const QFontMetricsF metrics(AbstractStyle::style()->font());
        QList<DockWidget *> widgets;
        for (int i = 0; i < 6; ++i) {
            DockWidget *w = scene.createWidget(
                QStringLiteral("area: Dock.%1").arg(area == Dock::Right ? "Right" : "Center"));
            scene.container()->addDockWidget(w);
            w->setTitle(QStringLiteral("Library pane %1").arg(i));
            widgets << w;
            QCOMPARE(bar->currentIndex(), i);
            QCOMPARE(bar->tab(i)->width(), metrics.horizontalAdvance(w->title()) + 15 + 16 + 6);
            QVERIFY2(inView(i), qPrintable(QStringLiteral("tab %1 at %2").arg(i).arg(bar->tab(i)->x())));
        }
        QVERIFY(bar->totalTabWidth() > bar->width());
        QVERIFY(bar->previousButton()->isVisible() && bar->nextButton()->isVisible());
        QVERIFY(!inView(0));

        // Choosing the first pane brings its tab back.
        dockArea->setCurrentIndex(0);
        QVERIFY(inView(0));
        QCOMPARE(bar->scrollOffset(), 0.0);

        const auto click = [&](QQuickItem *arrow) {
            const QPointF at = arrow->mapToScene(QPointF(arrow->width() / 2, arrow->height() / 2));
            QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        };
        const qreal first = bar->tab(0)->x();
        for (int i = 0; i < 3; ++i)
            click(bar->nextButton());
        QCOMPARE(bar->scrollOffset(), -30.0);
        QCOMPARE(bar->tab(0)->x(), first + (backwards ? 30 : -30));
        click(bar->previousButton());
        QCOMPARE(bar->scrollOffset(), -20.0);
        for (int i = 0; i < 5; ++i)
            click(bar->previousButton());
        QCOMPARE(bar->scrollOffset(), 0.0);
        for (int i = 0; i < 200; ++i)
            bar->scrollNext();
        QVERIFY(inView(bar->count() - 1));
        QCOMPARE(bar->scrollOffset(), bar->width() - 40 - bar->totalTabWidth());

        // A wider panel shows every tab and hides the arrows.
        if (area == Dock::Right) {
            dockArea->setMaximumSize(2000);
            dockArea->setPanelSize(bar->totalTabWidth() + 100);
            QTRY_VERIFY(!bar->nextButton()->isVisible());
            QCOMPARE(bar->scrollOffset(), 0.0);
        }
        qDeleteAll(widgets);
    }

    // The arrows are painted over a background of their own, so no title shows through them.
    void arrowsPaintTheirBackground()
    {
        DockTabBar bar;
        bar.setSize(QSizeF(100, 29));
        DockTabBarArrorButton *arrow = bar.nextButton();
        arrow->setHeight(28);
        QImage image(arrow->size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        arrow->paint(&painter);
        painter.end();
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                QCOMPARE(qAlpha(image.pixel(x, y)), 255);
                colours.insert(image.pixel(x, y));
            }
        QVERIFY2(colours.count() > 1, "the arrow's glyph shows");
    }

    void leftEdgeRunsBackwards()
    {
        DockTest::Scene scene{QString()};
        DockTabBar bar;
        bar.setSize(QSizeF(400, 29));
        bar.setEdge(Qt::LeftEdge);
        DockWidget *a = scene.createWidget("title: \"A\"");
        DockWidget *b = scene.createWidget("title: \"B\"");
        bar.addTab(a);
        bar.addTab(b);
        QCOMPARE(bar.tab(0)->x() + bar.tab(0)->width(), 400.0);
        QCOMPARE(bar.tab(1)->x() + bar.tab(1)->width(), bar.tab(0)->x());
        delete a;
        delete b;
    }

    void tabClickSignals()
    {
        DockTest::Scene scene{QString()};
        DockTabBar *bar = new DockTabBar(scene.container());
        bar->setSize(QSizeF(400, 29));
        DockWidget *a = scene.createWidget("title: \"A\"");
        DockWidget *b = scene.createWidget("title: \"B\"");
        bar->addTab(a);
        bar->addTab(b);
        QSignalSpy clicked(bar, &DockTabBar::tabClicked);
        QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier,
                          bar->tab(1)->mapToScene(QPointF(3, 10)).toPoint());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().first().toInt(), 1);
        delete a;
        delete b;
    }

    // Hover, press and release on a glyph button, an unchecked tab and the checked tab. The glyph
    // button falls back to Normal when released and clicks on a release inside; a tab shows
    // Hovered after a click; the checked tab ignores the mouse.
    void buttonsFollowThePointer()
    {
        DockTest::Scene scene{QString()};
        DockTabBar bar;
        bar.setSize(QSizeF(300, 29));
        QList<DockWidget *> widgets;
        for (int i = 0; i < 2; ++i) {
            widgets << scene.createWidget(QStringLiteral("title: \"Pane %1\"").arg(i));
            bar.addTab(widgets.last());
        }
        bar.setCurrentIndex(1);

        auto hover = [](QQuickItem *item, QEvent::Type type) {
            QHoverEvent e(type, QPointF(2, 2), QPointF(2, 2));
            QCoreApplication::sendEvent(item, &e);
        };
        auto mouse = [](QQuickItem *item, QEvent::Type type, bool inside) {
            const QPointF pos = inside ? QPointF(2, 2) : QPointF(-5, -5);
            QMouseEvent e(type, pos, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(item, &e);
        };

        AbstractButton *glyph = bar.nextButton();
        QSignalSpy glyphClicks(glyph, &AbstractButton::clicked);
        hover(glyph, QEvent::HoverEnter);
        QCOMPARE(glyph->status(), Dock::Hovered);
        mouse(glyph, QEvent::MouseButtonPress, true);
        QCOMPARE(glyph->status(), Dock::Pressed);
        mouse(glyph, QEvent::MouseButtonRelease, true);
        QCOMPARE(glyph->status(), Dock::Normal);
        QCOMPARE(glyphClicks.count(), 1);
        mouse(glyph, QEvent::MouseButtonPress, true);
        mouse(glyph, QEvent::MouseButtonRelease, false);
        QCOMPARE(glyph->status(), Dock::Normal);
        QCOMPARE(glyphClicks.count(), 1);

        DockTabButton *tab = bar.tab(0);
        QSignalSpy tabClicks(tab, &DockTabButton::clicked);
        hover(tab, QEvent::HoverEnter);
        QCOMPARE(tab->status(), Dock::Hovered);
        hover(tab, QEvent::HoverLeave);
        QCOMPARE(tab->status(), Dock::Normal);
        mouse(tab, QEvent::MouseButtonPress, true);
        QCOMPARE(tab->status(), Dock::Pressed);
        mouse(tab, QEvent::MouseButtonRelease, false);
        QCOMPARE(tab->status(), Dock::Normal);
        QCOMPARE(tabClicks.count(), 0);
        mouse(tab, QEvent::MouseButtonPress, true);
        mouse(tab, QEvent::MouseButtonRelease, true);
        QCOMPARE(tabClicks.count(), 1);
        QCOMPARE(tab->status(), Dock::Hovered);

        DockTabButton *other = bar.tab(1);
        QSignalSpy otherClicks(other, &DockTabButton::clicked);
        QCOMPARE(other->status(), Dock::Checked);
        hover(other, QEvent::HoverEnter);
        mouse(other, QEvent::MouseButtonPress, true);
        QCOMPARE(other->status(), Dock::Checked);
        mouse(other, QEvent::MouseButtonRelease, true);
        QCOMPARE(other->status(), Dock::Checked);
        QCOMPARE(otherClicks.count(), 0);
        qDeleteAll(widgets);
    }
};

QTEST_MAIN(TestDockTabBar)
#include "tst_docktabbar.moc"
