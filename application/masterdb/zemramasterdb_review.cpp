// Review of uploaded revisions: approve or reject a footprint or padstack revision, retire the
// previous active revision, and the immediate approval of a master user's own upload.
//
// Each slot is one step that changes the master all together or not at all (MasterWork): the
// approval of a padstack in a padstack-only review takes the new footprint revisions it makes,
// and their approval, into the same transaction. The transaction holds the master's writer lock
// from its start (DefaultConnection::beginMasterTransaction), so a second reviewer's step waits
// for it and then reads its outcome; a step the server ends on a conflict all the same is run
// again from its start (retryOnConflict).
//
// An approval never turns the library back: a pending revision made on an older line than the
// name's active one is carried onto the current line and approved there (footprintOnCurrentLine,
// padstackOnCurrentLine).
//
// A revision whose rows are still arriving (review state 0, kArrivingState) is passed over by
// every statement here: it is neither approved nor rejected, whatever name and revision are given.
//
// A revision leaves the review's way (review state 3) in one place, leaveReview, which records in
// the same transaction what became of it (Fate): rejected by a reviewer, replaced by the revision
// that became active in its place, or carried onto the current line as a new revision. The rules
// below read that record, never the state alone. A revision in state 3 without a record left
// review by the step of a program that does not keep it (an earlier version, on the same master):
// nothing is read into that, neither a rejection nor an approval.
//
// A reviewer's decision applies only to a revision that still waits for review, as read inside
// the decision's own transaction (decisionApplies): a decision that comes after another
// reviewer's on the same revision changes nothing and is refused with what became of it, and a
// decision on a revision that left review without a record is refused with just that. The same
// decision sent again by the reviewer whose decision the record names (a retry whose answer was
// lost) is done already. A footprint revision standing on a padstack revision that a reviewer is
// recorded to have rejected is not approved either, whatever came after: its pins would land on
// pads nobody uploaded with it.

#include "masterdb/zemramasterdb.h"

#include "masterdb/zemramasterdb_p.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"

#include <QDebug>
#include <QPair>
#include <QSqlError>
#include <QSqlQuery>

using namespace MasterDb;

const char *const MasterDb::kFateTable = "16_revision_fate";

const char *MasterDb::fateText(Fate fate)
{
    switch (fate) {
    case Fate::Rejected:
        return "rejected";
    case Fate::Replaced:
        return "replaced";
    case Fate::Carried:
        return "carried";
    }
    return "rejected";
}

QString MasterDb::missingFateRecord(const QSqlError &error)
{
    // ER_NO_SUCH_TABLE naming the record; ER_BAD_FIELD_ERROR naming the column a record made
    // before it lacks.
    if (error.nativeErrorCode() == QLatin1String("1146") &&
        error.databaseText().contains(QLatin1String(kFateTable)))
        return QStringLiteral(
                   "The master database has no record of what became of each revision (its "
                   "table `%1` is missing): its administrator must run db/master_upgrade.sql on it.")
            .arg(QLatin1String(kFateTable));
    if (error.nativeErrorCode() == QLatin1String("1054") &&
        error.databaseText().contains(QLatin1String("successor_made")))
        return QStringLiteral("The master database's record of what became of each revision (its table "
                              "`%1`) is older than this program: its administrator must run "
                              "db/master_upgrade.sql on it.")
            .arg(QLatin1String(kFateTable));
    return QString();
}

const QString MasterDb::kRejectedPadstackOfFootprint = QStringLiteral(
    "FROM `15_fp_detail` AS rejected_pin INNER JOIN `05_padstack_master` AS rejected ON "
    "rejected.pds_reg_id = rejected_pin.pds_reg_id INNER JOIN `16_revision_fate` AS rejected_fate ON "
    "rejected_fate.item_kind = 'padstack' AND rejected_fate.revision_id = rejected.pds_reg_id WHERE "
    "rejected_pin.fp_reg_id = %1 AND rejected.pds_review_status = 3 AND rejected_fate.fate = 'rejected' "
    "ORDER BY rejected.pds_name, rejected.revision_number LIMIT 1");

QString MasterDb::rejectedPadstackWords(const QString &footprint, int footprintRevision,
                                        const QString &padstack, int padstackRevision)
{
    const QString stands =
        footprint.isEmpty() ? QStringLiteral("Stands")
                            : QStringLiteral("%1 revision %2 stands").arg(footprint).arg(footprintRevision);
    return QStringLiteral("%1 on %2 revision %3, which was rejected: it cannot be approved.")
        .arg(stands, padstack)
        .arg(padstackRevision);
}

