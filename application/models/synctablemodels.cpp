#include "models/synctablemodels.h"

#include "models/tablemodels_p.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"

#include <QDebug>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

const QString DRIVER = QStringLiteral("QMYSQL");
const QStringList sFpHeaderRoles = {QStringLiteral("Footprint"), QStringLiteral("MasterDBVersion"),
                                    QStringLiteral("Status"), QStringLiteral("WaiveSync"),
                                    QStringLiteral("Comment")};
const QStringList sPsHeaderRoles = {QStringLiteral("Padstack"), QStringLiteral("MasterDBVersion"),
                                    QStringLiteral("Status"), QStringLiteral("WaiveSync"),
                                    QStringLiteral("Comment")};

const QString kInSync = QStringLiteral("In-Sync");
const QString kOutOfSync = QStringLiteral("Out of Sync");
const QString kNotApproved = QStringLiteral("Not Approved");

// One local item: name, local revision_number, local rev_no_cloud, and the master row the
// project noted for it (0 when none).
struct LocalItem
{
    QString name;
    int revision = 0;
    int cloudRevision = 0;
    int cloudId = 0;
};
using LocalList = QMap<int, LocalItem>;

QString syncStatus(const LocalItem &item, int masterRevision)
{
    return item.revision == masterRevision && item.cloudRevision == masterRevision ? kInSync : kOutOfSync;
}

// A row whose noted master revision still waits for review: its upload is not approved yet, and
// the master's active revision would only take the upload's place in the project.
QString notedSyncStatus(const LocalItem &item, int masterRevision, const QVariant &notedState)
{
    return !notedState.isNull() && notedState.toInt() < 2 ? kNotApproved : syncStatus(item, masterRevision);
}

// Reads one list of local items; false when the statement failed (logged).
bool readLocalList(QSqlQuery &query, const QString &sql, LocalList &list, const char *itemLine,
                   const char *sizeLine)
{
    if (!query.exec(sql)) {
        TableModels::logSelectFailed(query);
        return false;
    }
    while (query.next()) {
        LocalItem item{query.value(0).toString(), query.value(1).toInt(), query.value(2).toInt(),
                       query.value(3).toInt()};
        qInfo() << itemLine << item.name;
        list.insert(list.size(), item);
    }
    qInfo() << sizeLine << list.size();
    return true;
}

struct SyncSpec
{
    const char *className;
    QString downloadedSql;
    QString uploadedSql;
    // The kind of the noted master rows, and the statement with two binds, the master item's
    // name (that of the noted master row where it is the item's, else the local name) and the
    // noted master row (0 when it is not the item's). One row: the newest active revision of the
    // item (NULL when none) and the review state of the noted row (NULL when none).
    ZemraMasterDB::NotedItem notedKind;
    QString activeRevisionSql;
    // For an uploaded row without a note of its master item: two binds, the name twice; one
    // row, 0 without an active revision.
    QString cloudRevisionSql;
    const char *downloadedLine; // log line per downloaded item, then the count line
    const char *downloadedSizeLine;
    const char *uploadedLine;
    const char *uploadedSizeLine;
    bool logCloudRevision;
};

