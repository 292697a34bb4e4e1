// The module: registration, the Dock enums from QML, and the demo page.
#include "docktestsupport.h"

#include "dockarea.h"
#include "dockcontainer.h"
#include "dockwidget.h"
#include "dockwindow.h"

#include <QQmlComponent>
#include <QQuickWindow>
#include <QTest>

// Each test declares its engine first, so the component and the created object are destroyed
// before the engine they depend on.
class TestDockPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DockTest::init(); }
    void cleanup() { DOCK_CHECK_WARNINGS(); }

    void enumsFromQml()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The source is given inline; the URL only names it for error messages and relative
        // lookups.
        component.setData(
            "import QtQml 2.15\nimport Ovik.Dock 1.0\nQtObject {\n"
            "property var values: [Dock.NoArea, Dock.Top, Dock.Bottom, Dock.Bottom2, Dock.Left,"
            " Dock.Right, Dock.Float, Dock.Detached, Dock.Center, Dock.AllSides, Dock.AllInsides,"
            " Dock.AllAreas, Dock.Hovered, Dock.TabbedView, Dock.StackedView,"
            " DockWidget.Closed, DockableItem.PoppedOut]\n}\n",
            QUrl("qrc:/docktest/enums.qml"));
        // create() returns null when the source has errors, and the check below then prints them.
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        const QVariantList values = object->property("values").toList();
        // In the order of the QML list. The combined values are sums of flags: AllSides is 1 + 2 +
        // 4 + 8 = 15, AllInsides adds Float and Center (15 + 16 + 64 = 95), and AllAreas adds
        // Detached (95 + 32 = 127).
        const QList<int> expected{0, 1, 2, 128, 4, 8, 16, 32, 64, 15, 95, 127, 1, 2, 3, 3, 1};
        // Compared first, so that at(i) stays in range in the loop.
        QCOMPARE(values.count(), expected.count());
        for (int i = 0; i < expected.count(); ++i)
            QCOMPARE(values.at(i).toInt(), expected.at(i));
        // Bottom2 is 128, outside the 127 of AllAreas, so allowing all areas does not include it.
        QVERIFY(!(Dock::AllAreas & Dock::Bottom2));
    }

    void dockIsUncreatable()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.15\nimport Ovik.Dock 1.0\nDock {}\n",
                          QUrl("qrc:/docktest/dock.qml"));
        // The type is refused while the source is compiled, so no create() is needed to see the
        // error.
        QVERIFY(component.isError());
        QVERIFY2(component.errorString().contains("Error: only enums"), qPrintable(component.errorString()));
    }

    void demoPage()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine, QUrl("qrc:/dockdemo/demo.qml"));
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *window = qobject_cast<QQuickWindow *>(object.data());
        QVERIFY(window);
        // The sizes and the tab bar visibility checked below count only once the window is really
        // shown.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *c = window->findChild<DockContainer *>("container");
        QVERIFY(c);
        auto *floating = window->findChild<DockWidget *>("floating");
        QVERIFY(floating);
        // The floating pane goes into its own window once the page is on screen.
        QTRY_COMPARE(floating->area(), Dock::Detached);
        QVERIFY(floating->dockWindow()->isVisible());
        QCOMPARE(c->dockWidgets().count(), 10);
        // These add up to 2 + 2 + 2 + 1 + 2 = 9, one less than the ten panes the container lists,
        // as the detached pane sits in none of these panels.
        const QList<QPair<Dock::Area, int>> counts{
            {Dock::Left, 2}, {Dock::Top, 2}, {Dock::Right, 2}, {Dock::Bottom, 1}, {Dock::Center, 2}};
        for (const auto &count : counts) {
            DockArea *panel = c->dockArea(count.first);
            QCOMPARE(panel->dockWidgets().count(), count.second);
            QVERIFY(panel->width() > 0 && panel->height() > 0);
        }
        // Split panels have their splitters, tabbed ones their tab bars.
        QCOMPARE(c->dockArea(Dock::Left)->handles().count(), 1);
        QVERIFY(c->dockArea(Dock::Right)->tabBar()->isVisible());
        // The bottom panel holds a single pane and still shows its tab bar.
        QVERIFY(c->dockArea(Dock::Bottom)->tabBar()->isVisible());
        // The top panel spans the full width (all corners belong to top and bottom).
        QCOMPARE(c->dockArea(Dock::Top)->width(), c->width());
    }
};

QTEST_MAIN(TestDockPlugin)
#include "tst_dockplugin.moc"
