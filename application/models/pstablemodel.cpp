/*
 * Holds the layer table of a padstack: one row per layer with four pad texts. initData fills it
 * with the default layers, after which rows are added, inserted around the selection, removed,
 * edited or sorted. New rows all come from layerRow, reached through genOne for default layers and
 * insertInternal for inner ones, so they start with every pad set to "NONE". The rows live in
 * mDatas, and the selection and check functions count only rows that are visible.
 */
#include "models/pstablemodel.h"

#include "models/tablemodels_p.h"

#include <QDebug>

#include <algorithm>
#include <utility>
#include <vector>

namespace {
const QStringList sHeaderRoles = {QStringLiteral("LayerName"), QStringLiteral("RegularPad"),
                                  QStringLiteral("ThermalPad"), QStringLiteral("AntiPad"),
                                  QStringLiteral("Keepout")};

const char *const kDefaultLayers[] = {"SolderMask Top",     "SolderPaste Top", "Top Layer",
                                      "Internal-1",         "Bottom Layer",    "SolderMask Bottom",
                                      "SolderPaste Bottom", "Adjacent Layer"};
// Must match the number of names above: genOne uses it as the bound for reading the array, and
// initData makes that many rows.
const int kDefaultLayerCount = 8;

const QString kNone = QStringLiteral("NONE");

PSTableAddItem *layerRow(const QString &layerName, bool online)
{
    auto *row = new PSTableAddItem;
    row->set_LayerName(layerName);
    row->set_RegularPad(kNone);
    row->set_ThermalPad(kNone);
    row->set_AntiPad(kNone);
    row->set_Keepout(kNone);
    row->set_online(online);
    return row;
}
} // namespace

PSTableAddItem::PSTableAddItem(QObject *parent) : QuickListItemBase(parent) {}

PSTableAddItem::~PSTableAddItem() = default;

bool PSTableAddItem::match(const QString &key)
{
    return zemraRowTextsMatch(key, {&m_LayerName, &m_RegularPad, &m_ThermalPad, &m_AntiPad, &m_Keepout});
}

PSTableModel::PSTableModel(QObject *parent) : QuickListModel(parent)
{
    setHeaderRoles(sHeaderRoles);
}

PSTableModel::~PSTableModel() = default;

// An index outside the default layers gives a row with an empty name. Rows with an even index are
// online, so index 0 gives "SolderMask Top" online and index 1 "SolderPaste Top" offline.
QuickListItemBase *PSTableModel::genOne(int index) const
{
    qDebug() << "PSTableModel::genOne" << index;
    const QString name =
        index >= 0 && index < kDefaultLayerCount ? QString::fromLatin1(kDefaultLayers[index]) : QString();
    return layerRow(name, index % 2 == 0);
}

// The number in the name is the insert position, not a count of the inner layers: a row inserted
// at 4 is called "Internal-4".
QuickListItemBase *PSTableModel::insertInternal(int row) const
{
    return layerRow(QStringLiteral("Internal-") + QString::number(row), false);
}

void PSTableModel::initData()
{
    QList<QuickListItemBase *> rows;
    for (int i = 0; i < kDefaultLayerCount; ++i)
        rows.append(genOne(i));
    resetData(rows);
}

void PSTableModel::addOne()
{
    append({genOne(0)});
}

void PSTableModel::addMulti(int count)
{
    QList<QuickListItemBase *> rows;
    // A count of 0 or less makes no rows.
    for (int i = 0; i < count; ++i)
        rows.append(genOne(0));
    append(rows);
}

// Gives the lowest index that is both visible and selected, or -1; a selected row hidden from view
// is passed over. With logNames set, each row up to the hit is logged.
int PSTableModel::firstSelectedRow(bool logNames) const
{
    for (int i = 0; i < mDatas.size(); ++i) {
        const QuickListItemBase *row = mDatas.at(i);
        if (logNames)
            qDebug() << "PSTableModel::insertAfterSelected"
                     << static_cast<const PSTableAddItem *>(row)->LayerName();
        if (row->isVisible() && row->isSelected())
            return i;
    }
    return -1;
}

void PSTableModel::insertBeforeSelected()
{
    // An empty table has no row to select, so the first default layer is put in instead.
    if (mDatas.isEmpty()) {
        insert(0, {genOne(0)});
        return;
    }
    const int i = firstSelectedRow(false);
    if (i >= 0)
        insert(i, {insertInternal(i)});
}

