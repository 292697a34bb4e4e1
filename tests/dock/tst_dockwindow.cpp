// Real windows under a virtual X server: a detached pane in its own window, dragged back by
// its header; the guide's overlay window; a popped-out item; the window as rendered.
#include "docktestsupport.h"

#include "dockarea.h"
#include "dockcontainer.h"
#include "dockdockableitem.h"
#include "dockmoveguide.h"
#include "dockwidget.h"
#include "dockwindow.h"
#include "style/defaultstyle.h"
#include "style/vsdarkstyle.h"
#include "style/vslightstyle.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {
// A style of another family: hands every call to a built-in style. Items paint through it, so
// it shows what the built-in style paints, pixel for pixel.
class ForwardingStyle : public AbstractStyle
{
public:
    // Takes ownership of the style, which the destructor deletes, so pass a heap object that
    // nothing else deletes.
    explicit ForwardingStyle(DefaultStyle *style) : m_style(style) {}
    ~ForwardingStyle() override { delete m_style; }
    // The metrics are forwarded as well as the painting: a different font, padding or bar size
    // would move items, and the pictures could no longer match pixel for pixel.
    QFont font() const override { return m_style->font(); }
    qreal tabBarSize() const override { return m_style->tabBarSize(); }
    qreal resizeHandleSize() const override { return m_style->resizeHandleSize(); }
    qreal widgetPadding(DockWidget *w) const override { return m_style->widgetPadding(w); }
    qreal widgetResizePadding() const override { return m_style->widgetResizePadding(); }
    qreal widgetTabPadding() const override { return m_style->widgetTabPadding(); }
    qreal dropButtonSize() const override { return m_style->dropButtonSize(); }
    qreal dropButtonSpace() const override { return m_style->dropButtonSpace(); }
    void paintDockArea(QPainter *p, DockArea *i) override { m_style->paintDockArea(p, i); }
    void paintDockContainer(QPainter *p, DockContainer *i) override
    {
        // Counted so that a test can prove the painting path ran; equal pictures alone would not
        // show which path drew them.
        ++containerPaints;
        m_style->paintDockContainer(p, i);
    }
    void paintDropButton(QPainter *p, Dock::Area a, const QRectF &r, bool hot) override
    {
        m_style->paintDropButton(p, a, r, hot);
    }
    void paintTabBar(QPainter *p, DockTabBar *i) override { m_style->paintTabBar(p, i); }
    void paintTabButton(QPainter *p, DockTabButton *i, Dock::ButtonStatus s) override
    {
        m_style->paintTabButton(p, i, s);
    }
    void paintWidgetButton(QPainter *p, DockWidgetHeaderButton *i, Dock::ButtonStatus s) override
    {
        m_style->paintWidgetButton(p, i, s);
    }
    void paintResizeHandler(QPainter *p, DockAreaResizeHandler *i, Dock::ButtonStatus s) override
    {
        m_style->paintResizeHandler(p, i, s);
    }
    void paintDockWidget(QPainter *p, DockWidget *i) override { m_style->paintDockWidget(p, i); }
    void paintDockWidgetHeader(QPainter *p, DockWidgetHeader *i) override
    {
        m_style->paintDockWidgetHeader(p, i);
    }
    void paintDockWidgetBackground(QPainter *p, DockWidgetBackground *i) override
    {
        m_style->paintDockWidgetBackground(p, i);
    }
    void paintDockTabBarArrowButton(QPainter *p, DockTabBarArrorButton *i, Dock::ButtonStatus s) override
    {
        m_style->paintDockTabBarArrowButton(p, i, s);
    }

    int containerPaints = 0;

private:
    DefaultStyle *m_style;
};

// Returns a new object on each call, owned by the caller. A name other than "dark" or "light",
// such as "default", falls through to the plain DefaultStyle.
DefaultStyle *makeStyle(const QString &name)
{
    if (name == "dark")
        return new VSDarkStyle();
    if (name == "light")
        return new VSLightStyle();
    return new DefaultStyle();
}
} // namespace

