/*
 * Presents the TreeItem nodes to Qt views as a one-column model under a hidden root. Each valid
 * index carries the TreeItem pointer of its node, and the root is represented by the invalid
 * index, so itemFor and indexOf translate between the two. Changes of shape go through addItem,
 * removeItem and clear, which wrap Qt's row or reset signals in a pair of layout signals.
 */
#include "tree/treemodel.h"

TreeModel::TreeModel(QObject *parent) : QAbstractItemModel(parent), _rootItem(new TreeItem) {}

TreeModel::~TreeModel()
{
    delete _rootItem;
}

TreeItem *TreeModel::itemFor(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<TreeItem *>(index.internalPointer()) : _rootItem;
}

QModelIndex TreeModel::indexOf(TreeItem *item) const
{
    if (!item || item == _rootItem)
        return QModelIndex();
    return createIndex(item->row(), 0, item);
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    TreeItem *child = itemFor(parent)->child(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex TreeModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();
    TreeItem *parentItem = itemFor(index)->parentItem();
    if (!parentItem || parentItem == _rootItem)
        return QModelIndex();
    return createIndex(parentItem->row(), 0, parentItem);
}

int TreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return itemFor(parent)->childCount();
}

int TreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant TreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    return itemFor(index)->data();
}

bool TreeModel::setData(const QModelIndex &index, const QVariant &value, int)
{
    if (!index.isValid())
        return false;
    itemFor(index)->setData(value);
    emit dataChanged(index, index, {Qt::EditRole});
    return true;
}

int TreeModel::depth(const QModelIndex &index) const
{
    int n = 0;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        ++n;
    return n;
}

int TreeModel::idData(const QModelIndex &index) const
{
    return index.isValid() ? itemFor(index)->getTag() : 0;
}

int TreeModel::itemTypeId(const QModelIndex &index) const
{
    return index.isValid() ? itemFor(index)->getItemTypeId() : 0;
}

void TreeModel::clear()
{
    // The layout pair encloses the reset pair, so a listener that counts open changes sees one
    // nested change. The old nodes are deleted inside the reset, when views may no longer use
    // indexes that point to them.
    emit layoutAboutToBeChanged();
    beginResetModel();
    delete _rootItem;
    _rootItem = new TreeItem;
    endResetModel();
    emit layoutChanged();
}

void TreeModel::addTopLevelItem(TreeItem *item)
{
    if (item)
        addItem(_rootItem, item);
}

void TreeModel::detach(TreeItem *item)
{
    TreeItem *oldParent = item->parentItem();
    if (!oldParent)
        return;
    // The row has to be read while the item is still linked, because it is found by searching the
    // parent's child list.
    const int row = item->row();
    beginRemoveRows(indexOf(oldParent), row, row);
    oldParent->removeChild(item);
    item->setParentItem(nullptr);
    endRemoveRows();
}

void TreeModel::addItem(TreeItem *parent, TreeItem *item)
{
    if (!parent || !item)
        return;
    // A node cannot go below itself or below one of its own descendants.
    for (const TreeItem *p = parent; p; p = p->parentItem()) {
        if (p == item)
            return;
    }
    emit layoutAboutToBeChanged();
    // Detaching comes before the count, since the item may already be below this parent. Moving
    // the first of three children to the end leaves two, so k is 2 and the item returns as row 2.
    detach(item);
    const int k = parent->childCount();
    beginInsertRows(indexOf(parent), k, k);
    item->setParentItem(parent);
    parent->appendChild(item);
    endInsertRows();
    emit layoutChanged();
}

void TreeModel::removeItem(TreeItem *item)
{
    if (!item || item == _rootItem)
        return;
    emit layoutAboutToBeChanged();
    detach(item);
    emit layoutChanged();
}
