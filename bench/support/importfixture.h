/*
 * Fills SQLite project files with rows through prepared inserts; a failed open, prepare or insert
 * ends the process, so callers have no error to check. A Db opens a file that must already hold
 * the template's tables, such as one made by freshProject. Statements prepares its inserts on that
 * Db, and buildPadstacks and addFootprint run them. Row ids link the steps: pads go in first, then
 * the padstacks that refer to them, then footprints and their pins.
 */
#pragma once

// The project files of the clone and import benchmarks: projects made from the template beside
// the program, a connection of the benchmark's own, the prepared inserts of pads, padstacks,
// layer rows, footprints and pins, and the import source of 1,000 footprints of 50 pins over 200
// shared padstacks and 300 pads.
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <cstdio>
#include <cstdlib>

namespace ImportFixture {

const int kImportFootprints = 1000;
const int kPinsPerFootprint = 50;
const int kPadstacks = 200;
// Must stay above kPadstacks: buildPadstacks gives each padstack a pad of its own and takes a
// remainder by the difference of the two.
const int kPads = 300;

[[noreturn]] inline void die(const QString &why)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(why));
    std::exit(1);
}

inline QString templatePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/ZemraDefault.zem");
}

inline QString freshProject(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    // QFile::copy does not overwrite, so a file left under this name has to go first.
    QFile::remove(path);
    if (!QFile::copy(templatePath(), path))
        die(QStringLiteral("cannot copy the template to %1").arg(path));
    // The copy takes over the template's permissions; if that is read-only, the inserts would fail
    // without this.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    return path;
}

