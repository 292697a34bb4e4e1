// Download from the master database: a footprint with its padstacks, pads, layer rows and pins,
// a padstack with its pads and layer rows, or a single pad. Each master row goes to the project
// through a row signal; the connected slot runs inside the emit and returns the new local id,
// which is noted in the master row's _local column. The pin and layer rows are read through
// those columns and so arrive with local ids.
//
// The master connection is closed before every emit (the project side takes the default
// connection) and opened again before the next master statement.

#include "masterdb/zemramasterdb.h"

#include "masterdb/zemramasterdb_p.h"
#include "shell/defaultconnection.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace MasterDb;

namespace {

// The padstack revisions that the pins of master footprint `fpRegId` use and that are not
// approved and active themselves (their header fetch would find nothing); -1 when the count fails.
int padstacksNotDownloadable(int fpRegId)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!run(query,
             QStringLiteral(
                 "SELECT COUNT(*) FROM (SELECT DISTINCT `p`.`pds_name`, `p`.`revision_number` FROM "
                 "`05_padstack_master` `p` INNER JOIN `15_fp_detail` `d` ON `p`.`pds_reg_id` = "
                 "`d`.`pds_reg_id` "
                 "WHERE `d`.`fp_reg_id` = ?) `used` WHERE NOT EXISTS (SELECT 1 FROM `05_padstack_master` `a` "
                 "WHERE `a`.`pds_name` = `used`.`pds_name` AND `a`.`revision_number` = "
                 "`used`.`revision_number` "
                 "AND `a`.`pds_review_status` = 2 AND `a`.`pds_active_status` = 1)"),
             {fpRegId}, "fetch_Fp_Master_MDB padstack check not executed: ") ||
        !query.next())
        return -1;
    return query.value(0).toInt();
}

} // namespace

const QString MasterDb::kPadByIdSql = QStringLiteral("SELECT *FROM `01_pad_master` WHERE pad_id = ?");
const QString MasterDb::kPadListSql =
    QStringLiteral("SELECT DISTINCT `01_pad_master`.`pad_id` FROM `01_pad_master` INNER JOIN "
                   "`06_padstack_detail` ON `01_pad_master`.`pad_id` = `06_padstack_detail`.`pad_id` "
                   "WHERE `06_padstack_detail`.`pds_reg_id` = ?");
const QString MasterDb::kLayerRowsSql =
    QStringLiteral("SELECT `05_padstack_master`.`pds_reg_id_local`, `06_padstack_detail`.`zempds_layer_id`, "
                   "`06_padstack_detail`.`seq_id`, `01_pad_master`.`pad_id_local` FROM `06_padstack_detail` "
                   "INNER JOIN `05_padstack_master` ON `06_padstack_detail`.`pds_reg_id` = "
                   "`05_padstack_master`.`pds_reg_id` INNER JOIN `01_pad_master` ON "
                   "`06_padstack_detail`.`pad_id` = `01_pad_master`.`pad_id` WHERE "
                   "`06_padstack_detail`.`pds_reg_id` = ?");
const QString MasterDb::kPinRowsSql =
    QStringLiteral("SELECT `14_fp_master`.`fp_reg_id_local`, `05_padstack_master`.`pds_reg_id_local`, "
                   "`15_fp_detail`.`point_x`, `15_fp_detail`.`point_y`, `15_fp_detail`.`pinname`, "
                   "`15_fp_detail`.`orientation`, `15_fp_detail`.`zemfp_mntside_id` FROM "
                   "`15_fp_detail` INNER JOIN `14_fp_master` ON `15_fp_detail`.`fp_reg_id` = "
                   "`14_fp_master`.`fp_reg_id` INNER JOIN `05_padstack_master` ON "
                   "`15_fp_detail`.`pds_reg_id` = `05_padstack_master`.`pds_reg_id` WHERE "
                   "`15_fp_detail`.`fp_reg_id` = ?");

