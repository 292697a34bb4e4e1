// The padstack editor's road through the real window and the real classes: a new padstack made
// in the New Drawing dialog with a pad and a hole of its own, finished twice, closed and reopened
// from the tree with its hole, opened twice into one editor, its inner layers lowered; demo
// padstacks finished unchanged (nothing written, no revision raised), a demo pad saved unchanged
// from the pad page (likewise), and an imported through-hole padstack edited without losing its
// drill; a fiducial with copper on one side; an editor left open across File > Open. An editor
// with unsaved changes asks before it closes, by its tab, a switch of project or the window's
// close. What the project files hold is read back by SQL after each Finish and each save.
#include "localdb/zemralocaldb.h"
#include "mastertestdb.h"
#include "projectbuilder.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "testsupport.h"
#include "windowsupport.h"

#include "dockarea.h"
#include "docktabbar.h"
#include "docktabbutton.h"
#include "dockwidget.h"
#include "dockwidgetheaderbutton.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using TestSupport::evaluateInWindow;

// A call that stops the test function when it failed.
#define STEP(call)                                                                                           \
    do {                                                                                                     \
        call;                                                                                                \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (false)

} // namespace

class TestEditorRoad : public QObject
{
    Q_OBJECT

    TestSupport::MasterTestDb m_master;

    QQuickWindow *window(Startup::Program &program) { return qobject_cast<QQuickWindow *>(program.root()); }

    // The item of that object name under `under` (the whole window when null).
    QQuickItem *item(Startup::Program &program, const QString &name, QObject *under = nullptr)
    {
        QObject *root = under ? under : program.root();
        const auto found = root->findChildren<QQuickItem *>(name);
        for (QQuickItem *candidate : found)
            if (candidate->isVisible())
                return candidate;
        qWarning() << "no visible item" << name;
        return nullptr;
    }

    // Scrolls every view around the item so that the item shows, as a user scrolls to it.
    static void reveal(QQuickItem *target)
    {
        for (QQuickItem *p = target->parentItem(); p; p = p->parentItem()) {
            if (!p->inherits("QQuickFlickable"))
                continue;
            auto *content = p->property("contentItem").value<QQuickItem *>();
            if (!content)
                continue;
            const QRectF r = target->mapRectToItem(content, QRectF(0, 0, target->width(), target->height()));
            const qreal y = p->property("contentY").toReal();
            if (r.bottom() > y + p->height())
                p->setProperty("contentY", r.bottom() - p->height());
            else if (r.top() < y)
                p->setProperty("contentY", r.top());
        }
    }

