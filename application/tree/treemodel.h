#pragma once

#include "tree/treeitem.h"

#include <QAbstractItemModel>

// The one-column tree model behind the project explorer. The views refresh their child counts
// on layoutChanged, so every change of the tree's shape ends with it.
class TreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit TreeModel(QObject *parent = nullptr);
    ~TreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    Q_INVOKABLE QModelIndex rootIndex() const { return QModelIndex(); }
    Q_INVOKABLE int depth(const QModelIndex &index) const;
    Q_INVOKABLE int idData(const QModelIndex &index) const;
    Q_INVOKABLE int itemTypeId(const QModelIndex &index) const;
    Q_INVOKABLE void clear();

    // Null is ignored; otherwise addItem under the root.
    void addTopLevelItem(TreeItem *item);
    // Appends the item (with its subtree) under the parent, moving it when it has a parent
    // already. The tree owns the item afterwards. Null parent or item: nothing happens.
    void addItem(TreeItem *parent, TreeItem *item);
    // Detaches the item; the caller owns it again.
    void removeItem(TreeItem *item);
    TreeItem *rootItem() const { return _rootItem; }

private:
    TreeItem *itemFor(const QModelIndex &index) const;
    QModelIndex indexOf(TreeItem *item) const;
    void detach(TreeItem *item);

    TreeItem *_rootItem;
};
