// Real windows under a virtual X server: a detached pane in its own window, dragged back by
// its header; the guide's overlay window; a popped-out item.
#include "docktestsupport.h"

#include "dockarea.h"
#include "dockcontainer.h"
#include "dockdockableitem.h"
#include "dockmoveguide.h"
#include "dockwidget.h"
#include "dockwindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

class TestDockWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        DockTest::init();
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }
    void cleanup() { DOCK_CHECK_WARNINGS(); }

    void detachAndDockAgain()
    {
        DockTest::Scene scene(QStringLiteral(
            "DockWidget { objectName: \"a\"; title: \"A\"; area: Dock.Left }\n"
            "DockWidget { objectName: \"b\"; title: \"B\"; area: Dock.Right; detachable: true }\n"));
        DockWidget *b = scene.widget("b");
        const QPoint before = b->mapToGlobal(QPointF(0, 0)).toPoint();
        b->detach();
        QVERIFY(QTest::qWaitForWindowExposed(b->dockWindow()));
        QCOMPARE(b->dockWindow()->title(), QStringLiteral("B"));
        QTRY_COMPARE(b->dockWindow()->position(), before);
        QCOMPARE(b->size(), QSizeF(b->dockWindow()->size()));
        // The window is resized: the pane follows.
        b->dockWindow()->resize(300, 260);
        QTRY_COMPARE(b->size(), QSizeF(300, 260));
        // Dragged by its header from its own window onto the left panel.
        QVERIFY(DockTest::dragTo(b->dockWindow(), b, Dock::Left));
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
        guide->begin(topLeft, scene.container()->size());
        QVERIFY(QTest::qWaitForWindowExposed(guide->guideWindow()));
        QCOMPARE(guide->guideWindow()->geometry(), QRect(topLeft.toPoint(), QSize(1000, 800)));
        QVERIFY(guide->guideWindow()->flags() & Qt::WindowStaysOnTopHint);
        const QRect centre = guide->targets().values(Dock::Center).first().second;
        QCOMPARE(centre.center(), (topLeft + QPointF(500, 500 - 100)).toPoint());
        QCursor::setPos(centre.center());
        guide->setMousePos(QPointF());
        QCOMPARE(guide->area(), Dock::Center);
        guide->end();
    }

    void popOutAndIn()
    {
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
        QCOMPARE(r->size(), QSizeF(200, 150));
        QSignalSpy spy(item, &DockDockableItem::statusChanged);
        item->popIn();
        QCOMPARE(spy.count(), 0);
        item->popOut();
        item->popOut();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(item->status(), DockDockableItem::PoppedOut);
        QVERIFY(QTest::qWaitForWindowExposed(item->dockWindow()));
        QCOMPARE(r->window(), static_cast<QQuickWindow *>(item->dockWindow()));
        item->setStatus(DockDockableItem::PoppedIn);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(r->parentItem(), item);
        QVERIFY(!item->dockWindow()->isVisible());
    }

    void moreThanOneChildWarns()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.15\nimport Ovik.Dock 1.0\n"
                          "DockableItem { Item {} Item {} }\n",
                          QUrl("qrc:/docktest/dockable2.qml"));
        DockTest::expectWarning(QRegularExpression("^DockableItem does not support children more than one$"));
        QScopedPointer<QObject> object(component.create());
        auto *item = qobject_cast<DockDockableItem *>(object.data());
        QVERIFY(item);
        QVERIFY(!item->item());
        item->popOut();
        QCOMPARE(item->status(), DockDockableItem::PoppedIn);
    }
};

QTEST_MAIN(TestDockWindow)
#include "tst_dockwindow.moc"
