/*
 * Checks how a raised revision number spreads from a pad to the padstacks that hold it and on to
 * the footprints with pins on those padstacks. CascadeProject writes a small project with shared,
 * repeated, unused and dangling links, and revisions() takes a snapshot of its counters. The
 * table-driven test compares snapshots from before and after an edit, so an item that should have
 * stayed still is caught as well as one that should have moved. The remaining tests cover the log
 * text, a counter at the int limit, a read-only file and a missing project path.
 */
#include "localdb/zemralocaldb.h"
#include "projectbuilder.h"
#include "readonlyfile.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QtTest>

using TestSupport::LogCapture;
using TestSupport::TempAppDir;

// Fixture: pad P sits on padstack A (two layer rows) and on B; pad R on C, and C also names a
// pad id that has no row. Footprint F has pins on A and B, G two pins on A, H one on C.
// Pad Q and padstack D are used by nothing.
struct CascadeProject
{
    // Rows are added from the bottom up, because layers need pad and padstack ids and pins need
    // padstack and footprint ids. All ids share one map, so a name may be used only once across
    // pads, padstacks and footprints.
    explicit CascadeProject(const QString &path) : b(path)
    {
        for (const char *pad : {"P", "Q", "R"})
            ids[QLatin1String(pad)] = b.addPad(QLatin1String(pad));
        for (const char *pds : {"A", "B", "C", "D"})
            ids[QLatin1String(pds)] = b.addPadstack(QLatin1String(pds));
        for (const char *fp : {"F", "G", "H"})
            ids[QLatin1String(fp)] = b.addFootprint(QLatin1String(fp));
        // Only three pads are added, so an id 100 past the last one has no row.
        ids[QStringLiteral("orphan")] = ids[QStringLiteral("R")] + 100;
        b.addPadstackLayer(ids["A"], 1, ids["P"]);
        // The second layer row with the same pad makes A turn up twice in a plain lookup by pad; A
        // must still go up only once.
        b.addPadstackLayer(ids["A"], 3, ids["P"]);
        b.addPadstackLayer(ids["B"], 1, ids["P"]);
        b.addPadstackLayer(ids["C"], 1, ids["R"]);
        b.addPadstackLayer(ids["C"], 3, ids["orphan"]);
        b.addPin(ids["F"], ids["A"], QStringLiteral("1"));
        b.addPin(ids["F"], ids["B"], QStringLiteral("2"));
        b.addPin(ids["G"], ids["A"], QStringLiteral("1"));
        // Two pins on one padstack: G must go up once for A, not once per pin.
        b.addPin(ids["G"], ids["A"], QStringLiteral("2"));
        b.addPin(ids["H"], ids["C"], QStringLiteral("1"));
    }

    // Every counter of the fixture by item name.
    QVariantMap revisions()
    {
        // Keyed by the same names as the "up" column of cascade_data. The orphan has no row and so
        // no entry.
        QVariantMap r;
        for (const char *pad : {"P", "Q", "R"})
            r[QLatin1String(pad)] = b.scalar(QStringLiteral("SELECT revision_number FROM `01_pad_master` "
                                                            "WHERE pad_name = ?"),
                                             {QLatin1String(pad)});
        for (const char *pds : {"A", "B", "C", "D"})
            r[QLatin1String(pds)] =
                b.scalar(QStringLiteral("SELECT revision_number FROM `05_padstack_master` "
                                        "WHERE pds_name = ?"),
                         {QLatin1String(pds)});
        for (const char *fp : {"F", "G", "H"})
            r[QLatin1String(fp)] = b.scalar(QStringLiteral("SELECT revision_number FROM `14_fp_master` "
                                                           "WHERE fp_name = ?"),
                                            {QLatin1String(fp)});
        return r;
    }

    ProjectBuilder b;
    // Fixture name to row id, plus "orphan", whose id belongs to no pad row.
    QMap<QString, int> ids;
};

