// Speed of the download from the master database into a project file.
//
//   bench_download <connection.env of tools/master-server.sh> [--logs]
//
// Seeds a database of its own on that server with 200 approved, active footprints of 50 pins
// each, whose pins use 40 padstacks (five a footprint, three pad layers each) built from 60
// pads, then downloads every footprint into an empty project, one fetch per footprint as the
// footprint library table calls it. Prints the rows stored per second beside the floor: the
// same master rows read on a connection of the benchmark's own and written into another empty
// project file in one transaction, each padstack and pad once as the download stores them.
// Download and floor run three times each, in turns, and the medians are compared. Then a new
// revision of every footprint is made in the master and the 200 downloaded copies are synced to
// it, one sync per footprint, beside its floor: a copy of the downloaded project in which the
// same footprints and pins are deleted and the new revisions' rows written, in one transaction.
// The program's trace
// lines are dropped unless --logs is given. The project files lie in the system's temporary
// folder (TMPDIR): its disk decides part of the figures, as each call commits the project file
// once, and the master commits each of its own writes.

#include "benchdownload.h"
#include "benchsupport.h"
#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "seedmaster.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

const int kFootprints = 200;
const int kPinsPerFootprint = 50;
const int kPadstacks = 40;
const int kPads = 60;
const char *const kBenchDatabase = "zemra_bench_download";
const char *const kSeedConnection = "bench_download_seed";
const int kRuns = 3;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values.at(values.size() / 2);
}

// "1.23, 1.31, 1.40", in the order measured.
QString figures(const QList<double> &values, int decimals)
{
    QStringList texts;
    for (double v : values)
        texts << QString::number(v, 'f', decimals);
    return texts.join(QLatin1String(", "));
}

[[noreturn]] void die(const QString &why)
{
    std::fprintf(stderr, "bench_download: %s\n", qPrintable(why));
    std::exit(1);
}

// A connection of the benchmark's own to the server (never the program's default connection).
QSqlDatabase seedConnection()
{
    return QSqlDatabase::database(QString::fromLatin1(kSeedConnection), false);
}

void run(const QString &sql)
{
    QSqlQuery query(seedConnection());
    if (!query.exec(sql))
        die(QStringLiteral("%1\n%2").arg(sql.left(200), query.lastError().text()));
}

void runScript(const QString &path)
{
    QStringList statements;
    if (!Bench::scriptStatements(path, &statements))
        die(QStringLiteral("cannot read %1").arg(path));
    for (const QString &statement : qAsConst(statements))
        run(statement);
}

int countRows(const QString &path, const char *table)
{
    int n = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_count"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(QLatin1String(table))) && q.next())
                n = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_count"));
    return n;
}

const char *const kPadColumns =
    "pad_name, zem_unit_id, zempad_mnttype_id, zempad_shape_id, diameter, width, height, "
    "cornerradiuschamfer, "
    "corner_radius_percentage, cornerleftright, sidecount, thickness, spokecount, spokewidth, spokeangle, "
    "offsetx, offsety, drillchar, drillcharsize, tolerancep, tolerancen, plated, pasteexpansion, "
    "maskexpansion, innerdia, keepout_obstruct_type, revision_number";

// A connection of the benchmark's own to the project file `path`, a transaction begun on it.
QSqlDatabase openInTransaction(const QString &name, const QString &path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    if (!db.open() || !db.transaction())
        die(db.lastError().text());
    return db;
}

// The footprint headers as the floors read them from the master, and the inserts of a header and
// a pin into the project as they write them.
const char *const kFootprintReadSql = "SELECT fp_reg_id, fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, "
                                      "zem_unit_id, total_pins, source, revision_number FROM `14_fp_master`";
const char *const kFloorFootprintInsertSql =
    "INSERT INTO `14_fp_master`(fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, zem_unit_id, total_pins, "
    "source, revision_number, is_downloaded, rev_no_cloud) VALUES(?, ?, ?, ?, ?, ?, ?, ?, 1, ?)";
const char *const kFloorPinInsertSql =
    "INSERT INTO `15_fp_detail`(fp_reg_id, pds_reg_id, st_id, point_x, point_y, pinname, orientation, "
    "zemfp_mntside_id) VALUES(?, ?, 1, ?, ?, ?, ?, ?)";

QList<QVariantList> masterRows(const QString &sql)
{
    QList<QVariantList> rows;
    QSqlQuery query(seedConnection());
    query.setForwardOnly(true);
    if (!query.exec(sql))
        die(query.lastError().text());
    const int columns = query.record().count();
    while (query.next()) {
        QVariantList row;
        // Names and texts of the master's binary collation come as bytes: the project stores text.
        for (int c = 0; c < columns; ++c) {
            const QVariant value = query.value(c);
            row << (value.type() == QVariant::ByteArray ? QVariant(QString::fromUtf8(value.toByteArray()))
                                                        : value);
        }
        rows << row;
    }
    return rows;
}

