#include "models/reviewtablemodels.h"

#include "masterdb/zemramasterdb_p.h"
#include "models/tablemodels_p.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString DRIVER = QStringLiteral("QMYSQL");

const QStringList sFpHeaderRoles = {QStringLiteral("Footprint"),       QStringLiteral("ActiveVersion"),
                                    QStringLiteral("PendingApproval"), QStringLiteral("UploadedBy"),
                                    QStringLiteral("DateAndTime"),     QStringLiteral("Status"),
                                    QStringLiteral("Comments")};
const QStringList sPsHeaderRoles = {QStringLiteral("Padstack"),        QStringLiteral("ActiveVersion"),
                                    QStringLiteral("PendingApproval"), QStringLiteral("UploadedBy"),
                                    QStringLiteral("DateAndTime"),     QStringLiteral("Status"),
                                    QStringLiteral("Comments")};

// One row per revision: the name's active revision is read by a subquery, not a join, which
// would list a revision once per active revision of its name (a padstack approved with several
// footprints keeps older revisions active). With several, the newest is shown. %1 takes further
// columns, %2 further joins.
const QString kFpSelect = QStringLiteral(
    "SELECT `14_fp_master`.`fp_name`, (SELECT MAX(`active_revision`.`revision_number`) FROM `14_fp_master` "
    "AS `active_revision` WHERE `active_revision`.`fp_name` = `14_fp_master`.`fp_name` AND "
    "`active_revision`.`active_status` = 1) AS `active_version`, `14_fp_master`.`revision_number`, "
    "`user_dtls`.`login_key`, `14_fp_master`.`date_time`, `review_status`.`status_name`, "
    "`14_fp_master`.`review_status` AS `review_state`, `14_fp_master`.`fp_reg_id` AS `row_id`, (SELECT "
    "`approved`.`status_name` FROM `review_status` AS `approved` WHERE `approved`.`status_id` = 2) AS "
    "`approved_name`%1 FROM "
    "`14_fp_master` INNER JOIN `user_dtls` ON `14_fp_master`.`user_id` = `user_dtls`.`usr_id` INNER JOIN "
    "`review_status` ON "
    "`14_fp_master`.`review_status` = `review_status`.`status_id` %2");

// The columns the footprint review adds to kFpSelect (its %1): the padstack revision, rejected,
// that keeps the pending revision from approval (NULL when none).
QString rejectedPadstackColumns()
{
    const QString of =
        MasterDb::kRejectedPadstackOfFootprint.arg(QStringLiteral("`14_fp_master`.`fp_reg_id`"));
    return QStringLiteral(", (SELECT rejected.pds_name %1) AS `rejected_padstack`, (SELECT "
                          "rejected.revision_number %1) AS `rejected_revision`")
        .arg(of);
}

const QString kPsSelect = QStringLiteral(
    "SELECT `05_padstack_master`.`pds_name`, (SELECT MAX(`active_revision`.`revision_number`) FROM "
    "`05_padstack_master` AS `active_revision` WHERE `active_revision`.`pds_name` = "
    "`05_padstack_master`.`pds_name` AND `active_revision`.`pds_active_status` = 1) AS `active_version`, "
    "`05_padstack_master`.`revision_number`, `user_dtls`.`login_key`, `05_padstack_master`.`date_time`, "
    "`review_status`.`status_name`, `05_padstack_master`.`pds_review_status` AS `review_state`, "
    "`05_padstack_master`.`pds_reg_id` AS `row_id`, (SELECT `approved`.`status_name` FROM `review_status` "
    "AS `approved` WHERE `approved`.`status_id` = 2) AS `approved_name`%1 FROM "
    "`05_padstack_master` INNER JOIN `user_dtls` ON "
    "`05_padstack_master`.`user_id` = `user_dtls`.`usr_id` INNER JOIN `review_status` ON "
    "`05_padstack_master`.`pds_review_status` = `review_status`.`status_id` %2");

