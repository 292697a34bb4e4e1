/*
 * Checks TreeRowsModel, which shows a TreeModel as a flat list of the rows currently visible, each
 * with its depth and expansion state. Most tests start from one small sample tree, toggle rows or
 * change the source, then compare the whole visible list through texts(). Spies tell whether a
 * change came as row insertions and removals or as a reset. The last test feeds the rows from a
 * project database read by PadstackModel, which finds its file through the global
 * g_localDBFilePath, so that path has to be set before the refresh.
 */
#include "projectbuilder.h"
#include "shell/globals.h"
#include "tree/padstackmodel.h"
#include "tree/treerowsmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// top
//   a            (2 children)
//     a1
//     a2         (1 child)
//       a2x
//   b
TreeItem *sampleTree(TreeModel &model)
{
    auto *top = new TreeItem(QStringLiteral("top"), 0, TreeNodeFolder);
    auto *a = new TreeItem(QStringLiteral("a"), -1, TreeNodeProject);
    auto *a2 = new TreeItem(QStringLiteral("a2"), 5, TreeNodeFootprint);
    // Each parent is in the model before its children are added, so every addItem is a change
    // inside a live tree that an attached rows model has to follow.
    model.addTopLevelItem(top);
    model.addItem(top, a);
    model.addItem(a, new TreeItem(QStringLiteral("a1"), 4, TreeNodeUnlinkedPadstack));
    model.addItem(a, a2);
    model.addItem(a2, new TreeItem(QStringLiteral("a2x [Cloud]"), 6, TreeNodeLinkedPadstack));
    model.addItem(top, new TreeItem(QStringLiteral("b"), 0, TreeNodeFolder));
    // The model owns top; the pointer is returned so that tests can reach its children, where
    // child(0) is a and child(1) is b.
    return top;
}

// The sample tree shown through a rows model that is checked on every change.
struct SampleRows
{
    SampleRows() { rows.setSourceModel(&tree); }
    TreeModel tree;
    TreeItem *top = sampleTree(tree);
    TreeRowsModel rows;
    QAbstractItemModelTester tester{&rows, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

// Renders each visible row as one dot per level of depth followed by its text, so one comparison
// covers order, nesting and content. The node a2x at depth 3 becomes "...a2x [Cloud]".
QStringList texts(const TreeRowsModel &rows)
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QModelIndex i = rows.index(r);
        out << QString(rows.data(i, TreeRowsModel::DepthRole).toInt(), QLatin1Char('.')) +
                   rows.data(i).toString();
    }
    return out;
}

} // namespace

