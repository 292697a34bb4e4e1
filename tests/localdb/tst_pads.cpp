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
        return db.insert_PadData(name, unit, mount, shape, 1.5, 2, 3, 0.25, 0, 3, 8, 0.1, 4, 0.2, 45, 0.5,
                                 -0.5, QStringLiteral("-1"), -1, -1, -1, QStringLiteral("-1"), 0.05, 0.1, 0.7,
                                 2);
    }
    static int updatePad(ZemraLocalDB &db, int padId, const QString &name, int shapeId = 16)
    {
        return db.update_PadData(padId, name, QStringLiteral("Mils"), QStringLiteral("THT"), shapeId, 9, 8, 7,
                                 0, 0, 1, 6, 0, 2, 0, 30, 0, 0, QStringLiteral("A"), 1, 0.1, 0.2,
                                 QStringLiteral("Plated"), 0, 0, 0, 0);
    }

private slots:
    void init() { TestSupport::resetGlobals(); }
    void cleanup() { TestSupport::resetGlobals(); }

    void insertWritesTheRow()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        QCOMPARE(insertPad(db, QStringLiteral("a'b%_")), 0);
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
        QCOMPARE(q.value(11).toInt(), 1);
        QCOMPARE(q.value(12).toInt(), 0);
        QCOMPARE(q.value(13).toInt(), 0);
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
        QTest::newRow("keys as they are") << "mm"
                                          << "Surface Mount"
                                          << "Circle" << 3 << 1 << 17;
        QTest::newRow("display names") << "Centimeter"
                                       << "Mounting Hole"
                                       << "Oblong" << 4 << 14 << 6;
        QTest::newRow("hole") << "Inch"
                              << "THT"
                              << "Square" << 1 << 11 << 2;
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
        b.addPad(QStringLiteral("first"));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        QCOMPARE(insertPad(db, QStringLiteral("C"), QStringLiteral("Mils"), QStringLiteral("SMD"),
                           QStringLiteral("Custom Shape")),
                 0);
        const int id =
            b.scalar(QStringLiteral("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'C'")).toInt();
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
        b.exec(QStringLiteral("DROP TABLE `02_pad_cshape_details`"));
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
        QCOMPARE(insertPad(db, QStringLiteral("C"), QStringLiteral("Mils"), QStringLiteral("SMD"),
                           QStringLiteral("Custom Shape")),
                 -1);
        QCOMPARE(b.rows(QStringLiteral("SELECT pad_name FROM `01_pad_master`")), QStringList{"first"});
        // The file takes the next pad as before.
        QCOMPARE(insertPad(db, QStringLiteral("R")), 0);
        QCOMPARE(b.count(QStringLiteral("01_pad_master")), 2);
    }

    void insertRefusesATakenName()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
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
        QTest::newRow("own name, nobody logged in") << 0 << "P" << -5;
        QTest::newRow("own name, logged in") << 1 << "P" << -5;
        QTest::newRow("new name") << 0 << "P2" << -5;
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
        QCOMPARE(
            b.scalar(QStringLiteral("SELECT pad_name FROM `01_pad_master` WHERE pad_id = ?"), {p}).toString(),
            result == -5 ? name : QStringLiteral("P"));
        QCOMPARE(b.count(QStringLiteral("01_pad_master"), QStringLiteral("pad_name = 'Q'")), 1);
    }

    void updateWritesAndCascades()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        const int p = b.addPad(QStringLiteral("P"));
        const int ps = b.addPadstack(QStringLiteral("PS"));
        b.addPadstackLayer(ps, 1, p);
        const int fp = b.addFootprint(QStringLiteral("F"));
        b.addPin(fp, ps, QStringLiteral("1"));
        b.exec(QStringLiteral("INSERT INTO `02_pad_cshape_details`(pad_id, x, y) VALUES(?, 1, 2)"), {p});
        g_localDBFilePath = b.path();
        ZemraLocalDB db;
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
        QCOMPARE(b.scalar(QStringLiteral("SELECT revision_number FROM `05_padstack_master`")).toInt(), 2);
        QCOMPARE(b.scalar(QStringLiteral("SELECT revision_number FROM `14_fp_master`")).toInt(), 2);
        QCOMPARE(b.scalar(QStringLiteral("SELECT x || '/' || y FROM `02_pad_cshape_details`")).toString(),
                 QStringLiteral("10.0/30.0"));

        // A custom-shape pad without a point row: nothing is added there.
        const int c = b.addPad(QStringLiteral("C"));
        QCOMPARE(updatePad(db, c, QStringLiteral("C"), 14), -5);
        QCOMPARE(b.count(QStringLiteral("02_pad_cshape_details")), 1);
    }

    // The pad record leaves out the inner diameter and keep-out type; the pad page reads them
    // from the stored row and writes them back, so an imported pad keeps them through an update.
    void importedPadKeepsHiddenValuesThroughUpdate()
    {
        TempAppDir app;
        ProjectBuilder b(app.filePath(QStringLiteral("p.zem")));
        const int p = b.addPad(QStringLiteral("P"));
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
        QVERIFY(db.getPadHiddenValues(999).isEmpty());

        QCOMPARE(db.update_PadData(p, QStringLiteral("P"), QStringLiteral("Mils"), QStringLiteral("THT"), 16,
                                   9, 8, 7, 0, 0, 0, 6, 0, 2, 0, 30, 0, 0, QStringLiteral("-1"), -1, -1, -1,
                                   QStringLiteral("-1"), 0, 0,
                                   hidden.value(QStringLiteral("innerdia")).toDouble(),
                                   hidden.value(QStringLiteral("keepout_obstruct_type")).toInt()),
                 -5);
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
        QCOMPARE(updatePad(db, padId, QStringLiteral("new")), -1);
        QVERIFY(!log.contains(QStringLiteral("update_padRevisionNo: ")));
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
            p = b.addPad(QStringLiteral("P"));
        }
        QVERIFY(LocalDbTest::makeReadOnly(path));
        g_localDBFilePath = path;
        ZemraLocalDB db;
        LogCapture log;
        QCOMPARE(insertPad(db, QStringLiteral("N"), QStringLiteral("mm"), QStringLiteral("SMD"),
                           QStringLiteral("Custom Shape")),
                 -1);
        QCOMPARE(updatePad(db, p, QStringLiteral("P")), -1);
        QVERIFY(log.contains(QStringLiteral("readonly")));
        QVERIFY(!log.contains(QStringLiteral("Inserted!")));
        QVERIFY(!log.contains(QStringLiteral("Updated!")));
        {
            ProjectBuilder reader = ProjectBuilder::open(path);
            QCOMPARE(reader.count(QStringLiteral("01_pad_master")), 1);
            QCOMPARE(reader.scalar(QStringLiteral("SELECT revision_number FROM `01_pad_master`")).toInt(), 1);
        }

        g_localDBFilePath.clear();
        QCOMPARE(insertPad(db, QStringLiteral("N")), -1);
        QCOMPARE(updatePad(db, p, QStringLiteral("P")), -1);
    }
};

QTEST_GUILESS_MAIN(TestPads)
#include "tst_pads.moc"
