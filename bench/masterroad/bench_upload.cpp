// Speed of the whole-project upload to the master database.
//
//   bench_upload [--logs] [connection.env of tools/master-server.sh]
//
// The project: 200 footprints of 50 pins on two padstacks each, 40 padstacks of three layer rows,
// 60 pads. It is uploaded as the main window does it (insert_MasterDB on the project node), once
// by an ordinary user (every revision waits for review) and once, into emptied master tables, by
// a master user (every revision approved at once). Each figure stands beside its floor: the
// same rows the upload gave the master, taken out and inserted again on a connection of the
// benchmark's own: the plainest fast way, several hundred rows a multi-row INSERT (as the
// upload's pin and layer-row groups go) in one transaction; beside it one statement a row as
// text in one transaction, and the old floor, the same inserts prepared and each committed by
// itself. The upload sends each padstack and pad once: a footprint whose padstacks went up with
// an earlier one points its pins at their master rows. Without a connection file the benchmark starts
// a private server of its own with tools/master-server.sh and stops it at the end. The program's
// trace lines are dropped unless --logs is given.

#include "benchsupport.h"
#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "tree/padstackwrapper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVector>
#include <cstdio>

namespace {

const int kFootprints = 200;
const int kPinsPerFootprint = 50;
const int kPadstacks = 40;
const int kPads = 60;
const QString kProjectName = QStringLiteral("BenchProject");

[[noreturn]] void die(const QString &why)
{
    std::fprintf(stderr, "bench_upload: %s\n", qPrintable(why));
    std::exit(1);
}

// Writes the project through a connection of the benchmark's own, in one transaction.
void buildProject(const QString &path)
{
    const QString name = QStringLiteral("bench_build");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            die(db.lastError().text());
        db.transaction();
        QSqlQuery q(db);
        auto run = [&](const QString &sql, const QVariantList &values) {
            if (!q.prepare(sql))
                die(q.lastError().text());
            for (const QVariant &v : values)
                q.addBindValue(v);
            if (!q.exec())
                die(q.lastError().text());
        };
        for (int i = 0; i < kPads; ++i)
            run(QStringLiteral(
                    "INSERT INTO `01_pad_master` (pad_name, zem_unit_id, zempad_mnttype_id, zempad_shape_id, "
                    "diameter, width, height, cornerradiuschamfer, corner_radius_percentage, "
                    "cornerleftright, sidecount, thickness, spokecount, spokewidth, spokeangle, offsetx, "
                    "offsety, drillchar, drillcharsize, tolerancep, tolerancen, plated, pasteexpansion, "
                    "maskexpansion, innerdia, keepout_obstruct_type) VALUES (?, 3, 1, 16, ?, ?, ?, 0, 0, "
                    "0, 0, 0, 0, 0, 0, 0, 0, '-1', -1, -1, -1, '-1', 0, 0, 0, 0)"),
                {QStringLiteral("PAD%1").arg(i), 0.5 + i * 0.01, 0.5, 0.5});
        for (int j = 0; j < kPadstacks; ++j) {
            run(QStringLiteral("INSERT INTO `05_padstack_master` (pds_name, zempds_mnt_id) VALUES (?, 1)"),
                {QStringLiteral("PDS%1").arg(j)});
            for (int layer = 0; layer < 3; ++layer)
                run(QStringLiteral(
                        "INSERT INTO `06_padstack_detail` (pds_reg_id, zempds_layer_id, seq_id, pad_id) "
                        "VALUES (?, ?, 0, ?)"),
                    {j + 1, layer + 1, (j + layer * 20) % kPads + 1});
        }
        for (int i = 0; i < kFootprints; ++i) {
            run(QStringLiteral(
                    "INSERT INTO `14_fp_master` (fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, "
                    "zem_unit_id, total_pins, source) VALUES (?, 1, 0, 1.0, 3, ?, 'bench')"),
                {QStringLiteral("FP%1").arg(i), kPinsPerFootprint});
            for (int pin = 0; pin < kPinsPerFootprint; ++pin)
                run(QStringLiteral(
                        "INSERT INTO `15_fp_detail` (fp_reg_id, pds_reg_id, st_id, point_x, point_y, "
                        "pinname, orientation, zemfp_mntside_id) VALUES (?, ?, 1, ?, ?, ?, 0, 1)"),
                    {i + 1, (i + pin % 2) % kPadstacks + 1, pin * 1.27, 0.0, QString::number(pin + 1)});
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

const char *const kItemTables[] = {"01_pad_master", "05_padstack_master", "06_padstack_detail",
                                   "14_fp_master", "15_fp_detail"};

// Empties the item tables of the master (`empty`) or counts their rows, on a connection of the
// benchmark's own.
int masterTables(const Bench::MasterServer &server, bool empty)
{
    const QString name = QStringLiteral("bench_master");
    int rows = 0;
    {
        QSqlDatabase db = Bench::addMasterConnection(name, server, server.database);
        if (!db.open())
            die(db.lastError().text());
        QSqlQuery q(db);
        for (const char *table : kItemTables) {
            const QString sql =
                empty ? QStringLiteral("TRUNCATE TABLE `%1`") : QStringLiteral("SELECT COUNT(*) FROM `%1`");
            if (!q.exec(sql.arg(QLatin1String(table))))
                die(q.lastError().text());
            if (!empty && q.next())
                rows += q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// How a floor inserts the rows again.
enum class FloorWay
{
    MultiRow,   // as text, kMultiRowBatch rows a statement, all in one transaction
    RowAsText,  // as text, one statement a row (one round trip), all in one transaction
    Autocommit, // one prepared statement a row, each committed by itself (two round trips a row)
};

const int kMultiRowBatch = 500;

// Inserts `rows` into their tables the given way. Returns the seconds it took.
double insertRows(QSqlDatabase &db, const QMap<QString, QList<QSqlRecord>> &rows, FloorWay way)
{
    const bool floorProper = way != FloorWay::Autocommit;
    QElapsedTimer t;
    t.start();
    if (floorProper && !db.transaction())
        die(db.lastError().text());
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        const QSqlRecord &first = it.value().first();
        QStringList columns;
        for (int c = 0; c < first.count(); ++c)
            columns << QStringLiteral("`%1`").arg(first.fieldName(c));
        const QString head =
            QStringLiteral("INSERT INTO `%1`(%2) VALUES(").arg(it.key(), columns.join(QLatin1String(", ")));
        QSqlQuery insert(db);
        if (!floorProper &&
            !insert.prepare(head +
                            QStringList(QVector<QString>(columns.size(), QStringLiteral("?")).toList())
                                .join(QLatin1String(", ")) +
                            QLatin1Char(')')))
            die(insert.lastError().text());
        if (way == FloorWay::MultiRow) {
            const QList<QSqlRecord> &all = it.value();
            for (int from = 0; from < all.size(); from += kMultiRowBatch) {
                QStringList tuples;
                for (int i = from; i < qMin(all.size(), from + kMultiRowBatch); ++i) {
                    QStringList values;
                    for (int c = 0; c < all[i].count(); ++c)
                        values << db.driver()->formatValue(all[i].field(c));
                    tuples << values.join(QLatin1String(", "));
                }
                if (!insert.exec(head + tuples.join(QLatin1String("), (")) + QLatin1Char(')')))
                    die(insert.lastError().text());
            }
            continue;
        }
        for (const QSqlRecord &r : it.value()) {
            if (floorProper) {
                QStringList values;
                for (int c = 0; c < r.count(); ++c)
                    values << db.driver()->formatValue(r.field(c));
                if (!insert.exec(head + values.join(QLatin1String(", ")) + QLatin1Char(')')))
                    die(insert.lastError().text());
                continue;
            }
            for (int c = 0; c < r.count(); ++c)
                insert.bindValue(c, r.value(c));
            if (!insert.exec())
                die(insert.lastError().text());
        }
    }
    if (floorProper && !db.commit())
        die(db.lastError().text());
    return t.elapsed() / 1000.0;
}

struct Floors
{
    double multiRow = 0; // seconds, multi-row text statements in one transaction
    double proper = 0;   // seconds, one text statement a row in one transaction
    double old = 0;      // seconds, prepared statements each committed by itself
};

// The floors: the rows of the master's item tables read, then three times the tables emptied and
// every row inserted again, once each way.
Floors insertOneByOne(const Bench::MasterServer &server)
{
    const QString name = QStringLiteral("bench_floor");
    Floors floors;
    {
        QSqlDatabase db = Bench::addMasterConnection(name, server, server.database);
        if (!db.open())
            die(db.lastError().text());
        QMap<QString, QList<QSqlRecord>> rows;
        QSqlQuery q(db);
        for (const char *table : kItemTables) {
            if (!q.exec(QStringLiteral("SELECT * FROM `%1`").arg(QLatin1String(table))))
                die(q.lastError().text());
            while (q.next())
                rows[QLatin1String(table)] << q.record();
        }
        const auto empty = [&q] {
            for (const char *table : kItemTables) {
                if (!q.exec(QStringLiteral("TRUNCATE TABLE `%1`").arg(QLatin1String(table))))
                    die(q.lastError().text());
            }
        };
        empty();
        floors.multiRow = insertRows(db, rows, FloorWay::MultiRow);
        empty();
        floors.proper = insertRows(db, rows, FloorWay::RowAsText);
        empty();
        floors.old = insertRows(db, rows, FloorWay::Autocommit);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return floors;
}

int countRows(const QString &path, const QString &sql)
{
    const QString name = QStringLiteral("bench_count");
    int n = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        if (q.exec(sql) && q.next())
            n = q.value(0).toInt();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return n;
}

void runCase(const char *label, int userId, const QTemporaryDir &dir, const Bench::MasterServer &server)
{
    masterTables(server, true);
    const QString path = dir.filePath(QStringLiteral("%1.zem").arg(userId));
    QFile::remove(path);
    if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/ZemraDefault.zem"), path))
        die(QStringLiteral("cannot copy the template"));
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    buildProject(path);

    g_localDBFilePath = path;
    g_userId = userId;
    PadstackWrapper wrapper;
    wrapper.setCustomNode(kProjectName);
    ZemraLocalDB db;

    QElapsedTimer t;
    const quint64 turnsBefore = DefaultConnection::generation();
    const quint64 physicalBefore = DefaultConnection::physicalConnections();
    t.start();
    const int result = db.insert_MasterDB(kProjectName, -1, -1111);
    const double seconds = t.elapsed() / 1000.0;
    const int marked =
        countRows(path, QStringLiteral("SELECT COUNT(*) FROM `14_fp_master` WHERE revision_number = "
                                       "rev_no_cloud AND fp_reg_id_cloud > 0"));
    if (result != 3 || marked != kFootprints)
        die(QStringLiteral("%1: the upload gave %2 with %3 footprints marked")
                .arg(QLatin1String(label))
                .arg(result)
                .arg(marked));

    // Items of the project, and the rows the master received: each padstack and pad once.
    const int items = kFootprints + kPadstacks + kPads;
    const int rows = masterTables(server, false);
    std::printf("%-26s %6.2f s  %7.1f project items/s  %6.1f footprints/s  %7.0f master rows/s (%d rows)\n",
                label, seconds, items / seconds, kFootprints / seconds, rows / seconds, rows);
    std::printf("%-26s %llu connection turns, %llu physical connections made\n", "",
                static_cast<unsigned long long>(DefaultConnection::generation() - turnsBefore),
                static_cast<unsigned long long>(DefaultConnection::physicalConnections() - physicalBefore));
    DefaultConnection::close();
    const Floors floor = insertOneByOne(server);
    const int again = masterTables(server, false);
    std::printf("%-26s %6.2f s  the same %d rows inserted %d to a multi-row statement, as text, in one "
                "transaction; the upload takes %.1f times as long\n",
                "  floor", floor.multiRow, again, kMultiRowBatch,
                floor.multiRow > 0 ? seconds / floor.multiRow : 0.0);
    std::printf("%-26s %6.2f s  the same rows inserted one statement each, as text, in one transaction; "
                "the upload takes %.1f times as long\n",
                "  row-by-row floor", floor.proper, floor.proper > 0 ? seconds / floor.proper : 0.0);
    std::printf("%-26s %6.2f s  the old floor: the same rows inserted one prepared statement each, each "
                "committed by itself; the upload takes %.1f times as long\n",
                "  autocommit floor", floor.old, floor.old > 0 ? seconds / floor.old : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    Bench::dropMessagesUnlessLogs(args);

    QTemporaryDir dir;
    if (!dir.isValid())
        die(QStringLiteral("no temporary folder"));
    const QString serverDir = dir.filePath(QStringLiteral("server"));
    bool ownServer = false;
    QString serverError;
    const Bench::MasterServer server =
        Bench::useOrStartServer(args.value(0), serverDir, &ownServer, &serverError);
    if (!serverError.isEmpty())
        die(serverError);
    ZemraMasterDB::setMasterDatabaseName(server.database);
    ZemraMasterDB client;
    if (client.setConnectionStrings(server.host, server.port, server.user, server.password) != 1)
        die(QStringLiteral("cannot connect to the master"));
    client.closeMDB();

    std::printf("whole-project upload: %d footprints x %d pins, %d padstacks, %d pads\n", kFootprints,
                kPinsPerFootprint, kPadstacks, kPads);
    runCase("ordinary user (pending)", 3, dir, server);
    runCase("master user (approved)", 1, dir, server);

    if (ownServer)
        Bench::serverScript(QStringLiteral("stop"), serverDir);
    return 0;
}
