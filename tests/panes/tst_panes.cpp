// The Library Navigator and the Logs pane, closed with their close buttons, come back through
// View > Navigation Pane > "Project Explorer" and "Log Window" of the default and the padstack
// editor's menu bars: where the layout had them, with their tree rows and log lines; a second
// choice changes nothing. The library entries act on the one pane of their library, a click on a
// menu reaches the menu alone, and lines chosen in the Logs pane are copied with Ctrl+C under
// every menu bar.
#include "shell/startup.h"
#include "testsupport.h"
#include "windowsupport.h"

#include "dockarea.h"
#include "dockwidget.h"
#include "dockwidgetheader.h"
#include "dockwidgetheaderbutton.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <algorithm>

using TestSupport::chooseMenu;
using TestSupport::evaluateInWindow;

class TestPanes : public QObject
{
    Q_OBJECT

    // The visible rows of the project tree.
    static QStringList treeRows(Startup::Program &program)
    {
        QStringList rows;
        auto *list = program.root()->findChild<QQuickItem *>(QStringLiteral("treeList"));
        auto *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
        if (!content || !list->isVisible())
            return rows;
        const auto items = content->childItems();
        for (QQuickItem *row : items)
            if (row->isVisible() && !row->property("display").toString().isEmpty())
                rows << row->property("display").toString();
        return rows;
    }

    // Opens a copy of the demo project in the window; its tree rows are shown.
    static void openDemo(Startup::Program &program, const QTemporaryDir &dir)
    {
        const QString demo = dir.filePath(QStringLiteral("ZemraDemo.zem"));
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/ZemraDemo.zem"), demo));
        QFile::setPermissions(demo, QFile::permissions(demo) | QFileDevice::WriteOwner);
        QVERIFY(evaluateInWindow(program, QStringLiteral("projectFlows.openProject(\"%1\")")
                                              .arg(QUrl::fromLocalFile(demo).toString()))
                    .toBool());
        evaluateInWindow(program, QStringLiteral("allegroSettings.close()"));
        QTRY_VERIFY(treeRows(program).size() > 1);
    }

    // The docks of the layout's areas that carry a title, and whether each is in view.
    static QList<QPair<DockWidget *, bool>> docksTitled(Startup::Program &program, const QString &title)
    {
        QList<QPair<DockWidget *, bool>> found;
        for (DockArea *panel : program.root()->findChildren<DockArea *>()) {
            for (DockWidget *widget : panel->dockWidgets())
                if (widget->title() == title)
                    found << qMakePair(widget, widget->isVisible());
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        Startup::registerTypes();
        Startup::initResources();
        Startup::registerDockModule();
    }

    void closedPaneComesBack_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QString>("entry");
        for (const char *bar : {"dfmenu", "psmenu"}) {
            QTest::addRow("Project Explorer, %s", bar) << bar << "navigatorwidget"
                                                       << "Project Explorer";
            QTest::addRow("Log Window, %s", bar) << bar << "logswidget"
                                                 << "Log Window";
        }
    }
    void closedPaneComesBack()
    {
        QFETCH(QString, bar);
        QFETCH(QString, pane);
        QFETCH(QString, entry);
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir dir;
        Startup::Program program;
        QVERIFY(TestSupport::startWindow(program));
        openDemo(program, dir);
        if (QTest::currentTestFailed())
            return;
        evaluateInWindow(program, QStringLiteral("appendLogAreaMessage(\"A line of this session\")"));
        evaluateInWindow(program, QStringLiteral("showBar(%1)").arg(bar));
        QTRY_VERIFY(treeRows(program).size() > 1);
        const QStringList rows = treeRows(program);

        auto *widget = program.root()->findChild<DockWidget *>(pane);
        QVERIFY(widget && widget->isVisible() && widget->header());
        QQuickItem *container = widget->parentItem();
        const QRectF place(widget->position(), widget->size());
        const auto shown = [&] {
            return widget->isVisible() && widget->parentItem() == container && widget->dockArea() &&
                   QRectF(widget->position(), widget->size()) == place;
        };
        // The content is on the window, as it was.
        const auto contentShown = [&] {
            if (widget->window() != TestSupport::mainWindow(program))
                return false;
            if (pane == QLatin1String("navigatorwidget"))
                return treeRows(program) == rows;
            auto *logs = program.root()->findChild<QQuickItem *>(QStringLiteral("logarea"));
            return logs && logs->isVisible() && widget->isAncestorOf(logs) &&
                   logs->property("text").toString().contains(QStringLiteral("A line of this session"));
        };

        // The pane's own close button takes it away.
        TestSupport::clickItem(program, widget->header()->closeButton());
        QTRY_VERIFY(!shown());
        QVERIFY(!contentShown());

        // View > Navigation Pane brings it back where it was, content and all.
        chooseMenu(program, {QStringLiteral("bar:View"), QStringLiteral("submenu:Navigation Pane"),
                             QStringLiteral("entry:") + entry});
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(shown());
        QVERIFY(contentShown());
        DockArea *panel = widget->dockArea();
        const int widgets = panel->dockWidgets().size();

        // Chosen again, nothing changes.
        chooseMenu(program, {QStringLiteral("bar:View"), QStringLiteral("submenu:Navigation Pane"),
                             QStringLiteral("entry:") + entry});
        if (QTest::currentTestFailed())
            return;
        QTest::qWait(100);
        QVERIFY(shown());
        QVERIFY(contentShown());
        QCOMPARE(widget->dockArea(), panel);
        QCOMPARE(panel->dockWidgets().size(), widgets);
        QCOMPARE(evaluateInWindow(program, QStringLiteral("menuBar === %1").arg(bar)).toBool(), true);
        for (const QString &line : log.lines())
            QVERIFY2(!line.contains(QStringLiteral(".qml:")), qPrintable(line));
    }

