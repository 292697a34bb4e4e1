// What the padstack editor shows of a stored padstack: its mount type, its pads per layer, and
// the values of one pad, sent through signals that start-up forwards to the root window.

#include "localdb/zemralocaldb.h"
#include "localdb/zemralocaldb_p.h"
#include "shell/defaultconnection.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
// The editor reads this as the index of "Millimeter" in its unit list.
constexpr int kEditorUnitIndex = 2;
} // namespace

// Looks up the mount type, announces the padstack with sigSendOpenPadstackEditorData, then has
// retrievePadAssignTableData send its pads. The announcement goes out before any pad row, and
// neither is sent when the driver, the project file or the padstack is not there.
void ZemraLocalDB::getPadstackEditorData(int pdsRegId, QString padstackName)
{
    DefaultConnection::CallScope scope;
    qInfo().noquote().nospace() << "getPadstackEditorData: " << pdsRegId << " " << padstackName;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return;
    if (!openProjectFile("getPadstackEditorData")) {
        qDebug() << "Failed to connect.";
        return;
    }
    qDebug() << "DB connected!....;";

    int mountTypeId = 0;
    QString mountTypeName;
    {
        QSqlQuery query(DefaultConnection::handle());
        // Id and name must both match, so an id paired with another padstack's name finds nothing.
        // The inner join also drops a padstack whose mount type id has no row in the mount type
        // table. The values are bound in the order of the placeholders: id, then name.
        query.prepare(QStringLiteral(
            "SELECT `05_padstack_master`.zempds_mnt_id, `08_zempds_mounttypes`.zempds_mnt_name FROM "
            "`05_padstack_master` INNER JOIN `08_zempds_mounttypes` ON `05_padstack_master`.zempds_mnt_id = "
            "`08_zempds_mounttypes`.zempds_mnt_id WHERE `05_padstack_master`.pds_reg_id = ? AND "
            "`05_padstack_master`.pds_name = ?"));
        query.addBindValue(pdsRegId);
        query.addBindValue(padstackName);
        if (!query.exec())
            qInfo() << "getPadstackEditorData select query error: " << query.lastError().text();
        // After a failed exec() next() returns false, so the id stays 0 and the name stays empty,
        // just as when no row matches. Should several rows match, the last one read wins.
        while (query.next()) {
            mountTypeId = query.value(0).toInt();
            mountTypeName = query.value(1).toString();
        }
    }
    qInfo().noquote().nospace() << "pds_name: " << padstackName << ", pds_reg_id: " << pdsRegId
                                << "pds_mnttype_id is: " << mountTypeId
                                << ", pds_mnttype_name is: " << mountTypeName;
    // Logged ahead of the emptiness check, so a padstack that is not found still leaves a line
    // here, with mount type 0 and an empty type name.
    qInfo().noquote().nospace() << "Passed Arguments: " << kEditorUnitIndex << " " << mountTypeId << " "
                                << padstackName << " " << mountTypeName;
    // No such padstack (or no such mount type): no editor opens.
    if (mountTypeName.isEmpty())
        return;
    emit sigSendOpenPadstackEditorData(pdsRegId, kEditorUnitIndex, mountTypeId, padstackName, mountTypeName);
    retrievePadAssignTableData(pdsRegId, padstackName);
}

// Sends one sigSendPadAssignTableDetail for each layer row of the padstack. The rows are chosen by
// pdsRegId alone; pds_Name only goes to the log. An id of 0 or less sends nothing.
void ZemraLocalDB::retrievePadAssignTableData(int pdsRegId, QString pds_Name)
{
    DefaultConnection::CallScope scope;
    qInfo().noquote().nospace() << "retrievePadAssignTableData: " << pdsRegId << " " << pds_Name;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return;
    if (!openProjectFile("retrievePadAssignTableData")) {
        qDebug() << "Failed to connect.";
        return;
    }
    qInfo().noquote().nospace() << "Padstack reg id is: " << pdsRegId;
    if (pdsRegId <= 0)
        return;

    // One row of the padstack's detail table together with the name of the pad it points to.
    struct LayerRow
    {
        int layerId;
        int seqId;
        int padId;
        QString padName;
    };
    // Read whole before sending: a receiver may well use the connection itself.
    QList<LayerRow> rows;
    {
        QSqlQuery query(DefaultConnection::handle());
        // A layer row whose pad_id has no pad in the pad table is dropped by the inner join. The
        // statement has no ORDER BY, so a receiver that needs the layers in sequence has to go by
        // seq_id and not by the order of arrival.
        query.prepare(
            QStringLiteral("SELECT `06_padstack_detail`.zempds_layer_id, `06_padstack_detail`.seq_id, "
                           "`06_padstack_detail`.pad_id, "
                           "`01_pad_master`.pad_name FROM `06_padstack_detail` INNER JOIN `01_pad_master` ON "
                           "`06_padstack_detail`.pad_id = `01_pad_master`.pad_id WHERE "
                           "`06_padstack_detail`.pds_reg_id = ?"));
        query.addBindValue(pdsRegId);
        if (!query.exec()) {
            qDebug() << "Error!..." << query.lastError().text();
            return;
        }
        while (query.next())
            rows.append({query.value(QStringLiteral("zempds_layer_id")).toInt(),
                         query.value(QStringLiteral("seq_id")).toInt(),
                         query.value(QStringLiteral("pad_id")).toInt(),
                         query.value(QStringLiteral("pad_name")).toString()});
    }
    // The query went out of scope with the block above, so no statement of this method is still
    // active on the connection while receivers run.
    for (const LayerRow &row : rows) {
        qInfo().noquote().nospace() << "sigSendPadAssignTableDetail: " << pdsRegId << " " << row.layerId
                                    << " " << row.seqId << " " << row.padId << " " << row.padName;
        emit sigSendPadAssignTableDetail(pdsRegId, row.layerId, row.seqId, row.padId, row.padName);
    }
    // Also logged when the padstack has no layer rows; in that case no signal was sent.
    qInfo() << "Pad data has been successfully retrieved.";
}