namespace {

const QString kApprove = QStringLiteral("&APPROVE");
const QString kReject = QStringLiteral("&REJECT");

// Runs one review UPDATE with the name and revision bound. The safe-update switch goes first
// as a statement of its own (the server refuses several statements in one prepared text). It is
// a setting of the session: set once in a call on a master connection, it holds for the rest of
// that call's updates there (between calls others may have set it again).
bool runStateUpdate(const QString &sql, const QVariantList &binds, const char *errorPrefix)
{
    static QPair<quint64, quint64> switchedOff; // (connection, call) where the switch was set
    const QPair<quint64, quint64> here(DefaultConnection::connectionId(), DefaultConnection::callNumber());
    if (here.first == 0 || here.second == 0 || here != switchedOff) {
        QSqlQuery safeUpdates(DefaultConnection::handle());
        if (!safeUpdates.exec(QStringLiteral("SET SQL_SAFE_UPDATES = 0"))) {
            qDebug() << errorPrefix << safeUpdates.lastError().text();
            return false;
        }
        switchedOff = here;
    }
    QSqlQuery update(DefaultConnection::handle());
    return run(update, sql, binds, errorPrefix);
}
bool runStateUpdate(const QString &sql, const QString &name, int version, const char *errorPrefix)
{
    return runStateUpdate(sql, {nameValue(name), version}, errorPrefix);
}

// The id of the revision `version` of a name (the last row read), 0 when there is none, -1
// when the query fails.
int revisionId(const QString &sql, const QString &name, int version, const char *errorPrefix)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!run(query, sql, {nameValue(name), version}, errorPrefix))
        return -1;
    int id = 0;
    while (query.next())
        id = query.value(0).toInt();
    return id;
}

// The columns of a table whose revisions are reviewed, and the item kind its rows have in the
// record of what became of them.
struct Reviewed
{
    const char *table, *idColumn, *nameColumn, *stateColumn, *activeColumn, *kind;
};
const Reviewed kFootprints{"14_fp_master",  "fp_reg_id",     "fp_name",
                           "review_status", "active_status", "footprint"};
const Reviewed kPadstacks{"05_padstack_master", "pds_reg_id",        "pds_name",
                          "pds_review_status",  "pds_active_status", "padstack"};

// Takes revision `version` of a name out of the review's way (review state 3, not active) and
// records what became of it, `fate`, with the revision `successorId` that replaced or carries it
// (0 for a rejection; a carried one's is made of it), in the step's transaction. Only a revision
// in a state the fate comes from moves: a pending one is carried, an approved one replaced, a
// pending or approved one rejected; one already out of the way keeps its record, as one still
// arriving is passed over. False (logged, the reason noted) when a statement fails.
bool leaveReview(const Reviewed &t, const QString &name, int version, Fate fate, int successorId)
{
    const QLatin1String from(fate == Fate::Carried ? "= 1" : fate == Fate::Replaced ? "= 2" : "IN (1, 2)");
    const int made = fate == Fate::Carried ? 1 : 0;
    const QString when = ZemraMasterDB::uploadTimeText(MasterDb::now());
    QSqlQuery record(DefaultConnection::handle());
    if (!run(record,
             QStringLiteral(
                 "INSERT INTO `%1` (item_kind, revision_id, fate, successor_id, successor_made, usr_id, "
                 "date_time) SELECT '%2', %3, '%4', ?, ?, ?, ? FROM `%5` WHERE %6 = ? AND revision_number = "
                 "? AND %7 %8 ON DUPLICATE KEY UPDATE fate = '%4', successor_id = ?, successor_made = ?, "
                 "usr_id = ?, date_time = ?")
                 .arg(QLatin1String(kFateTable), QLatin1String(t.kind), QLatin1String(t.idColumn),
                      QLatin1String(fateText(fate)), QLatin1String(t.table), QLatin1String(t.nameColumn),
                      QLatin1String(t.stateColumn), from),
             {successorId, made, g_userId, when, nameValue(name), version, successorId, made, g_userId, when},
             "leaveReview Insert Query Error: "))
        return false;
    if (!runStateUpdate(
            QStringLiteral("UPDATE `%1` SET %2 = 3, %3 = 0 WHERE %4 = ? AND revision_number = ? AND "
                           "%2 %5")
                .arg(QLatin1String(t.table), QLatin1String(t.stateColumn), QLatin1String(t.activeColumn),
                     QLatin1String(t.nameColumn), from),
            name, version, "leaveReview Query Error: "))
        return false;
    qDebug().noquote() << QStringLiteral("%1 %2 revision %3: %4")
                              .arg(QLatin1String(t.kind), name)
                              .arg(version)
                              .arg(QLatin1String(fateText(fate)))
                       << successorId;
    return true;
}

enum class Applies
{
    Yes,       // the revision waits for review
    AlreadySo, // it stands as the decision would leave it: nothing to do
    No,        // it was decided otherwise, or it is not there (the reason noted); or the read failed
};

// The reviewer recorded to have approved revision `id` (a row of `t`): the one whose approval
// replaced or carried revisions into it. 0 when the master does not record it (the name's first
// approved revision, a revision approved by a program that keeps no record) or names several;
// -1 when the read fails.
int recordedApprover(const Reviewed &t, int id)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!run(query,
             QStringLiteral("SELECT COUNT(DISTINCT usr_id), MIN(usr_id) FROM `%1` WHERE item_kind = '%2' AND "
                            "successor_id = ? AND fate IN ('%3', '%4')")
                 .arg(QLatin1String(kFateTable), QLatin1String(t.kind),
                      QLatin1String(fateText(Fate::Replaced)), QLatin1String(fateText(Fate::Carried))),
             {id}, "update_Review_Status Select Query Error: "))
        return -1;
    return query.next() && query.value(0).toInt() == 1 ? query.value(1).toInt() : 0;
}

