/*
 * Tests how ZemraLocalDB stores the pads of a padstack, one row for each pair of layer id and
 * sequence number. A test that needs a database builds a temporary project with ProjectBuilder,
 * puts its path in g_localDBFilePath, calls ZemraLocalDB and then checks return values, log text
 * or the rows read back through a builder. The global path is the only link between the two, so it
 * has to be set before the first database call. Sequence 0 stands for a plain layer, a higher
 * number for an internal override such as Internal (L3).
 */
#include "localdb/zemralocaldb.h"
#include "projectbuilder.h"
#include "readonlyfile.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QtTest>

using TestSupport::LogCapture;
using TestSupport::TempAppDir;

namespace {
// Pad layer ids of the template.
enum Layer
{
    // The numbers go straight into rows and expected strings, so they have to follow the
    // template's own layer table. Regular, thermal and anti pads of one position have separate
    // ids: Top Mount, for example, fills 1, 4 and 7.
    RegTop = 1,
    RegInt = 2,
    RegBottom = 3,
    ThermalTop = 4,
    ThermalInt = 5,
    AntiInt = 8,
    SolderTop = 10,
    PasteBottom = 13
};
} // namespace

// The padstack editor's save of its layer rows, the single-row operations under it and their
// lookups.
class TestPadstackLayers : public QObject
{
    Q_OBJECT

    // Rows of one padstack as "layer/seq=pad name", sorted.
    static QStringList rowsOf(ProjectBuilder &b, int pdsRegId)
    {
        // ORDER BY 1, 2 sorts by the first two selected columns, layer id and then sequence. The
        // LEFT JOIN keeps a row whose pad id has no match in the pad table: it shows up as "1/0="
        // instead of vanishing from the comparison.
        QSqlQuery q =
            b.exec(QStringLiteral("SELECT d.zempds_layer_id, d.seq_id, p.pad_name FROM "
                                  "`06_padstack_detail` d LEFT JOIN `01_pad_master` p ON p.pad_id = "
                                  "d.pad_id WHERE d.pds_reg_id = ? ORDER BY 1, 2"),
                   {pdsRegId});
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1/%2=%3")
                        .arg(q.value(0).toInt())
                        .arg(q.value(1).toInt())
                        .arg(q.value(2).toString());
        return rows;
    }

private slots:
    // The globals outlive a test's local objects, so they are reset on both sides of each test and
    // each data row. Qt Test calls cleanup() also after a failed comparison, which returns early
    // from the test function.
    void init() { TestSupport::resetGlobals(); }
    void cleanup() { TestSupport::resetGlobals(); }

