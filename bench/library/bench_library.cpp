// The master library panes and the upload dialog with many items. A master of its own (or the
// server of the connection file given) is seeded with 15,000 approved footprints, padstacks and
// pads; each pane (the real pane files and table models) is measured to its first drawn frame
// with rows, then a search keystroke and a sort to the next frame. Floor of the first frame:
// the same SELECT read into a plain list view. Then the upload dialog lists the 15,000
// footprints of the tree benchmarks' project to its first frame; floor: the names read and
// sorted by a collator. Figures are medians of three runs, in milliseconds.
// Usage: bench_library [connection.env of tools/master-server.sh] [--logs]
//   under Xvfb: xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/bench_library
#include "benchsupport.h"
#include "benchwindow.h"
#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "seedmaster.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "treeproject.h"

#include <QCollator>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringListModel>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Serves both as the seeding size and as the row count each pane must show. The upload dialog is
// checked against Bench::kFootprints instead.
constexpr int kItems = 15000;
constexpr int kRuns = 3;
// This database is dropped and rebuilt at the start and dropped at the end, so nothing worth
// keeping may live under this name.
const char *const kDatabase = "zemra_bench_library";
const char *const kSeed = "bench_library_seed";

[[noreturn]] void die(const QString &why)
{
    std::fprintf(stderr, "bench_library: %s\n", qPrintable(why));
    std::exit(1);
}

// The connection is looked up by name on each call, so no handle outlives its use. The false
// argument stops Qt from opening it here; main has opened it by then.
QSqlDatabase seed()
{
    return QSqlDatabase::database(QString::fromLatin1(kSeed), false);
}

// All statements go through the one seeding connection, so the database picked with USE stays in
// force for the ones that follow. An SQL error ends the benchmark.
void run(const QString &sql)
{
    QString error;
    if (!Bench::runOn(seed(), sql, &error))
        die(error);
}

// The window the panes and the dialog live in, with the names of the root they call.
const char *const kRootQml = R"(
import QtQuick 2.15
import QtQuick.Window 2.15
import "UploadWindow"

Window {
    id: root
    width: 1920
    height: 1080
    visible: true
    property Item pane: null
    property alias upload: upload
    property alias floorList: floorList
    function showMessage(box, title, text, colour, icon) {}
    function appendLogAreaMessage(text) {}
    function refreshMasterTableData_sgnlMain() {}
    function openPane(kind) {
        closePane();
        pane = Qt.createComponent(kind + "LibTable.qml").createObject(root.contentItem, {
            "width": 700, "height": 1000 });
        return pane.model.visibledCount;
    }
    function closePane() {
        if (pane)
            pane.destroy();
        pane = null;
    }
    ListView {
        id: floorList
        x: 800
        width: 400
        height: 1000
        delegate: Text { text: display; height: 24 }
    }
    UploadDialog {
        id: upload
        delay: 0
    }
    Connections {
        target: zemraDB
        function onSigSendFpName_LDB(name, id) { upload.sigloadUploadItem(name, id); }
    }
}
)";

// The panes' own SELECTs, the floor's name column first.
struct Pane
{
    // Completes the name of the pane file, "FP" giving FPLibTable.qml. Its second letter also
    // picks the sort column in main.
    const char *kind;
    // Run one after the other, with their names appended to one list, so the name has to be column
    // 0 in each.
    QStringList sql;
};
// The two PS queries cannot return the same padstack: the first needs a pin in an approved
// footprint, the second takes only padstacks no footprint pin uses.
const Pane kPanes[] = {
    {"FP",
     {"SELECT fp_name, fp_reg_id, revision_number FROM `14_fp_master` WHERE review_status = 2 AND "
      "active_status = 1"}},
    {"PS",
     {"SELECT DISTINCT p.pds_name, p.pds_reg_id, p.revision_number FROM `05_padstack_master` p INNER JOIN "
      "`15_fp_detail` d ON p.pds_reg_id = d.pds_reg_id INNER JOIN `14_fp_master` f ON f.fp_reg_id = "
      "d.fp_reg_id WHERE f.review_status = 2 AND f.active_status = 1 AND p.pds_review_status = 2 AND "
      "p.pds_active_status = 1",
      "SELECT pds_name, pds_reg_id, revision_number FROM `05_padstack_master` WHERE pds_review_status = 2 "
      "AND pds_active_status = 1 AND pds_reg_id NOT IN (SELECT DISTINCT p.pds_reg_id FROM "
      "`05_padstack_master` p INNER JOIN `15_fp_detail` d ON p.pds_reg_id = d.pds_reg_id)"}},
    {"Pad", {"SELECT pad_name FROM `01_pad_master`"}},
};

// Calls a function of the QML root. QML functions take and return QVariant, hence the argument
// types here. An invalid arg means the function is called without one, as for closePane.
QVariant call(QObject *object, const char *method, const QVariant &arg = QVariant())
{
    QVariant result;
    const bool ok = arg.isValid() ? QMetaObject::invokeMethod(object, method, Q_RETURN_ARG(QVariant, result),
                                                              Q_ARG(QVariant, arg))
                                  : QMetaObject::invokeMethod(object, method, Q_RETURN_ARG(QVariant, result));
    if (!ok)
        die(QStringLiteral("no %1 in the window").arg(QLatin1String(method)));
    return result;
}