// The columns and joins the Upload Status adds (%1, %2 of kFpSelect or kPsSelect): what became of
// a revision out of the review's way (`fate`, `successor_revision`, the revision that replaced or
// carries it, and `successor_made`, whether the review made that one of it), and of that successor
// in turn (`successor_state`, `successor_active`, `successor_fate`, `successor_next`).
struct FateOf
{
    const char *table, *idColumn, *stateColumn, *activeColumn, *kind;
};
const FateOf kFootprintFate{"14_fp_master", "fp_reg_id", "review_status", "active_status", "footprint"};
const FateOf kPadstackFate{"05_padstack_master", "pds_reg_id", "pds_review_status", "pds_active_status",
                           "padstack"};
QString fateColumns(const FateOf &t)
{
    return QStringLiteral(
               ", `fate`.`fate` AS `fate`, `successor`.`revision_number` AS `successor_revision`, "
               "`fate`.`successor_made` AS `successor_made`, `successor`.`%1` AS `successor_state`, "
               "`successor`.`%2` AS `successor_active`, "
               "`successor_fate`.`fate` AS `successor_fate`, `successor_next`.`revision_number` AS "
               "`successor_next`")
        .arg(QLatin1String(t.stateColumn), QLatin1String(t.activeColumn));
}
QString fateJoins(const FateOf &t)
{
    return QStringLiteral("LEFT JOIN `%5` AS `fate` ON `fate`.`item_kind` = '%4' AND `fate`.`revision_id` = "
                          "`%1`.`%2` AND `%1`.`%3` = 3 LEFT JOIN `%1` AS `successor` ON `successor`.`%2` = "
                          "`fate`.`successor_id` LEFT JOIN `%5` AS `successor_fate` ON "
                          "`successor_fate`.`item_kind` = '%4' AND `successor_fate`.`revision_id` = "
                          "`successor`.`%2` AND `successor`.`%3` = 3 LEFT JOIN `%1` AS `successor_next` ON "
                          "`successor_next`.`%2` = `successor_fate`.`successor_id` ")
        .arg(QLatin1String(t.table), QLatin1String(t.idColumn), QLatin1String(t.stateColumn),
             QLatin1String(t.kind), QLatin1String(MasterDb::kFateTable));
}
// The Upload Status lists the user's uploads: a revision the review made of one (carried onto the
// current line, made anew for a padstack approval) is that upload gone on, told in its row, and
// not an upload of its own. The condition after a WHERE.
QString uploadsOnly(const FateOf &t)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM `%3` AS `made` WHERE `made`.`item_kind` = '%4' AND "
                          "`made`.`successor_id` = `%1`.`%2` AND (`made`.`fate` = '%5' OR "
                          "`made`.`successor_made` = 1))")
        .arg(QLatin1String(t.table), QLatin1String(t.idColumn), QLatin1String(MasterDb::kFateTable),
             QLatin1String(t.kind), QLatin1String(MasterDb::fateText(MasterDb::Fate::Carried)));
}

// A footprint detail row without a padstack id must not hide every padstack: NOT IN over a
// list that holds NULL is never true.
const QString kPsNotUsedByFootprints =
    QStringLiteral("`05_padstack_master`.`pds_reg_id` NOT IN (SELECT `15_fp_detail`.`pds_reg_id` FROM "
                   "`15_fp_detail` WHERE `15_fp_detail`.`pds_reg_id` IS NOT NULL)");

struct ReviewQuery
{
    const char *className;
    QString sql;
    bool bindUser;
};