    // Qt Test pairs this with internalSequence() by the _data suffix, and QFETCH there finds the
    // columns by name and type. The last three rows are malformed override names, which fall back
    // to 0, the plain internal row, and not to an error value.
    void internalSequence_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("seq");
        QTest::newRow("plain") << "Internal" << 0;
        QTest::newRow("override 3") << "Internal (L3)" << 3;
        QTest::newRow("override 12") << "Internal (L12)" << 12;
        QTest::newRow("override 255") << "Internal (L255)" << 255;
        QTest::newRow("not a number") << "Internal (Lx)" << 0;
        QTest::newRow("empty number") << "Internal (L)" << 0;
        QTest::newRow("no L") << "Internal (3)" << 0;
    }
    void internalSequence()
    {
        QFETCH(QString, name);
        QFETCH(int, seq);
        // No project is open here, so the number has to come from the text of the name alone.
        ZemraLocalDB db;
        QCOMPARE(db.getInternalSeqId(name), seq);
    }

    // A lookup by name answers with the id, or with 0 when no row has that exact name. The value
    // -1 is kept for a lookup that could not run, so callers can tell the two apart.
    void lookups()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        // The quote would end an SQL string literal, so finding this pad shows that the name
        // reaches the query as a value.
        const int pad = b.addPad(QStringLiteral("a'b"));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        QCOMPARE(db.getPadLayerID(QStringLiteral("PadLayerThermalInternal")), 5);
        QCOMPARE(db.getPadLayerID(QStringLiteral("padlayerthermalinternal")), 0);
        QCOMPARE(db.getPadID(QStringLiteral("a'b")), pad);
        QCOMPARE(db.getPadID(QString()), 0);
        QCOMPARE(db.getShapeID(QStringLiteral("Custom Shape")), 14);
        QCOMPARE(db.getShapeID(QStringLiteral("Custom%")), 0);
        QCOMPARE(db.getFPLayerID(QStringLiteral("Route Keepout")), 13);

        // A table name is never put into SQL unless it is a project table with the columns used.
        const int pads = b.count(QStringLiteral("01_pad_master"));
        // The first table exists and is refused all the same. The last two names carry a DROP
        // TABLE, one for a query that adds no backticks around the name and one for a query that
        // does. Comparing the pad count before and after shows that neither ran.
        for (const QString &table : {QStringLiteral("06_padstack_detail"), QStringLiteral("no_such_table"),
                                     QStringLiteral("`01_pad_master`; DROP TABLE `01_pad_master`; --"),
                                     QStringLiteral("01_pad_master` WHERE 1; DROP TABLE `01_pad_master")}) {
            QCOMPARE(db.getInternalLayerSeq(table, QStringLiteral("x")), -1);
            QCOMPARE(db.insertInternalSeq(table, QStringLiteral("x")), -1);
        }
        QCOMPARE(b.count(QStringLiteral("01_pad_master")), pads);

        // The same db object answers -1 from here on, so the path is read anew for these calls and
        // not kept from the earlier ones.
        g_localDBFilePath.clear();
        QCOMPARE(db.getShapeID(QStringLiteral("Custom Shape")), -1);
        QCOMPARE(db.getPadID(QStringLiteral("a'b")), -1);
    }

    // Return values tell what was done: 4 for an insert, 3 for an update, 5 for a delete and -1
    // when nothing was written. All arguments are plain ints and their order differs: the add
    // takes the pad second, the update takes it last.
    void rowOperations()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        const int ps = b.addPadstack(QStringLiteral("PS"));
        const int pad = b.addPad(QStringLiteral("P"));
        const int other = b.addPad(QStringLiteral("O"));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;

        QCOMPARE(db.addPadstackDetail(ps, 0, RegTop, 0), -1);
        QCOMPARE(db.addPadstackDetail(ps, -4, RegTop, 0), -1);
        QCOMPARE(b.count(QStringLiteral("06_padstack_detail")), 0);
        QCOMPARE(db.addPadstackDetail(ps, pad, RegTop, 0), 4);

        // An update that matches no row updated nothing.
        QCOMPARE(db.updatePadstackDetail(ps, RegBottom, 0, pad), -1);
        // The row does exist this time, so the -1 comes from pad id 0.
        QCOMPARE(db.updatePadstackDetail(ps, RegTop, 0, 0), -1);
        QCOMPARE(b.count(QStringLiteral("06_padstack_detail")), 1);

        // Every update raises the row's counter, also with the same pad.
        QCOMPARE(db.updatePadstackDetail(ps, RegTop, 0, pad), 3);
        QCOMPARE(db.updatePadstackDetail(ps, RegTop, 0, other), 3);
        // The counter is 1 after the insert, so two updates bring it to 3. The || operator joins
        // it with the pad id into one text.
        QCOMPARE(b.scalar(QStringLiteral("SELECT revision_number || '/' || pad_id FROM `06_padstack_detail`"))
                     .toString(),
                 QStringLiteral("3/%1").arg(other));

        QCOMPARE(db.deletePadstackDetail(ps, RegTop, 0), 5);
        QCOMPARE(b.count(QStringLiteral("06_padstack_detail")), 0);
    }

    // insert_padstackDetail() takes no padstack id: its rows go to the padstack added last, here
    // "new", while "older" stays empty. One call carries up to three pads, regular, thermal and
    // anti, and an empty name leaves its layer out.
    void newPadstackWithOverrides()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        const int older = b.addPadstack(QStringLiteral("older"));
        const int ps = b.addPadstack(QStringLiteral("new"));
        for (const char *pad : {"top", "bot", "L1", "L2", "L3", "th", "anti", "mask", "paste"})
            b.addPad(QLatin1String(pad));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        LogCapture log;
        const QString th = QStringLiteral("th");
        const QString anti = QStringLiteral("anti");
        db.insert_padstackDetail(QStringLiteral("Top Mount"), QStringLiteral("top"), th, anti, QString());
        // The number in the name becomes the sequence in all three internal layers: Internal (L2)
        // writes 2/2, 5/2 and 8/2.
        for (int l = 1; l <= 3; ++l)
            db.insert_padstackDetail(QStringLiteral("Internal (L%1)").arg(l), QStringLiteral("L%1").arg(l),
                                     th, anti, QString());
        db.insert_padstackDetail(QStringLiteral("Bottom Mount"), QStringLiteral("bot"), QString(), QString(),
                                 QString());
        // Mask and paste rows have a single layer, so the thermal and anti names given with them
        // leave no trace.
        db.insert_padstackDetail(QStringLiteral("Top SolderMask"), QStringLiteral("mask"), th, anti,
                                 QString());
        db.insert_padstackDetail(QStringLiteral("Top SolderPaste"), QString(), th, anti, QString());
        db.insert_padstackDetail(QStringLiteral("Bottom SolderPaste"), QStringLiteral("paste"), th, anti,
                                 QString());
        // Row names are compared with their letter case, so this adds nothing, and neither does
        // the unknown name after it.
        db.insert_padstackDetail(QStringLiteral("top mount"), QStringLiteral("top"), th, anti, QString());
        db.insert_padstackDetail(QStringLiteral("Plane Thermal"), QStringLiteral("top"), th, anti, QString());

        // 15 rows: three for the top, three for each of the three overrides, and one each for
        // bottom, top mask and bottom paste.
        QCOMPARE(rowsOf(b, ps), (QStringList{"1/0=top", "2/1=L1", "2/2=L2", "2/3=L3", "3/0=bot", "4/0=th",
                                             "5/1=th", "5/2=th", "5/3=th", "7/0=anti", "8/1=anti", "8/2=anti",
                                             "8/3=anti", "10/0=mask", "13/0=paste"}));
        QVERIFY(rowsOf(b, older).isEmpty());
        QVERIFY(log.contains(QStringLiteral("padstack_detail-InternalLayer-Reg Inserted!")));
        QVERIFY(log.contains(QStringLiteral("padstack_detail-Top SolderMask Layer-Regular Inserted!")));
    }

    // The pad exists and only the padstack is lacking, so a count of 0 shows that no detail row is
    // written without an owner.
    void insertWithoutPadstackWritesNothing()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        b.addPad(QStringLiteral("top"));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        db.insert_padstackDetail(QStringLiteral("Top Mount"), QStringLiteral("top"), QString(), QString(),
                                 QString());
        QCOMPARE(b.count(QStringLiteral("06_padstack_detail")), 0);
    }

    // An update has three outcomes for a layer: a name updates the existing row, an empty name
    // deletes it, and a name without a row inserts one. The steps build on each other, so each
    // expected list includes what the earlier calls left.
    void updateSave()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        const int ps = b.addPadstack(QStringLiteral("PS"));
        const int other = b.addPadstack(QStringLiteral("other"));
        const int top = b.addPad(QStringLiteral("top"));
        const int in = b.addPad(QStringLiteral("in"));
        const int th = b.addPad(QStringLiteral("th"));
        b.addPad(QStringLiteral("in2"));
        b.addPadstackLayer(ps, RegTop, top);
        b.addPadstackLayer(ps, ThermalTop, th);
        b.addPadstackLayer(ps, RegInt, in);
        b.addPadstackLayer(ps, ThermalInt, th);
        b.addPadstackLayer(other, RegInt, in);
        const int fp = b.addFootprint(QStringLiteral("F"));
        // Two pins of one footprint use the padstack, so a counter raised once per pin would end
        // at 3 instead of 2.
        b.addPin(fp, ps, QStringLiteral("1"));
        b.addPin(fp, ps, QStringLiteral("2"));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        LogCapture log;

        // Top Mount: regular unchanged (its counter rises), thermal cleared (deleted), anti new.
        db.update_padstackDetail(ps, QStringLiteral("Top Mount"), QStringLiteral("top"), QString(),
                                 QStringLiteral("th"));
        QVERIFY(log.contains(QStringLiteral("padstack_detail-TopLayer-Regular Updated!")));
        QVERIFY(log.contains(QStringLiteral("padstack_detail-TopLayer-Thermal Deleted!")));
        QVERIFY(log.contains(QStringLiteral("padstack_detail-TopLayer-Anti Inserted!")));
        QCOMPARE(b.scalar(QStringLiteral(
                              "SELECT revision_number FROM `06_padstack_detail` WHERE pds_reg_id = ? AND "
                              "zempds_layer_id = ?"),
                          {ps, RegTop})
                     .toInt(),
                 2);

        // The first override row takes over the plain internal rows (regular and thermal here);
        // the anti layer had none and gets a new row. Another padstack's rows stay.
        db.update_padstackDetail(ps, QStringLiteral("Internal (L2)"), QStringLiteral("in2"),
                                 QStringLiteral("th"), QStringLiteral("th"));
        // Before this call the internal rows were 2/0=in and 5/0=th. They are renumbered to
        // sequence 2, and the first also gets the new pad. Without the renumbering they would
        // remain beside 2/2 and 5/2.
        QCOMPARE(rowsOf(b, ps), (QStringList{"1/0=top", "2/2=in2", "5/2=th", "7/0=th", "8/2=th"}));
        QCOMPARE(rowsOf(b, other), QStringList{"2/0=in"});

        // A plain internal row for a padstack that has only override rows is added, not dropped.
        db.update_padstackDetail(ps, QStringLiteral("Internal"), QStringLiteral("in"), QString(), QString());
        QCOMPARE(rowsOf(b, ps), (QStringList{"1/0=top", "2/0=in", "2/2=in2", "5/2=th", "7/0=th", "8/2=th"}));

        // The closing call raises the padstack and its footprint once each, and nothing else.
        const QString end = QStringLiteral("-1");
        // The text -1 in place of each name marks the end of a save. The layer calls before it
        // leave both counters at 1, or the results below would be higher than 2.
        db.update_padstackDetail(ps, end, end, end, end);
        QCOMPARE(
            b.scalar(QStringLiteral("SELECT revision_number FROM `05_padstack_master` WHERE pds_reg_id = ?"),
                     {ps})
                .toInt(),
            2);
        QCOMPARE(b.scalar(QStringLiteral("SELECT revision_number FROM `14_fp_master`")).toInt(), 2);
        // Four pads, each still at revision 1, give 4: a padstack save refers to pads but does not
        // change them.
        QCOMPARE(b.scalar(QStringLiteral("SELECT SUM(revision_number) FROM `01_pad_master`")).toInt(), 4);
    }

    void updateOfUnknownPadstackWritesNothing_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -2;
        QTest::newRow("unknown") << 4711;
    }
    void updateOfUnknownPadstackWritesNothing()
    {
        QFETCH(int, id);
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        b.addPadstack(QStringLiteral("PS"));
        b.addPad(QStringLiteral("top"));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        db.update_padstackDetail(id, QStringLiteral("Top Mount"), QStringLiteral("top"), QString(),
                                 QString());
        // The closing call must not raise the counter of the one padstack that does exist, which
        // stays at 1.
        db.update_padstackDetail(id, QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1"),
                                 QStringLiteral("-1"));
        QCOMPARE(b.count(QStringLiteral("06_padstack_detail")), 0);
        QCOMPARE(b.scalar(QStringLiteral("SELECT revision_number FROM `05_padstack_master`")).toInt(), 1);
        // The check is tried only with ids below 1: 0 and -2 are passed as they are, and 4711 is
        // replaced by 0.
        QCOMPARE(db.checkPdsDetailDataAlreadyExist(id < 1 ? id : 0, RegTop, 0), -1);
    }

    void readOnlyFileWritesNothing()
    {
        TempAppDir app;
        const QString path = app.filePath(QStringLiteral("p.zem"));
        // Declared outside the block because the builder has to be gone before the file is made
        // read-only, while the id is needed afterwards.
        int ps = 0;
        {
            ProjectBuilder b(path);
            ps = b.addPadstack(QStringLiteral("PS"));
            b.addPadstackLayer(ps, RegInt, b.addPad(QStringLiteral("in")));
            b.addPad(QStringLiteral("top"));
        }
        QVERIFY(LocalDbTest::makeReadOnly(path));
        g_localDBFilePath = path;
        ZemraLocalDB db;
        LogCapture log;
        db.insert_padstackDetail(QStringLiteral("Top Mount"), QStringLiteral("top"), QString(), QString(),
                                 QString());
        db.update_padstackDetail(ps, QStringLiteral("Top Mount"), QStringLiteral("top"), QString(),
                                 QString());
        db.update_padstackDetail(ps, QStringLiteral("Internal"), QStringLiteral("top"), QString(), QString());
        QVERIFY(!log.contains(QStringLiteral("Inserted!")));
        QVERIFY(!log.contains(QStringLiteral("Updated!")));
        // This word is part of SQLite's own error text for such a file, so the writes were tried
        // and failed, not skipped.
        QVERIFY(log.contains(QStringLiteral("readonly")));
        // The renumbering of the plain internal row fails: the check says so.
        QCOMPARE(db.checkPdsDetailDataAlreadyExist(ps, RegInt, 1), -1);
        // Reading still works, so the name is found once.
        QCOMPARE(db.checkPdsNameAlreadyExist(QStringLiteral("PS"), QStringLiteral("Surface Mount")), 1);

        ProjectBuilder reader = ProjectBuilder::open(path);
        QCOMPARE(rowsOf(reader, ps), QStringList{"2/0=in"});
    }

    // The result is the number of padstacks with that name, so 0 means that the name is free and
    // duplicates count separately.
    void nameCheck()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        b.addPadstack(QStringLiteral("a'b"));
        b.addPadstack(QStringLiteral("a'b"));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        QCOMPARE(db.checkPdsNameAlreadyExist(QStringLiteral("new"), QStringLiteral("Surface Mount")), 0);
        QCOMPARE(db.checkPdsNameAlreadyExist(QStringLiteral("a'b"), QStringLiteral("Surface Mount")), 2);
        // With LIKE the underscore would match any character and find both a'b rows, so 0 shows an
        // exact comparison.
        QCOMPARE(db.checkPdsNameAlreadyExist(QStringLiteral("a_b"), QStringLiteral("Surface Mount")), 0);
        db.insert_padstackMaster(QString::fromUtf8("Ωmega'1"));
        QCOMPARE(b.count(QStringLiteral("05_padstack_master"), QStringLiteral("pds_name = ?"),
                         {QString::fromUtf8("Ωmega'1")}),
                 1);
        // A file that cannot be opened gives -1, so a failed check is not taken for a free name.
        g_localDBFilePath = app.filePath(QStringLiteral("missing.zem"));
        QCOMPARE(db.checkPdsNameAlreadyExist(QStringLiteral("new"), QStringLiteral("Surface Mount")), -1);
    }
};

// Runs the tests with a core application and no GUI. The .moc include under it is needed because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPadstackLayers)
#include "tst_padstacklayers.moc"