// Every test function, and every data row of cascade(), builds its own project file, so counters
// never carry over.
class TestRevisionCascade : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestSupport::resetGlobals(); }
    void cleanup() { TestSupport::resetGlobals(); }

    // A counter missing from "up" must not move, so each row states the complete expected result.
    void cascade_data()
    {
        QTest::addColumn<QString>("edit");   // "pad" or "padstack" (a padstack save)
        QTest::addColumn<QString>("item");   // fixture name, or a literal id after '#'
        QTest::addColumn<QVariantMap>("up"); // how far each counter goes up; others stay
        // P is on A and B, which go up by 1 each. F has pins on both and is raised once per
        // padstack, so by 2; G has pins on A alone and goes up by 1.
        QTest::newRow("pad in two padstacks")
            << "pad"
            << "P" << QVariantMap{{"P", 1}, {"A", 1}, {"B", 1}, {"F", 2}, {"G", 1}};
        QTest::newRow("pad held by none") << "pad"
                                          << "Q" << QVariantMap{{"Q", 1}};
        // There is no pad row to raise, yet C still names the id, so C and its footprint H must go
        // up.
        QTest::newRow("pad row missing") << "pad"
                                         << "orphan" << QVariantMap{{"C", 1}, {"H", 1}};
        // A padstack save doesn't touch the pads on it, and F rises by only 1 because B is not
        // part of the edit.
        QTest::newRow("padstack save") << "padstack"
                                       << "A" << QVariantMap{{"A", 1}, {"F", 1}, {"G", 1}};
        QTest::newRow("padstack used by none") << "padstack"
                                               << "D" << QVariantMap{{"D", 1}};
        // Ids that can't belong to a row must leave every counter alone, without matching anything
        // by accident.
        QTest::newRow("pad id 0") << "pad"
                                  << "#0" << QVariantMap{};
        QTest::newRow("pad id negative") << "pad"
                                         << "#-3" << QVariantMap{};
        QTest::newRow("padstack id unknown") << "padstack"
                                             << "#9999" << QVariantMap{};
    }
    void cascade()
    {
        QFETCH(QString, edit);
        QFETCH(QString, item);
        QFETCH(QVariantMap, up);
        TempAppDir app;
        CascadeProject p(app.filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = p.b.path();
        const QVariantMap before = p.revisions();
        // "#-3" becomes -3 by dropping the first character; a name is looked up in the fixture and
        // would give 0 if it were unknown.
        const int id = item.startsWith(QLatin1Char('#')) ? item.mid(1).toInt() : p.ids.value(item);

        ZemraLocalDB db;
        // One call covers the whole chain for a pad. For a padstack, the expected numbers are the
        // result of both calls together.
        if (edit == QLatin1String("pad")) {
            db.update_padRevisionNo(id);
        } else {
            db.update_padstackRevisionNo(id);
            db.getPdsLinkedFp(id);
        }

        const QVariantMap after = p.revisions();
        // The name is paired with the difference so that a failed comparison can be traced to its
        // item. Walking over all of "before" also checks the items that "up" leaves out, with 0
        // expected.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(qMakePair(it.key(), after[it.key()].toInt() - it.value().toInt()),
                     qMakePair(it.key(), up.value(it.key(), 0).toInt()));
        // Only the local counter moves.
        QCOMPARE(p.b.count(QStringLiteral("01_pad_master"), QStringLiteral("rev_no_cloud <> 0")), 0);
        QCOMPARE(p.b.count(QStringLiteral("05_padstack_master"), QStringLiteral("rev_no_cloud <> 0")), 0);
        QCOMPARE(p.b.count(QStringLiteral("14_fp_master"), QStringLiteral("rev_no_cloud <> 0")), 0);
    }

    void logsTheSteps()
    {
        TempAppDir app;
        CascadeProject p(app.filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = p.b.path();
        ZemraLocalDB db;
        LogCapture log;
        db.update_padRevisionNo(p.ids["P"]);
        QVERIFY(log.contains(QStringLiteral("01_pad_master old revision number is: 1")));
        QVERIFY(log.contains(QStringLiteral("01_pad_master updated revision number is: 2")));
        // P has three layer rows, two on A and one on B; the list holds each padstack once, hence
        // 2.
        QVERIFY(log.contains(QStringLiteral("pdsRegIdList.size(): 2")));
        QVERIFY(log.contains(QStringLiteral("padLinkedPds revision no updated!...")));
        QVERIFY(log.contains(QStringLiteral("update_fprevisionNo: ")));
    }

    // Starts at 2147483647 and expects 2147483648. SQLite integers have 64 bits, so the sum fits
    // the column but not an int, which is why it is read with toLongLong.
    void counterAtLimitDoesNotWrap()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        ProjectBuilder::Pad pad{QStringLiteral("P")};
        pad.revision = std::numeric_limits<int>::max();
        const int id = b.addPad(pad);
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        db.update_padRevisionNo(id);
        QCOMPARE(b.scalar(QStringLiteral("SELECT revision_number FROM `01_pad_master`")).toLongLong(),
                 qlonglong(std::numeric_limits<int>::max()) + 1);
    }

    void readOnlyFileChangesNothingAndSaysSo()
    {
        TempAppDir app;
        const QString path = app.filePath(QStringLiteral("p.zem"));
        QVariantMap before;
        int padId = 0;
        {
            CascadeProject p(path);
            before = p.revisions();
            // The id is copied out because the fixture ends with this block, before the file is
            // made read-only.
            padId = p.ids["P"];
        }
        QVERIFY(LocalDbTest::makeReadOnly(path));
        g_localDBFilePath = path;
        ZemraLocalDB db;
        LogCapture log;
        db.update_padRevisionNo(padId);
        QVERIFY(log.contains(QStringLiteral("update_padRevisionNo update Error: ")));
        // The failed write to the pad doesn't end the chain: the padstacks are still tried, and
        // each step reports its own error.
        QVERIFY(log.contains(QStringLiteral("update_padstackRevisionNo update Error: ")));
        QVERIFY(!log.contains(QStringLiteral("revision number updated!...")));

        ProjectBuilder reader = ProjectBuilder::open(path);
        // Three pads at their starting revision of 1 give 3, and the four padstacks below give 4;
        // a single write that got through would raise a sum.
        QCOMPARE(reader.scalar(QStringLiteral("SELECT SUM(revision_number) FROM `01_pad_master`")).toInt(),
                 3);
        QCOMPARE(
            reader.scalar(QStringLiteral("SELECT SUM(revision_number) FROM `05_padstack_master`")).toInt(),
            4);
    }

    // No path is set here, so the call must stop at the connection error and not go on to look up
    // linked padstacks.
    void noProjectOpen()
    {
        TempAppDir app;
        ZemraLocalDB db;
        LogCapture log;
        db.update_padRevisionNo(1);
        QVERIFY(log.contains(QStringLiteral("Local DB Connection Error")));
        QVERIFY(!log.contains(QStringLiteral("getPadLinkedPds: ")));
    }
};

QTEST_GUILESS_MAIN(TestRevisionCascade)
#include "tst_revisioncascade.moc"