// What the Upload Status says of an upload the review took out of its way, by what became of it
// (the fateColumns of `query`): one approved and replaced since, carried onto the current line, or
// made anew for a padstack approval (and what became of that revision) shows as approved; a
// rejected one as it is stored; one that left review without a record says just that.
template <typename Row> void showFate(const QSqlQuery &query, Row *row)
{
    if (query.value(QStringLiteral("review_state")).toInt() != 3)
        return;
    const QString fate = query.value(QStringLiteral("fate")).toString();
    const int successor = query.value(QStringLiteral("successor_revision")).toInt();
    const auto is = [](const QString &text, MasterDb::Fate f) {
        return text == QLatin1String(MasterDb::fateText(f));
    };
    if (fate.isEmpty()) {
        row->set_Status(QStringLiteral("Left review"));
        row->set_Comments(QStringLiteral("The master holds no record of how it left review."));
        return;
    }
    if (is(fate, MasterDb::Fate::Rejected))
        return;
    row->set_Status(query.value(QStringLiteral("approved_name")).toString());
    const bool made =
        is(fate, MasterDb::Fate::Carried) || query.value(QStringLiteral("successor_made")).toInt() == 1;
    if (!made || successor < 1) {
        row->set_Comments(successor > 0
                              ? QStringLiteral("Approved; replaced since by revision %1.").arg(successor)
                              : QStringLiteral("Approved; replaced since by a newer revision."));
        return;
    }
    // The revision made of it, and what became of that one.
    const QString as =
        is(fate, MasterDb::Fate::Carried)
            ? QStringLiteral("Approved as revision %1, carried onto the current line").arg(successor)
            : QStringLiteral("Approved; made anew as revision %1 for a padstack approval").arg(successor);
    const QString next = query.value(QStringLiteral("successor_fate")).toString();
    const int nextRevision = query.value(QStringLiteral("successor_next")).toInt();
    if (query.value(QStringLiteral("successor_state")).toInt() == 2 &&
        query.value(QStringLiteral("successor_active")).toInt() == 1)
        row->set_Comments(as + QStringLiteral("; it stands now."));
    else if (is(next, MasterDb::Fate::Replaced))
        row->set_Comments(as + (nextRevision > 0
                                    ? QStringLiteral("; replaced since by revision %1.").arg(nextRevision)
                                    : QStringLiteral("; replaced since by a newer revision.")));
    else if (query.value(QStringLiteral("successor_state")).toInt() == 3 && next.isEmpty())
        row->set_Comments(as + QStringLiteral("; it left review since, without a record of how."));
    else
        row->set_Comments(as + QLatin1Char('.'));
}

// The failure line of a list's statement. On a master without the record of what became of each
// revision, the reason says so, for the table to show in place of its rows.
void logLoadFailed(const QSqlQuery &query)
{
    const QString noRecord = MasterDb::missingFateRecord(query.lastError());
    if (noRecord.isEmpty()) {
        TableModels::logSelectFailed(query);
        return;
    }
    qWarning().noquote() << "Select Failed: " + noRecord;
    DefaultConnection::noteFailure(noRecord);
}

template <typename Row> Row *makeRow(const QSqlQuery &query)
{
    auto *row = new Row;
    row->set_Height(0);
    row->setName(query.value(0).toString());
    row->set_ActiveVersion(query.value(QStringLiteral("active_version")).toInt());
    row->set_PendingApproval(query.value(QStringLiteral("revision_number")).toInt());
    row->set_UploadedBy(query.value(QStringLiteral("login_key")).toString());
    row->set_DateAndTime(query.value(QStringLiteral("date_time")).toString());
    row->set_Status(query.value(QStringLiteral("status_name")).toString());
    // A pending revision on a padstack revision that was rejected cannot be approved; one older
    // than the active one was made on an older line: its approval carries it onto the current
    // line as a new revision.
    const int active = row->ActiveVersion();
    const bool pending = query.value(QStringLiteral("review_state")).toInt() == 1;
    const int rejectedColumn = query.record().indexOf(QStringLiteral("rejected_padstack"));
    const QVariant rejected = rejectedColumn < 0 ? QVariant() : query.value(rejectedColumn);
    if (pending && !rejected.isNull())
        row->set_Comments(MasterDb::rejectedPadstackWords(
            QString(), 0, rejected.toString(), query.value(QStringLiteral("rejected_revision")).toInt()));
    else if (pending && active > row->PendingApproval())
        row->set_Comments(QStringLiteral("Based on an older revision than the active %1: approving "
                                         "makes it a new revision after %1.")
                              .arg(active));
    else
        row->set_Comments(QStringLiteral("No Comments"));
    row->set_online(true);
    return row;
}

