#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "masterseed.h"
#include "mastertestcase.h"
#include "models/synctablemodels.h"
#include "projectbuilder.h"
#include "shell/globals.h"
#include "testsupport.h"
#include "tree/padstackwrapper.h"
#include "uploadfixture.h"

#include <QtTest>
#include <memory>

using TestSupport::TempAppDir;

// The whole road between two projects and the master: an engineer uploads a footprint from one
// project, the librarian approves it, a second project downloads it, the engineer uploads a new
// revision, the librarian approves that, and the second project syncs to it. A master user's
// padstack is approved at once and downloaded as well. Padstacks and pads shared by footprints
// are stored once at every stop.
class TestMasterRoad : public TestSupport::MasterTestCase
{
    Q_OBJECT

    std::unique_ptr<TempAppDir> m_app;

    // The pins of a footprint by name, with the local padstack they point at, and the layer
    // rows of its padstacks, with the local pad they point at: ids resolved inside the project.
    static QStringList footprintShape(ProjectBuilder &p, const QString &fpName)
    {
        return p.rows(
                   QStringLiteral("SELECT 'pin', d.pinname, s.pds_name, d.st_id, d.point_x, d.point_y, "
                                  "d.orientation, d.zemfp_mntside_id FROM `15_fp_detail` d JOIN "
                                  "`14_fp_master` f ON f.fp_reg_id = d.fp_reg_id JOIN `05_padstack_master` "
                                  "s ON s.pds_reg_id = d.pds_reg_id WHERE f.fp_name = ?"),
                   {fpName}) +
               p.rows(
                   QStringLiteral("SELECT 'layer', s.pds_name, d.zempds_layer_id, a.pad_name FROM "
                                  "`06_padstack_detail` d JOIN `05_padstack_master` s ON s.pds_reg_id = "
                                  "d.pds_reg_id JOIN `01_pad_master` a ON a.pad_id = d.pad_id WHERE "
                                  "s.pds_reg_id IN (SELECT pds_reg_id FROM `15_fp_detail` d2 JOIN "
                                  "`14_fp_master` f2 ON f2.fp_reg_id = d2.fp_reg_id WHERE f2.fp_name = ?)"),
                   {fpName});
    }
    static bool download(ZemraLocalDB &db, bool footprint, const QString &name, int revision)
    {
        return MasterSeed::download(db, footprint, name, revision) == 1;
    }

