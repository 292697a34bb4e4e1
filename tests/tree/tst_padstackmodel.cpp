/*
 * Builds small project databases and checks the tree that PadstackModel makes of them: footprints
 * in mount type folders with their linked padstacks below, and padstacks that no footprint uses in
 * folders of their own. A test fills a database through ProjectBuilder, puts its path in
 * g_localDBFilePath and then has the model build with addCustomNode or refreshPDSData. The path
 * must be set first, since the model takes it from the global. Helpers then search the finished
 * tree by node text, and some tests also read the database or the captured log. The last tests
 * cover state that several models or wrappers share, namely the folder lists and the project name.
 */
#include "projectbuilder.h"
#include "shell/globals.h"
#include "testsupport.h"
#include "tree/padstackmodel.h"
#include "tree/padstackwrapper.h"
#include "tree/treemodel.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace {

// Every node below `from` whose path of texts (joined by "|") equals `path`.
void collect(TreeItem *from, const QStringList &path, int at, QList<TreeItem *> *out)
{
    // Every part of the path has been matched on the way down, so `from` is itself a hit.
    if (at == path.size()) {
        out->append(from);
        return;
    }
    // The search goes on after a match, so siblings with the same text are all collected. That is
    // what lets a size of 1 prove that a node is not doubled.
    for (int i = 0; i < from->childCount(); ++i) {
        if (from->child(i)->data().toString() == path.at(at))
            collect(from->child(i), path, at + 1, out);
    }
}

// The path starts at the children of `from`, not at `from` itself: below the project node,
// "Padstacks|Surface Mount" names a folder two levels down. A text that holds "|" cannot be found
// this way.
QList<TreeItem *> find(TreeItem *from, const QString &path)
{
    QList<TreeItem *> out;
    collect(from, path.split(QLatin1Char('|')), 0, &out);
    return out;
}

// Counts `from` and everything below it. Whole texts are compared, so "DL" does not count a node
// named "DL [Cloud]".
int countText(TreeItem *from, const QString &text)
{
    int n = from->data().toString() == text ? 1 : 0;
    for (int i = 0; i < from->childCount(); ++i)
        n += countText(from->child(i), text);
    return n;
}

// One line for each node below `from`, as text/tag/type and indented by one blank per level;
// `from` itself is left out. The library node alone gives "Project Local Library/0/0".
QStringList dump(TreeItem *from, int level = 0)
{
    QStringList lines;
    for (int i = 0; i < from->childCount(); ++i) {
        TreeItem *c = from->child(i);
        lines << QString(level, QLatin1Char(' ')) + c->data().toString() + QLatin1Char('/') +
                     QString::number(c->getTag()) + QLatin1Char('/') + QString::number(c->getItemTypeId());
        // Children follow their parent directly, so two dumps are equal only if the order and
        // nesting of the nodes are equal too.
        lines << dump(c, level + 1);
    }
    return lines;
}

struct Scenario
{
    // Fills the database before a model reads it.
    std::function<void(ProjectBuilder &)> setup;
    QStringList once;    // paths below the project node that exist exactly once
    QStringList nowhere; // texts that appear nowhere in the tree
};

} // namespace

// Lets a Scenario travel in a QVariant, which the data table needs for its column. The macro has
// to stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(Scenario)

class TestPadstackModel : public QObject
{
    Q_OBJECT

private:
    // The project node of a freshly built tree.
    TreeItem *projectNode(PadstackModel &model)
    {
        // The way down is root, library node, project node. Anything but one child at either level
        // gives null, so a doubled project node fails the caller's check just as a missing one
        // does.
        TreeItem *root = model.treeModel()->rootItem();
        if (root->childCount() != 1 || root->child(0)->childCount() != 1)
            return nullptr;
        return root->child(0)->child(0);
    }

private slots:
    // Tests set g_localDBFilePath and do not put it back; this runs after each of them and after
    // each data row.
    void cleanup() { TestSupport::resetGlobals(); }

    void noProjectGivesTheLibraryNodeAlone()
    {
        PadstackModel model;
        QCOMPARE(dump(model.treeModel()->rootItem()), QStringList{"Project Local Library/0/0"});
        // A refresh without a project must replace the library node, not add a second one.
        model.refreshPDSData();
        QCOMPARE(dump(model.treeModel()->rootItem()), QStringList{"Project Local Library/0/0"});
    }