    void click(Startup::Program &program, QQuickItem *target,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QVERIFY(target);
        // Rows a script just showed are placed when the window next draws.
        QSignalSpy drawn(window(program), &QQuickWindow::frameSwapped);
        window(program)->update();
        drawn.wait(1000);
        reveal(target);
        QVERIFY(target->isVisible());
        QVERIFY2(target->isEnabled(), qPrintable(target->objectName() + QStringLiteral(" is disabled")));
        // A message dialog shown in a window of its own may still hold the focus after it closed.
        if (QGuiApplication::focusWindow() != window(program)) {
            window(program)->requestActivate();
            QTRY_VERIFY(QGuiApplication::focusWindow() == window(program));
        }
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window(program), Qt::LeftButton, modifiers, centre.toPoint());
    }

    void type(Startup::Program &program, QQuickItem *input, const QString &text)
    {
        QVERIFY(input);
        click(program, input);
        QTRY_VERIFY2(input->hasActiveFocus(), qPrintable(input->objectName()));
        QTest::keyClick(window(program), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window(program), Qt::Key_Backspace);
        for (const QChar c : text)
            QTest::keyClick(window(program), c.toLatin1());
        QCOMPARE(input->property("text").toString(), text);
    }

    QString logText(Startup::Program &program)
    {
        return evaluateInWindow(program, QStringLiteral("logarea.text")).toString();
    }

    // The editor worked in: the one open on m_padstack, or the one made last.
    int m_padstack = 0;
    QString editorScript() const
    {
        return m_padstack > 0 ? QStringLiteral("padstackEditorOf(%1).contentItem").arg(m_padstack)
                              : QStringLiteral("pseditorwidget.contentItem");
    }
    QObject *editor(Startup::Program &program)
    {
        return evaluateInWindow(program, editorScript()).value<QObject *>();
    }
    QVariant inEditor(Startup::Program &program, const QString &script)
    {
        return evaluateInWindow(
            program, QStringLiteral("(function (e) { return %1; })(%2)").arg(script, editorScript()));
    }
    // The padstack editors alive in the window (a closed one is freed).
    static int editorsAlive(Startup::Program &program)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return program.root()->findChildren<QObject *>(QStringLiteral("padstackEditor")).size();
    }

    // The user closes the message the editor shows.
    void closeMessage(Startup::Program &program, const QString &expected)
    {
        auto *dialog = editor(program)->property("msgDialog").value<QObject *>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("visible").toBool());
        QVERIFY2(dialog->property("text").toString().contains(expected),
                 qPrintable(dialog->property("text").toString()));
        QMetaObject::invokeMethod(dialog, "close");
    }

    // Chooses a pad in the editor's list as the user does: its name in the search field, then a
    // press on the first row left; `edit`: a double-click there, which opens it in the form.
    void choosePad(Startup::Program &program, const QString &pad, bool edit = false)
    {
        auto *page = editor(program)->property("padPage").value<QObject *>();
        QVERIFY(page);
        QQuickItem *search = item(program, QStringLiteral("padSearchField"), page);
        STEP(type(program, search, pad));
        QQuickItem *view = item(program, QStringLiteral("padView"), page);
        QVERIFY(view);
        QTRY_COMPARE(inEditor(program, QStringLiteral("e.padPage.padList.model.visibledCount")).toInt(), 1);
        const QPointF firstRow = view->mapToScene(QPointF(view->width() / 2, 10));
        if (edit)
            QTest::mouseDClick(window(program), Qt::LeftButton, Qt::NoModifier, firstRow.toPoint());
        else
            QTest::mouseClick(window(program), Qt::LeftButton, Qt::NoModifier, firstRow.toPoint());
        QTRY_COMPARE(page->property("padtransfername").toString(), pad);
        if (edit)
            QTRY_COMPARE(page->property("padClickFlag").toInt(), 2);
    }

    // Chooses `pad` in the list and assigns it to the table rows given (a click on the first,
    // Ctrl-clicks on the others, ">>").
    void assignRows(Startup::Program &program, const QString &pad, const QList<int> &rows)
    {
        STEP(choosePad(program, pad));
        auto *page = editor(program)->property("padPage").value<QObject *>();
        QQuickItem *list = item(program, QStringLiteral("layerList"), page);
        QVERIFY(list);
        for (int i = 0; i < rows.size(); ++i) {
            // The rows of a table just opened are made when the window next draws.
            QQuickItem *row = nullptr;
            QTRY_VERIFY(QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                                  Q_ARG(int, rows[i])) &&
                        row);
            STEP(click(program, row->findChild<QQuickItem *>(QStringLiteral("padBox_%1").arg(rows[i])),
                       i == 0 ? Qt::NoModifier : Qt::ControlModifier));
        }
        STEP(click(program, item(program, QStringLiteral("assignButton"), page)));
        for (int row : rows)
            QTRY_COMPARE(inEditor(program, QStringLiteral("e.padPage.layerTable.rows.get(%1).pad").arg(row))
                             .toString(),
                         pad);
    }

    // The Logs line of a Finish: "Inserted", "Updated", or "Unchanged" when nothing was written.
    static QString finishLine(const QString &name, const QString &verb)
    {
        return verb == QLatin1String("Unchanged")
                   ? QStringLiteral("\"%1\" - Padstack Details Unchanged: nothing was written.").arg(name)
                   : QStringLiteral("\"%1\" - Padstack Details %2 Successfully.").arg(name, verb);
    }
    void finish(Startup::Program &program, const QString &name, const QString &verb)
    {
        const int logged = logText(program).size();
        STEP(click(program, item(program, QStringLiteral("finishButton"), editor(program))));
        QTRY_VERIFY2(logText(program).mid(logged).contains(finishLine(name, verb)),
                     qPrintable(logText(program).mid(logged)));
    }

    // The rows of a padstack as "layer:seq:pad name", sorted.
    static QStringList padstackRows(const QString &path, int pdsRegId)
    {
        ProjectBuilder file = ProjectBuilder::open(path);
        return file
            .rows(QStringLiteral("SELECT d.zempds_layer_id, d.seq_id, p.pad_name FROM `06_padstack_detail` d "
                                 "JOIN `01_pad_master` p ON p.pad_id = d.pad_id WHERE d.pds_reg_id = ?"),
                  {pdsRegId})
            .replaceInStrings(QStringLiteral("|"), QStringLiteral(":"));
    }
    static int padstackId(const QString &path, const QString &name)
    {
        ProjectBuilder file = ProjectBuilder::open(path);
        return file
            .scalar(QStringLiteral("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = ?"), {name})
            .toInt();
    }

    // The revisions a Finish may raise: the padstack's, its layer rows' and those of the
    // footprints with a pin on it, one line each.
    static QStringList revisionsAround(const QString &path, int pdsRegId)
    {
        ProjectBuilder file = ProjectBuilder::open(path);
        return file.rows(QStringLiteral("SELECT 'padstack', revision_number FROM `05_padstack_master` "
                                        "WHERE pds_reg_id = ? "
                                        "UNION ALL SELECT zempds_layer_id || ':' || seq_id, revision_number "
                                        "FROM `06_padstack_detail` WHERE pds_reg_id = ? "
                                        "UNION ALL SELECT fp_name, revision_number FROM `14_fp_master` "
                                        "WHERE fp_reg_id IN (SELECT fp_reg_id FROM `15_fp_detail` "
                                        "WHERE pds_reg_id = ?)"),
                         {pdsRegId, pdsRegId, pdsRegId});
    }

    // A writable copy of the demo project under `name` in `dir`; empty when it could not be made.
    static QString demoCopy(const QTemporaryDir &dir, const QString &name)
    {
        const QString path = dir.filePath(name);
        if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/ZemraDemo.zem"), path))
            return QString();
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        return path;
    }
    // A test's surroundings: the captured log, a program folder of its own and two writable
    // copies of the demo project, A and B.
    struct TwoDemoProjects
    {
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir dir;
        const QString a = demoCopy(dir, QStringLiteral("A.zem"));
        const QString b = demoCopy(dir, QStringLiteral("B.zem"));
        bool isValid() const { return !a.isEmpty() && !b.isEmpty(); }
    };
    // The window printed no warning.
    static void noWindowWarnings(const TestSupport::LogCapture &log)
    {
        const QStringList warnings = TestSupport::WindowDriver::windowWarnings(log);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }

    bool startWindow(Startup::Program &program)
    {
        if (!program.start())
            return false;
        QQuickWindow *win = window(program);
        if (!win)
            return false;
        // Taller than the offscreen screen (800x600), as a desktop window is beside its panes:
        // the editor's pages then show whole in the centre.
        win->showNormal();
        win->resize(win->screen()->size().width() * 2, win->screen()->size().height() * 2);
        win->requestActivate();
        return QTest::qWaitForWindowActive(win);
    }

    bool openProject(Startup::Program &program, const QString &path)
    {
        // File > Open: the file dialog hands the chosen file's address on.
        const bool opened =
            evaluateInWindow(
                program,
                QStringLiteral("projectFlows.openProject(\"%1\")").arg(QUrl::fromLocalFile(path).toString()))
                .toBool();
        evaluateInWindow(program, QStringLiteral("allegroSettings.close()"));
        return opened;
    }

    // Opens a padstack as a double-click on its tree node does.
    void openFromTree(Startup::Program &program, int id, const QString &name)
    {
        evaluateInWindow(program,
                         QStringLiteral("peldr.item.sigOpenPadstackEditor(%1, \"%2\")").arg(id).arg(name));
        m_padstack = id;
        QTRY_COMPARE(inEditor(program, QStringLiteral("e.psnamemanual")).toString(), name);
        // The editor in front brings its own menu bar.
        QCOMPARE(evaluateInWindow(program, QStringLiteral("menuBar.objectName")).toString(),
                 QStringLiteral("psmenu"));
    }
    // The user closes the editor's tab.
    void closeEditor(Startup::Program &program)
    {
        evaluateInWindow(program, QStringLiteral("padstackEditorOf(%1).close()").arg(m_padstack));
        m_padstack = 0;
    }

    // File > New > Padstack Editor in the bar shown: the New Drawing dialog of the padstack
    // editor's bar, a name and a type, OK. `id` takes the new padstack's id.
    void newPadstack(Startup::Program &program, const QString &path, const QString &name, int typeIndex,
                     int *id)
    {
        m_padstack = 0;
        STEP(TestSupport::chooseMenu(program, {QStringLiteral("bar:File"), QStringLiteral("submenu:New"),
                                               QStringLiteral("entry:Padstack Editor")}));
        auto *dialog = evaluateInWindow(program, QStringLiteral("psmenu.newPadstackdlg")).value<QObject *>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        STEP(type(program, item(program, QStringLiteral("padstackNameField"), dialog), name));
        evaluateInWindow(program,
                         QStringLiteral("psmenu.newPadstackdlg.typeBox.currentIndex = %1").arg(typeIndex));
        STEP(click(program, item(program, QStringLiteral("padstackOkButton"), dialog)));
        QTRY_VERIFY(!dialog->property("visible").toBool());
        *id = padstackId(path, name);
        m_padstack = *id;
    }

    // The question an editor with unsaved changes asks before it closes.
    static QObject *closePrompt(Startup::Program &program)
    {
        return evaluateInWindow(program, QStringLiteral("editorPrompt.dialog")).value<QObject *>();
    }
    // The user answers it ("Save", "Discard" or "Cancel") once it asks about `name`.
    void answerClosePrompt(Startup::Program &program, const QString &name, const QString &button)
    {
        QObject *prompt = closePrompt(program);
        QVERIFY(prompt);
        QTRY_VERIFY(prompt->property("visible").toBool());
        QVERIFY2(prompt->property("text").toString().contains(QLatin1Char('"') + name + QLatin1Char('"')),
                 qPrintable(prompt->property("text").toString()));
        evaluateInWindow(program, QStringLiteral("editorPrompt.dialog.click(StandardButton.%1)").arg(button));
    }
    // The close button on the tab of the editor open on `id`.
    static QQuickItem *tabCloseButton(Startup::Program &program, int id)
    {
        auto *dock = qobject_cast<DockWidget *>(
            evaluateInWindow(program, QStringLiteral("padstackEditorOf(%1)").arg(id)).value<QObject *>());
        if (!dock || !dock->dockArea() || !dock->dockArea()->dockTabBar())
            return nullptr;
        DockTabButton *tab =
            dock->dockArea()->dockTabBar()->tab(dock->dockArea()->dockWidgets().indexOf(dock));
        return tab ? tab->closeButton() : nullptr;
    }
    // The default bar's Master > Login as engineer, through the login page; the page's answer
    // is left to the caller.
    void pressLogin(Startup::Program &program)
    {
        evaluateInWindow(program, QStringLiteral("showHomePage()"));
        STEP(TestSupport::chooseMenu(program, {QStringLiteral("bar:Master"), QStringLiteral("entry:Login")}));
        auto *page = program.root()->findChild<QObject *>(QStringLiteral("loginPage"));
        QVERIFY(page);
        QTRY_VERIFY(page->property("opened").toBool());
        STEP(type(program, item(program, QStringLiteral("loginUserField")), QStringLiteral("engineer")));
        STEP(type(program, item(program, QStringLiteral("loginPasswordField")), QStringLiteral("Eng@2023")));
        STEP(click(program, item(program, QStringLiteral("loginButton"))));
    }
    void closeLoginMessage(Startup::Program &program)
    {
        evaluateInWindow(program, QStringLiteral("dfmenu.loginPage.msgDialog.close()"));
    }

