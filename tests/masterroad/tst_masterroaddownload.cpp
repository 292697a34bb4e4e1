#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "masterseed.h"
#include "mastertestcase.h"
#include "mastertestdb.h"
#include "projectbuilder.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"
#include "uploadfixture.h"

#include <QtTest>
#include <memory>

using TestSupport::TempAppDir;

// Download of approved master items into a real project file: the master client's fetch chains
// (private MariaDB server of the test run) feeding the project database's receiving slots.
class TestMasterRoadDownload : public TestSupport::MasterTestCase
{
    Q_OBJECT

    TempAppDir m_app;
    QString m_project;
    int m_shared = 0, m_padA = 0, m_padB = 0, m_pa = 0, m_pb = 0, m_fp = 0;

    // Master: FP revision 1 (approved, active) with pins A1, A2 on PA and B1 on PB; PA and PB
    // share the pad "shared". FP revision 2 waits for review.
    void seedMaster()
    {
        MasterSeed s(m_master.get());
        m_shared = s.pad(QStringLiteral("shared"), 0.5);
        m_padA = s.pad(QStringLiteral("onlyA"), 0.6);
        m_padB = s.pad(QStringLiteral("onlyB"), 0.7);
        m_pa = s.padstack(QStringLiteral("PA"), 1);
        m_pb = s.padstack(QStringLiteral("PB"), 2);
        QVERIFY(s.layer(m_pa, 1, 1, m_shared) && s.layer(m_pa, 13, 1, m_padA));
        QVERIFY(s.layer(m_pb, 1, 1, m_shared) && s.layer(m_pb, 2, 2, m_padB));
        m_fp = s.footprint(QStringLiteral("FP"), 1);
        QVERIFY(s.pin(m_fp, m_pa, QStringLiteral("A1"), 0.5) &&
                s.pin(m_fp, m_pa, QStringLiteral("A2"), 1.5) && s.pin(m_fp, m_pb, QStringLiteral("B1"), 2.5));
        const int pending = s.footprint(QStringLiteral("FP"), 2, 1, 0);
        QVERIFY(pending > 0 && s.pin(pending, m_pa, QStringLiteral("A1"), 0.5));
    }

    // The project footprints of a name as "name|revision_number|rev_no_cloud|is_downloaded".
    static QStringList footprints(ProjectBuilder &p)
    {
        QStringList out;
        QSqlQuery q =
            p.exec(QStringLiteral("SELECT fp_name, revision_number, rev_no_cloud, is_downloaded FROM "
                                  "`14_fp_master` ORDER BY fp_name"));
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(q.value(0).toString())
                       .arg(q.value(1).toInt())
                       .arg(q.value(2).toInt())
                       .arg(q.value(3).toInt());
        return out;
    }
    static int fetchFootprint(ZemraLocalDB &db, const QString &name, int revision)
    {
        return MasterSeed::download(db, true, name, revision);
    }
    static int fetchPadstack(ZemraLocalDB &db, const QString &name, int revision)
    {
        return MasterSeed::download(db, false, name, revision);
    }
    // A project footprint with the columns the download's clash rules read.
    static ProjectBuilder::Footprint footprint(const QString &name, int revision, int revNoCloud,
                                               int isDownloaded)
    {
        ProjectBuilder::Footprint f{name};
        f.revision = revision;
        f.revNoCloud = revNoCloud;
        f.isDownloaded = isDownloaded;
        return f;
    }
    int addFp(ZemraLocalDB &db, const QString &name, int revision)
    {
        return db.addFpMaster(name, 1, 7, 1.25, 3, 3, QStringLiteral("Allegro"), revision);
    }
    int addPad(ZemraLocalDB &db, const QString &name)
    {
        return db.addPadMaster(name, 3, 1, 2, 0.5, 1.0, 2.0, 0.1, 25.0, 2.0, 4, 0.035, 4, 0.2, 45, 0.01,
                               -0.02, QStringLiteral("A"), 0.3, 0.05, 0.04, QStringLiteral("Plated"), 0.0,
                               0.1, 0.25, 1, 7);
    }

protected:
    void beforeEach() override
    {
        seedMaster();
        m_project = m_app.newProjectFile(QStringLiteral("download.zem"));
        g_localDBFilePath = m_project;
    }

private slots:
    void footprintArrivesWithItsPadstacksPadsAndPins()
    {
        {
            // Rows made in the project first, so that local ids differ from the master's.
            ProjectBuilder p = ProjectBuilder::open(m_project);
            p.addPad(QStringLiteral("X"));
            p.addPad(QStringLiteral("Y"));
            p.addPadstack(QStringLiteral("Z"));
            p.addFootprint(QStringLiteral("W"));
        }
        ZemraLocalDB db;
        QCOMPARE(fetchFootprint(db, QStringLiteral("FP"), 1), 1);
        QVERIFY(!DefaultConnection::isOpenOnMySql());

        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(footprints(p), (QStringList{"FP|1|1|1", "W|1|0|0"}));
        QCOMPARE(p.rows(QStringLiteral("SELECT zemfp_mnt_id, zemfp_pkg_id, comp_height, zem_unit_id, "
                                       "total_pins, source FROM `14_fp_master` WHERE fp_name = 'FP'")),
                 QStringList{"1|7|1.25|3|3|Allegro"});
        QCOMPARE(p.rows(QStringLiteral("SELECT pds_name, zempds_mnt_id, revision_number, rev_no_cloud, "
                                       "is_downloaded FROM `05_padstack_master` WHERE pds_name <> 'Z'")),
                 (QStringList{"PA|2|1|1|1", "PB|2|2|2|1"}));
        // The shared pad arrives once; a pad's rev_no_cloud is not written by a download.
        QCOMPARE(p.rows(QStringLiteral("SELECT pad_name, diameter, cornerleftright, revision_number, "
                                       "rev_no_cloud, is_downloaded FROM `01_pad_master` WHERE pad_name NOT "
                                       "IN ('X', 'Y')")),
                 (QStringList{"onlyA|0.6|2|1|0|1", "onlyB|0.7|2|1|0|1", "shared|0.5|2|1|0|1"}));

        // Ids translated: every layer row and pin points at the local copies.
        QCOMPARE(p.rows(QStringLiteral("SELECT s.pds_name, d.zempds_layer_id, d.seq_id, a.pad_name FROM "
                                       "`06_padstack_detail` d JOIN `05_padstack_master` s ON s.pds_reg_id = "
                                       "d.pds_reg_id JOIN `01_pad_master` a ON a.pad_id = d.pad_id")),
                 (QStringList{"PA|13|1|onlyA", "PA|1|1|shared", "PB|1|1|shared", "PB|2|2|onlyB"}));
        QCOMPARE(p.count(QStringLiteral("06_padstack_detail")), 4);
        QCOMPARE(
            p.rows(QStringLiteral("SELECT f.fp_name, s.pds_name, d.st_id, d.point_x, d.point_y, "
                                  "d.pinname, d.orientation, d.zemfp_mntside_id FROM `15_fp_detail` d JOIN "
                                  "`14_fp_master` f ON f.fp_reg_id = d.fp_reg_id JOIN `05_padstack_master` "
                                  "s ON s.pds_reg_id = d.pds_reg_id")),
            (QStringList{"FP|PA|1|0.5|-1.5|A1|90|2", "FP|PA|1|1.5|-1.5|A2|90|2",
                         "FP|PB|1|2.5|-1.5|B1|90|2"}));
        QCOMPARE(p.count(QStringLiteral("15_fp_detail")), 3);

        // The master notes the local ids it got.
        MasterSeed s(m_master.get());
        auto localOf = [&](const char *table, const char *nameColumn, const char *idColumn,
                           const QString &name) {
            return p
                .scalar(QStringLiteral("SELECT %1 FROM `%2` WHERE %3 = ?")
                            .arg(QLatin1String(idColumn), QLatin1String(table), QLatin1String(nameColumn)),
                        {name})
                .toInt();
        };
        QCOMPARE(s.localId("14_fp_master", "fp_reg_id_local", "fp_reg_id", m_fp),
                 localOf("14_fp_master", "fp_name", "fp_reg_id", "FP"));
        QCOMPARE(s.localId("05_padstack_master", "pds_reg_id_local", "pds_reg_id", m_pb),
                 localOf("05_padstack_master", "pds_name", "pds_reg_id", "PB"));
        QCOMPARE(s.localId("01_pad_master", "pad_id_local", "pad_id", m_shared),
                 localOf("01_pad_master", "pad_name", "pad_id", "shared"));
        QVERIFY(localOf("01_pad_master", "pad_name", "pad_id", "shared") != m_shared);
    }