    void missingProjectFileIsNeverCreated()
    {
        TestSupport::TempAppDir app;
        TestSupport::LogCapture log;
        // The folder exists but the file does not. SQLite by default creates a missing database
        // when it opens one, so the checks below look for the file after each attempt.
        g_localDBFilePath = app.filePath(QStringLiteral("gone.zem"));
        PadstackModel model;
        model.addCustomNode(QStringLiteral("gone"));
        QVERIFY(!QFileInfo::exists(g_localDBFilePath));
        QVERIFY(log.contains(QStringLiteral("Failed to connect.")));
        QCOMPARE(dump(model.treeModel()->rootItem()), QStringList{"Project Local Library/0/0"});
        // Adding a padstack fails as well, and must not create the file on its way.
        QVERIFY(!model.addNewNodes(QStringLiteral("Surface Mount"), QStringLiteral("P")));
        QVERIFY(!QFileInfo::exists(g_localDBFilePath));
    }

    void emptyProjectHasTheFixedNodesAndFolders()
    {
        TestSupport::TempAppDir app;
        ProjectBuilder project(app.filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = project.path();
        PadstackModel model;
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.addCustomNode(QStringLiteral("My Project"));
        // One build is one reset for the attached views, however many nodes it makes.
        QCOMPARE(reset.count(), 1);
        TreeItem *prj = projectNode(model);
        QVERIFY(prj);
        QCOMPARE(prj->data().toString(), QStringLiteral("My Project"));
        QCOMPARE(prj->getTag(), -1);
        QCOMPARE(prj->getItemTypeId(), int(TreeNodeProject));
        QCOMPARE(prj->childCount(), 3);
        QCOMPARE(prj->child(0)->data().toString(), QStringLiteral("FootPrints"));
        QCOMPARE(prj->child(1)->data().toString(), QStringLiteral("Linked Shapes"));
        QCOMPARE(prj->child(2)->data().toString(), QStringLiteral("Padstacks"));
        QCOMPARE(prj->child(0)->childCount(), 7); // footprint mount types, "i-" ones left out
        QCOMPARE(prj->child(1)->childCount(), 0);
        QCOMPARE(prj->child(2)->childCount(), 18); // padstack mount types, "i-" ones left out
        // Folders follow the order of the mount types: type 2 is at index 1 here, and padstack
        // type 4 is at index 3 below.
        QCOMPARE(prj->child(0)->child(1)->data().toString(), QStringLiteral("Through Hole"));
        QCOMPARE(prj->child(2)->child(3)->data().toString(), QStringLiteral("Mounting Hole"));
        QCOMPARE(countText(prj, QStringLiteral("i-Unassigned")), 0);
        QCOMPARE(countText(prj, QStringLiteral("i-THT")), 0);
    }

    void tree_data()
    {
        QTest::addColumn<Scenario>("scenario");
        using B = ProjectBuilder;
        // DP is tied to DL by a pin and UP is tied to nothing, so the marker is checked on a
        // footprint, a linked padstack and an unlinked one. The marker is part of the node text,
        // so the bare names must not turn up.
        QTest::newRow("downloaded items carry [Cloud]")
            << Scenario{[](B &b) {
                            B::Footprint fp{QStringLiteral("DL")};
                            fp.isDownloaded = 1;
                            const int f = b.addFootprint(fp);
                            B::Padstack ps{QStringLiteral("DP")};
                            ps.isDownloaded = 1;
                            b.addPin(f, b.addPadstack(ps), QStringLiteral("1"));
                            B::Padstack un{QStringLiteral("UP")};
                            un.isDownloaded = 1;
                            b.addPadstack(un);
                        },
                        {"FootPrints|Surface Mount|DL [Cloud]|Linked Padstacks|Surface Mount|DP [Cloud]",
                         "Padstacks|Surface Mount|UP [Cloud]"},
                        {"DL", "DP", "UP"}};
        // Type 3 has no folder of its own here: MIX must stand beside TH, whose type is 2.
        QTest::newRow("mount type 3 shares the second folder")
            << Scenario{[](B &b) {
                            B::Footprint mixed{QStringLiteral("MIX")};
                            mixed.mountTypeId = 3;
                            b.addFootprint(mixed);
                            B::Footprint th{QStringLiteral("TH")};
                            th.mountTypeId = 2;
                            b.addFootprint(th);
                        },
                        {"FootPrints|Through Hole|MIX", "FootPrints|Through Hole|TH"},
                        {}};
        // One padstack is made for each type from 4 to 7, named after it, and all four must be
        // found under the same folder.
        QTest::newRow("padstack types 5, 6 and 7 share the fourth folder")
            << Scenario{[](B &b) {
                            for (int m : {4, 5, 6, 7}) {
                                B::Padstack ps{QStringLiteral("P%1").arg(m)};
                                ps.mountTypeId = m;
                                b.addPadstack(ps);
                            }
                        },
                        {"Padstacks|Mounting Hole|P4", "Padstacks|Mounting Hole|P5",
                         "Padstacks|Mounting Hole|P6", "Padstacks|Mounting Hole|P7"},
                        {}};
        QTest::newRow("footprint without a folder is left out with its padstacks") << Scenario{
            [](B &b) {
                // Type 0 leads to no folder. ZP goes with its footprint: the pin makes it a linked
                // padstack, so it does not move to the unlinked ones.
                B::Footprint zero{QStringLiteral("ZERO")};
                zero.mountTypeId = 0;
                b.addPin(b.addFootprint(zero), b.addPadstack(QStringLiteral("ZP")), QStringLiteral("1"));
                B::Footprint hidden{QStringLiteral("HIDDEN")}; // "i-Unassigned": past the last folder
                hidden.mountTypeId = 8;
                b.addFootprint(hidden);
                // The same rule for a padstack without a footprint: type 0 has no folder, so it is
                // not shown.
                B::Padstack none{QStringLiteral("NOMOUNT")};
                none.mountTypeId = 0;
                b.addPadstack(none);
            },
            {},
            {"ZERO", "ZP", "HIDDEN", "NOMOUNT"}};
        QTest::newRow("shared padstack listed once under each footprint")
            << Scenario{[](B &b) {
                            // Three pins of A use S, yet S may appear only once below A, and once
                            // more below C.
                            const int s = b.addPadstack(QStringLiteral("S"));
                            const int a = b.addFootprint(QStringLiteral("A"));
                            const int c = b.addFootprint(QStringLiteral("C"));
                            for (int pin = 1; pin <= 3; ++pin)
                                b.addPin(a, s, QString::number(pin));
                            b.addPin(c, s, QStringLiteral("1"));
                            // A linked padstack is filed by its own mount type, not by its
                            // footprint's: T goes to Through Hole below C, which is a Surface
                            // Mount footprint.
                            B::Padstack th{QStringLiteral("T")};
                            th.mountTypeId = 2;
                            b.addPin(c, b.addPadstack(th), QStringLiteral("2"));
                        },
                        {"FootPrints|Surface Mount|A|Linked Padstacks|Surface Mount|S",
                         "FootPrints|Surface Mount|C|Linked Padstacks|Surface Mount|S",
                         "FootPrints|Surface Mount|C|Linked Padstacks|Through Hole|T"},
                        {}};
        QTest::newRow("a pin without padstack hides no unlinked padstack") << Scenario{
            [](B &b) {
                const int f = b.addFootprint(QStringLiteral("F"));
                // In SQL, NOT IN against a list that holds a NULL is never true. Such a pin could
                // therefore hide all unlinked padstacks, so U must still be listed.
                b.exec(QStringLiteral(
                           "INSERT INTO `15_fp_detail` (fp_reg_id, pds_reg_id, pinname) VALUES (?, NULL, "
                           "'1')"),
                       {f});
                b.addPadstack(QStringLiteral("U"));
            },
            {"FootPrints|Surface Mount|F", "Padstacks|Surface Mount|U"},
            {}};
    }

    void tree()
    {
        QFETCH(Scenario, scenario);
        TestSupport::TempAppDir app;
        {
            // The inner block ends the builder's life before the model opens the same file.
            ProjectBuilder project(app.filePath(QStringLiteral("p.zem")));
            scenario.setup(project);
        }
        g_localDBFilePath = app.filePath(QStringLiteral("p.zem"));
        PadstackModel model;
        model.refreshPDSData();
        TreeItem *prj = projectNode(model);
        QVERIFY(prj);
        // The path must be found exactly once; on failure the whole tree is printed with it.
        for (const QString &path : scenario.once)
            QVERIFY2(find(prj, path).size() == 1, qPrintable(path + "\n" + dump(prj).join('\n')));
        for (const QString &text : scenario.nowhere)
            QVERIFY2(countText(prj, text) == 0, qPrintable(text + "\n" + dump(prj).join('\n')));
    }

    // A table that cannot be read: the tree keeps what was made before the failing step.
    void failingReads_data()
    {
        // Each row drops one table and names the log text, the number of folders left on either
        // side, the paths that must survive and the texts that must be gone.
        QTest::addColumn<QString>("drop");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<int>("fpFolders");
        QTest::addColumn<int>("pdsFolders");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // Both sets of folders are made before the footprints are read, hence 7 and 18. Nothing is
        // filled in after the failure, so even the unlinked U is absent.
        QTest::newRow("footprints") << "14_fp_master"
                                    << "FpMaster List query error: " << 7 << 18 << QStringList()
                                    << QStringList{"F", "L", "U"};
        // F is missing although its own table can be read: the pins are needed before a footprint
        // gets its node.
        QTest::newRow("footprint pins") << "15_fp_detail"
                                        << "Linked PdsMaster List query error: " << 7 << 18 << QStringList()
                                        << QStringList{"F", "L", "U"};
        // Without footprint folders F has no place, and L goes with it. The padstack side does not
        // depend on them and is complete.
        QTest::newRow("footprint mount types")
            << "16_zemfp_mounttypes"
            << "Fp Node Data Retrieve Query Error: " << 0 << 18 << QStringList{"Padstacks|Surface Mount|U"}
            << QStringList{"F", "L"};
        // F keeps its "Linked Padstacks" node, but there are no padstack folders below it or on
        // the unlinked side, so neither L nor U can be placed.
        QTest::newRow("padstack mount types")
            << "08_zempds_mounttypes"
            << "Pds Node Data Retrieve Query Error: " << 7 << 0
            << QStringList{"FootPrints|Surface Mount|F|Linked Padstacks"} << QStringList{"L", "U"};
    }

    void failingReads()
    {
        QFETCH(QString, drop);
        QFETCH(QString, logged);
        QFETCH(int, fpFolders);
        QFETCH(int, pdsFolders);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        TestSupport::TempAppDir app;
        {
            ProjectBuilder project(app.filePath(QStringLiteral("p.zem")));
            // L is linked to F by a pin and U stays unlinked, so each kind of item has one
            // witness.
            project.addPin(project.addFootprint(QStringLiteral("F")),
                           project.addPadstack(QStringLiteral("L")), QStringLiteral("1"));
            project.addPadstack(QStringLiteral("U"));
            // With foreign keys on, SQLite deletes the rows of a table before dropping it, and
            // rows that refer to them would make the drop fail.
            project.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
            project.exec(QStringLiteral("DROP TABLE `%1`").arg(drop));
        }
        g_localDBFilePath = app.filePath(QStringLiteral("p.zem"));
        // Capturing starts after the database is prepared, so the log holds what the model's build
        // reports.
        TestSupport::LogCapture log;
        PadstackModel model;
        model.addCustomNode(QStringLiteral("P"));
        QVERIFY2(log.contains(logged), qPrintable(log.lines().join('\n')));
        TreeItem *prj = projectNode(model);
        QVERIFY(prj);
        // The three fixed nodes stay, whichever table is gone.
        QCOMPARE(prj->childCount(), 3);
        QCOMPARE(prj->child(0)->childCount(), fpFolders);
        QCOMPARE(prj->child(2)->childCount(), pdsFolders);
        for (const QString &path : present)
            QVERIFY2(find(prj, path).size() == 1, qPrintable(path + "\n" + dump(prj).join('\n')));
        for (const QString &text : absent)
            QVERIFY2(countText(prj, text) == 0, qPrintable(text + "\n" + dump(prj).join('\n')));
    }

    void sharedPadstackIsNotUnlinked()
    {
        TestSupport::TempAppDir app;
        ProjectBuilder project(app.filePath(QStringLiteral("p.zem")));
        const int s = project.addPadstack(QStringLiteral("S"));
        project.addPin(project.addFootprint(QStringLiteral("A")), s, QStringLiteral("1"));
        project.addPin(project.addFootprint(QStringLiteral("B")), s, QStringLiteral("1"));
        g_localDBFilePath = project.path();
        PadstackModel model;
        model.refreshPDSData();
        TreeItem *prj = projectNode(model);
        // One below A and one below B. A third would mean that S is also listed as unlinked.
        QCOMPARE(countText(prj, QStringLiteral("S")), 2);
        QCOMPARE(find(prj, QStringLiteral("Padstacks|Surface Mount"))[0]->childCount(), 0);
    }

    void kindsTagsAndDepths()
    {
        TestSupport::TempAppDir app;
        ProjectBuilder project(app.filePath(QStringLiteral("p.zem")));
        const int pds = project.addPadstack(QStringLiteral("L"));
        const int fp = project.addFootprint(QStringLiteral("F"));
        project.addPin(fp, pds, QStringLiteral("1"));
        const int unlinked = project.addPadstack(QStringLiteral("U"));
        g_localDBFilePath = project.path();
        PadstackModel model;
        model.refreshPDSData();
        TreeModel *tree = model.treeModel();
        TreeItem *prj = projectNode(model);

        // Turns a tree item into its model index. Rows are gathered from the item up to the root,
        // each put in front, and then followed from the top down. The root has no parent and adds
        // no row, so the root itself would give an invalid index.
        auto indexOf = [tree](TreeItem *item) {
            QList<int> rows;
            for (TreeItem *i = item; i->parentItem(); i = i->parentItem())
                rows.prepend(i->row());
            QModelIndex index;
            for (int row : rows)
                index = tree->index(row, 0, index);
            return index;
        };
        // value(0) gives null for an empty result, so a missing node fails the check below and
        // does not read past the end of the list.
        TreeItem *fpNode = find(prj, QStringLiteral("FootPrints|Surface Mount|F")).value(0);
        TreeItem *linkedNode =
            find(prj, QStringLiteral("FootPrints|Surface Mount|F|Linked Padstacks|Surface Mount|L")).value(0);
        TreeItem *unlinkedNode = find(prj, QStringLiteral("Padstacks|Surface Mount|U")).value(0);
        QVERIFY(fpNode && linkedNode && unlinkedNode);
        // Depth counts from 0 at the library node: project 1, FootPrints 2, Surface Mount 3, F 4.
        // The linked padstack lies three levels deeper, behind "Linked Padstacks" and a folder of
        // its own, at 7.
        QCOMPARE(tree->depth(indexOf(fpNode)), 4);
        QCOMPARE(tree->depth(indexOf(unlinkedNode)), 4);
        QCOMPARE(tree->depth(indexOf(linkedNode)), 7);
        QCOMPARE(tree->idData(indexOf(fpNode)), fp);
        QCOMPARE(tree->itemTypeId(indexOf(fpNode)), int(TreeNodeFootprint));
        // Linked and unlinked padstacks both carry the id of their database row, so the item type
        // is what tells them apart.
        QCOMPARE(tree->idData(indexOf(linkedNode)), pds);
        QCOMPARE(tree->itemTypeId(indexOf(linkedNode)), int(TreeNodeLinkedPadstack));
        QCOMPARE(tree->idData(indexOf(unlinkedNode)), unlinked);
        QCOMPARE(tree->itemTypeId(indexOf(unlinkedNode)), int(TreeNodeUnlinkedPadstack));
        QCOMPARE(tree->data(indexOf(fpNode)).toString(), QStringLiteral("F"));
        // Every footprint gets the full set of padstack folders.
        QCOMPARE(find(prj, QStringLiteral("FootPrints|Surface Mount|F|Linked Padstacks"))[0]->childCount(),
                 18);
    }

    void addNewNodesAddsARowAndRebuilds()
    {
        TestSupport::TempAppDir app;
        ProjectBuilder project(app.filePath(QStringLiteral("p.zem")));
        project.addPadstack(QStringLiteral("OLD"));
        g_localDBFilePath = project.path();
        PadstackModel model;
        model.addCustomNode(QStringLiteral("P"));
        // Kept to show that a refused request leaves the tree as it was, down to order and ids.
        const QStringList before = dump(model.treeModel()->rootItem());

        TestSupport::LogCapture log;
        // An unknown mount type is refused before anything is written: false is returned, the
        // reason is logged, and the table still has its one row.
        QVERIFY(!model.addNewNodes(QStringLiteral("No Such Mount"), QStringLiteral("X")));
        QVERIFY(
            log.contains(QStringLiteral("Padstack Mounttype id is less than 1 so padstack is not created.")));
        QCOMPARE(dump(model.treeModel()->rootItem()), before);
        QCOMPARE(project.count(QStringLiteral("05_padstack_master")), 1);

        QVERIFY(model.addNewNodes(QStringLiteral("Through Hole"), QStringLiteral("NEW")));
        // The row with the highest id is the newest one, so this reads what the call has just
        // inserted.
        QCOMPARE(
            project
                .scalar(QStringLiteral("SELECT pds_name FROM `05_padstack_master` ORDER BY pds_reg_id DESC "
                                       "LIMIT 1"))
                .toString(),
            QStringLiteral("NEW"));
        // The folder name is stored as its mount type id: "Through Hole" becomes 2.
        QCOMPARE(project
                     .scalar(QStringLiteral("SELECT zempds_mnt_id FROM `05_padstack_master` WHERE pds_name = "
                                            "'NEW'"))
                     .toInt(),
                 2);
        // The project node is looked up again, because the call has rebuilt the tree and items
        // found earlier may be gone.
        QCOMPARE(find(projectNode(model), QStringLiteral("Padstacks|Through Hole|NEW")).size(), 1);
        // The rebuild keeps the name given to addCustomNode.
        QCOMPARE(projectNode(model)->data().toString(), QStringLiteral("P"));
    }

    void foldersOfAnEarlierRebuildAreNeverReused()
    {
        TestSupport::TempAppDir app;
        ProjectBuilder first(app.filePath(QStringLiteral("a.zem")));
        first.addFootprint(QStringLiteral("A"));
        ProjectBuilder second(app.filePath(QStringLiteral("b.zem")));
        // A project whose lookup table has fewer footprint mount types than the previous one.
        second.exec(QStringLiteral("DELETE FROM `16_zemfp_mounttypes` WHERE zemfp_mnt_id > 2"));
        ProjectBuilder::Footprint fp{QStringLiteral("LATE")};
        // Type 5 has a folder in the first project, but the second one has just lost every type
        // above 2.
        fp.mountTypeId = 5;
        second.addFootprint(fp);
        second.addFootprint(QStringLiteral("EARLY"));

        PadstackModel model;
        PadstackModel other; // the folder lists are shared by every builder
        // The first build leaves seven footprint folders and the second makes only two. If the
        // fifth entry of the earlier list were still used, LATE would land in a folder of the
        // other model's tree.
        g_localDBFilePath = first.path();
        model.refreshPDSData();
        g_localDBFilePath = second.path();
        other.refreshPDSData();
        // Clearing through one builder and rebuilding through the other must give the same result
        // as before.
        model.clearMemory();
        other.refreshPDSData();
        TreeItem *prj = projectNode(other);
        // Two mount types are left, so there are two folders. LATE has none and is left out, while
        // EARLY is filed as usual.
        QCOMPARE(find(prj, QStringLiteral("FootPrints")).value(0)->childCount(), 2);
        QCOMPARE(countText(prj, QStringLiteral("LATE")), 0);
        QCOMPARE(find(prj, QStringLiteral("FootPrints|Surface Mount|EARLY")).size(), 1);
        // The first builder's tree is untouched by the other's rebuilds.
        QCOMPARE(find(projectNode(model), QStringLiteral("FootPrints|Surface Mount|A")).size(), 1);
    }

    void wrapperForwardsTreeRequests()
    {
        TestSupport::TempAppDir app;
        ProjectBuilder project(app.filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = project.path();
        PadstackWrapper first;
        PadstackWrapper second;
        // Held across the rebuilds on purpose: whoever keeps this pointer must still see the
        // current tree.
        TreeModel *tree = first.treeModel();
        // No project has been named yet, so the shared name is empty.
        QCOMPARE(second.setCurrentOpendProject(), QString());
        first.setCustomNode(QStringLiteral("Board A"));
        // One project name for every wrapper of the process.
        QCOMPARE(second.setCurrentOpendProject(), QStringLiteral("Board A"));
        QCOMPARE(first.treeModel(), tree); // rebuilds refill the same model
        QCOMPARE(tree->rootItem()->child(0)->child(0)->data().toString(), QStringLiteral("Board A"));

        // The mount type comes first and the padstack name second, as in addNewNodes. The new node
        // must appear without a separate refresh.
        first.sendNewNode(QStringLiteral("Fiducial"), QStringLiteral("FID1"));
        // The search starts at the root here, so the path has to name the library and project
        // nodes too.
        QCOMPARE(
            find(tree->rootItem(), QStringLiteral("Project Local Library|Board A|Padstacks|Fiducial|FID1"))
                .size(),
            1);
        QCOMPARE(second.treeModel()->rootItem()->childCount(), 1); // the other wrapper's tree is its own
        // The project name is shared, but the second wrapper has built nothing, so its library
        // node has no project below it.
        QCOMPARE(second.treeModel()->rootItem()->child(0)->childCount(), 0);
    }
};

// Supplies main() with an application object and runs the private slots in the order they are
// declared.
QTEST_MAIN(TestPadstackModel)
#include "tst_padstackmodel.moc"
