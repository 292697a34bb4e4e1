/*
 * Checks on real project files which rows ZemraLocalDB removes when a footprint or padstack is
 * deleted, which it must leave and what it returns. DeleteProject writes a small project with
 * shared and unshared padstacks and pads. A test then points g_localDBFilePath at that file, calls
 * a delete and compares state(), the rest as one line of text, with the expected one. The path
 * must be set before the delete, because the tests hand ZemraLocalDB no path in any other way.
 * Further tests cover the single-table deletes, the log texts and a file SQLite will not write.
 */
#include "localdb/zemralocaldb.h"
#include "projectbuilder.h"
#include "readonlyfile.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QtTest>

using TestSupport::LogCapture;
using TestSupport::TempAppDir;

// Fixture: footprint F has pins on padstacks A, D and B; G has a pin on B; E has no pins.
// A holds pads P and Q, D holds P and R, B holds S, and K (on no footprint) holds Q.
struct DeleteProject
{
    explicit DeleteProject(const QString &path) : b(path)
    {
        // The order of the names in these loops decides the ids: in a new file F, G and E become
        // footprints 1, 2 and 3, and the expected texts in cascades_data() rely on such numbers.
        for (const char *pad : {"P", "Q", "R", "S"})
            ids[QLatin1String(pad)] = b.addPad(QLatin1String(pad));
        for (const char *pds : {"A", "D", "B", "K"})
            ids[QLatin1String(pds)] = b.addPadstack(QLatin1String(pds));
        for (const char *fp : {"F", "G", "E"})
            ids[QLatin1String(fp)] = b.addFootprint(QLatin1String(fp));
        // P is held by A and D, Q by A and K. Deleting F can thus free P, whose two holders go
        // together, but not Q, which K still holds.
        b.addPadstackLayer(ids["A"], 1, ids["P"]);
        b.addPadstackLayer(ids["A"], 3, ids["Q"]);
        b.addPadstackLayer(ids["D"], 1, ids["P"]);
        b.addPadstackLayer(ids["D"], 3, ids["R"]);
        b.addPadstackLayer(ids["B"], 1, ids["S"]);
        b.addPadstackLayer(ids["K"], 1, ids["Q"]);
        b.addPin(ids["F"], ids["A"], QStringLiteral("1"));
        b.addPin(ids["F"], ids["D"], QStringLiteral("2"));
        b.addPin(ids["F"], ids["B"], QStringLiteral("3"));
        b.addPin(ids["G"], ids["B"], QStringLiteral("1"));
    }

    // What is left: "footprints | padstacks | pads | pins per footprint | layer rows per padstack".
    QString state()
    {
        // An empty table leaves nothing between its bars, and GROUP BY gives no row for an id
        // without entries: E has no pins, so the untouched project reads 1:3,2:1 and not 3:0 as
        // well.
        auto names = [this](const QString &sql) { return b.rows(sql).join(QLatin1Char(',')); };
        return QStringList{
            names(QStringLiteral("SELECT fp_name FROM `14_fp_master` ORDER BY 1")),
            names(QStringLiteral("SELECT pds_name FROM `05_padstack_master` ORDER BY 1")),
            names(QStringLiteral("SELECT pad_name FROM `01_pad_master` ORDER BY 1")),
            names(QStringLiteral(
                "SELECT fp_reg_id || ':' || COUNT(*) FROM `15_fp_detail` GROUP BY fp_reg_id ORDER BY 1")),
            names(QStringLiteral(
                "SELECT pds_reg_id || ':' || COUNT(*) FROM `06_padstack_detail` GROUP BY pds_reg_id "
                "ORDER BY 1"))}
            .join(QStringLiteral(" | "));
    }

    ProjectBuilder b;
    // One map serves pads, padstacks and footprints, so a name may stand for one item only.
    // value() gives 0 for an unknown name; operator[] would also store that 0.
    QMap<QString, int> ids;
};

