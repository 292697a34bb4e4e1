// Project import of 1,000 footprints through the real window's import dialog (names listed,
// all chosen, Import pressed, one item per turn of the event loop, until the verdict shows)
// beside its floor: the same slot calls of the local database in a plain loop. The source is the
// clone and import benchmarks' fixture (importfixture.h).
//
//   QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software bench_zemimport_dialog [--logs] [--runs N]
#include "benchsupport.h"
#include "benchwindow.h"
#include "importfixture.h"
#include "localdb/zemralocaldb.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "shell/startup.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlExpression>
#include <QUrl>
#include <algorithm>

using namespace ImportFixture;

int main(int argc, char **argv)
{
    Startup::registerTypes();
    QGuiApplication app(argc, argv);
    QStringList args = Bench::startWindowBench(app);
    const int runs = Bench::runsArgument(args, 3);
    QTemporaryDir dir;
    const QString source = freshProject(dir, QStringLiteral("import_source.zem"));
    QStringList names;
    QVector<int> ids;
    buildImportSource(source, &names, &ids);

    // One import through the window; with `quietLogs` the database's per-item lines ("... Imported
    // Successfully.") do not reach the Logs pane, to show what its repaints cost.
    auto throughDialog = [&](const QString &project, bool quietLogs) {
        Startup::Program program;
        if (!program.start())
            die(QStringLiteral("the window did not start"));
        Bench::openProject(program, project);
        if (Bench::chooseAllForProjectImport(program, source) != names.size())
            die(QStringLiteral("not every footprint was chosen"));
        if (quietLogs)
            QObject::disconnect(program.localDb(), SIGNAL(sendLogMessage_sgnl_LDB(QString)), program.root(),
                                SIGNAL(appendLogAreaMessage_sgnl_main(QString)));
        QString verdict;
        const double ms = Bench::runProjectImport(program, &verdict);
        if (ms < 0)
            die(QStringLiteral("the import did not finish"));
        if (!verdict.contains(QStringLiteral("Import Finished Successfully.")))
            die(QStringLiteral("verdict: ") + verdict);
        return ms;
    };

    QVector<double> dialog, quiet, floor;
    for (int run = 0; run < runs; ++run) {
        dialog << throughDialog(freshProject(dir, QStringLiteral("dialog_%1.zem").arg(run)), false);
        DefaultConnection::close();
        quiet << throughDialog(freshProject(dir, QStringLiteral("quiet_%1.zem").arg(run)), true);
        DefaultConnection::close();
        // The floor: the same slot calls in a plain loop.
        {
            const QString project = freshProject(dir, QStringLiteral("loop_%1.zem").arg(run));
            g_localDBFilePath = project;
            ZemraLocalDB db;
            QElapsedTimer t;
            t.start();
            db.fetch_Zem2Zem_fpName(source);
            for (const QString &name : qAsConst(names))
                if (db.insert_ZemToZem_Import_Data(name, QStringLiteral("#Footprint")) != 11)
                    die(QStringLiteral("import of %1 failed").arg(name));
            floor << t.nsecsElapsed() / 1e6;
            DefaultConnection::close();
        }
    }
    const double d = Bench::median(dialog);
    const double f = Bench::median(floor);
    std::printf("Project import of %d footprints (%d pins each; median of %d runs)\n", int(names.size()),
                kPinsPerFootprint, runs);
    std::printf("  through the dialog : %9.1f ms\n", d);
    std::printf("  the same, without the database's per-item lines in the Logs pane : %9.1f ms (%.2f x)\n",
                Bench::median(quiet), Bench::median(quiet) / f);
    std::printf("  floor (plain loop) : %9.1f ms  (the same slot calls, no window)\n", f);
    std::printf("  ratio              : %9.2f x the floor (goal: within 1.3 x): %s\n", d / f,
                d / f <= 1.3 ? "met" : "MISSED");
    return 0;
}
