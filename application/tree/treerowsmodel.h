#pragma once

#include "tree/treemodel.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>

#include <vector>

// The expanded part of a TreeModel as a flat list of rows, one per visible node in tree order,
// so a list view can draw a tree of hundreds of thousands of nodes with a handful of delegates.
// A node's children are rows only while the node and all its ancestors are expanded. Nodes
// start expanded (or collapsed) as defaultExpanded says; a toggle holds for that node until
// the tree is rebuilt. Every change of the tree's shape rebuilds the rows; a toggle inserts or
// removes only the rows below the toggled node.
class TreeRowsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(TreeModel *sourceModel READ sourceModel WRITE setSourceModel NOTIFY sourceModelChanged)
    Q_PROPERTY(
        bool defaultExpanded READ defaultExpanded WRITE setDefaultExpanded NOTIFY defaultExpandedChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles
    {
        DisplayRole = Qt::DisplayRole,
        ItemIdRole = Qt::UserRole + 1,
        ItemTypeIdRole,
        DepthRole,
        ExpandedRole,
        HasChildrenRole,
        ChildCountRole
    };
    Q_ENUM(Roles)

    explicit TreeRowsModel(QObject *parent = nullptr);

    TreeModel *sourceModel() const { return m_source; }
    void setSourceModel(TreeModel *model);
    bool defaultExpanded() const { return m_defaultExpanded; }
    void setDefaultExpanded(bool expanded);
    int count() const { return static_cast<int>(m_rows.size()); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The source index of a row; invalid for a row out of range.
    Q_INVOKABLE QModelIndex sourceIndex(int row) const;
    // The row that shows a source index; -1 when the node is hidden under a collapsed one.
    Q_INVOKABLE int rowOf(const QModelIndex &sourceIndex) const;
    Q_INVOKABLE bool isExpanded(int row) const;
    // Expands or collapses a row that has children; false when nothing changed.
    Q_INVOKABLE bool setExpanded(int row, bool expanded);
    Q_INVOKABLE bool toggle(int row);

signals:
    void sourceModelChanged();
    void defaultExpandedChanged();
    void countChanged();

private:
    struct Row
    {
        TreeItem *item;
        int depth;
    };

    bool expandedState(const TreeItem *item) const { return m_toggled.contains(item) != m_defaultExpanded; }
    void appendVisible(TreeItem *item, int depth, std::vector<Row> &out) const;
    void beginChange();
    void endChange();
    void rebuild();
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

    QPointer<TreeModel> m_source;
    std::vector<Row> m_rows;
    // Nodes toggled away from defaultExpanded. Cleared when the source is reset (its items go)
    // and when the default changes.
    QSet<const TreeItem *> m_toggled;
    bool m_defaultExpanded = true;
    // Open source changes (about-to-be signals not yet followed by their done signal).
    int m_pending = 0;
};
