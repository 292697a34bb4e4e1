// Bare footprint, pin and outline-shape rows, one slot a row.

#include "localdb/zemralocaldb.h"
#include "localdb/zemralocaldb_p.h"
#include "shell/defaultconnection.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Runs one INSERT with its values on the project file; false (logged) when it fails.
bool insertRow(const char *sql, const QVariantList &values)
{
    // Needs the project file open already. The values are matched to the placeholders by position,
    // so their order must follow the column list in `sql`.
    QSqlQuery query(DefaultConnection::handle());
    if (!LocalDb::execBound(query, QString::fromLatin1(sql), values)) {
        qDebug() << query.lastError().text();
        return false;
    }
    return true;
}

// The largest key of a table, the id of the row just inserted; 0 when the query fails.
int largestKey(const char *sql, bool *ok)
{
    // MAX gives one row even for an empty table, with NULL read as 0, so `ok` is what separates a
    // failed query from an empty table. It has to run straight after the insert, before another
    // row can take the largest key.
    QSqlQuery query(DefaultConnection::handle());
    *ok = query.exec(QString::fromLatin1(sql)) && query.next();
    return *ok ? query.value(0).toInt() : 0;
}

} // namespace

// Returns the new footprint's id, which insert_fpDetail takes as its first argument. Results below
// 1 carry no usable id: -1 for a failed open or insert, 0 for a missing driver or a key that could
// not be read.
int ZemraLocalDB::insert_fpMaster(QString fp_name)
{
    DefaultConnection::CallScope scope;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return 0;
    if (!openProjectFile("insert_fpMaster")) {
        qDebug() << "Failed to connect.";
        return -1;
    }
    qDebug() << "DB Connected!";
    if (!insertRow("INSERT INTO `14_fp_master`(fp_name) VALUES(?)", {fp_name}))
        return -1;
    qDebug() << "Footprint Master Inserted!";
    bool ok = false;
    const int id = largestKey("SELECT MAX(fp_reg_id) FROM `14_fp_master` LIMIT 1", &ok);
    if (!ok)
        closeDB();
    return id;
}

// Unlike the master insert, 0 here means success and -1 failure, because a detail row has no id to
// hand back.
int ZemraLocalDB::insert_fpDetail(int fp_reg_id, int pds_reg_id, int poinx_x, int point_y)
{
    DefaultConnection::CallScope scope;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (!openProjectFile("insert_fpDetail")) {
        qDebug() << "Failed to connect.";
        return -1;
    }
    qDebug() << "DB Connected!";
    if (!insertRow("INSERT INTO `15_fp_detail`(fp_reg_id,pds_reg_id,point_x,point_y) VALUES(?,?,?,?)",
                   {fp_reg_id, pds_reg_id, poinx_x, point_y}))
        return -1;
    qDebug() << "Footprint Detail Inserted!";
    closeDB();
    return 0;
}

// Follows the same return rules as insert_fpMaster; the id it gives is the `oshp_id` that
// insert_oshpDetail expects.
int ZemraLocalDB::insert_oshp_Master(int shp_id, int fp_reg_id, int fp_layer_id)
{
    DefaultConnection::CallScope scope;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return 0;
    if (!openProjectFile("insert_oshp_Master")) {
        qDebug() << "Failed to connect.";
        return -1;
    }
    qDebug() << "DB Connected!";
    if (!insertRow("INSERT INTO `oshp_master`(zempad_shape_id,fp_reg_id,zemfp_layer_id) VALUES(?,?,?)",
                   {shp_id, fp_reg_id, fp_layer_id}))
        return -1;
    qDebug() << "Outline Shape Master Inserted!";
    bool ok = false;
    const int id = largestKey("SELECT MAX(oshp_id) FROM `oshp_master` LIMIT 1", &ok);
    if (!ok)
        closeDB();
    return id;
}

int ZemraLocalDB::insert_oshpDetail(int oshp_id, int pos_x, int point_y, int diameter)
{
    DefaultConnection::CallScope scope;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (!openProjectFile("insert_oshpDetail")) {
        qDebug() << "Failed to connect.";
        return -1;
    }
    qDebug() << "DB Connected!";
    // The outcome is kept in a variable so that closeDB runs after a failed insert as well as
    // after a successful one.
    const bool written = insertRow("INSERT INTO `oshp_details`(oshp_id,pos_x,pos_y,diamater) VALUES(?,?,?,?)",
                                   {oshp_id, pos_x, point_y, diameter});
    if (written)
        qDebug() << "Outline Shape Detail Inserted!";
    closeDB();
    return written ? 0 : -1;
}