void PSTableModel::insertAfterSelected()
{
    if (mDatas.isEmpty()) {
        insert(0, {genOne(0)});
        return;
    }
    const int i = firstSelectedRow(true);
    // With row 3 selected, the new row goes to index 4 and is named "Internal-4". With no
    // selection nothing is inserted.
    if (i >= 0)
        insert(i + 1, {insertInternal(i + 1)});
}

void PSTableModel::insertBeforeRow(int row)
{
    // A row equal to the size is allowed and adds at the end.
    if (row < 0 || row > mDatas.size())
        return;
    insert(row, {insertInternal(row)});
}

void PSTableModel::clearAll()
{
    clear();
}

void PSTableModel::removeSelected()
{
    int i = 0;
    while (i < mDatas.size()) {
        const QuickListItemBase *row = mDatas.at(i);
        // The index stays put after a removal, because the next row moves into the freed place and
        // must be tested as well; advancing here would skip one of two neighbouring selected rows.
        if (row->isVisible() && row->isSelected())
            removeAt(i);
        else
            ++i;
    }
}

void PSTableModel::removeChecked()
{
    int i = 0;
    while (i < mDatas.size()) {
        const QuickListItemBase *row = mDatas.at(i);
        if (row->isVisible() && row->isChecked())
            removeAt(i);
        else
            ++i;
    }
}

void PSTableModel::removeRow(int row)
{
    removeAt(row);
}

// Gives null when isEditableText rejects the text, so the doUpdate slots below make no change
// then.
PSTableAddItem *PSTableModel::editable(int row, const QString &text) const
{
    if (!TableModels::isEditableText(text))
        return nullptr;
    return static_cast<PSTableAddItem *>(rowAt(row));
}

void PSTableModel::doUpdateLayerName(int row, QString name)
{
    if (PSTableAddItem *r = editable(row, name))
        r->set_LayerName(name);
}

void PSTableModel::doUpdateRegPad(int row, QString name)
{
    if (PSTableAddItem *r = editable(row, name))
        r->set_RegularPad(name);
}

void PSTableModel::doUpdateThermalPad(int row, QString name)
{
    if (PSTableAddItem *r = editable(row, name))
        r->set_ThermalPad(name);
}

void PSTableModel::doUpdateAntiPad(int row, QString name)
{
    if (PSTableAddItem *r = editable(row, name))
        r->set_AntiPad(name);
}

void PSTableModel::doUpdateKeepPad(int row, QString name)
{
    if (PSTableAddItem *r = editable(row, name))
        r->set_Keepout(name);
}

// Orders all rows by one pad column as numbers, so "9" comes before "10", which a text sort would
// reverse. Each text is parsed once into a key beside its row pointer; the pointers are sorted and
// written back, so the same row objects stay in the list. Rows with equal keys, such as several
// "NONE", may come out in any order.
void PSTableModel::sortByPadNumber(const QString &(PSTableAddItem::*pad)() const)
{
    // A pad is compared as an unsigned number; text that is not one (such as "NONE") counts as 0.
    std::vector<std::pair<qulonglong, QuickListItemBase *>> keyed;
    for (QuickListItemBase *row : qAsConst(mDatas))
        keyed.emplace_back((static_cast<PSTableAddItem *>(row)->*pad)().toULongLong(nullptr, 10), row);
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    std::sort(keyed.begin(), keyed.end(), [ascending](const auto &a, const auto &b) {
        // Both directions use a strict less-than, as std::sort requires; negating the ascending
        // test would make equal keys compare as true.
        return ascending ? a.first < b.first : b.first < a.first;
    });
    for (int i = 0; i < mDatas.size(); ++i)
        mDatas[i] = keyed[static_cast<size_t>(i)].second;
    // Called last, once mDatas holds the final order.
    shownRowsSorted();
}

void PSTableModel::sortByRole()
{
    if (mDatas.size() < 2)
        return;
    // The case numbers are positions in sHeaderRoles, so reordering that list means changing them
    // too.
    switch (sHeaderRoles.indexOf(sortRole())) {
    case 0:
        sortShownByText(&PSTableAddItem::LayerNameRef);
        break;
    case 1:
        sortByPadNumber(&PSTableAddItem::RegularPadRef);
        break;
    case 2:
        sortByPadNumber(&PSTableAddItem::ThermalPadRef);
        break;
    default:
        updateAlternate();
        break;
    }
}
