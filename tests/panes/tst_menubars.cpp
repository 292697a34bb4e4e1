// The menu bars of the real window, driven as a user drives them: every File entry of the editor
// bars either does what the same entry of the default bar does (Open, Exit), acts on the editor
// in front (the padstack editor's Save and Close, which asks about changes) or is shown off;
// the project entries of the default bar are off while no project is open; the bar shown follows
// the pane in front of the centre when its tab is clicked; a click on an entry of the tree's
// context menu stays with the menu, and a click outside an open menu only closes it; the New
// Drawing dialog's Help, which has no action, is off as such entries are.
#include "mastertestdb.h"
#include "shell/startup.h"
#include "testsupport.h"
#include "windowsupport.h"

#include "dockarea.h"
#include "docktabbar.h"
#include "docktabbutton.h"
#include "dockwidget.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using TestSupport::chooseMenu;
using TestSupport::evaluateInWindow;

namespace {

// A call that stops the test function when it failed.
#define STEP(call)                                                                                           \
    do {                                                                                                     \
        call;                                                                                                \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (false)

QString barShown(Startup::Program &program)
{
    return evaluateInWindow(program, QStringLiteral("menuBar.objectName")).toString();
}

// The entry of that object name in the shown bar's open menus, null when none shows.
QQuickItem *shownEntry(Startup::Program &program, const QString &name)
{
    QObject *bar = evaluateInWindow(program, QStringLiteral("menuBar")).value<QObject *>();
    if (!bar)
        return nullptr;
    for (QQuickItem *candidate : bar->findChildren<QQuickItem *>(name))
        if (candidate->isVisible() && candidate->width() > 0 &&
            candidate->window() == TestSupport::mainWindow(program))
            return candidate;
    return nullptr;
}

// The visible row of the project tree that shows `text`.
// The visible rows of the project tree that show an item.
QList<QQuickItem *> treeRows(Startup::Program &program)
{
    QList<QQuickItem *> rows;
    auto *list = program.root()->findChild<QQuickItem *>(QStringLiteral("treeList"));
    auto *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content)
        return rows;
    for (QQuickItem *row : content->childItems())
        if (row->isVisible() && !row->property("display").toString().isEmpty())
            rows << row;
    return rows;
}

QQuickItem *treeRow(Startup::Program &program, const QString &text)
{
    for (QQuickItem *row : treeRows(program))
        if (row->property("display").toString() == text)
            return row;
    return nullptr;
}

// The visible row of the project tree under a point of the window, null when none is.
QQuickItem *treeRowAt(Startup::Program &program, const QPointF &point)
{
    for (QQuickItem *row : treeRows(program))
        if (row->mapRectToScene(QRectF(0, 0, row->width(), row->height())).contains(point))
            return row;
    return nullptr;
}

} // namespace

class TestMenuBars : public QObject
{
    Q_OBJECT

    TestSupport::MasterTestDb m_master;

    // A writable copy of the demo project, opened in the window as File > Open does.
    static void openDemo(Startup::Program &program, const QTemporaryDir &dir)
    {
        const QString demo = dir.filePath(QStringLiteral("ZemraDemo.zem"));
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/ZemraDemo.zem"), demo));
        QFile::setPermissions(demo, QFile::permissions(demo) | QFileDevice::WriteOwner);
        QVERIFY(evaluateInWindow(program, QStringLiteral("projectFlows.openProject(\"%1\")")
                                              .arg(QUrl::fromLocalFile(demo).toString()))
                    .toBool());
        evaluateInWindow(program, QStringLiteral("allegroSettings.close()"));
        QTRY_VERIFY(treeRow(program, QStringLiteral("RES_0402")));
    }

    // Right-clicks the tree's row of RES_0402 and waits for its context menu: the menu in *menu,
    // the row in *row.
    static void openTreeMenu(Startup::Program &program, QObject **menu, QQuickItem **row = nullptr)
    {
        QQuickItem *item = treeRow(program, QStringLiteral("RES_0402"));
        QVERIFY(item);
        STEP(TestSupport::clickAt(item, QPointF(item->width() / 3, item->height() / 2), Qt::RightButton));
        *menu = program.root()->findChild<QObject *>(QStringLiteral("treeContextMenu"));
        QVERIFY(*menu);
        QTRY_VERIFY((*menu)->property("opened").toBool());
        if (row)
            *row = item;
    }

