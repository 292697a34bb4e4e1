// The tab bar: tab widths, overflow arrows and scrolling, and how its buttons follow the pointer.
#include "docktestsupport.h"

#include "dockarea.h"
#include "dockcontainer.h"
#include "docktabbar.h"
#include "docktabbararrorbutton.h"
#include "docktabbutton.h"
#include "dockwidget.h"
#include "dockwidgetheaderbutton.h"
#include "style/abstractstyle.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHoverEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

// The tabbed panels of the scrolling tests: the right panel (tabs on top) and the centre
// panel with its tabs on the left edge.
void tabbedPanels()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("area");
    QTest::newRow("right panel, tabs on top")
        << "DockArea { area: Dock.Right; displayType: Dock.TabbedView; panelSize: 220 }" << int(Dock::Right);
    QTest::newRow("centre panel, tabs on the left")
        << "DockArea { area: Dock.Center; displayType: Dock.TabbedView; tabPosition: Qt.LeftEdge }"
        << int(Dock::Center);
}

// A tabbed panel narrower than the tabs of its six panes, made as the main window makes
// them (untitled, added, then titled).
struct NarrowPanel
{
    NarrowPanel(const QString &panel, int area) : scene(panel, QString(), 800, 260)
    {
        dockArea = scene.container()->dockArea(Dock::Area(area));
        bar = dockArea ? qobject_cast<DockTabBar *>(dockArea->tabBar()) : nullptr;
        backwards = bar && bar->edge() == Qt::LeftEdge;
    }
    ~NarrowPanel()
    {
        for (const QPointer<DockWidget> &w : qAsConst(widgets))
            delete w.data();
    }
    DockWidget *add(int area, const QString &title)
    {
        DockWidget *w =
            scene.createWidget(QStringLiteral("area: Dock.%1").arg(area == Dock::Right ? "Right" : "Center"));
        scene.container()->addDockWidget(w);
        w->setTitle(title);
        widgets << w;
        return w;
    }
    // Along the bar, the tabs show between its start and the arrows.
    qreal viewLow() const { return backwards && bar->nextButton()->isVisible() ? 40 : 0; }
    qreal viewHigh() const { return bar->width() - (!backwards && bar->nextButton()->isVisible() ? 40 : 0); }
    bool inView(int i) const
    {
        const DockTabButton *tab = bar->tab(i);
        return tab->x() >= viewLow() - 0.001 && tab->x() + tab->width() <= viewHigh() + 0.001;
    }

    DockTest::Scene scene;
    DockArea *dockArea = nullptr;
    DockTabBar *bar = nullptr;
    bool backwards = false;
    QList<QPointer<DockWidget>> widgets;
};

} // namespace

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

    // Each new tab, titled, is current and wholly in view beside the arrows; a tab chosen again
    // comes back into view; clicks on the arrows move the tabs by 10 pixels and stop at both
    // ends. The left edge runs its tabs from the top, its arrows at the other end.
    void currentTabInViewAndArrowsScroll_data() { tabbedPanels(); }
    void currentTabInViewAndArrowsScroll()
    {
        QFETCH(QString, panel);
        QFETCH(int, area);
        NarrowPanel narrow(panel, area);
        DockArea *dockArea = narrow.dockArea;
        DockTabBar *bar = narrow.bar;
        QVERIFY(bar && bar->isVisible());
        const bool backwards = narrow.backwards;
        const auto inView = [&](int i) { return narrow.inView(i); };
        const QFontMetricsF metrics(AbstractStyle::style()->font());
        for (int i = 0; i < 6; ++i) {
            DockWidget *w = narrow.add(area, QStringLiteral("Library pane %1").arg(i));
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
            QTest::mouseClick(narrow.scene.window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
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
    }

    // Only a tab wholly in view offers its close button: at every scroll position, a tab partly
    // scrolled out of sight (its close button peeking out at one end of the strip without its
    // title, or its title under the arrows) shows none, and a click where it peeks out closes no
    // pane; it chooses that tab, which comes whole into view with its close button.
    void onlyTabsInViewOfferClose_data() { tabbedPanels(); }
    void onlyTabsInViewOfferClose()
    {
        QFETCH(QString, panel);
        QFETCH(int, area);
        NarrowPanel narrow(panel, area);
        DockTabBar *bar = narrow.bar;
        QVERIFY(bar);
        for (int i = 0; i < 6; ++i)
            narrow.add(area, QStringLiteral("Library pane %1").arg(i));
        QVERIFY(bar->nextButton()->isVisible());
        QSignalSpy closeClicks(bar, &DockTabBar::closeButtonClicked);

        // From the start to the end of the strip, 10 pixels a step; the first position where a
        // close button's middle lies in view on a tab that does not is remembered.
        narrow.dockArea->setCurrentIndex(0);
        int peekSteps = -1;
        int peeking = -1;
        for (int step = 0;; ++step) {
            for (int i = 0; i < bar->count(); ++i) {
                QQuickItem *close = bar->tab(i)->closeButton();
                QVERIFY2(close->isVisible() == narrow.inView(i),
                         qPrintable(QStringLiteral("tab %1 at %2, offset %3: close button %4")
                                        .arg(i)
                                        .arg(bar->tab(i)->x())
                                        .arg(bar->scrollOffset())
                                        .arg(close->isVisible() ? "shown" : "hidden")));
                const qreal middle =
                    close->mapToItem(bar, QPointF(close->width() / 2, close->height() / 2)).x();
                if (peeking < 0 && !narrow.inView(i) && middle > narrow.viewLow() + 2 &&
                    middle < narrow.viewHigh() - 2) {
                    peekSteps = step;
                    peeking = i;
                }
            }
            const qreal before = bar->scrollOffset();
            bar->scrollNext();
            if (qFuzzyCompare(bar->scrollOffset(), before))
                break;
        }
        QVERIFY2(peeking >= 0, "some position shows a close button's place of a tab partly in view");

        // There a click closes nothing and chooses the tab.
        narrow.dockArea->setCurrentIndex(bar->count() - 1);
        while (bar->scrollOffset() < 0)
            bar->scrollPrevious();
        for (int step = 0; step < peekSteps; ++step)
            bar->scrollNext();
        QVERIFY(!narrow.inView(peeking));
        QQuickItem *close = bar->tab(peeking)->closeButton();
        QTest::mouseClick(narrow.scene.window(), Qt::LeftButton, Qt::NoModifier,
                          close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
        QCOMPARE(closeClicks.count(), 0);
        QCOMPARE(narrow.dockArea->dockWidgets().size(), 6);
        QCOMPARE(bar->currentIndex(), peeking);
        QVERIFY(narrow.inView(peeking));
        QVERIFY(close->isVisible());

        // Its close button, in view, closes its pane.
        QTest::mouseClick(narrow.scene.window(), Qt::LeftButton, Qt::NoModifier,
                          close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
        QCOMPARE(closeClicks.count(), 1);
        QTRY_COMPARE(narrow.dockArea->dockWidgets().size(), 5);
        QVERIFY(!narrow.dockArea->dockWidgets().contains(narrow.widgets.at(peeking).data()));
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