template <typename Row>
void loadValues(QuickListModel &model, ZemraMasterDB &masterdb, const ReviewQuery &spec)
{
    qInfo().noquote() << QStringLiteral("%1::loadValues()").arg(QLatin1String(spec.className));
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return;
    QList<QuickListItemBase *> rows;
    {
        QSqlQuery query(DefaultConnection::handle());
        bool ok = false;
        if (spec.bindUser) {
            ok = query.prepare(spec.sql);
            query.addBindValue(g_userId);
            ok = ok && query.exec();
        } else {
            ok = query.exec(spec.sql);
        }
        if (!ok) {
            logLoadFailed(query);
        } else {
            const bool fates = query.record().indexOf(QStringLiteral("fate")) >= 0;
            while (query.next()) {
                Row *row = makeRow<Row>(query);
                if (fates)
                    showFate(query, row);
                rows.append(row);
            }
        }
    }
    for (const QuickListItemBase *item : qAsConst(rows)) {
        const Row *row = static_cast<const Row *>(item);
        qInfo().noquote() << QStringLiteral("%1 query record: ").arg(QLatin1String(spec.className))
                          << row->nameRef() << row->ActiveVersion() << row->PendingApproval()
                          << row->UploadedBy() << row->DateAndTime() << row->Status();
    }
    model.append(rows);
    masterdb.closeMDB();
}

template <typename Row> void initData(QuickListModel &model, ZemraMasterDB &masterdb, const ReviewQuery &spec)
{
    DefaultConnection::CallScope scope;
    const QString name = QLatin1String(spec.className);
    qInfo().noquote() << name + QStringLiteral(".initData()");
    if (g_userId < 1) {
        qInfo().noquote() << name + QStringLiteral(".initData() is not possible.");
        return;
    }
    const bool connected = masterdb.connectMDB();
    if (!connected) {
        qInfo().noquote() << QStringLiteral("Failed to %1 loadValues: ").arg(name) << connected;
        return;
    }
    loadValues<Row>(model, masterdb, spec);
}

void logCleared(const char *className)
{
    qInfo().noquote() << QStringLiteral("All %1 cleared successfully.").arg(QLatin1String(className));
}

// Index 0 sorts by the name, 3 by the uploader, 5 by the review state; others keep the order.
int reviewSortColumn(const QStringList &roles, const QString &role)
{
    const int index = roles.indexOf(role);
    return index == 0 || index == 3 || index == 5 ? index : -1;
}

} // namespace

#define ZEMRA_REVIEW_SORT(Row, roles)                                                                        \
    if (mDatas.size() < 2)                                                                                   \
        return;                                                                                              \
    switch (reviewSortColumn(roles, sortRole())) {                                                           \
    case 0:                                                                                                  \
        sortShownByText(&Row::nameRef);                                                                      \
        break;                                                                                               \
    case 3:                                                                                                  \
        sortShownByText(&Row::UploadedByRef);                                                                \
        break;                                                                                               \
    case 5:                                                                                                  \
        sortShownByText(&Row::StatusRef);                                                                    \
        break;                                                                                               \
    default:                                                                                                 \
        updateAlternate();                                                                                   \
        break;                                                                                               \
    }

// Review -------------------------------------------------------------------------------------

FPReviewTableModel::FPReviewTableModel(QObject *parent) : QuickListModel(parent)
{
    setHeaderRoles(sFpHeaderRoles);
}

FPReviewTableModel::~FPReviewTableModel() = default;