    // Brings the pane of `bar` to the front of the centre as the user does: a padstack opened
    // from the tree, File > New > Shape or Footprint Editor; the default bar's Home Page is in
    // front at start.
    static void showPaneOf(Startup::Program &program, const QString &bar)
    {
        if (bar == QLatin1String("psmenu")) {
            evaluateInWindow(program, QStringLiteral("peldr.item.sigOpenPadstackEditor(9, \"TH_C160D100\")"));
        } else if (bar != QLatin1String("dfmenu")) {
            const QString entry = bar == QLatin1String("shmenu") ? QStringLiteral("entry:Shape Editor")
                                                                 : QStringLiteral("entry:Footprint Editor");
            STEP(chooseMenu(program, {QStringLiteral("bar:File"), QStringLiteral("submenu:New"), entry}));
            // The New Drawing dialog it opens as well is left with Cancel.
            QTRY_VERIFY(evaluateInWindow(program, QStringLiteral("menuBar.newPadstackdlg.opened")).toBool());
            evaluateInWindow(program, QStringLiteral("menuBar.newPadstackdlg.close()"));
        }
        QTRY_COMPARE(barShown(program), bar);
    }

    // The tab of a centre dock.
    static QQuickItem *centreTab(Startup::Program &program, const QString &dockScript)
    {
        auto *dock = qobject_cast<DockWidget *>(evaluateInWindow(program, dockScript).value<QObject *>());
        if (!dock || !dock->dockArea() || !dock->dockArea()->dockTabBar())
            return nullptr;
        return dock->dockArea()->dockTabBar()->tab(dock->dockArea()->dockWidgets().indexOf(dock));
    }

    // The File menu of the shown bar, opened; the entry named is returned.
    static QQuickItem *fileEntry(Startup::Program &program, const QString &name)
    {
        chooseMenu(program, {QStringLiteral("bar:File")});
        QQuickItem *entry = nullptr;
        if (!QTest::qWaitFor([&] { return (entry = shownEntry(program, name)) != nullptr; }))
            qWarning() << "no entry" << name;
        return entry;
    }
    static void closeMenus(Startup::Program &program)
    {
        evaluateInWindow(program,
                         QStringLiteral("for (var i = 0; i < menuBar.count; ++i) menuBar.menuAt(i).close()"));
    }

private slots:
    void initTestCase()
    {
        Startup::registerTypes();
        Startup::initResources();
        Startup::registerDockModule();
        QVERIFY2(m_master.isValid(), qPrintable(m_master.errorString()));
    }

    // File > Open and File > Exit of every bar: the project's open dialog, listing the folder its
    // path field shows; the quit, with no edited editor to ask about.
    void openAndExitUnderEveryBar_data()
    {
        QTest::addColumn<QString>("bar");
        for (const char *bar : {"dfmenu", "psmenu", "shmenu", "fpmenu"})
            QTest::newRow(bar) << bar;
    }
    void openAndExitUnderEveryBar()
    {
        QFETCH(QString, bar);
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir dir;
        Startup::Program program;
        QVERIFY(TestSupport::startWindow(program));
        QObject::disconnect(program.engine(), &QQmlEngine::quit, QCoreApplication::instance(), nullptr);
        QSignalSpy quit(program.engine(), &QQmlEngine::quit);
        STEP(openDemo(program, dir));
        STEP(showPaneOf(program, bar));

        STEP(chooseMenu(program, {QStringLiteral("bar:File"), QStringLiteral("entry:Open")}));
        QTRY_VERIFY(evaluateInWindow(program, QStringLiteral("prjFiledialog.visible")).toBool());
        QTRY_VERIFY(evaluateInWindow(program, QStringLiteral("prjFiledialog.fileList !== null")).toBool());
        QTRY_VERIFY(evaluateInWindow(program, QStringLiteral("prjFiledialog.fileList !== null && "
                                                             "prjFiledialog.fileList.rowCount > 0"))
                        .toBool());
        const QString listed =
            evaluateInWindow(program, QStringLiteral("String(prjFiledialog.folder)")).toString();
        const QString pathShown =
            evaluateInWindow(program,
                             QStringLiteral("prjFiledialog.findItem(prjFiledialog.contentItem, function (i) "
                                            "{ return typeof i.doAccept === 'function'; }).text"))
                .toString();
        QVERIFY(!pathShown.isEmpty());
        QCOMPARE(QUrl(listed).toLocalFile(), pathShown);
        evaluateInWindow(program, QStringLiteral("prjFiledialog.close()"));
        QTRY_VERIFY(!evaluateInWindow(program, QStringLiteral("prjFiledialog.visible")).toBool());

        QCOMPARE(quit.count(), 0);
        STEP(chooseMenu(program, {QStringLiteral("bar:File"), QStringLiteral("entry:Exit")}));
        QTRY_COMPARE(quit.count(), 1);
        QVERIFY(TestSupport::WindowDriver::windowWarnings(log).isEmpty());
    }

