/*
 * Tests how pads are inserted, updated and compared in a project file through insert_PadData,
 * update_PadData and padData_Unchanged. The helpers supply fixed argument lists, so a test names
 * only the values it varies, and the stored rows are read back through ProjectBuilder. An insert
 * answers 0 and an update -5 on success, while -19 means a taken name and -1 a failure. An update
 * also raises the revisions of the padstacks and footprints that use the pad, and a pad of custom
 * shape has a point in a second table, which must stay in step with its row.
 */
#include "localdb/zemralocaldb.h"
#include "projectbuilder.h"
#include "readonlyfile.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QtTest>

using TestSupport::LogCapture;
using TestSupport::TempAppDir;

// Pad rows as the padstack editor's pad and hole pages create and change them.
class TestPads : public QObject
{
    Q_OBJECT

    static int insertPad(ZemraLocalDB &db, const QString &name,
                         const QString &unit = QStringLiteral("Millimeter"),
                         const QString &mount = QStringLiteral("Via"),
                         const QString &shape = QStringLiteral("Round"))
    {
        // Most of the measures differ, so that a value landing in a neighbouring column shows up
        // when the row is read back.
        return db.insert_PadData(name, unit, mount, shape, 1.5, 2, 3, 0.25, 0, 3, 8, 0.1, 4, 0.2, 45, 0.5,
                                 -0.5, QStringLiteral("-1"), -1, -1, -1, QStringLiteral("-1"), 0.05, 0.1, 0.7,
                                 2);
    }
    // The values updatePad gives update_PadData, pad id first.
    static QVariantList updateValues(int padId, const QString &name, int shapeId = 16)
    {
        // The order must match the parameters of update_PadData, because withUpdateValues passes
        // the values on by position and the tests change single entries by index: 1 is the name, 4
        // the shape, 25 the inner diameter.
        return {padId,
                name,
                QStringLiteral("Mils"),
                QStringLiteral("THT"),
                shapeId,
                9,
                8,
                7,
                0,
                0,
                1,
                6,
                0,
                2,
                0,
                30,
                0,
                0,
                QStringLiteral("A"),
                1,
                0.1,
                0.2,
                QStringLiteral("Plated"),
                0,
                0,
                0,
                0};
    }
    // Calls `slot` (update_PadData or padData_Unchanged) with the 27 values, each as its type.
    template <typename Slot> static auto withUpdateValues(const QVariantList &v, Slot slot)
    {
        // Each value is converted to its parameter's type by hand. An entry that does not convert
        // becomes 0 or an empty text without an error, so a wrong index would not stop the test
        // here.
        return slot(v[0].toInt(), v[1].toString(), v[2].toString(), v[3].toString(), v[4].toInt(),
                    v[5].toDouble(), v[6].toDouble(), v[7].toDouble(), v[8].toDouble(), v[9].toDouble(),
                    v[10].toInt(), v[11].toInt(), v[12].toDouble(), v[13].toInt(), v[14].toDouble(),
                    v[15].toInt(), v[16].toDouble(), v[17].toDouble(), v[18].toString(), v[19].toDouble(),
                    v[20].toDouble(), v[21].toDouble(), v[22].toString(), v[23].toDouble(), v[24].toDouble(),
                    v[25].toDouble(), v[26].toInt());
    }
    static int updatePad(ZemraLocalDB &db, int padId, const QString &name, int shapeId = 16)
    {
        // The generic lambda takes the 27 typed values as a pack, so the long argument list is
        // written once and shared with the unchanged check.
        return withUpdateValues(updateValues(padId, name, shapeId),
                                [&db](auto... values) { return db.update_PadData(values...); });
    }
    static bool unchanged(ZemraLocalDB &db, const QVariantList &values)
    {
        return withUpdateValues(values, [&db](auto... v) { return db.padData_Unchanged(v...); });
    }

private slots:
    // Each test starts without a project path and a login, whatever the one before it left behind.
    void init() { TestSupport::resetGlobals(); }
    void cleanup() { TestSupport::resetGlobals(); }

