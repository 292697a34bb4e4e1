// The whole of Debian's KiCad footprint libraries (package kicad-footprints, about 12,500
// footprints) through the program's roads, each figure beside its floor measured in the same run:
//   1. conversion into a stand-in library (floor: reading every file once);
//   2. import of every footprint through the stand-in converter over UDP, as the import dialog
//      drives it (floor: the same rows written with plain inserts in one transaction);
//   3. the project tree of the imported project (bench_tree on that file, with its own floor);
//   4. upload of 1,000 of the footprints, spread over all libraries, to the master as a master
//      user, and their download into a second project (floors: the same rows copied with plain
//      inserts, project -> master and master -> project). Names, pins and padstack layer rows are
//      compared with the source afterwards; a difference is printed and fails the run.
//
//   bench_kicad [--logs] [--keep DIR] [--no-master] [connection.env of tools/master-server.sh]
//
// Without a connection file the benchmark starts a private master server of its own (through
// tools/master-server.sh) and stops it at the end; the master's item tables are emptied first.
// --keep DIR leaves the library file and the project files there. The libraries are read from
// /usr/share/kicad/footprints (ZEMRA_KICAD_FOOTPRINTS changes that).
#include "benchdownload.h"
#include "benchsupport.h"
#include "kicadlibrary.h"
#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "tree/padstackwrapper.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

#include <cstdio>
#include <functional>

namespace {

const int kUploaded = 1000;
const QString kProjectName = QStringLiteral("KiCadBench");

[[noreturn]] void die(const QString &why)
{
    std::fprintf(stderr, "bench_kicad: %s\n", qPrintable(why));
    std::exit(1);
}

void line(const char *label, double seconds, double floorSeconds, const QString &rate)
{
    std::printf("  %-34s %8.2f s   floor %7.2f s   (%4.1fx the floor)   %s\n", label, seconds, floorSeconds,
                floorSeconds > 0 ? seconds / floorSeconds : 0.0, qPrintable(rate));
    std::fflush(stdout);
}

// True while a converter holds the command port.
bool portTaken()
{
    QUdpSocket probe;
    return !probe.bind(QHostAddress::AnyIPv4, PadstackWrapper::sendPort());
}

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    QTimer tick; // wakes the wait now and then to look at the clock
    tick.start(20);
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

QString copyTemplate(const QString &path)
{
    QFile::remove(path);
    if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/ZemraDefault.zem"), path))
        die(QStringLiteral("cannot copy the template to %1").arg(path));
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    return path;
}

// A connection of the benchmark's own (never the program's default connection).
class Db
{
public:
    Db(const QString &name, const QString &path) : m_name(name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            die(db.lastError().text());
    }
    Db(const QString &name, const Bench::MasterServer &s, const QString &database) : m_name(name)
    {
        QSqlDatabase db = Bench::addMasterConnection(name, s, database);
        if (!db.open())
            die(db.lastError().text());
    }
    ~Db()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    QSqlQuery run(const QString &sql, const QVariantList &values = {}) const
    {
        QSqlQuery q(db());
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            die(sql.left(200) + QLatin1Char('\n') + q.lastError().text());
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec())
            die(sql.left(200) + QLatin1Char('\n') + q.lastError().text());
        return q;
    }
    int count(const QString &sql, const QVariantList &values = {}) const
    {
        QSqlQuery q = run(sql, values);
        return q.next() ? q.value(0).toInt() : 0;
    }
    // Every row of a query, its fields joined by "|", sorted.
    QStringList rows(const QString &sql, const QVariantList &values = {}) const
    {
        QStringList out;
        QSqlQuery q = run(sql, values);
        while (q.next()) {
            QStringList f;
            for (int i = 0; i < q.record().count(); ++i)
                f << q.value(i).toString();
            out << f.join(QLatin1Char('|'));
        }
        out.sort();
        return out;
    }

private:
    QString m_name;
};

struct Table
{
    const char *name;
    const char *columns;
};