    // The File entries the editor bars cannot serve are shown off; Save of the padstack
    // editor's bar is on exactly while the padstack in front holds changes, and writes them.
    void saveEntriesOfEditorBars()
    {
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir dir;
        Startup::Program program;
        QVERIFY(TestSupport::startWindow(program));
        STEP(openDemo(program, dir));
        for (const char *bar : {"shmenu", "fpmenu", "psmenu"}) {
            STEP(showPaneOf(program, QLatin1String(bar)));
            QQuickItem *saveAs = fileEntry(program, QStringLiteral("entry:Save As.."));
            QVERIFY(saveAs);
            QVERIFY2(!saveAs->isEnabled(), bar);
            QQuickItem *save = shownEntry(program, QStringLiteral("entry:Save"));
            QVERIFY(save);
            QVERIFY2(!save->isEnabled(), bar);
            closeMenus(program);
        }

        // An assignment in the padstack editor turns Save on; Save writes the padstack.
        const QString editor = QStringLiteral("padstackEditorOf(9).contentItem");
        evaluateInWindow(program, editor + QStringLiteral(".padPage.layerTable.clickRow(0, false)"));
        evaluateInWindow(program, editor + QStringLiteral(".padPage.layerTable.sendPadName(\"C1.80\")"));
        QVERIFY(evaluateInWindow(program, editor + QStringLiteral(".unsaved")).toBool());
        STEP(chooseMenu(program, {QStringLiteral("bar:File"), QStringLiteral("entry:Save")}));
        QTRY_VERIFY(
            evaluateInWindow(program, QStringLiteral("logarea.text"))
                .toString()
                .contains(QStringLiteral("\"TH_C160D100\" - Padstack Details Updated Successfully.")));
        QVERIFY(!evaluateInWindow(program, editor + QStringLiteral(".unsaved")).toBool());
        QQuickItem *save = fileEntry(program, QStringLiteral("entry:Save"));
        QVERIFY(save);
        QVERIFY(!save->isEnabled());
        closeMenus(program);
        QVERIFY(TestSupport::WindowDriver::windowWarnings(log).isEmpty());
    }

    // File > Close of an editor bar closes the editor in front as its tab's close button does:
    // an edited padstack editor asks first (Cancel keeps it); the bar then follows the pane now
    // in front.
    void closeOfEditorBars_data()
    {
        QTest::addColumn<QString>("bar");
        for (const char *bar : {"psmenu", "shmenu", "fpmenu"})
            QTest::newRow(bar) << bar;
    }
    void closeOfEditorBars()
    {
        QFETCH(QString, bar);
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir dir;
        Startup::Program program;
        QVERIFY(TestSupport::startWindow(program));
        STEP(openDemo(program, dir));
        STEP(showPaneOf(program, bar));
        const QString centre = QStringLiteral("centerArea.dockWidgets.length");
        const int docks = evaluateInWindow(program, centre).toInt();
        if (bar == QLatin1String("psmenu")) {
            const QString editor = QStringLiteral("padstackEditorOf(9).contentItem");
            evaluateInWindow(program, editor + QStringLiteral(".padPage.layerTable.clickRow(0, false)"));
            evaluateInWindow(program, editor + QStringLiteral(".padPage.layerTable.sendPadName(\"C1.80\")"));
            STEP(chooseMenu(program, {QStringLiteral("bar:File"), QStringLiteral("entry:Close")}));
            QTRY_VERIFY(evaluateInWindow(program, QStringLiteral("editorPrompt.dialog.visible")).toBool());
            evaluateInWindow(program, QStringLiteral("editorPrompt.dialog.click(StandardButton.Cancel)"));
            QTest::qWait(50);
            QCOMPARE(evaluateInWindow(program, centre).toInt(), docks);
            STEP(chooseMenu(program, {QStringLiteral("bar:File"), QStringLiteral("entry:Close")}));
            QTRY_VERIFY(evaluateInWindow(program, QStringLiteral("editorPrompt.dialog.visible")).toBool());
            evaluateInWindow(program, QStringLiteral("editorPrompt.dialog.click(StandardButton.Discard)"));
        } else {
            STEP(chooseMenu(program, {QStringLiteral("bar:File"), QStringLiteral("entry:Close")}));
        }
        QTRY_COMPARE(evaluateInWindow(program, centre).toInt(), docks - 1);
        QTRY_COMPARE(barShown(program), QStringLiteral("dfmenu"));
        QVERIFY(TestSupport::WindowDriver::windowWarnings(log).isEmpty());
    }