// Whether a reviewer's decision (`approve` or reject) on revision `version` of a name applies: it
// does while the revision waits for review. Read inside the decision's transaction, with its rows
// locked, so no other decision comes between this read and the decision's writes. A revision
// decided on meanwhile is refused with what became of it, as the master records it ("FP revision
// 2 was approved by another reviewer meanwhile, as revision 4."; "FP revision 2 has left review
// meanwhile; the master holds no record of how."). One that stands as the decision would leave
// it (approved and active, or carried onto the current line, for an approval; rejected for a
// rejection) is refused the same way when the record names another reviewer for it ("FP revision
// 2 was rejected by another reviewer already."); when it names this reviewer, or nobody, the
// decision is done already (a retry of one whose answer was lost).
Applies decisionApplies(const Reviewed &t, const QString &name, int version, bool approve)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!run(query,
             QStringLiteral(
                 "SELECT COUNT(*), MIN(decided.%3), MAX(decided.%4), MIN(fate.fate), "
                 "MIN(successor.revision_number), MIN(fate.usr_id), MIN(decided.%5) FROM `%1` AS decided "
                 "LEFT JOIN `%6` AS fate ON fate.item_kind = '%7' AND fate.revision_id = decided.%5 LEFT "
                 "JOIN `%1` AS successor ON successor.%5 = fate.successor_id WHERE decided.%2 = ? AND "
                 "decided.revision_number = ? AND decided.%3 <> 0 FOR UPDATE")
                 .arg(QLatin1String(t.table), QLatin1String(t.nameColumn), QLatin1String(t.stateColumn),
                      QLatin1String(t.activeColumn), QLatin1String(t.idColumn), QLatin1String(kFateTable),
                      QLatin1String(t.kind)),
             {nameValue(name), version}, "update_Review_Status Select Query Error: "))
        return Applies::No;
    if (!query.next() || query.value(0).toInt() == 0) {
        qDebug() << "update_Review_Status: no revision" << version << "of" << name;
        DefaultConnection::noteFailure(
            QStringLiteral("%1 has no revision %2 waiting for review.").arg(name).arg(version));
        return Applies::No;
    }
    const int state = query.value(1).toInt();
    if (state == 1)
        return Applies::Yes;
    const QString revision = QStringLiteral("%1 revision %2").arg(name).arg(version);
    const QString fate = state == 3 ? query.value(3).toString() : QString();
    if (state == 3 && fate.isEmpty()) {
        qDebug() << "update_Review_Status:" << name << "revision" << version
                 << "left review without a record of how.";
        DefaultConnection::noteFailure(
            revision + QStringLiteral(" has left review meanwhile; the master holds no record of how."));
        return Applies::No;
    }
    const bool rejected = fate == QLatin1String(fateText(Fate::Rejected));
    const bool carried = fate == QLatin1String(fateText(Fate::Carried));
    const bool approvedNow = state == 2 && query.value(2).toInt() == 1;
    const int successor = query.value(4).toInt();
    if (approve ? approvedNow || carried : rejected) {
        // Who the master records for the decision: the fate's reviewer, or for a revision approved
        // and active, the reviewer whose approval replaced the revisions before it.
        const int decidedBy =
            approvedNow ? recordedApprover(t, query.value(6).toInt()) : query.value(5).toInt();
        if (decidedBy < 0)
            return Applies::No;
        if (decidedBy == 0 || decidedBy == g_userId) {
            qDebug() << "update_Review_Status:" << name << "revision" << version << "is"
                     << (rejected ? "rejected" : "approved") << "already, by" << decidedBy;
            return Applies::AlreadySo;
        }
        qDebug() << "update_Review_Status:" << name << "revision" << version << "was"
                 << (rejected ? "rejected" : "approved") << "by reviewer" << decidedBy;
        if (carried)
            DefaultConnection::noteFailure(
                revision + QStringLiteral(" was approved by another reviewer meanwhile, as revision %1.")
                               .arg(successor));
        else
            DefaultConnection::noteFailure(
                revision + QStringLiteral(" was %1 by another reviewer already.")
                               .arg(rejected ? QStringLiteral("rejected") : QStringLiteral("approved")));
        return Applies::No;
    }
    qDebug() << "update_Review_Status:" << name << "revision" << version << "was decided meanwhile, state"
             << state << fate;
    const QString late =
        revision + QStringLiteral(" was %1 by another reviewer meanwhile")
                       .arg(rejected ? QStringLiteral("rejected") : QStringLiteral("approved"));
    if (carried && successor > 0)
        DefaultConnection::noteFailure(late + QStringLiteral(", as revision %1.").arg(successor));
    else if (fate == QLatin1String(fateText(Fate::Replaced)))
        DefaultConnection::noteFailure(
            late + (successor > 0 ? QStringLiteral("; revision %1 has replaced it since.").arg(successor)
                                  : QStringLiteral("; a newer revision has replaced it since.")));
    else
        DefaultConnection::noteFailure(late + QLatin1Char('.'));
    return Applies::No;
}