// The item columns that travel between project and master, per table.
const Table kTables[] = {
    {"01_pad_master",
     "pad_id, pad_name, zem_unit_id, zempad_mnttype_id, zempad_shape_id, diameter, width, height, "
     "cornerradiuschamfer, corner_radius_percentage, cornerleftright, sidecount, thickness, spokecount, "
     "spokewidth, "
     "spokeangle, offsetx, offsety, drillchar, drillcharsize, tolerancep, tolerancen, plated, "
     "pasteexpansion, "
     "maskexpansion, innerdia, keepout_obstruct_type"},
    {"05_padstack_master", "pds_reg_id, pds_name, zempds_mnt_id"},
    {"06_padstack_detail", "pds_reg_id, zempds_layer_id, seq_id, pad_id"},
    {"14_fp_master",
     "fp_reg_id, fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, zem_unit_id, total_pins, source"},
    {"15_fp_detail",
     "fp_reg_id, pds_reg_id, st_id, point_x, point_y, pinname, orientation, zemfp_mntside_id"},
};

// The plainest copy: select every row of the item tables, insert each with one prepared
// statement, all in one transaction. Returns the rows copied.
int plainCopy(const Db &from, const Db &to)
{
    int rows = 0;
    QSqlDatabase target = to.db();
    target.transaction();
    for (const Table &t : kTables) {
        const QString columns = QLatin1String(t.columns);
        const int n = columns.count(QLatin1Char(',')) + 1;
        QStringList marks;
        for (int i = 0; i < n; ++i)
            marks << QStringLiteral("?");
        QSqlQuery in(target);
        in.prepare(QStringLiteral("INSERT INTO `%1` (%2) VALUES (%3)")
                       .arg(QLatin1String(t.name), columns, marks.join(QLatin1Char(','))));
        QSqlQuery out = from.run(QStringLiteral("SELECT %1 FROM `%2`").arg(columns, QLatin1String(t.name)));
        while (out.next()) {
            for (int i = 0; i < n; ++i)
                in.bindValue(i, out.value(i));
            if (!in.exec())
                die(in.lastError().text());
            ++rows;
        }
    }
    target.commit();
    return rows;
}

void runScript(const Db &db, const QString &path)
{
    QStringList statements;
    if (!Bench::scriptStatements(path, &statements))
        die(QStringLiteral("cannot read %1").arg(path));
    for (const QString &statement : qAsConst(statements))
        db.run(statement);
}