class TestTreeRowsModel : public QObject
{
    Q_OBJECT

private slots:
    void flattensExpandedTreeInOrder()
    {
        TreeModel tree;
        TreeRowsModel rows;
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Attached while the tree is still empty, so the six rows below must come from following
        // the insertions and not from one initial read.
        rows.setSourceModel(&tree);
        QCOMPARE(rows.rowCount(), 0);
        sampleTree(tree);
        QCOMPARE(texts(rows), QStringList({"top", ".a", "..a1", "..a2", "...a2x [Cloud]", ".b"}));
        QCOMPARE(rows.count(), 6);

        const QModelIndex a2 = rows.index(3);
        QCOMPARE(rows.data(a2, TreeRowsModel::ItemIdRole).toInt(), 5);
        QCOMPARE(rows.data(a2, TreeRowsModel::ItemTypeIdRole).toInt(), int(TreeNodeFootprint));
        QCOMPARE(rows.data(a2, TreeRowsModel::HasChildrenRole).toBool(), true);
        QCOMPARE(rows.data(a2, TreeRowsModel::ExpandedRole).toBool(), true);
        QCOMPARE(rows.data(a2, TreeRowsModel::ChildCountRole).toInt(), 1);
        // A leaf is never expanded, whatever the default.
        QCOMPARE(rows.data(rows.index(2), TreeRowsModel::ExpandedRole).toBool(), false);
        QCOMPARE(rows.data(rows.index(5), TreeRowsModel::HasChildrenRole).toBool(), false);

        // Depth of a row is the source model's own depth, and indexes map both ways.
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QModelIndex source = rows.sourceIndex(r);
            QVERIFY(source.isValid());
            QCOMPARE(tree.depth(source), rows.data(rows.index(r), TreeRowsModel::DepthRole).toInt());
            QCOMPARE(tree.data(source).toString(), rows.data(rows.index(r)).toString());
            QCOMPARE(rows.rowOf(source), r);
        }
        // The rows run from 0 to 5, so 6 is the first position past the end.
        QVERIFY(!rows.sourceIndex(6).isValid());
        QVERIFY(!rows.sourceIndex(-1).isValid());
        QCOMPARE(rows.rowOf(QModelIndex()), -1);
        const QHash<int, QByteArray> names = rows.roleNames();
        for (const char *role : {"display", "itemId", "itemTypeId", "depth", "expanded", "hasChildren"})
            QVERIFY2(names.values().contains(role), role);
    }

    void collapseAndExpandMoveOnlyTheRowsBelow()
    {
        SampleRows sample;
        TreeRowsModel &rows = sample.rows;
        QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);

        // Collapse a2, then a: a's subtree goes; expanding a brings back a2 still collapsed.
        QVERIFY(rows.toggle(3));
        QCOMPARE(texts(rows), QStringList({"top", ".a", "..a1", "..a2", ".b"}));
        QVERIFY(rows.setExpanded(1, false));
        QCOMPARE(texts(rows), QStringList({"top", ".a", ".b"}));
        QCOMPARE(removed.count(), 2);
        // Arguments 1 and 2 of rowsRemoved are the first and last row. Collapsing a at row 1 takes
        // away a1 and a2, rows 2 to 3; a2x was already hidden and must not be counted again.
        QCOMPARE(removed.at(1).at(1).toInt(), 2);
        QCOMPARE(removed.at(1).at(2).toInt(), 3);
        QVERIFY(!rows.setExpanded(1, false)); // already collapsed
        // With a collapsed, row 2 is b. False means that nothing changed, whether the row is a
        // leaf, is already in the wanted state or does not exist.
        QVERIFY(!rows.toggle(2));             // a leaf
        QVERIFY(!rows.toggle(99));
        QVERIFY(rows.toggle(1));
        QCOMPARE(texts(rows), QStringList({"top", ".a", "..a1", "..a2", ".b"}));
        QCOMPARE(rows.isExpanded(3), false);
        QVERIFY(rows.toggle(3));
        QCOMPARE(texts(rows), QStringList({"top", ".a", "..a1", "..a2", "...a2x [Cloud]", ".b"}));
        // One insertion per expansion: a brings back two rows in a single signal, a2 brings back
        // one. Without a reset, attached views keep their selection and position.
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(resets.count(), 0);
    }

    void followsChangesOfTheSourceTree()
    {
        SampleRows sample;
        TreeModel &tree = sample.tree;
        TreeItem *top = sample.top;
        TreeRowsModel &rows = sample.rows;
        QVERIFY(rows.toggle(3)); // a2 collapsed

        // A renamed node: one dataChanged on its row.
        QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
        // The index belongs to the source tree, so the rename below goes through the tree and
        // reaches the rows only by its dataChanged.
        const QModelIndex a1 = rows.sourceIndex(2);
        QVERIFY(tree.setData(a1, QStringLiteral("a1 renamed")));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), 2);
        QCOMPARE(rows.data(rows.index(2)).toString(), QStringLiteral("a1 renamed"));

        // A node added or removed: the rows follow; a toggled node keeps its state.
        tree.addItem(top, new TreeItem(QStringLiteral("c"), 0, TreeNodeFolder));
        // a2x is still missing from the list, which shows that a2 stayed collapsed while its tree
        // changed around it.
        QCOMPARE(texts(rows), QStringList({"top", ".a", "..a1 renamed", "..a2", ".b", ".c"}));
        TreeItem *b = top->child(1);
        // Detach before deleting: the removal lets the rows model drop its row while the item
        // still exists, and hands ownership to the test.
        tree.removeItem(b);
        delete b;
        QCOMPARE(texts(rows), QStringList({"top", ".a", "..a1 renamed", "..a2", ".c"}));

        // A cleared and rebuilt tree starts expanded again.
        tree.clear();
        QCOMPARE(rows.rowCount(), 0);
        sampleTree(tree);
        // Six rows and not five: the collapse of a2 made at the start is forgotten with the
        // cleared tree and does not carry over to the new a2.
        QCOMPARE(rows.rowCount(), 6);
    }

    void defaultCollapsedShowsOnlyTopLevel()
    {
        SampleRows sample;
        TreeRowsModel &rows = sample.rows;
        QSignalSpy count(&rows, &TreeRowsModel::countChanged);
        rows.setDefaultExpanded(false);
        QCOMPARE(texts(rows), QStringList({"top"}));
        // The number of emissions is left open; what matters is that listeners hear of the new
        // count.
        QVERIFY(count.count() > 0);
        // Opening top reveals a and b, but a still follows the collapsed default, so its own
        // children stay hidden.
        QVERIFY(rows.toggle(0));
        QCOMPARE(texts(rows), QStringList({"top", ".a", ".b"}));
        rows.setDefaultExpanded(true);
        // All six rows show, so the earlier toggle of top, made to open it, must not turn into a
        // collapse under the new default.
        QCOMPARE(rows.rowCount(), 6);
    }

    // A new default while the source is changing waits for the change to end: one reset, whole.
    void defaultChangedDuringASourceChange()
    {
        SampleRows sample;
        TreeRowsModel &rows = sample.rows;
        QSignalSpy aboutToReset(&rows, &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
        // Emitted by hand to hold the source in the middle of a change. The layoutChanged further
        // down completes the pair, and until then the rows model must not read the tree.
        emit sample.tree.layoutAboutToBeChanged();
        rows.setDefaultExpanded(false);
        // One reset is open and not yet closed, and the rows count as none meanwhile. A second
        // begin for the new default would nest resets, which Qt's models do not allow.
        QCOMPARE(aboutToReset.count(), 1);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(rows.rowCount(), 0);
        emit sample.tree.layoutChanged();
        QCOMPARE(aboutToReset.count(), 1);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(texts(rows), QStringList({"top"}));
    }

    void sourceGoneLeavesNoRows()
    {
        // On the heap so that it can be destroyed before the rows model that reads it.
        auto *tree = new TreeModel;
        sampleTree(*tree);
        TreeRowsModel rows;
        rows.setSourceModel(tree);
        QCOMPARE(rows.rowCount(), 6);
        delete tree;
        QCOMPARE(rows.rowCount(), 0);
        // Has to answer from the rows model's own emptied state, as the source no longer exists.
        QVERIFY(!rows.sourceIndex(0).isValid());
    }

    // The real builder's rebuilds (clear, one insertion of a detached tree, the project node)
    // reach the rows as complete trees.
    void rowsOfABuiltProject()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.zem"));
        {
            // The inner scope destroys the ProjectBuilder before PadstackModel reads the same
            // file.
            ProjectBuilder project(path);
            const int pds = project.addPadstack(QStringLiteral("PDS_A"));
            project.addPadstack(ProjectBuilder::Padstack{QStringLiteral("PDS_FREE"), 1, 1, 0, 1});
            const int fp = project.addFootprint(QStringLiteral("FP_A"));
            // The pin ties PDS_A to FP_A, so that padstack is listed beneath the footprint.
            // PDS_FREE has no pin and appears outside it.
            project.addPin(fp, pds, QStringLiteral("1"));
        }
        g_localDBFilePath = path;
        PadstackModel builder;
        TreeRowsModel rows;
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Connected before the refresh, so the rows have to follow the builder's rebuild as it
        // happens, under the tester's eye.
        rows.setSourceModel(builder.treeModel());
        builder.refreshPDSData();
        builder.addCustomNode(QStringLiteral("p"));
        const QStringList shown = texts(rows);
        QCOMPARE(shown.first(), QStringLiteral("Project Local Library"));
        QCOMPARE(shown.at(1), QStringLiteral(".p"));
        QVERIFY2(shown.contains(QStringLiteral("....FP_A")), qPrintable(shown.join('|')));
        // The dots are depths: FP_A sits at 4 and its padstack three levels further down, at 7.
        // Rows are searched for by text, so the test does not depend on their exact positions, and
        // a failure prints the whole list.
        QVERIFY2(shown.contains(QStringLiteral(".......PDS_A")), qPrintable(shown.join('|')));
        QVERIFY2(shown.contains(QStringLiteral("....PDS_FREE [Cloud]")), qPrintable(shown.join('|')));
        const int fpRow = shown.indexOf(QStringLiteral("....FP_A"));
        QCOMPARE(rows.data(rows.index(fpRow), TreeRowsModel::ItemTypeIdRole).toInt(), int(TreeNodeFootprint));
        g_localDBFilePath.clear();
    }
};

// Runs on a QCoreApplication without a window system, so nothing tested here may need one.
QTEST_GUILESS_MAIN(TestTreeRowsModel)
#include "tst_treerowsmodel.moc"
