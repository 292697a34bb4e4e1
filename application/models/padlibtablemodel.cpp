/*
 * Lists the pads of the master library by name. initData connects and, on success, calls
 * loadValues, which turns each record into a row and appends the rows together. Sorting and the
 * doUpdate slots then work on those rows in memory, and the slots share one helper that checks the
 * new text before it looks up the row.
 */
#include "models/padlibtablemodel.h"

#include "models/tablemodels_p.h"
#include "shell/defaultconnection.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
const QString DRIVER = QStringLiteral("QMYSQL");
const QStringList sHeaderRoles = {QStringLiteral("PadName")};
} // namespace

PadLibTableModel::PadLibTableModel(QObject *parent) : QuickListModel(parent)
{
    setHeaderRoles(sHeaderRoles);
}

PadLibTableModel::~PadLibTableModel() = default;

void PadLibTableModel::initData()
{
    DefaultConnection::CallScope scope;
    qInfo() << "PadLibTableModel.initData()";
    // loadValues uses the default connection as it finds it, so a failed connect has to end the
    // call here.
    const bool connected = m_masterdb.connectMDB();
    if (!connected) {
        qInfo() << "Failed to PadLibTableModel loadValues: " << connected;
        return;
    }
    loadValues();
}

void PadLibTableModel::loadValues()
{
    qInfo() << "PadLibTableModel::loadValues()";
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return;
    // A pad has no review state of its own: it is in the library while an approved, active
    // padstack revision uses it. The pads of a pending or rejected upload (and of a retired
    // revision) are not offered.
    QSqlQuery query(DefaultConnection::handle());
    // EXISTS yields a pad once however many padstacks use it: a pad shared by three approved
    // revisions gives one row, where a plain join would give three.
    if (!query.exec(QStringLiteral(
            "SELECT pad_name FROM `01_pad_master` WHERE EXISTS (SELECT 1 FROM `06_padstack_detail` INNER "
            "JOIN `05_padstack_master` ON `05_padstack_master`.`pds_reg_id` = "
            "`06_padstack_detail`.`pds_reg_id` "
            "WHERE `06_padstack_detail`.`pad_id` = `01_pad_master`.`pad_id` AND "
            "`05_padstack_master`.`pds_review_status` = 2 AND `05_padstack_master`.`pds_active_status` = 1) "
            "ORDER BY pad_id"))) {
        TableModels::logSelectFailed(query);
        return;
    }
    QList<QuickListItemBase *> rows;
    while (query.next()) {
        // Only the name is read; Description and Type start empty and change through the doUpdate
        // slots.
        auto *row = new PadLibTableAddItem;
        row->set_PadName(query.value(QStringLiteral("pad_name")).toString());
        row->set_online(true);
        rows.append(row);
        qInfo() << "pad_name: " << row->PadName();
    }
    append(rows);
}

void PadLibTableModel::clearAll()
{
    clear();
    qInfo() << "Clear All PadLibTableModel Successfully!.";
}

void PadLibTableModel::sortByRole()
{
    if (mDatas.size() < 2)
        return;
    // PadName is the single header role, at index 0; an unknown role gives -1 and keeps the row
    // order.
    if (sHeaderRoles.indexOf(sortRole()) == 0)
        sortShownByText(&PadLibTableAddItem::PadNameRef);
    else
        updateAlternate();
}

// Gives the row to edit, or null when isEditableText rejects the text, so a doUpdate slot needs
// just one test. The cast relies on loadValues, which adds PadLibTableAddItem rows only.
PadLibTableAddItem *PadLibTableModel::editable(int row, const QString &text) const
{
    if (!TableModels::isEditableText(text))
        return nullptr;
    return static_cast<PadLibTableAddItem *>(rowAt(row));
}

void PadLibTableModel::doUpdatePadName(int row, QString name)
{
    if (PadLibTableAddItem *r = editable(row, name))
        r->set_PadName(name);
}

void PadLibTableModel::doUpdateDescription(int row, QString name)
{
    if (PadLibTableAddItem *r = editable(row, name))
        r->set_Description(name);
}

void PadLibTableModel::doUpdateType(int row, QString name)
{
    if (PadLibTableAddItem *r = editable(row, name))
        r->set_Type(name);
}
