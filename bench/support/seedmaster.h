#pragma once

// A master database filled with approved, active items by multi-row inserts: `footprints`
// footprints of `pinsPerFootprint` pins each, whose pins use the padstacks (five a footprint,
// three pad layers each), built from the pads. Names are "F001", "S01", "P001", ... .
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace Bench {

struct MasterSize
{
    int footprints = 200;
    int pinsPerFootprint = 50;
    int padstacks = 40;
    int pads = 60;
};

// Runs `sql` on `db`; false with the statement and the error in `*error`.
inline bool runOn(QSqlDatabase db, const QString &sql, QString *error)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    *error = QStringLiteral("%1\n%2").arg(sql.left(200), query.lastError().text());
    return false;
}

// Multi-row inserts of generated rows, a few hundred rows a statement.
inline bool insertRows(QSqlDatabase db, const QString &head, const QStringList &rows, QString *error)
{
    for (int i = 0; i < rows.size(); i += 500) {
        if (!runOn(db, head + rows.mid(i, 500).join(QLatin1String(", ")), error))
            return false;
    }
    return true;
}

// Seeds the master of `db` (its schema in place, its tables empty); false with `*error` set.
inline bool seedMaster(QSqlDatabase db, const MasterSize &size, QString *error)
{
    const int padstacksPerFootprint = 5;
    const int layersPerPadstack = 3;
    QStringList pads, padstacks, layers, footprints, pins;
    for (int i = 1; i <= size.pads; ++i)
        pads << QStringLiteral(
                    "('P%1', 3, 1, 2, %2, 1.0, 1.0, 0, 0, 0, 4, 0.035, 4, 0.2, 45, 0, 0, 'A', 0.3, "
                    "0.05, 0.05, 'Plated', 0, 0.1, 0.2, 1, 1, 3)")
                    .arg(i, 3, 10, QLatin1Char('0'))
                    .arg(0.1 * i);
    if (!insertRows(db,
                    QStringLiteral(
                        "INSERT INTO `01_pad_master`(pad_name, zem_unit_id, zempad_mnttype_id, "
                        "zempad_shape_id, diameter, width, height, cornerradiuschamfer, "
                        "corner_radius_percentage, cornerleftright, sidecount, thickness, spokecount, "
                        "spokewidth, spokeangle, offsetx, offsety, drillchar, drillcharsize, tolerancep, "
                        "tolerancen, plated, pasteexpansion, maskexpansion, innerdia, keepout_obstruct_type, "
                        "revision_number, usr_id) VALUES "),
                    pads, error))
        return false;
    for (int s = 1; s <= size.padstacks; ++s) {
        padstacks << QStringLiteral("('S%1', 2, 1, 3, 2, 1)").arg(s, 2, 10, QLatin1Char('0'));
        // Neighbouring padstacks share pads.
        for (int k = 0; k < layersPerPadstack; ++k)
            layers << QStringLiteral("(%1, %2, 1, %3)").arg(s).arg(k + 1).arg((s * 2 + k) % size.pads + 1);
    }
    if (!insertRows(
            db,
            QStringLiteral("INSERT INTO `05_padstack_master`(pds_name, zempds_mnt_id, revision_number, "
                           "user_id, pds_review_status, pds_active_status) VALUES "),
            padstacks, error) ||
        !insertRows(db,
                    QStringLiteral("INSERT INTO `06_padstack_detail`(pds_reg_id, zempds_layer_id, seq_id, "
                                   "pad_id) VALUES "),
                    layers, error))
        return false;
    for (int f = 1; f <= size.footprints; ++f) {
        footprints << QStringLiteral("('F%1', 1, 1, 1.0, 3, %2, 'bench', 1, 3, 2, 1)")
                          .arg(f, 3, 10, QLatin1Char('0'))
                          .arg(size.pinsPerFootprint);
        for (int j = 0; j < size.pinsPerFootprint; ++j) {
            const int pds = (f + (j % padstacksPerFootprint) * 8) % size.padstacks + 1;
            pins << QStringLiteral("(%1, %2, 1, %3, %4, '%5', 0, 1)")
                        .arg(f)
                        .arg(pds)
                        .arg(j * 0.5)
                        .arg(f * 0.1)
                        .arg(j + 1);
        }
    }
    // The statistics of a master in service. Taken right after a bulk load they are not there
    // yet, and the server plans the pin read of every footprint by scanning all padstacks.
    return insertRows(
               db,
               QStringLiteral("INSERT INTO `14_fp_master`(fp_name, zemfp_mnt_id, zemfp_pkg_id, "
                              "comp_height, zem_unit_id, total_pins, source, revision_number, user_id, "
                              "review_status, active_status) VALUES "),
               footprints, error) &&
           insertRows(
               db,
               QStringLiteral("INSERT INTO `15_fp_detail`(fp_reg_id, pds_reg_id, st_id, point_x, point_y, "
                              "pinname, orientation, zemfp_mntside_id) VALUES "),
               pins, error) &&
           runOn(db,
                 QStringLiteral("ANALYZE TABLE `01_pad_master`, `05_padstack_master`, `06_padstack_detail`, "
                                "`14_fp_master`, `15_fp_detail`"),
                 error);
}

} // namespace Bench