    void beforeEach() override { m_app = std::make_unique<TempAppDir>(); }
    void afterEach() override { m_app.reset(); }

private slots:
    void uploadReviewDownloadAndSync()
    {
        MasterSeed items(m_master.get());
        // The engineer's project, and the project that downloads. The second one holds items of
        // its own first, so that its ids cannot match the master's by chance.
        ProjectBuilder source(m_app->filePath(QStringLiteral("source.zem")));
        const UploadFixture::Project p = UploadFixture::build(source);
        ProjectBuilder target(m_app->filePath(QStringLiteral("target.zem")));
        for (int i = 0; i < 7; ++i)
            target.addPad(QStringLiteral("own pad %1").arg(i));
        for (int i = 0; i < 5; ++i)
            target.addPadstack(QStringLiteral("own padstack %1").arg(i));
        target.addFootprint(QStringLiteral("own footprint"));
        target.addFootprint(QStringLiteral("another own footprint"));

        // 1. The engineer uploads F: it waits for review; the same upload again gives -5.
        g_userId = 3;
        g_localDBFilePath = source.path();
        {
            PadstackWrapper wrapper;
            wrapper.setCustomNode(QStringLiteral("Source"));
        }
        ZemraLocalDB engineer;
        QCOMPARE(engineer.insert_MasterDB(QStringLiteral("F"), p.f, 1111), 1);
        QCOMPARE(items.footprintStates(QStringLiteral("F")), QStringLiteral("1/0"));
        QCOMPARE(items.padstackStates(QStringLiteral("A")), QStringLiteral("1/0"));
        QCOMPARE(items.padstackStates(QStringLiteral("B")), QStringLiteral("1/0"));
        QCOMPARE(engineer.insert_MasterDB(QStringLiteral("F"), p.f, 1111), -5);

        // Waiting for review, it cannot be downloaded.
        g_localDBFilePath = target.path();
        ZemraLocalDB downloader;
        QVERIFY(!download(downloader, true, QStringLiteral("F"), 1));
        QCOMPARE(target.count(QStringLiteral("14_fp_master"), QStringLiteral("fp_name = 'F'")), 0);

        // 2. The librarian approves revision 1 with its padstacks.
        ZemraMasterDB librarian;
        QCOMPARE(librarian.update_Review_Status_Fp(QStringLiteral("F"), 0, 1, QStringLiteral("engineer"),
                                                   QStringLiteral("&APPROVE")),
                 -5);
        QCOMPARE(items.footprintStates(QStringLiteral("F")), QStringLiteral("2/1"));
        QCOMPARE(items.padstackStates(QStringLiteral("A")), QStringLiteral("2/1"));
        QCOMPARE(items.padstackStates(QStringLiteral("B")), QStringLiteral("2/1"));

        // 3. The second project downloads it: the same shape, under its own ids.
        QVERIFY(download(downloader, true, QStringLiteral("F"), 1));
        const QStringList shape = footprintShape(source, QStringLiteral("F"));
        QCOMPARE(shape.size(), 3 + 5);
        QCOMPARE(footprintShape(target, QStringLiteral("F")), shape);
        QCOMPARE(
            target.rows(QStringLiteral("SELECT fp_name, revision_number, rev_no_cloud, is_downloaded FROM "
                                       "`14_fp_master` WHERE fp_name = 'F'")),
            QStringList{"F|1|1|1"});
        QCOMPARE(target.rows(QStringLiteral("SELECT pds_name, rev_no_cloud, is_downloaded FROM "
                                            "`05_padstack_master` WHERE is_downloaded = 1")),
                 (QStringList{"A|1|1", "B|1|1"}));
        // P2 sits in A and in B and arrives once.
        QCOMPARE(target.rows(QStringLiteral("SELECT pad_name FROM `01_pad_master` WHERE is_downloaded = 1")),
                 (QStringList{"P1", "P2", "P3"}));
        // The master notes where each row landed in the downloading project.
        QCOMPARE(m_master->scalar(
                     QStringLiteral("SELECT fp_reg_id_local FROM `14_fp_master` WHERE fp_name = 'F'")),
                 target.scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F'")));
        QVERIFY(
            m_master->scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F'")) !=
            target.scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F'")));
        QCOMPARE(MasterSeed::danglingRows(target), 0);

        // 4. The engineer changes F and uploads revision 2, on the padstacks and pads of revision
        // 1; the librarian approves it, retiring 1.
        g_localDBFilePath = source.path();
        engineer.update_fpRevisionNo(p.f);
        QCOMPARE(engineer.insert_MasterDB(QStringLiteral("F"), p.f, 1111), 1);
        QCOMPARE(items.footprintStates(QStringLiteral("F")), QStringLiteral("2/1,1/0"));
        QCOMPARE(items.padstackStates(QStringLiteral("A")), QStringLiteral("2/1"));
        QCOMPARE(m_master->scalar(QStringLiteral("SELECT COUNT(*) FROM `01_pad_master`")).toInt(), 3);
        QCOMPARE(librarian.update_Review_Status_Fp(QStringLiteral("F"), 1, 2, QStringLiteral("engineer"),
                                                   QStringLiteral("&APPROVE")),
                 -5);
        QCOMPARE(
            m_master->scalar(QStringLiteral("SELECT revision_number FROM `14_fp_master` WHERE fp_name = 'F' "
                                            "AND review_status = 2 AND active_status = 1")),
            QVariant(2));

        // 5. The second project syncs to revision 2: one F, the new revision, nothing dangling.
        g_localDBFilePath = target.path();
        QCOMPARE(downloader.syncDownloadedFpAsMasterFp(QStringLiteral("F"), 2), -5);
        QCOMPARE(
            target.rows(QStringLiteral("SELECT fp_name, revision_number, rev_no_cloud, is_downloaded FROM "
                                       "`14_fp_master` WHERE fp_name = 'F'")),
            QStringList{"F|2|2|1"});
        QCOMPARE(footprintShape(target, QStringLiteral("F")), shape);
        QCOMPARE(target.count(QStringLiteral("05_padstack_master"), QStringLiteral("pds_name IN ('A', 'B')")),
                 2);
        QCOMPARE(
            target.count(QStringLiteral("01_pad_master"), QStringLiteral("pad_name IN ('P1', 'P2', 'P3')")),
            3);
        // The project's own items are untouched.
        QCOMPARE(target.count(QStringLiteral("14_fp_master"), QStringLiteral("is_downloaded = 0")), 2);
        QCOMPARE(target.count(QStringLiteral("05_padstack_master"), QStringLiteral("is_downloaded = 0")), 5);
        QCOMPARE(target.count(QStringLiteral("01_pad_master"), QStringLiteral("is_downloaded = 0")), 7);
        QCOMPARE(MasterSeed::danglingRows(target), 0);

        // 6. The librarian's own padstack upload is approved at once and can be downloaded.
        g_userId = 1;
        g_localDBFilePath = source.path();
        ZemraLocalDB librarianProject;
        QCOMPARE(librarianProject.insert_MasterDB(QStringLiteral("U"), p.u, 2222), 2);
        QCOMPARE(items.padstackStates(QStringLiteral("U")), QStringLiteral("2/1"));
        g_localDBFilePath = target.path();
        QVERIFY(download(downloader, false, QStringLiteral("U"), 1));
        // U uses F's P3, unchanged: the upload sent no new P3 and the project's P3 is that pad.
        QCOMPARE(
            target.rows(QStringLiteral("SELECT s.pds_name, d.zempds_layer_id, a.pad_name FROM "
                                       "`06_padstack_detail` d JOIN `05_padstack_master` s ON s.pds_reg_id = "
                                       "d.pds_reg_id JOIN `01_pad_master` a ON a.pad_id = d.pad_id WHERE "
                                       "s.pds_name = 'U'")),
            QStringList{"U|1|P3"});
        QCOMPARE(target.count(QStringLiteral("01_pad_master"), QStringLiteral("is_downloaded = 1")), 3);
        QCOMPARE(MasterSeed::danglingRows(target), 0);
    }

    // A project with a pad P2 and a padstack A of its own downloads footprint F: F's padstack A
    // arrives under a free name (A_1), and so does its pad P2 (P2_1), which A and B share. The
    // engineer edits B and F and uploads F: A_1, P2_1 and P3 are the master's A, P2 and P3,
    // unedited, and are not sent again under any name; B goes up as its revision 2. The new
    // revisions' rows point at the master rows the renamed arrivals came from, the project keeps
    // its names, and a third project downloads F revision 2 whole, under the master's names. The
    // project's own A and P2, uploaded later, take master names that leave its names unique.
    void downloadRenamedOnArrivalUploadsAgain()
    {
        MasterSeed items(m_master.get());
        ProjectBuilder source(m_app->filePath(QStringLiteral("source.zem")));
        const UploadFixture::Project p = UploadFixture::build(source);
        g_userId = 1; // the librarian's upload is approved at once
        g_localDBFilePath = source.path();
        {
            PadstackWrapper wrapper;
            wrapper.setCustomNode(QStringLiteral("Source"));
        }
        ZemraLocalDB librarian;
        QCOMPARE(librarian.insert_MasterDB(QStringLiteral("F"), p.f, 1111), 1);
        QCOMPARE(items.footprintStates(QStringLiteral("F")), QStringLiteral("2/1"));

        ProjectBuilder target(m_app->filePath(QStringLiteral("target.zem")));
        ProjectBuilder::Pad own{QStringLiteral("P2")};
        own.diameter = 2.5; // another pad than the master's P2
        const int ownPad = target.addPad(own);
        const int ownPadstack = target.addPadstack(QStringLiteral("A"));
        target.addPadstackLayer(ownPadstack, 1, ownPad);
        g_localDBFilePath = target.path();
        ZemraLocalDB engineer;
        QVERIFY(download(engineer, true, QStringLiteral("F"), 1));
        QCOMPARE(
            target.rows(QStringLiteral("SELECT pds_name FROM `05_padstack_master` WHERE is_downloaded = 1 "
                                       "ORDER BY pds_name")),
            (QStringList{"A_1", "B"}));
        QCOMPARE(
            target.rows(QStringLiteral("SELECT pad_name FROM `01_pad_master` WHERE is_downloaded = 1 ORDER "
                                       "BY pad_name")),
            (QStringList{"P1", "P2_1", "P3"}));

        // The engineer edits B and F and uploads F.
        g_userId = 3;
        const int f =
            target.scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F'")).toInt();
        engineer.update_padstackRevisionNo(
            target.scalar(QStringLiteral("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'B'"))
                .toInt());
        engineer.update_fpRevisionNo(f);
        QCOMPARE(engineer.insert_MasterDB(QStringLiteral("F"), f, 1111), 1);
        QCOMPARE(items.footprintStates(QStringLiteral("F")), QStringLiteral("2/1,1/0"));
        QCOMPARE(items.padstackStates(QStringLiteral("A")), QStringLiteral("2/1"));
        QCOMPARE(items.padstackStates(QStringLiteral("B")), QStringLiteral("2/1,1/0"));
        QCOMPARE(
            m_master->rows(QStringLiteral("SELECT pds_name FROM `05_padstack_master` ORDER BY pds_name")),
            (QList<QVariantList>{{"A"}, {"B"}, {"B"}}));
        QCOMPARE(m_master->rows(QStringLiteral("SELECT pad_name FROM `01_pad_master` ORDER BY pad_name")),
                 (QList<QVariantList>{{"P1"}, {"P2"}, {"P3"}}));
        // The project keeps its names and records the master rows.
        QCOMPARE(
            target.rows(QStringLiteral("SELECT pds_name, revision_number, rev_no_cloud FROM "
                                       "`05_padstack_master` WHERE is_downloaded = 1 ORDER BY pds_name")),
            (QStringList{"A_1|1|1", "B|2|2"}));
        QCOMPARE(
            target.scalar(QStringLiteral("SELECT pds_reg_id_cloud FROM `05_padstack_master` WHERE pds_name = "
                                         "'A_1'")),
            m_master->scalar(
                QStringLiteral("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'A'")));
        QCOMPARE(
            target.scalar(QStringLiteral("SELECT pad_id_cloud FROM `01_pad_master` WHERE pad_name = 'P2_1'")),
            m_master->scalar(QStringLiteral("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'P2'")));
        // The new revision is whole: its pins stand on A revision 1 and B revision 2, whose layer
        // rows use the master's pads.
        const QString newRevision =
            QStringLiteral("(SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F' AND "
                           "revision_number = 2)");
        QCOMPARE(m_master->rows(
                     QStringLiteral("SELECT d.pinname, s.pds_name, s.revision_number FROM `15_fp_detail` "
                                    "d JOIN `05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id WHERE "
                                    "d.fp_reg_id = %1 ORDER BY d.pinname")
                         .arg(newRevision)),
                 (QList<QVariantList>{{"1", "A", 1}, {"2", "A", 1}, {"3", "B", 2}}));
        QCOMPARE(m_master->rows(
                     QStringLiteral(
                         "SELECT s.pds_name, l.zempds_layer_id, a.pad_name, a.revision_number FROM "
                         "`06_padstack_detail` l JOIN `05_padstack_master` s ON s.pds_reg_id = l.pds_reg_id "
                         "JOIN `01_pad_master` a ON a.pad_id = l.pad_id WHERE l.pds_reg_id IN (SELECT "
                         "pds_reg_id FROM `15_fp_detail` WHERE fp_reg_id = %1) ORDER BY s.pds_name, "
                         "l.zempds_layer_id")
                         .arg(newRevision)),
                 (QList<QVariantList>{{"A", 1, "P1", 1},
                                      {"A", 2, "P2", 1},
                                      {"A", 10, "P1", 1},
                                      {"B", 1, "P2", 1},
                                      {"B", 3, "P3", 1}}));

        // The project's own A and P2 go up as new items: under names free in the master that no
        // other item of the project holds either, as the project takes the master's names. That
        // frees A and P2 in the project: the arrivals of the master's A and P2 take them back, and
        // the Logs pane says so.
        QSignalSpy told(&engineer, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        QCOMPARE(engineer.insert_MasterDB(QStringLiteral("A"), ownPadstack, 2222), 2);
        QCOMPARE(target.rows(QStringLiteral("SELECT pds_name FROM `05_padstack_master`")),
                 (QStringList{"A", "A_2", "B"}));
        QCOMPARE(target.rows(QStringLiteral("SELECT pad_name FROM `01_pad_master`")),
                 (QStringList{"P1", "P2", "P2_2", "P3"}));
        QStringList lines;
        for (const QList<QVariant> &signal : qAsConst(told))
            lines << signal.at(0).toString();
        QVERIFY2(lines.contains(QStringLiteral("A_1 takes the master's name A back.")) &&
                     lines.contains(QStringLiteral("P2_1 takes the master's name P2 back.")),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        QCOMPARE(items.padstackStates(QStringLiteral("A_2")), QStringLiteral("1/0"));

        // Approved, it reaches a third project whole.
        ZemraMasterDB reviewer;
        QCOMPARE(reviewer.update_Review_Status_Fp(QStringLiteral("F"), 1, 2, QStringLiteral("engineer"),
                                                  QStringLiteral("&APPROVE")),
                 -5);
        ProjectBuilder third(m_app->filePath(QStringLiteral("third.zem")));
        g_localDBFilePath = third.path();
        ZemraLocalDB other;
        QVERIFY(download(other, true, QStringLiteral("F"), 2));
        QCOMPARE(footprintShape(third, QStringLiteral("F")), footprintShape(source, QStringLiteral("F")));
        QCOMPARE(MasterSeed::danglingRows(third), 0);
    }

    // A project downloads G (padstack S on pad Q) and clones it. The master holds unrelated rows
    // whose ids are the project ids of the copies: footprint OTHER (active revision 3), padstack
    // Z0 and pad Z, which footprint H's padstack T uses. A clone writes no note into the rows it
    // copies, and a note that an older clone wrote there names no master row of another item:
    // the Sync list shows G's own revision, a download of H puts T's layers on a pad of its own,
    // and G's edit goes up with its pins on the master's S.
    void cloneKeepsTheMasterNotes_data()
    {
        QTest::addColumn<bool>("oldClone");
        QTest::newRow("clone") << false;
        QTest::newRow("notes an older clone wrote") << true;
    }
    void cloneKeepsTheMasterNotes()
    {
        QFETCH(bool, oldClone);
        MasterSeed items(m_master.get());
        const int q = items.pad(QStringLiteral("Q"));
        const int s = items.padstack(QStringLiteral("S"), 1);
        QVERIFY(items.layer(s, 1, 1, q) && items.layer(s, 2, 1, q));
        const int g = items.footprint(QStringLiteral("G"), 1, 2, 1, 2);
        QVERIFY(items.pin(g, s, QStringLiteral("1"), 0.0) && items.pin(g, s, QStringLiteral("2"), 2.54));

        ProjectBuilder project(m_app->filePath(QStringLiteral("clone.zem")));
        for (const QString &own : {QStringLiteral("own1"), QStringLiteral("own2"), QStringLiteral("own3")}) {
            project.addPad(own);
            project.addPadstack(own);
            project.addFootprint(own);
        }
        g_localDBFilePath = project.path();
        g_userId = 3;
        ZemraLocalDB db;
        QVERIFY(download(db, true, QStringLiteral("G"), 1));
        const auto idOf = [&project](const char *key, const char *table, const char *column,
                                     const char *name) {
            return project
                .scalar(QStringLiteral("SELECT %1 FROM `%2` WHERE %3 = ?")
                            .arg(QLatin1String(key), QLatin1String(table), QLatin1String(column)),
                        {QLatin1String(name)})
                .toInt();
        };
        const int gLocal = idOf("fp_reg_id", "14_fp_master", "fp_name", "G");
        const int sLocal = idOf("pds_reg_id", "05_padstack_master", "pds_name", "S");
        const int qLocal = idOf("pad_id", "01_pad_master", "pad_name", "Q");
        const QStringList notes{
            QStringLiteral("SELECT fp_reg_id_cloud FROM `14_fp_master` WHERE fp_name = 'G'"),
            QStringLiteral("SELECT pds_reg_id_cloud FROM `05_padstack_master` WHERE pds_name = 'S'"),
            QStringLiteral("SELECT pad_id_cloud FROM `01_pad_master` WHERE pad_name = 'Q'")};
        const QList<QVariant> noted{project.scalar(notes.at(0)), project.scalar(notes.at(1)),
                                    project.scalar(notes.at(2))};
        QCOMPARE(noted.at(1).toInt(), s);
        QCOMPARE(noted.at(2).toInt(), q);

        int fpCopy = 0, pdsCopy = 0, padCopy = 0;
        if (oldClone) {
            // What a clone of an older version left: the copies' project ids in the source's notes.
            fpCopy = gLocal + 1;
            pdsCopy = sLocal + 1;
            padCopy = qLocal + 1;
            project.exec(QStringLiteral("UPDATE `14_fp_master` SET fp_reg_id_cloud = ? WHERE fp_reg_id = ?"),
                         {fpCopy, gLocal});
            project.exec(
                QStringLiteral("UPDATE `05_padstack_master` SET pds_reg_id_cloud = ? WHERE pds_reg_id = ?"),
                {pdsCopy, sLocal});
            project.exec(QStringLiteral("UPDATE `01_pad_master` SET pad_id_cloud = ? WHERE pad_id = ?"),
                         {padCopy, qLocal});
        } else {
            QCOMPARE(db.cloneFootprint(QStringLiteral("G"), gLocal), 9);
            fpCopy = idOf("fp_reg_id", "14_fp_master", "fp_name", "G_copy");
            pdsCopy = idOf("pds_reg_id", "05_padstack_master", "pds_name", "S_1");
            padCopy = idOf("pad_id", "01_pad_master", "pad_name", "Q_1");
            // The source keeps its notes; the copies carry none.
            for (int i = 0; i < notes.size(); ++i)
                QCOMPARE(project.scalar(notes.at(i)), noted.at(i));
            QCOMPARE(
                project.count(QStringLiteral("14_fp_master"),
                              QStringLiteral("fp_name = 'G_copy' AND COALESCE(fp_reg_id_cloud, 0) = 0 AND "
                                             "rev_no_cloud = 0 AND is_downloaded = 0")),
                1);
        }
        QVERIFY(fpCopy > g && pdsCopy > s && padCopy > q);

        // Unrelated master rows at the copies' project ids.
        const int other = items.footprint(QStringLiteral("OTHER"), 3);
        const int z0 = items.padstack(QStringLiteral("Z0"), 1);
        const int z = items.pad(QStringLiteral("Z"), 0.9);
        QVERIFY(m_master->exec(QStringLiteral("UPDATE `14_fp_master` SET fp_reg_id = ? WHERE fp_reg_id = ?"),
                               {fpCopy, other}));
        QVERIFY(m_master->exec(
            QStringLiteral("UPDATE `05_padstack_master` SET pds_reg_id = ? WHERE pds_reg_id = ?"),
            {pdsCopy, z0}));
        QVERIFY(m_master->exec(QStringLiteral("UPDATE `01_pad_master` SET pad_id = ? WHERE pad_id = ?"),
                               {padCopy, z}));
        for (const char *table : {"14_fp_master", "05_padstack_master", "01_pad_master"})
            QVERIFY(m_master->exec(
                QStringLiteral("ALTER TABLE `%1` AUTO_INCREMENT = 100").arg(QLatin1String(table))));
        QVERIFY(items.layer(pdsCopy, 1, 1, padCopy));
        const int t = items.padstack(QStringLiteral("T"), 1);
        QVERIFY(items.layer(t, 1, 1, padCopy));
        const int h = items.footprint(QStringLiteral("H"), 1, 2, 1, 1);
        QVERIFY(items.pin(h, t, QStringLiteral("1"), 0.0));

        // The Sync list shows G against G's own active revision.
        {
            FPSyncTableModel model;
            model.initData();
            QStringList rows;
            for (int i = 0; i < model.rowCount(); ++i) {
                const QObject *row = model.data(i).value<QuickListItemBase *>();
                rows << QStringLiteral("%1/%2/%3")
                            .arg(row->property("Footprint").toString(),
                                 row->property("MasterDBVersion").toString(),
                                 row->property("Status").toString());
            }
            QCOMPARE(rows, QStringList{"G/1/In-Sync"});
        }

        // H's padstack T stands on its own pad Z; S keeps its layers on Q.
        QVERIFY(download(db, true, QStringLiteral("H"), 1));
        QCOMPARE(footprintShape(project, QStringLiteral("H")).filter(QStringLiteral("layer")),
                 QStringList{"layer|T|1|Z"});
        QCOMPARE(footprintShape(project, QStringLiteral("G")).filter(QStringLiteral("layer")),
                 (QStringList{"layer|S|1|Q", "layer|S|2|Q"}));
        QCOMPARE(MasterSeed::danglingRows(project), 0);

        // G's edit (pin 2 moved) goes up with its pins on the master's S, not on Z0.
        project.exec(QStringLiteral("UPDATE `15_fp_detail` SET point_x = 5.08 WHERE fp_reg_id = ? AND "
                                    "pinname = '2'"),
                     {gLocal});
        db.update_fpRevisionNo(gLocal);
        QCOMPARE(db.insert_MasterDB(QStringLiteral("G"), gLocal, 1111), 1);
        QCOMPARE(m_master->rows(QStringLiteral(
                     "SELECT f.fp_name, f.revision_number, d.pinname, d.pds_reg_id, d.point_x FROM "
                     "`15_fp_detail` d "
                     "JOIN `14_fp_master` f ON f.fp_reg_id = d.fp_reg_id WHERE f.fp_name = 'G' AND "
                     "f.revision_number = 2 ORDER BY d.pinname")),
                 (QList<QVariantList>{{"G", 2, "1", s, 0.0}, {"G", 2, "2", s, 5.08}}));
        // Nothing went up under another name, and the unrelated rows are as they were.
        QCOMPARE(m_master->rows(QStringLiteral("SELECT fp_name, revision_number FROM `14_fp_master` ORDER BY "
                                               "fp_name, revision_number")),
                 (QList<QVariantList>{{"G", 1}, {"G", 2}, {"H", 1}, {"OTHER", 3}}));
        QCOMPARE(
            m_master->rows(QStringLiteral("SELECT pds_name FROM `05_padstack_master` ORDER BY pds_name")),
            (QList<QVariantList>{{"S"}, {"T"}, {"Z0"}}));
        // The project's G and S note the master rows they are.
        QCOMPARE(project.scalar(notes.at(1)).toInt(), s);
    }

    // A project uploads the demo library (a master user's upload, approved at once). An engineer
    // downloads CAP_RADIAL_D5, moves a pin and uploads it; its revision 2, approved, stands on
    // the master rows of TH_C180D110 and C1.80 the first project sent. That project downloads
    // revision 2: its own TH_C180D110 and C1.80, unedited, are those master items (the upload
    // noted their master ids; C1.80's empty columns came back as 0), so no padstack or pad row
    // is added and the padstack keeps its layer rows. Edited since, they are other items: the
    // revision arrives beside them.
    void downloadIntoTheProjectThatUploadedTheLibrary_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::newRow("unedited") << false;
        QTest::newRow("pad edited since") << true;
    }
    void downloadIntoTheProjectThatUploadedTheLibrary()
    {
        QFETCH(bool, edited);
        const QString demo = m_app->filePath(QStringLiteral("demo.zem"));
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/ZemraDemo.zem"), demo));
        QVERIFY(QFile::setPermissions(demo, QFile::ReadOwner | QFile::WriteOwner));
        g_userId = 1;
        g_localDBFilePath = demo;
        {
            PadstackWrapper wrapper;
            wrapper.setCustomNode(QStringLiteral("Demo"));
        }
        ZemraLocalDB librarian;
        QCOMPARE(librarian.insert_MasterDB(QStringLiteral("Demo"), -1, -1111), 3);
        MasterSeed items(m_master.get());
        QCOMPARE(items.footprintStates(QStringLiteral("CAP_RADIAL_D5")), QStringLiteral("2/1"));

        ProjectBuilder engineerProject(m_app->filePath(QStringLiteral("engineer.zem")));
        g_userId = 3;
        g_localDBFilePath = engineerProject.path();
        ZemraLocalDB engineer;
        QVERIFY(download(engineer, true, QStringLiteral("CAP_RADIAL_D5"), 1));
        const int fp = engineerProject.scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master`")).toInt();
        engineerProject.exec(
            QStringLiteral("UPDATE `15_fp_detail` SET point_x = 2.5 WHERE fp_reg_id = ? AND pinname = '2'"),
            {fp});
        engineer.update_fpRevisionNo(fp);
        QCOMPARE(engineer.insert_MasterDB(QStringLiteral("CAP_RADIAL_D5"), fp, 1111), 1);
        ZemraMasterDB reviewer;
        QCOMPARE(reviewer.update_Review_Status_Fp(QStringLiteral("CAP_RADIAL_D5"), 1, 2,
                                                  QStringLiteral("engineer"), QStringLiteral("&APPROVE")),
                 -5);
        QCOMPARE(
            m_master->scalar(QStringLiteral("SELECT COUNT(DISTINCT d.pds_reg_id) FROM `15_fp_detail` d JOIN "
                                            "`14_fp_master` f ON f.fp_reg_id = d.fp_reg_id WHERE f.fp_name = "
                                            "'CAP_RADIAL_D5'")),
            QVariant(1));
        // The engineer's own download of a footprint on the same padstack lands on the copy it holds.
        QVERIFY(download(engineer, true, QStringLiteral("TERMINAL_2P_5.08"), 1));
        QCOMPARE(engineerProject.count(QStringLiteral("05_padstack_master")), 1);
        QCOMPARE(engineerProject.count(QStringLiteral("01_pad_master")), 1);

        g_localDBFilePath = demo;
        ProjectBuilder project = ProjectBuilder::open(demo);
        if (edited) {
            const int pad =
                project.scalar(QStringLiteral("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'C1.80'"))
                    .toInt();
            project.exec(QStringLiteral("UPDATE `01_pad_master` SET diameter = 1.9 WHERE pad_id = ?"), {pad});
            librarian.update_padRevisionNo(pad);
        }
        // Padstacks, pads, layer rows.
        const auto counts = [&project] {
            return QList<int>{project.count(QStringLiteral("05_padstack_master")),
                              project.count(QStringLiteral("01_pad_master")),
                              project.count(QStringLiteral("06_padstack_detail"))};
        };
        const QList<int> before = counts();
        QCOMPARE(before.mid(0, 2), (QList<int>{17, 17}));
        QVERIFY(download(librarian, true, QStringLiteral("CAP_RADIAL_D5"), 2));
        QCOMPARE(project.rows(
                     QStringLiteral("SELECT revision_number, rev_no_cloud, is_downloaded FROM `14_fp_master` "
                                    "WHERE fp_name = 'CAP_RADIAL_D5'")),
                 QStringList{"2|2|1"});
        const QString pinsOn = QStringLiteral(
            "SELECT DISTINCT s.pds_name FROM `15_fp_detail` d JOIN `14_fp_master` f ON f.fp_reg_id = "
            "d.fp_reg_id JOIN `05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id WHERE f.fp_name = ?");
        QCOMPARE(project.rows(pinsOn, {QStringLiteral("TERMINAL_2P_5.08")}), QStringList{"TH_C180D110"});
        if (edited) {
            // TH_C180D110 has four layer rows, all on C1.80.
            QCOMPARE(counts(), (QList<int>{before[0] + 1, before[1] + 1, before[2] + 4}));
            QCOMPARE(project.rows(pinsOn, {QStringLiteral("CAP_RADIAL_D5")}), QStringList{"TH_C180D110_1"});
        } else {
            QCOMPARE(counts(), before);
            QCOMPARE(project.rows(pinsOn, {QStringLiteral("CAP_RADIAL_D5")}), QStringList{"TH_C180D110"});
        }
        QCOMPARE(MasterSeed::danglingRows(project), 0);
    }

    // Footprints that share one padstack S (pads PA and PB) make the round trip source, master,
    // target: S and its pads are stored once at every stop, with every footprint's pins on them.
    void sharedPadstackRoundTrip_data()
    {
        QTest::addColumn<int>("footprints");
        QTest::newRow("two footprints") << 2;
        QTest::newRow("eight footprints") << 8;
    }
    void sharedPadstackRoundTrip()
    {
        QFETCH(int, footprints);
        ProjectBuilder source(m_app->filePath(QStringLiteral("source.zem")));
        const int pa = source.addPad(QStringLiteral("PA"));
        ProjectBuilder::Pad padB{QStringLiteral("PB")};
        padB.diameter = 0.8;
        const int pb = source.addPad(padB);
        const int shared = source.addPadstack(QStringLiteral("S"));
        source.addPadstackLayer(shared, 1, pa);
        source.addPadstackLayer(shared, 10, pb);
        QList<int> fps;
        for (int i = 1; i <= footprints; ++i) {
            ProjectBuilder::Footprint fp{QStringLiteral("F%1").arg(i)};
            fp.totalPins = 2;
            fps << source.addFootprint(fp);
            source.addPin(fps.last(), shared, QStringLiteral("1"), 0, 0, 0, 1);
            source.addPin(fps.last(), shared, QStringLiteral("2"), 2.54, 0, 0, 1);
        }
        const auto masterCounts = [&] {
            QStringList out;
            for (const char *table : {"14_fp_master", "15_fp_detail", "05_padstack_master",
                                      "06_padstack_detail", "01_pad_master"})
                out << m_master->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(QLatin1String(table)))
                           .toString();
            return out.join(QLatin1Char(' '));
        };
        const auto projectCounts = [](ProjectBuilder &p) {
            QStringList out;
            for (const char *table : {"14_fp_master", "15_fp_detail", "05_padstack_master",
                                      "06_padstack_detail", "01_pad_master"})
                out << QString::number(p.count(QLatin1String(table)));
            return out.join(QLatin1Char(' '));
        };
        const QString sharedCounts = QStringLiteral("%1 %2 1 2 2").arg(footprints).arg(2 * footprints);

        // A master user uploads every footprint: S, PA and PB go up with the first one only.
        g_userId = 1;
        g_localDBFilePath = source.path();
        {
            PadstackWrapper wrapper;
            wrapper.setCustomNode(QStringLiteral("Source"));
        }
        ZemraLocalDB db;
        for (int i = 0; i < footprints; ++i)
            QCOMPARE(db.insert_MasterDB(QStringLiteral("F%1").arg(i + 1), fps[i], 1111), 1);
        QCOMPARE(masterCounts(), sharedCounts);
        MasterSeed items(m_master.get());
        QCOMPARE(items.padstackStates(QStringLiteral("S")), QStringLiteral("2/1"));
        QCOMPARE(m_master->scalar(QStringLiteral("SELECT COUNT(DISTINCT pds_reg_id) FROM `15_fp_detail`")),
                 QVariant(1));

        // The same footprint again, or the whole unchanged project, sends nothing.
        QCOMPARE(db.insert_MasterDB(QStringLiteral("F1"), fps[0], 1111), -5);
        QCOMPARE(db.insert_MasterDB(QStringLiteral("Source"), -1, -1111), 3);
        QCOMPARE(masterCounts(), sharedCounts);

        // An empty project downloads every footprint: one S with its two pads and layer rows.
        ProjectBuilder target(m_app->filePath(QStringLiteral("target.zem")));
        g_localDBFilePath = target.path();
        ZemraLocalDB downloader;
        for (int i = 1; i <= footprints; ++i)
            QVERIFY(download(downloader, true, QStringLiteral("F%1").arg(i), 1));
        QCOMPARE(projectCounts(target), sharedCounts);
        QCOMPARE(target.rows(QStringLiteral("SELECT pds_name, revision_number, rev_no_cloud FROM "
                                            "`05_padstack_master`")),
                 QStringList{"S|1|1"});
        QCOMPARE(target.rows(QStringLiteral("SELECT pad_name FROM `01_pad_master`")),
                 (QStringList{"PA", "PB"}));
        QCOMPARE(footprintShape(target, QStringLiteral("F1")), footprintShape(source, QStringLiteral("F1")));
        QCOMPARE(target.scalar(QStringLiteral("SELECT COUNT(DISTINCT pds_reg_id) FROM `15_fp_detail`")),
                 QVariant(1));
        QCOMPARE(MasterSeed::danglingRows(target), 0);

        // An edit of one footprint sends only its revision 2.
        g_localDBFilePath = source.path();
        db.update_fpRevisionNo(fps[0]);
        QCOMPARE(db.insert_MasterDB(QStringLiteral("F1"), fps[0], 1111), 1);
        QCOMPARE(items.footprintStates(QStringLiteral("F1")), QStringLiteral("3/0,2/1"));
        QCOMPARE(masterCounts(), QStringLiteral("%1 %2 1 2 2").arg(footprints + 1).arg(2 * footprints + 2));

        // A project that made an S of its own: the master's S arrives as S_1, with F1's pins on it.
        ProjectBuilder clash(m_app->filePath(QStringLiteral("clash.zem")));
        const int ownS = clash.addPadstack(QStringLiteral("S"));
        g_localDBFilePath = clash.path();
        ZemraLocalDB clashing;
        QVERIFY(download(clashing, true, QStringLiteral("F1"), 2));
        QCOMPARE(clash.rows(QStringLiteral("SELECT pds_name, rev_no_cloud, is_downloaded FROM "
                                           "`05_padstack_master`")),
                 (QStringList{"S_1|1|1", "S|0|0"}));
        QCOMPARE(clash.count(QStringLiteral("15_fp_detail"), QStringLiteral("pds_reg_id = ?"), {ownS}), 0);
        QCOMPARE(
            clash.rows(QStringLiteral("SELECT s.pds_name FROM `15_fp_detail` d JOIN `05_padstack_master` "
                                      "s ON s.pds_reg_id = d.pds_reg_id")),
            (QStringList{"S_1", "S_1"}));
        QCOMPARE(MasterSeed::danglingRows(clash), 0);
    }

    // Master: footprints F1 and F2 on padstack TH1 revision 1 (pad C1 on layers 1 and 3, C2 on
    // layer 2). The librarian downloads F1, clones it and uploads the clone: the master gains
    // F1_copy on TH1_1 with the pads C1_1 and C2_1, items of their own, approved at once. The
    // engineer has edited his TH1, so his download of F2 brings master TH1 revision 1 in as TH1_1.
    // His download of F1_copy does not take that padstack for master TH1_1: F1_copy arrives on a
    // padstack of its own, and TH1_1 keeps its layer rows, one pad per layer, under F2.
    void cloneUploadedBesideAnArrivalOfItsName()
    {
        MasterSeed items(m_master.get());
        const int c1 = items.pad(QStringLiteral("C1"), 0.5);
        const int c2 = items.pad(QStringLiteral("C2"), 0.6);
        const int th1 = items.padstack(QStringLiteral("TH1"), 1);
        QVERIFY(items.layer(th1, 1, 0, c1) && items.layer(th1, 2, 0, c2) && items.layer(th1, 3, 0, c1));
        for (const QString &fp : {QStringLiteral("F1"), QStringLiteral("F2")}) {
            const int id = items.footprint(fp, 1, 2, 1, 2);
            QVERIFY(items.pin(id, th1, QStringLiteral("1"), 0.0) &&
                    items.pin(id, th1, QStringLiteral("2"), 2.54));
        }
        // The layer rows of a project's padstacks, "name|layer|pad".
        const auto layers = [](ProjectBuilder &p) {
            return p.rows(
                QStringLiteral("SELECT s.pds_name, d.zempds_layer_id, a.pad_name FROM "
                               "`06_padstack_detail` d JOIN `05_padstack_master` s ON s.pds_reg_id = "
                               "d.pds_reg_id JOIN `01_pad_master` a ON a.pad_id = d.pad_id"));
        };
        const auto pinsOn = [](ProjectBuilder &p) {
            return p.rows(QStringLiteral("SELECT DISTINCT f.fp_name, s.pds_name FROM `15_fp_detail` d JOIN "
                                         "`14_fp_master` f ON f.fp_reg_id = d.fp_reg_id JOIN "
                                         "`05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id"));
        };
        const auto masterLayers = [this](const QString &padstack) {
            return m_master->rows(
                QStringLiteral(
                    "SELECT l.zempds_layer_id, a.pad_name FROM `06_padstack_detail` l JOIN "
                    "`05_padstack_master` s ON s.pds_reg_id = l.pds_reg_id JOIN `01_pad_master` a ON "
                    "a.pad_id = l.pad_id WHERE s.pds_name = ? ORDER BY l.zempds_layer_id"),
                {padstack});
        };

        // The librarian's clone goes up as items of its own.
        ProjectBuilder library(m_app->filePath(QStringLiteral("library.zem")));
        g_userId = 1;
        g_localDBFilePath = library.path();
        {
            PadstackWrapper wrapper;
            wrapper.setCustomNode(QStringLiteral("Library"));
        }
        ZemraLocalDB librarian;
        QVERIFY(download(librarian, true, QStringLiteral("F1"), 1));
        const int f1 = library.scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master`")).toInt();
        QCOMPARE(librarian.cloneFootprint(QStringLiteral("F1"), f1), 9);
        const int copy =
            library.scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F1_copy'"))
                .toInt();
        QCOMPARE(librarian.insert_MasterDB(QStringLiteral("F1_copy"), copy, 1111), 1);
        QCOMPARE(items.footprintStates(QStringLiteral("F1_copy")), QStringLiteral("2/1"));
        QCOMPARE(items.padstackStates(QStringLiteral("TH1")), QStringLiteral("2/1"));
        QCOMPARE(items.padstackStates(QStringLiteral("TH1_1")), QStringLiteral("2/1"));
        QCOMPARE(masterLayers(QStringLiteral("TH1")), (QList<QVariantList>{{1, "C1"}, {2, "C2"}, {3, "C1"}}));
        QCOMPARE(masterLayers(QStringLiteral("TH1_1")),
                 (QList<QVariantList>{{1, "C1_1"}, {2, "C2_1"}, {3, "C1_1"}}));
        const int th1Copy = m_master
                                ->scalar(QStringLiteral(
                                    "SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'TH1_1'"))
                                .toInt();

        // The engineer's edit of TH1 keeps master TH1 revision 1 out of it: F2 brings it as TH1_1.
        ProjectBuilder project(m_app->filePath(QStringLiteral("engineer.zem")));
        g_userId = 3;
        g_localDBFilePath = project.path();
        ZemraLocalDB engineer;
        QVERIFY(download(engineer, true, QStringLiteral("F1"), 1));
        engineer.update_padstackRevisionNo(
            project
                .scalar(QStringLiteral("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'TH1'"))
                .toInt());
        QVERIFY(download(engineer, true, QStringLiteral("F2"), 1));
        QCOMPARE(
            project.rows(QStringLiteral("SELECT pds_name, revision_number, rev_no_cloud, pds_reg_id_cloud "
                                        "FROM `05_padstack_master`")),
            (QStringList{QStringLiteral("TH1_1|1|1|%1").arg(th1), QStringLiteral("TH1|2|1|%1").arg(th1)}));
        const QStringList arrival{"TH1_1|1|C1", "TH1_1|2|C2", "TH1_1|3|C1"};
        QCOMPARE(layers(project).filter(QStringLiteral("TH1_1|")), arrival);

        // F1_copy stands on master TH1_1, which is no padstack the project holds.
        const QStringList before = items.libraryState();
        QVERIFY(download(engineer, true, QStringLiteral("F1_copy"), 1));
        QCOMPARE(items.libraryState(), before);
        QCOMPARE(layers(project).filter(QStringLiteral("TH1_1|")), arrival);
        QCOMPARE(layers(project).filter(QStringLiteral("TH1_1_1|")),
                 (QStringList{"TH1_1_1|1|C1_1", "TH1_1_1|2|C2_1", "TH1_1_1|3|C1_1"}));
        QCOMPARE(project
                     .scalar(QStringLiteral("SELECT pds_reg_id_cloud FROM `05_padstack_master` WHERE "
                                            "pds_name = 'TH1_1_1'"))
                     .toInt(),
                 th1Copy);
        QCOMPARE(pinsOn(project), (QStringList{"F1_copy|TH1_1_1", "F1|TH1", "F2|TH1_1"}));
        QCOMPARE(
            project.count(QStringLiteral("06_padstack_detail"),
                          QStringLiteral("rowid NOT IN (SELECT MIN(rowid) FROM `06_padstack_detail` GROUP "
                                         "BY pds_reg_id, zempds_layer_id, seq_id)")),
            0);
        QCOMPARE(MasterSeed::danglingRows(project), 0);
    }

    // Master: footprint F on padstack SM1 (pad P). The librarian clones F and uploads the clone:
    // the master gains F_copy on SM1_1 (pad P_1), items of their own. The engineer has made a
    // clone of F too, never uploaded (its SM1_1 and P_1 hold the master's values), and downloads
    // the librarian's F_copy: his own copy keeps its name, master F_copy arrives as F_copy_1 and
    // master SM1_1 as SM1_1_1. When he uploads his F_copy, his SM1_1 is not taken for master SM1_1,
    // which SM1_1_1 is: it goes up as an item of its own (SM1_1_2, in the project too), and no
    // master padstack is two of his padstacks; his F_copy goes up as F_copy_2. The same holds for a
    // pad: where his copy of P_1 was edited when F_copy arrived (master P_1 came as P_1_1) and
    // holds the master's values again, it goes up as a pad of its own. The arrivals then take the
    // names his items left: F_copy, SM1_1 (and P_1).
    void uploadTakesAMasterItemTheProjectHoldsOnce_data()
    {
        QTest::addColumn<bool>("padEdited");
        QTest::newRow("clone as made") << false;
        QTest::newRow("pad edited and edited back") << true;
    }
    void uploadTakesAMasterItemTheProjectHoldsOnce()
    {
        QFETCH(bool, padEdited);
        MasterSeed items(m_master.get());
        const int pad = items.pad(QStringLiteral("P"), 0.5);
        const int sm1 = items.padstack(QStringLiteral("SM1"), 1);
        QVERIFY(items.layer(sm1, 1, 0, pad) && items.layer(sm1, 10, 0, pad));
        const int f = items.footprint(QStringLiteral("F"), 1, 2, 1, 2);
        QVERIFY(items.pin(f, sm1, QStringLiteral("1"), 0.0) && items.pin(f, sm1, QStringLiteral("2"), 2.54));
        const auto cloneF = [](ZemraLocalDB &db, ProjectBuilder &p) {
            QVERIFY(download(db, true, QStringLiteral("F"), 1));
            const int id =
                p.scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F'")).toInt();
            QCOMPARE(db.cloneFootprint(QStringLiteral("F"), id), 9);
        };

        ProjectBuilder library(m_app->filePath(QStringLiteral("library.zem")));
        g_userId = 1;
        g_localDBFilePath = library.path();
        {
            PadstackWrapper wrapper;
            wrapper.setCustomNode(QStringLiteral("Library"));
        }
        ZemraLocalDB librarian;
        cloneF(librarian, library);
        const int libraryCopy =
            library.scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F_copy'"))
                .toInt();
        QCOMPARE(librarian.insert_MasterDB(QStringLiteral("F_copy"), libraryCopy, 1111), 1);
        QCOMPARE(items.padstackStates(QStringLiteral("SM1_1")), QStringLiteral("2/1"));
        const int masterCopy =
            m_master
                ->scalar(
                    QStringLiteral("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'SM1_1'"))
                .toInt();

        ProjectBuilder project(m_app->filePath(QStringLiteral("engineer.zem")));
        g_userId = 3;
        g_localDBFilePath = project.path();
        {
            PadstackWrapper wrapper;
            wrapper.setCustomNode(QStringLiteral("Engineer"));
        }
        ZemraLocalDB engineer;
        cloneF(engineer, project);
        const QString setCopyPad =
            QStringLiteral("UPDATE `01_pad_master` SET diameter = ? WHERE pad_name = 'P_1'");
        if (padEdited)
            project.exec(setCopyPad, {0.8});
        QVERIFY(download(engineer, true, QStringLiteral("F_copy"), 1));
        const int masterCopyPad =
            m_master->scalar(QStringLiteral("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'P_1'"))
                .toInt();
        QCOMPARE(
            project.rows(QStringLiteral("SELECT pad_name, COALESCE(pad_id_cloud, 0) FROM `01_pad_master`")),
            padEdited ? (QStringList{"P_1_1|" + QString::number(masterCopyPad), "P_1|0",
                                     "P|" + QString::number(pad)})
                      : (QStringList{"P_1|0", "P|" + QString::number(pad)}));
        if (padEdited)
            project.exec(setCopyPad, {0.5});
        const auto padstacks = [&project] {
            return project.rows(QStringLiteral("SELECT pds_name, revision_number, rev_no_cloud, "
                                               "COALESCE(pds_reg_id_cloud, 0) FROM `05_padstack_master`"));
        };
        QCOMPARE(padstacks(), (QStringList{"SM1_1_1|1|1|" + QString::number(masterCopy), "SM1_1|1|0|0",
                                           "SM1|1|1|" + QString::number(sm1)}));
        const auto footprints = [&project] {
            return project.rows(QStringLiteral("SELECT fp_name, revision_number, rev_no_cloud, "
                                               "COALESCE(fp_reg_id_cloud, 0) FROM `14_fp_master`"));
        };
        const QString masterCopyFp = QString::number(
            m_master->scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F_copy'"))
                .toInt());
        QCOMPARE(footprints(), (QStringList{"F_copy_1|1|1|" + masterCopyFp, "F_copy|1|0|0",
                                            "F|1|1|" + QString::number(f)}));

        const int own =
            project.scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F_copy'"))
                .toInt();
        QCOMPARE(engineer.insert_MasterDB(QStringLiteral("F_copy"), own, 1111), 1);
        QCOMPARE(m_master->rows(QStringLiteral("SELECT pds_name, revision_number, pds_review_status FROM "
                                               "`05_padstack_master` ORDER BY pds_reg_id")),
                 (QList<QVariantList>{{"SM1", 1, 2}, {"SM1_1", 1, 2}, {"SM1_1_2", 1, 1}}));
        QCOMPARE(items.footprintStates(QStringLiteral("F_copy_2")), QStringLiteral("1/0"));
        const QString sentFp = QString::number(
            m_master
                ->scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F_copy_2'"))
                .toInt());
        QCOMPARE(footprints(), (QStringList{"F_copy_2|1|1|" + sentFp, "F_copy|1|1|" + masterCopyFp,
                                            "F|1|1|" + QString::number(f)}));
        QCOMPARE(m_master->rows(QStringLiteral("SELECT pad_name FROM `01_pad_master` ORDER BY pad_id")),
                 padEdited ? (QList<QVariantList>{{"P"}, {"P_1"}, {"P_1_2"}})
                           : (QList<QVariantList>{{"P"}, {"P_1"}}));
        QCOMPARE(
            project.count(QStringLiteral("01_pad_master"),
                          QStringLiteral("pad_id_cloud > 0 AND pad_id_cloud IN (SELECT pad_id_cloud FROM "
                                         "`01_pad_master` GROUP BY pad_id_cloud HAVING COUNT(*) > 1)")),
            0);
        // Each master padstack is one padstack of the project.
        QCOMPARE(
            project.count(
                QStringLiteral("05_padstack_master"),
                QStringLiteral("pds_reg_id_cloud > 0 AND pds_reg_id_cloud IN (SELECT pds_reg_id_cloud "
                               "FROM `05_padstack_master` GROUP BY pds_reg_id_cloud HAVING COUNT(*) > 1)")),
            0);
        const int sent = m_master
                             ->scalar(QStringLiteral(
                                 "SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'SM1_1_2'"))
                             .toInt();
        QCOMPARE(padstacks(), (QStringList{"SM1_1_2|1|1|" + QString::number(sent),
                                           "SM1_1|1|1|" + QString::number(masterCopy),
                                           "SM1|1|1|" + QString::number(sm1)}));
        QCOMPARE(project.rows(QStringLiteral("SELECT pad_name FROM `01_pad_master` WHERE pad_id_cloud = ?"),
                              {masterCopyPad}),
                 QStringList{"P_1"});
        // The new revision stands on it.
        QCOMPARE(
            m_master->rows(QStringLiteral(
                "SELECT DISTINCT s.pds_name FROM `15_fp_detail` d JOIN `14_fp_master` f ON f.fp_reg_id = "
                "d.fp_reg_id JOIN `05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id WHERE f.fp_name = "
                "'F_copy_2'")),
            (QList<QVariantList>{{"SM1_1_2"}}));
        QCOMPARE(MasterSeed::danglingRows(project), 0);
    }
};

QTEST_GUILESS_MAIN(TestMasterRoad)
#include "tst_masterroad.moc"
