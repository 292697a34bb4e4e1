// Uploads into the master database: the header and detail inserts, the name and revision
// rule of a new master row, and the lookups and counts they use.

#include "masterdb/zemramasterdb.h"

#include "masterdb/zemramasterdb_p.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "shell/names.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

using namespace MasterDb;

namespace {

// The three header tables an upload writes, with what differs between them.
struct HeaderKind
{
    const char *table;      // e.g. "14_fp_master"
    const char *nameColumn; // e.g. "fp_name"
    const char *userColumn; // "user_id", or "usr_id" for pads
    const char *label;      // "fp", "pds", "pad" in the log lines
    int (ZemraMasterDB::*count)(QString);
    const char *countLine; // the trace line of that count, "fp_exists: "
    const char *ownLine;   // the trace line of the count of the user's own rows
    const char *ownError;  // and the prefix of its error
};

const HeaderKind kFootprint{"14_fp_master",
                            "fp_name",
                            "user_id",
                            "fp",
                            &ZemraMasterDB::fp_exists,
                            "fp_exists: ",
                            "fp_Exists_Current_User: ",
                            "fp_Exists_Current_User Query Error: "};
const HeaderKind kPadstack{"05_padstack_master",
                           "pds_name",
                           "user_id",
                           "pds",
                           &ZemraMasterDB::padstack_exists,
                           "padstack_exists: ",
                           "padstack_Exists_Current_user: ",
                           "padstack_Exists_Current_user Query Error: "};
const HeaderKind kPad{"01_pad_master",
                      "pad_name",
                      "usr_id",
                      "pad",
                      &ZemraMasterDB::pad_exists,
                      "pad_exists: ",
                      "pad_Exists_Current_User: ",
                      "pad_Exists_Current_User Query Error: "};

// The rows of a name and, among them, the user's own, in one statement (as fp_exists and
// fp_Exists_Current_User count them). False (logged) when the statement fails.
bool countNameAndOwn(const HeaderKind &kind, const QString &name, int userId, int *count, int *own)
{
    qInfo() << kind.ownLine << name << userId;
    QSqlQuery query(DefaultConnection::handle());
    if (!run(query,
             QStringLiteral("SELECT COUNT(*), COALESCE(SUM(%1 = ?), 0) FROM `%2` WHERE %3 = ?")
                 .arg(QLatin1String(kind.userColumn), QLatin1String(kind.table),
                      QLatin1String(kind.nameColumn)),
             {userId, nameValue(name)}, kind.ownError))
        return false;
    *count = 0;
    *own = 0;
    while (query.next()) {
        *count = query.value(0).toInt();
        *own = query.value(1).toInt();
    }
    return true;
}

// Decides the name and the revision of a new header row. Returns 1 with *name and *revision
// set, or -2 when a count failed: a count that cannot be read must never pass for a free name.
//
// An item that met the master before (downloaded, or uploaded earlier) becomes the next revision
// of the rows of its name. When the master holds no row of that name (a download renamed the
// item on arrival because the project had one of that name; or the rows are gone), there is no
// revision to follow: the item goes up as a new one, under a name free in the master and not
// among the names the project it comes from holds for other items (`stored->avoid`), revision 1.
// The free name is the first of the item's own name's candidates (Names::candidate): the name,
// then the whole name with a counter, CAP_0402_1, CAP_0402_2, ...
int nameAndRevision(ZemraMasterDB *self, const HeaderKind &kind, QString *name, int isDownloaded,
                    int revNoCloud, int *revision, ZemraMasterHeader *stored)
{
    // The own count reads the name count of the name as it stands with it: the counts of that
    // name below take it from there rather than asking the master again.
    int own = -1;
    int counted = -1;
    const QString countedName = *name;
    if (!(isDownloaded == 1 && revNoCloud > 0)) {
        if (!countNameAndOwn(kind, *name, g_userId, &counted, &own)) {
            qDebug() << kind.label << "name" << *name << ": the own count failed; nothing is inserted.";
            return -2;
        }
    }
    const auto count = [&]() {
        if (counted < 0 || *name != countedName)
            return (self->*kind.count)(*name);
        qInfo() << kind.countLine << *name;
        return counted;
    };

    if (own > 0 || isDownloaded == 1 || revNoCloud > 0) {
        const int n = count();
        if (n < 0) {
            qDebug() << kind.label << "name" << *name << ": the name count failed; nothing is inserted.";
            return -2;
        }
        if (n > 0) {
            *revision = n + 1;
            return 1;
        }
        qDebug() << kind.label << "name" << *name << ": no master row of the name; it goes up as a new item.";
    }

    const QString base = *name;
    for (int counter = 1;; ++counter) {
        const int n = count();
        if (n < 0) {
            qDebug() << kind.label << "name" << *name << ": the name count failed; nothing is inserted.";
            return -2;
        }
        if (n == 0 && !(stored && stored->avoid.contains(*name)))
            break;
        if (n > 0 && stored)
            stored->masterTook = true;
        qDebug().noquote() << QString::fromLatin1(kind.label) + QStringLiteral(" name ") << *name
                           << (n == 0 ? "is another item's in the project." : "already exists.");
        *name = Names::candidate(base, counter);
        qDebug().noquote() << QStringLiteral("new %1 name is: ").arg(QString::fromLatin1(kind.label))
                           << *name;
    }
    *revision = 1;
    return 1;
}

// Runs the insert of a header row and returns the new id, or -2 when it fails. On success
// *stored (when given) takes the name and revision the row was written with.
int insertHeader(const HeaderKind &kind, const QString &sql, const QVariantList &binds, const QString &name,
                 int revision, ZemraMasterHeader *stored)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!run(query, sql, binds, "Insert error:"))
        return -2;
    qDebug().noquote() << QString::fromLatin1(kind.table) + QStringLiteral(" MDB Inserted! ");
    const int id = query.lastInsertId().toInt();
    if (stored && id > 0) {
        stored->name = name;
        stored->revision = revision;
    }
    return id;
}

} // namespace

