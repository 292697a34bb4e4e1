/*
 * Checks TreeModel and the TreeItem nodes it holds: what an empty model answers, how indexes,
 * parents and depths relate, and what adding, moving, removing and clearing do to the tree and to
 * the signals views rely on. Trees are built by hand from heap items, which belong to the model
 * once added and to the test again once removed. Signal spies are attached or cleared just before
 * the step under test, so their counts cover that step and not the setup.
 */
#include "tree/treemodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

// Qt Test runs the private slots in declaration order, with initTestCase first. Apart from the
// types registered there, no slot relies on what another left behind, so each can be run alone.
class TestTreeModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // These are the argument types of layoutChanged. QSignalSpy stores arguments as QVariant,
        // so it needs both registered before the spies below are created.
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    }

    void newModelIsEmpty()
    {
        TreeModel model;
        QCOMPARE(model.rowCount(QModelIndex()), 0);
        QVERIFY(!model.index(0, 0, QModelIndex()).isValid());
        // The single column exists even without rows. The getters below answer 0 for an invalid
        // index, so 0 alone does not tell a missing item from one whose id, type or depth really
        // is 0.
        QCOMPARE(model.columnCount(QModelIndex()), 1);
        QCOMPARE(model.idData(QModelIndex()), 0);
        QCOMPARE(model.itemTypeId(QModelIndex()), 0);
        QCOMPARE(model.depth(QModelIndex()), 0);
        QVERIFY(!model.rootIndex().isValid());
    }

    void indexesParentsAndInvokables()
    {
        TreeModel model;
        // Attached while the model is still empty, so the tester checks the model's consistency
        // through each insertion and not just at the end.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto *top = new TreeItem(QStringLiteral("top"), 0, TreeNodeFolder);
        auto *fp = new TreeItem(QStringLiteral("fp"), 42, TreeNodeFootprint);
        auto *pds = new TreeItem(QStringLiteral("pds"), 7, TreeNodeLinkedPadstack);
        model.addTopLevelItem(top);
        model.addItem(top, fp);
        model.addItem(fp, pds);

        // Fetched after the last insertion, because a plain QModelIndex must not be kept across a
        // change of the model's structure.
        const QModelIndex topIndex = model.index(0, 0);
        const QModelIndex fpIndex = model.index(0, 0, topIndex);
        const QModelIndex pdsIndex = model.index(0, 0, fpIndex);
        QVERIFY(pdsIndex.isValid());
        // top has one child in one column, so row 1 and column 1 are each the first position out
        // of range.
        QVERIFY(!model.index(1, 0, topIndex).isValid());
        QVERIFY(!model.index(0, 1, topIndex).isValid());
        QVERIFY(!model.parent(topIndex).isValid());
        QCOMPARE(model.parent(pdsIndex), fpIndex);
        // The model counts from the top level, while TreeItem::depth() counts every ancestor
        // including the invisible root. For pds that gives 2 here and 3 from the item.
        QCOMPARE(model.depth(topIndex), 0);
        QCOMPARE(model.depth(pdsIndex), 2);
        QCOMPARE(pds->depth(), 3); // root, top, fp
        QCOMPARE(model.idData(fpIndex), 42);
        QCOMPARE(model.itemTypeId(pdsIndex), int(TreeNodeLinkedPadstack));
        QCOMPARE(model.data(fpIndex, Qt::DisplayRole).toString(), QStringLiteral("fp"));
        // Text is given out for DisplayRole alone; even EditRole yields an invalid QVariant.
        QVERIFY(!model.data(fpIndex, Qt::EditRole).isValid());
        QVERIFY(!model.data(fpIndex, Qt::UserRole).isValid());
        QVERIFY(!model.data(QModelIndex(), Qt::DisplayRole).isValid());
    }

    void setDataStoresTextWhateverTheRole()
    {
        TreeModel model;
        model.addTopLevelItem(new TreeItem(QStringLiteral("a"), 0, 0));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The spy already listens here, so the single dataChanged counted below also proves that
        // this refused call emitted nothing.
        QVERIFY(!model.setData(QModelIndex(), QStringLiteral("x")));
        QVERIFY(model.setData(model.index(0, 0), QStringLiteral("b"), Qt::UserRole));
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("b"));
        QCOMPARE(changed.count(), 1);
        // Argument 2 of dataChanged is the list of roles. It names EditRole although UserRole was
        // passed in, so the caller's role affects neither what is stored nor what is announced.
        QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int>{Qt::EditRole});
    }

    void nullArgumentsChangeNothing()
    {
        TreeModel model;
        auto *item = new TreeItem(QStringLiteral("a"), 0, 0);
        model.addTopLevelItem(item);
        QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // Lives on the stack, so the model must not take ownership of it when the parent is null.
        TreeItem stray;
        model.addItem(nullptr, &stray);
        model.addItem(item, nullptr);
        model.addTopLevelItem(nullptr);
        model.removeItem(nullptr);
        // A node cannot be moved below itself or its own child.
        auto *child = new TreeItem(QStringLiteral("c"), 0, 0);
        model.addItem(item, child);
        // Adding child is a genuine change that the spies may have recorded. Emptying them leaves
        // the counts below to the two refused moves.
        layout.clear();
        inserted.clear();
        // Accepting this would make item and child each other's ancestor: a loop cut off from the
        // root, which a walk up the parents would never leave.
        model.addItem(child, item);
        model.addItem(item, item);
        QCOMPARE(layout.count(), 0);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(item->childCount(), 1);
    }

    void moveAppendsAtTheEndOfTheNewParent()
    {
        TreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto *a = new TreeItem(QStringLiteral("a"), 0, 0);
        auto *b = new TreeItem(QStringLiteral("b"), 0, 0);
        auto *x = new TreeItem(QStringLiteral("x"), 1, 0);
        auto *y = new TreeItem(QStringLiteral("y"), 2, 0);
        model.addTopLevelItem(a);
        model.addTopLevelItem(b);
        model.addItem(a, x);
        model.addItem(b, y);
        QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        // Adding an item that already has a parent moves it. The move shows as one rowsRemoved,
        // for leaving a, and one layoutChanged; y already holds row 0 of b, so x lands at row 1.
        model.addItem(b, x);
        QCOMPARE(layout.count(), 1);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(a->childCount(), 0);
        QCOMPARE(b->childCount(), 2);
        QCOMPARE(b->child(1), x);
        QCOMPARE(x->parentItem(), b);
        QCOMPARE(x->row(), 1);

        model.removeItem(x); // detached, owned by the caller again
        QCOMPARE(b->childCount(), 1);
        QVERIFY(!x->parentItem());
        delete x;
    }

    void itemChildListRules()
    {
        TreeItem parent;
        auto *c = new TreeItem(QStringLiteral("c"), 0, 0);
        parent.appendChild(c);
        // Appending the same pointer twice must leave one entry, since two would have the parent
        // own the child twice.
        parent.appendChild(c);
        parent.appendChild(nullptr);
        QCOMPARE(parent.childCount(), 1);
        QVERIFY(!parent.child(1));
        QVERIFY(!parent.child(-1));
        QVERIFY(!parent.isLeaf());
        parent.removeChild(nullptr);
        // Removing only detaches the child, which is why the test still has to delete it at the
        // end.
        parent.removeChild(c);
        QVERIFY(parent.isLeaf());
        delete c;
    }

    void clearDropsEverythingAndAVeryDeepTreeIsFreed()
    {
        TreeModel model;
        auto *top = new TreeItem(QStringLiteral("top"), 0, 0);
        model.addTopLevelItem(top);
        // A chain far deeper than any call stack allows for recursive destruction.
        TreeItem *tail = top;
        for (int i = 0; i < 200000; ++i) {
            auto *next = new TreeItem(QString(), i, 0);
            // The upward and downward links are set separately on the items themselves, so the
            // model announces none of these 200000 additions.
            next->setParentItem(tail);
            tail->appendChild(next);
            tail = next;
        }
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
        model.clear();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(layout.count(), 1);
        QCOMPARE(model.rowCount(), 0);
        // Clearing must leave a root behind, or nothing could be added to the model afterwards.
        QVERIFY(model.rootItem());
    }
};

QTEST_MAIN(TestTreeModel)
#include "tst_treemodel.moc"