    void insertWritesTheRow()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        // The name has a quote and both LIKE wildcards, and must be stored character for
        // character.
        QCOMPARE(insertPad(db, QStringLiteral("a'b%_")), 0);
        // SQLite keeps a type with each value, so typeof shows whether the side count was stored
        // as a whole number and not as a real or a text.
        QSqlQuery q =
            b.exec(QStringLiteral("SELECT pad_name, zem_unit_id, zempad_mnttype_id, zempad_shape_id, "
                                  "cornerleftright, typeof(sidecount), spokeangle, offsety, drillchar, "
                                  "innerdia, keepout_obstruct_type, revision_number, is_downloaded, "
                                  "rev_no_cloud FROM `01_pad_master`"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("a'b%_"));
        QCOMPARE(q.value(1).toInt(), 3);  // Millimeter is mm
        QCOMPARE(q.value(2).toInt(), 12); // Via is VIA
        QCOMPARE(q.value(3).toInt(), 16);
        QCOMPARE(q.value(4).toInt(), 3);
        QCOMPARE(q.value(5).toString(), QStringLiteral("integer"));
        QCOMPARE(q.value(6).toInt(), 45);
        QCOMPARE(q.value(7).toDouble(), -0.5);
        QCOMPARE(q.value(8).toString(), QStringLiteral("-1"));
        QCOMPARE(q.value(9).toDouble(), 0.7);
        QCOMPARE(q.value(10).toInt(), 2);
        // A new pad starts at revision 1, not downloaded and with cloud revision 0. The caller
        // passes none of these.
        QCOMPARE(q.value(11).toInt(), 1);
        QCOMPARE(q.value(12).toInt(), 0);
        QCOMPARE(q.value(13).toInt(), 0);
        // A round pad has no row in the custom-shape table.
        QCOMPARE(b.count(QStringLiteral("02_pad_cshape_details")), 0);
    }