int ZemraMasterDB::add_Fp_Master_MDB(QString fpName, int fpMountTypeId, int fp_pkg_id, double compHeight,
                                     int unitId, int totalPins, QString source, int usrId, int isDownloaded,
                                     int rev_no_cloud, ZemraMasterHeader *stored)
{
    DefaultConnection::CallScope scope;
    qInfo() << "insert_Fp_Master_MDB: " << fpName << fpMountTypeId << fp_pkg_id << compHeight << unitId
            << totalPins << source << usrId << isDownloaded << rev_no_cloud;
    if (!driverAvailable())
        return -1;
    if (!ensureMasterConnection("insert_Fp_Master_MDB:"))
        return -2;

    int revision = 0;
    const int decided =
        nameAndRevision(this, kFootprint, &fpName, isDownloaded, rev_no_cloud, &revision, stored);
    if (decided != 1)
        return decided;

    date_time = now();
    return insertHeader(
        kFootprint,
        QStringLiteral("INSERT INTO `14_fp_master`(fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, "
                       "zem_unit_id, total_pins, source, revision_number, user_id, "
                       "date_time, review_status)VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {nameValue(fpName), fpMountTypeId, fp_pkg_id, compHeight, unitId, totalPins, source, revision, usrId,
         uploadTimeText(date_time), kArrivingState},
        fpName, revision, stored);
}

