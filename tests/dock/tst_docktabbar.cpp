// The tab bar: tab widths, overflow arrows and scrolling, and how its buttons follow the pointer.
#include "docktestsupport.h"

#include "docktabbar.h"
#include "docktabbararrorbutton.h"
#include "docktabbutton.h"
#include "dockwidget.h"
#include "style/abstractstyle.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QQuickWindow>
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
