/*
 * Shows the pads of the local project database, each with the name of its shape. initData does
 * nothing while no file path is set; otherwise loadValues opens that SQLite file itself and fills
 * the list from one joined query, handing over the rows in a single append.
 */
#include "models/padtablemodel.h"

#include "models/tablemodels_p.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
const QString DRIVER = QStringLiteral("QSQLITE");
const QStringList sHeaderRoles = {QStringLiteral("PadName")};
} // namespace

PadTableAddItem::PadTableAddItem(QObject *parent) : QuickListItemBase(parent) {}

PadTableAddItem::~PadTableAddItem() = default;

bool PadTableAddItem::match(const QString &key)
{
    return zemraRowTextsMatch(key, {&m_PadName, &m_Description, &m_Type});
}

PadTableModel::PadTableModel(QObject *parent) : QuickListModel(parent)
{
    setHeaderRoles(sHeaderRoles);
}

PadTableModel::~PadTableModel() = default;

void PadTableModel::initData()
{
    DefaultConnection::CallScope scope;
    if (g_localDBFilePath.isEmpty())
        return;
    loadValues();
}

void PadTableModel::loadValues()
{
    qInfo() << "PadTableModel::loadValues()";
    if (!DefaultConnection::isDriverAvailable(DRIVER))
        return;
    QString error;
    if (!DefaultConnection::openSqlite(g_localDBFilePath, DefaultConnection::Mode::ReadWrite, &error)) {
        qWarning().noquote() << "Failed to connect." << error;
        return;
    }
    qDebug() << "DB Connected!";
    QSqlQuery query(DefaultConnection::handle());
    // The inner join leaves out a pad whose zempad_shape_id has no entry in the shapes table.
    // There is no ORDER BY, so the rows stay as the database returns them.
    if (!query.exec(QStringLiteral(
            "SELECT `01_pad_master`.`pad_name`, `01_pad_master`.`zempad_shape_id`, "
            "`03_zempad_shapes`.`zempad_shape_name` FROM `01_pad_master` INNER JOIN `03_zempad_shapes` ON "
            "`01_pad_master`.`zempad_shape_id` = `03_zempad_shapes`.`zempad_shape_id`"))) {
        TableModels::logSelectFailed(query);
        return;
    }
    QList<QuickListItemBase *> rows;
    while (query.next()) {
        // online keeps its default, false, here, while the library models set it to true on their
        // rows.
        auto *row = new PadTableAddItem;
        row->set_Type(query.value(QStringLiteral("zempad_shape_name")).toString());
        row->set_PadName(query.value(QStringLiteral("pad_name")).toString());
        rows.append(row);
    }
    append(rows);
}

void PadTableModel::clearAll()
{
    clear();
}

// Left empty, so a chosen sort role has no effect, not even the updateAlternate call the library
// models make.
void PadTableModel::sortByRole() {}