int ZemraMasterDB::add_Padstack_Master_MDB(QString pdsName, int pdsMountTypeId, int usrId, int isDownloaded,
                                           int rev_no_cloud, ZemraMasterHeader *stored)
{
    DefaultConnection::CallScope scope;
    qInfo() << "insert_Padstack_Master_MDB: " << pdsName << pdsMountTypeId << usrId << isDownloaded
            << rev_no_cloud;
    if (!driverAvailable())
        return -1;
    if (!ensureMasterConnection("insert_Padstack_Master_MDB:"))
        return -2;

    int revision = 0;
    const int decided =
        nameAndRevision(this, kPadstack, &pdsName, isDownloaded, rev_no_cloud, &revision, stored);
    if (decided != 1)
        return decided;

    date_time = now();
    return insertHeader(
        kPadstack,
        QStringLiteral("INSERT INTO `05_padstack_master`(pds_name, zempds_mnt_id, revision_number, "
                       "user_id, date_time, pds_review_status)VALUES(?, ?, ?, ?, ?, ?)"),
        {nameValue(pdsName), pdsMountTypeId, revision, usrId, uploadTimeText(date_time), kArrivingState},
        pdsName, revision, stored);
}

int ZemraMasterDB::add_Pad_Master_MDB(
    QString padName, int unitId, int pdsMountTypeId, int shapeId, double diameter, double width,
    double height, double cornerRadiusChamfer, double cornerRadiusPercentage, double cornerLeftRight,
    int sideCount, double thickNess, int spokeCount, double spokeWidth, int spokeAngle, double offsetX,
    double offsetY, QString drillChar, double drillCharSize, double toleranCep, double toleranCen,
    QString plated, double pasteExpansion, double maskeExpansion, double innerdia, int keepout_obstruct_type,
    int usrId, int isDownloaded, int rev_no_cloud, ZemraMasterHeader *stored)
{
    DefaultConnection::CallScope scope;
    qInfo() << "insert_Pad_Master_MDB: " << padName << unitId << pdsMountTypeId << shapeId << diameter
            << width << height << cornerRadiusChamfer << cornerRadiusPercentage << cornerLeftRight
            << sideCount << thickNess << spokeCount << spokeWidth << spokeAngle << offsetX << offsetY
            << drillChar << drillCharSize << toleranCep << toleranCen << plated << pasteExpansion
            << maskeExpansion << innerdia << keepout_obstruct_type << usrId << isDownloaded << rev_no_cloud;
    if (!driverAvailable())
        return -1;
    if (!ensureMasterConnection("insert_Pad_Master_MDB:"))
        return -2;

    int revision = 0;
    const int decided = nameAndRevision(this, kPad, &padName, isDownloaded, rev_no_cloud, &revision, stored);
    if (decided != 1)
        return decided;

    // Pads record no upload time.
    return insertHeader(
        kPad,
        QStringLiteral(
            "INSERT INTO "
            "`01_pad_master`(pad_name,zem_unit_id,zempad_mnttype_id,zempad_shape_id,diameter,width,"
            "height,cornerradiuschamfer, "
            "corner_radius_percentage,cornerleftright,sidecount,thickness,spokecount,"
            "spokewidth,spokeangle,offsetx,offsety,drillchar,drillcharsize,tolerancep,tolerancen,plated,"
            "pasteexpansion, maskexpansion, innerdia, keepout_obstruct_type, revision_number, usr_id) "
            "VALUES( ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {nameValue(padName),
         unitId,
         pdsMountTypeId,
         shapeId,
         diameter,
         width,
         height,
         cornerRadiusChamfer,
         cornerRadiusPercentage,
         cornerLeftRight,
         sideCount,
         thickNess,
         spokeCount,
         spokeWidth,
         spokeAngle,
         offsetX,
         offsetY,
         drillChar,
         drillCharSize,
         toleranCep,
         toleranCen,
         plated,
         pasteExpansion,
         maskeExpansion,
         innerdia,
         keepout_obstruct_type,
         revision,
         usrId},
        padName, revision, stored);
}

