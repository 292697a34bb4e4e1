// Footprint clone: a deep copy of one footprint inside the open project file.
//
// The copy gets a new header, a new copy of every padstack its pins use, a new copy of every pad
// those padstacks use, and layer and pin rows that point at the copies. The map from each source
// row to its copy stays in memory: no row that was there before the clone changes. The cloud id
// columns (fp_reg_id_cloud, pds_reg_id_cloud, pad_id_cloud) name an item's master row, which the
// upload, the download and the sync go by; the copies are new items and carry no master note.
// The detail rows are pointed at the copies made during this clone only, so a copy that failed
// never leaves a row pointing at an older copy or at nothing.
//
// A footprint clone is one change of the project file: it runs under a savepoint, and a clone
// that cannot be completed is taken back whole, so no half copy under a new name is left behind.
// Its padstack lines reach the log only once the clone is kept.

#include "localdb/zemralocaldb.h"

#include "localdb/zemralocaldb_p.h"
#include "localdb/zemralocaldb_rows_p.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "shell/logline.h"
#include "shell/names.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringBuilder>

namespace {

struct NameTexts
{
    const char *operation;
    const char *connected;
    const char *lookup;
    const char *name;    // "fp name " ...
    const char *exists;  // text after the name when it is taken
    const char *newName; // "new fp name is: " ...
    const char *inserted;
};

const NameTexts &textsFor(int kind)
{
    static const NameTexts texts[] = {
        {"cloneFpMaster", "DB connected for cloneFpMaster!....", "fp_exists_ldb return key value is: ",
         "fp name ", "already exists.", "new fp name is: ", "14_fp_master localDB Inserted!"},
        {"clonePadstackMaster", "DB connected for clonePadstackMaster!....",
         "padstack_exists_ldb return key value is:  ", "padstack name ", " already exists.",
         "new padstack name is: ", "05_padstack_master localDB Inserted!"},
        {"clonePadMaster", "DB connected for addPadMaster!....", "pad_exists_ldb return key value is: ",
         "pad name ", " already exists.", "new pad name is: ", "01_pad_master localDB Inserted!"},
    };
    return texts[kind];
}

// Takes back a clone that failed. The savepoint restores every row; then, since the open
// transaction holds the clone alone, it is rolled back whole and an empty one begun in its place
// (the connection's owner expects one): a commit after a rollback to a savepoint would still
// write the file's change counter, and the file is to stay exactly as it was.
void takeBackClone(LocalDb::Savepoint &savepoint)
{
    savepoint.undo();
    QSqlQuery rollback(DefaultConnection::handle());
    if (!rollback.exec(QStringLiteral("ROLLBACK")))
        return; // the savepoint was the transaction itself, and its release ended it
    QSqlQuery begin(DefaultConnection::handle());
    if (!begin.exec(QStringLiteral("BEGIN")))
        qDebug() << "cloneFootprint: no transaction could be begun after the rollback:"
                 << begin.lastError().text();
}

} // namespace

bool ZemraLocalDB::makeNameFreeInProject(ItemKind kind, QString *name, const char *operation,
                                         const std::function<int(const QString &)> &sameItem, int *sameId,
                                         const std::function<int(const QString &)> &passOver)
{
    const NameTexts &t = textsFor(int(kind));
    // The renames run through a name's copies one after the other: their counts are read a batch
    // at a time (nothing is written to the table meanwhile).
    LocalDb::NameRun run = nameRun(kind);
    const QString base = *name;
    for (int counter = 1;; ++counter) {
        const int passed = passOver ? passOver(*name) : 0;
        if (passed < 0) {
            qInfo() << operation << ": the name lookup failed for" << *name;
            return false;
        }
        if (passed > 0) {
            *name = Names::candidate(base, counter);
            continue;
        }
        // Each lookup points the connection at the project file itself. A count that could not be
        // taken, there or anywhere else, says nothing about the name: it never counts as free.
        const int count = takenCount(kind, *name, &run);
        // The loop goes round once a copy of the name: its lines take the short way to the log.
        LogLine::info(QLatin1String(t.lookup) % QLatin1Char(' ') % QString::number(count));
        if (count < 0) {
            qInfo() << operation << ": the name lookup failed for" << *name;
            return false;
        }
        if (count == 0)
            return true;
        if (sameItem) {
            const int same = sameItem(*name);
            if (same < 0) {
                qInfo() << operation << ": the lookup of the rows of" << *name << "failed";
                return false;
            }
            if (same > 0) {
                *sameId = same;
                return true;
            }
        }
        LogLine::info(LogLine::quoted(QLatin1String(t.name) % *name % QLatin1String(t.exists)));
        *name = Names::candidate(base, counter);
        LogLine::info(QLatin1String(t.newName) % QLatin1Char(' ') % LogLine::quoted(*name));
    }
}