QVariantList MasterDb::padRowFields(const QSqlQuery &query)
{
    // The columns looked up once: a lookup by name builds the whole record each time.
    const QSqlRecord record = query.record();
    auto value = [&](const char *c) { return query.value(record.indexOf(QLatin1String(c))); };
    auto text = [&](const char *c) { return value(c).toString(); };
    auto whole = [&](const char *c) { return value(c).toInt(); };
    auto real = [&](const char *c) { return value(c).toDouble(); };
    const double cornerLeftRight = static_cast<int>(real("cornerleftright"));
    return {text("pad_name"),
            whole("zem_unit_id"),
            whole("zempad_mnttype_id"),
            whole("zempad_shape_id"),
            real("diameter"),
            real("width"),
            real("height"),
            real("cornerradiuschamfer"),
            real("corner_radius_percentage"),
            cornerLeftRight,
            whole("sidecount"),
            real("thickness"),
            whole("spokecount"),
            real("spokewidth"),
            whole("spokeangle"),
            real("offsetx"),
            real("offsety"),
            text("drillchar"),
            real("drillcharsize"),
            real("tolerancep"),
            real("tolerancen"),
            text("plated"),
            real("pasteexpansion"),
            real("maskexpansion"),
            real("innerdia"),
            whole("keepout_obstruct_type"),
            whole("revision_number")};
}

DetailRows MasterDb::readPinRows(int fpRegId, const char *errorPrefix, QList<QVariantList> *pins)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!run(query, kPinRowsSql, {fpRegId}, errorPrefix))
        return DetailRows::Failed;
    while (query.next()) {
        const QVariantList pin{
            query.value(0).toInt(),    query.value(1).toInt(),    1,
            query.value(2).toDouble(), query.value(3).toDouble(), query.value(4).toString(),
            query.value(5).toDouble(), query.value(6).toInt()};
        if (pin.at(0).toInt() < 1 || pin.at(1).toInt() < 1)
            return DetailRows::Unmapped;
        pins->append(pin);
    }
    return DetailRows::Read;
}

DetailRows MasterDb::readLayerRows(int pdsRegId, const char *errorPrefix, QList<QList<int>> *rows)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!run(query, kLayerRowsSql, {pdsRegId}, errorPrefix))
        return DetailRows::Failed;
    while (query.next()) {
        const QList<int> row{query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(),
                             query.value(3).toInt()};
        if (row.at(0) < 1 || row.at(3) < 1)
            return DetailRows::Unmapped;
        rows->append(row);
    }
    return DetailRows::Read;
}

bool MasterDb::noteLocalId(const char *table, const char *column, const char *idColumn, int localId,
                           int masterId)
{
    QSqlQuery query(DefaultConnection::handle());
    const QByteArray error = QByteArray(column) + " updatequery not executed: ";
    if (!run(query,
             QStringLiteral("UPDATE `%1` SET %2 = ? WHERE %3 = ?")
                 .arg(QLatin1String(table), QLatin1String(column), QLatin1String(idColumn)),
             {localId, masterId}, error.constData()))
        return false;
    qDebug() << column << "update query executed successfully!..." << masterId << localId;
    return true;
}

bool MasterDb::forEachNewPad(const QList<int> &padIds, const char *verb, const std::function<bool(int)> &copy)
{
    const QByteArray handled = QByteArray(" this pad already ") + verb + "!...";
    const QByteArray notHandled = QByteArray(" this pad not ") + verb + " already.";
    for (int padId : padIds) {
        if (isDownloadMultiplePds && globalMasterPadRegIdList.contains(padId)) {
            qDebug() << padId << handled.constData();
            continue;
        }
        if (isDownloadMultiplePds) {
            qDebug() << padId << notHandled.constData();
            qDebug() << "globalMasterPadRegIdList.size(): " << globalMasterPadRegIdList.size();
        }
        if (!copy(padId))
            return false;
        if (isDownloadMultiplePds) {
            globalMasterPadRegIdList.append(padId);
            qDebug() << "globalMasterPadRegIdList.size(): " << globalMasterPadRegIdList.size();
        }
    }
    return true;
}

bool ZemraMasterDB::setIsDownloadMultiplePds(bool key)
{
    qInfo() << "setIsDownloadMultiplePds: " << key << isDownloadMultiplePds;
    isDownloadMultiplePds = key;
    globalMasterPadRegIdList.clear();
    return isDownloadMultiplePds;
}