namespace {

// The trace line each detail insert begins with, whether it runs alone or in a group.
void logPinCall(const QVariantList &p)
{
    qInfo() << "add_Fp_detail_MDB: " << p.at(0).toInt() << p.at(1).toInt() << p.at(2).toInt()
            << p.at(3).toDouble() << p.at(4).toDouble() << p.at(5).toString() << p.at(6).toDouble()
            << p.at(7).toInt();
}

void logLayerRowCall(const QVariantList &r)
{
    qInfo() << "add_Padstack_Detail_MDB: " << r.at(0).toInt() << r.at(1).toInt() << r.at(2).toInt()
            << r.at(3).toInt();
}

} // namespace

// One detail table of the master: its insert and its trace lines.
struct MasterDb::DetailTable
{
    const char *operation; // the single-row insert, as its lines name it
    const char *head;      // the insert up to its VALUES
    const char *valuesSql; // "(?, ?, ...)", one group of values
    const char *inserted;  // the line of a row that went in
    void (*logCall)(const QVariantList &);
};

namespace {

const DetailTable kPinTable{
    "add_Fp_detail_MDB:",
    "INSERT INTO `15_fp_detail`(fp_reg_id, pds_reg_id, st_id, point_x, point_y, pinname, "
    "orientation, zemfp_mntside_id) VALUES",
    "(?, ?, ?, ?, ?, ?, ?, ?)", "15_fp_detail MDB Inserted!", &logPinCall};
const DetailTable kLayerRowTable{
    "add_Padstack_Detail_MDB:",
    "INSERT INTO `06_padstack_detail`(pds_reg_id, zempds_layer_id, seq_id, pad_id)VALUES", "(?, ?, ?, ?)",
    "06_padstack_detail MDB Inserted!", &logLayerRowCall};

// At most this many rows go in one statement: a few hundred rows take one round trip instead of
// one each, and the statement stays far below the server's packet limit.
const int kRowsPerStatement = 200;

} // namespace

int ZemraMasterDB::insertDetailRows(const DetailTable &table, const QList<QVariantList> &rows, int *failedRow,
                                    const std::function<void(int)> &beforeRow)
{
    DefaultConnection::CallScope scope;
    if (failedRow)
        *failedRow = -1;
    // Each row's lines come in the order its own insert would write them: its call line, then
    // once it is in, its "Inserted" line. The rows of one statement go in together, so the
    // lines of all but its first row follow the statement.
    const auto logRow = [&](int i) {
        if (beforeRow)
            beforeRow(i);
        table.logCall(rows.at(i));
    };
    for (int first = 0; first < rows.size(); first += kRowsPerStatement) {
        const int count = qMin(kRowsPerStatement, rows.size() - first);
        logRow(first);
        const int refused = !driverAvailable() ? -1 : !ensureMasterConnection(table.operation) ? -2 : 0;
        if (refused) {
            if (failedRow)
                *failedRow = first;
            return refused;
        }
        QString sql = QString::fromLatin1(table.head);
        QVariantList binds;
        for (int i = 0; i < count; ++i) {
            if (i)
                sql += QLatin1String(", ");
            sql += QLatin1String(table.valuesSql);
            binds += rows.at(first + i);
        }
        QSqlQuery query(DefaultConnection::handle());
        if (!run(query, sql, binds, "Insert error:")) {
            // None of the statement's rows is in.
            if (failedRow)
                *failedRow = first;
            return -2;
        }
        qDebug() << table.inserted;
        for (int i = first + 1; i < first + count; ++i) {
            logRow(i);
            qDebug() << table.inserted;
        }
    }
    return 1;
}

int ZemraMasterDB::add_Fp_details_MDB(const QList<QVariantList> &pins, int *failedRow,
                                      const std::function<void(int)> &beforeRow)
{
    return insertDetailRows(kPinTable, pins, failedRow, beforeRow);
}

int ZemraMasterDB::add_Padstack_Details_MDB(const QList<QVariantList> &layerRows, int *failedRow)
{
    return insertDetailRows(kLayerRowTable, layerRows, failedRow, {});
}

