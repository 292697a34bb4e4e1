/*
 * Fills and reads the master library's tables for tests, through the connection of a MasterTestDb
 * that must outlive this object. Pads, padstacks and footprints are inserted first and give back
 * ids; layer() and pin() then link those ids into detail rows. The reading methods turn rows into
 * short strings or lists of strings, so that a test can compare a whole state with one literal. No
 * method checks the rules of the library, so a test can also arrange states that a normal review
 * would not leave.
 */
#include "masteritems.h"

#include "mastertestdb.h"

#include <QDebug>
#include <QStringList>

namespace TestSupport {

// The binds follow the order of the columns and not that of the parameters: the corner value comes
// before the revision. Width and height differ, and the two offsets have opposite signs, so a
// reader that mixes up such columns gives visibly wrong values.
int MasterItems::pad(const QString &name, double diameter, int revision, double cornerLeftRight)
{
    return insert(
        QStringLiteral("INSERT INTO `01_pad_master`(pad_name, zem_unit_id, zempad_mnttype_id, "
                       "zempad_shape_id, diameter, width, height, cornerradiuschamfer, "
                       "corner_radius_percentage, cornerleftright, sidecount, thickness, spokecount, "
                       "spokewidth, spokeangle, offsetx, offsety, drillchar, drillcharsize, tolerancep, "
                       "tolerancen, plated, pasteexpansion, maskexpansion, innerdia, "
                       "keepout_obstruct_type, revision_number, usr_id) VALUES(?, 3, 1, 2, ?, 1.0, 2.0, "
                       "0.1, 25.0, ?, 4, 0.035, 4, 0.2, 45, 0.01, -0.02, 'A', 0.3, 0.05, 0.04, "
                       "'Plated', 0.0, 0.1, 0.25, 1, ?, 3)"),
        {name, diameter, cornerLeftRight, revision},
        QStringLiteral("SELECT MAX(pad_id) FROM `01_pad_master`"));
}

// Other revisions of the name are left as they are. A test that adds a newer active revision has
// to pass active 0 for the older one, or change it with setPadstackState().
int MasterItems::padstack(const QString &name, int revision, int review, int active)
{
    return insert(QStringLiteral("INSERT INTO `05_padstack_master`(pds_name, zempds_mnt_id, revision_number, "
                                 "pds_review_status, pds_active_status, user_id) VALUES(?, 2, ?, ?, ?, 3)"),
                  {name, revision, review, active},
                  QStringLiteral("SELECT MAX(pds_reg_id) FROM `05_padstack_master`"));
}

// totalPins is only stored in the row; the pins themselves are added with pin(), and nothing here
// compares the two numbers. It is bound second, ahead of the revision, because of the column
// order.
int MasterItems::footprint(const QString &name, int revision, int review, int active, int totalPins)
{
    return insert(QStringLiteral("INSERT INTO `14_fp_master`(fp_name, zemfp_mnt_id, zemfp_pkg_id, "
                                 "comp_height, zem_unit_id, total_pins, source, revision_number, "
                                 "review_status, active_status, user_id) VALUES(?, 1, 7, 1.25, 3, ?, "
                                 "'Allegro', ?, ?, ?, 3)"),
                  {name, totalPins, revision, review, active},
                  QStringLiteral("SELECT MAX(fp_reg_id) FROM `14_fp_master`"));
}

// Both ids come from earlier inserts. Unlike those, a failure here gives no warning, just false,
// so the caller should check the result.
bool MasterItems::layer(int pds, int layerId, int seq, int pad)
{
    return m_master->exec(QStringLiteral("INSERT INTO `06_padstack_detail`(pds_reg_id, zempds_layer_id, "
                                         "seq_id, pad_id) VALUES(?, ?, ?, ?)"),
                          {pds, layerId, seq, pad});
}

// The name is bound after x because point_x precedes pinname among the columns.
bool MasterItems::pin(int fp, int pds, const QString &name, double x)
{
    return m_master->exec(QStringLiteral("INSERT INTO `15_fp_detail`(fp_reg_id, pds_reg_id, st_id, point_x, "
                                         "point_y, pinname, orientation, zemfp_mntside_id) VALUES(?, ?, 5, "
                                         "?, -1.5, ?, 90.0, 2)"),
                          {fp, pds, x, name});
}

// True means that the statement ran, not that a row changed: a name or revision that does not
// exist also gives true.
bool MasterItems::setFootprintState(const QString &name, int revision, int review, int active)
{
    return m_master->exec(QStringLiteral("UPDATE `14_fp_master` SET review_status = ?, active_status = ? "
                                         "WHERE fp_name = ? AND revision_number = ?"),
                          {review, active, name, revision});
}

// The binds start with the new values and end with the key, as the places in the statement do,
// which is the reverse of the parameter order.
bool MasterItems::setPadstackState(const QString &name, int revision, int review, int active)
{
    return m_master->exec(QStringLiteral("UPDATE `05_padstack_master` SET pds_review_status = ?, "
                                         "pds_active_status = ? WHERE pds_name = ? AND revision_number = ?"),
                          {review, active, name, revision});
}

QString MasterItems::footprintStates(const QString &name)
{
    return states(QStringLiteral("SELECT review_status, active_status FROM `14_fp_master` WHERE fp_name = ? "
                                 "ORDER BY revision_number"),
                  name);
}

QString MasterItems::padstackStates(const QString &name)
{
    return states(QStringLiteral("SELECT pds_review_status, pds_active_status FROM `05_padstack_master` "
                                 "WHERE pds_name = ? ORDER BY revision_number"),
                  name);
}

// Two revisions, the first approved but inactive and the second approved and active, give
// "2/0,2/1". A name without revisions gives an empty string, and so does a failed query.
QString MasterItems::states(const QString &sql, const QString &name)
{
    QStringList out;
    for (const QVariantList &row : m_master->rows(sql, {name}))
        out << QStringLiteral("%1/%2").arg(row.at(0).toInt()).arg(row.at(1).toInt());
    return out.join(QLatin1Char(','));
}

// Table and column names cannot be bound as values, so they are put into the text and must come
// from the test's own constants; only the id is bound. A missing row and a NULL both come back as
// 0.
int MasterItems::localId(const char *table, const char *column, const char *idColumn, int id)
{
    return m_master
        ->scalar(QStringLiteral("SELECT %1 FROM `%2` WHERE %3 = ?")
                     .arg(QLatin1String(column), QLatin1String(table), QLatin1String(idColumn)),
                 {id})
        .toInt();
}

int MasterItems::insert(const QString &sql, const QVariantList &binds, const QString &idSql)
{
    if (!m_master->exec(sql, binds)) {
        qWarning() << "MasterItems:" << m_master->lastError();
        return -1;
    }
    // Reads the highest id as that of the new row. This holds because ids grow with each insert
    // and the database belongs to this test process alone, so nobody else inserts in between.
    return m_master->scalar(idSql).toInt();
}

// DISTINCT folds pins that share a padstack revision: three pins on revision 2 of PS1 give the
// single entry "PS1 2". Sorting is done by the database on the numeric revision, so 2 comes before
// 10.
QStringList MasterItems::pinPadstacks(const QString &footprint, int revision)
{
    QStringList out;
    for (const QVariantList &r : m_master->rows(
             QStringLiteral(
                 "SELECT DISTINCT s.pds_name, s.revision_number FROM `15_fp_detail` d JOIN `14_fp_master` f "
                 "ON f.fp_reg_id = d.fp_reg_id JOIN `05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id "
                 "WHERE f.fp_name = ? AND f.revision_number = ? ORDER BY 1, 2"),
             {footprint, revision}))
        out << QStringLiteral("%1 %2").arg(r.at(0).toString()).arg(r.at(1).toInt());
    return out;
}

QStringList MasterItems::footprintFates(const QString &name)
{
    return fates("footprint", "14_fp_master", "fp_reg_id", "fp_name", name);
}

QStringList MasterItems::padstackFates(const QString &name)
{
    return fates("padstack", "05_padstack_master", "pds_reg_id", "pds_name", name);
}

// The plain join drops revisions that have no fate, while the left join keeps those without a
// successor and reports 0 for them. The successor is looked up in the same table as the revision,
// so its id becomes a revision number: a successor that is revision 3 ends the entry with "|3".
QStringList MasterItems::fates(const char *kind, const char *table, const char *idColumn,
                               const char *nameColumn, const QString &name)
{
    QStringList out;
    for (const QVariantList &r : m_master->rows(
             QStringLiteral(
                 "SELECT r.revision_number, f.fate, COALESCE(s.revision_number, 0) FROM `%2` r JOIN "
                 "`16_revision_fate` f ON f.item_kind = '%1' AND f.revision_id = r.%3 LEFT JOIN "
                 "`%2` s ON s.%3 = f.successor_id WHERE r.%4 = ? ORDER BY r.revision_number")
                 .arg(QLatin1String(kind), QLatin1String(table), QLatin1String(idColumn),
                      QLatin1String(nameColumn)),
             {name}))
        out << QStringLiteral("%1|%2|%3").arg(r.at(0).toInt()).arg(r.at(1).toString()).arg(r.at(2).toInt());
    return out;
}

// Meant to be taken before and after a step and compared. The fixed sort orders make two snapshots
// of the same data equal, element by element.
QStringList MasterItems::libraryState()
{
    QStringList state;
    for (const QVariantList &r : m_master->rows(QStringLiteral(
             "SELECT 'pds', pds_reg_id, pds_name, revision_number, pds_review_status, pds_active_status FROM "
             "`05_padstack_master` UNION ALL SELECT 'fp', fp_reg_id, fp_name, revision_number, "
             "review_status, "
             "active_status FROM `14_fp_master` ORDER BY 1, 2"))) {
        QStringList fields;
        for (const QVariant &v : r)
            fields << v.toString();
        state << fields.join(QLatin1Char(':'));
    }
    // For these tables only the number of rows is recorded, so a changed value in an existing row
    // does not show in the snapshot.
    for (const char *table : {"01_pad_master", "06_padstack_detail", "15_fp_detail"})
        state << QStringLiteral("%1:%2")
                     .arg(QLatin1String(table))
                     .arg(m_master
                              ->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(QLatin1String(table)))
                              .toInt());
    // rows() returns an empty list when the query fails, which is how a master without this table
    // simply adds no entries.
    for (const QVariantList &r : m_master->rows(QStringLiteral(
             "SELECT item_kind, revision_id, fate, successor_id FROM `16_revision_fate` ORDER BY 1, 2"))) {
        QStringList fields{QStringLiteral("fate")};
        for (const QVariant &v : r)
            fields << v.toString();
        state << fields.join(QLatin1Char(':'));
    }
    return state;
}

} // namespace TestSupport