int ZemraMasterDB::fetch_Fp_Master_MDB(QString fpName, int revNo)
{
    DefaultConnection::CallScope scope;
    qInfo() << "fetch_Fp_Master_MDB: " << fpName << revNo;
    if (!driverAvailable() || !ensureMasterConnection("fetch_Fp_Master_MDB:"))
        return 0;

    bool found = false;
    int masterId = 0;
    QString name, source;
    int mountType = 0, packageId = 0, unitId = 0, totalPins = 0, revision = 0;
    double height = 0;
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!run(query,
                 QStringLiteral("SELECT *FROM `14_fp_master` WHERE fp_name = ? AND review_status = 2 AND "
                                "active_status = 1 AND revision_number = ?"),
                 {nameValue(fpName), revNo}, "fetch_fp_master_query not exec()"))
            return 0;
        while (query.next()) {
            found = true;
            masterId = query.value(QStringLiteral("fp_reg_id")).toInt();
            name = query.value(QStringLiteral("fp_name")).toString();
            mountType = query.value(QStringLiteral("zemfp_mnt_id")).toInt();
            packageId = query.value(QStringLiteral("zemfp_pkg_id")).toInt();
            height = query.value(QStringLiteral("comp_height")).toDouble();
            unitId = query.value(QStringLiteral("zem_unit_id")).toInt();
            totalPins = query.value(QStringLiteral("total_pins")).toInt();
            source = query.value(QStringLiteral("source")).toString();
            revision = query.value(QStringLiteral("revision_number")).toInt();
        }
    }
    if (!found) {
        qDebug() << "fetch_Fp_Master_MDB: no approved, active revision" << revNo << "of" << fpName;
        closeMDB();
        return 0;
    }
    // The project replaces its copy as soon as the header arrives: a padstack that cannot follow
    // would leave it with a header and no pins in place of the copy it had.
    const int blocked = padstacksNotDownloadable(masterId);
    if (blocked != 0) {
        qDebug() << "fetch_Fp_Master_MDB:" << blocked << "padstack revision(s) of" << fpName << "revision"
                 << revNo << "are not approved and active; nothing is sent.";
        closeMDB();
        return 0;
    }

    closeMDB();
    qDebug() << "sigSend_Fp_master_Data: " << name << mountType << packageId << height << unitId << totalPins
             << source << revision;
    const int localId =
        emit sigSend_Fp_Master_Data(name, mountType, packageId, height, unitId, totalPins, source, revision);
    if (localId == -5 || localId == -4)
        return localId;
    if (localId < 1) {
        qDebug() << "fetch_Fp_Master_MDB: the project did not store" << name << "; result" << localId;
        return 0;
    }

    if (!ensureMasterConnection("fetch_Fp_Master_MDB:") ||
        !noteLocalId("14_fp_master", "fp_reg_id_local", "fp_reg_id", localId, masterId))
        return 0;
    if (fetch_Padstack_Master_List_MDB(masterId) != 1 || fetch_Fp_Detail_MDB(masterId) != 1) {
        qDebug() << "fetch_Fp_Master_MDB: the download of" << name << "stopped part-way.";
        return 0;
    }
    return 1;
}

int ZemraMasterDB::fetch_Padstack_Master_List_MDB(int fpregid)
{
    DefaultConnection::CallScope scope;
    qInfo() << "fetch_Padstack_Master_List_MDB: " << fpregid;
    if (!driverAvailable())
        return -1;
    if (!ensureMasterConnection("fetch_Padstack_Master_List_MDB:"))
        return 0;

    QStringList names;
    QList<int> revisions;
    {
        QSqlQuery query(DefaultConnection::handle());
        // Without the list the pins would carry whatever padstack ids an earlier download left.
        if (!run(query,
                 QStringLiteral(
                     "SELECT DISTINCT `05_padstack_master`.`pds_name`, "
                     "`05_padstack_master`.`revision_number` FROM `05_padstack_master` INNER JOIN "
                     "`15_fp_detail` ON `05_padstack_master`.`pds_reg_id` = `15_fp_detail`.`pds_reg_id` "
                     "WHERE `15_fp_detail`.`fp_reg_id` = ?"),
                 {fpregid}, "fetch_Padstack_Master_List_MDB query not executed: "))
            return 0;
        while (query.next()) {
            names << query.value(QStringLiteral("pds_name")).toString();
            revisions << query.value(QStringLiteral("revision_number")).toInt();
        }
    }
    qDebug() << "05_padstack_master name list stored successfully: " << names.size() << revisions.size();

    setIsDownloadMultiplePds(names.size() >= 2);
    for (int i = 0; i < names.size(); ++i) {
        if (fetch_Padstack_Master_MDB(names.at(i), revisions.at(i)) != 1) {
            qDebug() << "fetch_Padstack_Master_List_MDB: padstack" << names.at(i) << revisions.at(i)
                     << "was not downloaded.";
            setIsDownloadMultiplePds(false);
            return 0;
        }
    }
    qDebug() << "padstackMasterNameList padstack's are inserted successfully!...";
    setIsDownloadMultiplePds(false);
    return 1;
}