int ZemraMasterDB::add_Fp_detail_MDB(int fpRegId, int pdsRegId, int st_id, double pointX, double pointY,
                                     QString pinName, double orienTation, int zemfp_mntside_id)
{
    return add_Fp_details_MDB(
        {{fpRegId, pdsRegId, st_id, pointX, pointY, pinName, orienTation, zemfp_mntside_id}});
}

int ZemraMasterDB::add_Padstack_Detail_MDB(int pdsRegId, int layerId, int seqId, int padId)
{
    return add_Padstack_Details_MDB({{pdsRegId, layerId, seqId, padId}});
}

// Arriving revisions ---------------------------------------------------------------------------

namespace {

// The header table of a footprint or padstack revision and its detail table.
struct RevisionTables
{
    const char *header;      // "14_fp_master"
    const char *key;         // "fp_reg_id"
    const char *stateColumn; // "review_status"
    const char *detail;      // "15_fp_detail", whose key column has the same name
};
const RevisionTables kFpTables{"14_fp_master", "fp_reg_id", "review_status", "15_fp_detail"};
const RevisionTables kPdsTables{"05_padstack_master", "pds_reg_id", "pds_review_status",
                                "06_padstack_detail"};

// Both run on an open master connection: the slots that call them make sure of it.
int completeRevision(const char *operation, const RevisionTables &t, int id)
{
    QSqlQuery query(DefaultConnection::handle());
    const QByteArray error = QByteArray(operation) + " Query Error: ";
    if (!run(query,
             QStringLiteral("UPDATE `%1` SET %2 = 1 WHERE %3 = ? AND %2 = ?")
                 .arg(QLatin1String(t.header), QLatin1String(t.stateColumn), QLatin1String(t.key)),
             {id, kArrivingState}, error.constData()))
        return -1;
    if (query.numRowsAffected() != 1) {
        qDebug() << operation << ": no arriving revision" << id;
        return -1;
    }
    return 1;
}

// The detail rows go first: they are found through the header, which must still be arriving.
int discardRevision(const char *operation, const RevisionTables &t, int id)
{
    const QByteArray error = QByteArray(operation) + " Query Error: ";
    QSqlQuery details(DefaultConnection::handle());
    if (!run(details,
             QStringLiteral(
                 "DELETE FROM `%1` WHERE %2 = ? AND %2 IN (SELECT %2 FROM `%3` WHERE %2 = ? AND %4 = ?)")
                 .arg(QLatin1String(t.detail), QLatin1String(t.key), QLatin1String(t.header),
                      QLatin1String(t.stateColumn)),
             {id, id, kArrivingState}, error.constData()))
        return -1;
    QSqlQuery header(DefaultConnection::handle());
    if (!run(header,
             QStringLiteral("DELETE FROM `%1` WHERE %2 = ? AND %3 = ?")
                 .arg(QLatin1String(t.header), QLatin1String(t.key), QLatin1String(t.stateColumn)),
             {id, kArrivingState}, error.constData()))
        return -1;
    qDebug() << operation << ": removed" << header.numRowsAffected() << "header and"
             << details.numRowsAffected() << "detail rows of" << id;
    return 1;
}

} // namespace

int ZemraMasterDB::complete_Fp_Upload(int fpRegId)
{
    DefaultConnection::CallScope scope;
    qInfo() << "complete_Fp_Upload: " << fpRegId;
    if (!driverAvailable() || !ensureMasterConnection("complete_Fp_Upload:"))
        return -1;
    return completeRevision("complete_Fp_Upload", kFpTables, fpRegId);
}

int ZemraMasterDB::complete_Pds_Upload(int pdsRegId)
{
    DefaultConnection::CallScope scope;
    qInfo() << "complete_Pds_Upload: " << pdsRegId;
    if (!driverAvailable() || !ensureMasterConnection("complete_Pds_Upload:"))
        return -1;
    return completeRevision("complete_Pds_Upload", kPdsTables, pdsRegId);
}