// False, with the reason noted, when a pin of footprint revision `version` stands on a padstack
// revision that was rejected (kRejectedPadstackOfFootprint), or when the read fails.
bool standsOnApprovablePadstacks(const QString &fpName, int version)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!run(query,
             QStringLiteral("SELECT rejected.pds_name, rejected.revision_number ") +
                 kRejectedPadstackOfFootprint.arg(
                     QStringLiteral("(SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = ? AND "
                                    "revision_number = ? AND review_status <> 0 LIMIT 1)")),
             {nameValue(fpName), version}, "update_Review_Status_Fp Select Query Error: "))
        return false;
    if (!query.next())
        return true;
    const QString reason =
        rejectedPadstackWords(fpName, version, query.value(0).toString(), query.value(1).toInt());
    qDebug() << "update_Review_Status_Fp:" << reason;
    DefaultConnection::noteFailure(reason);
    return false;
}

// The steps below run on an open master connection, inside the step's master transaction: the
// slot that calls them makes sure of both.
int approvePadstack(ZemraMasterDB *self, const QString &pdsName, int approvedVersion, bool footprintPath)
{
    // The revision must exist before anything changes: approving a missing revision must not
    // retire the active one.
    const int newId = revisionId(
        QStringLiteral(
            "SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = ? AND revision_number = ? AND "
            "pds_review_status <> 0"),
        pdsName, approvedVersion, "approve_Reviewed_Padstack Select Query Error: ");
    if (newId < 0)
        return -1;
    if (newId == 0) {
        qDebug() << "approve_Reviewed_Padstack: no padstack" << pdsName << "revision" << approvedVersion;
        return -1;
    }

    if (!runStateUpdate(QStringLiteral("UPDATE `05_padstack_master` SET pds_review_status = 2, "
                                       "pds_active_status = 1 WHERE pds_name = ? AND revision_number = ? AND "
                                       "pds_review_status <> 0"),
                        pdsName, approvedVersion, "approve_Reviewed_Padstack Query Error: "))
        return -1;
    qDebug() << "Approved Padstack: " << pdsName << approvedVersion;

    qDebug() << "approve_Reviewed_Padstack - g_is_footprint: " << g_is_footprint
             << ", g_is_padstack: " << g_is_padstack;
    // A padstack approved with a footprint keeps the other revisions as they are; only a
    // padstack-only review moves the footprints onto the approved revision and replaces the
    // active revisions of the name.
    if (footprintPath || !g_is_padstack || g_is_footprint)
        return 3;

    // The active footprints on the name follow onto the approved revision: new revisions,
    // approved at once (their approval starts no further pass: it is the footprint path).
    if (self->fetch_Pds_linked_FpRegId(pdsName, newId) != 11 || self->approve_Updated_FootprintList() != 2)
        return -1;

    // An older active revision goes once no active footprint revision stands on it any more.
    QList<int> retired;
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!run(query,
                 QStringLiteral(
                     "SELECT revision_number FROM `05_padstack_master` AS old WHERE pds_name = ? AND "
                     "pds_review_status = 2 AND pds_active_status = 1 AND revision_number <> ? AND NOT "
                     "EXISTS (SELECT 1 FROM `15_fp_detail` INNER JOIN `14_fp_master` ON "
                     "`14_fp_master`.`fp_reg_id` = `15_fp_detail`.`fp_reg_id` WHERE "
                     "`15_fp_detail`.`pds_reg_id` = old.`pds_reg_id` AND `14_fp_master`.`active_status` = 1) "
                     "ORDER BY revision_number"),
                 {nameValue(pdsName), approvedVersion}, "approve_Reviewed_Padstack SELECT Query Error: "))
            return -1;
        while (query.next())
            retired << query.value(0).toInt();
    }
    for (int old : qAsConst(retired)) {
        qDebug() << "Already active Padstack revision: " << old;
        if (!leaveReview(kPadstacks, pdsName, old, Fate::Replaced, newId)) {
            qDebug() << "approve_Reviewed_Padstack: retiring revision" << old << "of" << pdsName << "failed.";
            return -1;
        }
    }
    return 3;
}