// Checks docking behaviour that needs real top-level windows: position on screen, exposure, the
// real cursor and rendered pixels. Window changes go through the X server and arrive later as
// events, so the tests wait for exposure or retry their comparisons where a window moves, resizes
// or hides. The current style is shared by the whole program, which is why cleanup puts a default
// one back after each test and data row. The tests for the dockable item build their own QML
// engine instead of using a DockTest::Scene.
class TestDockWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        DockTest::init();
        // A failure here makes Qt Test skip every test function, so none of them runs on another
        // platform plugin.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }
    void cleanup()
    {
        // Also runs after a failed or early-returning test, so a style left by renderedLikePainted
        // does not reach the next one.
        AbstractStyle::setStyle(new DefaultStyle(), true);
        DOCK_CHECK_WARNINGS();
    }

    void detachAndDockAgain()
    {
        DockTest::Scene scene(QStringLiteral(
            "DockWidget { objectName: \"a\"; title: \"A\"; area: Dock.Left }\n"
            "DockWidget { objectName: \"b\"; title: \"B\"; area: Dock.Right; detachable: true }\n"));
        DockWidget *b = scene.widget("b");
        // Taken before detach(), because afterwards the same mapping would go through the new
        // window. The window is expected to open exactly where the docked pane was.
        const QPoint before = b->mapToGlobal(QPointF(0, 0)).toPoint();
        b->detach();
        QVERIFY(QTest::qWaitForWindowExposed(b->dockWindow()));
        QCOMPARE(b->dockWindow()->title(), QStringLiteral("B"));
        QTRY_COMPARE(b->dockWindow()->position(), before);
        QCOMPARE(b->size(), QSizeF(b->dockWindow()->size()));
        // The window is resized: the pane follows.
        b->dockWindow()->resize(300, 260);
        // The resize reaches the pane through an event, so the comparison is retried until it
        // holds.
        QTRY_COMPARE(b->size(), QSizeF(300, 260));
        // Dragged by its header from its own window onto the left panel.
        QVERIFY(DockTest::dragTo(b->dockWindow(), b, Dock::Left));
        // The pane started in the right panel, so finding it in the left one shows that the drop
        // decided the area and not a remembered place.
        QCOMPARE(b->dockArea(), scene.container()->dockArea(Dock::Left));
        QTRY_VERIFY(!b->dockWindow()->isVisible());
        QVERIFY(!scene.container()->moveGuide()->guideWindow()->isVisible());
    }

    void guideWindowOverContainer()
    {
        DockTest::Scene scene(
            QStringLiteral("DockWidget { objectName: \"a\"; title: \"A\"; area: Dock.Left }\n"));
        DockMoveGuide *guide = scene.container()->moveGuide();
        guide->setAllowedAreas(Dock::AllAreas);
        const QPointF topLeft = scene.container()->mapToGlobal(QPointF(0, 0));
        // The guide takes global coordinates, hence the mapToGlobal above; its window must then
        // cover the container's 1000 by 800 exactly.
        guide->begin(topLeft, scene.container()->size());
        QVERIFY(QTest::qWaitForWindowExposed(guide->guideWindow()));
        QCOMPARE(guide->guideWindow()->geometry(), QRect(topLeft.toPoint(), QSize(1000, 800)));
        QVERIFY(guide->guideWindow()->flags() & Qt::WindowStaysOnTopHint);
        const QRect centre = guide->targets().values(Dock::Center).first().second;
        // The middle of a 1000 by 800 container is (500, 400); the 500 - 100 is that 400.
        QCOMPARE(centre.center(), (topLeft + QPointF(500, 500 - 100)).toPoint());
        QCursor::setPos(centre.center());
        // The argument is the point (0, 0), yet the area must come out as the centre: the real
        // cursor, moved on the line above, decides it.
        guide->setMousePos(QPointF());
        QCOMPARE(guide->area(), Dock::Center);
        guide->end();
    }

    void popOutAndIn()
    {
        // Declared first so that it is destroyed last: the window and the component made with this
        // engine go before it.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.15\nimport QtQuick.Window 2.15\nimport Ovik.Dock 1.0\n"
                          "Window { width: 400; height: 300; visible: true\n"
                          "DockableItem { objectName: \"d\"; width: 200; height: 150\n"
                          "Rectangle { objectName: \"r\"; color: \"red\" } } }\n",
                          QUrl("qrc:/docktest/dockable.qml"));
        QScopedPointer<QObject> window(component.create());
        QVERIFY2(window, qPrintable(component.errorString()));
        auto *item = window->findChild<DockDockableItem *>("d");
        QQuickItem *r = item->item();
        QVERIFY(r);
        // The Rectangle declares no size of its own, so 200 by 150 must come from the DockableItem
        // around it.
        QCOMPARE(r->size(), QSizeF(200, 150));
        QSignalSpy spy(item, &DockDockableItem::statusChanged);
        // The item starts popped in, so this call changes nothing and must not emit. Of the two
        // popOut() calls that follow, only the first changes the status, which leaves one signal.
        item->popIn();
        QCOMPARE(spy.count(), 0);
        item->popOut();
        item->popOut();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(item->status(), DockDockableItem::PoppedOut);
        QVERIFY(QTest::qWaitForWindowExposed(item->dockWindow()));
        // The cast gives both sides the same pointer type, which QCOMPARE requires.
        QCOMPARE(r->window(), static_cast<QQuickWindow *>(item->dockWindow()));
        // Setting the status must do the same work as popIn(): one more signal, the rectangle back
        // under its item and the window hidden.
        item->setStatus(DockDockableItem::PoppedIn);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(r->parentItem(), item);
        QVERIFY(!item->dockWindow()->isVisible());
    }

    // The window as rendered: the built-in styles' fills are drawn as scene-graph rectangles, any
    // other style paints every item. Both give the same pixels, also for split panes at
    // fractional positions, after a resize, and when switching between the two paths.
    void renderedLikePainted_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("default") << "default";
        QTest::newRow("dark") << "dark";
        QTest::newRow("light") << "light";
    }

    void renderedLikePainted()
    {
        QFETCH(QString, style);
        // Three split panes share 803 pixels: their edges fall between pixels.
        DockTest::Scene scene(
            QStringLiteral("DockArea { area: Dock.Bottom; displayType: Dock.TabbedView; panelSize: 150 }\n"
                           "DockArea { area: Dock.Right; displayType: Dock.TabbedView; panelSize: 200 }\n"
                           "DockWidget { title: \"A\"; area: Dock.Left }\n"
                           "DockWidget { objectName: \"b\"; title: \"B\"; area: Dock.Left }\n"
                           "DockWidget { title: \"C\"; area: Dock.Left }\n"
                           "DockWidget { title: \"D\"; area: Dock.Top }\n"
                           "DockWidget { title: \"E\"; area: Dock.Center }\n"
                           "DockWidget { title: \"F\"; area: Dock.Bottom }\n"
                           "DockWidget { title: \"G\"; area: Dock.Right }\n"
                           "DockWidget { title: \"H\"; area: Dock.Right }\n"),
            QString(), 900, 803);
        QQuickWindow *window = scene.window();
        QVERIFY(window);
        DockWidget *b = scene.widget("b");
        // Guards the premise of the test: the pane's height must be off a whole pixel by more than
        // 0.1. A height of 217.67 would pass, being 0.33 from 218, while 218 itself would fail,
        // since whole heights would leave fractional edges untested.
        QVERIFY2(qAbs(b->height() - qRound(b->height())) > 0.1, qPrintable(QString::number(b->height())));
        // Installs the style, sets the size of the content item and grabs a fresh frame. The
        // window itself is not resized, so at the smaller size only the content within the picture
        // shrinks.
        const auto render = [&](AbstractStyle *current, const QSize &size) {
            AbstractStyle::setStyle(current, true);
            window->contentItem()->setSize(size);
            return window->grabWindow();
        };
        const QSize full(900, 803), smaller(857, 771);

        const QImage built = render(makeStyle(style), full);
        auto *forwarding = new ForwardingStyle(makeStyle(style));
        const QImage painted = render(forwarding, full);
        // Without this check the comparison below could hold simply because both pictures came
        // from the same path. It is read before the next render replaces the style.
        QVERIFY(forwarding->containerPaints > 0);
        QCOMPARE(built.size(), window->size() * window->devicePixelRatio());
        // One pixel is compared first because QCOMPARE prints both colours on failure, while the
        // whole-image check below can only say that they differ.
        QCOMPARE(built.pixelColor(250, 5), painted.pixelColor(250, 5));
        QVERIFY(built == painted);
        // The order is deliberate: the painted path is resized first, then the built-in style
        // takes over at the smaller size. This covers a resize within one path and a switch
        // between the two.
        const QImage paintedSmaller = render(new ForwardingStyle(makeStyle(style)), smaller);
        const QImage builtSmaller = render(makeStyle(style), smaller);
        QVERIFY(builtSmaller == paintedSmaller);
        // Shows that the new size really reached the picture; otherwise the equality above would
        // prove nothing about resizing.
        QVERIFY(builtSmaller != built);
        // Back at full size, nothing of the smaller layout may remain. This also leaves a style
        // from makeStyle installed, which the cast to DefaultStyle below relies on: a
        // ForwardingStyle is not one.
        QVERIFY(render(makeStyle(style), full) == painted);

        // The fills show: the container's background in the gap of the tab bar, the split pane's
        // frame and its widget colour.
        auto *colours = static_cast<DefaultStyle *>(AbstractStyle::style());
        // Samples 3 pixels above the bottom edge, halfway across, for the widget colour; the next
        // point lies on the left edge, halfway down, for the frame. The layout is at full size
        // again, so these positions fit the picture painted at that size.
        const QPoint inside = b->mapToScene(QPointF(b->width() / 2, b->height() - 3)).toPoint();
        const QPoint frame = b->mapToScene(QPointF(0, b->height() / 2)).toPoint();
        QCOMPARE(painted.pixelColor(inside), colours->widgetColor());
        QCOMPARE(painted.pixelColor(frame), colours->borderColor());
        DockArea *right = scene.container()->dockArea(Dock::Right);
        // 5 pixels in from the right end and from the top of the 200 wide panel, which lies beyond
        // its two short tabs, G and H.
        const QPoint gap = right->mapToScene(QPointF(right->width() - 5, 5)).toPoint();
        QCOMPARE(painted.pixelColor(gap), colours->backgroundColor());
    }

    void moreThanOneChildWarns()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.15\nimport Ovik.Dock 1.0\n"
                          "DockableItem { Item {} Item {} }\n",
                          QUrl("qrc:/docktest/dockable2.qml"));
        // Has to come before create(), since the warning is printed while the object is being
        // built.
        DockTest::expectWarning(QRegularExpression("^DockableItem does not support children more than one$"));
        QScopedPointer<QObject> object(component.create());
        auto *item = qobject_cast<DockDockableItem *>(object.data());
        QVERIFY(item);
        // With two children neither is taken as the item, and popOut() then has nothing to move,
        // so the status must stay PoppedIn.
        QVERIFY(!item->item());
        item->popOut();
        QCOMPARE(item->status(), DockDockableItem::PoppedIn);
    }
};

// The Q_OBJECT class is defined in this .cpp file, so its moc output must be included after it.
QTEST_MAIN(TestDockWindow)
#include "tst_dockwindow.moc"