    void sameRevisionAgainWritesNothing()
    {
        ZemraLocalDB db;
        QCOMPARE(fetchFootprint(db, QStringLiteral("FP"), 1), 1);
        QCOMPARE(fetchFootprint(db, QStringLiteral("FP"), 1), -5);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(footprints(p), QStringList{"FP|1|1|1"});
        QCOMPARE(p.count(QStringLiteral("05_padstack_master")), 2);
        QCOMPARE(p.count(QStringLiteral("01_pad_master")), 3);
        QCOMPARE(p.count(QStringLiteral("06_padstack_detail")), 4);
        QCOMPARE(p.count(QStringLiteral("15_fp_detail")), 3);
    }

    void newerRevisionReplacesTheDownloadedCopy()
    {
        ZemraLocalDB db;
        QCOMPARE(fetchFootprint(db, QStringLiteral("FP"), 1), 1);

        // Revision 3 uses PA and a new padstack PC: PB and its own pad onlyB have to go.
        MasterSeed s(m_master.get());
        const int onlyC = s.pad(QStringLiteral("onlyC"), 0.9);
        const int pc = s.padstack(QStringLiteral("PC"), 1);
        QVERIFY(s.layer(pc, 1, 1, onlyC) && s.layer(pc, 2, 1, m_shared));
        QVERIFY(s.setFootprintState(QStringLiteral("FP"), 1, 2, 0));
        const int fp3 = s.footprint(QStringLiteral("FP"), 3, 2, 1, 2);
        QVERIFY(s.pin(fp3, m_pa, QStringLiteral("1"), 0.0) && s.pin(fp3, pc, QStringLiteral("2"), 1.0));

        QCOMPARE(fetchFootprint(db, QStringLiteral("FP"), 3), 1);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(footprints(p), QStringList{"FP|3|3|1"});
        QCOMPARE(p.rows(QStringLiteral("SELECT pds_name FROM `05_padstack_master`")),
                 (QStringList{"PA", "PC"}));
        QCOMPARE(p.rows(QStringLiteral("SELECT pad_name FROM `01_pad_master`")),
                 (QStringList{"onlyA", "onlyC", "shared"}));
        QCOMPARE(p.rows(QStringLiteral("SELECT d.pinname, s.pds_name FROM `15_fp_detail` d JOIN "
                                       "`05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id")),
                 (QStringList{"1|PA", "2|PC"}));
        QCOMPARE(p.count(QStringLiteral("06_padstack_detail")), 4);
    }

