#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "masterseed.h"
#include "mastertestcase.h"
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
// padstack is approved at once and downloaded as well.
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

        // 4. The engineer changes F and uploads revision 2; the librarian approves it, retiring 1.
        g_localDBFilePath = source.path();
        engineer.update_fpRevisionNo(p.f);
        QCOMPARE(engineer.insert_MasterDB(QStringLiteral("F"), p.f, 1111), 1);
        QCOMPARE(items.footprintStates(QStringLiteral("F")), QStringLiteral("2/1,1/0"));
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
        // U brought a newer revision of P3; the project's P3 belongs to F, so the new one gets a
        // free name.
        QCOMPARE(
            target.rows(QStringLiteral("SELECT s.pds_name, d.zempds_layer_id, a.pad_name FROM "
                                       "`06_padstack_detail` d JOIN `05_padstack_master` s ON s.pds_reg_id = "
                                       "d.pds_reg_id JOIN `01_pad_master` a ON a.pad_id = d.pad_id WHERE "
                                       "s.pds_name = 'U'")),
            QStringList{"U|1|P3_1"});
        QCOMPARE(MasterSeed::danglingRows(target), 0);
    }

    // A project with a pad P1 and a padstack A of its own downloads footprint F, whose pad P1
    // arrives under a free name (P1_1), and holds F's padstack A as A_1. The engineer edits F and uploads it:
    // the renamed items have no master rows of their names to follow and go up as new items, so F becomes a
    // whole new revision whose pins and layer rows point at the padstacks and pads it uses, and a third
    // project downloads it intact.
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
        const int ownPad = target.addPad(QStringLiteral("P1"));
        const int ownPadstack = target.addPadstack(QStringLiteral("A"));
        target.addPadstackLayer(ownPadstack, 1, ownPad);
        g_localDBFilePath = target.path();
        ZemraLocalDB engineer;
        QVERIFY(download(engineer, true, QStringLiteral("F"), 1));
        // The download keeps a padstack's name even when the project holds it; the downloaded A
        // is held here under another name than the master's, as one renamed on arrival would be.
        QCOMPARE(
            target.rows(QStringLiteral("SELECT pds_name FROM `05_padstack_master` WHERE is_downloaded = 1 "
                                       "ORDER BY pds_name")),
            (QStringList{"A", "B"}));
        target.exec(
            QStringLiteral("UPDATE `05_padstack_master` SET pds_name = 'A_1' WHERE pds_name = 'A' AND "
                           "is_downloaded = 1"));
        QCOMPARE(
            target.rows(QStringLiteral("SELECT pad_name FROM `01_pad_master` WHERE is_downloaded = 1 ORDER "
                                       "BY pad_name")),
            (QStringList{"P1_1", "P2", "P3"}));
        const QStringList shape = footprintShape(target, QStringLiteral("F"));
        QCOMPARE(shape.size(), 3 + 5);

        // The engineer edits F and uploads it.
        g_userId = 3;
        const int f =
            target.scalar(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F'")).toInt();
        engineer.update_fpRevisionNo(f);
        QCOMPARE(engineer.insert_MasterDB(QStringLiteral("F"), f, 1111), 1);
        QCOMPARE(items.footprintStates(QStringLiteral("F")), QStringLiteral("2/1,1/0"));
        QCOMPARE(
            target.rows(QStringLiteral("SELECT fp_name, revision_number, rev_no_cloud FROM `14_fp_master` "
                                       "WHERE fp_reg_id = ?"),
                        {f}),
            QStringList{"F|2|2"});
        // The renamed items went up as new items of their names, the others as next revisions;
        // the project records each one's master row.
        QCOMPARE(
            target.rows(QStringLiteral("SELECT pds_name, revision_number, rev_no_cloud FROM "
                                       "`05_padstack_master` WHERE is_downloaded = 1 ORDER BY pds_name")),
            (QStringList{"A_1|1|1", "B|2|2"}));
        QCOMPARE(
            target.rows(QStringLiteral("SELECT pad_name, revision_number, rev_no_cloud FROM `01_pad_master` "
                                       "WHERE is_downloaded = 1 ORDER BY pad_name")),
            (QStringList{"P1_1|1|1", "P2|2|2", "P3|2|2"}));
        // The new revision is whole: its pins use the padstack rows of this upload, and their
        // layer rows the pad rows the project recorded.
        const QString newRevision =
            QStringLiteral("(SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F' AND "
                           "revision_number = 2)");
        QCOMPARE(m_master->rows(
                     QStringLiteral("SELECT d.pinname, s.pds_name, s.revision_number FROM `15_fp_detail` "
                                    "d JOIN `05_padstack_master` s ON s.pds_reg_id = d.pds_reg_id WHERE "
                                    "d.fp_reg_id = %1 ORDER BY d.pinname")
                         .arg(newRevision)),
                 (QList<QVariantList>{{"1", "A_1", 1}, {"2", "A_1", 1}, {"3", "B", 2}}));
        const QList<QVariantList> layers = m_master->rows(
            QStringLiteral(
                "SELECT s.pds_name, l.zempds_layer_id, a.pad_name, a.revision_number, a.pad_id FROM "
                "`06_padstack_detail` l JOIN `05_padstack_master` s ON s.pds_reg_id = l.pds_reg_id "
                "JOIN `01_pad_master` a ON a.pad_id = l.pad_id WHERE l.pds_reg_id IN (SELECT "
                "pds_reg_id FROM `15_fp_detail` WHERE fp_reg_id = %1) ORDER BY s.pds_name, "
                "l.zempds_layer_id")
                .arg(newRevision));
        QCOMPARE(layers.size(), 5);
        const QList<QVariantList> expected{{"A_1", 1, "P1_1", 1},
                                           {"A_1", 2, "P2", 2},
                                           {"A_1", 10, "P1_1", 1},
                                           {"B", 1, "P2", 2},
                                           {"B", 3, "P3", 2}};
        for (int i = 0; i < layers.size(); ++i) {
            QCOMPARE(layers[i].mid(0, 4), expected[i]);
            QCOMPARE(
                target
                    .scalar(QStringLiteral("SELECT pad_id_cloud FROM `01_pad_master` WHERE pad_name = ?"),
                            {layers[i][2].toString()})
                    .toInt(),
                layers[i][4].toInt());
        }

        // Approved, it reaches a third project whole.
        ZemraMasterDB reviewer;
        QCOMPARE(reviewer.update_Review_Status_Fp(QStringLiteral("F"), 1, 2, QStringLiteral("engineer"),
                                                  QStringLiteral("&APPROVE")),
                 -5);
        ProjectBuilder third(m_app->filePath(QStringLiteral("third.zem")));
        g_localDBFilePath = third.path();
        ZemraLocalDB other;
        QVERIFY(download(other, true, QStringLiteral("F"), 2));
        QCOMPARE(footprintShape(third, QStringLiteral("F")), shape);
        QCOMPARE(MasterSeed::danglingRows(third), 0);
    }
};

QTEST_GUILESS_MAIN(TestMasterRoad)
#include "tst_masterroad.moc"
