// Removal of a footprint or a padstack together with what hangs under it and nothing else uses:
// the footprint's pins, the padstacks only it uses, and the pads only those padstacks hold.

#include "localdb/zemralocaldb.h"
#include "localdb/zemralocaldb_p.h"
#include "shell/defaultconnection.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Picks the pads that go with a padstack: those on its layer rows that no other padstack's rows
// name. If padstack 7 holds pads 3 and 4 and padstack 9 holds pad 4, the pick for 7 gives 3 alone.
// DISTINCT matters because one pad may sit on several layers, and each pad is to be deleted once.
const char *const kPickPadsSql =
    "SELECT DISTINCT pad_id FROM `06_padstack_detail` WHERE pds_reg_id = ? AND pad_id "
    "NOT IN (SELECT pad_id FROM `06_padstack_detail` WHERE pds_reg_id <> ?)";

// The ids a pick query finds for `id` (bound to both placeholders); false when it fails.
bool pickIds(const char *sql, int id, QList<int> *ids, QString *error)
{
    QSqlQuery query(DefaultConnection::handle());
    query.prepare(QString::fromLatin1(sql));
    query.addBindValue(id);
    query.addBindValue(id);
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    // Ids are added to what the list already holds, so callers pass an empty one. An item with
    // nothing of its own leaves it empty and still returns true.
    while (query.next())
        ids->append(query.value(0).toInt());
    return true;
}

} // namespace

// The delete behind the single-table slots. Gives 0 when the driver is not available, -1 when the
// project file cannot be opened or the statement fails, else the id it was passed.
int ZemraLocalDB::deleteByKey(const char *slot, const char *sql, const char *doneText, int id)
{
    qInfo().noquote().nospace() << slot << ": " << id;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return 0;
    // A cascade comes through here once for each of its deletes, with its savepoint already
    // active, so opening a file that is open must leave that savepoint standing.
    if (!openProjectFile(slot))
        return -1;
    QSqlQuery query(DefaultConnection::handle());
    query.prepare(QString::fromLatin1(sql));
    query.addBindValue(id);
    if (!query.exec()) {
        qDebug().noquote().nospace() << slot << " query Error: " << query.lastError().text();
        return -1;
    }
    qInfo() << doneText;
    // A statement that matched no row also succeeds, so this value tells that the delete ran, not
    // that a row was there.
    return id;
}

// Wraps the result of a master row's delete and hands it on unchanged. The codes 0 and -1 skip the
// record, and a record that cannot be ended does not turn a done delete into a failure.
int ZemraLocalDB::endArrivalName(ItemKind kind, int deleted)
{
    // A name the program gave an item goes with it. A record left behind would say nothing true
    // (ids are never given twice), and the next name-back clears it.
    if (deleted > 0 && !LocalDb::ArrivalNames::end(int(kind), deleted))
        qInfo() << "The record of the name the program gave" << deleted << "stays until the next name-back.";
    return deleted;
}

int ZemraLocalDB::delete_FpMaster(int fpRegId)
{
    DefaultConnection::CallScope scope;
    return endArrivalName(ItemKind::Footprint,
                          deleteByKey("delete_FpMaster", "DELETE FROM `14_fp_master` WHERE fp_reg_id = ?",
                                      "FpMaster deleted successfully!...", fpRegId));
}

int ZemraLocalDB::delete_PadstackMaster(int pdsRegId)
{
    DefaultConnection::CallScope scope;
    return endArrivalName(ItemKind::Padstack,
                          deleteByKey("delete_PadstackMaster",
                                      "DELETE FROM `05_padstack_master` WHERE pds_reg_id = ?",
                                      "PadstackMaster deleted successfully!...", pdsRegId));
}

int ZemraLocalDB::delete_PadMaster(int padId)
{
    DefaultConnection::CallScope scope;
    return endArrivalName(ItemKind::Pad,
                          deleteByKey("delete_PadMaster", "DELETE FROM `01_pad_master` WHERE pad_id = ?",
                                      "PadMaster deleted successfully!...", padId));
}

int ZemraLocalDB::delete_FpDetail(int fpRegId)
{
    DefaultConnection::CallScope scope;
    return deleteByKey("delete_FpDetail", "DELETE FROM `15_fp_detail` WHERE fp_reg_id = ?",
                       "List of FpDetail's deleted successfully!...", fpRegId);
}

int ZemraLocalDB::delete_PadstackDetail(int pdsRegId)
{
    DefaultConnection::CallScope scope;
    return deleteByKey("delete_PadstackDetail", "DELETE FROM `06_padstack_detail` WHERE pds_reg_id = ?",
                       "List of PadstackDetail's deleted successfully!...", pdsRegId);
}