int ZemraLocalDB::insertCloneHeader(ItemKind kind, QString name, const QVariantList &values,
                                    QString *usedName)
{
    const NameTexts &t = textsFor(int(kind));
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (!openProjectFile(t.operation))
        return 0;
    qDebug() << t.connected;

    if (!makeNameFreeInProject(kind, &name, t.operation)) {
        qDebug() << t.operation << ": no free name could be established; nothing inserted";
        return 0;
    }
    qInfo() << (QString::fromLatin1(t.name) + name + QStringLiteral(" not exists already."));

    QSqlQuery query(DefaultConnection::handle());
    switch (kind) {
    case ItemKind::Footprint:
        query.prepare(
            QStringLiteral("INSERT INTO `14_fp_master`(fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, "
                           "zem_unit_id, total_pins, source)VALUES(?, ?, ?, ?, ?, ?, ?)"));
        break;
    case ItemKind::Padstack:
        query.prepare(
            QStringLiteral("INSERT INTO '05_padstack_master'(pds_name, zempds_mnt_id)VALUES (?, ?)"));
        break;
    case ItemKind::Pad:
        query.prepare(LocalDb::padInsertStatement());
        break;
    }
    query.bindValue(0, name);
    LocalDb::bindAll(query, values, 1);
    if (!query.exec()) {
        qDebug() << query.lastError().text();
        return 0;
    }
    const int id = query.lastInsertId().toInt();
    qDebug() << t.inserted;
    if (usedName)
        *usedName = name;
    return id;
}

bool ZemraLocalDB::insertCloneDetail(bool pin, const QVariantList &values, LocalDb::StatementCache *cache)
{
    const char *operation = pin ? "clone_Fp_Detail" : "clone_Padstack_Detail";
    const QString failure = pin ? QStringLiteral("clone_Fp_Detail query not executed: ")
                                : QStringLiteral("clone_Padstack_Detail query not executed: ");
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return false;
    if (!LocalDb::detailReferencesValid(pin, values, failure))
        return false;
    // Pins come by the thousand: only a connection that is not on the project file is re-pointed.
    if (!DefaultConnection::isOpenOnSqlite(g_localDBFilePath) && !openProjectFile(operation)) {
        qDebug() << failure << "the project file is not open";
        return false;
    }
    qDebug() << (pin ? "DB connected for clone_Fp_Detail!...."
                     : "DB connected for clone_Padstack_Detail!....");

    const QString sql =
        pin ? QStringLiteral(
                  "INSERT INTO `15_fp_detail`(fp_reg_id, pds_reg_id, st_id, point_x, point_y, pinname, "
                  "orientation, zemfp_mntside_id) VALUES(?, ?, ?, ?, ?, ?, ?, ?) ")
            : QStringLiteral("INSERT INTO `06_padstack_detail`(pds_reg_id, zempds_layer_id, seq_id, pad_id) "
                             "VALUES(?, ?, ?, ?)");
    if (!LocalDb::insertDetailRow(sql, values, cache, failure))
        return false;
    qDebug() << (pin ? "15_fp_detail localDB Inserted!" : "06_padstack_detail localDB Inserted!");
    return true;
}

int ZemraLocalDB::cloneFpMaster(QString fpName, int fpMountTypeId, int fp_pkg_id, double compHeight,
                                int unitId, int totalPins, QString source)
{
    DefaultConnection::CallScope scope;
    qInfo() << "cloneFpMaster: " << fpName << fpMountTypeId << fp_pkg_id << compHeight << unitId << totalPins
            << source;
    return insertCloneHeader(ItemKind::Footprint, fpName,
                             {fpMountTypeId, fp_pkg_id, compHeight, unitId, totalPins, source}, nullptr);
}