// Approves (1) or rejects (2) a footprint revision with the padstack revisions its pins use;
// -1 on failure. A rejection touches only padstack revisions still pending and used by no other
// footprint revision that is not rejected: an approved padstack, or one another upload shares,
// is not the rejected footprint's alone.
int reviewFootprint(ZemraMasterDB *self, const QString &fpName, int version, bool approve)
{
    const char *operation = approve ? "approve_Reviewed_Footprint" : "reject_Reviewed_Footprint";

    const QByteArray selectError = QByteArray(operation) + " Select Query Error: ";
    const int fpRegId = revisionId(
        QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = ? AND revision_number = ? AND "
                       "review_status <> 0"),
        fpName, version, selectError.constData());
    if (fpRegId < 0)
        return -1;
    if (fpRegId == 0) {
        qDebug() << operation << ": no footprint" << fpName << "revision" << version;
        return -1;
    }

    const QByteArray updateError = QByteArray(operation) + " Query Error: ";
    if (approve ? !runStateUpdate(
                      QStringLiteral("UPDATE `14_fp_master` SET review_status = 2, active_status = "
                                     "1 WHERE fp_name = ? AND revision_number = ? AND review_status <> 0"),
                      fpName, version, updateError.constData())
                : !leaveReview(kFootprints, fpName, version, Fate::Rejected, 0))
        return -1;
    qDebug() << (approve ? "Approved Fp: " : "Rejected Fp: ") << fpName << version;

    QString linkedSql = QStringLiteral(
        "SELECT DISTINCT `15_fp_detail`.`pds_reg_id`, `05_padstack_master`.`pds_name`, "
        "`05_padstack_master`.`revision_number` FROM `15_fp_detail` INNER JOIN `05_padstack_master` ON "
        "`15_fp_detail`.`pds_reg_id` = `05_padstack_master`.`pds_reg_id` WHERE `15_fp_detail`.`fp_reg_id` = "
        "?");
    // A rejection leaves a pending padstack revision alone while another footprint revision
    // that waits for review (or is approved, or is still arriving) stands on it.
    if (!approve)
        linkedSql += QStringLiteral(
            " AND `05_padstack_master`.`pds_review_status` = 1 AND NOT EXISTS (SELECT 1 FROM "
            "`15_fp_detail` AS other_pin INNER JOIN `14_fp_master` AS other_fp ON other_fp.`fp_reg_id` = "
            "other_pin.`fp_reg_id` WHERE other_pin.`pds_reg_id` = `15_fp_detail`.`pds_reg_id` AND "
            "other_fp.`fp_reg_id` <> `15_fp_detail`.`fp_reg_id` AND other_fp.`review_status` <> 3)");

    QList<QPair<QString, int>> linked; // (pds_name, revision_number), in the order read
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!run(query, linkedSql, {fpRegId}, "Select linkedPdsList Query Error: "))
            return -1;
        while (query.next())
            linked.append({query.value(1).toString(), query.value(2).toInt()});
    }

    for (const auto &pds : qAsConst(linked)) {
        const int r = approve ? approvePadstack(self, pds.first, pds.second, true)
                              : self->reject_Reviewed_Padstack(pds.first, pds.second);
        if (r == -1)
            return -1;
    }
    return approve ? 1 : 2;
}

// The active revision of a name and its uploader's login (0 and empty when none); false when
// the query fails. The uploader is joined loosely: an active revision whose uploader is no
// longer a user is still the one to retire.
bool activeRevision(const QString &sql, const QString &name, const char *errorPrefix, int *revision,
                    QString *uploader)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!run(query, sql, {nameValue(name)}, errorPrefix))
        return false;
    while (query.next()) {
        *revision = query.value(0).toInt();
        *uploader = query.value(1).toString();
    }
    return true;
}

// The result `r` of a step once its transaction is committed; -1 when it failed or the master did
// not take its writes.
int committed(MasterWork &work, int r)
{
    return r != -1 && work.commit() ? r : -1;
}

// The newest active revision of a name (`table`, `nameColumn`, `activeColumn`); 0 when none, -1
// when the query fails.
int newestActive(const char *table, const char *nameColumn, const char *activeColumn, const QString &name)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!run(query,
             QStringLiteral("SELECT COALESCE(MAX(revision_number), 0) FROM `%1` WHERE %2 = ? AND %3 = 1")
                 .arg(QLatin1String(table), QLatin1String(nameColumn), QLatin1String(activeColumn)),
             {nameValue(name)}, "newestActive Select Query Error: "))
        return -1;
    return query.next() ? query.value(0).toInt() : 0;
}

