// The revision cascade: an edited pad raises its own counter, every padstack that holds it and
// every footprint that uses one of those padstacks; an edited padstack raises itself and its
// footprints. The upload sends an item again only while its counter differs from the master's.

#include "localdb/zemralocaldb.h"
#include "shell/defaultconnection.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The ids `sql` (one "?" for the id) lists; read whole before anything is written.
QList<int> listIds(const char *slot, const char *sql, int id)
{
    QList<int> ids;
    QSqlQuery query(DefaultConnection::handle());
    DefaultConnection::prepare(query, QString::fromLatin1(sql));
    query.bindValue(0, id);
    if (!query.exec()) {
        qInfo().noquote().nospace() << slot << " query Error: " << query.lastError().text();
        return ids;
    }
    while (query.next())
        ids.append(query.value(0).toInt());
    return ids;
}

} // namespace

bool ZemraLocalDB::raiseRevision(const char *slot, const char *entryText, const char *table, const char *key,
                                 int id)
{
    qInfo().noquote().nospace() << entryText << id;
    if (!connectDB())
        return false;

    QSqlQuery select(DefaultConnection::handle());
    DefaultConnection::prepare(select, QStringLiteral("SELECT revision_number FROM `%1` WHERE %2 = ?")
                                           .arg(QLatin1String(table), QLatin1String(key)));
    select.bindValue(0, id);
    if (!select.exec()) {
        qInfo().noquote().nospace() << slot << " query Error: " << select.lastError().text();
        return true;
    }
    if (!select.next())
        return true;
    // A NULL reads as 0; the sum is taken wide so the largest counter cannot overflow.
    const qlonglong oldValue = select.value(0).toInt();
    const qlonglong newValue = oldValue + 1;
    select.finish();
    qInfo().noquote().nospace() << table << " old revision number is: " << oldValue;

    QSqlQuery update(DefaultConnection::handle());
    DefaultConnection::prepare(update, QStringLiteral("UPDATE `%1` SET revision_number = ? WHERE %2 = ?")
                                           .arg(QLatin1String(table), QLatin1String(key)));
    update.bindValue(0, newValue);
    update.bindValue(1, id);
    if (!update.exec()) {
        qInfo().noquote().nospace() << slot << " update Error: " << update.lastError().text();
        return true;
    }
    qInfo().noquote().nospace() << table << " revision number updated!...";
    qInfo().noquote().nospace() << table << " updated revision number is: " << newValue;
    return true;
}

void ZemraLocalDB::update_padRevisionNo(int pad_id)
{
    DefaultConnection::CallScope scope;
    if (!raiseRevision("update_padRevisionNo", "update_padRevisionNo: ", "01_pad_master", "pad_id", pad_id))
        return;
    // Keyed by the id, not by the pad row: the padstacks above go up even if the row is gone.
    getPadLinkedPds(pad_id);
}

void ZemraLocalDB::update_padstackRevisionNo(int pds_reg_id)
{
    DefaultConnection::CallScope scope;
    raiseRevision("update_padstackRevisionNo", "update_padstackRevisionNo: ", "05_padstack_master",
                  "pds_reg_id", pds_reg_id);
}

void ZemraLocalDB::update_fpRevisionNo(int fp_reg_id)
{
    DefaultConnection::CallScope scope;
    raiseRevision("update_fpRevisionNo", "update_fprevisionNo: ", "14_fp_master", "fp_reg_id", fp_reg_id);
}

void ZemraLocalDB::getPadLinkedPds(int pad_id)
{
    DefaultConnection::CallScope scope;
    qInfo().noquote().nospace() << "getPadLinkedPds: " << pad_id;
    if (!connectDB())
        return;
    const QList<int> pdsRegIdList = listIds(
        "getPadLinkedPds", "SELECT DISTINCT pds_reg_id FROM `06_padstack_detail` WHERE pad_id = ?", pad_id);
    qInfo().noquote().nospace() << "pdsRegIdList.size(): " << pdsRegIdList.size();
    // Every padstack goes up before any footprint.
    for (int pdsRegId : pdsRegIdList)
        update_padstackRevisionNo(pdsRegId);
    qInfo() << "padLinkedPds revision no updated!...";
    for (int pdsRegId : pdsRegIdList)
        getPdsLinkedFp(pdsRegId);
}

void ZemraLocalDB::getPdsLinkedFp(int pds_reg_id)
{
    DefaultConnection::CallScope scope;
    qInfo().noquote().nospace() << "getPdsLinkedFp: " << pds_reg_id;
    if (!connectDB())
        return;
    const QList<int> fpRegIdList = listIds(
        "getPdsLinkedFp", "SELECT DISTINCT fp_reg_id FROM `15_fp_detail` WHERE pds_reg_id = ?", pds_reg_id);
    qInfo().noquote().nospace() << "fpRegIdList.size(): " << fpRegIdList.size();
    for (int fpRegId : fpRegIdList)
        update_fpRevisionNo(fpRegId);
    qInfo() << "pdsLinkedFp revision no updated!...";
}