// Prints the median against its target, then the floor if one is given. A median equal to the
// target counts as missed, but a miss is only printed. With a median of 300 ms and a floor of 100
// ms the ratio reads 3.0 times.
void report(const char *what, const QVector<double> &ms, double target, const QVector<double> &floor = {})
{
    const double m = Bench::median(ms);
    std::printf("%-44s %8.1f ms  (target < %.0f ms%s)", what, m, target, m < target ? "" : ", MISSED");
    if (!floor.isEmpty()) {
        const double f = Bench::median(floor);
        std::printf("  floor %8.1f ms  (%.1f times)", f, f > 0 ? m / f : 0.0);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    Startup::registerTypes();
    QGuiApplication app(argc, argv);
    Startup::initResources();
    QStringList args = app.arguments();
    Bench::dropMessagesUnlessLogs(args);
    const QString connectionFile = args.size() > 1 ? args.at(1) : QString();

    QTemporaryDir dir;
    bool ownServer = false;
    QString error;
    const Bench::MasterServer server =
        Bench::useOrStartServer(connectionFile, dir.filePath(QStringLiteral("master")), &ownServer, &error);
    if (!error.isEmpty())
        die(error);
    {
        // Opened without a database because the benchmark's own does not exist yet. The handle
        // ends with the block, while the open connection stays registered under its name.
        QSqlDatabase db = Bench::addMasterConnection(QString::fromLatin1(kSeed), server, QString());
        if (!db.open())
            die(db.lastError().text());
    }
    // Removes what an interrupted run may have left, so CREATE DATABASE cannot fail on an existing
    // name.
    run(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(QLatin1String(kDatabase)));
    run(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_bin")
            .arg(QLatin1String(kDatabase)));
    // From here on the schema, the seeding and the floor's SELECTs can name tables without the
    // database, since they share this session.
    run(QStringLiteral("USE `%1`").arg(QLatin1String(kDatabase)));
    QStringList statements;
    if (!Bench::scriptStatements(server.schema, &statements))
        die(QStringLiteral("cannot read %1").arg(server.schema));
    for (const QString &statement : qAsConst(statements))
        run(statement);
    if (!Bench::seedMaster(seed(), {kItems, 1, kItems, kItems}, &error))
        die(error);
    std::printf("master: %d approved footprints, padstacks and pads\n", kItems);

    // Set before connecting, so that the program's own classes use the seeded database and not the
    // one named in the connection file.
    ZemraMasterDB::setMasterDatabaseName(QString::fromLatin1(kDatabase));
    ZemraLocalDB localDb;
    ZemraMasterDB masterDb;
    if (masterDb.setConnectionStrings(server.host, server.port, server.user, server.password) != 1)
        die(QStringLiteral("cannot connect to the master"));
    g_userId = 1;
    const QString project = dir.filePath(QStringLiteral("Tree.zem"));
    if (!Bench::generateTreeProject(project))
        die(QStringLiteral("cannot make the project"));
    g_localDBFilePath = project;

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The context properties have to be in place before the root is created, because its
    // Connections element targets zemraDB. Both database objects are declared before the engine
    // and so outlive it.
    engine.rootContext()->setContextProperty(QStringLiteral("zemraDB"), &localDb);
    engine.rootContext()->setContextProperty(QStringLiteral("zemraMDB"), &masterDb);
    engine.rootContext()->setContextProperty(QStringLiteral("prjname"), QStringLiteral("Tree"));
    QQmlComponent component(&engine);
    // The text has no file of its own, so this URL gives the base for relative names: the
    // UploadWindow import and FPLibTable.qml are both looked up from qrc:/.
    component.setData(kRootQml, QUrl(QStringLiteral("qrc:/bench_library.qml")));
    // The caller owns what create() returns. It is null when the QML has an error, which the cast
    // below turns into the component's error text.
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window)
        die(component.errorString());
    // The condition is never true, so this simply runs the event loop for a second and keeps the
    // window's own start out of the first figure.
    Bench::waitFor([] { return false; }, 1000);

    QStringListModel floorModel;
    QObject *floorList = root->property("floorList").value<QObject *>();
    for (const Pane &pane : kPanes) {
        QVector<double> first, firstFloor, search, sort;
        for (int r = 0; r < kRuns; ++r) {
            int rows = 0;
            // openPane destroys the previous pane first, so each run times a newly built one, from
            // creation through loading its rows to the frame.
            first << Bench::timeToFrame(window,
                                        [&] { rows = call(root.get(), "openPane", pane.kind).toInt(); });
            // Checked outside the timed part. A pane that came up empty or half filled would
            // otherwise give a flattering figure.
            if (rows != kItems)
                die(QStringLiteral("the %1 pane shows %2 rows").arg(QLatin1String(pane.kind)).arg(rows));
            firstFloor << Bench::timeToFrame(window, [&] {
                QStringList names;
                for (const QString &sql : pane.sql) {
                    QSqlQuery query(seed());
                    query.setForwardOnly(true);
                    if (!query.exec(sql))
                        die(query.lastError().text());
                    while (query.next())
                        names << query.value(0).toString();
                }
                floorModel.setStringList(names);
                floorList->setProperty("model", QVariant::fromValue<QObject *>(&floorModel));
            });
            // Detaches the model, so the next run's floor has to attach and lay out the list
            // again, and the list stays empty while the pane is measured.
            floorList->setProperty("model", QVariant());
            // These objects belong to the pane just opened and are fetched again in each run, as
            // the next openPane destroys them.
            auto *paneItem = root->property("pane").value<QObject *>();
            QObject *table = paneItem->property("table").value<QObject *>();
            QObject *field = table->property("searchField").value<QObject *>();
            QObject *header = table->property("header").value<QObject *>();
            QObject *model = paneItem->property("model").value<QObject *>();
            // Typing "1", "12", "123": each keystroke to its frame.
            for (const char *text : {"1", "12", "123"})
                search << Bench::timeToFrame(window,
                                             [&] { field->setProperty("text", QLatin1String(text)); });
            // Clears the search without recording the time, so that the sorts below work on all
            // the rows.
            Bench::timeToFrame(window, [&] { field->setProperty("text", QString()); });
            // Only "Pad" has 'a' as its second letter, so it sorts by the first header role; "FP"
            // and "PS" sort by the third.
            const QString role =
                model->property("headerRoles").toStringList().value(pane.kind[1] == 'a' ? 0 : 2);
            for (int s = 0; s < 2; ++s)
                sort << Bench::timeToFrame(
                    window, [&] { QMetaObject::invokeMethod(header, "sortBy", Q_ARG(QVariant, role)); });
        }
        // Takes the pane out of the window, which matters after the last one: the dialog is then
        // measured without a pane beside it.
        call(root.get(), "closePane");
        const QByteArray name = QByteArray(pane.kind) + " pane: ";
        // The medians rest on different numbers of samples: 3 first frames, 9 keystrokes (three
        // texts in three runs) and 6 sorts (two in each run).
        report((name + "first frame with rows").constData(), first, 1000, firstFloor);
        report((name + "search keystroke").constData(), search, 100);
        report((name + "sort").constData(), sort, 200);
    }

    // The upload dialog's candidates, and the floor: the names read and sorted by a collator.
    QObject *upload = root->property("upload").value<QObject *>();
    QMetaObject::invokeMethod(upload, "open");
    auto *page = upload->property("page1").value<QQuickItem *>();
    // The page may have no window until the dialog is open, and frames can be timed only once that
    // window is exposed.
    Bench::waitFor([&] { return page->window() && page->window()->isExposed(); }, 5000);
    QQuickWindow *dialogWindow = page->window();
    QObject *candidates = upload->property("modelItem").value<QObject *>();
    QVector<double> listed, listedFloor;
    for (int r = 0; r < kRuns; ++r) {
        // Emptied before the clock starts, so each run fills the list from nothing.
        QMetaObject::invokeMethod(page, "clearAllData");
        // The names reach the dialog through the root's Connections element, which passes each
        // sigSendFpName_LDB of zemraDB on to sigloadUploadItem.
        listed << Bench::timeToFrame(dialogWindow, [&] {
            QMetaObject::invokeMethod(upload, "setUploadItemType", Q_ARG(QVariant, 1));
        });
        if (candidates->property("count").toInt() != Bench::kFootprints)
            die(QStringLiteral("the dialog lists %1 candidates").arg(candidates->property("count").toInt()));
        QElapsedTimer clock;
        // This floor includes opening the project file, reading and sorting, but draws nothing.
        clock.start();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("floor"));
        db.setDatabaseName(project);
        db.open();
        QStringList names;
        {
            // The block ends the query before its connection is closed and removed.
            QSqlQuery query(db);
            query.setForwardOnly(true);
            query.exec(QStringLiteral("SELECT fp_name, fp_reg_id FROM `14_fp_master`"));
            while (query.next())
                names << query.value(0).toString();
        }
        QCollator collator;
        std::sort(names.begin(), names.end(), collator);
        // Nanoseconds to milliseconds as a fraction: 2,500,000 ns gives 2.5. Closing the
        // connection is left out of the figure.
        listedFloor << clock.nsecsElapsed() / 1e6;
        db.close();
        // Lets go of the last handle, since removeDatabase warns about a connection still in use.
        // The name is then free for the next run.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("floor"));
        if (names.size() != Bench::kFootprints)
            die(QStringLiteral("the floor read %1 names").arg(names.size()));
    }
    report("upload dialog: 15,000 candidates", listed, 1000, listedFloor);

    // The window goes before the database does, so no pane or dialog is left while its tables are
    // dropped.
    root.reset();
    run(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(QLatin1String(kDatabase)));
    // A server given by connection file keeps running; only one started here is stopped, after the
    // DROP above has used it.
    if (ownServer)
        Bench::serverScript(QStringLiteral("stop"), dir.filePath(QStringLiteral("master")));
    return 0;
}
