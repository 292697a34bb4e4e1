#pragma once

#include "models/quicklistitembase.h"
#include "models/quickmodelbase.h"

#include <QMap>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// The list model behind every QML table: check boxes with an all-checked header, mouse and
// keyboard selection, a text search that filters the owned rows into the shown list, sorting
// by a header role, alternate stripes and live counters.
class QuickListModel : public QuickModelBase<QuickListItemBase *>
{
    Q_OBJECT
    Q_PROPERTY(bool allChecked READ allChecked WRITE setAllChecked NOTIFY allCheckedChanged)
    Q_PROPERTY(int visibledCount READ visibledCount NOTIFY visibledCountChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectedCountChanged)
    Q_PROPERTY(int checkedCount READ checkedCount NOTIFY checkedCountChanged)
    Q_PROPERTY(QStringList headerRoles READ headerRoles WRITE setHeaderRoles NOTIFY headerRolesChanged)
    Q_PROPERTY(Qt::SortOrder sortOrder READ sortOrder WRITE setSortOrder NOTIFY sortOrderChanged)
    Q_PROPERTY(QString sortRole READ sortRole WRITE setSortRole NOTIFY sortRoleChanged)

public:
    using Row = QuickListItemBase *;
    using Comparator = std::function<bool(Row, Row)>;
    using VisibleCallback = std::function<bool(Row)>;

    explicit QuickListModel(QObject *parent = nullptr);
    ~QuickListModel() override;

    using QuickModelBase<QuickListItemBase *>::data;
    Q_INVOKABLE QVariant data(int row) const;
    // Every row object the model owns, shown or left out by the search, in their own order.
    Q_INVOKABLE QVariantList ownedRows() const;

    bool allChecked() const { return mAllChecked; }
    int visibledCount() const { return mVisibledCount; }
    int selectedCount() const { return mSelectedCount; }
    int checkedCount() const { return mCheckedCount; }
    QStringList headerRoles() const { return mHeaderRoles; }
    Qt::SortOrder sortOrder() const { return mSortOrder; }
    QString sortRole() const { return mSortRole; }
    QString searchKey() const { return mSearchkey; }

    Q_INVOKABLE void check(int row, bool checked);
    Q_INVOKABLE void search(const QString &searchKey);
    Q_INVOKABLE void searchImmediate(const QString &searchKey);
    Q_INVOKABLE void clearSearchKey();
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void deselectAll();
    Q_INVOKABLE bool isSelected(int row) const;
    Q_INVOKABLE void select(int row);
    Q_INVOKABLE void deselect(int row);
    Q_INVOKABLE void selectRange(int from, int to);
    Q_INVOKABLE void selectSingle(int row);
    Q_INVOKABLE void doPress(int row, bool shift, bool ctrl, bool outRange);
    Q_INVOKABLE void doMove(int row, bool outRange);
    Q_INVOKABLE void doRelease();
    Q_INVOKABLE void notifyScrollTo(int index);

    void updateCalcInfo() override;
    Q_INVOKABLE virtual void sortByRole();

    // Comparators for the base sort and the extra search filter.
    void setSortCallbacks(const QString &role, const Comparator &ascend, const Comparator &descend);
    void setVisibleCallback(const VisibleCallback &callback);

public slots:
    void setAllChecked(bool allChecked);
    void setVisibledCount(int visibledCount);
    void setSelectedCount(int selectedCount);
    void setCheckedCount(int checkedCount);
    void setHeaderRoles(const QStringList &headerRoles);
    void setSortOrder(Qt::SortOrder sortOrder);
    void setSortRole(const QString &sortRole);

signals:
    void scrollTo(int index);
    void selectedAction();
    void signalUpdateCalcCount();
    void beginSearch();
    void endSearch();
    void allCheckedChanged(bool allChecked);
    void visibledCountChanged(int visibledCount);
    void selectedCountChanged(int selectedCount);
    void checkedCountChanged(int checkedCount);
    void headerRolesChanged(QStringList headerRoles);
    void sortOrderChanged(Qt::SortOrder sortOrder);
    void sortRoleChanged(QString sortRole);

protected slots:
    void onSearch();

protected:
    void updateAllCheck();
    void updateVisibleCount();
    void updateSelectedCount();
    void updateCheckedCount();
    void updateAlternate();

    // Sorts the shown rows with the comparator (not a stable sort), tells the view the rows
    // changed and recomputes the alternate flags. Fewer than two rows: nothing at all.
    void sortShown(const Comparator &lessThan);
    // Tells the view the shown rows were reordered and recomputes the stripes.
    void shownRowsSorted();

    // Sorts the shown rows by one text column of the row class, ascending for sort order 0
    // and descending otherwise (not a stable sort), as sortShown does.
    template <typename R> void sortShownByText(const QString &(R::*key)() const)
    {
        if (mDatas.size() < 2)
            return;
        // Sorting (key, row) pairs keeps the comparison a plain string compare; the keys are
        // shared copies, so no comparison has to reach into the row objects.
        std::vector<std::pair<QString, Row>> keyed;
        keyed.reserve(static_cast<size_t>(mDatas.size()));
        for (Row row : qAsConst(mDatas))
            keyed.emplace_back((static_cast<R *>(row)->*key)(), row);
        if (mSortOrder == Qt::AscendingOrder)
            std::sort(keyed.begin(), keyed.end(),
                      [](const auto &a, const auto &b) { return a.first < b.first; });
        else
            std::sort(keyed.begin(), keyed.end(),
                      [](const auto &a, const auto &b) { return b.first < a.first; });
        for (int i = 0; i < mDatas.size(); ++i)
            mDatas[i] = keyed[static_cast<size_t>(i)].second;
        shownRowsSorted();
    }

    // The shown row at a position, or null outside the shown rows.
    Row rowAt(int row) const { return row >= 0 && row < mDatas.size() ? mDatas.at(row) : nullptr; }

private:
    bool mAllChecked = false;
    bool mIsPressed = false;
    Qt::SortOrder mSortOrder = Qt::AscendingOrder;
    int mVisibledCount = 0;
    int mSelectedCount = 0;
    int mCheckedCount = 0;
    int mLastPressedRow = -1;
    QStringList mHeaderRoles;
    QString mSortRole;
    QMap<QString, Comparator> mSortCallbacksAscend;
    QMap<QString, Comparator> mSortCallbacksDescend;
    QString mSearchkey;
    VisibleCallback mVisibleCallback;
    bool mResetting = false; // a search is swapping the shown rows inside a model reset

    void selectionChanged();
    int pressRow(int row, bool outRange) const;
};