    // What a footprint header does with a project footprint of the same name.
    void clashWithAProjectFootprint_data()
    {
        QTest::addColumn<int>("downloaded");
        QTest::addColumn<int>("cloud");
        QTest::addColumn<int>("local");
        QTest::addColumn<int>("incoming");
        QTest::addColumn<bool>("takenFirstRename");
        QTest::addColumn<int>("expected"); // 1: a new id; otherwise the code
        QTest::addColumn<QStringList>("after");

        // name|revision_number|rev_no_cloud|is_downloaded; "FP|9|9|9" marks the old row's values.
        QTest::newRow("made here, never uploaded: it keeps its name")
            << 0 << 0 << 1 << 2 << false << 1 << QStringList{"FP_1|2|2|1", "FP|1|0|0"};
        QTest::newRow("made here, its next names taken")
            << 0 << 0 << 1 << 2 << true << 1 << QStringList{"FP_2|2|2|1", "FP_1|1|0|0", "FP|1|0|0"};
        QTest::newRow("uploaded, unedited, same revision")
            << 0 << 4 << 4 << 4 << false << -5 << QStringList{"FP|4|4|0"};
        QTest::newRow("uploaded, edited since") << 0 << 4 << 5 << 4 << false << 1 << QStringList{"FP|4|4|1"};
        QTest::newRow("uploaded, newer revision comes")
            << 0 << 4 << 4 << 5 << false << 1 << QStringList{"FP|5|5|1"};
        QTest::newRow("cloud revision below 0: incoming renamed")
            << 0 << -1 << 1 << 2 << false << 1 << QStringList{"FP_1|2|2|1", "FP|1|-1|0"};
        QTest::newRow("downloaded, same revision")
            << 1 << 2 << 2 << 2 << false << -5 << QStringList{"FP|2|2|1"};
        QTest::newRow("downloaded, older") << 1 << 2 << 2 << 3 << false << 1 << QStringList{"FP|3|3|1"};
        QTest::newRow("downloaded, edited, same revision comes")
            << 1 << 2 << 3 << 2 << false << 1 << QStringList{"FP|2|2|1"};
        QTest::newRow("unknown downloaded value: incoming renamed")
            << 7 << 2 << 2 << 2 << false << 1 << QStringList{"FP_1|2|2|1", "FP|2|2|7"};
    }
    void clashWithAProjectFootprint()
    {
        QFETCH(int, downloaded);
        QFETCH(int, cloud);
        QFETCH(int, local);
        QFETCH(int, incoming);
        QFETCH(bool, takenFirstRename);
        QFETCH(int, expected);
        QFETCH(QStringList, after);
        int oldId = 0;
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            oldId = p.addFootprint(footprint(QStringLiteral("FP"), local, cloud, downloaded));
            const int ps = p.addPadstack(QStringLiteral("OWN"));
            p.addPin(oldId, ps, QStringLiteral("1"));
            if (takenFirstRename)
                p.addFootprint(QStringLiteral("FP_1"));
        }
        ZemraLocalDB db;
        const int result = addFp(db, QStringLiteral("FP"), incoming);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        if (expected == 1) {
            QVERIFY(result > oldId);
            QCOMPARE(p.scalar(QStringLiteral("SELECT is_downloaded FROM `14_fp_master` WHERE fp_reg_id = ?"),
                              {result})
                         .toInt(),
                     1);
        } else {
            QCOMPARE(result, expected);
        }
        QStringList rows = footprints(p);
        rows.sort();
        after.sort();
        QCOMPARE(rows, after);
        // A replaced copy goes with its pins and the padstack only it used; a renamed one keeps them.
        const bool replaced =
            !p.scalar(QStringLiteral("SELECT 1 FROM `14_fp_master` WHERE fp_reg_id = ?"), {oldId}).isValid();
        QCOMPARE(p.count(QStringLiteral("15_fp_detail")), replaced ? 0 : 1);
        QCOMPARE(p.count(QStringLiteral("05_padstack_master")), replaced ? 0 : 1);
    }

    // A footprint whose name ends in a number keeps that number when the incoming one takes
    // another name: the counter is added to the whole name (DIP_16_1, never DIP_17). The program
    // records the name it gave.
    void renameKeepsTheNumberOfTheName_data()
    {
        QTest::addColumn<int>("cloud");
        QTest::newRow("beside a footprint made here") << 0;
        QTest::newRow("beside a cloud revision below 0") << -1;
    }
    void renameKeepsTheNumberOfTheName()
    {
        QFETCH(int, cloud);
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            p.addFootprint(footprint(QStringLiteral("DIP_16"), 1, cloud, 0));
        }
        ZemraLocalDB db;
        const int id = addFp(db, QStringLiteral("DIP_16"), 2);
        QVERIFY(id > 0);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(p.rows(QStringLiteral("SELECT fp_name, is_downloaded FROM `14_fp_master` ORDER BY fp_name")),
                 (QStringList{"DIP_16_1|1", "DIP_16|0"}));
        QCOMPARE(p.rows(QStringLiteral("SELECT item_kind, item_id, arrival_name FROM `18_arrival_names`")),
                 QStringList{QStringLiteral("0|%1|DIP_16_1").arg(id)});
    }

    // An incoming footprint that has to take a new name takes a free one: the project footprint
    // that already holds the next name is another item, neither replaced nor a reason to refuse.
    void renamedIncomingFootprintLeavesTheNextNameAlone_data()
    {
        QTest::addColumn<int>("incoming");
        QTest::newRow("next name holds an older revision") << 2;
        QTest::newRow("next name holds the same revision") << 1;
    }
    void renamedIncomingFootprintLeavesTheNextNameAlone()
    {
        QFETCH(int, incoming);
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            p.addFootprint(footprint(QStringLiteral("FP"), 1, 1, 7));
            const int fp = p.addFootprint(footprint(QStringLiteral("FP_1"), 1, 1, 1));
            p.addPin(fp, p.addPadstack(QStringLiteral("OWN")), QStringLiteral("1"));
        }
        ZemraLocalDB db;
        QVERIFY(addFp(db, QStringLiteral("FP"), incoming) > 0);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(footprints(p),
                 (QStringList{"FP|1|1|7", "FP_1|1|1|1", QStringLiteral("FP_2|%1|%1|1").arg(incoming)}));
        QCOMPARE(p.count(QStringLiteral("15_fp_detail")), 1);
        QCOMPARE(p.count(QStringLiteral("05_padstack_master")), 1);
    }

    // The header cannot be stored after the project footprint was replaced, or beside a project
    // footprint that keeps its name: the project keeps it as it was.
    void headerThatCannotBeStoredKeepsTheProjectFootprint_data()
    {
        QTest::addColumn<int>("downloaded");
        QTest::addColumn<int>("cloud");
        QTest::newRow("older downloaded copy") << 1 << 1;
        QTest::newRow("made here, never uploaded") << 0 << 0;
    }
    void headerThatCannotBeStoredKeepsTheProjectFootprint()
    {
        QFETCH(int, downloaded);
        QFETCH(int, cloud);
        QStringList before;
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            const int fp = p.addFootprint(footprint(QStringLiteral("FP"), 1, cloud, downloaded));
            p.addPin(fp, p.addPadstack(QStringLiteral("OWN")), QStringLiteral("1"));
            p.exec(QStringLiteral("CREATE TRIGGER no_fp BEFORE INSERT ON `14_fp_master` BEGIN SELECT "
                                  "RAISE(ABORT, 'full'); END"));
            before = footprints(p) + p.rows(QStringLiteral("SELECT pds_name FROM `05_padstack_master`")) +
                     p.rows(QStringLiteral("SELECT pinname FROM `15_fp_detail`"));
        }
        ZemraLocalDB db;
        QCOMPARE(addFp(db, QStringLiteral("FP"), 2), 0);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(footprints(p) + p.rows(QStringLiteral("SELECT pds_name FROM `05_padstack_master`")) +
                     p.rows(QStringLiteral("SELECT pinname FROM `15_fp_detail`")),
                 before);
    }

    // A replace whose cascade delete fails, or reports success while the copy stays, ends with
    // -4 instead of trying for ever.
    void replaceThatCannotDeleteEnds_data()
    {
        QTest::addColumn<QString>("raise");
        QTest::newRow("delete fails") << QStringLiteral("ABORT, 'kept'");
        QTest::newRow("delete silently skipped") << QStringLiteral("IGNORE");
    }
    void replaceThatCannotDeleteEnds()
    {
        QFETCH(QString, raise);
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            p.addFootprint(footprint(QStringLiteral("FP"), 1, 1, 1));
            p.exec(QStringLiteral(
                       "CREATE TRIGGER keep_fp BEFORE DELETE ON `14_fp_master` BEGIN SELECT RAISE(%1); END")
                       .arg(raise));
        }
        ZemraLocalDB db;
        QCOMPARE(addFp(db, QStringLiteral("FP"), 2), -4);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(footprints(p), QStringList{"FP|1|1|1"});
    }

    // The footprint revision is approved and active, but a padstack revision its pins use is
    // not (retired by a newer padstack approval whose footprint copies still wait): the chain
    // would stop after the header. Nothing may be written then, and an older copy stays.
    void footprintWithAPadstackNotDownloadableWritesNothing()
    {
        ZemraLocalDB db;
        QCOMPARE(fetchFootprint(db, QStringLiteral("FP"), 1), 1);
        QStringList before;
        {
            // Edited here since: the download would replace it.
            ProjectBuilder p = ProjectBuilder::open(m_project);
            p.exec(QStringLiteral("UPDATE `14_fp_master` SET revision_number = 2"));
            before = p.rows(QStringLiteral("SELECT * FROM `14_fp_master`")) +
                     p.rows(QStringLiteral("SELECT * FROM `05_padstack_master`")) +
                     p.rows(QStringLiteral("SELECT * FROM `01_pad_master`")) +
                     p.rows(QStringLiteral("SELECT * FROM `06_padstack_detail`")) +
                     p.rows(QStringLiteral("SELECT * FROM `15_fp_detail`"));
        }
        MasterSeed s(m_master.get());
        QVERIFY(s.setPadstackState(QStringLiteral("PB"), 2, 2, 0));

        QCOMPARE(fetchFootprint(db, QStringLiteral("FP"), 1), 0);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(p.rows(QStringLiteral("SELECT * FROM `14_fp_master`")) +
                     p.rows(QStringLiteral("SELECT * FROM `05_padstack_master`")) +
                     p.rows(QStringLiteral("SELECT * FROM `01_pad_master`")) +
                     p.rows(QStringLiteral("SELECT * FROM `06_padstack_detail`")) +
                     p.rows(QStringLiteral("SELECT * FROM `15_fp_detail`")),
                 before);
        QVERIFY(!DefaultConnection::isOpenOnMySql());
    }

    void headerWithoutNameIsRefused()
    {
        ZemraLocalDB db;
        g_is_padstack = true;
        QCOMPARE(addFp(db, QString(), 1), 0);
        QCOMPARE(db.addPadstackMaster(QString(), 2, 1), 0);
        QCOMPARE(addPad(db, QString()), 0);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(p.count(QStringLiteral("14_fp_master")), 0);
        QCOMPARE(p.count(QStringLiteral("05_padstack_master")), 0);
        QCOMPARE(p.count(QStringLiteral("01_pad_master")), 0);

        // A revision that is not approved sends no header at all.
        QCOMPARE(fetchFootprint(db, QStringLiteral("FP"), 2), 0);
        QCOMPARE(p.count(QStringLiteral("14_fp_master")), 0);
    }

    void padWithTakenNameGetsTheNextFreeOne()
    {
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            p.addPad(QStringLiteral("P1"));
            p.addPad(QStringLiteral("P1_1"));
        }
        ZemraLocalDB db;
        const int id = addPad(db, QStringLiteral("P1"));
        QVERIFY(id > 0);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(p.rows(QStringLiteral("SELECT pad_name, zem_unit_id, zempad_shape_id, diameter, drillchar, "
                                       "plated, keepout_obstruct_type, revision_number, is_downloaded FROM "
                                       "`01_pad_master` WHERE pad_id = %1")
                            .arg(id)),
                 QStringList{"P1_2|3|2|0.5|A|Plated|1|7|1"});
        QCOMPARE(p.count(QStringLiteral("01_pad_master")), 3);
    }

    // A pad whose name is taken by a pad of the same values, on the name or on one of its renames,
    // is that pad; a pad of other values under the name still sends the incoming one on.
    void padOfTheSameValuesIsThatPad()
    {
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            p.addPad(QStringLiteral("Q"));
        }
        ZemraLocalDB db;
        const int p1 = addPad(db, QStringLiteral("P1"));
        QVERIFY(p1 > 0);
        QCOMPARE(addPad(db, QStringLiteral("P1")), p1);
        const int q1 = addPad(db, QStringLiteral("Q"));
        QVERIFY(q1 > p1);
        QCOMPARE(addPad(db, QStringLiteral("Q")), q1);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(p.rows(QStringLiteral("SELECT pad_name FROM `01_pad_master`")),
                 (QStringList{"P1", "Q", "Q_1"}));
    }

    // A pad made in the project with a column left empty (NULL) holds the value 0 there, as the
    // master sends it back: it is the incoming pad of the same values.
    void padWithAnEmptyColumnIsThePadOfZero()
    {
        ZemraLocalDB db;
        const int p1 = addPad(db, QStringLiteral("P1"));
        QVERIFY(p1 > 0);
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            p.exec(QStringLiteral("UPDATE `01_pad_master` SET pasteexpansion = NULL WHERE pad_id = ?"), {p1});
        }
        QCOMPARE(addPad(db, QStringLiteral("P1")), p1);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(p.count(QStringLiteral("01_pad_master")), 1);
    }

    // What a padstack header does with a project padstack of the same name. A row that is the
    // incoming revision, unedited, is that padstack; any other takes the incoming one to a free
    // name, so no two padstacks share one.
    void padstackHeader_data()
    {
        QTest::addColumn<bool>("footprintFlag");
        QTest::addColumn<bool>("padstackFlag");
        QTest::addColumn<int>("existingRevision"); // 0: no padstack of the name
        QTest::addColumn<int>("existingCloud");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<int>("expected"); // 1: inserted under `inserted`; 2: the existing row's id
        QTest::addColumn<QString>("inserted");
        QTest::newRow("name free") << false << false << 0 << 0 << false << 1 << "PS";
        QTest::newRow("footprint download, revision here unedited")
            << true << false << 2 << 2 << true << 2 << "";
        QTest::newRow("footprint download, revision here edited")
            << true << false << 3 << 2 << false << 1 << "PS_1";
        QTest::newRow("footprint download, other revision")
            << true << false << 1 << 1 << false << 1 << "PS_1";
        QTest::newRow("footprint download, made here") << true << false << 1 << 0 << false << 1 << "PS_1";
        QTest::newRow("no download announced, revision here unedited")
            << false << false << 2 << 2 << false << 2 << "";
        QTest::newRow("no download announced, other revision")
            << false << false << 1 << 1 << false << 0 << "";
        QTest::newRow("both flags set") << true << true << 2 << 2 << false << 0 << "";
        QTest::newRow("padstack download, revision here unedited")
            << false << true << 2 << 2 << false << -6 << "";
        QTest::newRow("padstack download, revision here linked")
            << false << true << 2 << 2 << true << -6 << "";
        QTest::newRow("padstack download, revision here edited")
            << false << true << 3 << 2 << false << 1 << "PS_1";
        QTest::newRow("padstack download, other revision") << false << true << 1 << 1 << false << 1 << "PS_1";
    }
    void padstackHeader()
    {
        QFETCH(bool, footprintFlag);
        QFETCH(bool, padstackFlag);
        QFETCH(int, existingRevision);
        QFETCH(int, existingCloud);
        QFETCH(bool, linked);
        QFETCH(int, expected);
        QFETCH(QString, inserted);
        int existing = 0;
        if (existingRevision > 0) {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            ProjectBuilder::Padstack ps{QStringLiteral("PS")};
            ps.revision = existingRevision;
            ps.revNoCloud = existingCloud;
            ps.isDownloaded = existingCloud > 0 ? 1 : 0;
            existing = p.addPadstack(ps);
            if (linked)
                p.addPin(p.addFootprint(QStringLiteral("F")), existing, QStringLiteral("1"));
        }
        ZemraLocalDB db;
        QVERIFY(db.setDownloadDetail(footprintFlag, padstackFlag));
        const int result = db.addPadstackMaster(QStringLiteral("PS"), 2, 2);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        const int rows = existingRevision > 0 ? 1 : 0;
        if (expected == 1) {
            QVERIFY(result > existing);
            QCOMPARE(p.count(QStringLiteral("05_padstack_master")), rows + 1);
            QCOMPARE(p.rows(QStringLiteral("SELECT pds_name, zempds_mnt_id, revision_number, rev_no_cloud, "
                                           "is_downloaded FROM `05_padstack_master` WHERE pds_reg_id = %1")
                                .arg(result)),
                     QStringList{inserted + QStringLiteral("|2|2|2|1")});
        } else {
            QCOMPARE(result, expected == 2 ? existing : expected);
            QCOMPARE(p.count(QStringLiteral("05_padstack_master")), rows);
        }
    }

    void padstackDownload()
    {
        ZemraLocalDB db;
        QCOMPARE(fetchPadstack(db, QStringLiteral("PB"), 2), 1);
        QCOMPARE(fetchPadstack(db, QStringLiteral("PB"), 2), -6);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(p.rows(QStringLiteral("SELECT pds_name, revision_number, rev_no_cloud, is_downloaded FROM "
                                       "`05_padstack_master`")),
                 QStringList{"PB|2|2|1"});
        QCOMPARE(
            p.rows(QStringLiteral("SELECT d.zempds_layer_id, d.seq_id, a.pad_name FROM "
                                  "`06_padstack_detail` d JOIN `01_pad_master` a ON a.pad_id = d.pad_id")),
            (QStringList{"1|1|shared", "2|2|onlyB"}));
        QCOMPARE(p.count(QStringLiteral("01_pad_master")), 2);
    }

    // A padstack PA made in the project is another item than the master's PA: the download's PA
    // arrives as PA_1 and the footprint's pins go onto it. A second footprint on the same master
    // PA finds it there under its new name: the rows note the master row they came from.
    void footprintDownloadBesideAPadstackOfTheSameName()
    {
        MasterSeed s(m_master.get());
        const int other = s.footprint(QStringLiteral("OTHER"), 1, 2, 1, 1);
        QVERIFY(s.pin(other, m_pa, QStringLiteral("O1"), 0.0));
        int ownPa = 0;
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            ownPa = p.addPadstack(QStringLiteral("PA"));
        }
        ZemraLocalDB db;
        QCOMPARE(fetchFootprint(db, QStringLiteral("FP"), 1), 1);
        QCOMPARE(fetchFootprint(db, QStringLiteral("OTHER"), 1), 1);
        QCOMPARE(fetchPadstack(db, QStringLiteral("PA"), 1), -6);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(p.rows(QStringLiteral("SELECT pds_name, revision_number, rev_no_cloud, is_downloaded, "
                                       "pds_reg_id_cloud FROM `05_padstack_master` ORDER BY pds_name")),
                 (QStringList{QStringLiteral("PA_1|1|1|1|%1").arg(m_pa), "PA|1|0|0|0",
                              QStringLiteral("PB|2|2|1|%1").arg(m_pb)}));
        QCOMPARE(p.count(QStringLiteral("15_fp_detail"), QStringLiteral("pds_reg_id = ?"), {ownPa}), 0);
        QCOMPARE(p.rows(QStringLiteral("SELECT d.pinname, s.pds_name FROM `15_fp_detail` d JOIN "
                                       "`05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id ORDER BY "
                                       "d.pinname")),
                 (QStringList{"A1|PA_1", "A2|PA_1", "B1|PB", "O1|PA_1"}));
        QCOMPARE(
            p.rows(QStringLiteral("SELECT pad_name, pad_id_cloud FROM `01_pad_master` ORDER BY pad_name")),
            (QStringList{QStringLiteral("onlyA|%1").arg(m_padA), QStringLiteral("onlyB|%1").arg(m_padB),
                         QStringLiteral("shared|%1").arg(m_shared)}));
        QCOMPARE(p.count(QStringLiteral("06_padstack_detail")), 4);
        QCOMPARE(MasterSeed::danglingRows(p), 0);
    }

    // A pad that came from a master row and kept its values is that pad, also under a name it
    // took on arrival (beside the project's own onlyA); and it takes the master's name back once
    // no other pad holds it.
    void padFromTheSameMasterRowIsThatPad()
    {
        int own = 0;
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            ProjectBuilder::Pad pad{QStringLiteral("onlyA")};
            pad.diameter = 2.5;
            own = p.addPad(pad);
        }
        ZemraLocalDB db;
        QCOMPARE(fetchFootprint(db, QStringLiteral("FP"), 1), 1);
        QCOMPARE(db.delete_PadMaster(own), own);
        QCOMPARE(fetchPadstack(db, QStringLiteral("PA"), 1), -6);
        QCOMPARE(MasterSeed::download(db, false, QStringLiteral("PB"), 2), -6);
        ZemraMasterDB mdb;
        QVERIFY(MasterSeed::connectByName(&mdb, &db));
        QCOMPARE(mdb.fetch_Pad_Master_MDB(QStringLiteral("onlyA")), 1);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(
            p.rows(QStringLiteral("SELECT pad_name, pad_id_cloud FROM `01_pad_master` ORDER BY pad_name")),
            (QStringList{QStringLiteral("onlyA|%1").arg(m_padA), QStringLiteral("onlyB|%1").arg(m_padB),
                         QStringLiteral("shared|%1").arg(m_shared)}));
    }

    // Footprints that share padstacks and pads, downloaded one after the other, and the same
    // padstack downloaded by itself: each padstack and pad is stored once, with its layer rows
    // once, and every pin is on it.
    void sharedPadstacksArriveOnce()
    {
        MasterSeed s(m_master.get());
        const int other = s.footprint(QStringLiteral("OTHER"), 1, 2, 1, 3);
        QVERIFY(s.pin(other, m_pa, QStringLiteral("O1"), 0.0) &&
                s.pin(other, m_pb, QStringLiteral("O2"), 1.0));
        ZemraLocalDB db;
        QCOMPARE(fetchFootprint(db, QStringLiteral("FP"), 1), 1);
        QCOMPARE(fetchFootprint(db, QStringLiteral("OTHER"), 1), 1);
        QCOMPARE(fetchPadstack(db, QStringLiteral("PA"), 1), -6);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(p.rows(QStringLiteral("SELECT pds_name FROM `05_padstack_master` ORDER BY pds_name")),
                 (QStringList{"PA", "PB"}));
        QCOMPARE(p.rows(QStringLiteral("SELECT pad_name FROM `01_pad_master` ORDER BY pad_name")),
                 (QStringList{"onlyA", "onlyB", "shared"}));
        QCOMPARE(p.count(QStringLiteral("06_padstack_detail")), 4);
        QCOMPARE(
            p.rows(QStringLiteral("SELECT f.fp_name, d.pinname, s.pds_name FROM `15_fp_detail` d JOIN "
                                  "`14_fp_master` f ON f.fp_reg_id = d.fp_reg_id JOIN `05_padstack_master` "
                                  "s ON s.pds_reg_id = d.pds_reg_id ORDER BY d.pinname")),
            (QStringList{"FP|A1|PA", "FP|A2|PA", "FP|B1|PB", "OTHER|O1|PA", "OTHER|O2|PB"}));
        QCOMPARE(MasterSeed::danglingRows(p), 0);
    }

    // A download remembers the pads of a padstack it landed on only while it runs. Project A
    // downloads FP and then OTHER, whose PA lands on A's PA. Then the Pad Library's download of
    // onlyA goes either into project B, opened in the same window, or into A after the engineer
    // changed A's onlyA: each time the master's pad arrives as a pad of its own, and the master
    // notes that pad; A keeps what it held.
    void padDownloadAfterALandingStoresThePad_data()
    {
        QTest::addColumn<bool>("otherProject");
        QTest::newRow("into another project") << true;
        QTest::newRow("after the held pad was edited") << false;
    }
    void padDownloadAfterALandingStoresThePad()
    {
        QFETCH(bool, otherProject);
        MasterSeed s(m_master.get());
        const int other = s.footprint(QStringLiteral("OTHER"), 1, 2, 1, 1);
        QVERIFY(s.pin(other, m_pa, QStringLiteral("O1"), 0.0));
        ZemraLocalDB db;
        ZemraMasterDB mdb;
        QVERIFY(MasterSeed::connectByName(&mdb, &db));
        const auto download = [&](const QString &fp) {
            db.setDownloadDetail(true, false);
            const int r = mdb.fetch_Fp_Master_MDB(fp, 1);
            db.setDownloadDetail(false, false);
            return r;
        };
        QCOMPARE(download(QStringLiteral("FP")), 1);
        QCOMPARE(download(QStringLiteral("OTHER")), 1);

        const QString into = otherProject ? m_app.newProjectFile(QStringLiteral("b.zem")) : m_project;
        {
            ProjectBuilder p = ProjectBuilder::open(into);
            if (otherProject) {
                // Rows of B's own, so that its ids are not A's.
                p.addPad(QStringLiteral("X"));
                p.addPad(QStringLiteral("Y"));
            } else {
                p.exec(QStringLiteral("UPDATE `01_pad_master` SET diameter = 0.95 WHERE pad_name = 'onlyA'"));
                db.update_padRevisionNo(
                    p.scalar(QStringLiteral("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'onlyA'"))
                        .toInt());
            }
        }
        QStringList projectA;
        {
            ProjectBuilder a = ProjectBuilder::open(m_project);
            projectA = UploadFixture::snapshot(a);
        }
        g_localDBFilePath = into;
        QCOMPARE(mdb.fetch_Pad_Master_MDB(QStringLiteral("onlyA")), 1);

        ProjectBuilder p = ProjectBuilder::open(into);
        const QString arrived = otherProject ? QStringLiteral("onlyA") : QStringLiteral("onlyA_1");
        QCOMPARE(
            p.rows(QStringLiteral("SELECT diameter, pad_id_cloud FROM `01_pad_master` WHERE pad_name = ?"),
                   {arrived}),
            QStringList{QStringLiteral("0.6|%1").arg(m_padA)});
        const int padId =
            p.scalar(QStringLiteral("SELECT pad_id FROM `01_pad_master` WHERE pad_name = ?"), {arrived})
                .toInt();
        QVERIFY(padId > 0);
        QCOMPARE(MasterSeed(m_master.get()).localId("01_pad_master", "pad_id_local", "pad_id", m_padA),
                 padId);
        if (otherProject) {
            ProjectBuilder a = ProjectBuilder::open(m_project);
            QCOMPARE(UploadFixture::snapshot(a), projectA);
        } else {
            QCOMPARE(p.rows(QStringLiteral("SELECT pad_name, diameter FROM `01_pad_master` WHERE pad_name "
                                           "LIKE 'onlyA%' ORDER BY pad_name")),
                     (QStringList{"onlyA_1|0.6", "onlyA|0.95"}));
        }
    }

    // The words of a download name the names the project holds its items under where they are
    // not the master's.
    void wordsNameTheLocalNames_data()
    {
        QTest::addColumn<QString>("kind"); // "fp", "pds" or "pad"
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QStringList>("ownPads"); // pads of the project's own, other values
        QTest::addColumn<QStringList>("ownPadstacks");
        QTest::addColumn<QString>("words");
        QTest::newRow("all under the master's names")
            << "fp"
            << "FP" << 1 << QStringList() << QStringList() << "FP Downloaded.";
        QTest::newRow("a padstack and a pad under other names")
            << "fp"
            << "FP" << 1 << QStringList{"shared"} << QStringList{"PA"}
            << "FP Downloaded: padstack PA as PA_1, pad shared as shared_1.";
        QTest::newRow("a padstack stored under another name")
            << "pds"
            << "PB" << 2 << QStringList() << QStringList{"PB", "PB_1"} << "PB Downloaded as PB_2.";
        QTest::newRow("a padstack and its pad under other names")
            << "pds"
            << "PB" << 2 << QStringList{"onlyB"} << QStringList{"PB"}
            << "PB Downloaded as PB_1: pad onlyB as onlyB_1.";
        QTest::newRow("a pad under another name")
            << "pad"
            << "onlyA" << 0 << QStringList{"onlyA"} << QStringList() << "onlyA Downloaded as onlyA_1.";
    }
    void wordsNameTheLocalNames()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(int, revision);
        QFETCH(QStringList, ownPads);
        QFETCH(QStringList, ownPadstacks);
        QFETCH(QString, words);
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            for (const QString &pad : ownPads) {
                ProjectBuilder::Pad own{pad};
                own.diameter = 2.5;
                p.addPad(own);
            }
            for (const QString &padstack : ownPadstacks)
                p.addPadstack(padstack);
        }
        ZemraLocalDB db;
        // An earlier download's words are not this one's.
        QCOMPARE(fetchPadstack(db, QStringLiteral("PA"), 1), 1);
        int result = 0;
        if (kind == QLatin1String("pad")) {
            ZemraMasterDB mdb;
            QVERIFY(MasterSeed::connectByName(&mdb, &db));
            result = mdb.fetch_Pad_Master_MDB(name);
        } else {
            result = MasterSeed::download(db, kind == QLatin1String("fp"), name, revision);
        }
        QCOMPARE(result, 1);
        QCOMPARE(db.lastDownloadWords(name), words);
        QCOMPARE(db.lastDownloadWords(QStringLiteral("OTHER")), QStringLiteral("OTHER Downloaded."));
    }

    // A download that takes an item away frees its name: master FA revision 2 stands on PA, and
    // its download replaces the project's edited FA, with its edited TH and C2. TH_1 and C2_1,
    // which came with FB beside them, take the master's names back, and the Logs pane says so.
    void downloadGivesFreedNamesBack()
    {
        MasterSeed s(m_master.get());
        const int c2 = s.pad(QStringLiteral("C2"), 0.6);
        const int th = s.padstack(QStringLiteral("TH"), 1);
        QVERIFY(s.layer(th, 1, 1, c2));
        for (const QString &fp : {QStringLiteral("FA"), QStringLiteral("FB")}) {
            const int id = s.footprint(fp, 1, 2, 1, 1);
            QVERIFY(s.pin(id, th, QStringLiteral("1"), 0.0));
        }
        ZemraLocalDB db;
        QCOMPARE(fetchFootprint(db, QStringLiteral("FA"), 1), 1);
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            p.exec(QStringLiteral("UPDATE `01_pad_master` SET diameter = 0.9 WHERE pad_name = 'C2'"));
            db.update_padRevisionNo(
                p.scalar(QStringLiteral("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'C2'")).toInt());
        }
        QCOMPARE(fetchFootprint(db, QStringLiteral("FB"), 1), 1);
        const auto names = [this] {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            return p.rows(QStringLiteral("SELECT pds_name, COALESCE(pds_reg_id_cloud, 0) FROM "
                                         "`05_padstack_master`")) +
                   p.rows(QStringLiteral("SELECT pad_name, diameter, COALESCE(pad_id_cloud, 0) FROM "
                                         "`01_pad_master`"));
        };
        const QString thNote = QString::number(th);
        const QString c2Note = QString::number(c2);
        QCOMPARE(names(),
                 (QStringList{"TH_1|" + thNote, "TH|" + thNote, "C2_1|0.6|" + c2Note, "C2|0.9|" + c2Note}));

        QVERIFY(s.setFootprintState(QStringLiteral("FA"), 1, 2, 0));
        const int fa2 = s.footprint(QStringLiteral("FA"), 2, 2, 1, 1);
        QVERIFY(s.pin(fa2, m_pa, QStringLiteral("1"), 0.0));
        QSignalSpy told(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        QCOMPARE(fetchFootprint(db, QStringLiteral("FA"), 2), 1);
        QCOMPARE(names(), (QStringList{"PA|" + QString::number(m_pa), "TH|" + thNote, "C2|0.6|" + c2Note,
                                       QStringLiteral("onlyA|0.6|%1").arg(m_padA),
                                       QStringLiteral("shared|0.5|%1").arg(m_shared)}));
        QStringList lines;
        for (const QList<QVariant> &signal : qAsConst(told))
            lines << signal.at(0).toString();
        QCOMPARE(lines, (QStringList{"TH_1 takes the master's name TH back.",
                                     "C2_1 takes the master's name C2 back."}));
        QCOMPARE(db.lastDownloadWords(QStringLiteral("FA")), QStringLiteral("FA Downloaded."));
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(MasterSeed::danglingRows(p), 0);
    }

    // Only a name the program gave an item on arrival is given back. The engineer downloads
    // padstack PB, whose pad onlyB arrives as onlyB_1 where the project holds a pad onlyB of its
    // own; he may save a pad in the pad editor (logged out: the pad row itself is saved), and his
    // own onlyB goes. Then he downloads pad onlyA, which comes in as onlyA_1 beside his own
    // onlyA: the download's end gives the master's names back. Only the arrival nobody renamed
    // takes onlyB: a name typed in the pad editor stays, and so does an arrival saved there under
    // its name, or one in a project file from before the program kept a record of the names it
    // gave (the previous version's rows). The record holds the names that still stand as given.
    void onlyNamesTheProgramGaveGoBack_data()
    {
        QTest::addColumn<bool>("ownOnlyB");  // the project's own pad onlyB stands in the way
        QTest::addColumn<QString>("saveAs"); // the name the master's onlyB is saved under, if at all
        QTest::addColumn<bool>("olderFile");
        QTest::addColumn<QString>("after"); // the master's onlyB at the end
        QTest::newRow("an arrival takes the name back") << true << QString() << false << "onlyB";
        QTest::newRow("saved as onlyB_7 in the pad editor") << false << "onlyB_7" << false << "onlyB_7";
        QTest::newRow("an arrival saved in the pad editor") << true << "onlyB_1" << false << "onlyB_1";
        QTest::newRow("an arrival in an older project file") << true << QString() << true << "onlyB_1";
    }
    void onlyNamesTheProgramGaveGoBack()
    {
        QFETCH(bool, ownOnlyB);
        QFETCH(QString, saveAs);
        QFETCH(bool, olderFile);
        QFETCH(QString, after);
        int ownB = 0;
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            ProjectBuilder::Pad own{QStringLiteral("onlyA")};
            own.diameter = 2.5;
            p.addPad(own);
            own.name = QStringLiteral("onlyB");
            if (ownOnlyB)
                ownB = p.addPad(own);
        }
        ZemraLocalDB db;
        QCOMPARE(fetchPadstack(db, QStringLiteral("PB"), 2), 1);
        const QString arrival = ownOnlyB ? QStringLiteral("onlyB_1") : QStringLiteral("onlyB");
        {
            ProjectBuilder p = ProjectBuilder::open(m_project);
            QCOMPARE(p.scalar(QStringLiteral("SELECT pad_id_cloud FROM `01_pad_master` WHERE pad_name = ?"),
                              {arrival})
                         .toInt(),
                     m_padB);
            if (olderFile)
                p.exec(QStringLiteral("DROP TABLE IF EXISTS `18_arrival_names`"));
            if (!saveAs.isEmpty()) {
                const int id =
                    p.scalar(QStringLiteral("SELECT pad_id FROM `01_pad_master` WHERE pad_name = ?"),
                             {arrival})
                        .toInt();
                QCOMPARE(db.update_PadData(id, saveAs, QStringLiteral("Mils"), QStringLiteral("THT"), 16, 0.9,
                                           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("-1"), -1, -1,
                                           -1, QStringLiteral("-1"), 0, 0, 0, 0),
                         -5);
            }
        }
        if (ownOnlyB)
            QCOMPARE(db.delete_PadMaster(ownB), ownB);

        QSignalSpy told(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        ZemraMasterDB mdb;
        QVERIFY(MasterSeed::connectByName(&mdb, &db));
        QCOMPARE(mdb.fetch_Pad_Master_MDB(QStringLiteral("onlyA")), 1);
        QCOMPARE(db.lastDownloadWords(QStringLiteral("onlyA")),
                 QStringLiteral("onlyA Downloaded as onlyA_1."));
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(
            p.scalar(QStringLiteral("SELECT pad_name FROM `01_pad_master` WHERE pad_id_cloud = ?"), {m_padB})
                .toString(),
            after);
        QStringList lines;
        for (const QList<QVariant> &signal : qAsConst(told))
            lines << signal.at(0).toString();
        QCOMPARE(lines, after == QLatin1String("onlyB")
                            ? QStringList{"onlyB_1 takes the master's name onlyB back."}
                            : QStringList());
        // The download of onlyA recorded the name it gave, in a table as the template holds it
        // where an older file had none.
        QCOMPARE(p.rows(QStringLiteral("SELECT item_kind, arrival_name FROM `18_arrival_names`")),
                 QStringList{"2|onlyA_1"});
        const QString columns =
            QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info('18_arrival_names')");
        ProjectBuilder fresh = ProjectBuilder::open(m_app.newProjectFile(QStringLiteral("fresh.zem")));
        QCOMPARE(p.rows(columns), fresh.rows(columns));
    }

    void detailRowsPointingAtNothingAreRefused()
    {
        ZemraLocalDB db;
        db.add_Fp_Detail(0, 3, 1, 0.0, 0.0, QStringLiteral("1"), 0.0, 1);
        db.add_Fp_Detail(2, 0, 1, 0.0, 0.0, QStringLiteral("1"), 0.0, 1);
        db.add_Padstack_Detail(0, 1, 1, 4);
        db.add_Padstack_Detail(3, 1, 1, 0);
        db.add_Fp_Detail(2, 3, 1, 0.25, -0.5, QStringLiteral("9"), 180.0, 2);
        db.add_Padstack_Detail(3, 13, 2, 4);
        ProjectBuilder p = ProjectBuilder::open(m_project);
        QCOMPARE(p.rows(QStringLiteral("SELECT fp_reg_id, pds_reg_id, st_id, point_x, point_y, pinname, "
                                       "orientation, zemfp_mntside_id FROM `15_fp_detail`")),
                 QStringList{"2|3|1|0.25|-0.5|9|180|2"});
        QCOMPARE(p.rows(QStringLiteral("SELECT pds_reg_id, zempds_layer_id, seq_id, pad_id FROM "
                                       "`06_padstack_detail`")),
                 QStringList{"3|13|2|4"});
    }

    void withoutProjectFileNothingIsStored()
    {
        g_localDBFilePath = m_app.filePath(QStringLiteral("missing.zem"));
        ZemraLocalDB db;
        QCOMPARE(addFp(db, QStringLiteral("FP"), 1), -1);
        QCOMPARE(db.addPadstackMaster(QStringLiteral("PS"), 2, 1), -1);
        QCOMPARE(addPad(db, QStringLiteral("P")), -1);
        db.add_Fp_Detail(1, 1, 1, 0.0, 0.0, QStringLiteral("1"), 0.0, 1);
        db.add_Padstack_Detail(1, 1, 1, 1);
        QVERIFY(!QFile::exists(g_localDBFilePath));
        // The master download stops at the refused header.
        QCOMPARE(fetchFootprint(db, QStringLiteral("FP"), 1), 0);
        QCOMPARE(MasterSeed(m_master.get()).localId("14_fp_master", "fp_reg_id_local", "fp_reg_id", m_fp), 0);
    }
};

QTEST_GUILESS_MAIN(TestMasterRoadDownload)
#include "tst_masterroaddownload.moc"
