#pragma once

#include <QVariant>

#include <vector>

// Node kinds of the project tree, kept in TreeItem::itemTypeId. The upload of ZemraLocalDB
// uses the same codes to tell what a selected node is.
enum TreeNodeKind
{
    TreeNodeProject = -1111,
    TreeNodeFootprint = 1111,
    TreeNodeLinkedPadstack = 1122,
    TreeNodeUnlinkedPadstack = 2222,
    TreeNodeFolder = 0
};

// One node of the project tree: display text, the database id it shows (tag) and its kind.
// A node owns its children; destroying it destroys the whole subtree below it.
class TreeItem
{
public:
    TreeItem();
    TreeItem(const QVariant &data, int tag, int itemTypeId);
    ~TreeItem();
    TreeItem(const TreeItem &) = delete;
    TreeItem &operator=(const TreeItem &) = delete;

    const QVariant &data() const { return _itemData; }
    void setData(const QVariant &data) { _itemData = data; }
    int getTag() const { return tag; }
    void setTag(int value) { tag = value; }
    int getItemTypeId() const { return itemTypeId; }
    void setItemTypeId(int value) { itemTypeId = value; }

    int childCount() const { return static_cast<int>(_childItems.size()); }
    // Position among the parent's children; 0 for the root.
    int row() const;
    bool isLeaf() const { return _childItems.empty(); }
    // Number of ancestors: the root 0, a top-level node 1.
    int depth() const;

    TreeItem *parentItem() const { return _parentItem; }
    void setParentItem(TreeItem *parent) { _parentItem = parent; }
    // Ignores null and a child already present.
    void appendChild(TreeItem *child);
    // Makes this node the parent of a node that belongs to no tree yet and appends it, without
    // the search for a child already present (a build appends thousands below one folder).
    void adoptNewChild(TreeItem *child)
    {
        child->_parentItem = this;
        _childItems.push_back(child);
    }
    // Removes every occurrence (the child is not destroyed); ignores null.
    void removeChild(TreeItem *child);
    // Null for a row out of range.
    TreeItem *child(int row) const;

private:
    int tag = 0;
    int itemTypeId = 0;
    QVariant _itemData;
    TreeItem *_parentItem = nullptr;
    std::vector<TreeItem *> _childItems;
};