int ZemraLocalDB::clonePadstackMaster(QString pdsName, int pdsMountTypeId)
{
    DefaultConnection::CallScope scope;
    qInfo() << "clonePadstackMaster: " << pdsName << pdsMountTypeId;
    return insertCloneHeader(ItemKind::Padstack, pdsName, {pdsMountTypeId}, nullptr);
}

int ZemraLocalDB::clonePadMaster(QString padName, int unitId, int pdsMountTypeId, int shapeId,
                                 double diameter, double width, double height, double cornerRadiusChamfer,
                                 double cornerRadiusPercentage, double cornerLeftRight, int sideCount,
                                 double thickNess, int spokeCount, double spokeWidth, int spokeAngle,
                                 double offsetX, double offsetY, QString drillChar, double drillCharSize,
                                 double toleranCep, double toleranCen, QString plated, double pasteExpansion,
                                 double maskeExpansion, double innerdia, int keepout_obstruct_type)
{
    DefaultConnection::CallScope scope;
    QVariantList row = LocalDb::padRow(padName, unitId, pdsMountTypeId, shapeId, diameter, width, height,
                                       cornerRadiusChamfer, cornerRadiusPercentage, cornerLeftRight,
                                       sideCount, thickNess, spokeCount, spokeWidth, spokeAngle, offsetX,
                                       offsetY, drillChar, drillCharSize, toleranCep, toleranCen, plated,
                                       pasteExpansion, maskeExpansion, innerdia, keepout_obstruct_type);
    qInfo() << "clonePadMaster: " << LocalDb::traceValues(row);
    row.removeFirst();
    return insertCloneHeader(ItemKind::Pad, padName, row, nullptr);
}

void ZemraLocalDB::clone_Fp_Detail(int fpregid, int pdsregid, int st_id, double point_x, double point_y,
                                   QString pinname, double orientation, int zemfp_mntside_id)
{
    DefaultConnection::CallScope scope;
    qInfo() << "clone_Fp_Detail: " << fpregid << pdsregid << st_id << point_x << point_y << pinname
            << orientation << zemfp_mntside_id;
    insertCloneDetail(true,
                      {fpregid, pdsregid, st_id, point_x, point_y, pinname, orientation, zemfp_mntside_id});
}

void ZemraLocalDB::clone_Padstack_Detail(int pdsRegId, int layerId, int seqId, int padId)
{
    DefaultConnection::CallScope scope;
    qInfo() << "clone_Padstack_Detail: " << pdsRegId << layerId << seqId << padId;
    insertCloneDetail(false, {pdsRegId, layerId, seqId, padId});
}

