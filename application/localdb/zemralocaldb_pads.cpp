// Pad rows of 01_pad_master as the padstack editor's pad and hole pages create and change them,
// with the point row of a custom-shape pad in 02_pad_cshape_details.

#include "localdb/zemralocaldb.h"
#include "localdb/zemralocaldb_p.h"
#include "localdb/zemralocaldb_rows_p.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

constexpr int kCustomShapeId = 14;
// Where the point row of a custom-shape pad lies.
constexpr int kCustomShapeX = 10;
constexpr int kCustomShapeY = 30;

// The editor's unit names and the unit keys of the project file; any other text is a key.
QString unitKey(const QString &unitName)
{
    static const QHash<QString, QString> keys{{QStringLiteral("Inch"), QStringLiteral("inch")},
                                              {QStringLiteral("Mils"), QStringLiteral("mils")},
                                              {QStringLiteral("Millimeter"), QStringLiteral("mm")},
                                              {QStringLiteral("Micron"), QStringLiteral("micron")},
                                              {QStringLiteral("Centimeter"), QStringLiteral("cm")}};
    return keys.value(unitName, unitName);
}

// The editor's mount type names and the pad mount type keys; any other text is a key.
QString mountKey(const QString &mountName)
{
    static const QHash<QString, QString> keys{
        {QStringLiteral("Via"), QStringLiteral("VIA")},
        {QStringLiteral("Slot"), QStringLiteral("SLOT")},
        {QStringLiteral("Mounting Hole"), QStringLiteral("MOUNTINGHOLE")},
        {QStringLiteral("Mechanical Hole"), QStringLiteral("MECHANICALHOLE")},
        {QStringLiteral("Tooling Hole"), QStringLiteral("TOOLINGHOLE")},
        {QStringLiteral("Fiducial"), QStringLiteral("FIDUCIAL")}};
    return keys.value(mountName, mountName);
}

// The id of the last row `sql` finds for the key; 0 when none or when the query fails.
int idByName(const char *sql, const QString &key, const char *rowText)
{
    QSqlQuery query(DefaultConnection::handle());
    query.prepare(QString::fromLatin1(sql));
    query.addBindValue(key);
    if (!query.exec()) {
        qDebug() << "error" << query.lastError().text();
        return 0;
    }
    int id = 0;
    while (query.next()) {
        id = query.value(0).toInt();
        qDebug().noquote().nospace() << rowText << id;
    }
    return id;
}

int unitId(const QString &unitName)
{
    const QString key = unitKey(unitName);
    qDebug().noquote().nospace() << "unitName: " << key;
    const int id =
        idByName("SELECT zem_unit_id FROM `17_zem_unit` WHERE zem_unit_name = ?", key, "UnitId : ");
    qDebug().noquote().nospace() << "unitId: " << id;
    return id;
}

int mountTypeId(const QString &mttypName)
{
    const QString key = mountKey(mttypName);
    qDebug().noquote().nospace() << "mttypName: " << key;
    const int id = idByName("SELECT zempds_mnt_id FROM `08_zempds_mounttypes` WHERE zempds_mnt_name = ?", key,
                            " Mount id : ");
    qDebug().noquote().nospace() << "Mounttype id: " << id;
    return id;
}

// Whether the name is free for a pad: 0 when no pad other than `exceptPadId` carries it, -19
// when one does, -1 when the query fails.
int padNameRefusal(const QString &padName, int exceptPadId)
{
    QSqlQuery query(DefaultConnection::handle());
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM `01_pad_master` WHERE pad_name = ? AND pad_id <> ?"));
    query.addBindValue(padName);
    query.addBindValue(exceptPadId);
    if (!query.exec() || !query.next()) {
        qDebug() << "Pad name query error:" << query.lastError().text();
        return -1;
    }
    const int count = query.value(0).toInt();
    qDebug().noquote().nospace() << "Pad Name: " << padName << " AlreadyExist pad name count: " << count;
    return count > 0 ? -19 : 0;
}

} // namespace

