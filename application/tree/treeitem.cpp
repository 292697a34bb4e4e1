/*
 * Keeps the links of the project tree's nodes as plain pointers, down through the child list and
 * up through the parent pointer. appendChild and removeChild change the child list alone, so the
 * caller sets the child's parent pointer itself.
 */
#include "tree/treeitem.h"

#include <algorithm>

TreeItem::TreeItem() = default;

TreeItem::TreeItem(const QVariant &data, int tagValue, int kind)
    : tag(tagValue), itemTypeId(kind), _itemData(data)
{}

TreeItem::~TreeItem()
{
    // Depth first without recursion: a deep tree must not exhaust the stack.
    std::vector<TreeItem *> pending;
    pending.swap(_childItems);
    while (!pending.empty()) {
        TreeItem *node = pending.back();
        pending.pop_back();
        // The children are handed to the pending list and the node's own list is emptied before
        // the delete, so the nested destructor call finds no children and returns at once.
        pending.insert(pending.end(), node->_childItems.begin(), node->_childItems.end());
        node->_childItems.clear();
        delete node;
    }
}

int TreeItem::row() const
{
    if (!_parentItem)
        return 0;
    const auto &siblings = _parentItem->_childItems;
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    // A node its parent does not list also gets 0.
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

int TreeItem::depth() const
{
    int n = 0;
    for (const TreeItem *p = _parentItem; p; p = p->_parentItem)
        ++n;
    return n;
}

void TreeItem::appendChild(TreeItem *child)
{
    if (!child || std::find(_childItems.begin(), _childItems.end(), child) != _childItems.end())
        return;
    _childItems.push_back(child);
}

void TreeItem::removeChild(TreeItem *child)
{
    if (!child)
        return;
    _childItems.erase(std::remove(_childItems.begin(), _childItems.end(), child), _childItems.end());
}

TreeItem *TreeItem::child(int row) const
{
    if (row < 0 || row >= childCount())
        return nullptr;
    return _childItems[static_cast<size_t>(row)];
}
