// Sync of downloaded items: the project's downloaded copy of a footprint or padstack is
// replaced by a chosen revision of the master.
//
// The copy is thrown away (with what only it uses) and the revision downloaded again through
// this object's own master client, whose row signals reach this object's download slots. The
// master is asked first whether the revision can be downloaded at all: a revision that is not
// approved and active, or a master that cannot be reached, leaves the copy in place. Delete and
// download then stand or fall together: when the download does not complete (the master lost
// half-way, a row the project refuses), both are taken back and the project file is as it was
// before the sync, byte for byte; the result says the sync failed.
//
// A row an upload of this project noted its master item on syncs as a downloaded copy does: the
// review may have carried the upload onto a later revision of the item, or made one of it when a
// padstack approval moved the footprints; the uploader follows that line as everyone else does.
//
// A footprint or padstack is synced by its row: one that arrived under another name (the project
// held one of its name) is brought to a revision of the master item its note names, the one the
// Sync list compares it with, never to the master's item of the name it has here. The revision
// replaces that row alone (another row of the name stays). It keeps the row's name, but for a
// name the program gave on arrival (LocalDb::ArrivalNames) where no other row of the project
// holds the master's name any more: then it takes the master's name, and the Logs pane says so.
// A footprint never comes in under a name the master gives another of its items. A revision the
// project holds already, unedited, as another padstack is not downloaded a second time: that sync
// is refused, and the reason names the padstack that holds it. The download that ends a sync
// gives the names back (ZemraLocalDB::giveMasterNamesBack), as every download and upload does.

#include "localdb/zemralocaldb.h"

#include "localdb/zemralocaldb_p.h"
#include "localdb/zemralocaldb_rows_p.h"
#include "masterdb/zemramasterdb_p.h"
#include "shell/defaultconnection.h"
#include "shell/names.h"

#include <QDebug>
#include <QScopedValueRollback>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

