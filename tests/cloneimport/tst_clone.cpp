/*
 * Tests how ZemraLocalDB copies a footprint with its pins, padstacks, layers and pads inside a
 * project file. Tests build a throwaway project with ProjectBuilder, point g_localDBFilePath at
 * it, call the clone methods and then read tables, log lines and result codes back. cloneFootprint
 * is expected to answer 9 for a finished copy, 0 when the footprint is not found or an insert is
 * refused, -9 for an id below 1 and -1 when the project cannot be opened. Later tests call the
 * header, detail, import and download methods directly, some with name lookups made to fail.
 */
#include "localdb/zemralocaldb.h"
#include "projectbuilder.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using TestSupport::LogCapture;
using TestSupport::TempAppDir;

namespace {

// The order here is the order of the counts from rowCounts: footprints, pins, padstacks, padstack
// layers, pads.
const QStringList kItemTables{QStringLiteral("14_fp_master"), QStringLiteral("15_fp_detail"),
                              QStringLiteral("05_padstack_master"), QStringLiteral("06_padstack_detail"),
                              QStringLiteral("01_pad_master")};

// Row counts of the five item tables, to show that a refused clone wrote nothing.
QList<int> rowCounts(ProjectBuilder &b)
{
    // Comparing two such lists shows rows added or removed, not values changed in place; tests
    // that need the latter compare whole rows or file bytes.
    QList<int> counts;
    for (const QString &t : kItemTables)
        counts << b.count(t);
    return counts;
}

int idOf(ProjectBuilder &b, const QString &table, const QString &key, const QString &nameColumn,
         const QString &name)
{
    // Table and column names are pasted into the statement, but the name is bound, so a name with
    // quotes such as a'b"c is looked up as it stands.
    return b.scalar(QStringLiteral("SELECT %1 FROM `%2` WHERE %3 = ?").arg(key, table, nameColumn), {name})
        .toInt();
}

// Refuses inserts into `table` whose name column matches `pattern` (LIKE), as a full disk or a
// damaged file would refuse them.
void refuseInserts(ProjectBuilder &b, const QString &table, const QString &column, const QString &pattern)
{
    // RAISE(ABORT) undoes the refused statement and leaves the transaction open, so rows inserted
    // earlier stay until the clone itself rolls back. The trigger is stored in the project file
    // and so also acts on the connection the clone uses. In LIKE an underscore stands for exactly
    // one character and % for any run: BAD_% matches BAD_1 but not BAD. The pattern goes inside
    // quotes in the SQL and must hold no quote itself.
    b.exec(QStringLiteral("CREATE TRIGGER `refuse_%1` BEFORE INSERT ON `%1` WHEN NEW.%2 LIKE '%3' "
                          "BEGIN SELECT RAISE(ABORT, 'insert refused'); END")
               .arg(table, column, pattern));
}

} // namespace