// The footprint revision an approval of pending revision `version` approves. A revision made on
// an older line (the name's active revision is newer than it, or a pin of it stands on a padstack
// revision retired for a newer active one) would turn the library back: its content goes onto
// the current line instead, as a new revision after the newest, its pins of moved padstacks on
// their active revisions, and the pending revision is carried onto it (leaveReview). The revision
// to approve, its master id in *id; 0 when there is no such revision, -1 on failure.
int footprintOnCurrentLine(ZemraMasterDB *self, const QString &fpName, int version, int *id)
{
    const int fpRegId =
        revisionId(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = ? AND "
                                  "revision_number = ? AND review_status <> 0"),
                   fpName, version, "update_Review_Status_Fp Select Query Error: ");
    *id = fpRegId;
    if (fpRegId < 1)
        return fpRegId;
    const int active = newestActive("14_fp_master", "fp_name", "active_status", fpName);
    if (active < 0)
        return -1;

    QHash<QString, int> moves; // padstack name -> its active revision's id
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!run(query,
                 QStringLiteral("SELECT DISTINCT used.pds_name, (SELECT a.pds_reg_id FROM "
                                "`05_padstack_master` AS a WHERE "
                                "a.pds_name = used.pds_name AND a.pds_review_status = 2 AND "
                                "a.pds_active_status = 1 ORDER "
                                "BY a.revision_number DESC LIMIT 1) FROM `15_fp_detail` INNER JOIN "
                                "`05_padstack_master` AS "
                                "used ON used.pds_reg_id = `15_fp_detail`.`pds_reg_id` WHERE "
                                "`15_fp_detail`.`fp_reg_id` = "
                                "? AND used.pds_review_status = 3"),
                 {fpRegId}, "update_Review_Status_Fp Select Query Error: "))
            return -1;
        while (query.next()) {
            if (!query.value(1).isNull())
                moves.insert(query.value(0).toString(), query.value(1).toInt());
        }
    }
    if (active <= version && moves.isEmpty())
        return version;

    const int carriedId = newFootprintRevision(*self, fpRegId, moves, 0);
    if (carriedId < 1)
        return -1;
    const int carried = self->getFpRevNo(carriedId);
    if (carried < 1 || !leaveReview(kFootprints, fpName, version, Fate::Carried, carriedId))
        return -1;
    *id = carriedId;
    qDebug() << "Carried Fp: " << fpName << version << "(the active revision is" << active
             << ") onto revision" << carried;
    return carried;
}

// The padstack twin: a pending revision older than the name's active one is approved as a new
// revision after the newest, with its layer rows on the same pads, and is carried onto it.
int padstackOnCurrentLine(ZemraMasterDB *self, const QString &pdsName, int version, int *id)
{
    const int pdsRegId =
        revisionId(QStringLiteral("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = ? "
                                  "AND revision_number = ? AND pds_review_status <> 0"),
                   pdsName, version, "update_Review_Status_Pds Select Query Error: ");
    *id = pdsRegId;
    if (pdsRegId < 1)
        return pdsRegId;
    const int active = newestActive("05_padstack_master", "pds_name", "pds_active_status", pdsName);
    if (active < 0)
        return -1;
    if (active <= version)
        return version;

    int mountType = 0, uploader = 0;
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!run(query,
                 QStringLiteral(
                     "SELECT zempds_mnt_id, user_id FROM `05_padstack_master` WHERE pds_reg_id = ?"),
                 {pdsRegId}, "update_Review_Status_Pds Select Query Error: ") ||
            !query.next())
            return -1;
        mountType = query.value(0).toInt();
        uploader = query.value(1).toInt();
    }
    ZemraMasterHeader stored;
    const int carriedId = self->add_Padstack_Master_MDB(pdsName, mountType, uploader, 1, 1, &stored);
    if (carriedId < 1)
        return -1;
    QSqlQuery layers(DefaultConnection::handle());
    if (!run(layers,
             QStringLiteral(
                 "INSERT INTO `06_padstack_detail`(pds_reg_id, zempds_layer_id, seq_id, pad_id) SELECT ?, "
                 "zempds_layer_id, seq_id, pad_id FROM `06_padstack_detail` WHERE pds_reg_id = ?"),
             {carriedId, pdsRegId}, "update_Review_Status_Pds Insert Query Error: ") ||
        self->complete_Pds_Upload(carriedId) != 1 ||
        !leaveReview(kPadstacks, pdsName, version, Fate::Carried, carriedId))
        return -1;
    *id = carriedId;
    qDebug() << "Carried Padstack: " << pdsName << version << "(the active revision is" << active
             << ") onto revision" << stored.revision;
    return stored.revision;
}

// The other active revisions of a name besides `keep`, newest last; false when the query fails.
bool otherActive(const char *table, const char *nameColumn, const char *activeColumn, const QString &name,
                 int keep, QList<int> *revisions)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!run(query,
             QStringLiteral(
                 "SELECT revision_number FROM `%1` WHERE %2 = ? AND %3 = 1 AND revision_number <> ? "
                 "ORDER BY revision_number")
                 .arg(QLatin1String(table), QLatin1String(nameColumn), QLatin1String(activeColumn)),
             {nameValue(name), keep}, "update_Review_Status Select Query Error: "))
        return false;
    while (query.next())
        *revisions << query.value(0).toInt();
    return true;
}

} // namespace

