/*
 * Plays uploads, reviews and downloads by writing their rows in plain SQL through the test helper,
 * without calling the master client. An upload inserts a header and its detail rows, then goes
 * straight to approval when the uploader is in the master group. A footprint approval may first
 * copy the revision to a newer one; a padstack approval copies the active footprints on the name's
 * other revisions and hands each copy to the footprint approval. The steps share the helper, which
 * must outlive this object, and a minute counter that dates each new revision.
 */
#include "previousprogram.h"

#include "mastertestdb.h"

#include <QDateTime>
#include <QDebug>

namespace TestSupport {

namespace {
// This and the next two functions supply identifiers, which SQL cannot take as bound values; they
// are put into the statement text with arg(), while names and ids go in as binds.
const char *table(bool footprint)
{
    return footprint ? "14_fp_master" : "05_padstack_master";
}
const char *idColumn(bool footprint)
{
    return footprint ? "fp_reg_id" : "pds_reg_id";
}
const char *nameColumn(bool footprint)
{
    return footprint ? "fp_name" : "pds_name";
}
} // namespace

bool PreviousProgram::inMasterGroup(int user)
{
    return m_master
               ->scalar(
                   QStringLiteral("SELECT COUNT(*) FROM usr_grp_mapping WHERE usr_id = ? AND usr_grp_id = 1"),
                   {user})
               .toInt() > 0;
}

// The counter moves on after use: the first call gives 2025-03-04 09:00:00 AM, the second 09:01:00
// AM. Copies made by approvals take a minute too. The clock is a 12-hour one, so the 241st call
// gives 01:00:00 PM, and sorting the text does not sort the times.
QString PreviousProgram::nextTime()
{
    return QDateTime(QDate(2025, 3, 4), QTime(9, 0))
        .addSecs(60 * m_minutes++)
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss AP"));
}

// Counts revisions in every state, so a rejected revision keeps its number: after 1, 2 and a
// rejected 3 comes 4. A name without rows gives 0 + 1 = 1.
int PreviousProgram::nextRevision(bool footprint, const QString &name)
{
    return m_master
               ->scalar(QStringLiteral("SELECT COALESCE(MAX(revision_number), 0) FROM `%1` WHERE %2 = ?")
                            .arg(QLatin1String(table(footprint)), QLatin1String(nameColumn(footprint))),
                        {name})
               .toInt() +
           1;
}

int PreviousProgram::insert(const QString &sql, const QVariantList &binds, bool footprint)
{
    if (!m_master->exec(sql, binds)) {
        qWarning() << "PreviousProgram:" << m_master->lastError();
        return -1;
    }
    // The new row's id is read back as the highest in the table, which holds while ids rise and no
    // other session inserts between the two statements.
    return m_master
        ->scalar(QStringLiteral("SELECT MAX(%1) FROM `%2`")
                     .arg(QLatin1String(idColumn(footprint)), QLatin1String(table(footprint))))
        .toInt();
}

// The pairs used here are 2, 1 for an approved revision and 3, 0 for a retired, rejected or
// carried one.
bool PreviousProgram::setState(bool footprint, int id, int review, int active)
{
    const bool ok = m_master->exec(
        footprint
            ? QStringLiteral(
                  "UPDATE `14_fp_master` SET review_status = ?, active_status = ? WHERE fp_reg_id = ?")
            : QStringLiteral("UPDATE `05_padstack_master` SET pds_review_status = ?, pds_active_status = ? "
                             "WHERE pds_reg_id = ?"),
        {review, active, id});
    if (!ok)
        qWarning() << "PreviousProgram:" << m_master->lastError();
    return ok;
}

// The column name is built from the id column, giving `fp_reg_id_local` or `pds_reg_id_local`.
// Approvals store a master id there and downloads a project id, so the later of the two overwrites
// the earlier.
bool PreviousProgram::note(bool footprint, int id, int local)
{
    const bool ok =
        m_master->exec(QStringLiteral("UPDATE `%1` SET %2_local = ? WHERE %2 = ?")
                           .arg(QLatin1String(table(footprint)), QLatin1String(idColumn(footprint))),
                       {local, id});
    if (!ok)
        qWarning() << "PreviousProgram:" << m_master->lastError();
    return ok;
}

// Gives 0 when there is no such revision, because an invalid QVariant converts to 0.
int PreviousProgram::footprintId(const QString &name, int revision)
{
    return m_master
        ->scalar(
            QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = ? AND revision_number = ?"),
            {name, revision})
        .toInt();
}

int PreviousProgram::padstackId(const QString &name, int revision)
{
    return m_master
        ->scalar(
            QStringLiteral(
                "SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = ? AND revision_number = ?"),
            {name, revision})
        .toInt();
}

int PreviousProgram::uploadPadstack(const QString &name, int user, int pad)
{
    const int id =
        insert(QStringLiteral("INSERT INTO `05_padstack_master` (pds_name, zempds_mnt_id, revision_number, "
                              "user_id, date_time) VALUES (?, 2, ?, ?, ?)"),
               {name, nextRevision(false, name), user, nextTime()}, false);
    if (id < 1 ||
        !m_master->exec(QStringLiteral("INSERT INTO `06_padstack_detail` (pds_reg_id, zempds_layer_id, "
                                       "seq_id, pad_id) VALUES (?, 1, 1, ?)"),
                        {id, pad}))
        return -1;
    // The detail row must exist by now, and the uploader acts as reviewer. The approval can also
    // create new revisions of footprints that stand on this padstack name.
    if (inMasterGroup(user))
        approvePadstack(id, user);
    return id;
}

int PreviousProgram::uploadFootprint(const QString &name, int user, const QList<Pin> &pins)
{
    const int id =
        insert(QStringLiteral("INSERT INTO `14_fp_master` (fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, "
                              "zem_unit_id, total_pins, source, revision_number, user_id, date_time) "
                              "VALUES (?, 1, 7, 1.25, 3, ?, 'Allegro', ?, ?, ?)"),
               {name, pins.size(), nextRevision(true, name), user, nextTime()}, true);
    if (id < 1)
        return -1;
    for (const Pin &pin : pins) {
        if (!m_master->exec(
                QStringLiteral("INSERT INTO `15_fp_detail` (fp_reg_id, pds_reg_id, st_id, point_x, "
                               "point_y, pinname, orientation, zemfp_mntside_id) VALUES (?, ?, 1, ?, "
                               "-1.5, ?, 90.0, 2)"),
                {id, pin.padstack, pin.x, pin.name}))
            return -1;
    }
    // Approval reads the pins, so it comes after they are all inserted. The id returned stays that
    // of the uploaded revision, even when the approval carried it to a copy because a pin stood on
    // a retired padstack revision.
    if (inMasterGroup(user))
        approveFootprint(id);
    return id;
}

int PreviousProgram::copyFootprint(int id, int user, const QHash<int, int> &moves)
{
    const QList<QVariantList> header =
        m_master->rows(QStringLiteral("SELECT fp_name FROM `14_fp_master` WHERE fp_reg_id = ?"), {id});
    if (header.isEmpty())
        return -1;
    const QString name = header.first().first().toString();
    // The database copies the header itself; only the revision number, user and time are replaced.
    // The binds follow the placeholders: those three first, then the source id.
    const int copy =
        insert(QStringLiteral("INSERT INTO `14_fp_master` (fp_name, zemfp_mnt_id, zemfp_pkg_id, "
                              "comp_height, zem_unit_id, total_pins, source, revision_number, user_id, "
                              "date_time) SELECT fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, "
                              "zem_unit_id, total_pins, source, ?, ?, ? FROM `14_fp_master` WHERE "
                              "fp_reg_id = ?"),
               {nextRevision(true, name), user, nextTime(), id}, true);
    if (copy < 1)
        return -1;
    for (const QVariantList &pin : m_master->rows(
             QStringLiteral(
                 "SELECT pds_reg_id, st_id, point_x, point_y, pinname, orientation, zemfp_mntside_id "
                 "FROM `15_fp_detail` WHERE fp_reg_id = ?"),
             {id})) {
        // A padstack missing from `moves` maps to itself. With moves {4: 9}, a pin on 4 goes to 9
        // and a pin on 5 stays on 5.
        const int padstack = moves.value(pin.at(0).toInt(), pin.at(0).toInt());
        if (!m_master->exec(
                QStringLiteral("INSERT INTO `15_fp_detail` (fp_reg_id, pds_reg_id, st_id, point_x, "
                               "point_y, pinname, orientation, zemfp_mntside_id) VALUES (?, ?, ?, ?, ?, ?, "
                               "?, ?)"),
                {copy, padstack, pin.at(1), pin.at(2), pin.at(3), pin.at(4), pin.at(5), pin.at(6)}))
            return -1;
    }
    return copy;
}

int PreviousProgram::approveFootprint(int id)
{
    const QList<QVariantList> row = m_master->rows(
        QStringLiteral("SELECT fp_name, revision_number, user_id FROM `14_fp_master` WHERE fp_reg_id = ?"),
        {id});
    if (row.isEmpty())
        return -1;
    const QString name = row.first().at(0).toString();
    const int revision = row.first().at(1).toInt();
    // 0 when the name has no active revision, so its age alone never causes a carry.
    const int active =
        m_master
            ->scalar(QStringLiteral(
                         "SELECT COALESCE(MAX(revision_number), 0) FROM `14_fp_master` WHERE fp_name = ? "
                         "AND active_status = 1"),
                     {name})
            .toInt();
    // Pins on a padstack revision retired for a newer active one go onto that one.
    QHash<int, int> moves;
    for (const QVariantList &m : m_master->rows(
             QStringLiteral(
                 "SELECT DISTINCT d.pds_reg_id, (SELECT a.pds_reg_id FROM `05_padstack_master` a WHERE "
                 "a.pds_name = p.pds_name AND a.pds_review_status = 2 AND a.pds_active_status = 1 ORDER BY "
                 "a.revision_number DESC LIMIT 1) FROM `15_fp_detail` d JOIN `05_padstack_master` p ON "
                 "p.pds_reg_id = d.pds_reg_id WHERE d.fp_reg_id = ? AND p.pds_review_status = 3"),
             {id})) {
        // NULL means that no approved, active revision of that padstack name exists. The pin then
        // stays where it is, and the last update below makes its padstack revision active again.
        if (!m.at(1).isNull())
            moves.insert(m.at(0).toInt(), m.at(1).toInt());
    }
    int approved = id;
    // With revision 3 active, approving pending revision 2 makes revision 4 for the same uploader,
    // and revision 2 is set aside with a note of the copy's id. Approving revision 4 over an
    // active 3, with no pins to move, changes the row in place.
    if (active > revision || !moves.isEmpty()) {
        approved = copyFootprint(id, row.first().at(2).toInt(), moves);
        if (approved < 1 || !note(true, id, approved) || !setState(true, id, 3, 0))
            return -1;
    }
    // The short-circuit chain stops at the first failure. Excluding `approved` while retiring the
    // rest leaves the name with one active revision; the last statement then activates each
    // padstack revision its pins use.
    if (!m_master->exec(
            QStringLiteral("UPDATE `14_fp_master` SET review_status = 3, active_status = 0 WHERE fp_name = ? "
                           "AND active_status = 1 AND fp_reg_id <> ?"),
            {name, approved}) ||
        !setState(true, approved, 2, 1) ||
        !m_master->exec(
            QStringLiteral("UPDATE `05_padstack_master` SET pds_review_status = 2, pds_active_status = 1 "
                           "WHERE pds_reg_id IN (SELECT pds_reg_id FROM `15_fp_detail` WHERE fp_reg_id = ?)"),
            {approved})) {
        qWarning() << "PreviousProgram:" << m_master->lastError();
        return -1;
    }
    return approved;
}

void PreviousProgram::rejectFootprint(int id)
{
    // The footprint's own state goes first, then its padstacks. A pending padstack shared with
    // another footprint in state 1 or 2 stays pending; if the other footprint is in state 3, the
    // padstack goes to state 3 as well.
    if (!setState(true, id, 3, 0) ||
        !m_master->exec(
            QStringLiteral("UPDATE `05_padstack_master` SET pds_review_status = 3, pds_active_status = 0 "
                           "WHERE pds_review_status = 1 AND pds_reg_id IN (SELECT pds_reg_id FROM "
                           "`15_fp_detail` WHERE fp_reg_id = ?) AND NOT EXISTS (SELECT 1 FROM "
                           "`15_fp_detail` o JOIN `14_fp_master` f ON f.fp_reg_id = o.fp_reg_id WHERE "
                           "o.pds_reg_id = `05_padstack_master`.pds_reg_id AND f.fp_reg_id <> ? AND "
                           "f.review_status <> 3)"),
            {id, id}))
        qWarning() << "PreviousProgram:" << m_master->lastError();
}

QList<int> PreviousProgram::approvePadstack(int id, int reviewer)
{
    QList<int> made;
    const QString name =
        m_master
            ->scalar(QStringLiteral("SELECT pds_name FROM `05_padstack_master` WHERE pds_reg_id = ?"), {id})
            .toString();
    // The active revision the review showed goes, the approved one comes.
    const int shown =
        m_master
            ->scalar(QStringLiteral("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = ? AND "
                                    "pds_active_status = 1 ORDER BY revision_number DESC LIMIT 1"),
                     {name})
            .toInt();
    // `shown` is 0 when no revision of the name is active, and equals `id` when this one already
    // is; neither case has anything to retire.
    if ((shown > 0 && shown != id && !setState(false, shown, 3, 0)) || !setState(false, id, 2, 1))
        return made;
    // The active footprints on another revision of the name follow, as new revisions.
    QHash<int, int> moves;
    // Maps every other revision of the name to the approved one: with ids 4, 6 and 9, approving 9
    // gives {4: 9, 6: 9}. Pins on other padstack names are not in the map and stay put.
    for (const QVariantList &r : m_master->rows(
             QStringLiteral(
                 "SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = ? AND pds_reg_id <> ?"),
             {name, id}))
        moves.insert(r.at(0).toInt(), id);
    // The list is complete before the first copy is inserted, so the loop does not pick up its own
    // copies.
    for (const QVariantList &f : m_master->rows(
             QStringLiteral(
                 "SELECT DISTINCT f.fp_reg_id FROM `14_fp_master` f JOIN `15_fp_detail` d ON d.fp_reg_id = "
                 "f.fp_reg_id JOIN `05_padstack_master` p ON p.pds_reg_id = d.pds_reg_id WHERE p.pds_name = "
                 "? AND f.active_status = 1 AND d.pds_reg_id <> ? ORDER BY f.fp_reg_id"),
             {name, id})) {
        const int copy = copyFootprint(f.at(0).toInt(), reviewer, moves);
        if (copy < 1 || !note(true, f.at(0).toInt(), copy))
            return made;
        made << copy;
    }
    // Each approval retires the footprint its copy was made from, since both have the same name
    // and only one stays active.
    for (int copy : qAsConst(made))
        approveFootprint(copy);
    // Has to follow the approvals: until they retire the old footprints, those would still count
    // as active users of the older padstack revisions. It catches active revisions beyond the
    // single one retired at the start, and spares any that an active footprint still uses.
    if (!m_master->exec(
            QStringLiteral("UPDATE `05_padstack_master` SET pds_review_status = 3, pds_active_status = 0 "
                           "WHERE pds_name = ? AND pds_active_status = 1 AND pds_reg_id <> ? AND NOT EXISTS "
                           "(SELECT 1 FROM `15_fp_detail` d JOIN `14_fp_master` f ON f.fp_reg_id = "
                           "d.fp_reg_id WHERE d.pds_reg_id = `05_padstack_master`.pds_reg_id AND "
                           "f.active_status = 1)"),
            {name, id}))
        qWarning() << "PreviousProgram:" << m_master->lastError();
    return made;
}

void PreviousProgram::download(bool footprint, int id, int localId)
{
    note(footprint, id, localId);
    if (!footprint)
        return;
    // Each distinct padstack gets the next id in master id order: with `localId` 10 and pins on
    // padstacks 4, 4 and 7, the footprint notes 10, padstack 4 notes 11 and padstack 7 notes 12.
    for (const QVariantList &p : m_master->rows(
             QStringLiteral("SELECT DISTINCT pds_reg_id FROM `15_fp_detail` WHERE fp_reg_id = ? ORDER BY 1"),
             {id}))
        note(false, p.at(0).toInt(), ++localId);
}

} // namespace TestSupport