int ZemraMasterDB::discard_Fp_Upload(int fpRegId)
{
    DefaultConnection::CallScope scope;
    qInfo() << "discard_Fp_Upload: " << fpRegId;
    if (!driverAvailable() || !ensureMasterConnection("discard_Fp_Upload:"))
        return -1;
    return discardRevision("discard_Fp_Upload", kFpTables, fpRegId);
}

int ZemraMasterDB::discard_Pds_Upload(int pdsRegId)
{
    DefaultConnection::CallScope scope;
    qInfo() << "discard_Pds_Upload: " << pdsRegId;
    if (!driverAvailable() || !ensureMasterConnection("discard_Pds_Upload:"))
        return -1;
    return discardRevision("discard_Pds_Upload", kPdsTables, pdsRegId);
}

// Lookups -------------------------------------------------------------------------------------

QVariant ZemraMasterDB::lookupValue(const char *operation, const QString &sql, int id)
{
    DefaultConnection::CallScope scope;
    qInfo() << operation << ": " << id;
    QVariant result;
    if (!driverAvailable() || !ensureMasterConnection(operation))
        return result;
    QSqlQuery query(DefaultConnection::handle());
    const QByteArray prefix = QByteArray(operation) + " Error: ";
    if (!run(query, sql, {id}, prefix.constData()))
        return result;
    while (query.next())
        result = query.value(0);
    qInfo() << operation << " is: " << result;
    return result;
}

int ZemraMasterDB::getFpRevNo(int fpRegId)
{
    return lookupValue("getFpRevNo",
                       QStringLiteral("SELECT revision_number FROM `14_fp_master` WHERE fp_reg_id = ?"),
                       fpRegId)
        .toInt();
}

int ZemraMasterDB::getPdsRevNo(int pdsRegId)
{
    return lookupValue(
               "getPdsRevNo",
               QStringLiteral("SELECT revision_number FROM `05_padstack_master` WHERE pds_reg_id = ?"),
               pdsRegId)
        .toInt();
}

int ZemraMasterDB::getPadRevNo(int padId)
{
    return lookupValue("getPadRevNo",
                       QStringLiteral("SELECT revision_number FROM `01_pad_master` WHERE pad_id = ?"), padId)
        .toInt();
}

QString ZemraMasterDB::getFpName(int fpRegId)
{
    return lookupValue("getFpName", QStringLiteral("SELECT fp_name FROM `14_fp_master` WHERE fp_reg_id = ?"),
                       fpRegId)
        .toString();
}

QString ZemraMasterDB::getPdsName(int pdsRegId)
{
    return lookupValue("getPdsName",
                       QStringLiteral("SELECT pds_name FROM `05_padstack_master` WHERE pds_reg_id = ?"),
                       pdsRegId)
        .toString();
}

QString ZemraMasterDB::getPadName(int padId)
{
    return lookupValue("getPadName", QStringLiteral("SELECT pad_name FROM `01_pad_master` WHERE pad_id = ?"),
                       padId)
        .toString();
}

QString ZemraMasterDB::notedMasterName(NotedItem kind, int noteId, const QString &projectName, int revision,
                                       bool *failed)
{
    DefaultConnection::CallScope scope;
    if (failed)
        *failed = false;
    if (noteId < 1)
        return QString();
    static const char *const sql[] = {
        "SELECT fp_name, revision_number FROM `14_fp_master` WHERE fp_reg_id = ?",
        "SELECT pds_name, revision_number FROM `05_padstack_master` WHERE pds_reg_id = ?",
        "SELECT pad_name, revision_number FROM `01_pad_master` WHERE pad_id = ?",
    };
    QSqlQuery query(DefaultConnection::handle());
    if (!driverAvailable() || !ensureMasterConnection("notedMasterName:") ||
        !run(query, QString::fromLatin1(sql[int(kind)]), {noteId}, "notedMasterName Error: ")) {
        if (failed)
            *failed = true;
        return QString();
    }
    if (!query.next())
        return QString();
    const QString name = query.value(0).toString();
    if ((revision > 0 && query.value(1).toInt() != revision) || !Names::isRenameOf(projectName, name)) {
        qInfo() << "notedMasterName: master row" << noteId << "(" << name << "revision"
                << query.value(1).toInt() << ") is not the item of" << projectName << "revision" << revision
                << "; its note is not taken.";
        return QString();
    }
    return name;
}

