// New footprint revisions after a padstack approval. Every active footprint that stands on
// another revision of the approved padstack's name gets a new revision, made inside the master
// with the reviewer as uploader: its pins as they were, those of the padstack name on the
// approved revision itself, the others on the padstack revisions they stood on. Nothing else is
// copied: the footprints of one padstack share its approved revision, and its pads.
//
// A footprint that already stands on the approved revision needs nothing, so a second approval of
// the same revision (a retry, from this session or another) makes no further revision. The new
// revisions and their approval are one master transaction with the padstack approval that calls
// for them (MasterWork): a failure anywhere leaves the master as it was.
//
// The approval of each new revision replaces the revision it was made from, and records so
// (leaveReview in the review), with the mark that the new revision was made of it
// (`successor_made`): an uploader's Upload Status tells from that record that the upload was
// approved and went on as the new revision, which is no upload of its own. The `_local` columns
// are left to the downloads.

#include "masterdb/zemramasterdb.h"

#include "masterdb/zemramasterdb_p.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"

#include <QDebug>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

using namespace MasterDb;

int ZemraMasterDB::fetch_Pds_linked_FpRegId(QString pdsName, int updatedPdsRegId)
{
    DefaultConnection::CallScope scope;
    qInfo() << "fetch_Pds_linked_FpRegId: " << pdsName << updatedPdsRegId;
    if (!driverAvailable() || !ensureMasterConnection("fetch_Pds_linked_FpRegId:"))
        return -1;
    qDebug() << "connected MasterDB.";
    MasterWork work("fetch_Pds_linked_FpRegId");
    if (!work.begun())
        return -1;

    // Active footprints with a pin on a revision of the name other than the approved one.
    QList<int> fpRegIdList;
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!run(query,
                 QStringLiteral(
                     "SELECT DISTINCT `14_fp_master`.`fp_reg_id` FROM `14_fp_master` INNER JOIN "
                     "`15_fp_detail` ON `14_fp_master`.`fp_reg_id` = `15_fp_detail`.`fp_reg_id` INNER "
                     "JOIN 05_padstack_master ON 05_padstack_master.pds_reg_id = "
                     "15_fp_detail.pds_reg_id WHERE 05_padstack_master.pds_name = ? AND "
                     "14_fp_master.active_status = 1 AND `15_fp_detail`.`pds_reg_id` <> ? ORDER BY "
                     "`14_fp_master`.`fp_reg_id`"),
                 {nameValue(pdsName), updatedPdsRegId}, "fetch_Pds_linked_FpRegId select query error: "))
            return -1;
        while (query.next())
            fpRegIdList << query.value(0).toInt();
    }
    qDebug() << "fpRegIdList.size(): " << fpRegIdList.size();
    qDebug() << "updatedFpRegIdList.size(): " << updatedFpRegIdList.size();
    updatedFpRegIdList.clear();
    updatedFpMadeOf.clear();

    for (int fpRegId : qAsConst(fpRegIdList)) {
        if (fetch_Footprint_Data(fpRegId, pdsName, updatedPdsRegId) != 11) {
            updatedFpRegIdList.clear(); // taken back with the transaction
            updatedFpMadeOf.clear();
            return -1;
        }
    }
    if (!work.commit()) {
        updatedFpRegIdList.clear();
        updatedFpMadeOf.clear();
        return -1;
    }
    qDebug() << "fetch_Pds_linked_FpRegId list Footprints are successfully Inserted with new revision.";
    return 11;
}