bool ZemraLocalDB::padData_Unchanged(int padId, QString padName, QString unitName, QString mttypName,
                                     int shpId, double diameter, double width, double height,
                                     double cornerradiuschamfer, double cornerRadiusPercentage,
                                     int cornerleftright, int sidecount, double thickness, int spokecount,
                                     double spokewidth, int spokeangle, double offsetX, double offsetY,
                                     QString drillchar, double drillcharsize, double tolerancep,
                                     double tolerancen, QString plated, double pasteexpansion,
                                     double maskexpansion, double innerdia, int keepout_obstruct_type)
{
    DefaultConnection::CallScope scope;
    if (!DefaultConnection::isDriverAvailable(DRIVER) || !openProjectFile("padData_Unchanged"))
        return false;
    // The row as update_PadData binds it, with the unit and mount type by the ids it looks up.
    QVariantList values = LocalDb::padRow(
        padName, unitId(unitName), mountTypeId(mttypName), shpId, diameter, width, height,
        cornerradiuschamfer, cornerRadiusPercentage, cornerleftright, sidecount, thickness, spokecount,
        spokewidth, spokeangle, offsetX, offsetY, drillchar, drillcharsize, tolerancep, tolerancen, plated,
        pasteexpansion, maskexpansion, innerdia, keepout_obstruct_type);
    values.prepend(padId);
    // The update puts a custom-shape pad's point at its place; a pad without one gets none.
    QString point;
    if (shpId == kCustomShapeId) {
        point = QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM `02_pad_cshape_details` c WHERE c.pad_id = ? "
                               "AND (c.x IS NOT ? OR c.y IS NOT ?))");
        values << padId << kCustomShapeX << kCustomShapeY;
    }
    bool same = false;
    {
        QSqlQuery query(DefaultConnection::handle());
        if (!DefaultConnection::exec(query,
                                     QStringLiteral("SELECT 1 FROM `01_pad_master` WHERE pad_id = ? AND %1%2")
                                         .arg(LocalDb::samePadValuesCondition(), point),
                                     values))
            qDebug() << "padData_Unchanged: the pad could not be read:" << query.lastError().text();
        else
            same = query.next();
    }
    qDebug() << "padData_Unchanged:" << padId << padName << same;
    closeDB();
    return same;
}

int ZemraLocalDB::insert_PadData(QString padName, QString unitName, QString mttypName, QString shpName,
                                 double diameter, double width, double height, double cornerradiuschamfer,
                                 double cornerRadiusPercentage, double cornerleftright, double sidecount,
                                 double thickness, double spokecount, double spokewidth, double spokeangle,
                                 double offsetX, double offsetY, QString drillchar, double drillcharsize,
                                 double tolerancep, double tolerancen, QString plated, double pasteexpansion,
                                 double maskexpansion, double innerdia, int keepout_obstruct_type)
{
    DefaultConnection::CallScope scope;
    const QVariantList values{padName,
                              unitName,
                              mttypName,
                              shpName,
                              diameter,
                              width,
                              height,
                              cornerradiuschamfer,
                              cornerRadiusPercentage,
                              cornerleftright,
                              sidecount,
                              thickness,
                              spokecount,
                              spokewidth,
                              spokeangle,
                              offsetX,
                              offsetY,
                              drillchar,
                              drillcharsize,
                              tolerancep,
                              tolerancen,
                              plated,
                              pasteexpansion,
                              maskexpansion,
                              innerdia,
                              keepout_obstruct_type};
    qDebug() << "insert_PadData: " << values;

    // Logged in, the name must also be free in the master.
    if (padName_Exists(padName) != padName)
        return -19;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (!openProjectFile("insert_PadData")) {
        qDebug() << "Failed to connect.";
        return -1;
    }
    qDebug() << "DB Connected!";

    if (const int refused = padNameRefusal(padName, 0))
        return refused;

    const int unit = unitId(unitName);
    const int shape = idByName("SELECT zempad_shape_id FROM `03_zempad_shapes` WHERE zempad_shape_name = ?",
                               shpName, "shpId : ");
    const int mount = mountTypeId(mttypName);

    // A custom-shape pad without its point is no pad the editor can show: both rows or neither.
    LocalDb::Savepoint savepoint("insert_pad");
    if (!savepoint.isActive())
        return -1;
    qlonglong padId = 0;
    {
        // The row as given, with the unit, mount type and shape by id in place of their names.
        QVariantList row = values;
        row[1] = unit;
        row[2] = mount;
        row[3] = shape;
        QSqlQuery insert(DefaultConnection::handle());
        if (!LocalDb::execBound(insert, LocalDb::padInsertStatement(), row)) {
            qDebug() << insert.lastError().text();
            return -1;
        }
        padId = insert.lastInsertId().toLongLong();
    }
    qDebug() << "01_pad_master Inserted!";

    if (shape == kCustomShapeId) {
        QSqlQuery point(DefaultConnection::handle());
        if (padId < 1 ||
            !LocalDb::execBound(point,
                                QStringLiteral("INSERT INTO `02_pad_cshape_details`(pad_id, x, y) "
                                               "VALUES(?, ?, ?)"),
                                {padId, kCustomShapeX, kCustomShapeY})) {
            qDebug() << point.lastError().text();
            return -1;
        }
        qDebug() << "02_pad_cshape_details Inserted!";
    }
    if (!savepoint.keep())
        return -1;
    closeDB();
    return 0;
}