void FPReviewTableModel::initData()
{
    ::initData<FPReviewTableAddItem>(*this, m_masterdb,
                                     {"FPReviewTableModel",
                                      kFpSelect.arg(rejectedPadstackColumns(), QString()) +
                                          QStringLiteral("WHERE `14_fp_master`.`review_status` = 1"),
                                      false});
}

void FPReviewTableModel::clearAll()
{
    clear();
    logCleared("FPReviewTableModel");
}

void FPReviewTableModel::doUpdateFPStatus(int row, QString name)
{
    if (auto *r = static_cast<FPReviewTableAddItem *>(rowAt(row)); r && TableModels::isEditableText(name))
        r->set_Status(name);
}

void FPReviewTableModel::sortByRole(){ZEMRA_REVIEW_SORT(FPReviewTableAddItem, sFpHeaderRoles)}

PSReviewTableModel::PSReviewTableModel(QObject *parent)
    : QuickListModel(parent)
{
    setHeaderRoles(sPsHeaderRoles);
}

PSReviewTableModel::~PSReviewTableModel() = default;

void PSReviewTableModel::initData()
{
    ::initData<PSReviewTableAddItem>(*this, m_masterdb,
                                     {"PSReviewTableModel",
                                      kPsSelect.arg(QString(), QString()) +
                                          QStringLiteral("WHERE `05_padstack_master`.`pds_review_status` = "
                                                         "1 AND ") +
                                          kPsNotUsedByFootprints,
                                      false});
}

void PSReviewTableModel::clearAll()
{
    clear();
    logCleared("PSReviewTableModel");
}

void PSReviewTableModel::doUpdatePSStatus(int row, QString name)
{
    if (auto *r = static_cast<PSReviewTableAddItem *>(rowAt(row)); r && TableModels::isEditableText(name))
        r->set_Status(name);
}

void PSReviewTableModel::sortByRole(){ZEMRA_REVIEW_SORT(PSReviewTableAddItem, sPsHeaderRoles)}

// Upload status --------------------------------------------------------------------------------

FPUploadStatusTableModel::FPUploadStatusTableModel(QObject *parent)
    : QuickListModel(parent)
{
    setHeaderRoles(sFpHeaderRoles);
}

FPUploadStatusTableModel::~FPUploadStatusTableModel() = default;

void FPUploadStatusTableModel::initData()
{
    ::initData<FPUploadStatusTableAddItem>(
        *this, m_masterdb,
        {"FPUploadStatusTableModel",
         kFpSelect.arg(fateColumns(kFootprintFate), fateJoins(kFootprintFate)) +
             QStringLiteral("WHERE `14_fp_master`.`user_id` = ? AND ") + uploadsOnly(kFootprintFate),
         true});
}

void FPUploadStatusTableModel::clearAll()
{
    clear();
    logCleared("FPUploadStatusTableModel");
}

void FPUploadStatusTableModel::sortByRole(){ZEMRA_REVIEW_SORT(FPUploadStatusTableAddItem, sFpHeaderRoles)}

PSUploadStatusTableModel::PSUploadStatusTableModel(QObject *parent)
    : QuickListModel(parent)
{
    setHeaderRoles(sPsHeaderRoles);
}

PSUploadStatusTableModel::~PSUploadStatusTableModel() = default;

void PSUploadStatusTableModel::initData()
{
    ::initData<PSUploadStatusTableAddItem>(
        *this, m_masterdb,
        {"PSUploadStatusTableModel",
         kPsSelect.arg(fateColumns(kPadstackFate), fateJoins(kPadstackFate)) + QStringLiteral("WHERE ") +
             kPsNotUsedByFootprints + QStringLiteral(" AND `05_padstack_master`.`user_id` = ? AND ") +
             uploadsOnly(kPadstackFate),
         true});
}

void PSUploadStatusTableModel::clearAll()
{
    clear();
    logCleared("PSUploadStatusTableModel");
}

void PSUploadStatusTableModel::sortByRole()
{
    ZEMRA_REVIEW_SORT(PSUploadStatusTableAddItem, sPsHeaderRoles)
}