namespace MasterDb {

int newFootprintRevision(ZemraMasterDB &master, int fpRegId, const QHash<QString, int> &moves, int uploader)
{
    bool found = false;
    QString name, source;
    int mountType = 0, packageId = 0, unitId = 0, totalPins = 0, owner = 0;
    double height = 0;
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!run(query,
                 QStringLiteral(
                     "SELECT fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, zem_unit_id, total_pins, "
                     "source, user_id FROM `14_fp_master` WHERE fp_reg_id = ?"),
                 {fpRegId}, "fetch_Footprint_Data fp_master_data select query error: "))
            return -1;
        while (query.next()) {
            found = true;
            name = query.value(0).toString();
            mountType = query.value(1).toInt();
            packageId = query.value(2).toInt();
            height = query.value(3).toDouble();
            unitId = query.value(4).toInt();
            totalPins = query.value(5).toInt();
            source = query.value(6).toString();
            owner = query.value(7).toInt();
        }
    }
    if (!found) {
        qDebug() << "fetch_Footprint_Data: no footprint" << fpRegId;
        return -1;
    }

    // The pins of the revision, those of a moved padstack name on the revision it moved to.
    QList<QVariantList> pins;
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!run(query,
                 QStringLiteral(
                     "SELECT `15_fp_detail`.`pds_reg_id`, `05_padstack_master`.`pds_name`, "
                     "`15_fp_detail`.`st_id`, `15_fp_detail`.`point_x`, `15_fp_detail`.`point_y`, "
                     "`15_fp_detail`.`pinname`, `15_fp_detail`.`orientation`, "
                     "`15_fp_detail`.`zemfp_mntside_id` FROM `15_fp_detail` LEFT JOIN `05_padstack_master` "
                     "ON `05_padstack_master`.`pds_reg_id` = `15_fp_detail`.`pds_reg_id` WHERE "
                     "`15_fp_detail`.`fp_reg_id` = ?"),
                 {fpRegId}, "fetch_fp_detail_query not exec()"))
            return -1;
        while (query.next()) {
            const auto moved =
                query.value(1).isNull() ? moves.constEnd() : moves.constFind(query.value(1).toString());
            pins.append({0, moved != moves.constEnd() ? moved.value() : query.value(0).toInt(),
                         query.value(2).toInt(), query.value(3).toDouble(), query.value(4).toDouble(),
                         query.value(5).toString(), query.value(6).toDouble(), query.value(7).toInt()});
        }
    }
    qDebug() << "fpDetail data stored successfully: " << pins.size();

    const int revisionId = master.add_Fp_Master_MDB(name, mountType, packageId, height, unitId, totalPins,
                                                    source, uploader > 0 ? uploader : owner, 1, 1);
    if (revisionId < 1) {
        qDebug() << "fetch_Footprint_Data: the new revision of" << name << "was not inserted:" << revisionId;
        return -1;
    }
    for (QVariantList &pin : pins)
        pin[0] = revisionId;
    if (master.add_Fp_details_MDB(
            pins, nullptr, [&pins](int i) { qDebug() << "sigSend_Fp_Detail_data: " << pins.at(i); }) != 1)
        return -1;
    qDebug() << "15_fp_detail data inserted successfully!...";
    // With its last pin in, the revision is whole and waits for its approval.
    if (master.complete_Fp_Upload(revisionId) != 1)
        return -1;
    return revisionId;
}

} // namespace MasterDb

int ZemraMasterDB::fetch_Footprint_Data(int fpRegId, QString pdsName, int updatedPdsRegId)
{
    DefaultConnection::CallScope scope;
    qInfo() << "fetch_Footprint_Data: " << fpRegId << pdsName << updatedPdsRegId;
    if (!driverAvailable() || !ensureMasterConnection("fetch_Footprint_Data:"))
        return -1;
    MasterWork work("fetch_Footprint_Data");
    if (!work.begun())
        return -1;

    // The reviewer makes the new revision.
    const int revisionId = newFootprintRevision(*this, fpRegId, {{pdsName, updatedPdsRegId}}, g_userId);
    if (revisionId < 1 || !work.commit())
        return -1;
    updatedFpRegIdList.append(revisionId);
    updatedFpMadeOf.insert(revisionId, fpRegId);
    qDebug() << "updatedFpRegIdList.size(): " << updatedFpRegIdList.size();
    return 11;
}