    void lookupNames_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("mount");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("unitId");
        QTest::addColumn<int>("mountId");
        QTest::addColumn<int>("shapeId");
        // Names are accepted as the lookup tables hold them, such as mm, and in the next row as
        // shown to the user, such as Centimeter.
        QTest::newRow("keys as they are") << "mm"
                                          << "Surface Mount"
                                          << "Circle" << 3 << 1 << 17;
        QTest::newRow("display names") << "Centimeter"
                                       << "Mounting Hole"
                                       << "Oblong" << 4 << 14 << 6;
        QTest::newRow("hole") << "Inch"
                              << "THT"
                              << "Square" << 1 << 11 << 2;
        // An unknown name does not stop the insert: it still answers 0 and stores the id 0. The
        // lower-case via is unknown although Via is found, so case matters.
        QTest::newRow("unknown names give 0") << "furlong"
                                              << "via"
                                              << "Blob" << 0 << 0 << 0;
    }
    void lookupNames()
    {
        QFETCH(QString, unit);
        QFETCH(QString, mount);
        QFETCH(QString, shape);
        QFETCH(int, unitId);
        QFETCH(int, mountId);
        QFETCH(int, shapeId);
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        QCOMPARE(insertPad(db, QStringLiteral("P"), unit, mount, shape), 0);
        // Joins the three ids into one text such as 3/1/17. In SQLite a NULL in any of them would
        // make the whole result NULL, so a missing id fails the comparison as well.
        QCOMPARE(b.scalar(QStringLiteral(
                              "SELECT zem_unit_id || '/' || zempad_mnttype_id || '/' || zempad_shape_id "
                              "FROM `01_pad_master`"))
                     .toString(),
                 QStringLiteral("%1/%2/%3").arg(unitId).arg(mountId).arg(shapeId));
    }

    void customShapeGetsItsPoint()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        // With a pad already in the file, the new pad's id differs from that of the first row, so
        // a point stored under a fixed or wrong id is noticed.
        b.addPad(QStringLiteral("first"));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        QCOMPARE(insertPad(db, QStringLiteral("C"), QStringLiteral("Mils"), QStringLiteral("SMD"),
                           QStringLiteral("Custom Shape")),
                 0);
        const int id =
            b.scalar(QStringLiteral("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'C'")).toInt();
        // The point starts at x 10 and y 30. There must be one such row, and it must carry the id
        // of the pad just inserted.
        QCOMPARE(
            b.scalar(QStringLiteral("SELECT pad_id || '/' || x || '/' || y FROM `02_pad_cshape_details`"))
                .toString(),
            QStringLiteral("%1/10.0/30.0").arg(id));
    }

    void customShapeWithoutItsPointIsNotKept()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        b.addPad(QStringLiteral("first"));
        // Without this table the pad row can still be written but its point cannot, so the insert
        // fails halfway.
        b.exec(QStringLiteral("DROP TABLE `02_pad_cshape_details`"));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        QCOMPARE(insertPad(db, QStringLiteral("C"), QStringLiteral("Mils"), QStringLiteral("SMD"),
                           QStringLiteral("Custom Shape")),
                 -1);
        // The pad row written before the failure must be gone again: a custom-shape pad is stored
        // together with its point or not at all.
        QCOMPARE(b.rows(QStringLiteral("SELECT pad_name FROM `01_pad_master`")), QStringList{"first"});
        // The file takes the next pad as before.
        QCOMPARE(insertPad(db, QStringLiteral("R")), 0);
        QCOMPARE(b.count(QStringLiteral("01_pad_master")), 2);
    }

    void insertRefusesATakenName()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        // The name starts with a space and has an underscore, so it also serves the two near
        // misses below, which must go in.
        b.addPad(QStringLiteral(" R_1"));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        QCOMPARE(insertPad(db, QStringLiteral(" R_1")), -19);
        QCOMPARE(b.count(QStringLiteral("01_pad_master")), 1);
        // Exact names only: no wildcard, no trimming.
        QCOMPARE(insertPad(db, QStringLiteral(" RX1")), 0);
        QCOMPARE(insertPad(db, QStringLiteral("R_1")), 0);
        QCOMPARE(b.count(QStringLiteral("01_pad_master")), 3);
    }

    void updateNameRules_data()
    {
        QTest::addColumn<int>("userId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("result");
        // -5 is an update's answer for success. The pad's own row holds the name already and must
        // not count as a clash.
        QTest::newRow("own name, nobody logged in") << 0 << "P" << -5;
        QTest::newRow("own name, logged in") << 1 << "P" << -5;
        QTest::newRow("new name") << 0 << "P2" << -5;
        // Q belongs to another pad of the project, so the name is refused with -19, with or
        // without a login.
        QTest::newRow("other pad's name, nobody logged in") << 0 << "Q" << -19;
        QTest::newRow("other pad's name, logged in") << 1 << "Q" << -19;
    }
    void updateNameRules()
    {
        QFETCH(int, userId);
        QFETCH(QString, name);
        QFETCH(int, result);
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        const int p = b.addPad(QStringLiteral("P"));
        b.addPad(QStringLiteral("Q"));
        g_localDBFilePath = b.path();
        g_userId = userId;
        ZemraLocalDB db;
        QCOMPARE(updatePad(db, p, name), result);
        // After a refusal the pad must still be called P. After a success it carries the name that
        // was asked for.
        QCOMPARE(
            b.scalar(QStringLiteral("SELECT pad_name FROM `01_pad_master` WHERE pad_id = ?"), {p}).toString(),
            result == -5 ? name : QStringLiteral("P"));
        // Neither outcome may rename Q or produce a second pad of that name.
        QCOMPARE(b.count(QStringLiteral("01_pad_master"), QStringLiteral("pad_name = 'Q'")), 1);
    }

    void updateWritesAndCascades()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        const int p = b.addPad(QStringLiteral("P"));
        const int ps = b.addPadstack(QStringLiteral("PS"));
        // Links the pad to the padstack, and the pin below links the padstack to the footprint.
        // The update has to follow this chain to find whose revisions to raise.
        b.addPadstackLayer(ps, 1, p);
        const int fp = b.addFootprint(QStringLiteral("F"));
        b.addPin(fp, ps, QStringLiteral("1"));
        b.exec(QStringLiteral("INSERT INTO `02_pad_cshape_details`(pad_id, x, y) VALUES(?, 1, 2)"), {p});
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        // Shape 14 is the custom shape, so this update also has to deal with the point row
        // inserted above.
        QCOMPARE(updatePad(db, p, QStringLiteral("P"), 14), -5);
        {
            QSqlQuery q =
                b.exec(QStringLiteral("SELECT zem_unit_id, zempad_mnttype_id, zempad_shape_id, width, "
                                      "cornerleftright, plated, revision_number FROM `01_pad_master`"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 2);  // Mils
            QCOMPARE(q.value(1).toInt(), 11); // THT
            QCOMPARE(q.value(2).toInt(), 14);
            QCOMPARE(q.value(3).toDouble(), 8.0);
            QCOMPARE(q.value(4).toInt(), 1);
            QCOMPARE(q.value(5).toString(), QStringLiteral("Plated"));
            QCOMPARE(q.value(6).toInt(), 2);
        }
        // The padstack and the footprint were not edited themselves, yet both go from revision 1
        // to 2, because what they contain has changed.
        QCOMPARE(b.scalar(QStringLiteral("SELECT revision_number FROM `05_padstack_master`")).toInt(), 2);
        QCOMPARE(b.scalar(QStringLiteral("SELECT revision_number FROM `14_fp_master`")).toInt(), 2);
        // The point stood at 1, 2. An update puts it back to 10, 30, the place where an insert
        // starts it.
        QCOMPARE(b.scalar(QStringLiteral("SELECT x || '/' || y FROM `02_pad_cshape_details`")).toString(),
                 QStringLiteral("10.0/30.0"));

        // A custom-shape pad without a point row: nothing is added there.
        const int c = b.addPad(QStringLiteral("C"));
        QCOMPARE(updatePad(db, c, QStringLiteral("C"), 14), -5);
        QCOMPARE(b.count(QStringLiteral("02_pad_cshape_details")), 1);
    }

    // The pad page asks before an update whether the project holds the pad as the update would
    // write it: after an update, the same values are unchanged (the unit and mount type looked up
    // as the update does, the counts bound as whole numbers) and any one value given otherwise is
    // a change, the name by its exact text; an empty column reads as the 0 or empty text a save
    // writes. A custom-shape pad is unchanged only with its point where the update puts it. The
    // question itself writes nothing.
    void unchangedIsWhatAnUpdateWouldLeave_data()
    {
        // The position in the updateValues list of the one value to replace; -1 replaces none.
        QTest::addColumn<int>("index");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("same");
        QTest::newRow("the values written") << -1 << QVariant() << true;
        QTest::newRow("another pad") << 0 << QVariant(999) << false;
        QTest::newRow("a new name") << 1 << QVariant(QStringLiteral("P_MINE")) << false;
        QTest::newRow("the name in other letters") << 1 << QVariant(QStringLiteral("p")) << false;
        // Mils and mils lead to the same unit id, so the stored row would not change.
        QTest::newRow("the unit by its key") << 2 << QVariant(QStringLiteral("mils")) << true;
        QTest::newRow("another unit") << 2 << QVariant(QStringLiteral("Millimeter")) << false;
        QTest::newRow("another mount type") << 3 << QVariant(QStringLiteral("Via")) << false;
        QTest::newRow("another shape") << 4 << QVariant(3) << false;
        // The stored width is 8, and a difference of 0.0001 already counts as a change: measures
        // are not rounded before the comparison.
        QTest::newRow("a measure") << 6 << QVariant(8.0001) << false;
        QTest::newRow("a count") << 11 << QVariant(8) << false;
        QTest::newRow("a text") << 18 << QVariant(QStringLiteral("B")) << false;
        QTest::newRow("the inner diameter") << 25 << QVariant(0.35) << false;
    }
    void unchangedIsWhatAnUpdateWouldLeave()
    {
        QFETCH(int, index);
        QFETCH(QVariant, value);
        QFETCH(bool, same);
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        const int p = b.addPad(QStringLiteral("P"));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        // The row is written by a real update first, so the comparison is against what
        // update_PadData stores and not against hand-made values.
        QCOMPARE(updatePad(db, p, QStringLiteral("P")), -5);
        // A copy of the whole row, compared again at the end to show that asking the question
        // wrote nothing.
        const QStringList stored = b.rows(QStringLiteral("SELECT * FROM `01_pad_master`"));
        QVariantList values = updateValues(p, QStringLiteral("P"));
        if (index >= 0)
            values[index] = value;
        QCOMPARE(unchanged(db, values), same);
        QCOMPARE(b.rows(QStringLiteral("SELECT * FROM `01_pad_master`")), stored);
    }
    void unchangedReadsEmptyColumnsAndThePoint()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        const int p = b.addPad(QStringLiteral("P"));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        QCOMPARE(updatePad(db, p, QStringLiteral("P"), 14), -5);
        const QVariantList values = updateValues(p, QStringLiteral("P"), 14);
        // Without a point row the update adds none: unchanged.
        QVERIFY(unchanged(db, values));
        b.exec(QStringLiteral("INSERT INTO `02_pad_cshape_details`(pad_id, x, y) VALUES(?, 10, 30)"), {p});
        QVERIFY(unchanged(db, values));
        // An update would move the point back to y 30, so with y at 31 there is something to
        // write, although the pad row itself matches.
        b.exec(QStringLiteral("UPDATE `02_pad_cshape_details` SET y = 31"));
        QVERIFY(!unchanged(db, values));
        // Columns a project file holds empty (a pad of an older file) are the 0 and the empty
        // text the page writes.
        b.exec(
            QStringLiteral("UPDATE `01_pad_master` SET cornerradiuschamfer = NULL, sidecount = NULL, "
                           "spokeangle = NULL, tolerancep = NULL, drillchar = NULL, zempad_shape_id = 16"));
        // Built with shape 16 again, like the row. The entries changed below belong to the columns
        // just set to NULL: 8 is the corner radius, 11 the side count, 15 the spoke angle, 20 the
        // tolerance and 18 the drill character.
        QVariantList empty = updateValues(p, QStringLiteral("P"));
        empty[8] = 0;
        empty[11] = 0;
        empty[15] = 0;
        empty[20] = 0;
        empty[18] = QString();
        QVERIFY(unchanged(db, empty));
        // The text -1 is a value of its own. An empty column equals only the empty text, so this
        // counts as a change.
        empty[18] = QStringLiteral("-1");
        QVERIFY(!unchanged(db, empty));
    }

    // The pad record leaves out the inner diameter and keep-out type; the pad page reads them
    // from the stored row and writes them back, so an imported pad keeps them through an update.
    void importedPadKeepsHiddenValuesThroughUpdate()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        const int p = b.addPad(QStringLiteral("P"));
        // A second pad left at its defaults, to show that the values are read by pad id.
        const int plain = b.addPad(QStringLiteral("Q"));
        b.exec(QStringLiteral("UPDATE `01_pad_master` SET innerdia = 0.35, keepout_obstruct_type = 3 "
                              "WHERE pad_id = ?"),
               {p});
        g_localDBFilePath = b.path();
        ZemraLocalDB db;

        const QVariantMap hidden = db.getPadHiddenValues(p);
        QCOMPARE(hidden.value(QStringLiteral("innerdia")).toDouble(), 0.35);
        QCOMPARE(hidden.value(QStringLiteral("keepout_obstruct_type")).toInt(), 3);
        QCOMPARE(db.getPadHiddenValues(plain).value(QStringLiteral("keepout_obstruct_type")).toInt(), 0);
        // An unknown pad gives an empty map, which a caller can tell from a pad whose values are
        // 0.
        QVERIFY(db.getPadHiddenValues(999).isEmpty());

        // Called directly, because updatePad passes 0 for the last two values and would wipe the
        // ones under test.
        QCOMPARE(db.update_PadData(p, QStringLiteral("P"), QStringLiteral("Mils"), QStringLiteral("THT"), 16,
                                   9, 8, 7, 0, 0, 0, 6, 0, 2, 0, 30, 0, 0, QStringLiteral("-1"), -1, -1, -1,
                                   QStringLiteral("-1"), 0, 0,
                                   hidden.value(QStringLiteral("innerdia")).toDouble(),
                                   hidden.value(QStringLiteral("keepout_obstruct_type")).toInt()),
                 -5);
        // The diameter of 9 proves that the update did write the row, so 0.35 and 3 are there
        // because they were handed back and not because nothing happened.
        QCOMPARE(b.scalar(QStringLiteral("SELECT innerdia || '/' || keepout_obstruct_type || '/' || diameter "
                                         "FROM `01_pad_master` WHERE pad_id = ?"),
                          {p})
                     .toString(),
                 QStringLiteral("0.35/3/9.0"));
    }

    void updateOfMissingPad_data()
    {
        QTest::addColumn<int>("padId");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -1;
        QTest::newRow("unknown") << 999;
    }
    void updateOfMissingPad()
    {
        QFETCH(int, padId);
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        b.addPad(QStringLiteral("P"));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        LogCapture log;
        // An update never creates a row: an id that no pad has gives -1.
        QCOMPARE(updatePad(db, padId, QStringLiteral("new")), -1);
        // The revision step must not be reached if no pad row was updated.
        QVERIFY(!log.contains(QStringLiteral("update_padRevisionNo: ")));
        // Name and revision joined: P1 is the pad P still at revision 1.
        QCOMPARE(
            b.scalar(QStringLiteral("SELECT pad_name || revision_number FROM `01_pad_master`")).toString(),
            QStringLiteral("P1"));
    }

    void readOnlyFileAndNoProject()
    {
        TempAppDir app;
        const QString path = app.filePath(QStringLiteral("p.zem"));
        int p = 0;
        {
            ProjectBuilder b(path);
            // The id is kept in a variable outside the block, as the builder is gone before the
            // file is made read-only.
            p = b.addPad(QStringLiteral("P"));
        }
        QVERIFY(LocalDbTest::makeReadOnly(path));
        g_localDBFilePath = path;
        ZemraLocalDB db;
        LogCapture log;
        // The custom shape would need two inserts, and neither may leave anything behind.
        QCOMPARE(insertPad(db, QStringLiteral("N"), QStringLiteral("mm"), QStringLiteral("SMD"),
                           QStringLiteral("Custom Shape")),
                 -1);
        QCOMPARE(updatePad(db, p, QStringLiteral("P")), -1);
        // SQLite's own message for a refused write contains this word, so the log must show the
        // real cause, and below no report of success.
        QVERIFY(log.contains(QStringLiteral("readonly")));
        QVERIFY(!log.contains(QStringLiteral("Inserted!")));
        QVERIFY(!log.contains(QStringLiteral("Updated!")));
        {
            // Reads the file afresh through a new builder object: still one pad, still at revision
            // 1.
            ProjectBuilder reader = ProjectBuilder::open(path);
            QCOMPARE(reader.count(QStringLiteral("01_pad_master")), 1);
            QCOMPARE(reader.scalar(QStringLiteral("SELECT revision_number FROM `01_pad_master`")).toInt(), 1);
        }

        // With the path empty there is no project, and both writes must answer -1 like any other
        // failure.
        g_localDBFilePath.clear();
        QCOMPARE(insertPad(db, QStringLiteral("N")), -1);
        QCOMPARE(updatePad(db, p, QStringLiteral("P")), -1);
        // Without a project nothing is held: the update goes on, and answers its failure.
        QVERIFY(!unchanged(db, updateValues(p, QStringLiteral("P"))));
    }
};

QTEST_GUILESS_MAIN(TestPads)
#include "tst_pads.moc"