// QtTest runs the private slots as tests; a slot whose name ends in _data fills the table of rows
// for the slot of the same name without the suffix.
class TestClone : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before every test and every data row, and cleanup after it even when a
    // check failed, so a project path set by one row does not reach the next.
    void init() { TestSupport::resetGlobals(); }
    void cleanup() { TestSupport::resetGlobals(); }

    // The expected names follow one rule: _copy is added unless the source already ends in it, and
    // a counter is added when that name is taken. FP with FP_copy and FP_copy_1 present becomes
    // FP_copy_2; FP_copy goes straight to FP_copy_1; FP_copy_1 does not end in _copy, so it
    // becomes FP_copy_1_copy.
    void cloneNames_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("cloned");
        QTest::newRow("plain") << "FP" << QStringList() << "FP_copy";
        QTest::newRow("copy taken") << "FP" << QStringList{"FP_copy"} << "FP_copy_1";
        QTest::newRow("two taken") << "FP" << QStringList{"FP_copy", "FP_copy_1"} << "FP_copy_2";
        QTest::newRow("source is a copy") << "FP_copy" << QStringList() << "FP_copy_1";
        QTest::newRow("source is a copy, next taken") << "FP_copy" << QStringList{"FP_copy_1"} << "FP_copy_2";
        QTest::newRow("numbered copy") << "FP_copy_1" << QStringList() << "FP_copy_1_copy";
        // Both kinds of quote, which would end a string literal if the name were pasted into SQL.
        QTest::newRow("quotes") << "a'b\"c" << QStringList() << "a'b\"c_copy";
    }
    void cloneNames()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, present);
        QFETCH(QString, cloned);
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        ProjectBuilder::Footprint f{source};
        // These header values differ from one another so that a dropped or swapped column shows in
        // the comparison.
        f.mountTypeId = 2;
        f.packageId = 42;
        f.compHeight = 1.25;
        f.unitId = 4;
        // No pins are added, so finding 7 in the copy shows that the total comes from the source
        // header and is not counted from pin rows.
        f.totalPins = 7;
        f.source = QStringLiteral("Allegro");
        // The copy is a new item: none of the source's master link is carried over.
        f.cloudId = 57;
        f.revision = 4;
        f.revNoCloud = 4;
        f.isDownloaded = 1;
        const int id = b.addFootprint(f);
        for (const QString &p : present)
            b.addFootprint(p);
        g_localDBFilePath = b.path();

        ZemraLocalDB db;
        QSignalSpy log(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        QCOMPARE(db.cloneFootprint(source, id), 9);

        const int copy = idOf(b, QStringLiteral("14_fp_master"), QStringLiteral("fp_reg_id"),
                              QStringLiteral("fp_name"), cloned);
        // The copy is inserted after the source, so its id must be higher; finding the source row
        // itself would fail here.
        QVERIFY(copy > id);
        QCOMPARE(b.count(QStringLiteral("14_fp_master"), QStringLiteral("fp_name = ?"), {cloned}), 1);
        // The user's line names the name the copy was given.
        QCOMPARE(TestSupport::spyStrings(log).last(),
                 cloned + QStringLiteral(" - Footprint Cloned Successfully."));
        QSqlQuery q =
            b.exec(QStringLiteral("SELECT zemfp_mnt_id, zemfp_pkg_id, comp_height, zem_unit_id, total_pins, "
                                  "source, fp_reg_id_cloud, revision_number, rev_no_cloud, is_downloaded "
                                  "FROM `14_fp_master` WHERE fp_reg_id = ?"),
                   {copy});
        QVERIFY(q.next());
        // The first six values come from the source. The last four are those of a new item: no
        // master id, revision 1, no master revision and not downloaded, where the source has 57,
        // 4, 4 and 1.
        const QVariantList expected{2, 42, 1.25, 4, 7, QStringLiteral("Allegro"), 0, 1, 0, 0};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(q.value(i).toString(), expected.at(i).toString());
        q.finish();
        // The source keeps the note of its master row.
        QCOMPARE(
            b.rows(QStringLiteral("SELECT fp_reg_id_cloud, revision_number, rev_no_cloud, is_downloaded FROM "
                                  "`14_fp_master` WHERE fp_reg_id = %1")
                       .arg(id)),
            QStringList{"57|4|4|1"});
    }

    // Padstacks A and B share pad P; B also holds R. Four pins sit on A, one on B.
    void deepCopyPointsAtTheCopies()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        ProjectBuilder::Pad p{QStringLiteral("P")};
        p.shapeId = 4;
        p.diameter = 0.6;
        p.width = 1.5;
        p.height = 0.75;
        const int padP = b.addPad(p);
        b.exec(QStringLiteral(
                   "UPDATE `01_pad_master` SET cornerleftright = 3, drillchar = 'A', plated = 'PLATED', "
                   "keepout_obstruct_type = 2, innerdia = 0.125 WHERE pad_id = ?"),
               {padP});
        const int padR = b.addPad(QStringLiteral("R"));
        const int a = b.addPadstack(QStringLiteral("A"));
        const int bb = b.addPadstack(QStringLiteral("B"));
        // Layers go in as 1, 4, 2 and the last one has seq_id 3; the checks read them back sorted
        // by layer, so the 3 must turn up in the middle.
        b.addPadstackLayer(a, 1, padP);
        b.addPadstackLayer(a, 4, padP);
        b.addPadstackLayer(a, 2, padP, 3);
        b.addPadstackLayer(bb, 1, padP);
        b.addPadstackLayer(bb, 10, padR);
        const int fp = b.addFootprint(QStringLiteral("F"));
        // Pins 1 to 4 sit at x 1.27, 2.54, 3.81 and 5.08, so the copies can be told apart by
        // position.
        for (int i = 1; i <= 4; ++i)
            b.addPin(fp, a, QStringLiteral("%1").arg(i), i * 1.27, -0.5, 90, 1);
        b.addPin(fp, bb, QStringLiteral("5"), 9.5, 2.25, 45, 2);
        // A value other than 1, since the copied pins are expected to have st_id 1 whatever the
        // source holds.
        b.exec(QStringLiteral("UPDATE `15_fp_detail` SET st_id = 7 WHERE pinname = '5'"));
        // The source met the master: its rows note their master rows.
        b.exec(QStringLiteral("UPDATE `14_fp_master` SET fp_reg_id_cloud = 30, revision_number = 2, "
                              "rev_no_cloud = 2"));
        b.exec(QStringLiteral("UPDATE `05_padstack_master` SET pds_reg_id_cloud = 30 + pds_reg_id, "
                              "revision_number = 1, rev_no_cloud = 1"));
        b.exec(QStringLiteral("UPDATE `01_pad_master` SET pad_id_cloud = 40 + pad_id, revision_number = 1, "
                              "rev_no_cloud = 1"));
        // Collects whole rows of every source item, so one comparison covers each column of the
        // five tables. It is a lambda because it runs twice, before and after the clone.
        const auto sourceRows = [&] {
            return b.rows(QStringLiteral("SELECT * FROM `14_fp_master` WHERE fp_reg_id = %1").arg(fp)) +
                   b.rows(QStringLiteral("SELECT * FROM `05_padstack_master` WHERE pds_reg_id IN (%1, %2)")
                              .arg(a)
                              .arg(bb)) +
                   b.rows(QStringLiteral("SELECT * FROM `01_pad_master` WHERE pad_id IN (%1, %2)")
                              .arg(padP)
                              .arg(padR)) +
                   b.rows(QStringLiteral("SELECT * FROM `06_padstack_detail` WHERE pds_reg_id IN (%1, %2) "
                                         "ORDER BY pds_reg_id, zempds_layer_id")
                              .arg(a)
                              .arg(bb)) +
                   b.rows(QStringLiteral("SELECT * FROM `15_fp_detail` WHERE fp_reg_id = %1").arg(fp));
        };
        const QStringList before = sourceRows();
        g_localDBFilePath = b.path();

        ZemraLocalDB db;
        QSignalSpy log(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        QCOMPARE(db.cloneFootprint(QStringLiteral("F"), fp), 9);
        // One line per copied padstack in the order the pins reach them, then the footprint. Pads
        // get no line. Padstack lines give the source's name, the footprint line the copy's.
        QCOMPARE(TestSupport::spyStrings(log),
                 (QStringList{"A - Cloned Successfully.", "B - Cloned Successfully.",
                              "F_copy - Footprint Cloned Successfully."}));

        const int copy = idOf(b, "14_fp_master", "fp_reg_id", "fp_name", "F_copy");
        // Padstacks and pads get a bare counter, as in A_1, where the footprint gets _copy.
        const int a1 = idOf(b, "05_padstack_master", "pds_reg_id", "pds_name", "A_1");
        const int b1 = idOf(b, "05_padstack_master", "pds_reg_id", "pds_name", "B_1");
        QVERIFY(a1 > 0 && b1 > 0);
        // A and B with one copy each: A is copied once although four pins use it.
        QCOMPARE(b.count("05_padstack_master"), 4);
        // The shared pad is copied once per padstack; a pad on three layers once for its padstack.
        const int p1 = idOf(b, "01_pad_master", "pad_id", "pad_name", "P_1");
        // A is copied first and takes P_1, which leaves P_2 for B's copy of the same pad.
        const int p2 = idOf(b, "01_pad_master", "pad_id", "pad_name", "P_2");
        const int r1 = idOf(b, "01_pad_master", "pad_id", "pad_name", "R_1");
        QVERIFY(p1 > 0 && p2 > 0 && r1 > 0);
        QCOMPARE(b.count("01_pad_master"), 5);
        QSqlQuery layers = b.exec(QStringLiteral("SELECT pds_reg_id, zempds_layer_id, seq_id, pad_id FROM "
                                                 "`06_padstack_detail` WHERE pds_reg_id IN (?, ?) "
                                                 "ORDER BY pds_reg_id, zempds_layer_id"),
                                  {a1, b1});
        QList<QVariantList> rows;
        while (layers.next())
            rows << QVariantList{layers.value(0).toInt(), layers.value(1).toInt(), layers.value(2).toInt(),
                                 layers.value(3).toInt()};
        QCOMPARE(rows, (QList<QVariantList>{
                           {a1, 1, 0, p1}, {a1, 2, 3, p1}, {a1, 4, 0, p1}, {b1, 1, 0, p2}, {b1, 10, 0, r1}}));
        // Every pad value comes over, cornerleftright as a whole number.
        const QString cols = QStringLiteral(
            "zem_unit_id, zempad_mnttype_id, zempad_shape_id, diameter, width, height, cornerradiuschamfer, "
            "corner_radius_percentage, cornerleftright, sidecount, thickness, spokecount, spokewidth, "
            "spokeangle, "
            "offsetx, offsety, drillchar, drillcharsize, tolerancep, tolerancen, plated, pasteexpansion, "
            "maskexpansion, innerdia, keepout_obstruct_type");
        QSqlQuery src =
            b.exec(QStringLiteral("SELECT %1 FROM `01_pad_master` WHERE pad_id = ?").arg(cols), {padP});
        QSqlQuery dst =
            b.exec(QStringLiteral("SELECT %1 FROM `01_pad_master` WHERE pad_id = ?").arg(cols), {p2});
        QVERIFY(src.next() && dst.next());
        // 25 is the number of columns in cols; the two have to change together.
        for (int i = 0; i < 25; ++i)
            QCOMPARE(dst.value(i), src.value(i));
        // The value comparison alone would accept 3.0 for 3, so the type is checked as well: Qt's
        // SQLite driver returns a stored integer as LongLong and a stored real as Double. Index 8
        // is cornerleftright.
        QCOMPARE(dst.value(8).type(), QVariant::LongLong);

        QSqlQuery pins =
            b.exec(QStringLiteral("SELECT pds_reg_id, st_id, point_x, point_y, pinname, orientation, "
                                  "zemfp_mntside_id FROM `15_fp_detail` WHERE fp_reg_id = ? ORDER BY "
                                  "pinname"),
                   {copy});
        // The rows are sorted by pinname and the names are single digits, so n equals the pin's
        // number and n * 1.27 is its expected x for pins 1 to 4.
        int n = 0;
        while (pins.next()) {
            ++n;
            const bool last = pins.value(4).toString() == QLatin1String("5");
            QCOMPARE(pins.value(0).toInt(), last ? b1 : a1);
            QCOMPARE(pins.value(1).toInt(), 1);
            QCOMPARE(pins.value(2).toDouble(), last ? 9.5 : n * 1.27);
            QCOMPARE(pins.value(3).toDouble(), last ? 2.25 : -0.5);
            QCOMPARE(pins.value(5).toDouble(), last ? 45.0 : 90.0);
            QCOMPARE(pins.value(6).toInt(), last ? 2 : 1);
        }
        QCOMPARE(n, 5);
        // Open reads of the checking connection would hold the file's read lock.
        for (QSqlQuery *q : {&layers, &src, &dst, &pins})
            q->finish();

        // No row that was there changes: the source keeps its master notes. The copies are new
        // items and carry none.
        QCOMPARE(sourceRows(), before);
        // COALESCE turns NULL into 0, so the check accepts either as having no master row.
        QCOMPARE(b.count("14_fp_master",
                         "fp_reg_id = ? AND COALESCE(fp_reg_id_cloud, 0) = 0 AND "
                         "rev_no_cloud = 0 AND is_downloaded = 0",
                         {copy}),
                 1);
        QCOMPARE(b.count("05_padstack_master",
                         "pds_reg_id IN (?, ?) AND COALESCE(pds_reg_id_cloud, 0) = 0 "
                         "AND rev_no_cloud = 0",
                         {a1, b1}),
                 2);
        QCOMPARE(b.count("01_pad_master",
                         "pad_id IN (?, ?, ?) AND COALESCE(pad_id_cloud, 0) = 0 AND "
                         "rev_no_cloud = 0",
                         {p1, p2, r1}),
                 3);

        // A second clone copies everything anew under the next free names.
        QCOMPARE(db.cloneFootprint(QStringLiteral("F"), fp), 9);
        QCOMPARE(b.count("14_fp_master", "fp_name = 'F_copy_1'"), 1);
        // A_1, P_1 and P_2 are taken by the first clone, so this one has to move on to A_2, P_3
        // and P_4.
        QCOMPARE(b.count("05_padstack_master", "pds_name = 'A_2'"), 1);
        QCOMPARE(b.count("01_pad_master", "pad_name IN ('P_3', 'P_4')"), 2);
        // Five pins for the source and five for each of the two copies.
        QCOMPARE(b.count("15_fp_detail"), 15);
    }

    void emptyAndLargeFootprints()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        const int empty = b.addFootprint(QStringLiteral("EMPTY"));
        const int pad = b.addPad(QStringLiteral("P"));
        const int round = b.addPadstack(QStringLiteral("ROUND"));
        const int square = b.addPadstack(QStringLiteral("SQUARE"));
        b.addPadstackLayer(round, 1, pad);
        b.addPadstackLayer(square, 1, pad);
        const int big = b.addFootprint(QStringLiteral("BGA2000"));
        // One transaction for the 2000 inserts; outside it SQLite would commit each pin on its
        // own, which is slow.
        b.begin();
        // Pin P0 alone sits on SQUARE and the other 1999 on ROUND. The pins form 50 columns by 40
        // rows; P1999 lands at 49, 39.
        for (int i = 0; i < 2000; ++i)
            b.addPin(big, i == 0 ? square : round, QStringLiteral("P%1").arg(i), i % 50, i / 50);
        b.commit();
        g_localDBFilePath = b.path();

        ZemraLocalDB db;
        QCOMPARE(db.cloneFootprint(QStringLiteral("EMPTY"), empty), 9);
        QCOMPARE(b.count("14_fp_master", "fp_name = 'EMPTY_copy'"), 1);
        QCOMPARE(b.count("05_padstack_master"), 2);

        QCOMPARE(db.cloneFootprint(QStringLiteral("BGA2000"), big), 9);
        const int copy = idOf(b, "14_fp_master", "fp_reg_id", "fp_name", "BGA2000_copy");
        QCOMPARE(b.count("15_fp_detail", "fp_reg_id = ?", {copy}), 2000);
        // The pins of ROUND must share one copy; a copy per pin would leave ROUND_1 with a single
        // pin.
        QCOMPARE(b.count("15_fp_detail", "fp_reg_id = ? AND pds_reg_id = ?",
                         {copy, idOf(b, "05_padstack_master", "pds_reg_id", "pds_name", "ROUND_1")}),
                 1999);
        // P and one copy of it for each of the two padstacks.
        QCOMPARE(b.count("01_pad_master"), 3);
    }

    void refusedClones_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("project"); // "ok", "missing", "none", "not sqlite"
        QTest::addColumn<int>("result");
        // Ids below 1 are turned away with -9; 999 is well formed but not in the table and gives
        // 0; -1 is for a project that cannot be read.
        QTest::newRow("id 0") << 0 << "ok" << -9;
        QTest::newRow("negative id") << -3 << "ok" << -9;
        QTest::newRow("no such footprint") << 999 << "ok" << 0;
        QTest::newRow("project file missing") << 1 << "missing" << -1;
        QTest::newRow("no project open") << 1 << "none" << -1;
        QTest::newRow("project not SQLite") << 1 << "not sqlite" << -1;
    }
    void refusedClones()
    {
        QFETCH(int, id);
        QFETCH(QString, project);
        QFETCH(int, result);
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        const int pad = b.addPad(QStringLiteral("P"));
        const int ps = b.addPadstack(QStringLiteral("PS"));
        b.addPadstackLayer(ps, 1, pad);
        const int fp = b.addFootprint(QStringLiteral("F"));
        b.addPin(fp, ps, QStringLiteral("1"));
        const QList<int> before = rowCounts(b);
        if (project == QLatin1String("ok")) {
            g_localDBFilePath = b.path();
        } else if (project == QLatin1String("missing")) {
            g_localDBFilePath = app.filePath(QStringLiteral("gone.zem"));
        } else if (project == QLatin1String("not sqlite")) {
            g_localDBFilePath = app.filePath(QStringLiteral("text.zem"));
            // The file object goes at the end of this block, which closes it and flushes the bytes
            // before the clone opens the file.
            QFile f(g_localDBFilePath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A block of x bytes has no SQLite header, so the failure comes when the file is read,
            // not because it is absent.
            f.write(QByteArray(4096, 'x'));
        }

        LogCapture capture;
        ZemraLocalDB db;
        QCOMPARE(db.cloneFootprint(QStringLiteral("F"), id), result);
        QCOMPARE(rowCounts(b), before);
        if (result == -1)
            QVERIFY(capture.contains(QStringLiteral("Failed to connect for cloneFootprint!.")));
        // SQLite by default creates a file that is not there when it opens it for writing; a
        // failed clone must leave none behind.
        QVERIFY(!QFile::exists(app.filePath(QStringLiteral("gone.zem"))));
    }

    // A clone that the project file refuses part-way is taken back whole: the file is byte for
    // byte as it was, and the failure is reported as before (no success line, result 0).
    void failedCloneLeavesTheProjectAsItWas_data()
    {
        // The rows stop the clone at four different stages: the patterns hit F_copy, BAD_1,
        // BADPAD_1 and pin 3, so the taking back is tried with different amounts of work already
        // done.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("footprint header") << "14_fp_master"
                                          << "fp_name"
                                          << "%copy";
        QTest::newRow("second padstack header") << "05_padstack_master"
                                                << "pds_name"
                                                << "BAD_%";
        QTest::newRow("pad of the second padstack") << "01_pad_master"
                                                    << "pad_name"
                                                    << "BADPAD_%";
        QTest::newRow("last pin") << "15_fp_detail"
                                  << "pinname"
                                  << "3";
    }
    void failedCloneLeavesTheProjectAsItWas()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, pattern);
        TempAppDir app;
        const QString path = app.filePath(QStringLiteral("p.zem"));
        int fp = 0;
        {
            // The builder lives in this block only, so it is destroyed before the file's bytes are
            // read.
            ProjectBuilder b(path);
            const int good = b.addPad(QStringLiteral("GOODPAD"));
            const int badPad = b.addPad(QStringLiteral("BADPAD"));
            ProjectBuilder::Padstack stale{QStringLiteral("BAD")};
            stale.cloudId = 77;
            const int ok = b.addPadstack(QStringLiteral("OK"));
            const int bad = b.addPadstack(stale);
            b.addPadstackLayer(ok, 1, good);
            b.addPadstackLayer(bad, 1, good);
            b.addPadstackLayer(bad, 4, badPad);
            fp = b.addFootprint(QStringLiteral("F"));
            // Pins 1 and 2 use OK and pin 3 uses BAD, so padstack OK has been copied by the time
            // anything of BAD is refused.
            b.addPin(fp, ok, QStringLiteral("1"));
            b.addPin(fp, ok, QStringLiteral("2"));
            b.addPin(fp, bad, QStringLiteral("3"));
            refuseInserts(b, table, column, pattern);
        }
        const auto bytes = [&path] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray before = bytes();
        // The lambda gives an empty array for a file it cannot open; without this check two failed
        // reads would pass as equal contents.
        QVERIFY(!before.isEmpty());
        g_localDBFilePath = path;

        ZemraLocalDB db;
        QSignalSpy log(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        QCOMPARE(db.cloneFootprint(QStringLiteral("F"), fp), 0);
        // The connection is closed first so that the bytes compared are the file's final state and
        // nothing is still pending in it.
        DefaultConnection::close();
        QVERIFY(bytes() == before);
        // A journal left beside the file would mean a transaction that was not finished, which
        // SQLite rolls back when the file is next read.
        QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
        // This includes the line for OK: its copy was made and then taken back, so reporting it
        // would be false.
        for (const QString &line : TestSupport::spyStrings(log))
            QVERIFY2(!line.contains(QLatin1String("Cloned Successfully")), qPrintable(line));

        // The project still clones once the file takes the rows.
        {
            ProjectBuilder b = ProjectBuilder::open(path);
            b.exec(QStringLiteral("DROP TRIGGER `refuse_%1`").arg(table));
        }
        // The same object is used again, so nothing it kept from the failed run may disturb this
        // one.
        QCOMPARE(db.cloneFootprint(QStringLiteral("F"), fp), 9);
        ProjectBuilder b = ProjectBuilder::open(path);
        QCOMPARE(b.count("15_fp_detail", "fp_reg_id <> ?", {fp}), 3);
        QCOMPARE(b.count("05_padstack_master"), 4);
    }

    void headerInserts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        // The header inserts keep the name they are given when it is free and otherwise add the
        // first free counter: P with P, P_1 and P_2 present is stored as P_3.
        QTest::newRow("padstack taken") << "padstack" << QStringList{"PS"} << "PS"
                                        << "PS_1";
        QTest::newRow("pad and two more taken") << "pad" << QStringList{"P", "P_1", "P_2"} << "P"
                                                << "P_3";
        // The pad's own number stays: a counter is added to the whole name.
        QTest::newRow("digits after underscore") << "pad" << QStringList{"PAD_09"} << "PAD_09"
                                                 << "PAD_09_1";
        // cloneFpMaster is given the finished name and adds no _copy itself.
        QTest::newRow("footprint free") << "footprint" << QStringList{"FP"} << "FP_copy"
                                        << "FP_copy";
    }
    void headerInserts()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, present);
        QFETCH(QString, name);
        QFETCH(QString, stored);
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        QString table, key, column;
        if (kind == QLatin1String("pad")) {
            table = "01_pad_master", key = "pad_id", column = "pad_name";
            for (const QString &p : present)
                b.addPad(p);
        } else if (kind == QLatin1String("padstack")) {
            table = "05_padstack_master", key = "pds_reg_id", column = "pds_name";
            for (const QString &p : present)
                b.addPadstack(p);
        } else {
            table = "14_fp_master", key = "fp_reg_id", column = "fp_name";
            for (const QString &p : present)
                b.addFootprint(p);
        }
        g_localDBFilePath = b.path();

        ZemraLocalDB db;
        int id = 0;
        if (kind == QLatin1String("pad"))
            id = db.clonePadMaster(name, 3, 1, 16, 1.5, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, "-1", -1, -1, -1,
                                   "-1", 0, 0, 0, 0);
        else if (kind == QLatin1String("padstack"))
            id = db.clonePadstackMaster(name, 2);
        else
            id = db.cloneFpMaster(name, 1, 0, 1.0, 3, 0, "src");
        QVERIFY(id > 0);
        // The returned id must belong to the row with the stored name, not to the row that already
        // held the wanted name.
        QCOMPARE(idOf(b, table, key, column, stored), id);
        QCOMPARE(b.count(table, column + QStringLiteral(" = ?"), {stored}), 1);
    }

    // The lookups cannot run while the project file is unreachable: nothing is inserted anywhere.
    void unreachableProjectInsertsNothing()
    {
        TempAppDir app;
        ProjectBuilder other(app.filePath(QStringLiteral("other.zem")));
        g_localDBFilePath = app.filePath(QStringLiteral("gone.zem"));
        // The default connection is left on another project file, where a count would "succeed".
        QVERIFY(DefaultConnection::openSqlite(other.path()));

        ZemraLocalDB db;
        QCOMPARE(db.clonePadstackMaster(QStringLiteral("PS"), 1), 0);
        QCOMPARE(db.cloneFpMaster(QStringLiteral("F"), 1, 0, 1.0, 3, 0, "src"), 0);
        db.clone_Padstack_Detail(1, 1, 0, 1);
        QCOMPARE(rowCounts(other), (QList<int>{0, 0, 0, 0, 0}));
        QVERIFY(!QFile::exists(g_localDBFilePath));
    }

    // A name count that fails on the open project says nothing about the name: the header insert
    // stops with 0 before it tries to write, for the clone and for the import alike.
    void failedLookupIsNeverFree_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("call");
        QTest::newRow("clone footprint") << "14_fp_master"
                                         << "cloneFpMaster";
        QTest::newRow("clone padstack") << "05_padstack_master"
                                        << "clonePadstackMaster";
        QTest::newRow("clone pad") << "01_pad_master"
                                   << "clonePadMaster";
        QTest::newRow("import pad, nobody logged in") << "01_pad_master"
                                                      << "add_Zem_PadMaster";
        QTest::newRow("import footprint, nobody logged in") << "14_fp_master"
                                                            << "add_Zem_FpMaster";
    }
    void failedLookupIsNeverFree()
    {
        QFETCH(QString, table);
        QFETCH(QString, call);
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        // N exists in all three tables, so a lookup error read as a count of 0 would let a taken
        // name through.
        b.addFootprint(QStringLiteral("N"));
        b.addPadstack(QStringLiteral("N"));
        b.addPad(QStringLiteral("N"));
        const QList<int> before = rowCounts(b);
        g_localDBFilePath = b.path();
        // On the program's own connection, a view of that name in front of the table makes every
        // read of it fail (and every write to it, so the test can tell by the log alone).
        QVERIFY(DefaultConnection::openSqlite(b.path()));
        {
            // SQLite looks up an unqualified name among temp objects first, so this connection
            // reads the view in place of the table; main. keeps the view from naming itself. abs
            // of the smallest 64-bit integer is an overflow error that occurs when the query runs.
            // The subtraction is needed because the literal 9223372036854775808 would be read as a
            // real. The view belongs to this connection, so the builder still counts the real
            // table.
            QSqlQuery q(DefaultConnection::handle());
            QVERIFY2(q.exec(QStringLiteral("CREATE TEMP VIEW `%1` AS SELECT * FROM main.`%1` WHERE "
                                           "abs(-9223372036854775807 - 1) > 0")
                                .arg(table)),
                     qPrintable(q.lastError().text()));
        }

        LogCapture capture;
        ZemraLocalDB db;
        int id = -100;
        if (call == QLatin1String("cloneFpMaster"))
            id = db.cloneFpMaster(QStringLiteral("N"), 1, 0, 1.0, 3, 0, "src");
        else if (call == QLatin1String("clonePadstackMaster"))
            id = db.clonePadstackMaster(QStringLiteral("N"), 1);
        else if (call == QLatin1String("clonePadMaster"))
            id = db.clonePadMaster(QStringLiteral("N"), 3, 1, 16, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "-1",
                                   -1, -1, -1, "-1", 0, 0, 0, 0);
        else if (call == QLatin1String("add_Zem_PadMaster"))
            id = db.add_Zem_PadMaster(QStringLiteral("N"), 3, 1, 16, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      "-1", -1, -1, -1, "-1", 0, 0, 0, 0, 0, 1, 0, 0);
        else
            id = db.add_Zem_FpMaster(QStringLiteral("N"), 1, 0, 1.0, 3, 0, "s", 0, 1, 0, 0);
        DefaultConnection::close();
        QCOMPARE(id, 0);
        QVERIFY(capture.contains(QStringLiteral("query not exec(): ")));
        QVERIFY(capture.contains(QStringLiteral("the name lookup failed")));
        // SQLite's error for writing to a view contains this text, so its absence shows that no
        // insert was tried after the failed lookup.
        QVERIFY2(!capture.contains(QStringLiteral("it is a view")), qPrintable(capture.lines().join('\n')));
        QCOMPARE(rowCounts(b), before);
    }

    // The download's header slots answer a new id or a code: a count that could not be taken
    // must end them with -1, never let the row in as if the name were free.
    void failedLookupEndsTheDownloadHeader_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("footprint") << "14_fp_master";
        QTest::newRow("padstack") << "05_padstack_master";
        QTest::newRow("pad") << "01_pad_master";
    }
    void failedLookupEndsTheDownloadHeader()
    {
        QFETCH(QString, table);
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        b.addFootprint(QStringLiteral("N"));
        b.addPadstack(QStringLiteral("N"));
        b.addPad(QStringLiteral("N"));
        const QList<int> before = rowCounts(b);
        g_localDBFilePath = b.path();
        QVERIFY(DefaultConnection::openSqlite(b.path()));
        {
            QSqlQuery q(DefaultConnection::handle());
            QVERIFY2(q.exec(QStringLiteral("CREATE TEMP VIEW `%1` AS SELECT * FROM main.`%1` WHERE "
                                           "abs(-9223372036854775807 - 1) > 0")
                                .arg(table)),
                     qPrintable(q.lastError().text()));
        }

        LogCapture capture;
        ZemraLocalDB db;
        db.setDownloadDetail(false, true);
        int id = -100;
        if (table == QLatin1String("14_fp_master"))
            id = db.addFpMaster(QStringLiteral("N"), 1, 0, 1.0, 3, 0, "s", 2);
        else if (table == QLatin1String("05_padstack_master"))
            id = db.addPadstackMaster(QStringLiteral("N"), 1, 2);
        else
            id = db.addPadMaster(QStringLiteral("N"), 3, 1, 16, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "-1",
                                 -1, -1, -1, "-1", 0, 0, 0, 0, 2);
        db.setDownloadDetail(false, false);
        DefaultConnection::close();
        // These methods answer -1 where the clone and import headers answer 0 for the same
        // failure, so callers cannot treat the codes alike.
        QCOMPARE(id, -1);
        QVERIFY(capture.contains(QStringLiteral("query not exec(): ")));
        QCOMPARE(rowCounts(b), before);
    }

    // Called by itself, the pin walk needs a copy this object made of the footprint: never id 0.
    void pinWalkNeedsACopy()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        const int pad = b.addPad(QStringLiteral("P"));
        const int ps = b.addPadstack(QStringLiteral("PS"));
        b.addPadstackLayer(ps, 1, pad);
        const int fp = b.addFootprint(QStringLiteral("F"));
        b.addPin(fp, ps, QStringLiteral("1"));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        const QList<int> before = rowCounts(b);
        // No clone has run on this object yet, so there is no copy to give the pins to.
        QCOMPARE(db.clone_Fp_Detail(fp), 0);
        QCOMPARE(rowCounts(b), before);

        QCOMPARE(db.cloneFootprint(QStringLiteral("F"), fp), 9);
        // The object still holds the id of F_copy, so a second walk adds pin 1 to it again and
        // copies the padstack anew as PS_2. The walk answers 1 for success, not 9.
        QCOMPARE(db.clone_Fp_Detail(fp), 1);
        const int copy = idOf(b, "14_fp_master", "fp_reg_id", "fp_name", "F_copy");
        QCOMPARE(b.count("15_fp_detail", "fp_reg_id = ?", {copy}), 2);
        QCOMPARE(b.count("05_padstack_master", "pds_name = 'PS_2'"), 1);
    }

    void detailInserts()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        // Footprint 5 and padstack 6 do not exist; the insert takes the ids as given and writes
        // the row.
        db.clone_Fp_Detail(5, 6, 3, 1.5, -2.5, QStringLiteral("A'1"), 180, 2);
        QCOMPARE(b.count("15_fp_detail", "fp_reg_id = 5 AND pds_reg_id = 6 AND st_id = 3 AND pinname = ?",
                         {"A'1"}),
                 1);
        db.clone_Padstack_Detail(6, 2, 7, 9);
        QCOMPARE(b.count("06_padstack_detail",
                         "pds_reg_id = 6 AND zempds_layer_id = 2 AND seq_id = 7 AND pad_id = 9"),
                 1);
        // Rows that would point at no padstack or no pad are not written.
        LogCapture capture;
        // A padstack id of 0 and a pad id of -1 are refused and logged, leaving the counts at 1.
        db.clone_Fp_Detail(5, 0, 1, 0, 0, QStringLiteral("2"), 0, 1);
        db.clone_Padstack_Detail(6, 1, 0, -1);
        QCOMPARE(b.count("15_fp_detail"), 1);
        QCOMPARE(b.count("06_padstack_detail"), 1);
        QVERIFY(capture.contains(QStringLiteral("clone_Fp_Detail query not executed: ")));
        QVERIFY(capture.contains(QStringLiteral("clone_Padstack_Detail query not executed: ")));
    }
};

// Runs on a QCoreApplication, so the tests need no display. The moc file is included below because
// the Q_OBJECT class is declared in a source file, not a header.
QTEST_GUILESS_MAIN(TestClone)
#include "tst_clone.moc"
