/*
 * Fills a table with the footprints the master database offers and lets callers sort, search and
 * edit them in memory. Control runs from initData, which checks the user id and connects, to
 * loadValues, which runs the query, builds one row object per record and hands them all over in
 * one append. The doUpdate slots change the row objects only; no statement here writes back to the
 * database.
 */
#include "models/fplibtablemodel.h"

#include "models/tablemodels_p.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
const QString DRIVER = QStringLiteral("QMYSQL");
// The positions matter: sortByRole compares the index of the sort role with 2, the place of
// Footprint.
const QStringList sHeaderRoles = {QStringLiteral("Id"), QStringLiteral("Version"),
                                  QStringLiteral("Footprint")};
} // namespace

FPLibTableAddItem::FPLibTableAddItem(QObject *parent) : QuickListItemBase(parent) {}

FPLibTableAddItem::~FPLibTableAddItem() = default;

bool FPLibTableAddItem::match(const QString &key)
{
    return zemraRowTextsMatch(key, {&m_Footprint, &m_Description});
}

FPLibTableModel::FPLibTableModel(QObject *parent) : QuickListModel(parent)
{
    setHeaderRoles(sHeaderRoles);
}

FPLibTableModel::~FPLibTableModel() = default;

void FPLibTableModel::initData()
{
    DefaultConnection::CallScope scope;
    qInfo() << "FPLibTableModel.initData()";
    // An id below 1 ends the load before any connection is tried.
    if (g_userId < 1) {
        qInfo() << "FPLibTableModel.initData() not possible.";
        return;
    }
    const bool connected = m_masterdb.connectMDB();
    if (!connected) {
        qInfo() << "Failed to FPLibTableModel loadValues: " << connected;
        return;
    }
    loadValues();
}

void FPLibTableModel::loadValues()
{
    qInfo() << "FPLibTableModel::loadValues()";
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return;
    QSqlQuery query(DefaultConnection::handle());
    if (!query.exec(QStringLiteral("SELECT fp_reg_id, fp_name, revision_number FROM `14_fp_master` WHERE "
                                   "review_status = 2 AND active_status = 1"))) {
        TableModels::logSelectFailed(query);
        return;
    }
    QList<QuickListItemBase *> rows;
    while (query.next()) {
        // Description and Height are not in the SELECT and keep their defaults, empty and 0, until
        // a doUpdate slot sets them.
        auto *row = new FPLibTableAddItem;
        row->set_Id(query.value(QStringLiteral("fp_reg_id")).toInt());
        row->set_Version(query.value(QStringLiteral("revision_number")).toInt());
        row->set_Footprint(query.value(QStringLiteral("fp_name")).toString());
        row->set_online(true);
        rows.append(row);
        qInfo() << "fp_reg_id: " << row->Id() << "revision_number: " << row->Version()
                << "fp_name: " << row->Footprint();
    }
    append(rows);
}

void FPLibTableModel::clearAll()
{
    clear();
    qInfo() << "All FPLibTableModel cleared successfully.";
}

void FPLibTableModel::sortByRole()
{
    if (mDatas.size() < 2)
        return;
    // Id and Version sit at 0 and 1 and an unknown role gives -1, so none of these reorders the
    // rows.
    if (sHeaderRoles.indexOf(sortRole()) == 2)
        sortShownByText(&FPLibTableAddItem::FootprintRef);
    else
        updateAlternate();
}

FPLibTableAddItem *FPLibTableModel::item(int row) const
{
    // The cast holds because loadValues adds nothing but FPLibTableAddItem rows; callers must test
    // the result for null.
    return static_cast<FPLibTableAddItem *>(rowAt(row));
}

void FPLibTableModel::doUpdateFPName(int row, QString name)
{
    if (FPLibTableAddItem *r = item(row); r && TableModels::isEditableText(name))
        r->set_Footprint(name);
}

void FPLibTableModel::doUpdateDescription(int row, QString name)
{
    if (FPLibTableAddItem *r = item(row); r && TableModels::isEditableText(name))
        r->set_Description(name);
}

void FPLibTableModel::doUpdateHeight(int row, int height)
{
    if (FPLibTableAddItem *r = item(row))
        r->set_Height(height);
}