int ZemraMasterDB::approve_Updated_FootprintList()
{
    DefaultConnection::CallScope scope;
    qInfo() << "approve_Updated_FootprintList.";
    if (!driverAvailable())
        return -1;
    if (updatedFpRegIdList.isEmpty()) {
        qDebug() << "updatedFpRegIdList is empty.";
        return 2;
    }
    // The approvals below may not change the list they walk.
    const QList<int> ids = updatedFpRegIdList;
    const QHash<int, int> madeOf = updatedFpMadeOf;
    updatedFpRegIdList.clear();
    updatedFpMadeOf.clear();
    for (int i = 0; i < ids.size(); ++i)
        qDebug().nospace() << "updatedFpRegIdList.at(" << i << "): " << ids.at(i);

    if (!ensureMasterConnection("approve_Updated_FootprintList:")) {
        qDebug() << "approve_Updated_FootprintList failed to connect: "
                 << DefaultConnection::handle().lastError().text();
        return -1;
    }
    qDebug() << "connected MasterDB.";
    // The revisions are approved together or not at all.
    MasterWork work("approve_Updated_FootprintList");
    if (!work.begun())
        return -1;

    for (int i = 0; i < ids.size(); ++i) {
        QString name, uploader;
        int newRevision = 0;
        bool found = false;
        {
            QSqlQuery query(DefaultConnection::handle());
            if (!run(query,
                     QStringLiteral("SELECT `14_fp_master`.`fp_name`, `14_fp_master`.`revision_number`, "
                                    "`user_dtls`.`login_key` FROM `14_fp_master` INNER JOIN `user_dtls` ON "
                                    "`14_fp_master`.`user_id` = `user_dtls`.`usr_id` WHERE `fp_reg_id` = ?"),
                     {ids.at(i)}, "approve_Updated_FootprintList select query error: "))
                return -1;
            while (query.next()) {
                found = true;
                name = query.value(0).toString();
                newRevision = query.value(1).toInt();
                uploader = query.value(2).toString();
            }
        }
        if (!found) {
            qDebug() << "approve_Updated_FootprintList: no footprint" << ids.at(i);
            return -1;
        }
        qDebug().nospace() << "updatedFpRegIdList.at(" << i << ")"
                           << ", fp_name: " << name << ", revision_number: " << newRevision
                           << ", Uploaded User Name: " << uploader;

        int oldId = 0, oldRevision = 0;
        {
            QSqlQuery query(DefaultConnection::handle());
            if (!run(query,
                     QStringLiteral(
                         "SELECT fp_reg_id, revision_number FROM `14_fp_master` WHERE fp_name = ? AND "
                         "review_status = 2 AND active_status = 1"),
                     {nameValue(name)}, "old active fp select query error: "))
                return -1;
            while (query.next()) {
                oldId = query.value(0).toInt();
                oldRevision = query.value(1).toInt();
            }
        }
        qDebug() << "Old Active Fp: " << name << ", fp_reg_id: " << oldId
                 << ", old revision_number: " << oldRevision;

        const bool approved = update_Review_Status_Fp(name, oldRevision, newRevision, uploader,
                                                      QStringLiteral("&APPROVE")) == -5;
        qDebug().nospace() << "approve_Updated_FootprintList fp: " << name << ", revNo: " << newRevision
                           << ", fp_reg_id: " << oldId
                           << (approved ? " Approved Successfully." : " Approved Failed!.");
        if (!approved)
            return -1;
        // The revision it was made of, which its approval replaced, went on as this one.
        QSqlQuery made(DefaultConnection::handle());
        if (!run(made,
                 QStringLiteral("UPDATE `%1` SET successor_made = 1 WHERE item_kind = 'footprint' AND "
                                "revision_id = ? AND successor_id = ? AND fate = '%2'")
                     .arg(QLatin1String(kFateTable), QLatin1String(fateText(Fate::Replaced))),
                 {madeOf.value(ids.at(i)), ids.at(i)}, "approve_Updated_FootprintList update query error: "))
            return -1;
    }
    return work.commit() ? 2 : -1;
}
