// The import and export roads through the real window, the real wrapper and the stand-in
// converters over UDP: real KiCad footprints converted into a stand-in library, listed by the
// converter, two found, moved and imported, with the layer mapping shown and Finish; the
// stand-ins' Allegro board through the drawing run; a project-to-project import of chosen
// footprints and padstacks; an export of two footprints; a converter that cannot start; the
// converter link held by another program; a failed conversion followed by a good one; and the
// project import's window closed mid-batch; two programs taking turns on the converter link; a
// converter whose list stops; a second file chosen with Browse, in the wizard and in the project
// import, taking the place of the first.
#include "kicadlibrary.h"
#include "library.h"
#include "mastertestdb.h"
#include "platform/appdir.h"
#include "projectbuilder.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "testsupport.h"
#include "tree/padstackwrapper.h"
#include "windowsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJSValue>
#include <QNetworkDatagram>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using TestSupport::evaluateInWindow;

const QString kJumpers = QStringLiteral("/usr/share/kicad/footprints/Jumper.pretty");

// Rows of a project file read on a connection of the test's own, each row's fields joined by "|".
QStringList projectRows(const QString &path, const QString &sql)
{
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("importroad"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(sql, db);
            while (query.next()) {
                QStringList fields;
                for (int i = 0; i < query.record().count(); ++i)
                    fields << query.value(i).toString();
                rows << fields.join(QLatin1Char('|'));
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("importroad"));
    return rows;
}

QString builtFile(const QString &name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

// A footprint's pins as (pin name, padstack name, x, y), sorted, for comparing two files.
const QString kPinsOf =
    QStringLiteral("SELECT d.pinname, p.pds_name, d.point_x, d.point_y FROM `15_fp_detail` d "
                   "JOIN `14_fp_master` f ON f.fp_reg_id = d.fp_reg_id "
                   "JOIN `05_padstack_master` p ON p.pds_reg_id = d.pds_reg_id WHERE f.fp_name = '%1' "
                   "ORDER BY d.pinname, d.point_x, d.point_y");

// Does to a window what its title bar's close button does, when a batch announces item `at`;
// first it lets the test act (`before`).
class CloseAtItem : public QObject
{
    Q_OBJECT
public:
    CloseAtItem(QWindow *window, int at, std::function<void()> before)
        : m_window(window), m_at(at), m_before(std::move(before))
    {}
public slots:
    void progress(int index, int, const QString &)
    {
        if (index != m_at || !m_window)
            return;
        m_before();
        m_window->close();
    }

private:
    QPointer<QWindow> m_window;
    int m_at;
    std::function<void()> m_before;
};

// The words of a run refused while another program holds the link on `port`.
QString refusal(quint16 port)
{
    return QStringLiteral(
               "Another program on this machine is running a converter (UDP port %1). Wait until its "
               "import or export ends, or close its import or export window, then try again.")
        .arg(port);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestImportRoad : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TestSupport::LogCapture> m_log;

    QQuickWindow *window(Startup::Program &program) { return TestSupport::mainWindow(program); }

    QObject *object(Startup::Program &program, const QString &script)
    {
        return evaluateInWindow(program, script).value<QObject *>();
    }

    QQuickItem *child(QObject *parent, const char *objectName)
    {
        auto *found = parent ? parent->findChild<QQuickItem *>(QString::fromLatin1(objectName)) : nullptr;
        if (!found)
            qWarning() << "no item" << objectName;
        return found;
    }

    // Clicks an item in whatever window shows it (a dialog has a window of its own).
    void click(QQuickItem *target)
    {
        QVERIFY(target);
        QTRY_VERIFY(target->isVisible() && target->window() && target->window()->isVisible());
        QVERIFY2(target->isEnabled(), qPrintable(target->objectName() + QStringLiteral(" is disabled")));
        QQuickWindow *win = target->window();
        if (QGuiApplication::focusWindow() != win) {
            win->requestActivate();
            QTRY_COMPARE(QGuiApplication::focusWindow(), static_cast<QWindow *>(win));
        }
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(win, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    // The shown windows, the focus window first: what a failed focus check prints.
    static QString windowsShown()
    {
        QStringList shown;
        QWindow *focus = QGuiApplication::focusWindow();
        shown << QStringLiteral("focus: ") + (focus ? focus->title() : QStringLiteral("none"));
        for (QWindow *w : QGuiApplication::topLevelWindows())
            if (w->isVisible())
                shown << QStringLiteral("%1 at %2,%3 %4x%5")
                             .arg(w->title())
                             .arg(w->x())
                             .arg(w->y())
                             .arg(w->width())
                             .arg(w->height());
        return shown.join(QStringLiteral("; "));
    }

    // Presses the project import's Import and waits for its green verdict, then closes the box.
    void importAndExpectSuccess(QObject *dialog, QObject *message)
    {
        click(dialog->findChild<QQuickItem *>(QStringLiteral("zemImportImportBtn")));
        QTRY_VERIFY_WITH_TIMEOUT(message->property("visible").toBool(), 20000);
        QCOMPARE(message->property("text").toString(),
                 QStringLiteral("<font color='green'>Import Finished Successfully.</font>"));
        QMetaObject::invokeMethod(message, "close");
    }

    // Closes a message box as its Ok does; the main window takes the focus back.
    void closeMessage(Startup::Program &program, QObject *message)
    {
        QMetaObject::invokeMethod(message, "close");
        QTRY_VERIFY(!message->property("visible").toBool());
        window(program)->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window(program)));
    }

    void type(QQuickItem *field, const QString &text)
    {
        click(field);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY2(field->hasActiveFocus(), qPrintable(windowsShown()));
        for (const QChar c : text)
            QTest::keyClick(field->window(), c.toLatin1());
        QCOMPARE(field->property("text").toString(), text);
    }

    QString logText(Startup::Program &program)
    {
        return evaluateInWindow(program, QStringLiteral("logarea.text")).toString();
    }

    // A writable project file `name` in the test folder: a copy of `from` (the template by default).
    QString projectFile(const QString &name, const QString &from = QString())
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        if (!QFile::copy(from.isEmpty() ? TestSupport::builtTemplatePath() : from, path))
            qWarning() << "cannot make" << path;
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        return path;
    }

    // Starts the window on `project`, walks the menu to a dialog and waits for it; `setup` then
    // shortens its waits. Null (the test failed) when any step fails.
    QObject *openDialog(Startup::Program &program, const QString &project, const QStringList &menu,
                        const QString &dialogId, const QString &setup)
    {
        if (!TestSupport::startWindow(program)) {
            qWarning() << "the window did not start";
            return nullptr;
        }
        openProject(program, project);
        if (QTest::currentTestFailed())
            return nullptr;
        TestSupport::chooseMenu(program, QStringList{QStringLiteral("bar:File")} + menu);
        if (QTest::currentTestFailed())
            return nullptr;
        QObject *dialog = object(program, dialogId);
        if (!dialog || !QTest::qWaitFor([&] { return dialog->property("visible").toBool(); }))
            return nullptr;
        evaluateInWindow(program, setup);
        return dialog;
    }

    // The import wizard of one tool on `project`, its waits shortened.
    QObject *openWizard(Startup::Program &program, const QString &project, const QString &tool)
    {
        return openDialog(program, project,
                          {QStringLiteral("submenu:Import"), QStringLiteral("entry:") + tool},
                          QStringLiteral("importwindow"),
                          QStringLiteral("importwindow.delay = 20; importwindow.converterWait = 1500"));
    }

    // The project import's dialog on `project`, its wait shortened.
    QObject *openProjectImport(Startup::Program &program, const QString &project)
    {
        return openDialog(program, project, {QStringLiteral("submenu:Import"), QStringLiteral("entry:Zemra")},
                          QStringLiteral("zemraImportWindow"),
                          QStringLiteral("zemraImportWindow.delay = 20"));
    }

    void openProject(Startup::Program &program, const QString &path)
    {
        QVERIFY(evaluateInWindow(program, QStringLiteral("projectFlows.openProject(\"%1\")")
                                              .arg(QUrl::fromLocalFile(path).toString()))
                    .toBool());
        evaluateInWindow(program, QStringLiteral("allegroSettings.close()"));
    }

    // The names of a list model's rows under one role.
    static QStringList rowsOf(QObject *model, const char *role)
    {
        QStringList names;
        const int count = model->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QJSValue row;
            QMetaObject::invokeMethod(model, "get", Q_RETURN_ARG(QJSValue, row), Q_ARG(int, i));
            names << row.property(QString::fromLatin1(role)).toString();
        }
        return names;
    }

    // Finds a name in one page's left list by typing it and pressing Find, then moves it right.
    // `typed`: the name goes in by key presses; otherwise it is set (the window-modal project
    // import dialog does not keep the offscreen platform's focus after a click).
    void findAndMove(QObject *page, const QString &name, bool typed = true)
    {
        if (typed)
            type(child(page, "leftFindField"), name);
        else
            child(page, "leftFindField")->setProperty("text", name);
        if (QTest::currentTestFailed())
            return;
        click(child(page, "leftFindButton"));
        click(child(page, "moveRightButton"));
        QQuickItem *field = child(page, "leftFindField");
        field->setProperty("text", QString());
    }

    // Browse in the dialog of that id, and `path` chosen in its file dialog as the user does:
    // typed into the file dialog's path field over what it shows, then Enter.
    void browseTo(Startup::Program &program, const QString &dialogId, const char *browseButton,
                  const QString &path)
    {
        QObject *dialog = object(program, dialogId);
        QVERIFY(dialog);
        click(dialog->findChild<QQuickItem *>(QLatin1String(browseButton)));
        if (QTest::currentTestFailed())
            return;
        QObject *fileDialog = object(program, dialogId + QStringLiteral(".fileDialog"));
        QVERIFY(fileDialog);
        QTRY_VERIFY(fileDialog->property("visible").toBool());
        auto *field =
            evaluateInWindow(program, QStringLiteral("%1.fileDialog.findItem(%1.fileDialog.contentItem, "
                                                     "function (i) { return typeof i.doAccept === "
                                                     "'function'; })")
                                          .arg(dialogId))
                .value<QQuickItem *>();
        QVERIFY(field);
        click(field);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY2(field->hasActiveFocus(), qPrintable(windowsShown()));
        QTest::keyClick(field->window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field->window(), Qt::Key_Backspace);
        for (const QChar c : path)
            QTest::keyClick(field->window(), c.toLatin1());
        QCOMPARE(field->property("text").toString(), path);
        QTest::keyClick(field->window(), Qt::Key_Return);
        QTRY_VERIFY(!fileDialog->property("visible").toBool());
    }

    // Chooses `name` on the wizard's page 1, presses Next, waits for the conversion to complete,
    // checks that the project holds that one footprint and presses Finish.
    void importOne(Startup::Program &program, QObject *wizard, const QString &project, const QString &name,
                   int timeoutMs = 20000)
    {
        findAndMove(wizard->findChild<QObject *>(QStringLiteral("importSelectionPage")), name);
        if (QTest::currentTestFailed())
            return;
        click(wizard->findChild<QQuickItem *>(QStringLiteral("importNextBtn")));
        QTRY_VERIFY_WITH_TIMEOUT(
            logText(program).contains(QStringLiteral("Conversion process completed successfully")),
            timeoutMs);
        QCOMPARE(projectRows(project, QStringLiteral("SELECT fp_name FROM `14_fp_master`")),
                 QStringList{name});
        click(wizard->findChild<QQuickItem *>(QStringLiteral("importFinishBtn")));
        QTRY_VERIFY(!wizard->property("visible").toBool());
    }

    // A stand-in library of `count` KiCad jumpers, after the first `skip`; returns their names in
    // file order.
    QStringList writeKiCadLibrary(const QString &path, int count, int skip = 0)
    {
        KiCad::LibraryConverter converter;
        converter.addFolder(kJumpers);
        StandIn::Library all = converter.library();
        StandIn::Library some = all;
        some.footprints.clear();
        QStringList names;
        for (int i = skip; i < all.footprints.size() && i < skip + count; ++i) {
            some.footprints.append(all.footprints.at(i));
            names << all.footprints.at(i).name;
        }
        QString error;
        if (!StandIn::writeLibrary(path, some, &error))
            qWarning() << error;
        return names;
    }

private slots:
    void initTestCase()
    {
        Startup::registerTypes();
        Startup::initResources();
        Startup::registerDockModule();
        QVERIFY(m_dir.isValid());
        QVERIFY2(QDir(kJumpers).exists(),
                 "kicad-footprints is not installed (tools/install-deps.sh installs it)");
    }
    void init() { m_log = std::make_unique<TestSupport::LogCapture>(); }
    void cleanup()
    {
        // A QML warning of the window (a binding loop, a type error) fails the road.
        QStringList warnings;
        for (const QString &line : m_log->lines())
            if (line.contains(QStringLiteral(".qml:")) || line.contains(QStringLiteral("Binding loop")))
                warnings << line;
        m_log.reset();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
        Platform::setApplicationDirOverride(QString());
        TestSupport::resetGlobals();
    }

    void edaImportThroughTheWizard()
    {
        const QString project = projectFile(QStringLiteral("Wizard Road.zem"));
        const QString library = m_dir.filePath(QStringLiteral("jumpers lib.zsl"));
        const QStringList offered = writeKiCadLibrary(library, 5);
        QCOMPARE(offered.size(), 5);
        StandIn::Library written;
        QString error;
        QVERIFY2(StandIn::readLibrary(library, &written, &error), qPrintable(error));

        Startup::Program program;
        QObject *wizard = openWizard(program, project, QStringLiteral("Mentor Xpedition"));
        QVERIFY(wizard);
        QCOMPARE(wizard->property("title").toString(), QStringLiteral("Zemra Import Window"));

        // Browse, and the file dialog hands the library's address on.
        click(wizard->findChild<QQuickItem *>(QStringLiteral("importBrowseBtn")));
        QObject *fileDialog = object(program, QStringLiteral("importwindow.fileDialog"));
        QTRY_VERIFY(fileDialog->property("visible").toBool());
        QCOMPARE(fileDialog->property("title").toString(), QStringLiteral("Please Choose MG PCB File"));
        QMetaObject::invokeMethod(fileDialog, "close");
        evaluateInWindow(program, QStringLiteral("importwindow.acceptFiles([\"%1\"])")
                                      .arg(QUrl::fromLocalFile(library).toString()));

        QObject *page = wizard->findChild<QObject *>(QStringLiteral("importSelectionPage"));
        QObject *left = object(program, QStringLiteral("importwindow.modelFp"));
        QTRY_COMPARE_WITH_TIMEOUT(left->property("count").toInt(), offered.size(), 15000);
        QStringList sorted = offered;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(rowsOf(left, "FootPrintName"), sorted);

        // Two footprints found and moved; the right list keeps the master order.
        const QStringList chosen = {sorted.at(3), sorted.at(1)};
        findAndMove(page, chosen.at(0));
        findAndMove(page, chosen.at(1));
        if (QTest::currentTestFailed())
            return;
        QObject *right = object(program, QStringLiteral("importwindow.selectedmodelFp"));
        QCOMPARE(rowsOf(right, "FootPrintName"), (QStringList{sorted.at(1), sorted.at(3)}));

        click(wizard->findChild<QQuickItem *>(QStringLiteral("importNextBtn")));
        QObject *layers = wizard->findChild<QObject *>(QStringLiteral("layermapping"));
        QVERIFY(layers->property("visible").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(
            logText(program).contains(QStringLiteral("Conversion process completed successfully")), 20000);
        QVERIFY(logText(program).contains(QStringLiteral(": Conversion completed\n")));
        QVERIFY(!logText(program).contains(QStringLiteral("Status#")));
        QObject *layerRows = layers->property("modelfpLayer").value<QObject *>();
        const QStringList mapped = rowsOf(layerRows, "libFpLayerName");
        QVERIFY(!mapped.isEmpty());
        QVERIFY(!rowsOf(layerRows, "zemFpLayerName").contains(QString()));
        QVERIFY(!layers->property("processInd").value<QObject *>()->property("visible").toBool());

        QQuickItem *finish = wizard->findChild<QQuickItem *>(QStringLiteral("importFinishBtn"));
        QTRY_VERIFY(finish->isEnabled());
        click(finish);
        QTRY_VERIFY(!wizard->property("visible").toBool());
        QVERIFY(logText(program).contains(QStringLiteral("Layer name updated successfully")));

        // The project holds exactly the two, with their pins as the library has them.
        QStringList names = projectRows(project, QStringLiteral("SELECT fp_name FROM `14_fp_master`"));
        names.sort();
        QCOMPARE(names, (QStringList{sorted.at(1), sorted.at(3)}));
        for (const QString &name : names) {
            const StandIn::Footprint *fp = written.footprint(name);
            QVERIFY(fp);
            QCOMPARE(projectRows(project, kPinsOf.arg(name)).size(), fp->pins.size());
        }
        // The tree shows them.
        QTRY_VERIFY(evaluateInWindow(program, QStringLiteral("treeModel.rowCount() > 0")).toBool());
    }

    // Every Browse choice is the file the wizard lists: a second library chosen once the first
    // one's names are listed ends that run and lists the second's names alone, which import.
    void wizardTakesEveryBrowse()
    {
        const QString project = projectFile(QStringLiteral("Wizard Browse.zem"));
        const QString firstLibrary = m_dir.filePath(QStringLiteral("browse first.zsl"));
        const QString secondLibrary = m_dir.filePath(QStringLiteral("browse second.zsl"));
        QStringList firstNames = writeKiCadLibrary(firstLibrary, 3);
        QStringList secondNames = writeKiCadLibrary(secondLibrary, 3, 3);
        QCOMPARE(secondNames.size(), 3);
        std::sort(firstNames.begin(), firstNames.end());
        std::sort(secondNames.begin(), secondNames.end());

        Startup::Program program;
        QObject *wizard = openWizard(program, project, QStringLiteral("Mentor Xpedition"));
        QVERIFY(wizard);
        QObject *left = object(program, QStringLiteral("importwindow.modelFp"));
        QObject *pathField = wizard->property("pathField").value<QObject *>();
        browseTo(program, QStringLiteral("importwindow"), "importBrowseBtn", firstLibrary);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(left, "FootPrintName"), firstNames, 15000);
        QCOMPARE(pathField->property("text").toString(), firstLibrary);

        browseTo(program, QStringLiteral("importwindow"), "importBrowseBtn", secondLibrary);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(pathField->property("text").toString(), secondLibrary);
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(left, "FootPrintName"), secondNames, 15000);
        importOne(program, wizard, project, secondNames.first());
    }

    void allegroBoardThroughTheDrawingRun()
    {
        const QString project = projectFile(QStringLiteral("Board Road.zem"));
        const QString boardDir = m_dir.filePath(QStringLiteral("board"));
        QVERIFY(QDir().mkpath(boardDir));
        const QString board = boardDir + QStringLiteral("/demo.board.brd");
        QVERIFY(QFile::copy(QStringLiteral(ZEMRA_STANDIN_SAMPLES "/demo.board.brd"), board));

        Startup::Program program;
        QObject *wizard = openDialog(
            program, project, {QStringLiteral("submenu:Import"), QStringLiteral("entry:Allegro/OrCAD")},
            QStringLiteral("importwindow"),
            QStringLiteral("importwindow.delay = 20; importwindow.allegroStartWait = 1000"));
        QVERIFY(wizard);
        evaluateInWindow(
            program,
            QStringLiteral("importwindow.acceptFiles([\"%1\"])").arg(QUrl::fromLocalFile(board).toString()));
        QObject *left = object(program, QStringLiteral("importwindow.modelFp"));
        QTRY_VERIFY_WITH_TIMEOUT(left->property("count").toInt() > 0, 20000);
        const QStringList drawings = rowsOf(left, "FootPrintName");
        importOne(program, wizard, project, drawings.first(), 30000);
    }

    void projectToProjectImport()
    {
        const QString source =
            projectFile(QStringLiteral("source/ZemraDemo.zem"), builtFile(QStringLiteral("ZemraDemo.zem")));
        const QString project = projectFile(QStringLiteral("Target.zem"));

        Startup::Program program;
        QObject *dialog = openProjectImport(program, project);
        QVERIFY(dialog);

        // The open project itself, spelled another way, is refused.
        evaluateInWindow(
            program,
            QStringLiteral("zemraImportWindow.acceptFile(\"%1\")")
                .arg(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("source/../Target.zem"))).toString()));
        QObject *message = object(program, QStringLiteral("msgDialogMain"));
        QTRY_VERIFY(message->property("visible").toBool());
        QCOMPARE(message->property("text").toString(), QStringLiteral("Please Choose Different File."));
        closeMessage(program, message);
        QCOMPARE(dialog->property("pathField").value<QObject *>()->property("text").toString(), QString());

        evaluateInWindow(program, QStringLiteral("zemraImportWindow.acceptFile(\"%1\")")
                                      .arg(QUrl::fromLocalFile(source).toString()));
        QObject *fpPage = dialog->findChild<QObject *>(QStringLiteral("zemImportFootprintPage"));
        QObject *fpLeft = fpPage->property("model").value<QObject *>();
        QStringList sourceFps = projectRows(source, QStringLiteral("SELECT fp_name FROM `14_fp_master`"));
        QCOMPARE(fpLeft->property("count").toInt(), sourceFps.size());
        std::sort(sourceFps.begin(), sourceFps.end());
        const QStringList fpChosen = {sourceFps.at(0), sourceFps.at(2)};
        findAndMove(fpPage, fpChosen.at(0), false);
        findAndMove(fpPage, fpChosen.at(1), false);
        if (QTest::currentTestFailed())
            return;
        importAndExpectSuccess(dialog, message);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!dialog->property("visible").toBool());
        QStringList names = projectRows(project, QStringLiteral("SELECT fp_name FROM `14_fp_master`"));
        names.sort();
        QCOMPARE(names, fpChosen);
        for (const QString &name : fpChosen)
            QCOMPARE(projectRows(project, kPinsOf.arg(name)), projectRows(source, kPinsOf.arg(name)));

        // Padstacks: a padstack the footprints did not bring.
        evaluateInWindow(program, QStringLiteral("showZemraImportWindow(12)"));
        QTRY_VERIFY(dialog->property("visible").toBool());
        evaluateInWindow(program, QStringLiteral("zemraImportWindow.acceptFile(\"%1\")")
                                      .arg(QUrl::fromLocalFile(source).toString()));
        const QStringList have =
            projectRows(project, QStringLiteral("SELECT pds_name FROM `05_padstack_master`"));
        QString padstack;
        for (const QString &name :
             projectRows(source, QStringLiteral("SELECT pds_name FROM `05_padstack_master` "
                                                "ORDER BY pds_name")))
            if (padstack.isEmpty() && !have.contains(name))
                padstack = name;
        QVERIFY(!padstack.isEmpty());
        click(dialog->findChild<QQuickItem *>(QStringLiteral("zemImportPadstackRadio")));
        QObject *pdsPage = dialog->findChild<QObject *>(QStringLiteral("zemImportPadstackPage"));
        QTRY_VERIFY(pdsPage->property("visible").toBool());
        findAndMove(pdsPage, padstack, false);
        if (QTest::currentTestFailed())
            return;
        importAndExpectSuccess(dialog, message);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(projectRows(project, QStringLiteral("SELECT pds_name FROM `05_padstack_master`"))
                    .contains(padstack));
        const QString layersOf =
            QStringLiteral("SELECT l.zempds_layer_id, p.pad_name FROM `06_padstack_detail` l "
                           "JOIN `05_padstack_master` s ON s.pds_reg_id = l.pds_reg_id "
                           "JOIN `01_pad_master` p ON p.pad_id = l.pad_id "
                           "WHERE s.pds_name = '%1' ORDER BY l.zempds_layer_id");
        QCOMPARE(projectRows(project, layersOf.arg(padstack)), projectRows(source, layersOf.arg(padstack)));
    }

    // Every Browse choice is the file the project import reads: a second file chosen replaces
    // the first in the "ZEM File" field and in both lists, and the import copies from it; a
    // refused choice (the open project itself) leaves no list of the file before it.
    void projectImportTakesEveryBrowse()
    {
        const QString first =
            projectFile(QStringLiteral("browse/ZemraDemo.zem"), builtFile(QStringLiteral("ZemraDemo.zem")));
        const QString second = m_dir.filePath(QStringLiteral("browse/Second.zem"));
        {
            ProjectBuilder file(second);
            const int pad = file.addPad(QStringLiteral("SECOND_PAD"));
            const int padstack = file.addPadstack(QStringLiteral("SECOND_PS"));
            file.addPadstackLayer(padstack, 1, pad);
            const int footprint = file.addFootprint(QStringLiteral("SECOND_FP"));
            file.addPin(footprint, padstack, QStringLiteral("1"));
        }
        const QString project = projectFile(QStringLiteral("browse/Target.zem"));

        Startup::Program program;
        QObject *dialog = openProjectImport(program, project);
        QVERIFY(dialog);
        QObject *pathField = dialog->property("pathField").value<QObject *>();
        QObject *fpPage = dialog->findChild<QObject *>(QStringLiteral("zemImportFootprintPage"));
        QObject *fpLeft = fpPage->property("model").value<QObject *>();
        QObject *pdsLeft = dialog->findChild<QObject *>(QStringLiteral("zemImportPadstackPage"))
                               ->property("model")
                               .value<QObject *>();

        browseTo(program, QStringLiteral("zemraImportWindow"), "zemImportBrowseBtn", first);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(pathField->property("text").toString(), first);
        QCOMPARE(fpLeft->property("count").toInt(),
                 projectRows(first, QStringLiteral("SELECT fp_name FROM `14_fp_master`")).size());
        findAndMove(fpPage, QStringLiteral("RES_0603"), false);
        if (QTest::currentTestFailed())
            return;

        browseTo(program, QStringLiteral("zemraImportWindow"), "zemImportBrowseBtn", second);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(pathField->property("text").toString(), second);
        QCOMPARE(rowsOf(fpLeft, "ItemName"), QStringList{QStringLiteral("SECOND_FP")});
        QCOMPARE(rowsOf(pdsLeft, "ItemName"), QStringList{QStringLiteral("SECOND_PS")});
        QCOMPARE(rowsOf(fpPage->property("selectedmodel").value<QObject *>(), "ItemName"), QStringList());
        QVERIFY(!dialog->findChild<QQuickItem *>(QStringLiteral("zemImportImportBtn"))->isEnabled());

        // The open project itself is refused: nothing of the file before stays to be imported.
        browseTo(program, QStringLiteral("zemraImportWindow"), "zemImportBrowseBtn", project);
        if (QTest::currentTestFailed())
            return;
        QObject *message = object(program, QStringLiteral("msgDialogMain"));
        QTRY_VERIFY(message->property("visible").toBool());
        QCOMPARE(message->property("text").toString(), QStringLiteral("Please Choose Different File."));
        closeMessage(program, message);
        QCOMPARE(pathField->property("text").toString(), QString());
        QCOMPARE(fpLeft->property("count").toInt() + pdsLeft->property("count").toInt(), 0);

        browseTo(program, QStringLiteral("zemraImportWindow"), "zemImportBrowseBtn", second);
        if (QTest::currentTestFailed())
            return;
        findAndMove(fpPage, QStringLiteral("SECOND_FP"), false);
        if (QTest::currentTestFailed())
            return;
        importAndExpectSuccess(dialog, message);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(projectRows(project, QStringLiteral("SELECT fp_name FROM `14_fp_master`")),
                 QStringList{QStringLiteral("SECOND_FP")});
        QCOMPARE(projectRows(project, kPinsOf.arg(QStringLiteral("SECOND_FP"))),
                 projectRows(second, kPinsOf.arg(QStringLiteral("SECOND_FP"))));
    }

    void exportTwoFootprints()
    {
        const QString project =
            projectFile(QStringLiteral("export/Demo Export.zem"), builtFile(QStringLiteral("ZemraDemo.zem")));

        Startup::Program program;
        QObject *dialog = openDialog(
            program, project, {QStringLiteral("submenu:Export"), QStringLiteral("entry:Mentor Xpedition")},
            QStringLiteral("exportwindow"),
            QStringLiteral("exportwindow.delay = 20; exportwindow.converterWait = 1500"));
        QVERIFY(dialog);
        click(dialog->findChild<QQuickItem *>(QStringLiteral("exportGetFootprintsBtn")));
        QObject *left = object(program, QStringLiteral("exportwindow.modelFp"));
        QStringList names = projectRows(project, QStringLiteral("SELECT fp_name FROM `14_fp_master`"));
        QTRY_COMPARE_WITH_TIMEOUT(left->property("count").toInt(), names.size(), 15000);
        std::sort(names.begin(), names.end());
        QObject *page = dialog->findChild<QObject *>(QStringLiteral("exportSelectionPage"));
        findAndMove(page, names.at(4));
        findAndMove(page, names.at(1));
        if (QTest::currentTestFailed())
            return;
        click(dialog->findChild<QQuickItem *>(QStringLiteral("exportConvertBtn")));
        const QString out = m_dir.filePath(QStringLiteral("export/Demo Export_Zemra2MG.zsl"));
        QTRY_VERIFY_WITH_TIMEOUT(logText(program).contains(QStringLiteral(": Conversion completed")), 20000);
        // The Logs pane says where the footprints went.
        QVERIFY(logText(program).contains(QStringLiteral("Export finished: the footprints were written to ") +
                                          out));
        StandIn::Library exported;
        QString error;
        QVERIFY2(StandIn::readLibrary(out, &exported, &error), qPrintable(error));
        QStringList written;
        for (const StandIn::Footprint &fp : exported.footprints)
            written << fp.name;
        written.sort();
        QCOMPARE(written, (QStringList{names.at(1), names.at(4)}));

        // The export's run ended with it, its window still open: the link is free, and another
        // program runs at once (not refused). The lists are empty, Get Footprints starts anew.
        QVERIFY(dialog->property("visible").toBool());
        QVERIFY(!program.firstWrapper()->isReceiving());
        QVERIFY(!program.firstWrapper()->runStarted());
        QCOMPARE(left->property("count").toInt(), 0);
        QVERIFY(child(dialog, "exportGetFootprintsBtn")->isEnabled());
        QVERIFY(!child(dialog, "exportConvertBtn")->isEnabled());
        const int listening = m_log->lines().filter(QStringLiteral("Zemra2MG listening on port")).size();
        PadstackWrapper other;
        other.setPCBFile(QStringLiteral("test"));
        other.launchZemra2MG();
        QVERIFY2(!other.getMessage().startsWith(QStringLiteral("Status#")), qPrintable(other.getMessage()));
        QTRY_COMPARE_WITH_TIMEOUT(m_log->lines().filter(QStringLiteral("Zemra2MG listening on port")).size(),
                                  listening + 1, 10000);
        other.KillMG();
        click(dialog->findChild<QQuickItem *>(QStringLiteral("exportCancelBtn")));
        QTRY_VERIFY(!dialog->property("visible").toBool());
    }

    // Footprints the project holds already are skipped by the converter: a run that imported
    // nothing says so in the Logs pane, not that it succeeded.
    void aRunThatImportsNothingSaysSo()
    {
        const QString project = projectFile(QStringLiteral("Again.zem"));
        const QString library = m_dir.filePath(QStringLiteral("again.zsl"));
        const QStringList offered = writeKiCadLibrary(library, 2);
        QCOMPARE(offered.size(), 2);
        const QString address = QUrl::fromLocalFile(library).toString();
        const QString succeeded = QStringLiteral("Conversion process completed successfully");
        const QString nothing =
            QStringLiteral("Nothing imported: every chosen footprint is in the project already.");

        Startup::Program program;
        QObject *wizard = openWizard(program, project, QStringLiteral("Mentor Xpedition"));
        QVERIFY(wizard);
        QObject *left = object(program, QStringLiteral("importwindow.modelFp"));
        evaluateInWindow(program, QStringLiteral("importwindow.acceptFiles([\"%1\"])").arg(address));
        QTRY_COMPARE_WITH_TIMEOUT(left->property("count").toInt(), 2, 15000);
        importOne(program, wizard, project, offered.at(0));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!logText(program).contains(nothing));

        // The same footprint again.
        evaluateInWindow(program, QStringLiteral("showImportWindow(1)"));
        QTRY_VERIFY(wizard->property("visible").toBool());
        evaluateInWindow(program, QStringLiteral("importwindow.acceptFiles([\"%1\"])").arg(address));
        QTRY_COMPARE_WITH_TIMEOUT(left->property("count").toInt(), 2, 15000);
        findAndMove(wizard->findChild<QObject *>(QStringLiteral("importSelectionPage")), offered.at(0));
        if (QTest::currentTestFailed())
            return;
        click(wizard->findChild<QQuickItem *>(QStringLiteral("importNextBtn")));
        QTRY_VERIFY_WITH_TIMEOUT(logText(program).contains(nothing), 20000);
        QVERIFY(logText(program).contains(
            QStringLiteral("Not converted: %1 is in the project already.").arg(offered.at(0))));
        QCOMPARE(logText(program).count(succeeded), 1);
        QCOMPARE(projectRows(project, QStringLiteral("SELECT fp_name FROM `14_fp_master`")),
                 QStringList{offered.at(0)});
        click(wizard->findChild<QQuickItem *>(QStringLiteral("importCancelBtn")));
        QTRY_VERIFY(!wizard->property("visible").toBool());
    }

    // A converter that ends on its own with a failure is reported as a failed status line; one
    // stopped by KillMG (the dialog closing) is not.
    void converterThatEndsOrIsStopped_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QString>("message");
        QTest::newRow("exit code") << QByteArray("#!/bin/sh\nexit 3\n") << false
                                   << QStringLiteral(
                                          "Status#Failed#The converter MG2Zemra ended with exit code 3.");
        QTest::newRow("crash") << QByteArray("#!/bin/sh\nkill -9 $$\n") << false
                               << QStringLiteral("Status#Failed#The converter MG2Zemra ended unexpectedly.");
        QTest::newRow("stopped") << QByteArray("#!/bin/sh\nsleep 30\n") << true << QString();
    }
    void converterThatEndsOrIsStopped()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, stop);
        QFETCH(QString, message);
        QTemporaryDir app;
        QVERIFY(QDir().mkpath(app.filePath(QStringLiteral("MG"))));
        const QString program = app.filePath(QStringLiteral("MG/MG2Zemra"));
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.close();
        QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
        Platform::setApplicationDirOverride(app.path());
        PadstackWrapper wrapper;
        QSignalSpy messages(&wrapper, &PadstackWrapper::sigSendMsg);
        wrapper.setPCBFile(m_dir.filePath(QStringLiteral("any.pcb")));
        wrapper.launchMG2Zemra();
        if (stop) {
            QTest::qWait(300);
            wrapper.KillMG();
            QTest::qWait(300);
            for (const QList<QVariant> &args : messages)
                QVERIFY2(!args.at(0).toString().startsWith(QStringLiteral("Status#Failed")),
                         qPrintable(args.at(0).toString()));
        } else {
            QTRY_COMPARE(wrapper.getMessage(), message);
        }
    }

    // Another program holds the converter link (its receiving port, and a converter listening
    // where this program's commands go): the run is refused with the reason in the dialog and
    // the Logs pane, nothing is sent, no converter starts and no file changes. Once the other
    // program is gone, the same dialog runs.
    void aLinkHeldByAnotherProgramRefusesTheRun()
    {
        const QString project = projectFile(QStringLiteral("Held.zem"));
        const QString library = m_dir.filePath(QStringLiteral("held.zsl"));
        QCOMPARE(writeKiCadLibrary(library, 2).size(), 2);
        const QByteArray libraryBefore = fileBytes(library);

        Startup::Program program;
        QObject *wizard = openWizard(program, project, QStringLiteral("Mentor Xpedition"));
        QVERIFY(wizard);
        const QByteArray before = fileBytes(project);
        // Bound as a program that shares its ports binds them.
        const auto shared = QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;
        auto otherReceiver = std::make_unique<QUdpSocket>();
        auto otherConverter = std::make_unique<QUdpSocket>();
        QVERIFY(
            otherReceiver->bind(QHostAddress(QHostAddress::AnyIPv4), PadstackWrapper::receivePort(), shared));
        QVERIFY(
            otherConverter->bind(QHostAddress(QHostAddress::AnyIPv4), PadstackWrapper::sendPort(), shared));

        const QString address = QUrl::fromLocalFile(library).toString();
        evaluateInWindow(program, QStringLiteral("importwindow.acceptFiles([\"%1\"])").arg(address));
        const QString reason = refusal(PadstackWrapper::receivePort());
        // The Logs pane records the run as refused, not as a failed conversion.
        QTRY_VERIFY_WITH_TIMEOUT(logText(program).contains(QStringLiteral(": Conversion refused: ") + reason),
                                 10000);
        QVERIFY(!logText(program).contains(QStringLiteral("Conversion failed")));
        QVERIFY(child(wizard, "importStatusLabel")->property("text").toString().contains(reason));
        QVERIFY(!evaluateInWindow(program, QStringLiteral("importwindow.ownsConverterRun()")).toBool());
        QTest::qWait(2500); // longer than the wizard waits before its commands
        QVERIFY(!otherConverter->hasPendingDatagrams());
        QVERIFY(!m_log->contains(QStringLiteral("listening on port")));
        QCOMPARE(fileBytes(project), before);
        QCOMPARE(fileBytes(library), libraryBefore);

        // The other program ends: Browse starts the run again in the same dialog.
        otherReceiver.reset();
        otherConverter.reset();
        evaluateInWindow(program, QStringLiteral("importwindow.acceptFiles([\"%1\"])").arg(address));
        QObject *left = object(program, QStringLiteral("importwindow.modelFp"));
        QTRY_COMPARE_WITH_TIMEOUT(left->property("count").toInt(), 2, 15000);
        QCOMPARE(child(wizard, "importStatusLabel")->property("text").toString(), QString());
        click(wizard->findChild<QQuickItem *>(QStringLiteral("importCancelBtn")));
        QTRY_VERIFY(!wizard->property("visible").toBool());
    }

    // A conversion that fails on page 2 (the library went away before the converter read it
    // again) brings the wizard back to an empty page 1 with the reason; the next run in the same
    // dialog converts.
    void aFailedConversionThenAGoodOne()
    {
        const QString project = projectFile(QStringLiteral("Retry.zem"));
        const QString library = m_dir.filePath(QStringLiteral("retry.zsl"));
        const QStringList offered = writeKiCadLibrary(library, 3);
        QCOMPARE(offered.size(), 3);

        Startup::Program program;
        QObject *wizard = openWizard(program, project, QStringLiteral("Mentor Xpedition"));
        QVERIFY(wizard);
        const QString address = QUrl::fromLocalFile(library).toString();
        QObject *left = object(program, QStringLiteral("importwindow.modelFp"));
        QObject *page = wizard->findChild<QObject *>(QStringLiteral("importSelectionPage"));
        QQuickItem *next = wizard->findChild<QQuickItem *>(QStringLiteral("importNextBtn"));

        evaluateInWindow(program, QStringLiteral("importwindow.acceptFiles([\"%1\"])").arg(address));
        QTRY_COMPARE_WITH_TIMEOUT(left->property("count").toInt(), 3, 15000);
        findAndMove(page, offered.at(0));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QFile::rename(library, library + QStringLiteral(".away")));
        click(next);
        QTRY_VERIFY_WITH_TIMEOUT(logText(program).contains(QStringLiteral(": Conversion failed: ")), 15000);
        QTRY_COMPARE(evaluateInWindow(program, QStringLiteral("importwindow.pageIndex")).toInt(), 0);
        QVERIFY(child(wizard, "importStatusLabel")
                    ->property("text")
                    .toString()
                    .endsWith(QStringLiteral(" Choose a file with Browse to start again.")));
        QCOMPARE(left->property("count").toInt(), 0);
        QVERIFY(!next->isEnabled());
        QVERIFY(wizard->findChild<QQuickItem *>(QStringLiteral("importBrowseBtn"))->isEnabled());
        QVERIFY(projectRows(project, QStringLiteral("SELECT fp_name FROM `14_fp_master`")).isEmpty());

        QVERIFY(QFile::rename(library + QStringLiteral(".away"), library));
        evaluateInWindow(program, QStringLiteral("importwindow.acceptFiles([\"%1\"])").arg(address));
        QTRY_COMPARE_WITH_TIMEOUT(left->property("count").toInt(), 3, 15000);
        importOne(program, wizard, project, offered.at(1));
        if (QTest::currentTestFailed())
            return;
    }

    // The project import's window closed by its title bar mid-batch: the batch ends after the
    // item in work; a project opened meanwhile is refused, so nothing lands anywhere else.
    void projectImportWindowClosedMidBatch()
    {
        const QString source =
            projectFile(QStringLiteral("mid/ZemraDemo.zem"), builtFile(QStringLiteral("ZemraDemo.zem")));
        const QString project = projectFile(QStringLiteral("mid/Target.zem"));
        const QString other = projectFile(QStringLiteral("mid/Other.zem"));
        const QByteArray otherBefore = fileBytes(other);

        Startup::Program program;
        QObject *dialog = openProjectImport(program, project);
        QVERIFY(dialog);
        evaluateInWindow(program, QStringLiteral("zemraImportWindow.acceptFile(\"%1\")")
                                      .arg(QUrl::fromLocalFile(source).toString()));
        QObject *fpPage = dialog->findChild<QObject *>(QStringLiteral("zemImportFootprintPage"));
        QStringList names = projectRows(source, QStringLiteral("SELECT fp_name FROM `14_fp_master`"));
        std::sort(names.begin(), names.end());
        for (int i = 0; i < 3; ++i)
            findAndMove(fpPage, names.at(i), false);
        if (QTest::currentTestFailed())
            return;

        QQuickItem *importButton = dialog->findChild<QQuickItem *>(QStringLiteral("zemImportImportBtn"));
        bool refused = true;
        CloseAtItem closer(importButton->window(), 2, [&] {
            refused = !evaluateInWindow(program, QStringLiteral("projectFlows.openProject(\"%1\")")
                                                     .arg(QUrl::fromLocalFile(other).toString()))
                           .toBool();
        });
        QObject *runner = object(program, QStringLiteral("zemraImportWindow.runner"));
        QVERIFY(
            connect(runner, SIGNAL(progress(int, int, QString)), &closer, SLOT(progress(int, int, QString))));
        click(importButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            logText(program).contains(QStringLiteral("Import stopped after 1 items: 0 failed.")), 20000);
        QVERIFY(!dialog->property("visible").toBool());
        QVERIFY(refused);
        QVERIFY(logText(program).contains(
            QStringLiteral("Open Project - Not started: Project import is still running.")));
        QTest::qWait(200);
        QCOMPARE(projectRows(project, QStringLiteral("SELECT fp_name FROM `14_fp_master`")),
                 QStringList{names.at(0)});
        QCOMPARE(fileBytes(other), otherBefore);
        QCOMPARE(evaluateInWindow(program, QStringLiteral("libraryWork")).toString(), QString());
        QCOMPARE(evaluateInWindow(program, QStringLiteral("prjFilePath")).toString(), project);
    }

    // A converter that cannot start: the Logs pane says so, the indicator stops, a new start
    // works once the converter is there.
    void converterThatCannotStart()
    {
        const QString project = projectFile(QStringLiteral("Failure.zem"));
        const QString library = m_dir.filePath(QStringLiteral("two.zsl"));
        QCOMPARE(writeKiCadLibrary(library, 2).size(), 2);
        QTemporaryDir empty;
        Platform::setApplicationDirOverride(empty.path());

        Startup::Program program;
        QObject *wizard = openWizard(program, project, QStringLiteral("Altium Designer"));
        QVERIFY(wizard);
        const QString address = QUrl::fromLocalFile(library).toString();
        evaluateInWindow(program, QStringLiteral("importwindow.acceptFiles([\"%1\"])").arg(address));
        QTRY_VERIFY_WITH_TIMEOUT(logText(program).contains(QStringLiteral(
                                     ": Conversion failed: The converter A2Z_App could not be started.")),
                                 10000);
        QObject *busy = object(program, QStringLiteral("importwindow.page1.processInd"));
        QVERIFY(!busy->property("visible").toBool());
        QVERIFY(!evaluateInWindow(program, QStringLiteral("importwindow.ownsConverterRun()")).toBool());

        // The converter is back: the same file starts again.
        Platform::setApplicationDirOverride(QString());
        evaluateInWindow(program, QStringLiteral("importwindow.acceptFiles([\"%1\"])").arg(address));
        QObject *left = object(program, QStringLiteral("importwindow.modelFp"));
        QTRY_COMPARE_WITH_TIMEOUT(left->property("count").toInt(), 2, 15000);
        click(wizard->findChild<QQuickItem *>(QStringLiteral("importCancelBtn")));
        QTRY_VERIFY(!wizard->property("visible").toBool());
    }

    // Two programs on one machine take turns on the converter link. The other program here is a
    // wrapper of its own driven as its window would drive it, with a converter of its own. The
    // window's run holds the link: the other program is refused beside it, and the window's run
    // completes. Once the window's run has ended the other program runs at once (not refused);
    // beside that run the window is refused, and neither its refused run nor the close of an
    // idle dialog stops the other program's converter, whose run completes. Then the window
    // runs again.
    void twoProgramsTakeTurnsOnTheLink()
    {
        const QString project = projectFile(QStringLiteral("Turns.zem"));
        const QString otherProject = projectFile(QStringLiteral("Other Turns.zem"));
        const QString library = m_dir.filePath(QStringLiteral("turns.zsl"));
        const QStringList offered = writeKiCadLibrary(library, 3);
        QCOMPARE(offered.size(), 3);
        const QString address = QUrl::fromLocalFile(library).toString();
        const QString refused = refusal(PadstackWrapper::receivePort());
        const QString thirdProject = projectFile(QStringLiteral("Third Turns.zem"));
        const QByteArray thirdBefore = fileBytes(thirdProject);

        Startup::Program program;
        QObject *wizard = openWizard(program, project, QStringLiteral("Mentor Xpedition"));
        QVERIFY(wizard);
        QObject *left = object(program, QStringLiteral("importwindow.modelFp"));
        QQuickItem *status = child(wizard, "importStatusLabel");
        // The wizard opened again (its shortened waits stay) and the library chosen.
        auto openAndBrowse = [&] {
            evaluateInWindow(program, QStringLiteral("showImportWindow(1)"));
            QTRY_VERIFY(wizard->property("visible").toBool());
            evaluateInWindow(program, QStringLiteral("importwindow.acceptFiles([\"%1\"])").arg(address));
        };
        evaluateInWindow(program, QStringLiteral("importwindow.acceptFiles([\"%1\"])").arg(address));
        QTRY_COMPARE_WITH_TIMEOUT(left->property("count").toInt(), 3, 15000);

        PadstackWrapper other;
        QSignalSpy otherMsg(&other, &PadstackWrapper::sigSendMsg);
        other.setPCBFile(library);
        other.launchMG2Zemra();
        QCOMPARE(other.getMessage(), QStringLiteral("Status#Refused#") + refused);
        other.KillMG();
        QVERIFY(!other.isReceiving());

        importOne(program, wizard, project, offered.at(0));
        if (QTest::currentTestFailed())
            return;

        // The other program's run, not refused.
        otherMsg.clear();
        auto listening = [this] {
            return m_log->lines().filter(QStringLiteral("MG2Zemra listening on port")).size();
        };
        const int listeningBefore = listening();
        other.setPCBFile(library);
        other.launchMG2Zemra();
        QTRY_COMPARE_WITH_TIMEOUT(listening(), listeningBefore + 1, 10000);
        QProcess *otherConverter = other.findChild<QProcess *>();
        QVERIFY(otherConverter);
        other.initSenderServer(QStringLiteral("db_path"), otherProject);
        other.initSenderServer(QStringLiteral("pcb_path"), library);
        QTRY_COMPARE_WITH_TIMEOUT(other.getMessage(), QStringLiteral("Completed"), 10000);

        // The window, which holds no run, opens another project: the other program's converter
        // hears nothing of it.
        openProject(program, thirdProject);
        if (QTest::currentTestFailed())
            return;

        // Beside it the window is refused; the refused run and idle dialogs closing stop nothing.
        openAndBrowse();
        QTRY_VERIFY_WITH_TIMEOUT(status->property("text").toString().contains(refused), 10000);
        QMetaObject::invokeMethod(wizard, "close");
        evaluateInWindow(program, QStringLiteral("showExportWindow(1)"));
        QObject *exporter = object(program, QStringLiteral("exportwindow"));
        QTRY_VERIFY(exporter->property("visible").toBool());
        QMetaObject::invokeMethod(exporter, "close");
        QTRY_VERIFY(!exporter->property("visible").toBool());
        QTest::qWait(300);
        QCOMPARE(otherConverter->state(), QProcess::Running);
        QVERIFY(other.isReceiving());

        other.initSenderServer(QStringLiteral("tbd"), offered.at(1));
        other.initSenderServer(QStringLiteral("execute"), QString());
        QTRY_COMPARE_WITH_TIMEOUT(other.getMessage(), QStringLiteral("Status#Completed"), 10000);
        QCOMPARE(projectRows(otherProject, QStringLiteral("SELECT fp_name FROM `14_fp_master`")),
                 QStringList{offered.at(1)});
        QCOMPARE(fileBytes(thirdProject), thirdBefore);
        for (const QString &line : TestSupport::spyStrings(otherMsg))
            QVERIFY2(!line.startsWith(QStringLiteral("Status#Failed")), qPrintable(line));

        // Its run has ended with the conversion: the window runs again, not refused.
        openAndBrowse();
        QTRY_COMPARE_WITH_TIMEOUT(left->property("count").toInt(), 3, 15000);
        QCOMPARE(status->property("text").toString(), QString());
        click(wizard->findChild<QQuickItem *>(QStringLiteral("importCancelBtn")));
        QTRY_VERIFY(!wizard->property("visible").toBool());
        QVERIFY(!program.firstWrapper()->isReceiving());
    }

    // A program that holds no converter run sends nothing on the link, though a converter of
    // another program listens on the converter port: not when it opens a project, makes one,
    // logs in (the working project) or logs out (the working project removed while another
    // project is open).
    void projectFlowsWithoutARunSendNothing()
    {
        TestSupport::MasterTestDb master;
        QVERIFY2(master.isValid(), qPrintable(master.errorString()));
        TestSupport::TempAppDir app; // the new and the working project go here
        const QString project = app.newProjectFile(QStringLiteral("Opened.zem"));
        QUdpSocket otherConverter;
        QVERIFY(otherConverter.bind(QHostAddress::AnyIPv4, PadstackWrapper::sendPort()));

        Startup::Program program;
        TestSupport::WindowDriver drive(program);
        QVERIFY(drive.start());
        openProject(program, project);
        if (QTest::currentTestFailed())
            return;
        drive.click(drive.item("newPrjBtn"));
        drive.type("newProjectNameField", QStringLiteral("Fresh"));
        drive.click(drive.item("newProjectOkButton"));
        QTRY_VERIFY2(drive.logText().contains(QStringLiteral("Fresh - Project Created Successfully.")),
                     qPrintable(drive.logText()));
        evaluateInWindow(program, QStringLiteral("allegroSettings.close()"));
        QVERIFY(master.applyToClient());
        QVERIFY(drive.login(QStringLiteral("engineer"), QStringLiteral("Eng@2023")));
        openProject(program, project);
        if (QTest::currentTestFailed())
            return;
        drive.chooseMenu({QStringLiteral("bar:Master"), QStringLiteral("entry:Logout")});
        QTRY_VERIFY(evaluateInWindow(program, QStringLiteral("closeAlertMsgDialog.visible")).toBool());
        evaluateInWindow(program, QStringLiteral("closeAlertMsgDialog.click(StandardButton.Discard)"));
        QTRY_VERIFY(drive.logText().contains(QStringLiteral(" - Working project removed.")));
        QCOMPARE(evaluateInWindow(program, QStringLiteral("prjFilePath")).toString(), project);

        QTest::qWait(300);
        QByteArrayList heard;
        while (otherConverter.hasPendingDatagrams())
            heard << otherConverter.receiveDatagram().data();
        QCOMPARE(heard, QByteArrayList());
    }

    // A converter that stops in the middle of its list ends the wizard's run with the reason once
    // the names have stopped for the wait: the wizard is back on an empty page 1, never
    // "Loading..." for ever. The converter here is a program that takes the port and answers
    // with part of a list.
    void aListThatStopsEndsTheWizardsRun()
    {
        const QString project = projectFile(QStringLiteral("Stops.zem"));
        QTemporaryDir app;
        QVERIFY(QDir().mkpath(app.filePath(QStringLiteral("MG"))));
        const QString converter = app.filePath(QStringLiteral("MG/MG2Zemra"));
        {
            QFile file(converter);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\nexec sleep 60\n");
        }
        QFile::setPermissions(converter, QFile::permissions(converter) | QFileDevice::ExeOwner);
        Platform::setApplicationDirOverride(app.path());

        Startup::Program program;
        QObject *wizard = openWizard(program, project, QStringLiteral("Mentor Xpedition"));
        QVERIFY(wizard);
        program.firstWrapper()->setNamesSilenceMs(1000);
        QUdpSocket converterPort;
        evaluateInWindow(program,
                         QStringLiteral("importwindow.acceptFiles([\"%1\"])")
                             .arg(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("any.pcb"))).toString()));
        // The converter's side: it takes the commands and names two footprints, then stops.
        QTRY_VERIFY_WITH_TIMEOUT(program.firstWrapper()->runStarted(), 10000);
        QVERIFY(converterPort.bind(QHostAddress::AnyIPv4, PadstackWrapper::sendPort()));
        QByteArrayList commands;
        auto askedForTheList = [&] {
            while (converterPort.hasPendingDatagrams())
                commands << converterPort.receiveDatagram().data();
            return !commands.isEmpty() && commands.last().startsWith("pcb_path");
        };
        QTRY_VERIFY_WITH_TIMEOUT(askedForTheList(), 10000);
        QUdpSocket names;
        for (const char *name : {"FP#R1", "FP#R2"})
            names.writeDatagram(name, QHostAddress(program.firstWrapper()->localAddress()),
                                PadstackWrapper::receivePort());
        QObject *busy = object(program, QStringLiteral("importwindow.page1.processInd"));
        QTRY_VERIFY_WITH_TIMEOUT(!busy->property("visible").toBool(), 10000);
        const QString reason =
            QStringLiteral("The converter stopped sending footprint names after 2 of them; "
                           "the list did not end.");
        QVERIFY(child(wizard, "importStatusLabel")->property("text").toString().startsWith(reason));
        QVERIFY(logText(program).contains(reason));
        QCOMPARE(object(program, QStringLiteral("importwindow.modelFp"))->property("count").toInt(), 0);
        QVERIFY(wizard->findChild<QQuickItem *>(QStringLiteral("importBrowseBtn"))->isEnabled());
        QVERIFY(!program.firstWrapper()->isReceiving());
        QMetaObject::invokeMethod(wizard, "close");
    }
};

QTEST_MAIN(TestImportRoad)
#include "tst_importroad.moc"