int ZemraLocalDB::update_PadData(int padId, QString padName, QString unitName, QString mttypName, int shpId,
                                 double diameter, double width, double height, double cornerradiuschamfer,
                                 double cornerRadiusPercentage, int cornerleftright, int sidecount,
                                 double thickness, int spokecount, double spokewidth, int spokeangle,
                                 double offsetX, double offsetY, QString drillchar, double drillcharsize,
                                 double tolerancep, double tolerancen, QString plated, double pasteexpansion,
                                 double maskexpansion, double innerdia, int keepout_obstruct_type)
{
    DefaultConnection::CallScope scope;
    const QVariantList row{padName,
                           unitName,
                           mttypName,
                           shpId,
                           diameter,
                           width,
                           height,
                           cornerradiuschamfer,
                           cornerRadiusPercentage,
                           cornerleftright,
                           sidecount,
                           thickness,
                           spokecount,
                           spokewidth,
                           spokeangle,
                           offsetX,
                           offsetY,
                           drillchar,
                           drillcharsize,
                           tolerancep,
                           tolerancen,
                           plated,
                           pasteexpansion,
                           maskexpansion,
                           innerdia,
                           keepout_obstruct_type};
    qDebug() << "update_PadData: " << padId << row;

    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (!openProjectFile("update_PadData")) {
        qDebug() << "Failed to connect.";
        return -1;
    }
    qDebug() << "DB Connected!";

    // The pad keeps its own name freely; another pad's name it never takes.
    if (const int refused = padNameRefusal(padName, padId))
        return refused;

    // The pad is saved under the name the user has in the editor: from now on it is the user's
    // name, which the master's name is never given back over (whatever name the pad arrived with).
    if (!LocalDb::ArrivalNames::end(int(ItemKind::Pad), padId))
        return -1;

    const int unit = unitId(unitName);
    const int mount = mountTypeId(mttypName);
    {
        // The row as given, with the unit and mount type by id, then the pad's id.
        QVariantList values = row;
        values[1] = unit;
        values[2] = mount;
        values << padId;
        QSqlQuery update(DefaultConnection::handle());
        if (!LocalDb::execBound(update, LocalDb::padUpdateStatement(), values)) {
            qDebug() << update.lastError().text();
            return -1;
        }
        if (update.numRowsAffected() < 1) {
            qDebug() << "update_PadData: no pad with the id" << padId;
            return -1;
        }
    }
    qDebug() << "01_pad_master Updated!";
    update_padRevisionNo(padId);

    if (shpId == kCustomShapeId) {
        // The cascade may have pointed the connection anew: a fresh query on the project file.
        if (!openProjectFile("update_PadData"))
            return -1;
        QSqlQuery point(DefaultConnection::handle());
        point.prepare(QStringLiteral("UPDATE `02_pad_cshape_details` SET x = ?, y = ? WHERE pad_id = ?"));
        point.addBindValue(kCustomShapeX);
        point.addBindValue(kCustomShapeY);
        point.addBindValue(padId);
        if (!point.exec()) {
            qDebug() << point.lastError().text();
            return -1;
        }
        qDebug() << "02_pad_cshape_details Updated!";
    }
    closeDB();
    return -5;
}