    // Each library entry of View > Navigation Pane acts on the one pane of its library: the
    // fixed pane of the layout (footprints, padstacks) or the one the entry made (pads). Hidden
    // behind another tab, it comes to the front; in view, it goes; gone, it comes back. There is
    // never a second pane of one library.
    void libraryEntryActsOnItsOnePane_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fixed");
        QTest::addRow("footprints, behind the padstack tab at start") << "Footprint Library View"
                                                                      << "Footprint Library"
                                                                      << "fplibwidget";
        QTest::addRow("padstacks, in front at start") << "Padstack Library View"
                                                      << "Padstack Library"
                                                      << "pslibwidget";
        QTest::addRow("pads, made by the entry") << "Pad Library View"
                                                 << "Pad Library" << QString();
    }
    void libraryEntryActsOnItsOnePane()
    {
        QFETCH(QString, entry);
        QFETCH(QString, title);
        QFETCH(QString, fixed);
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        Startup::Program program;
        QVERIFY(TestSupport::startWindow(program));
        DockWidget *fixedDock = fixed.isEmpty() ? nullptr : program.root()->findChild<DockWidget *>(fixed);
        QVERIFY(fixed.isEmpty() || fixedDock);
        const auto choose = [&] {
            chooseMenu(program, {QStringLiteral("bar:View"), QStringLiteral("submenu:Navigation Pane"),
                                 QStringLiteral("entry:") + entry});
        };
        // In view: the one pane, shown; not there: no pane.
        const auto inView = [&] {
            const auto docks = docksTitled(program, title);
            return docks.size() == 1 && docks.first().second &&
                   (!fixedDock || docks.first().first == fixedDock);
        };
        const auto gone = [&] { return docksTitled(program, title).isEmpty(); };

        const bool shownAtStart =
            !docksTitled(program, title).isEmpty() && docksTitled(program, title).first().second;
        if (fixedDock && !shownAtStart) {
            // Behind another tab: the entry brings it to the front, nothing more.
            QCOMPARE(docksTitled(program, title).size(), 1);
            choose();
            if (QTest::currentTestFailed())
                return;
            QTRY_VERIFY(inView());
        } else if (!fixedDock) {
            QVERIFY(gone());
            choose();
            if (QTest::currentTestFailed())
                return;
            QTRY_VERIFY(inView());
        }
        // In view: the entry takes it away; again: it is back, in front, alone.
        for (int round = 0; round < 2; ++round) {
            choose();
            if (QTest::currentTestFailed())
                return;
            QTRY_VERIFY(gone());
            choose();
            if (QTest::currentTestFailed())
                return;
            QTRY_VERIFY(inView());
        }
        if (fixedDock) {
            // The fixed pane came back with its own content, not a copy's.
            QVERIFY(fixedDock->contentItem() && fixedDock->isAncestorOf(fixedDock->contentItem()));
            QCOMPARE(evaluateInWindow(program, QStringLiteral("fplib === null && pslib === null")).toBool(),
                     true);
        }
        for (const QString &line : log.lines())
            QVERIFY2(!line.contains(QStringLiteral(".qml:")), qPrintable(line));
    }

    // Clicks on an entry of the open File menu stay with the menu: the Library Navigator's row
    // under the entry is neither chosen nor opened. A disabled entry takes no click and its menu
    // stays open; an entry that acts closes the menus on the first click's release, and the
    // second click of a double click lands where the menu was a moment before.
    void menuClickReachesTheMenuOnly_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("disabled, click") << QStringLiteral("entry:Library Review") << false << true;
        QTest::newRow("disabled, other click")
            << QStringLiteral("entry:Library Upload Status") << false << true;
        QTest::newRow("disabled, double click") << QStringLiteral("entry:Library Review") << true << true;
        QTest::newRow("enabled, double click") << QStringLiteral("entry:Exit") << true << false;
    }
    void menuClickReachesTheMenuOnly()
    {
        QFETCH(QString, entry);
        QFETCH(bool, doubleClick);
        QFETCH(bool, staysOpen);
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir dir;
        Startup::Program program;
        QVERIFY(TestSupport::startWindow(program));
        // Exit, the entry that acts, quits no further than the engine's signal.
        QObject::disconnect(program.engine(), &QQmlEngine::quit, QCoreApplication::instance(), nullptr);
        QSignalSpy quit(program.engine(), &QQmlEngine::quit);
        openDemo(program, dir);
        if (QTest::currentTestFailed())
            return;
        const QString chosenBefore = evaluateInWindow(program, QStringLiteral("treeSelectedItem")).toString();
        const QString barBefore = evaluateInWindow(program, QStringLiteral("menuBar.objectName")).toString();

        QObject *bar = evaluateInWindow(program, QStringLiteral("menuBar")).value<QObject *>();
        QVERIFY(bar);
        QQuickWindow *window = TestSupport::mainWindow(program);
        auto *list = program.root()->findChild<QQuickItem *>(QStringLiteral("treeList"));
        auto *rows = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
        QVERIFY(rows);
        const int rowCount = list->property("count").toInt();
        // Whether a shown row of the tree lies under a point of the window.
        const auto overRow = [&](const QPointF &point) {
            const auto items = rows->childItems();
            return std::any_of(items.begin(), items.end(), [&](QQuickItem *row) {
                return row->isVisible() && !row->property("display").toString().isEmpty() &&
                       row->mapRectToScene(QRectF(0, 0, row->width(), row->height())).contains(point);
            });
        };
        chooseMenu(program, {QStringLiteral("bar:File")});
        if (QTest::currentTestFailed())
            return;
        QQuickItem *target = nullptr;
        for (QQuickItem *candidate : bar->findChildren<QQuickItem *>(entry))
            if (candidate->isVisible() && candidate->window() == window)
                target = candidate;
        QVERIFY2(target, qPrintable(entry));
        auto *menu = target->property("menu").value<QObject *>();
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        QCOMPARE(target->isEnabled(), !staysOpen);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        // The entry lies over a row of the tree, so the clicks would reach it.
        QVERIFY(overRow(centre));
        if (doubleClick)
            QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        else
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QTest::qWait(50);
        QCOMPARE(evaluateInWindow(program, QStringLiteral("treeSelectedItem")).toString(), chosenBefore);
        QCOMPARE(list->property("count").toInt(), rowCount);
        QCOMPARE(evaluateInWindow(program, QStringLiteral("menuBar.objectName")).toString(), barBefore);
        QCOMPARE(menu->property("opened").toBool(), staysOpen);
        QCOMPARE(quit.count(), staysOpen ? 0 : 1);
        if (staysOpen) {
            QMetaObject::invokeMethod(menu, "close");
            QTRY_VERIFY(!menu->property("visible").toBool());
        }
        for (const QString &line : log.lines())
            QVERIFY2(!line.contains(QStringLiteral(".qml:")), qPrintable(line));
    }

    // Ctrl+C in the Logs pane copies the chosen lines whichever bar shows: an editor bar's
    // Edit > Copy, which does nothing, takes no key from the pane.
    void logCopyUnderEveryBar_data()
    {
        QTest::addColumn<QString>("bar");
        for (const char *bar : {"dfmenu", "psmenu", "shmenu", "fpmenu"})
            QTest::newRow(bar) << bar;
    }
    void logCopyUnderEveryBar()
    {
        QFETCH(QString, bar);
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        Startup::Program program;
        QVERIFY(TestSupport::startWindow(program));
        for (const char *line : {"first line", "second line", "third line"})
            evaluateInWindow(program,
                             QStringLiteral("appendLogAreaMessage(\"%1\")").arg(QLatin1String(line)));
        evaluateInWindow(program, QStringLiteral("showBar(%1)").arg(bar));
        QCOMPARE(evaluateInWindow(program, QStringLiteral("menuBar === %1").arg(bar)).toBool(), true);
        auto *logs = program.root()->findChild<QQuickItem *>(QStringLiteral("logarea"));
        QVERIFY(logs);
        QQuickItem *second = nullptr;
        QQuickItem *third = nullptr;
        QTRY_VERIFY(QMetaObject::invokeMethod(logs, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, second),
                                              Q_ARG(int, 1)) &&
                    second &&
                    QMetaObject::invokeMethod(logs, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, third),
                                              Q_ARG(int, 2)) &&
                    third);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));

        // The second and third lines chosen with the mouse, then Ctrl+C.
        QQuickWindow *win = TestSupport::mainWindow(program);
        QTest::mouseClick(win, Qt::LeftButton, Qt::NoModifier,
                          second->mapToScene(QPointF(20, second->height() / 2)).toPoint());
        QTest::mouseClick(win, Qt::LeftButton, Qt::ShiftModifier,
                          third->mapToScene(QPointF(20, third->height() / 2)).toPoint());
        QTRY_VERIFY(logs->hasActiveFocus());
        QTest::keyClick(win, Qt::Key_C, Qt::ControlModifier);
        const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(copied.size(), 2);
        QVERIFY2(copied.at(0).endsWith(QStringLiteral(": second line")), qPrintable(copied.join('|')));
        QVERIFY2(copied.at(1).endsWith(QStringLiteral(": third line")), qPrintable(copied.join('|')));
        QVERIFY(TestSupport::WindowDriver::windowWarnings(log).isEmpty());
    }
};

QTEST_MAIN(TestPanes)
#include "tst_panes.moc"
