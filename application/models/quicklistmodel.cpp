/*
 * Works on two lists kept by the base class: mAllDatas, the owned rows, and mDatas, the shown
 * subset that row numbers refer to. A search refills mDatas from mAllDatas when the set of matches
 * changed, sorts it and recomputes the counters, while checking and selecting set flags on the row
 * objects themselves. A row filtered out therefore keeps its flags, though the counters leave it
 * out until it is shown again. Setting a sort role, sort order or callback only stores it;
 * sortByRole or a search applies it.
 */
#include "models/quicklistmodel.h"

QuickListModel::QuickListModel(QObject *parent) : QuickModelBase<QuickListItemBase *>(parent) {}

QuickListModel::~QuickListModel() = default;

QVariant QuickListModel::data(int row) const
{
    return QuickModelBase<QuickListItemBase *>::data(row);
}

QVariantList QuickListModel::ownedRows() const
{
    QVariantList rows;
    rows.reserve(mAllDatas.size());
    for (Row item : qAsConst(mAllDatas)) {
        // The model owns them, not the script engine that receives them.
        QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
        rows << QVariant::fromValue(static_cast<QObject *>(item));
    }
    return rows;
}

void QuickListModel::check(int row, bool checked)
{
    Row item = rowAt(row);
    if (!item)
        return;
    item->setIsChecked(checked);
    // Checking a selected row applies to the whole visible selection: with rows 1, 2 and 3
    // selected, checking row 2 checks all three. A row outside the selection changes alone.
    if (item->isSelected()) {
        for (Row other : qAsConst(mDatas)) {
            if (other->isVisible() && other->isSelected())
                other->setIsChecked(checked);
        }
    }
    // Unchecking a row clears the header flag without a scan; after a check, one visible unchecked
    // row is enough to clear it.
    bool all = checked && !mDatas.isEmpty();
    if (all) {
        for (Row other : qAsConst(mDatas)) {
            if (other->isVisible() && !other->isChecked()) {
                all = false;
                break;
            }
        }
    }
    if (all != mAllChecked) {
        mAllChecked = all;
        emit allCheckedChanged(mAllChecked);
    }
    updateCheckedCount();
}

void QuickListModel::setAllChecked(bool allChecked)
{
    // The rows are written even when the header flag already has this value: with two of five rows
    // checked the flag is false, and setting false must still clear those two.
    for (Row item : qAsConst(mDatas)) {
        if (item->isVisible())
            item->setIsChecked(allChecked);
    }
    updateCheckedCount();
    if (mAllChecked == allChecked)
        return;
    mAllChecked = allChecked;
    emit allCheckedChanged(mAllChecked);
}

void QuickListModel::search(const QString &searchKey)
{
    // Trims the ends and collapses inner whitespace, so "  top   layer " searches for "top layer".
    mSearchkey = searchKey.simplified();
    onSearch();
}

void QuickListModel::searchImmediate(const QString &searchKey)
{
    mSearchkey = searchKey.simplified();
    onSearch();
}

void QuickListModel::clearSearchKey()
{
    mSearchkey.clear();
}

void QuickListModel::onSearch()
{
    emit beginSearch();
    // Walk the owned rows in their own order, so a search shows them as they were added.
    QList<Row> found;
    found.reserve(mAllDatas.size());
    for (Row item : qAsConst(mAllDatas)) {
        // An unset callback lets each row through to the text match; a set one can reject a row
        // before match is called.
        if (mVisibleCallback && !mVisibleCallback(item))
            continue;
        if (item->match(mSearchkey))
            found.append(item);
    }
    // Neither list holds a row twice, so a different size already means a different set.
    const bool changed = found.size() != mDatas.size() || compareDataChanged(found, mDatas);
    if (!changed) {
        sortByRole();
        emit endSearch();
        return;
    }
    beginResetModel();
    mDatas = found;
    // Keeps shownRowsSorted from emitting dataChanged and restriping while the reset is open;
    // updateCalcInfo sets the stripes after endResetModel.
    mResetting = true;
    sortByRole();
    mResetting = false;
    endResetModel();
    updateCalcInfo();
    emit endSearch();
}