// Finds a pad by its name and sends its values in a single signal. Of several pads with that name
// only the first row returned is used. When no pad is found no signal is sent, so a caller hears
// nothing back.
void ZemraLocalDB::retrievePadData(QString padName)
{
    DefaultConnection::CallScope scope;
    qInfo().noquote().nospace() << "RetrievePadData padName is: " << padName;
    if (!DefaultConnection::isDriverAvailable(DRIVER)) {
        closeDB();
        return;
    }
    if (!openProjectFile("retrievePadData")) {
        qDebug() << "Failed to connect.";
        return;
    }
    qDebug() << "DB connected!....;";

    // Filled inside the block and used after it, so the query is gone before the signal is sent
    // and before closeDB().
    QVariantList v;
    {
        // Taken by position: the first 25 columns of the pad table stand in a fixed order.
        QSqlQuery query(DefaultConnection::handle());
        // Because the columns are taken by position, adding, removing or moving one among the
        // first 25 shifts the values that follow it into the wrong signal arguments. Columns
        // appended after them do no harm.
        query.prepare(QStringLiteral("SELECT * FROM `01_pad_master` WHERE pad_name = ?"));
        query.addBindValue(padName);
        if (!query.exec())
            qInfo() << "Error!..." << query.lastError().text();
        else if (query.next())
            for (int i = 0; i < 25; ++i)
                v.append(query.value(i));
    }
    // The list holds either 25 entries, when a row was read, or none, when the query failed or no
    // pad has the name.
    if (v.size() == 25) {
        qDebug() << "PadDetailRecord:" << v;
        // The conversions must follow both the column order and the signal's parameter order. A
        // NULL column arrives as 0 or as an empty string.
        emit sigSendPadRetrievedData(
            v[0].toInt(), v[1].toString(), v[2].toDouble(), v[3].toInt(), v[4].toInt(), v[5].toDouble(),
            v[6].toDouble(), v[7].toDouble(), v[8].toDouble(), v[9].toDouble(), v[10].toInt(), v[11].toInt(),
            v[12].toDouble(), v[13].toInt(), v[14].toDouble(), v[15].toInt(), v[16].toDouble(),
            v[17].toDouble(), v[18].toString(), v[19].toDouble(), v[20].toDouble(), v[21].toDouble(),
            v[22].toString(), v[23].toDouble(), v[24].toDouble());
    }
    closeDB();
}

// Returns an empty string when the driver or file is unavailable, the query fails or the id is
// unknown; a caller cannot tell these apart.
QString ZemraLocalDB::getPadName(int pad_Id)
{
    DefaultConnection::CallScope scope;
    qInfo().noquote().nospace() << "getPadname - pad_Id is: " << pad_Id;
    QString padName;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return padName;
    // The pad lives in the project file, whatever the connection pointed at before.
    if (!openProjectFile("getPadName"))
        return padName;
    QSqlQuery query(DefaultConnection::handle());
    query.prepare(QStringLiteral("SELECT pad_name FROM `01_pad_master` WHERE pad_id = ?"));
    query.addBindValue(pad_Id);
    if (!query.exec())
        return QString();
    while (query.next())
        padName = query.value(0).toString();
    qInfo().noquote().nospace() << "padName: " << padName;
    return padName;
}

// Reads two pad columns by name, so unlike retrievePadData it does not depend on the column order.
// The map holds both keys when the pad was found and is empty otherwise, so test for a key before
// using its value: a missing one would read as 0.
QVariantMap ZemraLocalDB::getPadHiddenValues(int padId)
{
    DefaultConnection::CallScope scope;
    qInfo().noquote().nospace() << "getPadHiddenValues - padId is: " << padId;
    QVariantMap values;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return values;
    if (!openProjectFile("getPadHiddenValues"))
        return values;
    {
        QSqlQuery query(DefaultConnection::handle());
        query.prepare(
            QStringLiteral("SELECT innerdia, keepout_obstruct_type FROM `01_pad_master` WHERE pad_id = ?"));
        query.addBindValue(padId);
        if (!query.exec())
            qInfo() << "getPadHiddenValues error: " << query.lastError().text();
        else if (query.next()) {
            values.insert(QStringLiteral("innerdia"), query.value(0).toDouble());
            values.insert(QStringLiteral("keepout_obstruct_type"), query.value(1).toInt());
        }
    }
    qDebug() << "getPadHiddenValues:" << values;
    // Reached after a failed query or an unknown id too, and only once the query's block has
    // ended.
    closeDB();
    return values;
}
