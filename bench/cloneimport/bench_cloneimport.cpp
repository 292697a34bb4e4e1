// Speed of the footprint clone and of the import from another project file.
//
//   bench_cloneimport [--logs] [--runs N]
//
// Each case is timed as the program runs it (one slot call per footprint, as the main window
// and the import dialog call them) and beside it the floor: a plain SQLite copy of the same rows
// through the same Qt driver, reading from the source and inserting with prepared statements in
// one transaction, on two connections of its own. The program's trace lines are dropped unless
// --logs is given (then they go to stderr as usual).

#include "benchsupport.h"
#include "importfixture.h"
#include "localdb/zemralocaldb.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVector>
#include <algorithm>
#include <cstdio>

namespace {

using namespace ImportFixture;

// Goes to addFootprint as the pin count of the clone case. The report title spells the number out
// as text, so the two have to be changed together.
const int kClonePins = 2000;

// A plain copy of one footprint with its padstacks and pads from `src` into `dst` (ids mapped,
// names as in the source); the caller holds the transaction. Returns the rows inserted.
int plainCopyFootprint(const Db &src, const Db &dst, Statements &s, int fpRegId)
{
    int rows = 0;
    QSqlQuery h = src.prepare(QStringLiteral(
        "SELECT fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, zem_unit_id, total_pins, source, "
        "fp_reg_id_cloud, revision_number, is_downloaded, rev_no_cloud FROM `14_fp_master` WHERE fp_reg_id = "
        "?"));
    Db::run(h, {fpRegId});
    if (!h.next())
        die(QStringLiteral("no footprint %1").arg(fpRegId));
    QVariantList header;
    // The eleven values are bound by position, so the order of the SELECT list has to match the
    // parameters of the footprint insert.
    for (int i = 0; i < 11; ++i)
        header << h.value(i);
    h.finish();
    const int newFp = dst.insert(s.footprint, header);
    ++rows;

    // Many pins share a padstack, and DISTINCT makes each one come up once, so it is copied once
    // for this footprint.
    QSqlQuery ids =
        src.prepare(QStringLiteral("SELECT DISTINCT pds_reg_id FROM `15_fp_detail` WHERE fp_reg_id = ?"));
    Db::run(ids, {fpRegId});
    QVector<int> padstacks;
    while (ids.next())
        padstacks << ids.value(0).toInt();
    // Both maps lead from the id in the source to the id the insert gave in the target. They live
    // for one call, so a padstack shared by two footprints is copied again for the second one, and
    // the rows counted include that.
    QHash<int, int> pdsMap;
    QHash<int, int> padMap;
    QSqlQuery ph = src.prepare(
        QStringLiteral("SELECT pds_name, zempds_mnt_id, pds_reg_id_cloud, revision_number, "
                       "is_downloaded, rev_no_cloud FROM `05_padstack_master` WHERE pds_reg_id = ?"));
    // The pad columns get the prefix "p." because the join brings in a second table, where an
    // equal column name would be ambiguous. A list "a, b" becomes "p.a, p.b". This relies on the
    // names being separated by a comma and one space.
    QSqlQuery pads = src.prepare(
        QStringLiteral(
            "SELECT DISTINCT p.pad_id, %1 FROM `01_pad_master` p JOIN `06_padstack_detail` d ON d.pad_id = "
            "p.pad_id WHERE d.pds_reg_id = ?")
            .arg(QString(kPadColumns)
                     .replace(QStringLiteral(", "), QStringLiteral(", p."))
                     .prepend(QStringLiteral("p."))));
    QSqlQuery layers =
        src.prepare(QStringLiteral("SELECT d.pad_id, d.zempds_layer_id, d.seq_id, p.revision_number "
                                   "FROM `06_padstack_detail` d JOIN `01_pad_master` p ON p.pad_id = "
                                   "d.pad_id WHERE d.pds_reg_id = ?"));
    for (const int pds : padstacks) {
        Db::run(ph, {pds});
        ph.next();
        QVariantList pv;
        for (int i = 0; i < 6; ++i)
            pv << ph.value(i);
        ph.finish();
        const int newPds = dst.insert(s.padstack, pv);
        ++rows;
        pdsMap.insert(pds, newPds);
        Db::run(pads, {pds});
        while (pads.next()) {
            const int source = pads.value(0).toInt();
            // A pad used by several padstacks of the footprint is inserted for the first one, and
            // the later ones find its new id in padMap.
            if (padMap.contains(source))
                continue;
            QVariantList values;
            // Column 0 is the source pad_id, which serves only as the map key, so the copied
            // values start at column 1.
            for (int i = 1; i <= 30; ++i)
                values << pads.value(i);
            padMap.insert(source, dst.insert(s.pad, values));
            ++rows;
        }
        // The layer rows come after the pads because each needs the new pad id. The map would give
        // 0 for a pad not yet copied.
        Db::run(layers, {pds});
        while (layers.next()) {
            Db::run(s.layer, {newPds, layers.value(1), layers.value(2), padMap.value(layers.value(0).toInt()),
                              layers.value(3)});
            ++rows;
        }
    }
    QSqlQuery pins = src.prepare(
        QStringLiteral("SELECT pds_reg_id, point_x, point_y, pinname, orientation, "
                       "zemfp_mntside_id, revision_number FROM `15_fp_detail` WHERE fp_reg_id = ?"));
    Db::run(pins, {fpRegId});
    while (pins.next()) {
        // The pins come last, when pdsMap holds the new id of each padstack the footprint uses.
        Db::run(s.pin, {newFp, pdsMap.value(pins.value(0).toInt()), 1, pins.value(1), pins.value(2),
                        pins.value(3), pins.value(4), pins.value(5), pins.value(6)});
        ++rows;
    }
    return rows;
}

int countRows(const QString &path)
{
    Db d(path, QStringLiteral("count"));
    int total = 0;
    // These are the five tables plainCopyFootprint writes to, so a difference between two counts
    // can be set beside the number it returns.
    for (const char *t :
         {"01_pad_master", "05_padstack_master", "06_padstack_detail", "14_fp_master", "15_fp_detail"}) {
        QSqlQuery q(d.db());
        q.exec(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(QLatin1String(t)));
        q.next();
        total += q.value(0).toInt();
    }
    return total;
}

void report(const char *what, double programMs, int rows, double floorMs, int floorRows)
{
    // Times are in milliseconds and rates per second, so 2,000 rows in 50 ms print as 40,000
    // rows/s. A program time of 120 ms over a floor of 40 ms prints a ratio of 3.00.
    std::printf("%s\n", what);
    std::printf("  program : %9.1f ms  %7d rows  %10.0f rows/s\n", programMs, rows,
                rows / (programMs / 1000.0));
    std::printf("  floor   : %9.1f ms  %7d rows  %10.0f rows/s  (plain SQLite copy, one transaction)\n",
                floorMs, floorRows, floorRows / (floorMs / 1000.0));
    std::printf("  ratio   : %9.2f x the floor (goal: within 10 x)\n", programMs / floorMs);
}

double median(QVector<double> v)
{
    // The vector is taken by value, so sorting leaves the caller's order alone. An even count
    // gives the upper of the two middle values, index 2 of four, and an empty vector is not
    // allowed. main always does at least one run.
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    Bench::dropMessagesUnlessLogs(args);
    int runs = 3;
    const int runsAt = args.indexOf(QStringLiteral("--runs"));
    // Index 0 is the program's own name, hence the test for above 0. A value that is not a number
    // converts to 0 and is raised to one run.
    if (runsAt > 0 && runsAt + 1 < args.size())
        runs = std::max(1, args.at(runsAt + 1).toInt());
    if (!QFile::exists(templatePath()))
        die(QStringLiteral("the template %1 is missing").arg(templatePath()));
    QTemporaryDir dir;

    // Clone: one footprint of 2,000 pins over two padstacks (the first pin has its own).
    {
        const QString base = freshProject(dir, QStringLiteral("clone_base.zem"));
        int fp = 0;
        {
            Db d(base, QStringLiteral("build"));
            Statements s(d);
            // One transaction for the whole build spares a commit per inserted row. The block ends
            // after the commit, so the build objects are gone before the file is counted and
            // copied.
            d.db().transaction();
            const QVector<int> pds = buildPadstacks(d, s);
            fp = addFootprint(d, s, QStringLiteral("BGA2000"), kClonePins, pds[0], pds[1]);
            d.db().commit();
        }
        const int before = countRows(base);
        QVector<double> program, floor;
        int rows = 0, floorRows = 0;
        for (int run = 0; run < runs; ++run) {
            const QString path = dir.filePath(QStringLiteral("clone_%1.zem").arg(run));
            // QFile::copy does not overwrite an existing file, so an old one has to go first.
            QFile::remove(path);
            QFile::copy(base, path);
            // The ZemraLocalDB constructor is given no path, so the global names this run's copy
            // before the object is made. Making the object stays outside the timed part.
            g_localDBFilePath = path;
            ZemraLocalDB db;
            QElapsedTimer t;
            t.start();
            const int result = db.cloneFootprint(QStringLiteral("BGA2000"), fp);
            // Nanoseconds divided by 1e6 give milliseconds with their fraction, so 2,500,000 ns
            // count as 2.5. The time is taken before the result check and the row count, which are
            // not part of the clone.
            program << t.nsecsElapsed() / 1e6;
            DefaultConnection::close();
            if (result != 9)
                die(QStringLiteral("cloneFootprint returned %1").arg(result));
            rows = countRows(path) - before;

            const QString floorPath = dir.filePath(QStringLiteral("clone_floor_%1.zem").arg(run));
            QFile::remove(floorPath);
            // The floor starts from the same base file as the program's run, without the rows the
            // clone has just added.
            QFile::copy(base, floorPath);
            Db src(floorPath, QStringLiteral("src"));
            Db dst(floorPath, QStringLiteral("dst"));
            Statements s(dst);
            // Opening the connections and making the insert statements stay untimed. The SELECT
            // statements are prepared inside plainCopyFootprint and so count towards the floor.
            t.restart();
            dst.db().transaction();
            floorRows = plainCopyFootprint(src, dst, s, fp);
            // The commit belongs to the timed part, since the floor stands for a copy that has
            // reached the file.
            if (!dst.db().commit())
                die(dst.db().lastError().text());
            floor << t.nsecsElapsed() / 1e6;
        }
        report("Clone of a 2,000-pin footprint (median of runs)", median(program), rows, median(floor),
               floorRows);
    }

    // Import: 1,000 footprints of 50 pins sharing 200 padstacks and 300 pads, one dispatcher
    // call per footprint as the import dialog makes them.
    {
        const QString source = freshProject(dir, QStringLiteral("import_source.zem"));
        QStringList names;
        QVector<int> ids;
        buildImportSource(source, &names, &ids);
        QVector<double> program, floor, perCall;
        int rows = 0, floorRows = 0;
        for (int run = 0; run < runs; ++run) {
            const QString project = freshProject(dir, QStringLiteral("import_%1.zem").arg(run));
            g_localDBFilePath = project;
            ZemraLocalDB db;
            QElapsedTimer t;
            t.start();
            // The fetch comes first, as it is the only call here that is given the source path;
            // the imports after it pass just a name. Its time is part of the program's figure.
            db.fetch_Zem2Zem_fpName(source);
            for (const QString &name : qAsConst(names)) {
                const int result = db.insert_ZemToZem_Import_Data(name, QStringLiteral("#Footprint"));
                // One result other than 11 stops the benchmark, so a time is not reported for an
                // import that went only partly through.
                if (result != 11)
                    die(QStringLiteral("import of %1 returned %2").arg(name).arg(result));
            }
            program << t.nsecsElapsed() / 1e6;
            DefaultConnection::close();
            // The template's own rows are taken off, which leaves what the import added to the
            // project.
            rows = countRows(project) - countRows(templatePath());

            const QString floorPath = freshProject(dir, QStringLiteral("import_floor_%1.zem").arg(run));
            Db src(source, QStringLiteral("src"));
            Db dst(floorPath, QStringLiteral("dst"));
            Statements s(dst);
            t.restart();
            dst.db().transaction();
            // The sum starts again for each run, so the report shows the rows of the last run, not
            // a total over all runs.
            floorRows = 0;
            for (const int id : qAsConst(ids))
                floorRows += plainCopyFootprint(src, dst, s, id);
            if (!dst.db().commit())
                die(dst.db().lastError().text());
            floor << t.nsecsElapsed() / 1e6;

            // The same copy with one transaction per footprint, as one import call per picked
            // name commits its own: the part of the time that durable commits alone take.
            const QString perCallPath = freshProject(dir, QStringLiteral("import_percall_%1.zem").arg(run));
            // A new file, connection and statement set keep this copy apart from the floor's
            // target, while the source connection is shared because it is only read.
            Db dst2(perCallPath, QStringLiteral("dst2"));
            Statements s2(dst2);
            t.restart();
            for (const int id : qAsConst(ids)) {
                // The loop does the same row work as the floor but commits once per footprint, so
                // the gap between the two times comes from the extra transactions.
                dst2.db().transaction();
                plainCopyFootprint(src, dst2, s2, id);
                if (!dst2.db().commit())
                    die(dst2.db().lastError().text());
            }
            perCall << t.nsecsElapsed() / 1e6;
        }
        report("Import of 1,000 footprints (50 pins, 200 shared padstacks, 300 pads; median of runs)",
               median(program), rows, median(floor), floorRows);
        std::printf("  of which the durable commit of each call (the same copy with one transaction per "
                    "footprint): %.1f ms\n",
                    median(perCall));
    }
    return 0;
}