void QuickListModel::selectAll()
{
    for (Row item : qAsConst(mDatas)) {
        if (item->isVisible())
            item->setIsSelected(true);
    }
    selectionChanged();
}

void QuickListModel::deselectAll()
{
    for (Row item : qAsConst(mDatas)) {
        if (item->isVisible())
            item->setIsSelected(false);
    }
    selectionChanged();
}

bool QuickListModel::isSelected(int row) const
{
    Row item = rowAt(row);
    return item && item->isSelected();
}

void QuickListModel::select(int row)
{
    Row item = rowAt(row);
    if (!item)
        return;
    item->setIsSelected(true);
    selectionChanged();
}

void QuickListModel::deselect(int row)
{
    Row item = rowAt(row);
    if (!item)
        return;
    item->setIsSelected(false);
    selectionChanged();
}

void QuickListModel::selectRange(int from, int to)
{
    const int lo = qMin(from, to);
    const int hi = qMax(from, to);
    for (int i = 0; i < mDatas.size(); ++i) {
        Row item = mDatas.at(i);
        // Rows outside the range are deselected, so the range replaces the earlier selection.
        item->setIsSelected(item->isVisible() && lo <= i && i <= hi);
    }
    selectionChanged();
}

void QuickListModel::selectSingle(int row)
{
    for (int i = 0; i < mDatas.size(); ++i)
        mDatas.at(i)->setIsSelected(i == row);
    selectionChanged();
}

int QuickListModel::pressRow(int row, bool outRange) const
{
    // A position past the rows becomes the row count, one beyond the last index: with 5 rows it
    // gives 5, so a drag range still reaches row 4, while a plain press there matches no row and
    // clears the selection.
    if (outRange)
        return mDatas.size();
    return row >= 0 && row < mDatas.size() ? row : -1;
}

void QuickListModel::doPress(int row, bool shift, bool ctrl, bool outRange)
{
    row = pressRow(row, outRange);
    if (row < 0)
        return;
    mIsPressed = true;
    if (ctrl) {
        mLastPressedRow = row;
        if (isSelected(row))
            deselect(row);
        else
            select(row);
    } else if (shift) {
        // The anchor stays put, so further shift presses pivot on it: with anchor 2, pressing 5
        // selects 2 to 5, and then pressing 1 selects 1 to 2. Before the first press the anchor is
        // -1, which selects from the top.
        selectRange(mLastPressedRow, row);
    } else {
        mLastPressedRow = row;
        selectSingle(row);
    }
}

void QuickListModel::doMove(int row, bool outRange)
{
    row = pressRow(row, outRange);
    if (row < 0 || !mIsPressed)
        return;
    selectRange(mLastPressedRow, row);
}

void QuickListModel::doRelease()
{
    mIsPressed = false;
}

void QuickListModel::notifyScrollTo(int index)
{
    emit scrollTo(index);
}

void QuickListModel::updateCalcInfo()
{
    updateAllCheck();
    updateCheckedCount();
    updateVisibleCount();
    updateSelectedCount();
    updateAlternate();
    // Emitted last, so handlers read counters that already match the rows.
    emit signalUpdateCalcCount();
}

void QuickListModel::sortByRole()
{
    // A role without a registered comparator yields an empty function, which the check below
    // treats as nothing to sort.
    const Comparator lessThan = mSortOrder == Qt::DescendingOrder ? mSortCallbacksDescend.value(mSortRole)
                                                                  : mSortCallbacksAscend.value(mSortRole);
    if (!lessThan || mDatas.size() < 2)
        return;
    sortShown(lessThan);
}