int ZemraMasterDB::update_Review_Status_Fp(QString fpName, int oldVersion, int newVersion, QString userName,
                                           QString reviewStatus)
{
    DefaultConnection::CallScope scope;
    qInfo() << "update_Review_Status_Fp: " << fpName << oldVersion << newVersion << userName << reviewStatus;
    return retryOnConflict("update_Review_Status_Fp", -1, [&]() -> int {
        if (!driverAvailable() || !ensureMasterConnection("update_Review_Status_Fp:"))
            return -1;
        MasterWork work("update_Review_Status_Fp");
        if (!work.begun())
            return -1;

        if (reviewStatus != kApprove && reviewStatus != kReject) {
            qDebug() << "update_Review_Status_Fp: unknown review status" << reviewStatus;
            return -1;
        }
        switch (decisionApplies(kFootprints, fpName, newVersion, reviewStatus == kApprove)) {
        case Applies::Yes:
            break;
        case Applies::AlreadySo:
            return committed(work, -5);
        case Applies::No:
            return -1;
        }

        int r = 0;
        if (reviewStatus == kApprove) {
            if (!standsOnApprovablePadstacks(fpName, newVersion))
                return -1;
            // The revision must be there, and on the current line, before the active one goes.
            int approvedId = 0;
            const int approved = footprintOnCurrentLine(this, fpName, newVersion, &approvedId);
            if (approved < 1) {
                qDebug() << "update_Review_Status_Fp: no revision" << newVersion << "of" << fpName;
                return -1;
            }
            // The active revision is replaced by it: the one the reviewer saw, and any the master
            // holds now (one already out of the way keeps what became of it).
            QList<int> retired;
            if (!otherActive("14_fp_master", "fp_name", "active_status", fpName, approved, &retired))
                return -1;
            if (oldVersion > 0 && oldVersion != approved && !retired.contains(oldVersion))
                retired.prepend(oldVersion);
            for (int old : qAsConst(retired)) {
                if (!leaveReview(kFootprints, fpName, old, Fate::Replaced, approvedId))
                    return -1;
            }
            r = approve_Reviewed_Footprint(fpName, approved);
        } else if (reviewStatus == kReject) {
            qDebug() << "Already active Footprint Version is: " << fpName << oldVersion;
            r = reject_Reviewed_Footprint(fpName, newVersion);
        }
        return committed(work, (r == 1 || r == 2) ? -5 : -1);
    });
}

int ZemraMasterDB::update_Review_Status_Pds(QString pdsName, int oldVersion, int newVersion, QString userName,
                                            QString reviewStatus)
{
    DefaultConnection::CallScope scope;
    qInfo() << "update_Review_Status_Pds: " << pdsName << oldVersion << newVersion << userName
            << reviewStatus;
    return retryOnConflict("update_Review_Status_Pds", -1, [&]() -> int {
        if (!driverAvailable() || !ensureMasterConnection("update_Review_Status_Pds:"))
            return -1;
        MasterWork work("update_Review_Status_Pds");
        if (!work.begun())
            return -1;

        if (reviewStatus != kApprove && reviewStatus != kReject) {
            qDebug() << "update_Review_Status_Pds: unknown review status" << reviewStatus;
            return -1;
        }
        switch (decisionApplies(kPadstacks, pdsName, newVersion, reviewStatus == kApprove)) {
        case Applies::Yes:
            break;
        case Applies::AlreadySo:
            return committed(work, -10);
        case Applies::No:
            return -1;
        }

        int r = 0;
        if (reviewStatus == kApprove) {
            // The revision must be there, and on the current line, before the active one goes.
            int approvedId = 0;
            const int approved = padstackOnCurrentLine(this, pdsName, newVersion, &approvedId);
            if (approved < 1) {
                qDebug() << "update_Review_Status_Pds: no revision" << newVersion << "of" << pdsName;
                return -1;
            }
            if (oldVersion > 0 && oldVersion != approved &&
                !leaveReview(kPadstacks, pdsName, oldVersion, Fate::Replaced, approvedId))
                return -1;
            r = approve_Reviewed_Padstack(pdsName, approved);
        } else if (reviewStatus == kReject) {
            qDebug() << "Already active Padstack Version is: " << pdsName << oldVersion;
            r = reject_Reviewed_Padstack(pdsName, newVersion);
        }
        return committed(work, (r == 3 || r == 4) ? -10 : -1);
    });
}

int ZemraMasterDB::approve_Reviewed_Footprint(QString fpName, int approvedVersion)
{
    DefaultConnection::CallScope scope;
    qInfo() << "approve_Reviewed_Footprint: " << fpName << approvedVersion;
    return retryOnConflict("approve_Reviewed_Footprint", -1, [&]() -> int {
        if (!driverAvailable() || !ensureMasterConnection("approve_Reviewed_Footprint:"))
            return -1;
        MasterWork work("approve_Reviewed_Footprint");
        if (!work.begun())
            return -1;
        return committed(work, reviewFootprint(this, fpName, approvedVersion, true));
    });
}

int ZemraMasterDB::reject_Reviewed_Footprint(QString fpName, int rejectedVersion)
{
    DefaultConnection::CallScope scope;
    qInfo() << "reject_Reviewed_Footprint: " << fpName << rejectedVersion;
    return retryOnConflict("reject_Reviewed_Footprint", -1, [&]() -> int {
        if (!driverAvailable() || !ensureMasterConnection("reject_Reviewed_Footprint:"))
            return -1;
        MasterWork work("reject_Reviewed_Footprint");
        if (!work.begun())
            return -1;
        return committed(work, reviewFootprint(this, fpName, rejectedVersion, false));
    });
}