// What a footprint is made of: its pins with their padstacks' layer rows and pads' values. A
// download gives every footprint padstacks of its own (and free names to the pads that come with
// them, "_1", "_2", ...), so padstack and pad names are left out of the comparison.
QStringList footprintShape(const Db &db, const QString &name)
{
    return db.rows(
        QStringLiteral(
            "SELECT d.pinname, d.point_x, d.point_y, d.orientation, d.zemfp_mntside_id, p.zempds_mnt_id, "
            "(SELECT group_concat(x, ' ') FROM (SELECT s.zempds_layer_id || '.' || s.seq_id || '=' || "
            "m.zem_unit_id || ':' || m.zempad_shape_id || '/' || m.diameter || '/' || m.width || '/' || "
            "m.height AS x "
            "FROM `06_padstack_detail` s JOIN `01_pad_master` m ON m.pad_id = s.pad_id "
            "WHERE s.pds_reg_id = p.pds_reg_id ORDER BY s.zempds_layer_id, s.seq_id)) "
            "FROM `14_fp_master` f JOIN `15_fp_detail` d ON d.fp_reg_id = f.fp_reg_id "
            "JOIN `05_padstack_master` p ON p.pds_reg_id = d.pds_reg_id WHERE f.fp_name = ?"),
        {name});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    Bench::dropMessagesUnlessLogs(args);
    const bool master = !args.removeAll(QStringLiteral("--no-master"));
    QString keep;
    const int keepAt = args.indexOf(QStringLiteral("--keep"));
    if (keepAt >= 0) {
        keep = args.value(keepAt + 1);
        args.removeAt(keepAt);
        if (keepAt < args.size())
            args.removeAt(keepAt);
        if (keep.isEmpty() || !QDir().mkpath(keep))
            die(QStringLiteral("--keep needs a folder"));
    }
    QTemporaryDir tmp;
    const QDir out(keep.isEmpty() ? tmp.path() : keep);
    const QString corpus = qEnvironmentVariableIsSet("ZEMRA_KICAD_FOOTPRINTS")
                               ? qEnvironmentVariable("ZEMRA_KICAD_FOOTPRINTS")
                               : QStringLiteral("/usr/share/kicad/footprints");
    if (!QDir(corpus).exists())
        die(corpus + QStringLiteral(" is missing (package kicad-footprints)"));

    // 1. Conversion -------------------------------------------------------------------------
    std::printf("KiCad libraries of %s\n", qPrintable(corpus));
    QElapsedTimer t;
    t.start();
    qint64 bytes = 0;
    int files = 0;
    int padTokens = 0;
    for (QDirIterator it(corpus, {QStringLiteral("*.kicad_mod")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray data = f.readAll();
            bytes += data.size();
            padTokens += data.count("(pad ");
            ++files;
        }
    }
    const double readFloor = t.elapsed() / 1000.0;
    t.restart();
    KiCad::LibraryConverter converter;
    converter.addFolder(corpus);
    const double convertSeconds = t.elapsed() / 1000.0;
    const QString zsl = out.filePath(QStringLiteral("kicad.zsl"));
    QString error;
    t.restart();
    if (!StandIn::writeLibrary(zsl, converter.library(), &error))
        die(error);
    const double writeSeconds = t.elapsed() / 1000.0;
    const int footprints = converter.summary().footprints;
    std::printf("%s", qPrintable(converter.summaryText()));
    std::printf("  (%d files, %.1f MB, %d pads in the source)\n", files, bytes / 1e6, padTokens);
    line("conversion", convertSeconds, readFloor,
         QStringLiteral("%1 footprints/s; floor: reading the files")
             .arg(footprints / convertSeconds, 0, 'f', 0));
    std::printf("  %-34s %8.2f s\n", "writing the library file", writeSeconds);

    // 2. Import through the stand-in converter over UDP -------------------------------------
    const QString project = copyTemplate(out.filePath(QStringLiteral("kicad.zem")));
    double listSeconds = 0;
    double importSeconds = 0;
    {
        PadstackWrapper w;
        QStringList offered;
        bool listed = false;
        QObject::connect(&w, &PadstackWrapper::sigSendFP, [&](const QString &name) {
            if (name == QLatin1String("Completed"))
                listed = true;
            else
                offered << name;
        });
        w.setPCBFile(zsl);
        w.launchMG2Zemra();
        // The converter is ready once it holds its command port.
        if (!waitFor([] { return portTaken(); }, 20000))
            die(QStringLiteral("the converter did not start"));
        w.setZemraPath(project);
        t.restart();
        w.initSenderServer(QStringLiteral("pcb_path"), zsl);
        if (!waitFor([&] { return listed; }, 120000))
            die(QStringLiteral("the converter did not list the library"));
        listSeconds = t.elapsed() / 1000.0;
        if (offered != converter.library().footprintNames())
            die(QStringLiteral("the converter offered %1 names of %2").arg(offered.size()).arg(footprints));
        t.restart();
        for (const QString &name : offered)
            w.initSenderServer(QStringLiteral("tbd"), name);
        w.initSenderServer(QStringLiteral("execute"), QString());
        if (!waitFor([&] { return w.getMessage().startsWith(QLatin1String("Status#")); }, 1800000))
            die(QStringLiteral("the import did not end"));
        importSeconds = t.elapsed() / 1000.0;
        if (w.getMessage() != QLatin1String("Status#Completed"))
            die(QStringLiteral("the import ended with ") + w.getMessage());
        w.KillMG();
    }
    int importedRows = 0;
    {
        Db p(QStringLiteral("bench_project"), project);
        if (p.count(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master`")) != footprints)
            die(QStringLiteral("the project holds %1 footprints of %2")
                    .arg(p.count(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master`")))
                    .arg(footprints));
        for (const Table &tb : kTables)
            importedRows += p.count(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(QLatin1String(tb.name)));
    }
    double importFloor = 0;
    {
        const QString floorProject = copyTemplate(out.filePath(QStringLiteral("kicad_floor.zem")));
        Db from(QStringLiteral("bench_from"), project);
        Db to(QStringLiteral("bench_to"), floorProject);
        t.restart();
        plainCopy(from, to);
        importFloor = t.elapsed() / 1000.0;
    }
    std::printf("  %-34s %8.2f s   (%.0f names/s)\n", "listing the names over UDP", listSeconds,
                footprints / listSeconds);
    line("import of every footprint", importSeconds, importFloor,
         QStringLiteral("%1 footprints/s, %2 rows; floor: the rows with plain inserts")
             .arg(footprints / importSeconds, 0, 'f', 0)
             .arg(importedRows));

    // 3. The project tree -------------------------------------------------------------------
    {
        QProcess tree;
        tree.setProcessChannelMode(QProcess::ForwardedChannels);
        std::printf("project tree (bench_tree %s):\n", qPrintable(project));
        std::fflush(stdout);
        tree.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_tree"), {project});
        if (!tree.waitForFinished(600000) || tree.exitCode() != 0)
            die(QStringLiteral("bench_tree failed"));
    }
    if (!master)
        return 0;

    // 4. Upload of 1,000 footprints and their download --------------------------------------
    const QString serverDir = tmp.filePath(QStringLiteral("server"));
    bool ownServer = false;
    QString serverError;
    const Bench::MasterServer server =
        Bench::useOrStartServer(args.value(0), serverDir, &ownServer, &serverError);
    if (!serverError.isEmpty())
        die(serverError);

    // The upload project: every twelfth footprint or so, with what they use and nothing more.
    const QString upload = out.filePath(QStringLiteral("kicad_upload.zem"));
    QFile::remove(upload);
    QFile::copy(project, upload);
    QStringList chosen;
    {
        Db p(QStringLiteral("bench_upload_project"), upload);
        const int step = qMax(1, footprints / kUploaded);
        p.run(QStringLiteral("DELETE FROM `14_fp_master` WHERE (fp_reg_id - 1) % ? <> 0 OR fp_reg_id > ?"),
              {step, step * kUploaded});
        p.run(QStringLiteral(
            "DELETE FROM `15_fp_detail` WHERE fp_reg_id NOT IN (SELECT fp_reg_id FROM `14_fp_master`)"));
        p.run(QStringLiteral("DELETE FROM `09_fp_layer_master` WHERE fp_reg_id NOT IN (SELECT fp_reg_id FROM "
                             "`14_fp_master`)"));
        p.run(QStringLiteral("DELETE FROM `05_padstack_master` WHERE pds_reg_id NOT IN (SELECT pds_reg_id "
                             "FROM `15_fp_detail`)"));
        p.run(QStringLiteral("DELETE FROM `06_padstack_detail` WHERE pds_reg_id NOT IN (SELECT pds_reg_id "
                             "FROM `05_padstack_master`)"));
        p.run(QStringLiteral(
            "DELETE FROM `01_pad_master` WHERE pad_id NOT IN (SELECT pad_id FROM `06_padstack_detail`)"));
        p.run(QStringLiteral("VACUUM"));
        QSqlQuery q = p.run(QStringLiteral("SELECT fp_name FROM `14_fp_master` ORDER BY fp_reg_id"));
        while (q.next())
            chosen << q.value(0).toString();
    }
    int uploadRows = 0;
    {
        Db p(QStringLiteral("bench_upload_count"), upload);
        for (const Table &tb : kTables)
            uploadRows += p.count(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(QLatin1String(tb.name)));
    }
    std::printf("master road: %d footprints (%d rows in the project)\n", chosen.size(), uploadRows);
    {
        Db m(QStringLiteral("bench_master_empty"), server, server.database);
        for (const Table &tb : kTables)
            m.run(QStringLiteral("TRUNCATE TABLE `%1`").arg(QLatin1String(tb.name)));
    }
    ZemraMasterDB::setMasterDatabaseName(server.database);
    ZemraMasterDB mdb;
    if (mdb.setConnectionStrings(server.host, server.port, server.user, server.password) != 1)
        die(QStringLiteral("cannot connect to the master"));
    mdb.closeMDB();

    double uploadSeconds = 0;
    {
        g_localDBFilePath = upload;
        g_userId = 1; // a master user: every revision approved at once, so it can be downloaded
        PadstackWrapper wrapper;
        wrapper.setCustomNode(kProjectName);
        ZemraLocalDB db;
        t.restart();
        const int result = db.insert_MasterDB(kProjectName, -1, -1111);
        uploadSeconds = t.elapsed() / 1000.0;
        if (result != 3)
            die(QStringLiteral("the upload gave %1").arg(result));
        DefaultConnection::close();
    }
    int masterRows = 0;
    {
        Db m(QStringLiteral("bench_master_count"), server, server.database);
        for (const Table &tb : kTables)
            masterRows += m.count(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(QLatin1String(tb.name)));
    }
    double uploadFloor = 0;
    {
        const QString floorDb = QStringLiteral("zemra_bench_kicad_floor");
        {
            Db admin(QStringLiteral("bench_admin"), server, server.database);
            admin.run(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(floorDb));
            admin.run(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_bin")
                          .arg(floorDb));
        }
        {
            Db floorMaster(QStringLiteral("bench_floor_master"), server, floorDb);
            runScript(floorMaster, server.schema);
            Db from(QStringLiteral("bench_floor_from"), upload);
            t.restart();
            plainCopy(from, floorMaster);
            uploadFloor = t.elapsed() / 1000.0;
            floorMaster.run(QStringLiteral("DROP DATABASE `%1`").arg(floorDb));
        }
    }
    line("upload (master user)", uploadSeconds, uploadFloor,
         QStringLiteral("%1 footprints/s, %2 master rows; floor: the project's rows with plain inserts")
             .arg(chosen.size() / uploadSeconds, 0, 'f', 1)
             .arg(masterRows));

    const QString download = copyTemplate(out.filePath(QStringLiteral("kicad_download.zem")));
    double downloadSeconds = 0;
    int failed = 0;
    {
        g_localDBFilePath = download;
        ZemraLocalDB db;
        Bench::storeDownloadedRows(mdb, db);
        t.restart();
        for (const QString &name : chosen) {
            db.setDownloadDetail(true, false);
            if (mdb.fetch_Fp_Master_MDB(name, 1) != 1)
                ++failed;
            db.setDownloadDetail(false, false);
        }
        downloadSeconds = t.elapsed() / 1000.0;
        DefaultConnection::close();
    }
    double downloadFloor = 0;
    {
        const QString floorProject = copyTemplate(out.filePath(QStringLiteral("kicad_download_floor.zem")));
        Db from(QStringLiteral("bench_master_from"), server, server.database);
        Db to(QStringLiteral("bench_download_floor"), floorProject);
        t.restart();
        plainCopy(from, to);
        downloadFloor = t.elapsed() / 1000.0;
    }
    line("download into a second project", downloadSeconds, downloadFloor,
         QStringLiteral("%1 footprints/s (%2 failed); floor: the master's rows with plain inserts")
             .arg(chosen.size() / downloadSeconds, 0, 'f', 1)
             .arg(failed));

    // Everything arrived as it left: names, pins, padstacks and their layer rows.
    int differ = 0;
    {
        Db a(QStringLiteral("bench_cmp_a"), upload);
        Db b(QStringLiteral("bench_cmp_b"), download);
        const QStringList names = b.rows(QStringLiteral("SELECT fp_name FROM `14_fp_master`"));
        QStringList expected = chosen;
        expected.sort();
        if (names != expected) {
            ++differ;
            std::printf(
                "  DIFFERENT: the downloaded project holds %d footprints, names differ from the source\n",
                names.size());
        }
        for (const QString &name : chosen) {
            if (footprintShape(a, name) != footprintShape(b, name)) {
                if (++differ <= 10)
                    std::printf("  DIFFERENT: footprint %s\n", qPrintable(name));
            }
        }
    }
    std::printf("  %d of %d footprints differ from their source after the round trip\n", differ,
                chosen.size());
    {
        // Each padstack and pad is stored once at every stop (a name the second project already
        // held would be a real clash, and the only reason for more).
        Db a(QStringLiteral("bench_items_a"), upload);
        Db m(QStringLiteral("bench_items_m"), server, server.database);
        Db b(QStringLiteral("bench_items_b"), download);
        const QString padstacks = QStringLiteral("SELECT COUNT(*) FROM `05_padstack_master`");
        const QString pads = QStringLiteral("SELECT COUNT(*) FROM `01_pad_master`");
        std::printf("  padstacks %d -> %d in the master -> %d, pads %d -> %d -> %d (source project, master, "
                    "second project)\n",
                    a.count(padstacks), m.count(padstacks), b.count(padstacks), a.count(pads), m.count(pads),
                    b.count(pads));
    }
    if (ownServer)
        Bench::serverScript(QStringLiteral("stop"), serverDir);
    return differ == 0 && failed == 0 ? 0 : 1;
}