int ZemraMasterDB::fetch_Padstack_Master_MDB(QString pdsName, int revNo)
{
    DefaultConnection::CallScope scope;
    qInfo() << "fetch_Padstack_Master_MDB: " << pdsName << revNo;
    if (!driverAvailable()) {
        closeMDB();
        return 0;
    }
    if (!ensureMasterConnection("fetch_Padstack_Master_MDB:"))
        return 0;

    bool found = false;
    int masterId = 0, mountType = 0, revision = 0;
    QString name;
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!run(query,
                 QStringLiteral(
                     "SELECT *FROM `05_padstack_master` WHERE pds_name = ? AND pds_review_status = 2 "
                     "AND pds_active_status = 1 AND revision_number = ?"),
                 {nameValue(pdsName), revNo}, "fetch_padstack_master_query not exec()"))
            return 0;
        while (query.next()) {
            found = true;
            masterId = query.value(QStringLiteral("pds_reg_id")).toInt();
            name = query.value(QStringLiteral("pds_name")).toString();
            mountType = query.value(QStringLiteral("zempds_mnt_id")).toInt();
            revision = query.value(QStringLiteral("revision_number")).toInt();
        }
    }
    if (!found) {
        qDebug() << "fetch_Padstack_Master_MDB: no approved, active revision" << revNo << "of" << pdsName;
        closeMDB();
        return 0;
    }

    closeMDB();
    qDebug() << "sigSend_Padstack_Master_Data: " << name << mountType << revision;
    const int localId = emit sigSend_Padstack_Master_Data(name, mountType, revision);
    if (localId == -6 || localId == -4)
        return localId;
    if (localId < 1) {
        qDebug() << "fetch_Padstack_Master_MDB: the project did not store" << name << "; result" << localId;
        return 0;
    }

    if (!ensureMasterConnection("fetch_Padstack_Master_MDB:") ||
        !noteLocalId("05_padstack_master", "pds_reg_id_local", "pds_reg_id", localId, masterId))
        return 0;
    if (fetch_Pad_Master_List_MDB(masterId) != 1 || fetch_Padstack_Detail_MDB(masterId) != 1) {
        qDebug() << "fetch_Padstack_Master_MDB: the download of" << name << "stopped part-way.";
        return 0;
    }
    closeMDB();
    return 1;
}

int ZemraMasterDB::fetch_Pad_Master_List_MDB(int pdsregid)
{
    DefaultConnection::CallScope scope;
    qInfo() << "fetch_Pad_Master_List_MDB: " << pdsregid;
    if (!driverAvailable())
        return -1;
    if (!ensureMasterConnection("fetch_Pad_Master_List_MDB:"))
        return 0;

    QList<int> padIds;
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!run(query, kPadListSql, {pdsregid}, "fetch_Pad_Masterr_List_MDB query not executed: "))
            return 0;
        while (query.next())
            padIds << query.value(QStringLiteral("pad_id")).toInt();
    }
    qDebug() << "01_pad_master Id list stored successfully: " << padIds.size();

    // A pad counts as sent only once the project stored it and its id is noted. The connection
    // stays open after each note: the next pad and the layer rows read the master straight on.
    if (!forEachNewPad(padIds, "downloaded", [this](int padId) {
            qInfo() << "fetch_Pad_Master_MDB: " << padId;
            return fetchPad("fetch_Pad_Master_MDB:", kPadByIdSql, padId, false) == 1;
        }))
        return 0;
    qDebug() << "padMasterIdList pad's are inserted successfully!...";
    return 1;
}

int ZemraMasterDB::fetch_Pad_Master_MDB(QString padName)
{
    DefaultConnection::CallScope scope;
    qInfo() << "fetch_Pad_Master_MDB: " << padName;
    return fetchPad(
        "fetch_Pad_Master_MDB:", QStringLiteral("SELECT *FROM `01_pad_master` WHERE pad_name = ?"),
        nameValue(padName), true);
}

int ZemraMasterDB::fetch_Pad_Master_MDB(int padId)
{
    DefaultConnection::CallScope scope;
    qInfo() << "fetch_Pad_Master_MDB: " << padId;
    return fetchPad("fetch_Pad_Master_MDB:", kPadByIdSql, padId, true);
}