// The floor: the rows the download stores, read from the master on the benchmark's own
// connection and written into the empty project `path` in one transaction: each footprint with
// its pins, and each padstack (with its pads and layer rows) and pad the first time a footprint
// uses it. Returns the rows written.
int copyInOneTransaction(const QString &path)
{
    // Read first, as a copy would: every row the download reads, in a handful of statements.
    QHash<int, QVariantList> pads;
    for (const QVariantList &r :
         masterRows(QStringLiteral("SELECT pad_id, %1 FROM `01_pad_master`").arg(QLatin1String(kPadColumns))))
        pads.insert(r.at(0).toInt(), r.mid(1));
    QHash<int, QVariantList> padstacks;
    for (const QVariantList &r : masterRows(QStringLiteral(
             "SELECT pds_reg_id, pds_name, zempds_mnt_id, revision_number FROM `05_padstack_master`")))
        padstacks.insert(r.at(0).toInt(), r.mid(1));
    QMultiHash<int, QVariantList> layers;
    for (const QVariantList &r : masterRows(
             QStringLiteral("SELECT pds_reg_id, zempds_layer_id, seq_id, pad_id FROM `06_padstack_detail`")))
        layers.insert(r.at(0).toInt(), r.mid(1));
    const QList<QVariantList> footprints = masterRows(QString::fromLatin1(kFootprintReadSql));
    QMultiHash<int, QVariantList> pins;
    for (const QVariantList &r :
         masterRows(QStringLiteral("SELECT fp_reg_id, pds_reg_id, point_x, point_y, pinname, orientation, "
                                   "zemfp_mntside_id FROM `15_fp_detail`")))
        pins.insert(r.at(0).toInt(), r.mid(1));

    const QString name = QStringLiteral("bench_floor");
    int written = 0;
    {
        QSqlDatabase db = openInTransaction(name, path);
        QSqlQuery fp(db), pds(db), pad(db), layer(db), pin(db);
        fp.prepare(QString::fromLatin1(kFloorFootprintInsertSql));
        pds.prepare(
            QStringLiteral("INSERT INTO `05_padstack_master`(pds_name, zempds_mnt_id, revision_number, "
                           "is_downloaded, rev_no_cloud) VALUES (?, ?, ?, 1, ?)"));
        pad.prepare(QStringLiteral("INSERT INTO `01_pad_master`(%1, is_downloaded) VALUES(%2?)")
                        .arg(QLatin1String(kPadColumns), QStringLiteral("?, ").repeated(27)));
        layer.prepare(QStringLiteral("INSERT INTO `06_padstack_detail`(pds_reg_id, zempds_layer_id, seq_id, "
                                     "pad_id) VALUES(?, ?, ?, ?)"));
        pin.prepare(QString::fromLatin1(kFloorPinInsertSql));
        auto exec = [&](QSqlQuery &q, const QVariantList &values) {
            for (int i = 0; i < values.size(); ++i)
                q.bindValue(i, values.at(i));
            if (!q.exec())
                die(q.lastError().text());
            ++written;
            return q.lastInsertId().toInt();
        };
        QHash<int, int> localPds;  // master padstack id -> local id
        QHash<int, int> localPads; // master pad id -> local id
        for (const QVariantList &f : footprints) {
            const int fpId = exec(fp, f.mid(1) << f.at(8));
            const QList<QVariantList> fpPins = pins.values(f.at(0).toInt());
            QMap<int, int> used; // the footprint's padstacks, in id order
            for (const QVariantList &p : fpPins)
                used.insert(p.at(0).toInt(), 0);
            for (auto it = used.cbegin(); it != used.cend(); ++it) {
                if (localPds.contains(it.key()))
                    continue;
                const QVariantList &h = padstacks.value(it.key());
                const int pdsId = exec(pds, h + QVariantList{h.at(2)});
                localPds.insert(it.key(), pdsId);
                const QList<QVariantList> rows = layers.values(it.key());
                for (const QVariantList &l : rows) {
                    const int padId = l.at(2).toInt();
                    if (!localPads.contains(padId))
                        localPads.insert(padId, exec(pad, pads.value(padId) + QVariantList{1}));
                }
                for (const QVariantList &l : rows)
                    exec(layer, {pdsId, l.at(0), l.at(1), localPads.value(l.at(2).toInt())});
            }
            for (const QVariantList &p : fpPins)
                exec(pin, QVariantList{fpId, localPds.value(p.at(0).toInt())} + p.mid(1));
        }
        fp.clear();
        pds.clear();
        pad.clear();
        layer.clear();
        pin.clear();
        if (!db.commit())
            die(db.lastError().text());
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return written;
}

// A new revision (2) of every footprint, approved and active, with the pins of the first.
void newRevisionOfEveryFootprint()
{
    run(QStringLiteral("UPDATE `14_fp_master` SET active_status = 0"));
    run(QStringLiteral(
        "INSERT INTO `14_fp_master`(fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, zem_unit_id, "
        "total_pins, source, revision_number, user_id, review_status, active_status) SELECT "
        "fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height + 1, zem_unit_id, total_pins, source, 2, "
        "user_id, 2, 1 FROM `14_fp_master` WHERE revision_number = 1"));
    run(QStringLiteral(
        "INSERT INTO `15_fp_detail`(fp_reg_id, pds_reg_id, st_id, point_x, point_y, pinname, "
        "orientation, zemfp_mntside_id) SELECT `n`.`fp_reg_id`, `d`.`pds_reg_id`, `d`.`st_id`, "
        "`d`.`point_x` + 0.25, `d`.`point_y`, `d`.`pinname`, `d`.`orientation`, "
        "`d`.`zemfp_mntside_id` FROM `15_fp_detail` `d` INNER JOIN `14_fp_master` `o` ON "
        "`d`.`fp_reg_id` = `o`.`fp_reg_id` INNER JOIN `14_fp_master` `n` ON `n`.`fp_name` = "
        "`o`.`fp_name` AND `n`.`revision_number` = 2 WHERE `o`.`revision_number` = 1"));
}

// The sync's floor: in the downloaded project `path` (a copy), the footprints' revision 1 rows
// deleted with their pins, and the master's revision 2 headers and pins written, in one
// transaction; the pins go onto the project's padstacks of the same name. The revision's rows
// are read from the master first. Returns the rows deleted and written.
int syncInOneTransaction(const QString &path)
{
    const QList<QVariantList> footprints =
        masterRows(QString::fromLatin1(kFootprintReadSql) + QStringLiteral(" WHERE revision_number = 2"));
    QMultiHash<int, QVariantList> pins;
    for (const QVariantList &r : masterRows(QStringLiteral(
             "SELECT `d`.`fp_reg_id`, `s`.`pds_name`, `d`.`point_x`, `d`.`point_y`, `d`.`pinname`, "
             "`d`.`orientation`, `d`.`zemfp_mntside_id` FROM `15_fp_detail` `d` INNER JOIN `14_fp_master` "
             "`f` ON `f`.`fp_reg_id` = `d`.`fp_reg_id` INNER JOIN `05_padstack_master` `s` ON "
             "`s`.`pds_reg_id` = "
             "`d`.`pds_reg_id` WHERE `f`.`revision_number` = 2")))
        pins.insert(r.at(0).toInt(), r.mid(1));

    const QString name = QStringLiteral("bench_sync_floor");
    int rows = 0;
    {
        QSqlDatabase db = openInTransaction(name, path);
        QHash<QString, int> padstackIds;
        {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("SELECT pds_name, pds_reg_id FROM `05_padstack_master`")))
                die(q.lastError().text());
            while (q.next())
                padstackIds.insert(q.value(0).toString(), q.value(1).toInt());
        }
        QSqlQuery find(db), dropPins(db), dropFp(db), fp(db), pin(db);
        find.prepare(
            QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = ? AND is_downloaded = 1"));
        dropPins.prepare(QStringLiteral("DELETE FROM `15_fp_detail` WHERE fp_reg_id = ?"));
        dropFp.prepare(QStringLiteral("DELETE FROM `14_fp_master` WHERE fp_reg_id = ?"));
        fp.prepare(QString::fromLatin1(kFloorFootprintInsertSql));
        pin.prepare(QString::fromLatin1(kFloorPinInsertSql));
        auto exec = [&](QSqlQuery &q, const QVariantList &values) {
            for (int i = 0; i < values.size(); ++i)
                q.bindValue(i, values.at(i));
            if (!q.exec())
                die(q.lastError().text());
            rows += q.isSelect() ? 0 : q.numRowsAffected();
            return q.lastInsertId().toInt();
        };
        for (const QVariantList &f : footprints) {
            exec(find, {f.at(1)});
            const int old = find.next() ? find.value(0).toInt() : 0;
            find.finish();
            if (old < 1)
                die(QStringLiteral("the sync's floor finds no footprint %1").arg(f.at(1).toString()));
            exec(dropPins, {old});
            exec(dropFp, {old});
            const int fpId = exec(fp, f.mid(1) << f.at(8));
            for (const QVariantList &p : pins.values(f.at(0).toInt()))
                exec(pin, QVariantList{fpId, padstackIds.value(p.at(0).toString())} + p.mid(1));
        }
        find.clear();
        dropPins.clear();
        dropFp.clear();
        fp.clear();
        pin.clear();
        if (!db.commit())
            die(db.lastError().text());
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

QString copyTemplate(const QTemporaryDir &dir, const QString &file)
{
    const QString path = dir.filePath(file);
    if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/ZemraDefault.zem"), path))
        die(QStringLiteral("cannot copy the template beside the program to %1").arg(path));
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    Bench::dropMessagesUnlessLogs(args);
    QString envFile = qEnvironmentVariable("ZEMRA_MASTER_CONNECTION_FILE");
    for (int i = 1; i < args.size(); ++i) {
        if (!args.at(i).startsWith(QLatin1String("--")))
            envFile = args.at(i);
    }
    const Bench::MasterServer server = Bench::MasterServer::read(envFile);
    const QString host = server.host;
    const int port = server.port;
    const QString user = server.user;
    const QString password = server.password;
    const QString schema = server.schema;
    if (host.isEmpty() || port == 0 || schema.isEmpty()) {
        std::fprintf(stderr, "usage: %s <connection.env of tools/master-server.sh> [--logs]\n", argv[0]);
        return 2;
    }

    // A database of the benchmark's own on the server.
    {
        QSqlDatabase db = Bench::addMasterConnection(QString::fromLatin1(kSeedConnection), server, QString());
        if (!db.open())
            die(db.lastError().text());
    }
    run(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(QLatin1String(kBenchDatabase)));
    run(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_bin")
            .arg(QLatin1String(kBenchDatabase)));
    run(QStringLiteral("USE `%1`").arg(QLatin1String(kBenchDatabase)));
    runScript(schema);
    QElapsedTimer seedTimer;
    seedTimer.start();
    QString seedError;
    if (!Bench::seedMaster(seedConnection(), {kFootprints, kPinsPerFootprint, kPadstacks, kPads}, &seedError))
        die(seedError);
    std::printf("seeded %d footprints (%d pins each), %d padstacks, %d pads in %lld ms\n", kFootprints,
                kPinsPerFootprint, kPadstacks, kPads, static_cast<long long>(seedTimer.elapsed()));

    QTemporaryDir dir;

    ZemraMasterDB::setMasterDatabaseName(QString::fromLatin1(kBenchDatabase));
    ZemraMasterDB mdb;
    if (mdb.setConnectionStrings(host, port, user, password) != 1)
        die(QStringLiteral("cannot connect to the master"));
    mdb.closeMDB();

    // The start-up's connections between the master client and the project database.
    ZemraLocalDB db;
    Bench::storeDownloadedRows(mdb, db);

    // The download and the floor take turns, three times each, each into a project of its own;
    // the figures are the medians, so a moment of load on the machine does not decide them.
    QString project;
    QList<double> times, floorTimes;
    quint64 switches = 0, physical = 0;
    int failed = 0, floorRows = 0;
    for (int r = 1; r <= kRuns; ++r) {
        project = copyTemplate(dir, QStringLiteral("bench_download_%1.zem").arg(r));
        g_localDBFilePath = project;
        QElapsedTimer t;
        const quint64 generationBefore = DefaultConnection::generation();
        const quint64 physicalBefore = DefaultConnection::physicalConnections();
        t.start();
        failed = 0;
        for (int f = 1; f <= kFootprints; ++f) {
            db.setDownloadDetail(true, false);
            if (mdb.fetch_Fp_Master_MDB(QStringLiteral("F%1").arg(f, 3, 10, QLatin1Char('0')), 1) != 1)
                ++failed;
            db.setDownloadDetail(false, false);
        }
        times << t.elapsed() / 1000.0;
        switches = DefaultConnection::generation() - generationBefore;
        physical = DefaultConnection::physicalConnections() - physicalBefore;
        DefaultConnection::close();

        QElapsedTimer floorTimer;
        floorTimer.start();
        floorRows = copyInOneTransaction(copyTemplate(dir, QStringLiteral("bench_floor_%1.zem").arg(r)));
        floorTimes << floorTimer.elapsed() / 1000.0;
    }
    const double seconds = median(times);
    const double floorSeconds = median(floorTimes);

    const int fps = countRows(project, "14_fp_master");
    const int pdss = countRows(project, "05_padstack_master");
    const int pads = countRows(project, "01_pad_master");
    const int layers = countRows(project, "06_padstack_detail");
    const int pins = countRows(project, "15_fp_detail");
    const int rows = fps + pdss + pads + layers + pins;
    std::printf("downloaded %d footprints (%d failed) in %.2f s (median of %s s)\n", kFootprints - failed,
                failed, seconds, qPrintable(figures(times, 2)));
    std::printf("  stored: %d footprints, %d padstacks, %d pads, %d layer rows, %d pins\n", fps, pdss, pads,
                layers, pins);
    std::printf("  %8.1f footprints per second (%.1f ms each)\n", fps / seconds,
                1000.0 * seconds / kFootprints);
    std::printf("  %8.1f items per second (headers: footprints, padstacks, pads)\n",
                (fps + pdss + pads) / seconds);
    std::printf("  %8.1f rows per second (every row stored)\n", rows / seconds);
    // Each turn of the default connection between the master and the project file commits the
    // project file's writes so far.
    std::printf("  %llu connection turns between master and project file (%.2f ms each on average)\n",
                static_cast<unsigned long long>(switches), switches ? 1000.0 * seconds / switches : 0.0);
    std::printf("  %llu physical connections made\n", static_cast<unsigned long long>(physical));

    if (floorRows != rows)
        die(QStringLiteral("the floor wrote %1 rows, the download %2").arg(floorRows).arg(rows));
    std::printf(
        "  floor: the same %d rows copied in one transaction in %.3f s (median of %s s); the download takes "
        "%.1f times as long\n",
        floorRows, floorSeconds, qPrintable(figures(floorTimes, 3)),
        floorSeconds > 0 ? seconds / floorSeconds : 0.0);

    // Sync of every downloaded footprint to a new revision, as the sync table calls it.
    newRevisionOfEveryFootprint();
    const QString syncFloorProject = dir.filePath(QStringLiteral("bench_sync_floor.zem"));
    if (!QFile::copy(project, syncFloorProject))
        die(QStringLiteral("cannot copy the downloaded project"));
    ZemraLocalDB syncing;
    QElapsedTimer syncTimer;
    const quint64 syncTurnsBefore = DefaultConnection::generation();
    const quint64 syncPhysicalBefore = DefaultConnection::physicalConnections();
    syncTimer.start();
    int syncFailed = 0;
    for (int f = 1; f <= kFootprints; ++f) {
        if (syncing.syncDownloadedFpAsMasterFp(QStringLiteral("F%1").arg(f, 3, 10, QLatin1Char('0')), 2) !=
            -5)
            ++syncFailed;
    }
    const double syncSeconds = syncTimer.elapsed() / 1000.0;
    const quint64 syncTurns = DefaultConnection::generation() - syncTurnsBefore;
    const quint64 syncPhysical = DefaultConnection::physicalConnections() - syncPhysicalBefore;
    DefaultConnection::close();
    const int synced = countRows(project, "14_fp_master");
    std::printf("synced %d footprints to a new revision (%d failed) in %.2f s (%.1f ms each); %d footprints "
                "in the project\n",
                kFootprints - syncFailed, syncFailed, syncSeconds, 1000.0 * syncSeconds / kFootprints,
                synced);
    std::printf("  %llu connection turns, %llu physical connections made\n",
                static_cast<unsigned long long>(syncTurns), static_cast<unsigned long long>(syncPhysical));
    QElapsedTimer syncFloorTimer;
    syncFloorTimer.start();
    const int syncFloorRows = syncInOneTransaction(syncFloorProject);
    const double syncFloorSeconds = syncFloorTimer.elapsed() / 1000.0;
    for (const char *table :
         {"14_fp_master", "15_fp_detail", "05_padstack_master", "01_pad_master", "06_padstack_detail"}) {
        if (countRows(syncFloorProject, table) != countRows(project, table))
            die(QStringLiteral("the sync's floor leaves %1 rows in %2, the sync %3")
                    .arg(countRows(syncFloorProject, table))
                    .arg(QLatin1String(table))
                    .arg(countRows(project, table)));
    }
    std::printf("  floor: the same footprints and pins deleted and the new rows written (%d rows) in one "
                "transaction in %.3f s; the sync takes %.1f times as long\n",
                syncFloorRows, syncFloorSeconds, syncFloorSeconds > 0 ? syncSeconds / syncFloorSeconds : 0.0);

    run(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(QLatin1String(kBenchDatabase)));
    return failed == 0 && syncFailed == 0 ? 0 : 1;
}
