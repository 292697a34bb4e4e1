/*
 * Flattens a TreeModel into the list of its visible nodes, each stored as an item pointer with its
 * depth. A change of the source empties the list when it begins and rebuilds it when the outermost
 * signal pair closes, with m_pending counting the open pairs. An expand or collapse instead edits
 * only the rows below the node. Both ways use appendVisible to walk a subtree and expandedState to
 * decide whether to go into a node.
 */
#include "tree/treerowsmodel.h"

TreeRowsModel::TreeRowsModel(QObject *parent) : QAbstractListModel(parent) {}

void TreeRowsModel::setSourceModel(TreeModel *model)
{
    if (m_source == model)
        return;
    beginResetModel();
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = model;
    // The toggles and the open change count belong to the old source, whose closing signals no
    // longer arrive after the disconnect.
    m_toggled.clear();
    m_pending = 0;
    if (m_source) {
        // Every change of shape is one bracket: rows go at its start (the items may be deleted
        // inside it) and come back from the new tree at its end.
        connect(m_source, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
            // The set holds bare pointers to nodes the reset is about to delete. If it were kept,
            // a new node allocated at the same address would pass for a toggled one.
            m_toggled.clear();
            beginChange();
        });
        connect(m_source, &QAbstractItemModel::modelReset, this, &TreeRowsModel::endChange);
        connect(m_source, &QAbstractItemModel::layoutAboutToBeChanged, this, &TreeRowsModel::beginChange);
        connect(m_source, &QAbstractItemModel::layoutChanged, this, &TreeRowsModel::endChange);
        connect(m_source, &QAbstractItemModel::rowsAboutToBeInserted, this, &TreeRowsModel::beginChange);
        connect(m_source, &QAbstractItemModel::rowsInserted, this, &TreeRowsModel::endChange);
        connect(m_source, &QAbstractItemModel::rowsAboutToBeRemoved, this, &TreeRowsModel::beginChange);
        connect(m_source, &QAbstractItemModel::rowsRemoved, this, &TreeRowsModel::endChange);
        connect(m_source, &QAbstractItemModel::rowsAboutToBeMoved, this, &TreeRowsModel::beginChange);
        connect(m_source, &QAbstractItemModel::rowsMoved, this, &TreeRowsModel::endChange);
        connect(m_source, &QAbstractItemModel::dataChanged, this, &TreeRowsModel::sourceDataChanged);
        connect(m_source, &QObject::destroyed, this, [this] {
            beginResetModel();
            m_rows.clear();
            m_toggled.clear();
            m_pending = 0;
            endResetModel();
            emit countChanged();
        });
    }
    rebuild();
    endResetModel();
    emit sourceModelChanged();
    emit countChanged();
}

void TreeRowsModel::setDefaultExpanded(bool expanded)
{
    if (m_defaultExpanded == expanded)
        return;
    m_defaultExpanded = expanded;
    emit defaultExpandedChanged();
    // Every node follows the new default, toggled or not.
    m_toggled.clear();
    // Inside a change of the source the rows are gone already, and its end builds them anew.
    if (m_pending > 0)
        return;
    beginResetModel();
    rebuild();
    endResetModel();
    emit countChanged();
}

void TreeRowsModel::beginChange()
{
    // Only the outermost signal opens the reset. Moving an item with addItem takes the count
    // through 1, 2, 1, 2, 1, 0 (layout, remove, insert, layout), so the views see one reset and
    // the rows are built once.
    if (m_pending++ == 0) {
        beginResetModel();
        m_rows.clear();
    }
}

void TreeRowsModel::endChange()
{
    // A done signal without its about-to-be signal: rebuild all the same.
    if (m_pending == 0)
        beginChange();
    if (--m_pending == 0) {
        rebuild();
        endResetModel();
        emit countChanged();
    }
}

void TreeRowsModel::appendVisible(TreeItem *item, int depth, std::vector<Row> &out) const
{
    // Iterative pre-order walk: a deep or wide tree costs no recursion.
    struct Frame
    {
        TreeItem *parent;
        int next;
        int depth;
    };
    std::vector<Frame> stack;
    out.push_back({item, depth});
    if (item->childCount() > 0 && expandedState(item))
        stack.push_back({item, 0, depth + 1});
    while (!stack.empty()) {
        Frame &top = stack.back();
        if (top.next >= top.parent->childCount()) {
            stack.pop_back();
            continue;
        }
        TreeItem *child = top.parent->child(top.next++);
        // The depth is copied because the push below may reallocate the stack and leave `top`
        // dangling. For the same reason `next` is advanced before the push.
        const int childDepth = top.depth;
        out.push_back({child, childDepth});
        if (child->childCount() > 0 && expandedState(child))
            stack.push_back({child, 0, childDepth + 1});
    }
}

void TreeRowsModel::rebuild()
{
    m_rows.clear();
    if (!m_source)
        return;
    TreeItem *root = m_source->rootItem();
    for (int i = 0; i < root->childCount(); ++i)
        appendVisible(root->child(i), 0, m_rows);
}

void TreeRowsModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // During an open change the rows are empty, and the rebuild at its end gives the views the new
    // data anyway.
    if (m_pending > 0 || !topLeft.isValid())
        return;
    const QModelIndex parent = topLeft.parent();
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
        const int row = rowOf(m_source->index(r, 0, parent));
        if (row >= 0)
            emit dataChanged(index(row), index(row), {DisplayRole});
    }
}

int TreeRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant TreeRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row &row = m_rows[static_cast<size_t>(index.row())];
    switch (role) {
    case DisplayRole:
        return row.item->data();
    case ItemIdRole:
        return row.item->getTag();
    case ItemTypeIdRole:
        return row.item->getItemTypeId();
    case DepthRole:
        return row.depth;
    case ExpandedRole:
        return row.item->childCount() > 0 && expandedState(row.item);
    case HasChildrenRole:
        return row.item->childCount() > 0;
    case ChildCountRole:
        return row.item->childCount();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> TreeRowsModel::roleNames() const
{
    return {{DisplayRole, "display"},      {ItemIdRole, "itemId"},     {ItemTypeIdRole, "itemTypeId"},
            {DepthRole, "depth"},          {ExpandedRole, "expanded"}, {HasChildrenRole, "hasChildren"},
            {ChildCountRole, "childCount"}};
}

QModelIndex TreeRowsModel::sourceIndex(int row) const
{
    if (!m_source || row < 0 || row >= count())
        return QModelIndex();
    std::vector<int> path;
    // The path is collected from the node upwards and stops at the root, which has no parent. It
    // is then followed in reverse from the invalid index, so a node that is child 2 of top-level
    // node 5 gives the path 2, 5 and is reached as 5, then 2.
    for (const TreeItem *item = m_rows[static_cast<size_t>(row)].item; item && item->parentItem();
         item = item->parentItem())
        path.push_back(item->row());
    QModelIndex index;
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        index = m_source->index(*it, 0, index);
    return index;
}

int TreeRowsModel::rowOf(const QModelIndex &sourceIndex) const
{
    if (!m_source || !sourceIndex.isValid() || sourceIndex.model() != m_source)
        return -1;
    const auto *item = static_cast<const TreeItem *>(sourceIndex.internalPointer());
    // This is a linear search over the visible rows, so its cost grows with the list, and
    // sourceDataChanged pays it once per changed node.
    for (size_t r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].item == item)
            return static_cast<int>(r);
    }
    return -1;
}

bool TreeRowsModel::isExpanded(int row) const
{
    if (row < 0 || row >= count())
        return false;
    const TreeItem *item = m_rows[static_cast<size_t>(row)].item;
    return item->childCount() > 0 && expandedState(item);
}

bool TreeRowsModel::setExpanded(int row, bool expanded)
{
    if (m_pending > 0 || row < 0 || row >= count())
        return false;
    // A copy, not a reference, because inserting into m_rows or erasing from it would leave a
    // reference pointing at moved rows.
    const Row target = m_rows[static_cast<size_t>(row)];
    if (target.item->childCount() == 0 || expandedState(target.item) == expanded)
        return false;
    // The set holds only departures from the default. With a default of expanded, collapsing a
    // node inserts it and expanding it again removes it.
    if (expanded == m_defaultExpanded)
        m_toggled.remove(target.item);
    else
        m_toggled.insert(target.item);

    const auto first = m_rows.begin() + row + 1;
    if (expanded) {
        // The new rows are gathered apart from m_rows, since their number is needed before
        // beginInsertRows and `first` must stay valid until the insert. Expanding row 4 with three
        // rows to show announces rows 5 to 7.
        std::vector<Row> shown;
        for (int i = 0; i < target.item->childCount(); ++i)
            appendVisible(target.item->child(i), target.depth + 1, shown);
        beginInsertRows(QModelIndex(), row + 1, row + static_cast<int>(shown.size()));
        m_rows.insert(first, shown.begin(), shown.end());
        endInsertRows();
    } else {
        auto last = first;
        // In pre-order the subtree is the unbroken run of deeper rows after the node. For depths
        // 1, 2, 3, 2, 1 with the first row collapsed, the three rows 2, 3, 2 go. Toggles of nodes
        // inside the subtree stay in m_toggled, so expanding again restores the same picture.
        while (last != m_rows.end() && last->depth > target.depth)
            ++last;
        const int removed = static_cast<int>(last - first);
        beginRemoveRows(QModelIndex(), row + 1, row + removed);
        m_rows.erase(first, last);
        endRemoveRows();
    }
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {ExpandedRole});
    emit countChanged();
    return true;
}

bool TreeRowsModel::toggle(int row)
{
    // For a row out of range isExpanded gives false and setExpanded then refuses the row, so the
    // result is false.
    return setExpanded(row, !isExpanded(row));
}