private slots:
    void initTestCase()
    {
        Startup::registerTypes();
        Startup::initResources();
        Startup::registerDockModule();
        QVERIFY2(m_master.isValid(), qPrintable(m_master.errorString()));
    }

    void editorRoad()
    {
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir dir;
        const QString path = demoCopy(dir, QStringLiteral("Road.zem"));
        QVERIFY(!path.isEmpty());
        int imported = 0;
        {
            // A through-hole padstack as the converters import it: its drill on the top anti layer.
            ProjectBuilder file = ProjectBuilder::open(path);
            ProjectBuilder::Pad drill{QStringLiteral("DRILL_1.0")};
            drill.mountTypeId = 11;
            drill.shapeId = 17;
            const int drillId = file.addPad(drill);
            const int copperId = file.addPad(QStringLiteral("IMP_PAD"));
            ProjectBuilder::Padstack ps{QStringLiteral("IMP_TH")};
            ps.mountTypeId = 11;
            imported = file.addPadstack(ps);
            file.addPadstackLayer(imported, 1, copperId);
            file.addPadstackLayer(imported, 3, copperId);
            file.addPadstackLayer(imported, 7, drillId);
        }
        const QStringList importedBefore = padstackRows(path, imported);
        const int demoSmd = padstackId(path, QStringLiteral("SMD_R090X095"));
        const QStringList demoSmdBefore = padstackRows(path, demoSmd);
        QCOMPARE(demoSmdBefore.size(), 3);
        const int demoTh = padstackId(path, QStringLiteral("TH_C160D100"));
        const QStringList demoThBefore = padstackRows(path, demoTh);
        QCOMPARE(demoThBefore, (QStringList{"10:0:C1.60", "1:0:C1.60", "2:0:C1.60", "3:0:C1.60"}));

        Startup::Program program;
        QVERIFY(startWindow(program));
        QVERIFY(openProject(program, path));

        // File > New > Padstack Editor in the default bar: the padstack editor's bar and its
        // New Drawing dialog; a through-hole padstack in millimetres.
        int road = 0;
        STEP(newPadstack(program, path, QStringLiteral("ROAD_TH"), 1, &road));
        QVERIFY(road > 0);
        QCOMPARE(evaluateInWindow(program, QStringLiteral("menuBar.objectName")).toString(),
                 QStringLiteral("psmenu"));
        QCOMPARE(inEditor(program, QStringLiteral("e.padstackRegId")).toInt(), road);
        QVERIFY(
            logText(program).contains(QStringLiteral("\"ROAD_TH\" - New Padstack Created Successfully.")));

        // A round pad of 1.2 mm.
        auto *page = editor(program)->property("padPage").value<QObject *>();
        QVERIFY(page);
        inEditor(program, QStringLiteral("e.padPage.padType.currentIndex = 1"));
        STEP(type(program, item(program, QStringLiteral("padNameField"), page), QStringLiteral("ROAD_P12")));
        STEP(type(program, item(program, QStringLiteral("diameterField"), page), QStringLiteral("1.2")));
        STEP(click(program, item(program, QStringLiteral("savePadButton"), page)));
        STEP(closeMessage(program, QStringLiteral("Pad Data Inserted Successfully!")));
        {
            ProjectBuilder file = ProjectBuilder::open(path);
            QCOMPARE(file.rows(QStringLiteral(
                         "SELECT zem_unit_id, zempad_shape_id, diameter, zempad_mnttype_id FROM "
                         "`01_pad_master` WHERE pad_name = 'ROAD_P12'")),
                     QStringList{QStringLiteral("3|16|1.2|2")});
        }

        // Its hole: a 1 mm circle with drill character A, saved from the hole page, which then
        // shows it as the padstack's hole.
        const QString holeName = QStringLiteral("c_1_0_0_A_0_p");
        STEP(click(program, item(program, QStringLiteral("nextButton"), editor(program))));
        auto *hole =
            editor(program)->property("stack").value<QObject *>()->property("currentItem").value<QObject *>();
        QCOMPARE(hole->objectName(), QStringLiteral("holePage"));
        inEditor(program, QStringLiteral("e.stack.currentItem.holeType.currentIndex = 1"));
        STEP(type(program, item(program, QStringLiteral("holeDiameterField"), hole), QStringLiteral("1")));
        STEP(type(program, item(program, QStringLiteral("drillCharField"), hole), QStringLiteral("A")));
        STEP(click(program, item(program, QStringLiteral("saveHoleButton"), hole)));
        STEP(closeMessage(program, QStringLiteral("Pad Data Inserted Successfully!")));
        QCOMPARE(inEditor(program, QStringLiteral("e.stack.currentItem.holeAssignField.text")).toString(),
                 holeName);
        {
            ProjectBuilder file = ProjectBuilder::open(path);
            QCOMPARE(
                file.rows(QStringLiteral("SELECT zem_unit_id, zempad_mnttype_id, diameter, drillchar FROM "
                                         "`01_pad_master` WHERE pad_name = ?"),
                          {holeName}),
                QStringList{QStringLiteral("3|11|1|A")});
        }
        STEP(click(program, item(program, QStringLiteral("previousButton"), editor(program))));
        // The pad page's list shows the hole at once.
        STEP(choosePad(program, holeName));

        // Pads on the layers; the first Finish inserts, with the hole as the drill row.
        STEP(assignRows(program, QStringLiteral("ROAD_P12"), {0, 1, 2, 5, 6}));
        STEP(finish(program, QStringLiteral("ROAD_TH"), QStringLiteral("Inserted")));
        const QStringList first = {"10:0:ROAD_P12", "11:0:ROAD_P12", "1:0:ROAD_P12",
                                   "2:0:ROAD_P12",  "3:0:ROAD_P12",  "7:0:" + holeName};
        QCOMPARE(padstackRows(path, road), first);
        // The second Finish, with nothing changed, writes nothing.
        STEP(finish(program, QStringLiteral("ROAD_TH"), QStringLiteral("Unchanged")));
        QCOMPARE(padstackRows(path, road), first);

        // Three inner layers, each given the pad through the list; a plane clearance.
        STEP(click(program, item(program, QStringLiteral("overrideBox"), editor(program))));
        STEP(type(program, item(program, QStringLiteral("layerCountField"), editor(program)),
                  QStringLiteral("3")));
        for (int layer = 1; layer <= 3; ++layer) {
            if (layer > 1)
                inEditor(program, QStringLiteral("e.padPage.layerTable.layerIdSpin.increase()"));
            STEP(assignRows(program, QStringLiteral("ROAD_P12"), {1}));
        }
        STEP(assignRows(program, QStringLiteral("ROAD_P12"), {3}));
        STEP(finish(program, QStringLiteral("ROAD_TH"), QStringLiteral("Updated")));
        const QStringList threeLayers = {"10:0:ROAD_P12", "11:0:ROAD_P12", "1:0:ROAD_P12", "2:1:ROAD_P12",
                                         "2:2:ROAD_P12",  "2:3:ROAD_P12",  "3:0:ROAD_P12", "7:0:" + holeName,
                                         "8:1:ROAD_P12",  "8:2:ROAD_P12",  "8:3:ROAD_P12", "9:0:ROAD_P12"};
        QCOMPARE(padstackRows(path, road), threeLayers);

        // Closed, the editor is freed; reopened from the tree: the same rows, and the hole page
        // shows the hole.
        QCOMPARE(editorsAlive(program), 1);
        closeEditor(program);
        QTRY_COMPARE(editorsAlive(program), 0);
        STEP(openFromTree(program, road, QStringLiteral("ROAD_TH")));
        QCOMPARE(inEditor(program, QStringLiteral("e.padPage.layerTable.countInput.text")).toString(),
                 QStringLiteral("3"));
        QCOMPARE(inEditor(program, QStringLiteral("e.padPage.layerTable.rows.get(3).pad")).toString(),
                 QStringLiteral("ROAD_P12"));
        STEP(click(program, item(program, QStringLiteral("nextButton"), editor(program))));
        QCOMPARE(inEditor(program, QStringLiteral("e.stack.currentItem.holeAssignField.text")).toString(),
                 holeName);
        QCOMPARE(inEditor(program, QStringLiteral("e.stack.currentItem.holeType.currentIndex")).toInt(), 1);
        QCOMPARE(inEditor(program, QStringLiteral("e.stack.currentItem.diameterField.text")).toString(),
                 QStringLiteral("1"));
        STEP(click(program, item(program, QStringLiteral("previousButton"), editor(program))));
        // Opened again from the tree: the same editor comes to the front, with its edit.
        STEP(type(program, item(program, QStringLiteral("layerCountField"), editor(program)),
                  QStringLiteral("1")));
        STEP(openFromTree(program, road, QStringLiteral("ROAD_TH")));
        QCOMPARE(editorsAlive(program), 1);
        QCOMPARE(inEditor(program, QStringLiteral("e.padPage.layerTable.countInput.text")).toString(),
                 QStringLiteral("1"));
        // Lowered to one inner layer: the rows of layers 2 and 3 go.
        STEP(finish(program, QStringLiteral("ROAD_TH"), QStringLiteral("Updated")));
        QCOMPARE(padstackRows(path, road),
                 (QStringList{"10:0:ROAD_P12", "11:0:ROAD_P12", "1:0:ROAD_P12", "2:1:ROAD_P12",
                              "3:0:ROAD_P12", "7:0:" + holeName, "8:1:ROAD_P12", "9:0:ROAD_P12"}));
        // An emptied count is refused and writes nothing.
        STEP(type(program, item(program, QStringLiteral("layerCountField"), editor(program)), QString()));
        STEP(click(program, item(program, QStringLiteral("finishButton"), editor(program))));
        STEP(closeMessage(program, QStringLiteral("Illegal Layer Count Value: ")));
        QCOMPARE(padstackRows(path, road).size(), 8);
        // The edit is not saved: closing asks, and Discard lets it go.
        closeEditor(program);
        STEP(answerClosePrompt(program, QStringLiteral("ROAD_TH"), QStringLiteral("Discard")));
        QTRY_COMPARE(editorsAlive(program), 0);
        QCOMPARE(padstackRows(path, road).size(), 8);

        // Demo padstacks, surface-mount and through-hole, finished unchanged: another pad
        // assigned to the top row and the one it had assigned back; nothing is written.
        STEP(openFromTree(program, demoSmd, QStringLiteral("SMD_R090X095")));
        QCOMPARE(inEditor(program, QStringLiteral("e.pstypedial")).toInt(), 0);
        QCOMPARE(inEditor(program, QStringLiteral("e.padPage.layerTable.rows.get(7).pad")).toString(),
                 QStringLiteral("R0.90x0.95"));
        STEP(assignRows(program, QStringLiteral("ROAD_P12"), {0}));
        STEP(assignRows(program, QStringLiteral("R0.90x0.95"), {0}));
        STEP(finish(program, QStringLiteral("SMD_R090X095"), QStringLiteral("Unchanged")));
        QCOMPARE(padstackRows(path, demoSmd), demoSmdBefore);
        closeEditor(program);
        STEP(openFromTree(program, demoTh, QStringLiteral("TH_C160D100")));
        STEP(assignRows(program, QStringLiteral("ROAD_P12"), {0}));
        STEP(assignRows(program, QStringLiteral("C1.60"), {0}));
        STEP(finish(program, QStringLiteral("TH_C160D100"), QStringLiteral("Unchanged")));
        QCOMPARE(padstackRows(path, demoTh), demoThBefore);
        closeEditor(program);

        // An imported through-hole padstack: a new top pad; its drill stays its hole.
        STEP(openFromTree(program, imported, QStringLiteral("IMP_TH")));
        // The check asks for the Internal row, which the converter did not write.
        STEP(assignRows(program, QStringLiteral("ROAD_P12"), {0, 1}));
        STEP(finish(program, QStringLiteral("IMP_TH"), QStringLiteral("Updated")));
        const QStringList importedAfter = {"1:0:ROAD_P12", "2:0:ROAD_P12", "3:0:IMP_PAD", "7:0:DRILL_1.0"};
        QCOMPARE(padstackRows(path, imported), importedAfter);
        QVERIFY(importedBefore.contains(QStringLiteral("7:0:DRILL_1.0")));

        // A fiducial made after those were opened: copper on one side completes it.
        int fiducial = 0;
        STEP(newPadstack(program, path, QStringLiteral("ROAD_FID"), 2, &fiducial));
        QVERIFY(fiducial > imported);
        QCOMPARE(inEditor(program, QStringLiteral("e.padPage.layerTable.rows.get(1).enabled")).toBool(),
                 false);
        STEP(assignRows(program, QStringLiteral("ROAD_P12"), {0}));
        STEP(finish(program, QStringLiteral("ROAD_FID"), QStringLiteral("Inserted")));
        QCOMPARE(padstackRows(path, fiducial), QStringList{QStringLiteral("1:0:ROAD_P12")});
        QCOMPARE(padstackRows(path, imported), importedAfter);
        QCOMPARE(padstackRows(path, demoSmd), demoSmdBefore);

        noWindowWarnings(log);
    }

    // Finish writes a change only: what it would write is compared with what the project holds,
    // so a Finish after a Finish, a pad assigned and assigned back, or the inner layers switched
    // on and off again write nothing and raise no revision (the padstack's, its rows' nor its
    // footprints'); the Logs pane says so, and the editor holds nothing unsaved afterwards.
    void finishWithoutChangeWritesNothing_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("a Finish after a Finish") << "finished";
        QTest::newRow("a pad assigned and assigned back") << "back";
        QTest::newRow("inner layers switched on and off") << "override";
    }
    void finishWithoutChangeWritesNothing()
    {
        QFETCH(QString, edit);
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir dir;
        const QString path = demoCopy(dir, QStringLiteral("Unchanged.zem"));
        QVERIFY(!path.isEmpty());
        const QString name = QStringLiteral("TH_C160D100");
        const int padstack = padstackId(path, name);
        QVERIFY(revisionsAround(path, padstack).size() > 4);

        Startup::Program program;
        QVERIFY(startWindow(program));
        QVERIFY(openProject(program, path));
        STEP(openFromTree(program, padstack, name));
        if (edit == QLatin1String("finished")) {
            STEP(assignRows(program, QStringLiteral("C1.80"), {0}));
            STEP(finish(program, name, QStringLiteral("Updated")));
        } else if (edit == QLatin1String("back")) {
            STEP(assignRows(program, QStringLiteral("C1.80"), {0}));
            STEP(assignRows(program, QStringLiteral("C1.60"), {0}));
            QVERIFY(inEditor(program, QStringLiteral("e.unsaved")).toBool());
        } else {
            STEP(click(program, item(program, QStringLiteral("overrideBox"), editor(program))));
            STEP(click(program, item(program, QStringLiteral("overrideBox"), editor(program))));
            QVERIFY(inEditor(program, QStringLiteral("e.unsaved")).toBool());
        }
        const QStringList revisions = revisionsAround(path, padstack);
        const QStringList rows = padstackRows(path, padstack);
        const int logged = logText(program).size();

        STEP(finish(program, name, QStringLiteral("Unchanged")));
        QVERIFY(!logText(program).mid(logged).contains(QStringLiteral("Successfully")));
        QCOMPARE(revisionsAround(path, padstack), revisions);
        QCOMPARE(padstackRows(path, padstack), rows);
        QVERIFY(!inEditor(program, QStringLiteral("e.unsaved")).toBool());
        // Nothing is left to save: the editor closes without asking.
        closeEditor(program);
        QTRY_COMPARE(editorsAlive(program), 0);
        QVERIFY(!closePrompt(program)->property("visible").toBool());
        noWindowWarnings(log);
    }

    // Save Pad Geometry of a pad opened from the list (nobody logged in: the pad is updated in
    // place) writes a change only: what it would write is compared with the pad's row as stored,
    // so the pad's values typed again, or typed as other texts of the same numbers, write
    // nothing and raise no revision (the pad's, its padstack's nor its footprints'), and the
    // Logs pane says so. A value changed is written and raises them all. The demo's pad holds
    // empty columns for what a round pad does not use; a pad as a download leaves it holds 0
    // there, and its revision is the master's, which an unchanged save keeps.
    void padSaveWithoutChangeWritesNothing_data()
    {
        QTest::addColumn<bool>("downloaded");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("written");
        QTest::newRow("the diameter typed again") << false << "diameterField"
                                                  << "1.6" << false;
        QTest::newRow("the diameter changed and changed back") << false << "diameterField"
                                                               << "1.7|1.6" << false;
        QTest::newRow("an offset as another text of its number") << false << "offsetXField"
                                                                 << "0.000" << false;
        QTest::newRow("a downloaded pad's diameter typed again") << true << "diameterField"
                                                                 << "1.6" << false;
        QTest::newRow("the diameter changed") << false << "diameterField"
                                              << "1.65" << true;
    }
    void padSaveWithoutChangeWritesNothing()
    {
        QFETCH(bool, downloaded);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, written);
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir dir;
        const QString path = demoCopy(dir, QStringLiteral("PadSave.zem"));
        QVERIFY(!path.isEmpty());
        const QString pad = QStringLiteral("C1.60");
        const QString padstack = QStringLiteral("TH_C160D100");
        const int padId =
            ProjectBuilder::open(path)
                .scalar(QStringLiteral("SELECT pad_id FROM `01_pad_master` WHERE pad_name = ?"), {pad})
                .toInt();
        QVERIFY(padId > 0);
        if (downloaded)
            ProjectBuilder::open(path).exec(
                QStringLiteral(
                    "UPDATE `01_pad_master` SET cornerradiuschamfer = 0, corner_radius_percentage = 0, "
                    "cornerleftright = 0, sidecount = 0, thickness = 0, spokecount = 0, "
                    "spokewidth = 0, spokeangle = 0, offsetx = 0, offsety = 0, drillchar = '', "
                    "drillcharsize = 0, tolerancep = 0, tolerancen = 0, pasteexpansion = 0, "
                    "maskexpansion = 0, innerdia = 0, keepout_obstruct_type = 0, pad_id_cloud = 7, "
                    "revision_number = 3, is_downloaded = 1, rev_no_cloud = 0 WHERE pad_id = ?"),
                {padId});
        // The pad's row and the revisions a save may raise: the pad's, those of the padstacks
        // holding it and of the footprints with a pin on one of them.
        const auto padRow = [&path, padId] {
            ProjectBuilder file = ProjectBuilder::open(path);
            return file.rows(QStringLiteral("SELECT * FROM `01_pad_master` WHERE pad_id = ?"), {padId});
        };
        const auto revisions = [&path, padId] {
            ProjectBuilder file = ProjectBuilder::open(path);
            return file.rows(
                QStringLiteral(
                    "SELECT pad_name, revision_number FROM `01_pad_master` WHERE pad_id = ? "
                    "UNION ALL SELECT pds_name, revision_number FROM `05_padstack_master` "
                    "WHERE pds_reg_id IN (SELECT pds_reg_id FROM `06_padstack_detail` WHERE pad_id = ?) "
                    "UNION ALL SELECT fp_name, revision_number FROM `14_fp_master` WHERE fp_reg_id IN "
                    "(SELECT fp_reg_id FROM `15_fp_detail` WHERE pds_reg_id IN "
                    "(SELECT pds_reg_id FROM `06_padstack_detail` WHERE pad_id = ?))"),
                {padId, padId, padId});
        };
        const QStringList rowBefore = padRow();
        QCOMPARE(rowBefore.size(), 1);
        const QStringList before = revisions();
        QVERIFY2(before.size() > 2, qPrintable(before.join(QLatin1Char(' '))));

        Startup::Program program;
        QVERIFY(startWindow(program));
        QVERIFY(openProject(program, path));
        STEP(openFromTree(program, padstackId(path, padstack), padstack));
        STEP(choosePad(program, pad, true));
        auto *page = editor(program)->property("padPage").value<QObject *>();
        QTRY_COMPARE(inEditor(program, QStringLiteral("e.padPage.diameterField.text")).toString(),
                     QStringLiteral("1.6"));
        for (const QString &typed : text.split(QLatin1Char('|')))
            STEP(type(program, item(program, field, page), typed));
        const int logged = logText(program).size();
        STEP(click(program, item(program, QStringLiteral("savePadButton"), page)));

        if (written) {
            STEP(closeMessage(program, QStringLiteral("Pad Data Updated Successfully!")));
            QVERIFY2(logText(program).mid(logged).contains(
                         QStringLiteral("\"%1\" - Pad updated successfully.").arg(pad)),
                     qPrintable(logText(program).mid(logged)));
            QVERIFY(padRow() != rowBefore);
            // Every revision rises by one.
            QStringList raised;
            for (const QString &line : before) {
                const int bar = line.lastIndexOf(QLatin1Char('|'));
                raised << line.left(bar + 1) + QString::number(line.mid(bar + 1).toInt() + 1);
            }
            QCOMPARE(revisions(), raised);
        } else {
            STEP(closeMessage(program, QStringLiteral("Pad Data Unchanged: nothing was written.")));
            QVERIFY2(logText(program).mid(logged).contains(
                         QStringLiteral("\"%1\" - Pad Details Unchanged: nothing was written.").arg(pad)),
                     qPrintable(logText(program).mid(logged)));
            QVERIFY(!logText(program).mid(logged).contains(QStringLiteral("successfully")));
            QCOMPARE(padRow(), rowBefore);
            QCOMPARE(revisions(), before);
        }
        // The form is cleared either way: a further Save needs a pad opened again.
        QCOMPARE(inEditor(program, QStringLiteral("e.padPage.dblClickPadId")).toInt(), 0);
        noWindowWarnings(log);
    }

    // Every padstack of the demo project passes the editor's own check as it is stored.
    void demoPadstacksPassTheCheck()
    {
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir dir;
        const QString path = demoCopy(dir, QStringLiteral("Demo.zem"));
        QVERIFY(!path.isEmpty());
        QStringList padstacks;
        {
            ProjectBuilder file = ProjectBuilder::open(path);
            padstacks = file.rows(QStringLiteral("SELECT pds_reg_id, pds_name FROM `05_padstack_master`"));
        }
        QCOMPARE(padstacks.size(), 17);

        Startup::Program program;
        QVERIFY(startWindow(program));
        QVERIFY(openProject(program, path));
        for (const QString &row : padstacks) {
            const int id = row.section(QLatin1Char('|'), 0, 0).toInt();
            const QString name = row.section(QLatin1Char('|'), 1);
            STEP(openFromTree(program, id, name));
            QCOMPARE(inEditor(program, QStringLiteral("(e.finishRetValue = 0, e.checkPadAssignTable_sgnl(), "
                                                      "e.finishRetValue)"))
                         .toInt(),
                     5);
            closeEditor(program);
        }
        QTRY_COMPARE(editorsAlive(program), 0);

        noWindowWarnings(log);
    }

    // Ctrl+C and Ctrl+V in the layer table copy a row's pad to another row while the padstack
    // editor's bar shows (its Edit entries take no key), and the paste counts as a change.
    void layerTableCopyPasteKeys()
    {
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir dir;
        const QString path = demoCopy(dir, QStringLiteral("Keys.zem"));
        QVERIFY(!path.isEmpty());
        Startup::Program program;
        QVERIFY(startWindow(program));
        QVERIFY(openProject(program, path));
        STEP(openFromTree(program, padstackId(path, QStringLiteral("TH_C160D100")),
                          QStringLiteral("TH_C160D100")));
        evaluateInWindow(program, QStringLiteral("showPSMenu()"));
        const int empty =
            inEditor(program, QStringLiteral(
                                  "[5, 6, 7, 8].filter(r => e.padPage.layerTable.rows.get(r).pad === '')[0]"))
                .toInt();
        QVERIFY(empty >= 5);
        auto *page = editor(program)->property("padPage").value<QObject *>();
        QQuickItem *list = item(program, QStringLiteral("layerList"), page);
        QVERIFY(list);
        QQuickItem *top = nullptr;
        QQuickItem *target = nullptr;
        QTRY_VERIFY(
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, top), Q_ARG(int, 0)) &&
            top &&
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, target),
                                      Q_ARG(int, empty)) &&
            target);
        STEP(click(program, top->findChild<QQuickItem *>(QStringLiteral("padBox_0"))));
        QTest::keyClick(window(program), Qt::Key_C, Qt::ControlModifier);
        STEP(click(program, target->findChild<QQuickItem *>(QStringLiteral("padBox_%1").arg(empty))));
        QTest::keyClick(window(program), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(
            inEditor(program, QStringLiteral("e.padPage.layerTable.rows.get(%1).pad").arg(empty)).toString(),
            QStringLiteral("C1.60"));
        QCOMPARE(inEditor(program, QStringLiteral("e.unsaved")).toBool(), true);
        noWindowWarnings(log);
    }

    // ">>" and "<<" that change nothing count as no change: "<<" with no row chosen, ">>" with
    // no row chosen, ">>" with no pad chosen, ">>" of the pad a row holds already. Finish stays
    // off, and the editor closes without a question.
    void nothingChosenChangesNothing()
    {
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir dir;
        const QString path = demoCopy(dir, QStringLiteral("Nothing.zem"));
        QVERIFY(!path.isEmpty());
        Startup::Program program;
        QVERIFY(startWindow(program));
        QVERIFY(openProject(program, path));
        const int id = padstackId(path, QStringLiteral("TH_C160D100"));
        STEP(openFromTree(program, id, QStringLiteral("TH_C160D100")));
        auto *page = editor(program)->property("padPage").value<QObject *>();
        QVERIFY(page);
        const QString rows =
            QStringLiteral("[0, 1, 2].map(r => e.padPage.layerTable.rows.get(r).pad).join()");
        const QString before = inEditor(program, rows).toString();
        const auto unchanged = [&] {
            QCOMPARE(inEditor(program, rows).toString(), before);
            QCOMPARE(inEditor(program, QStringLiteral("e.finishButton.enabled")).toBool(), false);
            QCOMPARE(inEditor(program, QStringLiteral("e.unsaved")).toBool(), false);
        };
        // No row chosen: "<<", then ">>" with no pad chosen either, then with one.
        STEP(click(program, item(program, QStringLiteral("removeButton"), page)));
        STEP(unchanged());
        STEP(click(program, item(program, QStringLiteral("assignButton"), page)));
        STEP(unchanged());
        STEP(choosePad(program, QStringLiteral("C1.80")));
        STEP(click(program, item(program, QStringLiteral("assignButton"), page)));
        STEP(unchanged());
        // The top row chosen and given the pad it holds.
        STEP(assignRows(program, QStringLiteral("C1.60"), {0}));
        STEP(unchanged());
        // Closed by its tab, it asks nothing.
        STEP(click(program, tabCloseButton(program, id)));
        QTRY_COMPARE(editorsAlive(program), 0);
        QVERIFY(!closePrompt(program)->property("visible").toBool());
        noWindowWarnings(log);
    }

    // A second request while the question about an edited editor is open is refused aloud: a
    // second Login does nothing but say so in the Logs pane and answers -3, not "asked first";
    // the question stays and its answer still decides.
    void secondRequestWhileAsked()
    {
        TestSupport::LogCapture log;
        TestSupport::TempAppDir app;
        QTemporaryDir dir;
        const QString path = demoCopy(dir, QStringLiteral("Second.zem"));
        QVERIFY(!path.isEmpty());
        Startup::Program program;
        QVERIFY(startWindow(program));
        QVERIFY(m_master.applyToClient());
        QVERIFY(openProject(program, path));
        const int id = padstackId(path, QStringLiteral("TH_C160D100"));
        STEP(openFromTree(program, id, QStringLiteral("TH_C160D100")));
        STEP(assignRows(program, QStringLiteral("C1.80"), {0}));

        // Login asks about the editor first.
        STEP(pressLogin(program));
        QTRY_VERIFY(closePrompt(program)->property("visible").toBool());
        const QString refused =
            QStringLiteral(" - Not started: the question about \"TH_C160D100\" is still open.");
        // Login again, with the page still open.
        QObject *page = program.root()->findChild<QObject *>(QStringLiteral("loginPage"));
        QVERIFY(page);
        QVariant ret;
        QMetaObject::invokeMethod(page, "doLogin", Q_RETURN_ARG(QVariant, ret),
                                  Q_ARG(QVariant, QStringLiteral("engineer")),
                                  Q_ARG(QVariant, QStringLiteral("Eng@2023")));
        QCOMPARE(ret.toInt(), -3);
        QVERIFY(logText(program).contains(QStringLiteral("Login") + refused));
        // The question is still the one asked, and Cancel stops the login.
        QVERIFY(closePrompt(program)->property("visible").toBool());
        STEP(answerClosePrompt(program, QStringLiteral("TH_C160D100"), QStringLiteral("Cancel")));
        QTest::qWait(50);
        QCOMPARE(evaluateInWindow(program, QStringLiteral("userName")).toString(), QString());
        QCOMPARE(editorsAlive(program), 1);
        QVERIFY(logText(program).contains(
            QStringLiteral("Login - Cancelled: \"TH_C160D100\" has changes that are not saved.")));
        noWindowWarnings(log);
    }

    // An editor left open while File > Open opens another project closes with its project:
    // nothing of it reaches the other file.
    void editorLeftOpenAcrossOpen()
    {
        TwoDemoProjects files;
        QVERIFY(files.isValid());
        const QString &a = files.a;
        const QString &b = files.b;
        const QByteArray bBefore = TestSupport::WindowDriver::fileHash(b);

        Startup::Program program;
        QVERIFY(startWindow(program));
        QVERIFY(openProject(program, a));
        // Padstack 9 of A (a demo through-hole padstack; B has its own under the same id), edited.
        const int id = padstackId(a, QStringLiteral("TH_C160D100"));
        QCOMPARE(padstackId(b, QStringLiteral("TH_C160D100")), id);
        STEP(openFromTree(program, id, QStringLiteral("TH_C160D100")));
        STEP(assignRows(program, QStringLiteral("C1.80"), {0, 2}));
        QPointer<QObject> left = editor(program);
        QVERIFY(left);

        // The edited editor asks first; once its changes are let go, B opens.
        QVERIFY(!openProject(program, b));
        STEP(answerClosePrompt(program, QStringLiteral("TH_C160D100"), QStringLiteral("Discard")));
        QTRY_COMPARE(g_localDBFilePath, b);
        evaluateInWindow(program, QStringLiteral("allegroSettings.close()"));
        // Nothing is left to press: the editor of A is gone.
        QTRY_VERIFY(!left);
        QCOMPARE(editorsAlive(program), 0);
        QCOMPARE(evaluateInWindow(program, QStringLiteral("padstackDocks.length")).toInt(), 0);
        QCOMPARE(TestSupport::WindowDriver::fileHash(b), bBefore);

        // B's own editor writes into B.
        STEP(openFromTree(program, id, QStringLiteral("TH_C160D100")));
        QCOMPARE(inEditor(program, QStringLiteral("e.projectPath")).toString(), b);
        STEP(assignRows(program, QStringLiteral("C1.80"), {0}));
        STEP(finish(program, QStringLiteral("TH_C160D100"), QStringLiteral("Updated")));
        QVERIFY(padstackRows(b, id).contains(QStringLiteral("1:0:C1.80")));
        QVERIFY(!padstackRows(a, id).contains(QStringLiteral("1:0:C1.80")));

        noWindowWarnings(files.log);
    }

    // An edited editor closed each way, with each answer: its tab's close button, File > Open of
    // another project, New Project, login and logout (each closes the editors of the project
    // left) and the window's close. Save finishes the padstack into its own project first, a
    // Save the editor refuses (no top pad) and Cancel keep the editor and stop the closing,
    // Discard closes it without writing; an editor opened and left unchanged asks nothing.
    void closePrompt_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("answer");
        for (const char *way : {"tab", "open", "new project", "login", "logout", "exit", "file exit"})
            for (const char *answer : {"unchanged", "Save", "Save refused", "Discard", "Cancel"})
                QTest::addRow("%s, %s", way, answer) << way << answer;
    }
    void closePrompt()
    {
        QFETCH(QString, way);
        QFETCH(QString, answer);
        TwoDemoProjects files;
        QVERIFY(files.isValid());
        const QString &a = files.a;
        const QString &b = files.b;
        const QString name = QStringLiteral("TH_C160D100");
        const int id = padstackId(a, name);
        const QStringList before = padstackRows(a, id);
        QCOMPARE(before, (QStringList{"10:0:C1.60", "1:0:C1.60", "2:0:C1.60", "3:0:C1.60"}));
        const QString fresh = files.app.filePath(QStringLiteral("Fresh.zem"));

        Startup::Program program;
        QVERIFY(startWindow(program));
        // The program's wish to quit is counted, not granted: the test goes on.
        QObject::disconnect(program.engine(), &QQmlEngine::quit, QCoreApplication::instance(), nullptr);
        QSignalSpy quit(program.engine(), &QQmlEngine::quit);
        QVERIFY(m_master.applyToClient());
        if (way == QLatin1String("logout")) {
            STEP(pressLogin(program));
            QTRY_COMPARE(evaluateInWindow(program, QStringLiteral("userName")).toString(),
                         QStringLiteral("engineer"));
            closeLoginMessage(program);
        }
        QVERIFY(openProject(program, a));
        STEP(openFromTree(program, id, name));
        QPointer<QObject> opened = editor(program);
        if (answer == QLatin1String("Save refused")) {
            // The top pad taken away: the editor's check refuses the Finish.
            auto *page = editor(program)->property("padPage").value<QObject *>();
            QQuickItem *list = item(program, QStringLiteral("layerList"), page);
            QQuickItem *row = nullptr;
            QTRY_VERIFY(QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                                  Q_ARG(int, 0)) &&
                        row);
            STEP(click(program, row->findChild<QQuickItem *>(QStringLiteral("padBox_0"))));
            STEP(click(program, item(program, QStringLiteral("removeButton"), page)));
        } else if (answer != QLatin1String("unchanged")) {
            STEP(assignRows(program, QStringLiteral("C1.80"), {0, 2}));
        }

        if (way == QLatin1String("tab")) {
            STEP(click(program, tabCloseButton(program, id)));
        } else if (way == QLatin1String("open")) {
            openProject(program, b);
        } else if (way == QLatin1String("new project")) {
            // The toolbar's New Project, which serves under every bar.
            STEP(click(program, item(program, QStringLiteral("newPrjBtn"))));
            STEP(
                type(program, item(program, QStringLiteral("newProjectNameField")), QStringLiteral("Fresh")));
            STEP(click(program, item(program, QStringLiteral("newProjectOkButton"))));
        } else if (way == QLatin1String("login")) {
            STEP(pressLogin(program));
        } else if (way == QLatin1String("logout")) {
            evaluateInWindow(program, QStringLiteral("showHomePage()"));
            STEP(TestSupport::chooseMenu(program,
                                         {QStringLiteral("bar:Master"), QStringLiteral("entry:Logout")}));
        } else if (way == QLatin1String("file exit")) {
            evaluateInWindow(program, QStringLiteral("showHomePage()"));
            STEP(
                TestSupport::chooseMenu(program, {QStringLiteral("bar:File"), QStringLiteral("entry:Exit")}));
        } else {
            window(program)->close();
        }

        const bool goesOn = answer != QLatin1String("Cancel") && answer != QLatin1String("Save refused");
        if (answer == QLatin1String("unchanged")) {
            QTest::qWait(100);
            QVERIFY(closePrompt(program));
            QVERIFY(!closePrompt(program)->property("visible").toBool());
        } else {
            STEP(answerClosePrompt(
                program, name, answer == QLatin1String("Save refused") ? QStringLiteral("Save") : answer));
            if (answer == QLatin1String("Save refused")) {
                m_padstack = id;
                STEP(closeMessage(program, QStringLiteral("Pad must be assigned in below layers")));
            }
        }
        if (goesOn && way == QLatin1String("logout")) {
            // Then the working copy's own prompt.
            QTRY_VERIFY(evaluateInWindow(program, QStringLiteral("closeAlertMsgDialog.visible")).toBool());
            evaluateInWindow(program, QStringLiteral("closeAlertMsgDialog.click(StandardButton.Discard)"));
        }
        if (goesOn && way == QLatin1String("login")) {
            QTRY_COMPARE(evaluateInWindow(program, QStringLiteral("userName")).toString(),
                         QStringLiteral("engineer"));
            closeLoginMessage(program);
        }

        // The project file holds the edit only after Save.
        const QStringList saved = {"10:0:C1.60", "1:0:C1.80", "2:0:C1.60", "3:0:C1.80"};
        QTRY_COMPARE(padstackRows(a, id), answer == QLatin1String("Save") ? saved : before);
        // The editor goes when the closing goes on, and stays (with its edit) when it stops.
        const bool exits = way == QLatin1String("exit") || way == QLatin1String("file exit");
        if (goesOn && !exits) {
            QTRY_VERIFY(!opened);
            QCOMPARE(editorsAlive(program), 0);
        } else {
            QTest::qWait(50);
            QVERIFY(opened);
            QCOMPARE(evaluateInWindow(program, QStringLiteral("padstackDocks.length")).toInt(), 1);
            QCOMPARE(opened->property("unsaved").toBool(),
                     answer != QLatin1String("unchanged") && answer != QLatin1String("Save"));
        }
        // What asked happened only when the closing went on.
        const QString openPath = g_localDBFilePath;
        const QString user = evaluateInWindow(program, QStringLiteral("userName")).toString();
        if (way == QLatin1String("tab") || exits) {
            QCOMPARE(openPath, a);
        } else if (way == QLatin1String("open")) {
            QCOMPARE(openPath, goesOn ? b : a);
        } else if (way == QLatin1String("new project")) {
            QCOMPARE(openPath, goesOn ? fresh : a);
            QCOMPARE(QFile::exists(fresh), goesOn);
        } else if (way == QLatin1String("login")) {
            QCOMPARE(user, goesOn ? QStringLiteral("engineer") : QString());
            QCOMPARE(openPath, goesOn ? files.app.filePath(QStringLiteral("New_Project.zem")) : a);
        } else {
            QCOMPARE(user, goesOn ? QString() : QStringLiteral("engineer"));
            QCOMPARE(openPath, a);
            QCOMPARE(QFile::exists(files.app.filePath(QStringLiteral("New_Project.zem"))), !goesOn);
        }
        if (way == QLatin1String("exit")) {
            // Unchanged, the close is granted at once; after the answers the program quits.
            QCOMPARE(quit.count(), goesOn && answer != QLatin1String("unchanged") ? 1 : 0);
            QCOMPARE(window(program)->isVisible(), answer != QLatin1String("unchanged"));
        } else if (way == QLatin1String("file exit")) {
            // File > Exit quits without the working copy's prompt once the editors are settled.
            QCOMPARE(quit.count(), goesOn ? 1 : 0);
        } else {
            QCOMPARE(quit.count(), 0);
        }
        QCOMPARE(padstackRows(b, id), before);

        noWindowWarnings(files.log);
    }

    // Several edited editors are asked about one after the other, each brought to the front:
    // a Save is written at once, and a Cancel on a later one stops the switch; answered
    // Discard, the switch goes on without that editor's edit.
    void closePromptAsksEachEditor()
    {
        TwoDemoProjects files;
        QVERIFY(files.isValid());
        const QString &a = files.a;
        const QString &b = files.b;
        const int th = padstackId(a, QStringLiteral("TH_C160D100"));
        const int smd = padstackId(a, QStringLiteral("SMD_R090X095"));
        const QStringList smdBefore = padstackRows(a, smd);

        Startup::Program program;
        QVERIFY(startWindow(program));
        QVERIFY(openProject(program, a));
        STEP(openFromTree(program, th, QStringLiteral("TH_C160D100")));
        STEP(assignRows(program, QStringLiteral("C1.80"), {0}));
        STEP(openFromTree(program, smd, QStringLiteral("SMD_R090X095")));
        STEP(assignRows(program, QStringLiteral("C1.80"), {0}));
        // An editor opened and left as it is asks nothing.
        const int other = padstackId(a, QStringLiteral("TH_S160D100"));
        QVERIFY(other > 0);
        STEP(openFromTree(program, other, QStringLiteral("TH_S160D100")));

        QVERIFY(!openProject(program, b));
        STEP(answerClosePrompt(program, QStringLiteral("TH_C160D100"), QStringLiteral("Save")));
        QTRY_VERIFY(padstackRows(a, th).contains(QStringLiteral("1:0:C1.80")));
        STEP(answerClosePrompt(program, QStringLiteral("SMD_R090X095"), QStringLiteral("Cancel")));
        // The one asked about is in front.
        QCOMPARE(evaluateInWindow(program, QStringLiteral("centerArea.currentIndex === indexIn(centerArea, "
                                                          "padstackEditorOf(%1))")
                                               .arg(smd))
                     .toBool(),
                 true);
        QTest::qWait(50);
        QCOMPARE(g_localDBFilePath, a);
        QCOMPARE(evaluateInWindow(program, QStringLiteral("padstackDocks.length")).toInt(), 3);
        QCOMPARE(padstackRows(a, smd), smdBefore);

        // Again: the finished editor is not asked about any more.
        QVERIFY(!openProject(program, b));
        STEP(answerClosePrompt(program, QStringLiteral("SMD_R090X095"), QStringLiteral("Discard")));
        QTRY_COMPARE(g_localDBFilePath, b);
        QTRY_COMPARE(editorsAlive(program), 0);
        QCOMPARE(padstackRows(a, smd), smdBefore);
        QVERIFY(padstackRows(a, th).contains(QStringLiteral("1:0:C1.80")));
        QVERIFY(logText(program).contains(
            QStringLiteral("Open Project - Cancelled: \"SMD_R090X095\" has changes that are not saved.")));
        QVERIFY(logText(program).contains(QStringLiteral("\"SMD_R090X095\" - Padstack changes discarded.")));

        noWindowWarnings(files.log);
    }
};

QTEST_MAIN(TestEditorRoad)
#include "tst_editorroad.moc"