int ZemraLocalDB::cloneFootprint(QString fpName, int id)
{
    DefaultConnection::CallScope scope;
    qInfo() << "cloneFootprint: " << fpName << id;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (!openProjectFile("cloneFootprint")) {
        qDebug() << "Failed to connect for cloneFootprint!.";
        return -1;
    }
    qDebug() << "DB connected for cloneFootprint!....";
    if (id < 1)
        return -9;

    QString name;
    QVariantList header;
    {
        QSqlQuery query(DefaultConnection::handle());
        query.prepare(QStringLiteral("SELECT fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, zem_unit_id, "
                                     "total_pins, source FROM `14_fp_master` WHERE fp_reg_id = ?"));
        query.addBindValue(id);
        if (!query.exec()) {
            qDebug() << "Error cloneFootprint: " << query.lastError().text();
            return 0;
        }
        if (!query.next()) {
            qDebug() << "Error cloneFootprint: "
                     << "no footprint has the id" << id;
            return 0;
        }
        name = query.value(0).toString();
        header = {query.value(1).toInt(), query.value(2).toInt(), query.value(3).toDouble(),
                  query.value(4).toInt(), query.value(5).toInt(), query.value(6).toString()};
    }

    // The clone is to be the open transaction's only change: what this call may have written
    // before is committed first, and the project file's transaction begins anew.
    DefaultConnection::commit();
    if (!openProjectFile("cloneFootprint")) {
        qDebug() << "Failed to connect for cloneFootprint!.";
        return -1;
    }
    LocalDb::Savepoint savepoint("clone_footprint");
    if (!savepoint.isActive()) {
        qDebug() << "Error cloneFootprint: "
                 << "the project file cannot take back a failed clone; nothing is copied";
        return 0;
    }

    // A copy of a copy is numbered on from it (the source holds its own name): F_copy_1, F_copy_2.
    const QString candidate = name.endsWith(QLatin1String("_copy")) ? name : name + QStringLiteral("_copy");
    qInfo() << "cloneFpMaster: " << candidate << LocalDb::traceValues(header);
    QString usedName;
    const int newId = insertCloneHeader(ItemKind::Footprint, candidate, header, &usedName);
    if (newId < 1) {
        qDebug() << "Error cloneFootprint: "
                 << "the footprint header could not be copied:" << newId;
        takeBackClone(savepoint);
        return 0;
    }

    QStringList padstackLines;
    if (cloneFpDetailInto(id, newId, &padstackLines) != 1) {
        qDebug() << "Error cloneFootprint: " << usedName
                 << "could not be copied whole; the clone is taken back";
        takeBackClone(savepoint);
        return 0;
    }
    if (!savepoint.keep()) {
        qDebug() << "Error cloneFootprint: " << usedName << "could not be kept; the clone is taken back";
        takeBackClone(savepoint);
        return 0;
    }
    if (m_clonedIn != g_localDBFilePath) {
        m_clonedIn = g_localDBFilePath;
        m_clonedFootprints.clear();
    }
    m_clonedFootprints.insert(id, newId);
    for (const QString &line : qAsConst(padstackLines))
        emit sendLogMessage_sgnl_LDB(line);
    emit sendLogMessage_sgnl_LDB(usedName + QStringLiteral(" - Footprint Cloned Successfully."));
    return 9;
}