// Opens no savepoint of its own: false can come after some rows are gone, and the calling cascade
// must then leave without keeping its savepoint.
bool ZemraLocalDB::deletePadstackWithOwnPads(int pdsRegId, const char *pickErrorText)
{
    // Picked just before the padstack's own rows go: padstacks removed before no longer count.
    QList<int> padIdList;
    QString error;
    // The pick reads the very layer rows deleted next; run after them, it would find no pad.
    if (!pickIds(kPickPadsSql, pdsRegId, &padIdList, &error)) {
        qDebug().noquote().nospace() << pickErrorText << error;
        return false;
    }
    qInfo().noquote().nospace() << "padIdList.size(): " << padIdList.size();

    int r = delete_PadstackDetail(pdsRegId);
    qInfo().noquote().nospace() << "deleted 06_padstack_detail id is: " << r;
    // Only -1 stops the removal. The 0 for a missing driver is ruled out by the callers, which
    // test the driver first.
    if (r == -1)
        return false;
    r = delete_PadstackMaster(pdsRegId);
    qInfo().noquote().nospace() << "deleted 05_padstack_master id is: " << r;
    if (r == -1)
        return false;
    for (int padId : padIdList) {
        r = delete_PadMaster(padId);
        qInfo().noquote().nospace() << "deleted 01_pad_master id is: " << r;
        if (r == -1)
            return false;
    }
    if (padIdList.isEmpty())
        qInfo() << "deleted 06_padstack_detail's and 05_padstack_master data's";
    else
        qInfo() << "deleted 06_padstack_detail's, 05_padstack_master and 01_pad_master data's";
    return true;
}

// Returns -2 when the whole cascade is done and kept, 0 without the driver, -1 on failure.
// addFpMaster compares with -2 before it lets a replacement in, so the code must not change alone.
int ZemraLocalDB::delete_FpAndUnderData(int fpRegId)
{
    DefaultConnection::CallScope scope;
    qInfo().noquote().nospace() << "delete_FpAndUnderData: " << fpRegId;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return 0;
    if (!openProjectFile("delete_FpAndUnderData"))
        return -1;
    // A cascade removes all it should or nothing.
    LocalDb::Savepoint savepoint("delete_cascade");
    // Without a savepoint a later failure could not take back the earlier deletes, so nothing is
    // deleted at all.
    if (!savepoint.isActive())
        return -1;

    QList<int> pdsRegIdList;
    QString error;
    // Must run before the pins go, since it reads them. If footprint 5 uses padstacks 2 and 3 and
    // footprint 6 uses 3, only 2 is picked for footprint 5.
    if (!pickIds("SELECT DISTINCT pds_reg_id FROM `15_fp_detail` WHERE fp_reg_id = ? AND pds_reg_id NOT IN "
                 "(SELECT pds_reg_id FROM `15_fp_detail` WHERE fp_reg_id <> ?)",
                 fpRegId, &pdsRegIdList, &error)) {
        qDebug().noquote().nospace() << "delete_FpAndUnderData pick the pdsregid list query Error: " << error;
        return -1;
    }
    qInfo().noquote().nospace() << "pdsRegIdList.size(): " << pdsRegIdList.size();

    int r = delete_FpDetail(fpRegId);
    qInfo().noquote().nospace() << "deleted 15_fp_detail id is: " << r;
    if (r == -1)
        return -1;
    r = delete_FpMaster(fpRegId);
    qInfo().noquote().nospace() << "deleted 14_fp_master id is: " << r;
    if (r == -1)
        return -1;

    if (pdsRegIdList.isEmpty()) {
        qInfo() << "deleted 15_fp_detail's and 14_fp_master data's";
    } else {
        // One padstack is finished before the next is picked, which is how shared pads go too. If
        // padstacks 2 and 8 both hold pad 4 and no other does, the pick for 2 leaves it out
        // because 8 still names it; once the rows of 2 are gone, the pick for 8 finds it.
        for (int pdsRegId : pdsRegIdList) {
            if (!deletePadstackWithOwnPads(pdsRegId,
                                           "delete_FpAndUnderData pick the padid list query Error: "))
                return -1;
        }
    }
    // The deletes count only once keep() succeeds; the returns above leave without it.
    return savepoint.keep() ? -2 : -1;
}

// Reads and changes no pin rows: whether a footprint still uses the padstack is for the caller to
// know. Success is 2 here, not the -2 of the footprint cascade.
int ZemraLocalDB::delete_PdsAndUnderData(int pdsRegId)
{
    DefaultConnection::CallScope scope;
    qInfo().noquote().nospace() << "delete_PdsAndUnderData: " << pdsRegId;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return 0;
    if (!openProjectFile("delete_PdsAndUnderData"))
        return -1;
    // A cascade removes all it should or nothing.
    LocalDb::Savepoint savepoint("delete_cascade");
    if (!savepoint.isActive())
        return -1;
    if (!deletePadstackWithOwnPads(pdsRegId, "delete_PdsAndUnderData pick the padid list query Error: "))
        return -1;
    return savepoint.keep() ? 2 : -1;
}
