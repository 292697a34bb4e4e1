// The tab bar: tab widths, overflow arrows and scrolling.
#include "docktestsupport.h"

#include "docktabbar.h"
#include "docktabbararrorbutton.h"
#include "docktabbutton.h"
#include "dockwidget.h"
#include "style/abstractstyle.h"

#include <QFontMetricsF>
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
};

QTEST_MAIN(TestDockTabBar)
#include "tst_docktabbar.moc"