int ZemraMasterDB::approve_Reviewed_Padstack(QString pdsName, int approvedVersion)
{
    DefaultConnection::CallScope scope;
    qInfo() << "approve_Reviewed_Padstack: " << pdsName << approvedVersion;
    return retryOnConflict("approve_Reviewed_Padstack", -1, [&]() -> int {
        if (!driverAvailable() || !ensureMasterConnection("approve_Reviewed_Padstack:"))
            return -1;
        MasterWork work("approve_Reviewed_Padstack");
        if (!work.begun())
            return -1;
        return committed(work, approvePadstack(this, pdsName, approvedVersion, false));
    });
}

int ZemraMasterDB::reject_Reviewed_Padstack(QString pdsName, int rejectedVersion)
{
    DefaultConnection::CallScope scope;
    qInfo() << "reject_Reviewed_Padstack: " << pdsName << rejectedVersion;
    return retryOnConflict("reject_Reviewed_Padstack", -1, [&]() -> int {
        if (!driverAvailable() || !ensureMasterConnection("reject_Reviewed_Padstack:"))
            return -1;
        MasterWork work("reject_Reviewed_Padstack");
        if (!work.begun())
            return -1;
        if (!leaveReview(kPadstacks, pdsName, rejectedVersion, Fate::Rejected, 0))
            return -1;
        qDebug() << "Rejected Padstack: " << pdsName << rejectedVersion;
        return committed(work, 4);
    });
}

int ZemraMasterDB::do_Appove_Master_Uploaded_Fp(int fpRegId, QString fpName, int newVersion)
{
    DefaultConnection::CallScope scope;
    qInfo() << "do_Appove_Master_Uploaded_Fp: " << fpRegId << fpName << newVersion;
    return retryOnConflict("do_Appove_Master_Uploaded_Fp", -1, [&]() -> int {
        if (!driverAvailable() || !ensureMasterConnection("do_Appove_Master_Uploaded_Fp:"))
            return -1;
        qDebug() << "connected MasterDB.";
        MasterWork work("do_Appove_Master_Uploaded_Fp");
        if (!work.begun())
            return -1;

        int revision = 0;
        QString uploader;
        if (!activeRevision(
                QStringLiteral("SELECT `14_fp_master`.`revision_number`, `user_dtls`.`login_key` FROM "
                               "`14_fp_master` LEFT JOIN `user_dtls` ON `14_fp_master`.`user_id` = "
                               "`user_dtls`.`usr_id` WHERE fp_name = ? AND review_status = 2 AND "
                               "active_status = 1"),
                fpName, "do_Appove_Master_Uploaded_Fp Select Query Error: ", &revision, &uploader))
            return -1;
        qDebug() << "rev_no is: " << revision << ", user_name is: " << uploader;

        const bool approved = update_Review_Status_Fp(fpName, revision, newVersion, uploader, kApprove) == -5;
        qDebug().noquote() << fpName << ", Version: " << newVersion
                           << (approved ? " - Approved Successfully!." : " - Approved Failed!.");
        return committed(work, approved ? 1 : -1);
    });
}

int ZemraMasterDB::do_Appove_Master_Uploaded_Pds(int pdsRegId, QString pdsName, int newVersion)
{
    DefaultConnection::CallScope scope;
    qInfo() << "do_Appove_Master_Uploaded_Pds: " << pdsRegId << pdsName << newVersion;
    return retryOnConflict("do_Appove_Master_Uploaded_Pds", -1, [&]() -> int {
        if (!driverAvailable() || !ensureMasterConnection("do_Appove_Master_Uploaded_Pds:"))
            return -1;
        qDebug() << "connected MasterDB.";
        MasterWork work("do_Appove_Master_Uploaded_Pds");
        if (!work.begun())
            return -1;

        int revision = 0;
        QString uploader;
        if (!activeRevision(
                QStringLiteral("SELECT `05_padstack_master`.`revision_number`, `user_dtls`.`login_key` "
                               "FROM `05_padstack_master` LEFT JOIN `user_dtls` ON "
                               "`05_padstack_master`.`user_id` = `user_dtls`.`usr_id` WHERE pds_name = "
                               "? AND pds_review_status = 2 AND pds_active_status = 1"),
                pdsName, "do_Appove_Master_Uploaded_Pds Select Query Error: ", &revision, &uploader))
            return -1;
        qDebug() << "rev_no is: " << revision << ", user_name is: " << uploader;

        const bool approved =
            update_Review_Status_Pds(pdsName, revision, newVersion, uploader, kApprove) == -10;
        qDebug().noquote() << pdsName << ", Version: " << newVersion
                           << (approved ? " - Approved Successfully!." : " - Approved Failed!.");
        return committed(work, approved ? 1 : -1);
    });
}
