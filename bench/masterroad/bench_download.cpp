// Speed of the download from the master database into a project file.
//
//   bench_download <connection.env of tools/master-server.sh> [--logs]
//
// Seeds a database of its own on that server with 200 approved, active footprints of 50 pins
// each, whose pins use 40 padstacks (five a footprint, three pad layers each) built from 60
// pads, then downloads every footprint into an empty project, one fetch per footprint as the
// footprint library table calls it. Prints the rows stored per second. The program's trace
// lines are dropped unless --logs is given. The project file lies in the system's temporary
// folder (TMPDIR): its disk decides much of the figure, as every turn of the default
// connection to the master commits the project file.

#include "benchsupport.h"
#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const int kFootprints = 200;
const int kPinsPerFootprint = 50;
const int kPadstacks = 40;
const int kPads = 60;
const int kPadstacksPerFootprint = 5;
const int kLayersPerPadstack = 3;
const char *const kBenchDatabase = "zemra_bench_download";
const char *const kSeedConnection = "bench_download_seed";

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

// Statements of a script end with ";" at a line end; "--" lines are comments.
void runScript(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        die(QStringLiteral("cannot read %1").arg(path));
    QString statement;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.trimmed().startsWith(QLatin1String("--")))
            continue;
        statement += line + QLatin1Char('\n');
        if (line.trimmed().endsWith(QLatin1Char(';'))) {
            if (!statement.trimmed().isEmpty())
                run(statement.trimmed());
            statement.clear();
        }
    }
}

// Multi-row inserts of generated rows, a few hundred rows a statement.
void insertRows(const QString &head, const QStringList &rows)
{
    for (int i = 0; i < rows.size(); i += 500)
        run(head + rows.mid(i, 500).join(QLatin1String(", ")));
}