namespace {

struct SyncTexts
{
    const char *slot;
    const char *findSql; // the downloaded copy by name
    const char *queryError;
    const char *foundText; // "Downloaded fpRegId is: "
    const char *nameText;  // ", fpName: "
    // Counts on the master, name and revision bound: the first must find the revision, the
    // second (when given) must find nothing under it that cannot be downloaded.
    const char *revisionSql;
    const char *blockedSql;
};

const SyncTexts kFootprint = {
    "syncDownloadedFpAsMasterFp",
    "SELECT fp_reg_id, fp_reg_id_cloud, is_downloaded, rev_no_cloud FROM `14_fp_master` WHERE "
    "fp_name = ? AND (is_downloaded = 1 OR rev_no_cloud > 0)",
    "syncDownloadedFpAsMasterFp Query Error: ",
    "Downloaded fpRegId is: ",
    ", fpName: ",
    "SELECT COUNT(*) FROM `14_fp_master` WHERE fp_name = ? AND review_status = 2 AND active_status = 1 AND "
    "revision_number = ?",
    // The padstack revisions the footprint's pins use: each is downloaded by name and revision
    // and must itself be approved and active.
    "SELECT COUNT(*) FROM (SELECT DISTINCT `p`.`pds_name`, `p`.`revision_number` FROM `05_padstack_master` "
    "`p` "
    "INNER JOIN `15_fp_detail` `d` ON `p`.`pds_reg_id` = `d`.`pds_reg_id` INNER JOIN `14_fp_master` `f` ON "
    "`d`.`fp_reg_id` = `f`.`fp_reg_id` WHERE `f`.`fp_name` = ? AND `f`.`review_status` = 2 AND "
    "`f`.`active_status` = 1 AND `f`.`revision_number` = ?) `used` WHERE NOT EXISTS (SELECT 1 FROM "
    "`05_padstack_master` `a` WHERE `a`.`pds_name` = `used`.`pds_name` AND `a`.`revision_number` = "
    "`used`.`revision_number` AND `a`.`pds_review_status` = 2 AND `a`.`pds_active_status` = 1)",
};

const SyncTexts kPadstack = {
    "syncDownloadedPdsAsMasterPds",
    // A padstack that footprints use belongs to them: only a padstack of its own is synced.
    "SELECT pds_reg_id, pds_reg_id_cloud, is_downloaded, rev_no_cloud FROM `05_padstack_master` WHERE "
    "pds_name = ? AND (is_downloaded = 1 OR rev_no_cloud > 0) AND pds_reg_id NOT IN (SELECT pds_reg_id FROM "
    "`15_fp_detail` WHERE pds_reg_id IS NOT NULL)",
    "syncDownloadedPdsAsMasterPds Query Error: ",
    "Downloaded pdsRegId is: ",
    ", pdsName: ",
    "SELECT COUNT(*) FROM `05_padstack_master` WHERE pds_name = ? AND pds_review_status = 2 AND "
    "pds_active_status = 1 AND revision_number = ?",
    nullptr,
};

void noteNoCopy()
{
    DefaultConnection::noteFailure(QStringLiteral("The project holds no downloaded copy of it to replace."));
}

// Notes that a read of the project file failed, with the error of `query`.
void noteProjectNotRead(const QSqlQuery &query)
{
    DefaultConnection::noteFailure(
        QStringLiteral("The project file could not be read: %1.").arg(query.lastError().text().trimmed()));
}

// The project's copy of an item that a sync replaces: a row a download wrote, or one that an
// upload of this project noted its master row on (the review may have carried the upload onto a
// later revision, or made one of it for a padstack approval: the row follows that line).
struct ProjectCopy
{
    int id = 0;
    int cloudId = 0; // the master row the project noted for it
    bool downloaded = false;
    int cloudRevision = 0; // the revision of that master row
};

// The last row `sql` finds for the name; id 0 when there is none, -1 (the reason noted) when it
// fails.
ProjectCopy findCopy(const SyncTexts &t, const QString &name)
{
    ProjectCopy copy;
    QSqlQuery query(DefaultConnection::handle());
    DefaultConnection::prepare(query, QString::fromLatin1(t.findSql));
    query.bindValue(0, name);
    if (!query.exec()) {
        qInfo() << t.queryError << query.lastError().text();
        noteProjectNotRead(query);
        copy.id = -1;
        return copy;
    }
    while (query.next())
        copy = {query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt() == 1,
                query.value(3).toInt()};
    return copy;
}

// For an uploaded row, the master item its note names: the name of that item when the note is
// the row's own (ZemraMasterDB::notedMasterName), else empty, and the row is no copy to replace
// (the reason noted; or the lookup failed, with its own reason). The master is connected.
QString uploadedMasterName(ZemraMasterDB &master, ZemraMasterDB::NotedItem kind, const ProjectCopy &copy,
                           const QString &name)
{
    bool failed = false;
    const QString masterName = master.notedMasterName(kind, copy.cloudId, name, copy.cloudRevision, &failed);
    if (masterName.isEmpty() && !failed) {
        qInfo() << name << ": the project row notes no master item of its own to follow";
        noteNoCopy();
    }
    return masterName;
}

// The project padstack other than `pdsRegId` that already is revision `revision` of the master
// padstack `masterName` (master row `masterId`), unedited, by its note or, without a note, by its
// name (a padstack noting another master row is never it): its name in *heldAs, or an empty text.
// A download of the revision would land on it, so a sync to it would only drop `pdsRegId`. False
// (the reason noted) when the project could not be read. The connection points at the project
// file.
bool padstackRevisionHeldElsewhere(int pdsRegId, int masterId, const QString &masterName, int revision,
                                   QString *heldAs)
{
    heldAs->clear();
    QSqlQuery query(DefaultConnection::handle());
    const bool ok = LocalDb::execBound(
        query,
        QStringLiteral("SELECT pds_name FROM `05_padstack_master` WHERE pds_reg_id <> ? AND "
                       "rev_no_cloud = ? AND revision_number = rev_no_cloud AND "
                       "(pds_reg_id_cloud = ? OR (pds_name = ? AND COALESCE(pds_reg_id_cloud, 0) = 0)) "
                       "ORDER BY pds_reg_id LIMIT 1"),
        {pdsRegId, revision, masterId, masterName});
    if (!ok) {
        qInfo() << "syncDownloadedPdsAsMasterPds Query Error: " << query.lastError().text();
        noteProjectNotRead(query);
        return false;
    }
    if (query.next())
        *heldAs = query.value(0).toString();
    return true;
}

// The master id of the approved, active revision `revision` of padstack `name`; 0 when there is
// none, -1 (the reason noted) when the lookup fails. The master is connected.
int masterPadstackRevisionId(const QString &name, int revision)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!MasterDb::run(query,
                       QStringLiteral("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = ? "
                                      "AND pds_review_status = 2 AND pds_active_status = 1 AND "
                                      "revision_number = ? ORDER BY pds_reg_id DESC LIMIT 1"),
                       {MasterDb::nameValue(name), revision}, "syncDownloadedPdsAsMasterPds Query Error: "))
        return -1;
    return query.next() ? query.value(0).toInt() : 0;
}