    // A click on a tab of the centre shows the bar of that pane.
    void barFollowsTheTabClicked()
    {
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir dir;
        Startup::Program program;
        QVERIFY(TestSupport::startWindow(program));
        STEP(openDemo(program, dir));
        STEP(showPaneOf(program, QStringLiteral("shmenu")));
        STEP(showPaneOf(program, QStringLiteral("psmenu")));
        // The place of the menu entry chosen last takes the presses of one double-click interval.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        const QList<QPair<QString, QString>> tabs = {
            {QStringLiteral("homewidget"), QStringLiteral("dfmenu")},
            {QStringLiteral("padstackEditorOf(9)"), QStringLiteral("psmenu")},
            {QStringLiteral("sheditorwidget"), QStringLiteral("shmenu")},
            {QStringLiteral("homewidget"), QStringLiteral("dfmenu")},
            {QStringLiteral("sheditorwidget"), QStringLiteral("shmenu")}};
        for (const auto &tab : tabs) {
            QQuickItem *button = centreTab(program, tab.first);
            QVERIFY2(button, qPrintable(tab.first));
            STEP(TestSupport::clickAt(button, QPointF(button->width() / 2, button->height() / 2)));
            QTest::qWait(100);
            QTRY_COMPARE(barShown(program), tab.second);
        }
        QVERIFY(TestSupport::WindowDriver::windowWarnings(log).isEmpty());
    }

    // The default bar's project entries (Import, Export, Upload and the editors of File > New)
    // are off while no project is open: at start, and again once the logout has taken the
    // login's working project away; on while one is.
    void projectEntriesFollowTheProject()
    {
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        Startup::Program program;
        TestSupport::WindowDriver drive(program);
        QVERIFY(drive.start());
        QVERIFY(m_master.applyToClient());
        const auto check = [&](bool open) {
            for (const QString &name : {QStringLiteral("submenu:Import"), QStringLiteral("submenu:Export"),
                                        QStringLiteral("submenu:Upload")}) {
                QQuickItem *entry = fileEntry(program, name);
                QVERIFY2(entry, qPrintable(name));
                QVERIFY2(entry->isEnabled() == open, qPrintable(name));
                // A press on an entry that is off opens nothing.
                QTest::mouseClick(
                    entry->window(), Qt::LeftButton, Qt::NoModifier,
                    entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2)).toPoint());
                QTest::qWait(400);
                QObject *sub = entry->property("subMenu").value<QObject *>();
                QVERIFY(sub);
                QCOMPARE(sub->property("visible").toBool(), open);
                QMetaObject::invokeMethod(sub, "close");
                closeMenus(program);
                QTRY_VERIFY(!sub->property("visible").toBool());
            }
            QQuickItem *newEntry = nullptr;
            STEP(chooseMenu(program, {QStringLiteral("bar:File"), QStringLiteral("submenu:New")}));
            QTRY_VERIFY((newEntry = shownEntry(program, QStringLiteral("entry:Padstack Editor"))));
            QCOMPARE(newEntry->isEnabled(), open);
            closeMenus(program);
            QCOMPARE(program.root()->findChild<QQuickItem *>(QStringLiteral("saveBtn"))->isEnabled(), open);
        };
        STEP(check(false));
        // The login opens its working project; the logout, its changes discarded, removes it.
        QVERIFY(drive.login(QStringLiteral("engineer"), QStringLiteral("Eng@2023")));
        STEP(check(true));
        STEP(chooseMenu(program, {QStringLiteral("bar:Master"), QStringLiteral("entry:Logout")}));
        QTRY_VERIFY(evaluateInWindow(program, QStringLiteral("closeAlertMsgDialog.visible")).toBool());
        evaluateInWindow(program, QStringLiteral("closeAlertMsgDialog.click(StandardButton.Discard)"));
        QTRY_COMPARE(evaluateInWindow(program, QStringLiteral("userName")).toString(), QString());
        QCOMPARE(evaluateInWindow(program, QStringLiteral("prjFilePath")).toString(), QString());
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        STEP(check(false));
        QVERIFY(TestSupport::WindowDriver::windowWarnings(log).isEmpty());
    }

    // Entries and menus that do nothing are shown off in every bar, and a click on one opens or
    // does nothing; the working entries beside them stay on. Each case walks the menus to the
    // entry (a title alone for a menu that does nothing as a whole): "-" for off, "+" for on.
    void deadEntriesAreOff_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QStringList>("cases");
        const QStringList everyBar = {"-bar:Tools",
                                      "-bar:Repository",
                                      "-bar:Help",
                                      "-bar:File>submenu:Recent Designs..",
                                      "-bar:View>entry:Customize Toolbars",
                                      "-bar:View>entry:Toggle All Panes",
                                      "-bar:View>entry:Status Bar",
                                      "-bar:View>entry:Reset UI to Default",
                                      "+bar:View>submenu:Navigation Pane>entry:Log Window",
                                      "+bar:File>entry:Exit"};
        const QStringList editorBars = {
            "-bar:Edit", "-bar:View>submenu:Navigation Pane>entry:Padstack Geometry View",
            "+bar:View>submenu:Navigation Pane>entry:Home Page View", "-bar:File>entry:Save As.."};
        const QStringList drawingBars = {"-bar:Place", "-bar:Shape", "-bar:View>entry:Zoom In (F11)",
                                         "-bar:View>submenu:Navigation Pane>entry:Object Visibility"};
        QTest::newRow("dfmenu") << QStringLiteral("dfmenu")
                                << everyBar +
                                       QStringList{"-bar:File>entry:Translation",
                                                   "-bar:File>submenu:Import>entry:Mentor PADS Professional",
                                                   "-bar:File>submenu:Import>entry:Zuken CADSTAR",
                                                   "-bar:File>submenu:Import>entry:odb++",
                                                   "+bar:File>submenu:Import>entry:Mentor Xpedition",
                                                   "+bar:File>submenu:Import>entry:Zemra",
                                                   "+bar:File>submenu:Import>entry:Settings",
                                                   "-bar:File>submenu:Export>entry:Allegro/OrCAD",
                                                   "+bar:File>submenu:Export>entry:Altium Designer",
                                                   "+bar:Master>entry:Manage Connections"};
        QTest::newRow("psmenu") << QStringLiteral("psmenu") << everyBar + editorBars;
        QTest::newRow("shmenu") << QStringLiteral("shmenu") << everyBar + editorBars + drawingBars;
        QTest::newRow("fpmenu") << QStringLiteral("fpmenu") << everyBar + editorBars + drawingBars;
    }
    void deadEntriesAreOff()
    {
        QFETCH(QString, bar);
        QFETCH(QStringList, cases);
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir dir;
        Startup::Program program;
        QVERIFY(TestSupport::startWindow(program));
        STEP(openDemo(program, dir));
        STEP(showPaneOf(program, bar));
        // The menus of the bar that show, submenus counted.
        const QString openMenus = QStringLiteral(
            "(function () { var n = 0; var count = function (m) { if (m.visible) ++n; "
            "for (var i = 0; i < m.count; ++i) { var e = m.itemAt(i); if (e && e.subMenu) count(e.subMenu); "
            "} }; "
            "for (var i = 0; i < menuBar.count; ++i) count(menuBar.menuAt(i)); return n; })()");
        const QString closeAll =
            QStringLiteral("(function () { var shut = function (m) { for (var i = 0; i < m.count; ++i) { var "
                           "e = m.itemAt(i); "
                           "if (e && e.subMenu) shut(e.subMenu); } m.close(); }; "
                           "for (var i = 0; i < menuBar.count; ++i) shut(menuBar.menuAt(i)); })()");
        for (const QString &entryCase : cases) {
            const bool enabled = entryCase.startsWith(QLatin1Char('+'));
            QStringList path = entryCase.mid(1).split(QLatin1Char('>'));
            const QString last = path.takeLast();
            if (!path.isEmpty())
                STEP(chooseMenu(program, path));
            QQuickItem *item = nullptr;
            QTRY_VERIFY2((item = shownEntry(program, last)), qPrintable(entryCase));
            // A menu's entries once it has finished opening.
            auto *menu = item->property("menu").value<QObject *>();
            if (menu && !last.startsWith(QStringLiteral("bar:")))
                QTRY_VERIFY2(menu->property("opened").toBool(), qPrintable(entryCase));
            QVERIFY2(item->isEnabled() == enabled, qPrintable(entryCase));
            if (!enabled) {
                // The mouse rests on it first, as a user's does.
                const QPoint point =
                    item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
                QTest::mouseMove(item->window(), point);
                QTest::qWait(300);
                const int before = evaluateInWindow(program, openMenus).toInt();
                QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, point);
                QTest::qWait(300);
                // A title opens nothing; an entry leaves its menu open (it was not chosen).
                if (last.startsWith(QStringLiteral("bar:")))
                    QVERIFY2(evaluateInWindow(program, openMenus).toInt() == before, qPrintable(entryCase));
                else
                    QVERIFY2(menu->property("visible").toBool(), qPrintable(entryCase));
            }
            evaluateInWindow(program, closeAll);
            QTRY_COMPARE(evaluateInWindow(program, openMenus).toInt(), 0);
        }
        QVERIFY(TestSupport::WindowDriver::windowWarnings(log).isEmpty());
    }

    // The New Drawing dialog's Help button has no action: it is off, as the menu entries without
    // one are, and a click on it leaves the dialog as it was.
    void newDrawingHelpIsOff()
    {
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir dir;
        Startup::Program program;
        QVERIFY(TestSupport::startWindow(program));
        STEP(openDemo(program, dir));
        STEP(chooseMenu(program, {QStringLiteral("bar:File"), QStringLiteral("submenu:New"),
                                  QStringLiteral("entry:Padstack Editor")}));
        auto *dialog = evaluateInWindow(program, QStringLiteral("psmenu.newPadstackdlg")).value<QObject *>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        auto *help = dialog->findChild<QQuickItem *>(QStringLiteral("padstackHelpButton"));
        QVERIFY(help);
        QCOMPARE(help->property("text").toString(), QStringLiteral("Help"));
        QVERIFY(!help->isEnabled());
        QTest::mouseClick(help->window(), Qt::LeftButton, Qt::NoModifier,
                          help->mapToScene(QPointF(help->width() / 2, help->height() / 2)).toPoint());
        QTest::qWait(100);
        QVERIFY(dialog->property("opened").toBool());
        evaluateInWindow(program, QStringLiteral("psmenu.newPadstackdlg.close()"));
        QVERIFY(TestSupport::WindowDriver::windowWarnings(log).isEmpty());
    }

    // The toolbar's buttons that do nothing are off; the one with the trash can opens the export
    // to Mentor Xpedition, says so, and is on only while a project is open.
    void toolbarButtons()
    {
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir dir;
        Startup::Program program;
        QVERIFY(TestSupport::startWindow(program));
        auto *toolbar = program.root()->findChild<QQuickItem *>(QStringLiteral("zemraToolbar"));
        QVERIFY(toolbar);
        const auto button = [&](const QString &tooltip) -> QQuickItem * {
            for (QQuickItem *candidate : toolbar->childItems())
                if (candidate->property("toolTipText").toString() == tooltip)
                    return candidate;
            return nullptr;
        };
        const QString exportTip = QStringLiteral("Export footprints to Mentor Xpedition");
        QQuickItem *exportButton = button(exportTip);
        QVERIFY(exportButton);
        QCOMPARE(exportButton->objectName(), QStringLiteral("mentorExportBtn"));
        QCOMPARE(exportButton->property("imgSource").toString(),
                 QStringLiteral("qrc:/ToolBarImages/trash-can.png"));
        QVERIFY(!button(QStringLiteral("Delete the project")));
        const QStringList dead = {QStringLiteral("Cut (Ctrl+X)"),   QStringLiteral("Copy (Ctrl+C)"),
                                  QStringLiteral("Paste (Ctrl+V)"), QStringLiteral("Import"),
                                  QStringLiteral("Export"),         QStringLiteral("Undo (Ctrl+Z)"),
                                  QStringLiteral("Redo (Ctrl+Y)"),  QStringLiteral("Search (Ctrl+F)")};
        const auto check = [&](bool projectOpen) {
            for (const QString &tip : dead) {
                QQuickItem *b = button(tip);
                QVERIFY2(b, qPrintable(tip));
                QVERIFY2(!b->isEnabled(), qPrintable(tip));
            }
            QCOMPARE(exportButton->isEnabled(), projectOpen);
            QVERIFY(button(QStringLiteral("Refresh (Ctrl+R)"))->isEnabled());
            // A click on the button opens the export only with a project.
            QTest::mouseClick(
                exportButton->window(), Qt::LeftButton, Qt::NoModifier,
                exportButton->mapToScene(QPointF(exportButton->width() / 2, exportButton->height() / 2))
                    .toPoint());
            QTest::qWait(200);
            QCOMPARE(evaluateInWindow(program, QStringLiteral("exportwindow.visible")).toBool(), projectOpen);
        };
        STEP(check(false));
        STEP(openDemo(program, dir));
        STEP(check(true));
        QCOMPARE(evaluateInWindow(program, QStringLiteral("exportwindow.eDAtype")).toInt(), 1);
        evaluateInWindow(program, QStringLiteral("exportwindow.close()"));
        QVERIFY(TestSupport::WindowDriver::windowWarnings(log).isEmpty());
    }

    // Escape closes the open menu and leaves the bar as if nothing had been opened: the next
    // click on a title, the same or another, opens that menu, and a click on its entry reaches
    // the entry (Exit quits), not the row of the tree beneath it.
    void escapeThenClickOpensTheMenu_data()
    {
        QTest::addColumn<QString>("closedTitle");
        QTest::addColumn<QString>("bar");
        for (const char *bar : {"dfmenu", "psmenu"}) {
            QTest::addRow("File, then File, %s", bar) << QStringLiteral("bar:File") << bar;
            QTest::addRow("View, then File, %s", bar) << QStringLiteral("bar:View") << bar;
        }
    }
    void escapeThenClickOpensTheMenu()
    {
        QFETCH(QString, closedTitle);
        QFETCH(QString, bar);
        // The bar's titles follow the mouse's hover only on a real screen (tst_menubars_xvfb).
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QSKIP("hover follows the mouse on a real screen only");
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir dir;
        Startup::Program program;
        QVERIFY(TestSupport::startWindow(program));
        QObject::disconnect(program.engine(), &QQmlEngine::quit, QCoreApplication::instance(), nullptr);
        QSignalSpy quit(program.engine(), &QQmlEngine::quit);
        STEP(openDemo(program, dir));
        STEP(showPaneOf(program, bar));
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        QQuickWindow *window = TestSupport::mainWindow(program);
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        const QString chosenBefore = evaluateInWindow(program, QStringLiteral("treeSelectedItem")).toString();
        const auto menuOf = [&](const QString &title) {
            return evaluateInWindow(
                       program, QStringLiteral("(function () { for (var i = 0; i < menuBar.count; ++i) "
                                               "if (\"bar:\" + menuBar.menuAt(i).title === \"%1\") return "
                                               "menuBar.menuAt(i); return null; })()")
                                    .arg(title))
                .value<QObject *>();
        };
        QObject *closed = menuOf(closedTitle);
        QObject *file = menuOf(QStringLiteral("bar:File"));
        QVERIFY(closed && file);

        // The mouse goes to the title and stays there, as a user's does.
        const auto clickTitle = [&](const QString &title) {
            QQuickItem *item = nullptr;
            QTRY_VERIFY((item = shownEntry(program, title)));
            const QPoint point = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
            QTest::mouseMove(window, point);
            QTest::qWait(50);
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, point);
        };
        STEP(clickTitle(closedTitle));
        QTRY_VERIFY(closed->property("opened").toBool());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!closed->property("visible").toBool());

        STEP(clickTitle(QStringLiteral("bar:File")));
        QTRY_VERIFY_WITH_TIMEOUT(file->property("opened").toBool(), 2000);
        // The entries are in place once the menu has been laid out.
        QTest::qWait(300);
        QQuickItem *exit = shownEntry(program, QStringLiteral("entry:Exit"));
        QVERIFY(exit);
        // The entry lies over a row of the tree: a click that missed the menu would choose it.
        const QPointF centre = exit->mapToScene(QPointF(exit->width() / 2, exit->height() / 2));
        QVERIFY(treeRowAt(program, centre));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QTRY_COMPARE(quit.count(), 1);
        QCOMPARE(evaluateInWindow(program, QStringLiteral("treeSelectedItem")).toString(), chosenBefore);
        QVERIFY(TestSupport::WindowDriver::windowWarnings(log).isEmpty());
    }

    // A click outside an open menu (a menu of the bar, the tree's context menu) closes the menu
    // and goes no further: the row of the tree under the pointer is not chosen. The next click
    // on that row chooses it.
    void clickOutsideAMenuOnlyClosesIt_data()
    {
        QTest::addColumn<bool>("contextMenu");
        QTest::addColumn<int>("button");
        QTest::newRow("File menu, left click") << false << int(Qt::LeftButton);
        QTest::newRow("File menu, right click") << false << int(Qt::RightButton);
        QTest::newRow("context menu, left click") << true << int(Qt::LeftButton);
        QTest::newRow("context menu, right click") << true << int(Qt::RightButton);
    }
    void clickOutsideAMenuOnlyClosesIt()
    {
        QFETCH(bool, contextMenu);
        QFETCH(int, button);
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir dir;
        Startup::Program program;
        QVERIFY(TestSupport::startWindow(program));
        STEP(openDemo(program, dir));
        QQuickWindow *window = TestSupport::mainWindow(program);
        const auto chosen = [&] {
            return evaluateInWindow(program, QStringLiteral("treeSelectedItem")).toString();
        };
        QObject *menu = nullptr;
        if (contextMenu) {
            STEP(openTreeMenu(program, &menu));
        } else {
            STEP(chooseMenu(program, {QStringLiteral("bar:File")}));
            menu = evaluateInWindow(program, QStringLiteral("menuBar.menuAt(0)")).value<QObject *>();
        }
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        const QString before = chosen();
        // A row of the tree beside the menu, not under it.
        auto *background = menu->property("background").value<QQuickItem *>();
        QVERIFY(background);
        const QRectF menuRect =
            background->mapRectToScene(QRectF(0, 0, background->width(), background->height()));
        auto *list = program.root()->findChild<QQuickItem *>(QStringLiteral("treeList"));
        QVERIFY(list);
        const QRectF listRect = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        QQuickItem *target = nullptr;
        for (QQuickItem *row : treeRows(program)) {
            const QRectF rect = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
            if (row->property("display").toString() != before && listRect.contains(rect) &&
                !rect.intersects(menuRect)) {
                target = row;
                break;
            }
        }
        QVERIFY2(target, "no row of the tree beside the menu");
        const QString targetName = target->property("display").toString();
        QVERIFY(targetName != before);
        const QPoint point = target->mapToScene(QPointF(target->width() / 3, target->height() / 2)).toPoint();
        QTest::mouseClick(window, Qt::MouseButton(button), Qt::NoModifier, point);
        QTRY_VERIFY(!menu->property("visible").toBool());
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        QCOMPARE(chosen(), before);
        // Nor did a right click open the row's context menu.
        QVERIFY(!program.root()
                     ->findChild<QObject *>(QStringLiteral("treeContextMenu"))
                     ->property("visible")
                     .toBool());

        // Nothing is left in the way: the next click chooses the row.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, point);
        QTRY_COMPARE(chosen(), targetName);
        QVERIFY(TestSupport::WindowDriver::windowWarnings(log).isEmpty());
    }

    // A click or a double click on an entry of the tree's context menu stays with the menu: the
    // row under the entry is not chosen, and the entry's action takes the row right-clicked.
    void contextMenuClickStaysWithTheMenu_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("click") << false;
        QTest::newRow("double click") << true;
    }
    void contextMenuClickStaysWithTheMenu()
    {
        QFETCH(bool, doubleClick);
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir dir;
        Startup::Program program;
        QVERIFY(TestSupport::startWindow(program));
        STEP(openDemo(program, dir));
        QQuickWindow *window = TestSupport::mainWindow(program);
        QObject *menu = nullptr;
        QQuickItem *row = nullptr;
        STEP(openTreeMenu(program, &menu, &row));
        QCOMPARE(evaluateInWindow(program, QStringLiteral("treeSelectedItem")).toString(),
                 QStringLiteral("RES_0402"));
        QQuickItem *clone = nullptr;
        for (QQuickItem *entry : menu->findChildren<QQuickItem *>())
            if (entry->property("text").toString() == QLatin1String("Clone") && entry->isVisible() &&
                entry->inherits("QQuickMenuItem"))
                clone = entry;
        QVERIFY(clone);
        const QPointF centre = clone->mapToScene(QPointF(clone->width() / 2, clone->height() / 2));
        // The entry lies over other rows of the tree.
        QQuickItem *beneath = treeRowAt(program, centre);
        QVERIFY(beneath && beneath != row);
        if (doubleClick)
            QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        else
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QTRY_VERIFY(!menu->property("visible").toBool());
        QTest::qWait(50);
        QCOMPARE(evaluateInWindow(program, QStringLiteral("treeSelectedItem")).toString(),
                 QStringLiteral("RES_0402"));
        // The clone copies the footprint right-clicked.
        QTRY_VERIFY_WITH_TIMEOUT(evaluateInWindow(program, QStringLiteral("logarea.text"))
                                     .toString()
                                     .contains(QStringLiteral("RES_0402 - Cloning to Local...")),
                                 3000);
        QTRY_VERIFY_WITH_TIMEOUT(evaluateInWindow(program, QStringLiteral("msgDialogMain.visible")).toBool(),
                                 5000);
        QVERIFY(evaluateInWindow(program, QStringLiteral("msgDialogMain.text"))
                    .toString()
                    .contains(QStringLiteral("RES_0402 - Footprint is Cloned Successfully.")));
        evaluateInWindow(program, QStringLiteral("msgDialogMain.close()"));
        QVERIFY(TestSupport::WindowDriver::windowWarnings(log).isEmpty());
    }
};

QTEST_MAIN(TestMenuBars)
#include "tst_menubars.moc"