void QuickListModel::setSortCallbacks(const QString &role, const Comparator &ascend,
                                      const Comparator &descend)
{
    mSortCallbacksAscend.insert(role, ascend);
    mSortCallbacksDescend.insert(role, descend);
}

void QuickListModel::setVisibleCallback(const VisibleCallback &callback)
{
    mVisibleCallback = callback;
}

void QuickListModel::sortShown(const Comparator &lessThan)
{
    if (mDatas.size() < 2)
        return;
    // The comparator must be a strict ordering that returns false for equal rows; std::sort has
    // undefined behaviour otherwise.
    std::sort(mDatas.begin(), mDatas.end(), lessThan);
    shownRowsSorted();
}

void QuickListModel::shownRowsSorted()
{
    // The range needs at least one row, which the callers ensure by returning early below two. The
    // empty role list means that any role may have changed.
    if (!mResetting)
        emit dataChanged(index(0, 0), index(mDatas.size() - 1, 0), QVector<int>());
    updateAlternate();
}

void QuickListModel::updateAllCheck()
{
    bool all = !mDatas.isEmpty();
    for (Row item : qAsConst(mDatas)) {
        if (!item->isVisible() || !item->isChecked()) {
            all = false;
            break;
        }
    }
    if (all == mAllChecked)
        return;
    mAllChecked = all;
    emit allCheckedChanged(mAllChecked);
}

void QuickListModel::updateVisibleCount()
{
    setVisibledCount(mDatas.size());
}

void QuickListModel::updateSelectedCount()
{
    int count = 0;
    for (Row item : qAsConst(mDatas)) {
        if (item->isVisible() && item->isSelected())
            ++count;
    }
    setSelectedCount(count);
}

void QuickListModel::updateCheckedCount()
{
    int count = 0;
    for (Row item : qAsConst(mDatas)) {
        if (item->isVisible() && item->isChecked())
            ++count;
    }
    setCheckedCount(count);
}

void QuickListModel::updateAlternate()
{
    // Inside a search's model reset the views still hold delegates for the old rows: a row
    // signal now would make them re-read positions the new list may not have. The stripes are
    // recomputed once the reset has ended.
    if (mResetting)
        return;
    bool alternate = false;
    for (Row item : qAsConst(mDatas)) {
        // An invisible row takes no turn, so the visible ones still run false, true, false.
        if (!item->isVisible())
            continue;
        item->setIsAlternate(alternate);
        alternate = !alternate;
    }
}

void QuickListModel::selectionChanged()
{
    updateSelectedCount();
    emit selectedAction();
}

void QuickListModel::setVisibledCount(int visibledCount)
{
    if (mVisibledCount == visibledCount)
        return;
    mVisibledCount = visibledCount;
    emit visibledCountChanged(mVisibledCount);
}

void QuickListModel::setSelectedCount(int selectedCount)
{
    if (mSelectedCount == selectedCount)
        return;
    mSelectedCount = selectedCount;
    emit selectedCountChanged(mSelectedCount);
}

void QuickListModel::setCheckedCount(int checkedCount)
{
    if (mCheckedCount == checkedCount)
        return;
    mCheckedCount = checkedCount;
    emit checkedCountChanged(mCheckedCount);
}

void QuickListModel::setHeaderRoles(const QStringList &headerRoles)
{
    if (mHeaderRoles == headerRoles)
        return;
    mHeaderRoles = headerRoles;
    emit headerRolesChanged(mHeaderRoles);
}

void QuickListModel::setSortOrder(Qt::SortOrder sortOrder)
{
    if (mSortOrder == sortOrder)
        return;
    mSortOrder = sortOrder;
    emit sortOrderChanged(mSortOrder);
}

void QuickListModel::setSortRole(const QString &sortRole)
{
    if (mSortRole == sortRole)
        return;
    mSortRole = sortRole;
    emit sortRoleChanged(mSortRole);
}