// The arrival names of footprint `masterName` (masterName_N) that the master holds for other
// footprints, in *names; false (the reason noted) when they could not be read. The master is
// connected.
bool otherItemsArrivalNames(const QString &masterName, QStringList *names)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!DefaultConnection::isOpenOnMySql() ||
        !MasterDb::run(
            query, QStringLiteral("SELECT DISTINCT fp_name FROM `14_fp_master` WHERE LEFT(fp_name, ?) = ?"),
            {masterName.size() + 1, MasterDb::nameValue(masterName + QLatin1Char('_'))},
            "syncDownloadedFpAsMasterFp: the master's names could not be read:"))
        return false;
    while (query.next()) {
        const QString name = query.value(0).toString();
        if (name != masterName && Names::isRenameOf(name, masterName))
            names->append(name);
    }
    return true;
}

bool masterCount(const char *sql, const QString &name, int revision, int *count)
{
    QSqlQuery query(DefaultConnection::handle());
    if (!MasterDb::run(query, QString::fromLatin1(sql), {MasterDb::nameValue(name), revision},
                       "sync: the master revision check failed:"))
        return false;
    *count = query.next() ? query.value(0).toInt() : 0;
    return true;
}

// True when the master holds the revision approved and active, with all it needs. The caller
// has connected to the master.
bool masterRevisionDownloadable(const SyncTexts &t, const QString &name, int revision)
{
    if (!DefaultConnection::isOpenOnMySql()) {
        qInfo() << t.slot << ": the master database is not connected";
        return false;
    }
    int found = 0;
    if (!masterCount(t.revisionSql, name, revision, &found))
        return false;
    if (found < 1) {
        qInfo() << t.slot << ": the master holds no approved, active revision" << revision << "of" << name;
        ZemraMasterDB::noteRevisionNotActive(&t == &kFootprint, name, revision);
        return false;
    }
    if (t.blockedSql) {
        int blocked = 0;
        if (!masterCount(t.blockedSql, name, revision, &blocked))
            return false;
        if (blocked > 0) {
            qInfo() << t.slot << ":" << blocked << "padstack revision(s) of" << name << "revision" << revision
                    << "are not approved and active in the master";
            DefaultConnection::noteFailure(
                QStringLiteral("Revision %1 of %2 uses padstacks the master has not approved.")
                    .arg(revision)
                    .arg(name));
            return false;
        }
    }
    return true;
}

// Announces the kind of download to the padstack slot for as long as it lives, and clears it
// afterwards, as the library tables do around theirs.
class DownloadKind
{
public:
    DownloadKind(ZemraLocalDB *db, bool footprint) : m_db(db)
    {
        m_db->setDownloadDetail(footprint, !footprint);
    }
    ~DownloadKind() { m_db->setDownloadDetail(false, false); }
    DownloadKind(const DownloadKind &) = delete;
    DownloadKind &operator=(const DownloadKind &) = delete;

private:
    ZemraLocalDB *m_db;
};

} // namespace