int ZemraLocalDB::clone_Fp_Detail(int fpRegId)
{
    DefaultConnection::CallScope scope;
    qInfo() << "clone_Fp_Detail: " << fpRegId;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (!openProjectFile("clone_Fp_Detail"))
        return 0;
    // Called by itself, the pins go to the copy this object made of the footprint in this project
    // file, which must still be there.
    const int copyId = m_clonedIn == g_localDBFilePath ? m_clonedFootprints.value(fpRegId) : 0;
    QSqlQuery query(DefaultConnection::handle());
    query.prepare(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_reg_id = ?"));
    query.addBindValue(copyId);
    if (copyId < 1 || !query.exec() || !query.next()) {
        qDebug() << "Error 15_fp_detail_mdb: "
                 << "footprint" << fpRegId << "has no copy in this project" << query.lastError().text();
        return 0;
    }
    query.finish();
    return cloneFpDetailInto(fpRegId, copyId, nullptr);
}

int ZemraLocalDB::cloneFpDetailInto(int fpRegId, int newFpRegId, QStringList *doneLines)
{
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (!openProjectFile("clone_Fp_Detail"))
        return 0;
    qDebug() << "DB connected for cloneFootprint!....";

    QList<int> padstackIds;
    {
        QSqlQuery query(DefaultConnection::handle());
        query.prepare(QStringLiteral("SELECT DISTINCT pds_reg_id FROM `15_fp_detail` WHERE fp_reg_id = ?"));
        query.addBindValue(fpRegId);
        if (!query.exec()) {
            qDebug() << "Error padstack_name from 15_fp_detail: " << query.lastError().text();
            return 0;
        }
        while (query.next())
            padstackIds << query.value(0).toInt();
    }
    qInfo() << "padstack id's list stored successfully!..." << padstackIds.size();

    // Source padstack -> its copy made by this clone.
    QHash<int, int> copies;
    bool complete = true;
    for (const int pdsRegId : padstackIds) {
        qDebug() << "List Pds Reg Id: " << pdsRegId;
        const int copy = clonePadstackCopy(pdsRegId, doneLines);
        if (copy > 0)
            copies.insert(pdsRegId, copy);
    }
    qDebug() << "05_padstack_master list inserted!..." << copies.size();

    if (!openProjectFile("clone_Fp_Detail"))
        return 0;
    qDebug() << "DB connected for store 15_fp_detail_data!....;";
    struct Pin
    {
        int sourcePds;
        QVariantList values;
    };
    QVector<Pin> pins;
    {
        QSqlQuery query(DefaultConnection::handle());
        query.prepare(QStringLiteral(
            "SELECT `15_fp_detail`.`pds_reg_id`, `15_fp_detail`.`point_x`, `15_fp_detail`.`point_y`, "
            "`15_fp_detail`.`pinname`, `15_fp_detail`.`orientation`, `15_fp_detail`.`zemfp_mntside_id` "
            "FROM `15_fp_detail` INNER JOIN `14_fp_master` ON `15_fp_detail`.`fp_reg_id` = "
            "`14_fp_master`.`fp_reg_id` INNER JOIN `05_padstack_master` ON `15_fp_detail`.`pds_reg_id` = "
            "`05_padstack_master`.`pds_reg_id` WHERE `15_fp_detail`.`fp_reg_id` = ?"));
        query.addBindValue(fpRegId);
        if (!query.exec()) {
            qDebug() << "Error 15_fp_detail_mdb: " << query.lastError().text();
            return 0;
        }
        while (query.next())
            pins.append({query.value(0).toInt(),
                         {query.value(1).toDouble(), query.value(2).toDouble(), query.value(3).toString(),
                          query.value(4).toDouble(), query.value(5).toInt()}});
    }
    qInfo() << "15_fp_detail datas stored successfully!..." << pins.size();

    int written = 0;
    LocalDb::StatementCache statements;
    for (const Pin &pin : pins) {
        const int copy = copies.value(pin.sourcePds);
        if (copy < 1) {
            qDebug() << "clone_Fp_Detail: pin" << pin.values.value(2).toString() << "skipped: padstack"
                     << pin.sourcePds << "was not copied";
            complete = false;
            continue;
        }
        QVariantList row{newFpRegId, copy, 1};
        row += pin.values;
        qInfo() << "clone_Fp_Detail: " << LocalDb::traceValues(row);
        if (insertCloneDetail(true, row, &statements))
            ++written;
        else
            complete = false;
    }
    statements.clear();
    qDebug() << "15_fp_detail table data inserted!..." << written;
    return complete ? 1 : 0;
}

int ZemraLocalDB::clonePadstack_Data(int pdsRegId)
{
    DefaultConnection::CallScope scope;
    const int copy = clonePadstackCopy(pdsRegId, nullptr);
    return copy > 0 ? 2 : copy;
}

int ZemraLocalDB::clonePadstackCopy(int pdsRegId, QStringList *doneLines)
{
    qInfo() << "clonePadstack_Data: " << pdsRegId;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (!openProjectFile("clonePadstack_Data"))
        return 0;
    qDebug() << "DB connected for clonePadstack_Data!....";

    QString name;
    int mountTypeId = 0;
    {
        QSqlQuery query(DefaultConnection::handle());
        query.prepare(
            QStringLiteral("SELECT pds_name, zempds_mnt_id FROM `05_padstack_master` WHERE pds_reg_id = ?"));
        query.addBindValue(pdsRegId);
        if (!query.exec()) {
            qDebug() << "Error for 05_padstack_master" << query.lastError().text();
            return 0;
        }
        if (!query.next()) {
            qDebug() << "Error for 05_padstack_master"
                     << "no padstack has the id" << pdsRegId;
            return 0;
        }
        name = query.value(0).toString();
        mountTypeId = query.value(1).toInt();
    }

    qInfo() << "clonePadstackMaster: " << name << mountTypeId;
    const int newId = insertCloneHeader(ItemKind::Padstack, name, {mountTypeId}, nullptr);
    qInfo() << "clonePadstackMaster return pds_reg_id_clone is: " << newId;
    if (newId < 1)
        return 0;

    if (!openProjectFile("clonePadstack_Data"))
        return 0;
    qDebug() << "DB connected for 01_pad_master  !....";

    QVector<QPair<int, QVariantList>> pads;
    {
        QSqlQuery query(DefaultConnection::handle());
        query.prepare(
            QStringLiteral("SELECT DISTINCT `01_pad_master`.`pad_id`, %1 FROM `01_pad_master` INNER JOIN "
                           "`06_padstack_detail` ON `06_padstack_detail`.`pad_id` = "
                           "`01_pad_master`.`pad_id` WHERE `06_padstack_detail`.`pds_reg_id` = ?")
                .arg(LocalDb::padRowColumns(QStringLiteral("`01_pad_master`"))));
        query.addBindValue(pdsRegId);
        if (!query.exec()) {
            qDebug() << "Error for 06_padstack_detail" << query.lastError().text();
            return 0;
        }
        while (query.next())
            pads.append({query.value(0).toInt(), LocalDb::readPadRow(query, 1)});
    }

    QList<int> padLocalIdList;
    QList<int> padMasterIdList;
    for (const auto &pad : pads) {
        QVariantList values = pad.second;
        const QString padName = values.takeFirst().toString();
        qInfo() << "clonePadMaster: " << LocalDb::traceValues(pad.second);
        padLocalIdList << pad.first;
        padMasterIdList << insertCloneHeader(ItemKind::Pad, padName, values, nullptr);
    }
    qDebug() << "01_pad_master table data inserted!...";
    qInfo() << "padLocalIdList.size(): " << padLocalIdList.size()
            << " : padMasterIdList.size(): " << padMasterIdList.size();

    if (!openProjectFile("clonePadstack_Data"))
        return 0;
    qDebug() << "DB connected for 06_padstack_detail!....;";
    // Source pad -> its copy for this padstack.
    QHash<int, int> padCopies;
    bool complete = true;
    for (int i = 0; i < padLocalIdList.size(); ++i) {
        const int source = padLocalIdList.at(i);
        const int copy = padMasterIdList.at(i);
        if (copy < 1) {
            qInfo() << "clonePadstack_Data: pad" << source << "was not copied";
            complete = false;
            continue;
        }
        qInfo() << "padLocalId: " << source << " - padmasterId: " << copy;
        padCopies.insert(source, copy);
    }

    struct LayerRow
    {
        int layerId;
        int seqId;
        int sourcePad;
    };
    QVector<LayerRow> layers;
    {
        QSqlQuery query(DefaultConnection::handle());
        query.prepare(QStringLiteral(
            "SELECT `06_padstack_detail`.`zempds_layer_id`, `06_padstack_detail`.`seq_id`, "
            "`06_padstack_detail`.`pad_id` FROM "
            "`06_padstack_detail` INNER JOIN `05_padstack_master` ON `06_padstack_detail`.`pds_reg_id` = "
            "`05_padstack_master`.`pds_reg_id` INNER JOIN `01_pad_master` ON `06_padstack_detail`.`pad_id` = "
            "`01_pad_master`.`pad_id` WHERE `06_padstack_detail`.`pds_reg_id` = ?"));
        query.addBindValue(pdsRegId);
        if (!query.exec()) {
            qDebug() << "Error for 06_padstack_detail" << query.lastError().text();
            return 0;
        }
        while (query.next())
            layers.append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt()});
    }
    qInfo() << "06_padstack_detail datas stored successfully!..." << layers.size();

    LocalDb::StatementCache statements;
    for (const LayerRow &layer : layers) {
        const int padCopy = padCopies.value(layer.sourcePad);
        if (padCopy < 1) {
            complete = false;
            continue;
        }
        const QVariantList row{newId, layer.layerId, layer.seqId, padCopy};
        qInfo() << "clone_Padstack_Detail: " << LocalDb::traceValues(row);
        if (!insertCloneDetail(false, row, &statements))
            complete = false;
    }
    statements.clear();
    qDebug() << "06_padstack_detail table data inserted!...";
    if (!complete) {
        qDebug() << "clonePadstack_Data: padstack" << name << "was copied without some of its pads";
        return 0;
    }
    const QString line = name + QStringLiteral(" - Cloned Successfully.");
    if (doneLines)
        doneLines->append(line);
    else
        emit sendLogMessage_sgnl_LDB(line);
    return newId;
}
