#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QMetaObject>
#include <QQmlEngine>
#include <QSet>
#include <QVariant>

// A list model that owns row objects (pointers to QObjects) and shows some of them.
//
// mDatas is the shown list in display order; mAllDatas holds every owned row, shown or not,
// in the rows' own order (the order they were added in). A row is owned once: adding a row
// the model already owns again is ignored.
//
// Rows leave the model while a view may still hold them (a delegate reading a property in
// the same event). They are therefore released only after the removal or reset has been
// announced and ended, on the next return to the event loop; whatever is still owned or
// waiting for release when the model is destroyed is destroyed with it.
template <typename T> class QuickModelBase : public QAbstractListModel
{
public:
    explicit QuickModelBase(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    ~QuickModelBase() override
    {
        qDeleteAll(mReleased);
        mReleased.clear();
        mDatas.clear();
        mOwned.clear();
        const QList<T> rows = std::move(mAllDatas);
        qDeleteAll(rows);
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        Q_UNUSED(parent)
        return mDatas.size();
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() < 0 || index.row() >= mDatas.size())
            return QVariant();
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        T row = mDatas.at(index.row());
        // A row handed to QML by a method call would otherwise become the script engine's to
        // collect; the model owns it.
        QQmlEngine::setObjectOwnership(row, QQmlEngine::CppOwnership);
        return QVariant::fromValue(row);
    }

    QVariant data(int row) const { return data(index(row, 0), Qt::DisplayRole); }

    void append(const QList<T> &rows)
    {
        const QList<T> fresh = unowned(rows);
        if (fresh.isEmpty())
            return;
        const int n = mDatas.size();
        beginInsertRows(QModelIndex(), n, n + fresh.size() - 1);
        mDatas.append(fresh);
        for (T row : fresh)
            own(row, mAllDatas.size());
        endInsertRows();
        updateCalcInfo();
    }

    void insert(int row, const QList<T> &rows)
    {
        if (row < 0 || row > mDatas.size())
            return;
        const QList<T> fresh = unowned(rows);
        if (fresh.isEmpty())
            return;
        // Keep the own order in step with the shown one: the new rows go before the row they
        // are inserted before, or at the end.
        int ownPos = row < mDatas.size() ? mAllDatas.indexOf(mDatas.at(row)) : mAllDatas.size();
        if (ownPos < 0)
            ownPos = mAllDatas.size();
        beginInsertRows(QModelIndex(), row, row + fresh.size() - 1);
        for (int i = 0; i < fresh.size(); ++i) {
            mDatas.insert(row + i, fresh.at(i));
            own(fresh.at(i), ownPos + i);
        }
        endInsertRows();
        updateCalcInfo();
    }

    void removeAt(int row)
    {
        if (row < 0 || row >= mDatas.size())
            return;
        beginRemoveRows(QModelIndex(), row, row);
        T item = mDatas.takeAt(row);
        mAllDatas.removeOne(item);
        mOwned.remove(item);
        endRemoveRows();
        releaseLater({item});
        updateCalcInfo();
    }

    void clear()
    {
        const int n = mDatas.size();
        if (n > 0)
            beginRemoveRows(QModelIndex(), 0, n - 1);
        const QList<T> rows = std::move(mAllDatas);
        mAllDatas.clear();
        mDatas.clear();
        mOwned.clear();
        if (n > 0)
            endRemoveRows();
        releaseLater(rows);
        updateCalcInfo();
    }

    void resetData(const QList<T> &rows)
    {
        const QList<T> previous = std::move(mAllDatas);
        mAllDatas.clear();
        mOwned.clear();
        beginResetModel();
        mDatas.clear();
        for (T row : rows) {
            if (!row || mOwned.contains(row))
                continue;
            mDatas.append(row);
            own(row, mAllDatas.size());
        }
        endResetModel();
        QList<T> discarded;
        for (T row : previous) {
            if (!mOwned.contains(row))
                discarded.append(row);
        }
        releaseLater(discarded);
        updateCalcInfo();
    }

    // True when the two lists hold different sets of rows (order and repetition ignored).
    bool compareDataChanged(const QList<T> &a, const QList<T> &b) const
    {
        QSet<T> first;
        first.reserve(a.size());
        for (T row : a)
            first.insert(row);
        QSet<T> second;
        second.reserve(b.size());
        for (T row : b) {
            if (!first.contains(row))
                return true;
            second.insert(row);
        }
        for (T row : first) {
            if (!second.contains(row))
                return true;
        }
        return false;
    }

    // Run after every change of the rows.
    virtual void updateCalcInfo() {}

protected:
    QList<T> mDatas;
    QList<T> mAllDatas;

    bool owns(T row) const { return mOwned.contains(row); }

private:
    QList<T> unowned(const QList<T> &rows) const
    {
        QList<T> fresh;
        QSet<T> seen;
        for (T row : rows) {
            if (!row || mOwned.contains(row) || seen.contains(row))
                continue;
            seen.insert(row);
            fresh.append(row);
        }
        return fresh;
    }

    void own(T row, int ownPos)
    {
        mAllDatas.insert(ownPos, row);
        mOwned.insert(row);
        // A row taken back before its release is owned again, not destroyed.
        if (!mReleased.isEmpty())
            mReleased.remove(row);
    }

    void releaseLater(const QList<T> &rows)
    {
        if (rows.isEmpty())
            return;
        for (T row : rows)
            mReleased.insert(row);
        if (mReleaseScheduled)
            return;
        mReleaseScheduled = true;
        QMetaObject::invokeMethod(
            this,
            [this]() {
                mReleaseScheduled = false;
                const QSet<T> rowsToDelete = std::move(mReleased);
                mReleased.clear();
                qDeleteAll(rowsToDelete);
            },
            Qt::QueuedConnection);
    }

    QSet<T> mOwned;
    QSet<T> mReleased;
    bool mReleaseScheduled = false;
};
