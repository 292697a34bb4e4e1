/*
 * Fills a table with the padstacks the master database offers. initData checks the user id and
 * connects, then loadValues runs two queries in a fixed order, collects the rows of both in one
 * list and appends it only when both have succeeded. Sorting and the doUpdate slots change the
 * loaded rows in memory and write nothing back.
 */
#include "models/pslibtablemodel.h"

#include "models/tablemodels_p.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
const QString DRIVER = QStringLiteral("QMYSQL");
const QStringList sHeaderRoles = {QStringLiteral("Id"), QStringLiteral("Version"),
                                  QStringLiteral("Padstack")};

// DISTINCT folds the repeats the joins produce: a padstack used by two approved footprints would
// otherwise be listed twice.
const char *const kUsedByApprovedFootprints =
    "SELECT DISTINCT `05_padstack_master`.`pds_reg_id`, `05_padstack_master`.`revision_number`, "
    "`05_padstack_master`.`pds_name` FROM `05_padstack_master` INNER JOIN `15_fp_detail` ON "
    "`05_padstack_master`.`pds_reg_id` = `15_fp_detail`.`pds_reg_id` INNER JOIN `14_fp_master`  ON "
    "`14_fp_master`.`fp_reg_id` = `15_fp_detail`.`fp_reg_id`  WHERE `14_fp_master`.`review_status` = 2 AND "
    "`14_fp_master`.`active_status` = 1 AND `05_padstack_master`.`pds_review_status` = 2 AND "
    "`05_padstack_master`.`pds_active_status` = 1";

// The subquery takes in footprints of any review state, so a padstack used only by a pending
// footprint is in neither result. A padstack in the first result has a row in `15_fp_detail` and
// is therefore excluded here, so the two results never overlap.
const char *const kUsedByNoFootprint =
    "SELECT DISTINCT `05_padstack_master`.`pds_reg_id`, `05_padstack_master`.`revision_number`, "
    "`05_padstack_master`.`pds_name` FROM `05_padstack_master` WHERE "
    "`05_padstack_master`.`pds_review_status` = "
    "2 AND `05_padstack_master`.`pds_active_status` = 1 AND `05_padstack_master`.`pds_reg_id` NOT IN ( "
    "SELECT "
    "DISTINCT `05_padstack_master`.`pds_reg_id` FROM `05_padstack_master` INNER JOIN `15_fp_detail` ON "
    "`05_padstack_master`.`pds_reg_id` = `15_fp_detail`.`pds_reg_id` )";
} // namespace

PSLibTableAddItem::PSLibTableAddItem(QObject *parent) : QuickListItemBase(parent) {}

PSLibTableAddItem::~PSLibTableAddItem() = default;

bool PSLibTableAddItem::match(const QString &key)
{
    return zemraRowTextsMatch(key, {&m_Padstack, &m_Description, &m_Type});
}

PSLibTableModel::PSLibTableModel(QObject *parent) : QuickListModel(parent)
{
    setHeaderRoles(sHeaderRoles);
}

PSLibTableModel::~PSLibTableModel() = default;

void PSLibTableModel::initData()
{
    DefaultConnection::CallScope scope;
    qInfo() << "PSLibTableModel.initData()";
    if (g_userId < 1) {
        qInfo() << "PSLibTableModel.initData() not possible.";
        return;
    }
    // loadValues queries the default connection without opening one, so this has to succeed first.
    const bool connected = m_masterdb.connectMDB();
    if (!connected) {
        qInfo() << "Failed to PSLibTableModel loadValues: " << connected;
        return;
    }
    loadValues();
}

void PSLibTableModel::loadValues()
{
    qInfo() << "PSLibTableModel::loadValues()";
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return;
    QList<QuickListItemBase *> rows;
    QSqlQuery query(DefaultConnection::handle());
    // The order of the two queries sets the order of the rows in the list.
    for (const char *sql : {kUsedByApprovedFootprints, kUsedByNoFootprint}) {
        if (!query.exec(QString::fromLatin1(sql))) {
            TableModels::logSelectFailed(query);
            // These rows have no parent and are not yet in the model, so nothing else would free
            // them. If the second query fails, the rows of the first are dropped too and the model
            // stays as it was.
            qDeleteAll(rows);
            return;
        }
        while (query.next()) {
            auto *row = new PSLibTableAddItem;
            row->set_Id(query.value(QStringLiteral("pds_reg_id")).toInt());
            row->set_Version(query.value(QStringLiteral("revision_number")).toInt());
            row->set_Padstack(query.value(QStringLiteral("pds_name")).toString());
            row->set_online(true);
            rows.append(row);
            qInfo() << "pds_reg_id: " << row->Id() << "revision_number: " << row->Version()
                    << "pds_name: " << row->Padstack();
        }
    }
    append(rows);
}

void PSLibTableModel::clearAll()
{
    clear();
    qInfo() << "All PSLibTableModel cleared successfully.";
}

void PSLibTableModel::sortByRole()
{
    if (mDatas.size() < 2)
        return;
    // Only Padstack, at index 2, reorders the rows; Id, Version and an unknown role (-1) do not.
    if (sHeaderRoles.indexOf(sortRole()) == 2)
        sortShownByText(&PSLibTableAddItem::PadstackRef);
    else
        updateAlternate();
}

// Checks the text before it looks up the row and gives null when isEditableText rejects it; the
// doUpdate slots then leave the row alone.
PSLibTableAddItem *PSLibTableModel::editable(int row, const QString &text) const
{
    if (!TableModels::isEditableText(text))
        return nullptr;
    return static_cast<PSLibTableAddItem *>(rowAt(row));
}

void PSLibTableModel::doUpdatePadstackName(int row, QString name)
{
    if (PSLibTableAddItem *r = editable(row, name))
        r->set_Padstack(name);
}

void PSLibTableModel::doUpdateDescription(int row, QString name)
{
    if (PSLibTableAddItem *r = editable(row, name))
        r->set_Description(name);
}

void PSLibTableModel::doUpdateType(int row, QString name)
{
    if (PSLibTableAddItem *r = editable(row, name))
        r->set_Type(name);
}