void seedMaster()
{
    QStringList pads, padstacks, layers, footprints, pins;
    for (int i = 1; i <= kPads; ++i)
        pads << QStringLiteral(
                    "('P%1', 3, 1, 2, %2, 1.0, 1.0, 0, 0, 0, 4, 0.035, 4, 0.2, 45, 0, 0, 'A', 0.3, "
                    "0.05, 0.05, 'Plated', 0, 0.1, 0.2, 1, 1, 3)")
                    .arg(i, 3, 10, QLatin1Char('0'))
                    .arg(0.1 * i);
    insertRows(
        QStringLiteral("INSERT INTO `01_pad_master`(pad_name, zem_unit_id, zempad_mnttype_id, "
                       "zempad_shape_id, diameter, width, height, cornerradiuschamfer, "
                       "corner_radius_percentage, cornerleftright, sidecount, thickness, spokecount, "
                       "spokewidth, spokeangle, offsetx, offsety, drillchar, drillcharsize, tolerancep, "
                       "tolerancen, plated, pasteexpansion, maskexpansion, innerdia, keepout_obstruct_type, "
                       "revision_number, usr_id) VALUES "),
        pads);
    for (int s = 1; s <= kPadstacks; ++s) {
        padstacks << QStringLiteral("('S%1', 2, 1, 3, 2, 1)").arg(s, 2, 10, QLatin1Char('0'));
        // Neighbouring padstacks share pads: pad ids (s * 3 + k) mod 60.
        for (int k = 0; k < kLayersPerPadstack; ++k)
            layers << QStringLiteral("(%1, %2, 1, %3)").arg(s).arg(k + 1).arg((s * 2 + k) % kPads + 1);
    }
    insertRows(QStringLiteral("INSERT INTO `05_padstack_master`(pds_name, zempds_mnt_id, revision_number, "
                              "user_id, pds_review_status, pds_active_status) VALUES "),
               padstacks);
    insertRows(QStringLiteral(
                   "INSERT INTO `06_padstack_detail`(pds_reg_id, zempds_layer_id, seq_id, pad_id) VALUES "),
               layers);
    for (int f = 1; f <= kFootprints; ++f) {
        footprints << QStringLiteral("('F%1', 1, 1, 1.0, 3, %2, 'bench', 1, 3, 2, 1)")
                          .arg(f, 3, 10, QLatin1Char('0'))
                          .arg(kPinsPerFootprint);
        for (int j = 0; j < kPinsPerFootprint; ++j) {
            const int pds = (f + (j % kPadstacksPerFootprint) * 8) % kPadstacks + 1;
            pins << QStringLiteral("(%1, %2, 1, %3, %4, '%5', 0, 1)")
                        .arg(f)
                        .arg(pds)
                        .arg(j * 0.5)
                        .arg(f * 0.1)
                        .arg(j + 1);
        }
    }
    insertRows(QStringLiteral("INSERT INTO `14_fp_master`(fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, "
                              "zem_unit_id, total_pins, source, revision_number, user_id, review_status, "
                              "active_status) VALUES "),
               footprints);
    insertRows(
        QStringLiteral("INSERT INTO `15_fp_detail`(fp_reg_id, pds_reg_id, st_id, point_x, point_y, pinname, "
                       "orientation, zemfp_mntside_id) VALUES "),
        pins);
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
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
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QString::fromLatin1(kSeedConnection));
        db.setHostName(host);
        db.setPort(port);
        db.setUserName(user);
        db.setPassword(password);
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
    seedMaster();
    std::printf("seeded %d footprints (%d pins each), %d padstacks, %d pads in %lld ms\n", kFootprints,
                kPinsPerFootprint, kPadstacks, kPads, static_cast<long long>(seedTimer.elapsed()));

    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("bench_download.zem"));
    if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/ZemraDefault.zem"), project))
        die(QStringLiteral("cannot copy the template beside the program to %1").arg(project));
    QFile::setPermissions(project, QFile::permissions(project) | QFileDevice::WriteOwner);
    g_localDBFilePath = project;

    ZemraMasterDB::setMasterDatabaseName(QString::fromLatin1(kBenchDatabase));
    ZemraMasterDB mdb;
    if (mdb.setConnectionStrings(host, port, user, password) != 1)
        die(QStringLiteral("cannot connect to the master"));
    mdb.closeMDB();

    // The start-up's connections between the master client and the project database.
    ZemraLocalDB db;
    QObject::connect(&mdb, &ZemraMasterDB::sigSend_Fp_Master_Data, &db, &ZemraLocalDB::addFpMaster,
                     Qt::DirectConnection);
    QObject::connect(&mdb, &ZemraMasterDB::sigSend_Padstack_Master_Data, &db,
                     &ZemraLocalDB::addPadstackMaster, Qt::DirectConnection);
    QObject::connect(&mdb, &ZemraMasterDB::sigSend_Pad_Master_Data, &db, &ZemraLocalDB::addPadMaster,
                     Qt::DirectConnection);
    QObject::connect(&mdb, &ZemraMasterDB::sigSend_Padstack_Detail_Data, &db,
                     &ZemraLocalDB::add_Padstack_Detail, Qt::DirectConnection);
    QObject::connect(&mdb, &ZemraMasterDB::sigSend_Fp_Detail_Data, &db, &ZemraLocalDB::add_Fp_Detail,
                     Qt::DirectConnection);

    QElapsedTimer t;
    const quint64 generationBefore = DefaultConnection::generation();
    t.start();
    int failed = 0;
    for (int f = 1; f <= kFootprints; ++f) {
        db.setDownloadDetail(true, false);
        if (mdb.fetch_Fp_Master_MDB(QStringLiteral("F%1").arg(f, 3, 10, QLatin1Char('0')), 1) != 1)
            ++failed;
        db.setDownloadDetail(false, false);
    }
    const double seconds = t.elapsed() / 1000.0;
    const quint64 switches = DefaultConnection::generation() - generationBefore;
    DefaultConnection::close();

    const int fps = countRows(project, "14_fp_master");
    const int pdss = countRows(project, "05_padstack_master");
    const int pads = countRows(project, "01_pad_master");
    const int layers = countRows(project, "06_padstack_detail");
    const int pins = countRows(project, "15_fp_detail");
    const int rows = fps + pdss + pads + layers + pins;
    std::printf("downloaded %d footprints (%d failed) in %.2f s\n", kFootprints - failed, failed, seconds);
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

    run(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(QLatin1String(kBenchDatabase)));
    return failed == 0 ? 0 : 1;
}