// The load shared by both models; `makeRow` builds a table row from (name, master revision, status).
template <typename MakeRow>
void loadSync(QuickListModel &model, ZemraLocalDB &localdb, ZemraMasterDB &masterdb, const SyncSpec &spec,
              MakeRow makeRow)
{
    qInfo().noquote() << QStringLiteral("%1::loadValues()").arg(QLatin1String(spec.className));
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return;
    if (!localdb.connectDB())
        return;

    LocalList downloaded;
    LocalList uploaded;
    {
        QSqlQuery query(DefaultConnection::handle());
        const bool ok =
            readLocalList(query, spec.downloadedSql, downloaded, spec.downloadedLine,
                          spec.downloadedSizeLine) &&
            readLocalList(query, spec.uploadedSql, uploaded, spec.uploadedLine, spec.uploadedSizeLine);
        if (!ok) {
            query.finish();
            localdb.closeDB();
            return;
        }
    }
    localdb.closeDB();

    QList<QuickListItemBase *> rows;
    auto dropRows = [&] {
        qDeleteAll(rows);
        rows.clear();
    };
    auto fail = [&](const QSqlQuery &query) {
        TableModels::logSelectFailed(query);
        dropRows();
    };
    if (masterdb.connectMDB()) {
        // Each statement is prepared once and run for every item with the item's name bound.
        QSqlQuery active(DefaultConnection::handle());
        active.prepare(spec.activeRevisionSql);
        QSqlQuery cloud(DefaultConnection::handle());
        cloud.prepare(spec.cloudRevisionSql);
        // One row a local item, under its local name: a padstack downloaded twice is two items,
        // the second renamed on arrival. An uploaded row that notes its master item is listed as
        // a downloaded one is: the review may have carried the upload onto a later revision, or
        // a padstack approval made one of it, which the row then follows.
        const auto list = [&](const LocalList &items, bool fromDownloads) {
            for (auto it = items.cbegin(); it != items.cend(); ++it) {
                // A note that names another item (an older clone wrote its copies' project ids
                // into the notes) is not taken: the row's own name stands.
                bool failed = false;
                const QString masterName = masterdb.notedMasterName(spec.notedKind, it->cloudId, it->name,
                                                                    it->cloudRevision, &failed);
                if (failed) {
                    // The lookup ran a statement of its own and noted why it failed (a busy
                    // master among others).
                    qWarning().noquote() << "Select Failed: " + DefaultConnection::lastFailure();
                    dropRows();
                    return false;
                }
                if (!fromDownloads && masterName.isEmpty()) {
                    cloud.bindValue(0, it->name);
                    cloud.bindValue(1, it->name);
                    if (!cloud.exec() || !cloud.next()) {
                        fail(cloud);
                        return false;
                    }
                    const int m = cloud.value(0).toInt();
                    if (spec.logCloudRevision)
                        qInfo() << "cloudQuery2 cloud_rev_no is: " << m;
                    rows.append(makeRow(it->name, m, m == 0 ? kNotApproved : syncStatus(*it, m)));
                    continue;
                }
                active.bindValue(0, masterName.isEmpty() ? it->name : masterName);
                active.bindValue(1, masterName.isEmpty() ? 0 : it->cloudId);
                if (!active.exec() || !active.next()) {
                    fail(active);
                    return false;
                }
                if (active.value(0).isNull()) {
                    // No active revision: a download has nothing to follow, an upload waits.
                    if (!fromDownloads)
                        rows.append(makeRow(it->name, 0, kNotApproved));
                    continue;
                }
                const int m = active.value(0).toInt();
                rows.append(makeRow(it->name, m, notedSyncStatus(*it, m, active.value(1))));
            }
            return true;
        };
        if (list(downloaded, true) && list(uploaded, false))
            model.append(rows);
    }
    masterdb.closeMDB();
}

template <typename Row> void setCommon(Row *row, int masterRevision, const QString &status)
{
    row->set_Height(0);
    row->set_MasterDBVersion(masterRevision);
    row->set_Status(status);
    row->set_Comment(QStringLiteral("No Comment"));
    row->set_online(true);
}

// Index 0 sorts by the name, 2 by the status; other headers keep the order.
int syncSortColumn(const QStringList &roles, const QString &role)
{
    const int index = roles.indexOf(role);
    return index == 0 || index == 2 ? index : -1;
}

} // namespace

FPSyncTableAddItem::FPSyncTableAddItem(QObject *parent) : QuickListItemBase(parent) {}

FPSyncTableAddItem::~FPSyncTableAddItem() = default;

bool FPSyncTableAddItem::match(const QString &key)
{
    return zemraRowTextsMatch(key, {&m_Footprint});
}

PSSyncTableAddItem::PSSyncTableAddItem(QObject *parent) : QuickListItemBase(parent) {}

PSSyncTableAddItem::~PSSyncTableAddItem() = default;

bool PSSyncTableAddItem::match(const QString &key)
{
    return zemraRowTextsMatch(key, {&m_Padstack});
}

// Footprints -------------------------------------------------------------------------------------

FPSyncTableModel::FPSyncTableModel(QObject *parent) : QuickListModel(parent)
{
    setHeaderRoles(sFpHeaderRoles);
}

FPSyncTableModel::~FPSyncTableModel() = default;

void FPSyncTableModel::initData()
{
    DefaultConnection::CallScope scope;
    qInfo() << "FPSyncTableModel.initData()";
    if (g_localDBFilePath.isEmpty()) {
        qInfo() << "Local Project file path is empty: " << g_localDBFilePath;
        return;
    }
    loadValues();
}

void FPSyncTableModel::loadValues()
{
    const SyncSpec spec{
        "FPSyncTableModel",
        QStringLiteral("SELECT fp_name, revision_number, rev_no_cloud, fp_reg_id_cloud FROM '14_fp_master' "
                       "WHERE is_downloaded = 1"),
        QStringLiteral("SELECT fp_name, revision_number, rev_no_cloud, fp_reg_id_cloud FROM `14_fp_master` "
                       "WHERE is_downloaded = 0 AND rev_no_cloud > 0"),
        ZemraMasterDB::NotedItem::Footprint,
        QStringLiteral("SELECT (SELECT MAX(revision_number) FROM `14_fp_master` WHERE active_status = 1 AND "
                       "fp_name = ?), (SELECT review_status FROM `14_fp_master` WHERE fp_reg_id = ?)"),
        QStringLiteral(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM `14_fp_master` WHERE fp_name = ? AND active_status "
            "= 1) THEN (SELECT revision_number FROM `14_fp_master` WHERE fp_name = ? AND "
            "active_status = 1) ELSE 0 END AS revision_number"),
        "downloaded FP: ",
        "downloadedFpList.size(): ",
        "uploaded FP: ",
        "uploadedFpList.size(): ",
        true};
    loadSync(*this, m_localdb, m_masterdb, spec, [](const QString &name, int m, const QString &status) {
        auto *row = new FPSyncTableAddItem;
        row->set_Footprint(name);
        row->set_WaiveSync(QStringLiteral("true"));
        setCommon(row, m, status);
        return row;
    });
}