class TestCascadeDeletes : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestSupport::resetGlobals(); }
    // A failed QCOMPARE leaves the test function at once, but cleanup() still runs, so the reset
    // does not depend on a test reaching its end.
    void cleanup() { TestSupport::resetGlobals(); }

    void cascades_data()
    {
        QTest::addColumn<QString>("kind");  // "fp" or "pds"
        QTest::addColumn<QString>("item");  // fixture name, or an id after '#'
        QTest::addColumn<QString>("setup"); // extra SQL run first, or empty
        // -2 is a finished footprint cascade and 2 a finished padstack cascade, also when the id
        // matches no row; -1 is a failed cascade of either kind.
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("left");
        // Ids: pads P1 Q2 R3 S4, padstacks A1 D2 B3 K4, footprints F1 G2 E3.
        QTest::newRow("footprint with own and shared padstacks")
            << "fp"
            << "F" << QString() << -2 << "E,G | B,K | Q,S | 2:1 | 3:1,4:1";
        // F also has a pin on B, so B and its pad S stay and only G with its one pin goes.
        QTest::newRow("footprint whose padstack another uses")
            << "fp"
            << "G" << QString() << -2 << "E,F | A,B,D,K | P,Q,R,S | 1:3 | 1:2,2:2,3:1,4:1";
        QTest::newRow("footprint without pins")
            << "fp"
            << "E" << QString() << -2 << "F,G | A,B,D,K | P,Q,R,S | 1:3,2:1 | 1:2,2:2,3:1,4:1";
        QTest::newRow("unknown footprint id")
            << "fp"
            << "#99" << QString() << -2 << "E,F,G | A,B,D,K | P,Q,R,S | 1:3,2:1 | 1:2,2:2,3:1,4:1";
        QTest::newRow("footprint id 0")
            << "fp"
            << "#0" << QString() << -2 << "E,F,G | A,B,D,K | P,Q,R,S | 1:3,2:1 | 1:2,2:2,3:1,4:1";
        // The added pin belongs to G, whose count rises to 2. No padstack goes then, not even A
        // and D, which is also what SQL's NOT IN gives against a list that holds a NULL.
        QTest::newRow("NULL padstack in another footprint's pin")
            << "fp"
            << "F" << QStringLiteral("INSERT INTO `15_fp_detail`(fp_reg_id, pds_reg_id) VALUES(2, NULL)")
            << -2 << "E,G | A,B,D,K | P,Q,R,S | 2:2 | 1:2,2:2,3:1,4:1";
        // Being in use does not spare a padstack deleted directly: B goes with its pad S, while
        // the pins of F and G on it stay, so the pin counts remain 1:3,2:1.
        QTest::newRow("padstack still used by a footprint")
            << "pds"
            << "B" << QString() << 2 << "E,F,G | A,D,K | P,Q,R | 1:3,2:1 | 1:2,2:2,4:1";
        // D still holds P and K still holds Q, so only A and its two layer rows go.
        QTest::newRow("padstack sharing its pads")
            << "pds"
            << "A" << QString() << 2 << "E,F,G | B,D,K | P,Q,R,S | 1:3,2:1 | 2:2,3:1,4:1";
        QTest::newRow("unknown padstack id")
            << "pds"
            << "#-5" << QString() << 2 << "E,F,G | A,B,D,K | P,Q,R,S | 1:3,2:1 | 1:2,2:2,3:1,4:1";
        // A delete refused part-way takes back what the cascade had removed before.
        QTest::newRow("footprint cascade refused part-way")
            << "fp"
            << "F"
            << QStringLiteral(
                   "CREATE TRIGGER refuse BEFORE DELETE ON `01_pad_master` WHEN old.pad_name = 'R' "
                   "BEGIN SELECT RAISE(ABORT, 'kept'); END")
            << -1 << "E,F,G | A,B,D,K | P,Q,R,S | 1:3,2:1 | 1:2,2:2,3:1,4:1";
        // The trigger refuses the padstack row itself, after B's layer row was deleted; 3:1 in the
        // expected text shows that row back in place.
        QTest::newRow("padstack cascade refused part-way")
            << "pds"
            << "B"
            << QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON `05_padstack_master` "
                              "BEGIN SELECT RAISE(ABORT, 'kept'); END")
            << -1 << "E,F,G | A,B,D,K | P,Q,R,S | 1:3,2:1 | 1:2,2:2,3:1,4:1";
    }
    void cascades()
    {
        QFETCH(QString, kind);
        QFETCH(QString, item);
        QFETCH(QString, setup);
        QFETCH(int, result);
        QFETCH(QString, left);
        TempAppDir app;
        DeleteProject p(app.filePath(QStringLiteral("p.zem")));
        // K is the last padstack added, so 4 confirms the numbering the expected texts are written
        // for.
        QCOMPARE(p.ids.value(QStringLiteral("K")), 4);
        if (!setup.isEmpty())
            p.b.exec(setup);
        g_localDBFilePath = p.b.path();
        // "#-5" becomes -5 and "#99" becomes 99, ids the fixture does not have, while "F" is
        // looked up and gives 1.
        const int id = item.startsWith(QLatin1Char('#')) ? item.mid(1).toInt() : p.ids.value(item);
        ZemraLocalDB db;
        LogCapture log;
        QCOMPARE(kind == QLatin1String("fp") ? db.delete_FpAndUnderData(id) : db.delete_PdsAndUnderData(id),
                 result);
        QCOMPARE(p.state(), left);
        // A refused cascade had deleted rows before the refusal, and took them back.
        if (result == -1)
            QVERIFY(log.contains(QStringLiteral("deleted 06_padstack_detail id is: ")));
    }

    void singleDeletes()
    {
        TempAppDir app;
        DeleteProject p(app.filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = p.b.path();
        ZemraLocalDB db;
        LogCapture log;
        // There is no pad 77, yet the call returns 77 and logs success: the return value does not
        // tell whether a row was removed.
        QCOMPARE(db.delete_PadMaster(77), 77);
        QVERIFY(log.contains(QStringLiteral("PadMaster deleted successfully!...")));
        QCOMPARE(db.delete_FpDetail(p.ids["F"]), p.ids["F"]);
        QCOMPARE(p.b.count(QStringLiteral("15_fp_detail")), 1);
        QCOMPARE(db.delete_PadstackDetail(p.ids["A"]), p.ids["A"]);
        QCOMPARE(db.delete_PadstackMaster(p.ids["A"]), p.ids["A"]);
        QCOMPARE(db.delete_FpMaster(p.ids["E"]), p.ids["E"]);
        // Nothing cascades here: F stays without pins, and P and Q stay although A is gone.
        QCOMPARE(p.state(), QStringLiteral("F,G | B,D,K | P,Q,R,S | 2:1 | 2:2,3:1,4:1"));
    }

    void logsTheSteps()
    {
        TempAppDir app;
        DeleteProject p(app.filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = p.b.path();
        ZemraLocalDB db;
        LogCapture log;
        QCOMPARE(db.delete_FpAndUnderData(p.ids["E"]), -2);
        QVERIFY(log.contains(QStringLiteral("deleted 15_fp_detail's and 14_fp_master data's")));
        // Drops the messages about E, so the checks below can match only what deleting F logs.
        log.clear();
        QCOMPARE(db.delete_FpAndUnderData(p.ids["F"]), -2);
        // F has pins on three padstacks, but G uses B too, which leaves A and D.
        QVERIFY(log.contains(QStringLiteral("pdsRegIdList.size(): 2")));
        QVERIFY(log.contains(QStringLiteral("deleted 14_fp_master id is: 1")));
        QVERIFY(
            log.contains(QStringLiteral("deleted 06_padstack_detail's, 05_padstack_master and 01_pad_master "
                                        "data's")));
    }

    void readOnlyFileDeletesNothing()
    {
        TempAppDir app;
        const QString path = app.filePath(QStringLiteral("p.zem"));
        QMap<QString, int> ids;
        {
            // The block ends the builder before the header is changed, since the fixture could not
            // be written to a marked file. The ids are copied out because they go with p.
            DeleteProject p(path);
            ids = p.ids;
        }
        QVERIFY(LocalDbTest::makeReadOnly(path));
        g_localDBFilePath = path;
        ZemraLocalDB db;
        LogCapture log;
        QCOMPARE(db.delete_FpAndUnderData(ids["F"]), -1);
        QCOMPARE(db.delete_PdsAndUnderData(ids["B"]), -1);
        QCOMPARE(db.delete_PadMaster(ids["P"]), -1);
        QVERIFY(log.contains(QStringLiteral("delete_FpDetail query Error: ")));
        QVERIFY(!log.contains(QStringLiteral("deleted successfully")));
        ProjectBuilder reader = ProjectBuilder::open(path);
        // Three footprints, four pins and four pads are what the fixture wrote, so the failed
        // calls took none of them.
        QCOMPARE(reader.count(QStringLiteral("14_fp_master")), 3);
        QCOMPARE(reader.count(QStringLiteral("15_fp_detail")), 4);
        QCOMPARE(reader.count(QStringLiteral("01_pad_master")), 4);

        // Without a project path the deletes return -1 as well, although the same db object was
        // given a file just before.
        g_localDBFilePath.clear();
        QCOMPARE(db.delete_FpAndUnderData(ids["F"]), -1);
        QCOMPARE(db.delete_FpMaster(ids["F"]), -1);
    }
};

QTEST_GUILESS_MAIN(TestCascadeDeletes)
#include "tst_cascadedeletes.moc"
