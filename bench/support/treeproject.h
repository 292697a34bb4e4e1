#pragma once

// The generated project of the tree benchmarks: a project the size of the largest public
// footprint libraries (15,000 footprints, 300,000 pins, 20,000 padstacks, 10,000 pads), made
// from the template beside the program.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <cstdio>

namespace Bench {

constexpr int kFootprints = 15000;
constexpr int kPinsPerFootprint = 20;
constexpr int kPadstacks = 20000;
constexpr int kPads = 10000;

// A project file named on the command line must be a file that is there: opened through the
// database driver, a missing one would be made empty and the figures would measure nothing.
// False, with the reason on stderr, when it is not.
inline bool givenProjectIsThere(const QString &path)
{
    const QFileInfo info(path);
    if (info.isFile() && info.isReadable())
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(path),
                 !info.exists() ? "no such file"
                                : (info.isDir() ? "a folder, not a project file" : "not readable"));
    return false;
}

inline bool generateTreeProject(const QString &path)
{
    QFile::remove(path);
    if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/ZemraDefault.zem"), path))
        return false;
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("generator"));
        db.setDatabaseName(path);
        if (!db.open())
            return false;
        QSqlQuery q(db);
        const QStringList statements = {
            QStringLiteral("BEGIN"),
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO `01_pad_master` (pad_name, zem_unit_id, zempad_mnttype_id, zempad_shape_id, "
                "diameter, width, height) SELECT 'PAD_' || i, 3, 1 + i % 2, 16, 1.0, 1.0, 1.0 FROM n")
                .arg(kPads),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO `05_padstack_master` (pds_name, zempds_mnt_id, is_downloaded) "
                           "SELECT 'PDS_' || i, 1 + i % 10, i % 5 = 0 FROM n")
                .arg(kPadstacks),
            QStringLiteral(
                "INSERT INTO `06_padstack_detail` (pds_reg_id, zempds_layer_id, seq_id, pad_id) "
                "SELECT pds_reg_id, l.id, 0, 1 + (pds_reg_id * 3 + l.id) % %1 FROM `05_padstack_master`, "
                "(SELECT 1 AS id UNION ALL SELECT 3 UNION ALL SELECT 10) l")
                .arg(kPads),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO `14_fp_master` (fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, "
                           "zem_unit_id, total_pins, source, is_downloaded) "
                           "SELECT 'FP_' || i, 1 + i % 7, 0, 1.0, 3, %2, 'bench', i % 4 = 0 FROM n")
                .arg(kFootprints)
                .arg(kPinsPerFootprint),
            // Every footprint's pins use three padstacks; a third of the padstacks stay unused.
            QStringLiteral(
                "WITH RECURSIVE p(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM p WHERE k < %1) "
                "INSERT INTO `15_fp_detail` (fp_reg_id, pds_reg_id, point_x, point_y, pinname, "
                "orientation, zemfp_mntside_id) SELECT f.fp_reg_id, 1 + (f.fp_reg_id * 7 + k % 3) % %2, "
                "k, 0, k, 0, 1 FROM `14_fp_master` f, p ORDER BY f.fp_reg_id, k")
                .arg(kPinsPerFootprint)
                .arg(kPadstacks * 2 / 3),
            QStringLiteral("COMMIT"),
        };
        for (const QString &sql : statements) {
            if (!q.exec(sql)) {
                std::fprintf(stderr, "generate: %s\n", qPrintable(q.lastError().text()));
                ok = false;
                break;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("generator"));
    return ok;
}

// The floor: one pass over every row and column of the tables the tree reads.
inline qint64 plainScan(const QString &path)
{
    QElapsedTimer clock;
    qint64 elapsed = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("scan"));
        db.setDatabaseName(path);
        db.open();
        clock.start();
        qint64 sink = 0;
        for (const char *sql :
             {"SELECT fp_reg_id, fp_name, zemfp_mnt_id, is_downloaded FROM `14_fp_master`",
              "SELECT fp_reg_id, pds_reg_id FROM `15_fp_detail`",
              "SELECT pds_reg_id, pds_name, zempds_mnt_id, is_downloaded FROM `05_padstack_master`"}) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.exec(QString::fromLatin1(sql));
            const int columns = q.record().count();
            while (q.next()) {
                for (int c = 0; c < columns; ++c)
                    sink += q.value(c).toString().size();
            }
        }
        elapsed = clock.elapsed();
        if (sink < 0)
            std::printf("%lld\n", static_cast<long long>(sink));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("scan"));
    return elapsed;
}

} // namespace Bench