int ZemraLocalDB::syncDownloadedFpAsMasterFp(QString fpName, int revNo)
{
    DefaultConnection::CallScope scope;
    qInfo() << "syncDownloadedFpAsMasterFp: " << fpName << revNo;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (!connectDB())
        return -1;

    const ProjectCopy copy = findCopy(kFootprint, fpName);
    const int fpRegId = copy.id;
    if (fpRegId < 0)
        return -1;
    qInfo() << (QLatin1String(kFootprint.foundText) + QString::number(fpRegId) +
                QLatin1String(kFootprint.nameText) + fpName);
    if (fpRegId < 1) {
        noteNoCopy();
        return -1;
    }

    closeDB();
    m_masterdb.connectMDB();
    // The copy is synced with the master item its note names (the one the Sync list compares it
    // with), whatever name it took here: a name the master gives another item never brings that
    // one in its place. A download that notes no id: its copy is the master's footprint of its
    // name.
    bool failed = false;
    QString masterName =
        copy.downloaded ? m_masterdb.notedMasterName(ZemraMasterDB::NotedItem::Footprint, copy.cloudId,
                                                     fpName, 0, &failed)
                        : uploadedMasterName(m_masterdb, ZemraMasterDB::NotedItem::Footprint, copy, fpName);
    if (failed) {
        m_masterdb.closeMDB();
        return -1;
    }
    if (copy.downloaded && masterName.isEmpty())
        masterName = fpName;
    const bool downloadable =
        !masterName.isEmpty() && masterRevisionDownloadable(kFootprint, masterName, revNo);
    m_masterdb.closeMDB();
    if (!downloadable)
        return -1;
    if (masterName != fpName)
        qInfo() << kFootprint.slot << ":" << fpName << "is synced with the master's" << masterName;

    // Where another row of the project holds the master's name, the revision comes in under an
    // arrival name of it, which must name no other item of the master. The copy's own name, an
    // arrival name of it where it is not the master's, which the revision may keep, must name none
    // either.
    const int taken = takenCount(ItemKind::Footprint, masterName);
    if (taken < 0)
        return -1;
    QStringList othersNames;
    if (taken > (masterName == fpName ? 1 : 0) || masterName != fpName) {
        closeDB();
        m_masterdb.connectMDB();
        const bool read = otherItemsArrivalNames(masterName, &othersNames);
        m_masterdb.closeMDB();
        if (!read)
            return -1;
    }
    if (!connectDB())
        return -1;
    // Whether the program gave the copy its name, which its replacement may keep.
    const int given = LocalDb::ArrivalNames::given(int(ItemKind::Footprint), fpRegId, fpName);
    // The delete and the download stand or fall together.
    LocalDb::ProjectStep step;
    if (given < 0 || !step.isActive()) {
        closeDB();
        return -1;
    }
    const int deleted = delete_FpAndUnderData(fpRegId);
    qInfo() << (QStringLiteral("Local Unsynced Footprint ") + fpName +
                QStringLiteral(" is Deleted return value is: ") + QString::number(deleted));
    int fetched = 0;
    if (deleted == -2) {
        closeDB();
        DownloadKind kind(this, true);
        const QScopedValueRollback<SyncedFootprint> synced(m_syncedFootprint, {masterName, othersNames});
        const QScopedValueRollback<ReplacedRow> replaced(m_replacedFootprint, {fpName, given > 0});
        m_masterdb.connectMDB();
        fetched = m_masterdb.fetch_Fp_Master_MDB(masterName, revNo);
        m_masterdb.closeMDB();
        qInfo() << "Downloaded the Updated copy - fetch_Fp_Master_MDB return value is: " << fetched;
    }
    if (!connectDB())
        return -1;
    // -5: the project held that revision already under a name it took on arrival, which it gave
    // back once the copy had gone; the sync is done without a second copy.
    if ((fetched != 1 && fetched != -5) || !step.keep()) {
        step.undo();
        qInfo() << kFootprint.slot << ": the delete and the download are taken back.";
        closeDB();
        return -1;
    }
    // The download gave the master's names back as it ended.
    closeDB();
    qInfo() << (QStringLiteral("syncDownloadedFp ") + fpName + QStringLiteral(" synced successfully!..."));
    return -5;
}