// A connection of the benchmark's own (never the program's default connection).
class Db
{
public:
    // The name must not be in use by another connection, since addDatabase replaces one of the
    // same name.
    Db(const QString &path, const QString &name) : m_name(name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            die(db.lastError().text());
    }
    ~Db()
    {
        {
            // The inner block ends this handle before removeDatabase, which expects no handle or
            // query on the connection to be left. Queries from prepare() must therefore be
            // destroyed before the Db.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    QSqlQuery prepare(const QString &sql) const
    {
        QSqlQuery q(db());
        if (!q.prepare(sql))
            die(sql + QStringLiteral(": ") + q.lastError().text());
        return q;
    }
    // Binds by position, so the values must follow the order of the statement's question marks.
    // Binding anew replaces the last row's values, which lets one prepared query serve many rows.
    static void run(QSqlQuery &q, const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        if (!q.exec())
            die(q.lastQuery() + QStringLiteral(": ") + q.lastError().text());
    }
    int insert(QSqlQuery &q, const QVariantList &values) const
    {
        run(q, values);
        return q.lastInsertId().toInt();
    }

private:
    QString m_name;
};

inline const QString kPadColumns =
    QStringLiteral("pad_name, zem_unit_id, zempad_mnttype_id, zempad_shape_id, diameter, width, height, "
                   "cornerradiuschamfer, "
                   "corner_radius_percentage, cornerleftright, sidecount, thickness, spokecount, spokewidth, "
                   "spokeangle, offsetx, "
                   "offsety, drillchar, drillcharsize, tolerancep, tolerancen, plated, pasteexpansion, "
                   "maskexpansion, innerdia, "
                   "keepout_obstruct_type, pad_id_cloud, revision_number, is_downloaded, rev_no_cloud");

// The placeholders for n values: marks(3) gives "?, ?, ?".
inline QString marks(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// Each insert is parsed once and then run for many rows. Declare it after its Db, so that the
// queries go before the connection does.
struct Statements
{
    explicit Statements(const Db &d)
        : pad(d.prepare(
              QStringLiteral("INSERT INTO `01_pad_master` (%1) VALUES (%2)").arg(kPadColumns, marks(30)))),
          padstack(d.prepare(QStringLiteral("INSERT INTO `05_padstack_master` (pds_name, zempds_mnt_id, "
                                            "pds_reg_id_cloud, revision_number, is_downloaded, rev_no_cloud) "
                                            "VALUES (?, ?, ?, ?, ?, ?)"))),
          layer(d.prepare(
              QStringLiteral("INSERT INTO `06_padstack_detail` (pds_reg_id, zempds_layer_id, seq_id, "
                             "pad_id, revision_number) VALUES (?, ?, ?, ?, ?)"))),
          footprint(d.prepare(QStringLiteral(
              "INSERT INTO `14_fp_master` (fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, zem_unit_id, "
              "total_pins, source, fp_reg_id_cloud, revision_number, is_downloaded, rev_no_cloud) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))),
          pin(d.prepare(
              QStringLiteral("INSERT INTO `15_fp_detail` (fp_reg_id, pds_reg_id, st_id, point_x, point_y, "
                             "pinname, orientation, zemfp_mntside_id, revision_number) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")))
    {}
    QSqlQuery pad, padstack, layer, footprint, pin;
};

// The 30 values in the order of kPadColumns; a column added there needs a value here and a higher
// count in marks(30). Only the name and the diameter vary: pad 0 gets 0.5, pad 299 gets 3.49.
inline QVariantList padValues(const QString &name, int i)
{
    return {name, 3,   1,    16,   0.5 + i * 0.01, 1.0,  1.0,  0.0,  0.0, 0,   0, 0.0, 0, 0.0, 0,
            0.0,  0.0, "-1", -1.0, -1.0,           -1.0, "-1", 0.05, 0.1, 0.0, 0, 0,   1, 0,   0};
}

// Padstack p holds pad p on the top and bottom regular layers and pad 200 + p % 100 on the top
// solder layer: 200 padstacks over 300 pads.
inline QVector<int> buildPadstacks(const Db &d, Statements &s)
{
    QVector<int> padIds;
    for (int i = 0; i < kPads; ++i)
        padIds << d.insert(s.pad, padValues(QStringLiteral("PAD%1").arg(i), i));
    QVector<int> pdsIds;
    for (int p = 0; p < kPadstacks; ++p) {
        const int id = d.insert(s.padstack, {QStringLiteral("PS%1").arg(p), 1, 0, 1, 0, 0});
        Db::run(s.layer, {id, 1, 0, padIds[p], 1});
        Db::run(s.layer, {id, 4, 0, padIds[p], 1});
        // Padstacks 0 and 100 both take pad 200 here, so each of pads 200 to 299 serves two
        // padstacks.
        Db::run(s.layer, {id, 10, 0, padIds[kPadstacks + p % (kPads - kPadstacks)], 1});
        pdsIds << id;
    }
    return pdsIds;
}

// Pin 1 uses firstPds and the others otherPds. Pins lie in rows of 40, 1.27 apart: i = 45 is pin
// "46" at x = 6.35, y = 1.27.
inline int addFootprint(const Db &d, Statements &s, const QString &name, int pins, int firstPds, int otherPds)
{
    const int fp = d.insert(s.footprint, {name, 1, 0, 1.0, 3, pins, "bench", 0, 1, 0, 0});
    for (int i = 0; i < pins; ++i)
        Db::run(s.pin, {fp, i == 0 ? firstPds : otherPds, 1, (i % 40) * 1.27, (i / 40) * 1.27,
                        QString::number(i + 1), 0.0, 1, 1});
    return fp;
}

// The import source: kImportFootprints footprints "FP<n>" of kPinsPerFootprint pins over the
// shared padstacks; their names and ids in `names` and `ids`.
inline void buildImportSource(const QString &path, QStringList *names, QVector<int> *ids)
{
    Db d(path, QStringLiteral("build"));
    Statements s(d);
    // One transaction spans all 52,100 inserts; without it SQLite would commit each one
    // separately.
    d.db().transaction();
    const QVector<int> pds = buildPadstacks(d, s);
    for (int f = 0; f < kImportFootprints; ++f) {
        names->append(QStringLiteral("FP%1").arg(f));
        // Footprint 0 takes padstacks 0 and 1, footprint 99 takes 198 and 199, and footprint 100
        // starts over, so ten footprints share each pair.
        ids->append(addFootprint(d, s, names->last(), kPinsPerFootprint, pds[(2 * f) % kPadstacks],
                                 pds[(2 * f + 1) % kPadstacks]));
    }
    d.db().commit();
}

} // namespace ImportFixture