void FPSyncTableModel::clearAll()
{
    clear();
    qInfo() << "All FPSyncTableModel cleared successfully.";
}

void FPSyncTableModel::doUpdateFPStatus(int row, QString name)
{
    if (auto *r = static_cast<FPSyncTableAddItem *>(rowAt(row)); r && TableModels::isEditableText(name))
        r->set_Status(name);
}

void FPSyncTableModel::sortByRole()
{
    if (mDatas.size() < 2)
        return;
    switch (syncSortColumn(sFpHeaderRoles, sortRole())) {
    case 0:
        sortShownByText(&FPSyncTableAddItem::FootprintRef);
        break;
    case 2:
        sortShownByText(&FPSyncTableAddItem::StatusRef);
        break;
    default:
        updateAlternate();
        break;
    }
}

// Padstacks --------------------------------------------------------------------------------------

PSSyncTableModel::PSSyncTableModel(QObject *parent) : QuickListModel(parent)
{
    setHeaderRoles(sPsHeaderRoles);
}

PSSyncTableModel::~PSSyncTableModel() = default;

void PSSyncTableModel::initData()
{
    DefaultConnection::CallScope scope;
    qInfo() << "PSSyncTableModel.initData()";
    if (g_localDBFilePath.isEmpty()) {
        qInfo() << "Local Project file path is empty: " << g_localDBFilePath;
        return;
    }
    loadValues();
}

void PSSyncTableModel::loadValues()
{
    // NOT IN over a list that holds NULL is never true, so a footprint pin without a padstack
    // id would hide every padstack: the NULLs stay out of the subqueries.
    const SyncSpec spec{
        "PSSyncTableModel",
        QStringLiteral(
            "SELECT pds_name, revision_number, rev_no_cloud, pds_reg_id_cloud FROM "
            "`05_padstack_master` WHERE is_downloaded = 1 AND pds_reg_id NOT IN (SELECT pds_reg_id "
            "FROM `15_fp_detail` WHERE pds_reg_id IS NOT NULL)"),
        QStringLiteral("SELECT pds_name, revision_number, rev_no_cloud, pds_reg_id_cloud FROM "
                       "`05_padstack_master` WHERE is_downloaded = 0 AND rev_no_cloud > 0 AND pds_reg_id NOT "
                       "IN (SELECT pds_reg_id FROM `15_fp_detail` WHERE pds_reg_id IS NOT NULL)"),
        ZemraMasterDB::NotedItem::Padstack,
        QStringLiteral(
            "SELECT (SELECT MAX(revision_number) FROM `05_padstack_master` WHERE pds_active_status "
            "= 1 AND pds_name = ?), (SELECT pds_review_status FROM `05_padstack_master` WHERE "
            "pds_reg_id = ?)"),
        QStringLiteral(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM `05_padstack_master` WHERE pds_name = ? AND "
            "pds_active_status = 1 AND pds_reg_id NOT IN (SELECT pds_reg_id FROM `15_fp_detail` WHERE "
            "pds_reg_id IS NOT NULL)) THEN (SELECT revision_number FROM `05_padstack_master` WHERE "
            "pds_name = ? AND pds_active_status = 1 AND pds_reg_id NOT IN (SELECT pds_reg_id FROM "
            "`15_fp_detail` WHERE pds_reg_id IS NOT NULL)) ELSE 0 END AS revision_number"),
        "downloaded Pds: ",
        "downloadedPdsList.size(): ",
        "uploaded Pds: ",
        "uploadedPdsList.size(): ",
        false};
    loadSync(*this, m_localdb, m_masterdb, spec, [](const QString &name, int m, const QString &status) {
        auto *row = new PSSyncTableAddItem;
        row->set_Padstack(name);
        row->set_WaiveSync(true);
        setCommon(row, m, status);
        return row;
    });
}

void PSSyncTableModel::clearAll()
{
    clear();
    qInfo() << "All PSSyncTableModel cleared successfully.";
}

void PSSyncTableModel::doUpdatePSStatus(int row, QString name)
{
    if (auto *r = static_cast<PSSyncTableAddItem *>(rowAt(row)); r && TableModels::isEditableText(name))
        r->set_Status(name);
}

void PSSyncTableModel::sortByRole()
{
    if (mDatas.size() < 2)
        return;
    switch (syncSortColumn(sPsHeaderRoles, sortRole())) {
    case 0:
        sortShownByText(&PSSyncTableAddItem::PadstackRef);
        break;
    case 2:
        sortShownByText(&PSSyncTableAddItem::StatusRef);
        break;
    default:
        updateAlternate();
        break;
    }
}