int ZemraLocalDB::syncDownloadedPdsAsMasterPds(QString pdsName, int revNo)
{
    DefaultConnection::CallScope scope;
    qInfo() << "syncDownloadedPdsAsMasterPds: " << pdsName << revNo;
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return -1;
    if (!connectDB())
        return -1;

    const ProjectCopy copy = findCopy(kPadstack, pdsName);
    const int pdsRegId = copy.id;
    if (pdsRegId < 0)
        return -1;
    qInfo() << (QLatin1String(kPadstack.foundText) + QString::number(pdsRegId) +
                QLatin1String(kPadstack.nameText) + pdsName);
    if (pdsRegId < 1) {
        noteNoCopy();
        return -1;
    }

    closeDB();
    m_masterdb.connectMDB();
    // A copy that arrived under another name (the project held one of its name) is synced with
    // the master item it came from. A note that names another item is not taken.
    QString masterName =
        copy.downloaded
            ? m_masterdb.notedMasterName(ZemraMasterDB::NotedItem::Padstack, copy.cloudId, pdsName, 0)
            : uploadedMasterName(m_masterdb, ZemraMasterDB::NotedItem::Padstack, copy, pdsName);
    if (!copy.downloaded && masterName.isEmpty()) {
        m_masterdb.closeMDB();
        return -1;
    }
    if (masterName.isEmpty())
        masterName = pdsName;
    const bool downloadable = masterRevisionDownloadable(kPadstack, masterName, revNo);
    const int masterId = downloadable ? masterPadstackRevisionId(masterName, revNo) : 0;
    m_masterdb.closeMDB();
    if (!downloadable || masterId < 0)
        return -1;

    if (!connectDB())
        return -1;
    QString heldAs;
    if (!padstackRevisionHeldElsewhere(pdsRegId, masterId, masterName, revNo, &heldAs)) {
        closeDB();
        return -1;
    }
    if (!heldAs.isEmpty()) {
        qInfo() << kPadstack.slot << ": revision" << revNo << "of" << masterName << "is padstack" << heldAs
                << "already";
        DefaultConnection::noteFailure(QStringLiteral("Revision %1 of %2 is in the project already, as %3.")
                                           .arg(revNo)
                                           .arg(masterName, heldAs));
        closeDB();
        return -1;
    }
    // Whether the program gave the copy its name, which its replacement may keep.
    const int given = LocalDb::ArrivalNames::given(int(ItemKind::Padstack), pdsRegId, pdsName);
    LocalDb::ProjectStep step;
    if (given < 0 || !step.isActive()) {
        closeDB();
        return -1;
    }
    int fetched = 0;
    if (delete_PdsAndUnderData(pdsRegId) == 2) {
        closeDB();
        DownloadKind kind(this, false);
        // The replacement keeps the local name, also where the project holds another row of it.
        const QScopedValueRollback<ReplacedRow> replaced(m_replacedPadstack, {pdsName, given > 0});
        m_masterdb.connectMDB();
        fetched = m_masterdb.fetch_Padstack_Master_MDB(masterName, revNo);
        m_masterdb.closeMDB();
        qInfo() << "Downloaded the Updated copy - fetch_Padstack_Master_MDB return value is: " << fetched;
        if (fetched == -6)
            DefaultConnection::noteFailure(
                QStringLiteral("Revision %1 of %2 is in the project already.").arg(revNo).arg(masterName));
    }
    if (!connectDB())
        return -1;
    if (fetched != 1 || !step.keep()) {
        step.undo();
        qInfo() << kPadstack.slot << ": the delete and the download are taken back.";
        closeDB();
        return -1;
    }
    closeDB();
    qInfo() << (QStringLiteral("syncDownloadedPds ") + pdsName + QStringLiteral(" synced successfully!..."));
    return -10;
}