int ZemraMasterDB::fetchPad(const char *operation, const QString &sql, const QVariant &key,
                            bool closeWhenDone)
{
    if (!driverAvailable()) {
        closeMDB();
        return 0;
    }
    if (!ensureMasterConnection(operation))
        return 0;

    bool found = false;
    int masterId = 0;
    QVariantList f; // the 26 fields of the pad row, then its revision
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!run(query, sql, {key}, "fetch_pad_master_query not exec()"))
            return 0;
        while (query.next()) {
            found = true;
            masterId = query.value(QStringLiteral("pad_id")).toInt();
            f = padRowFields(query);
        }
    }
    if (!found) {
        qDebug() << operation << "no pad" << key;
        closeMDB();
        return 0;
    }

    closeMDB();
    qDebug() << "sigSend_Pad_Master_Data: " << f;
    const int localId = emit sigSend_Pad_Master_Data(
        f[0].toString(), f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toDouble(), f[5].toDouble(),
        f[6].toDouble(), f[7].toDouble(), f[8].toDouble(), f[9].toDouble(), f[10].toInt(), f[11].toDouble(),
        f[12].toInt(), f[13].toDouble(), f[14].toInt(), f[15].toDouble(), f[16].toDouble(), f[17].toString(),
        f[18].toDouble(), f[19].toDouble(), f[20].toDouble(), f[21].toString(), f[22].toDouble(),
        f[23].toDouble(), f[24].toDouble(), f[25].toInt(), f[26].toInt());
    // Layer rows read the noted id: an id below 1 would point them at no pad.
    if (localId < 1) {
        qDebug() << operation << "the project did not store pad" << f[0].toString() << "; result" << localId;
        return 0;
    }
    if (!ensureMasterConnection(operation) ||
        !noteLocalId("01_pad_master", "pad_id_local", "pad_id", localId, masterId))
        return 0;
    if (closeWhenDone)
        closeMDB();
    return 1;
}

int ZemraMasterDB::fetch_Padstack_Detail_MDB(int pdsregid)
{
    DefaultConnection::CallScope scope;
    qInfo() << "fetch_Padstack_Detail_MDB: " << pdsregid;
    if (!driverAvailable() || !ensureMasterConnection("fetch_Padstack_Detail_MDB:"))
        return 0;

    QList<QList<int>> rows;
    switch (readLayerRows(pdsregid, "fetch_padstack_detail_query not exec()", &rows)) {
    case DetailRows::Read:
        break;
    case DetailRows::Failed:
        return 0;
    case DetailRows::Unmapped:
        // A row whose padstack or pad has no local id would point at nothing in the project.
        qDebug() << "fetch_Padstack_Detail_MDB: padstack" << pdsregid
                 << "has a layer row without local ids; nothing is sent.";
        return 0;
    }
    qDebug() << "padstackDetail data stored successfully: " << rows.size();

    closeMDB();
    for (const QList<int> &r : qAsConst(rows)) {
        qDebug() << "sigSend_Padstack_Detail_Data: " << r;
        emit sigSend_Padstack_Detail_Data(r.at(0), r.at(1), r.at(2), r.at(3));
    }
    qDebug() << "06_padstack_detail data inserted successfully!...";
    return 1;
}

int ZemraMasterDB::fetch_Fp_Detail_MDB(int fp_reg_id)
{
    DefaultConnection::CallScope scope;
    qInfo() << "fetch_Fp_Detail_MDB: " << fp_reg_id;
    if (!driverAvailable() || !ensureMasterConnection("fetch_Fp_Detail_MDB:"))
        return 0;

    QList<QVariantList> pins;
    switch (readPinRows(fp_reg_id, "fetch_fp_detail_query not exec()", &pins)) {
    case DetailRows::Read:
        break;
    case DetailRows::Failed:
        return 0;
    case DetailRows::Unmapped:
        qDebug() << "fetch_Fp_Detail_MDB: footprint" << fp_reg_id
                 << "has a pin without local ids; nothing is sent.";
        return 0;
    }
    qDebug() << "fpDetail data stored successfully: " << pins.size();

    closeMDB();
    for (const QVariantList &p : qAsConst(pins)) {
        qDebug() << "sigSend_Fp_Detail_data: " << p;
        emit sigSend_Fp_Detail_Data(p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toDouble(),
                                    p[4].toDouble(), p[5].toString(), p[6].toDouble(), p[7].toInt());
    }
    qDebug() << "15_fp_detail data inserted successfully!...";
    return 1;
}