// Counts ----------------------------------------------------------------------------------------
// A count that cannot be read gives -1, as a missing driver does: 0 would say the name is free.

int ZemraMasterDB::countRows(const char *operation, const QString &sql, const QVariantList &binds,
                             const char *errorPrefix)
{
    const QByteArray label = QByteArray(operation) + ':';
    if (!driverAvailable() || !ensureMasterConnection(label.constData()))
        return -1;
    QSqlQuery query(DefaultConnection::handle());
    if (!run(query, sql, binds, errorPrefix))
        return -1;
    int result = 0;
    while (query.next())
        result = query.value(0).toInt();
    return result;
}

int ZemraMasterDB::fp_exists(QString fpName)
{
    DefaultConnection::CallScope scope;
    qInfo() << "fp_exists: " << fpName;
    return countRows("fp_exists",
                     QStringLiteral("SELECT COUNT(*) as result FROM `14_fp_master` WHERE fp_name = ?"),
                     {nameValue(fpName)}, "fp_exists query not exec(): ");
}

int ZemraMasterDB::padstack_exists(QString pdsName)
{
    DefaultConnection::CallScope scope;
    qInfo() << "padstack_exists: " << pdsName;
    return countRows("padstack_exists",
                     QStringLiteral("SELECT COUNT(*) as result FROM `05_padstack_master` WHERE pds_name = ?"),
                     {nameValue(pdsName)}, "padstack_exists query not exec(): ");
}

int ZemraMasterDB::pad_exists(QString padName)
{
    DefaultConnection::CallScope scope;
    qInfo() << "pad_exists: " << padName;
    return countRows("pad_exists",
                     QStringLiteral("SELECT COUNT(*) as result FROM `01_pad_master` WHERE pad_name = ?"),
                     {nameValue(padName)}, "pad_exists query not exec(): ");
}

int ZemraMasterDB::fp_Exists_Current_User(QString fpName, int userId)
{
    DefaultConnection::CallScope scope;
    qInfo() << "fp_Exists_Current_User: " << fpName << userId;
    return countRows(
        "fp_Exists_Current_User",
        QStringLiteral("SELECT COUNT(*) as result FROM `14_fp_master` WHERE fp_name = ? AND user_id = ?"),
        {nameValue(fpName), userId}, "fp_Exists_Current_User Query Error: ");
}

int ZemraMasterDB::padstack_Exists_Current_user(QString pdsName, int userId)
{
    DefaultConnection::CallScope scope;
    qInfo() << "padstack_Exists_Current_user: " << pdsName << userId;
    return countRows(
        "padstack_Exists_Current_user",
        QStringLiteral(
            "SELECT COUNT(*) as result FROM `05_padstack_master` WHERE pds_name = ? AND user_id = ?"),
        {nameValue(pdsName), userId}, "padstack_Exists_Current_user Query Error: ");
}

int ZemraMasterDB::pad_Exists_Current_User(QString padName, int userId)
{
    DefaultConnection::CallScope scope;
    qInfo() << "pad_Exists_Current_User: " << padName << userId;
    return countRows(
        "pad_Exists_Current_User",
        QStringLiteral("SELECT COUNT(*) as result FROM `01_pad_master` WHERE pad_name = ? AND usr_id = ?"),
        {nameValue(padName), userId}, "pad_Exists_Current_User Query Error: ");
}
