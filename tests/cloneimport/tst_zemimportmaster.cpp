#include "localdb/zemralocaldb.h"
#include "mastertestcase.h"
#include "mastertestdb.h"
#include "projectbuilder.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QtTest>

using TestSupport::TempAppDir;

// Import while a user is logged in: the copies take names that are free in the project and in the
// master database (the private MariaDB server of the test run).
class TestZemImportMaster : public TestSupport::MasterTestCase
{
    Q_OBJECT

protected:
    void beforeEach() override { g_userId = 1; }

private slots:
    void copiesAreFreeInProjectAndMaster()
    {
        TempAppDir app;
        ProjectBuilder source(app.filePath(QStringLiteral("other.zem")));
        const int pad = source.addPad(QStringLiteral("P"));
        const int padR = source.addPad(QStringLiteral("R"));
        const int ps = source.addPadstack(QStringLiteral("A"));
        source.addPadstackLayer(ps, 1, pad);
        source.addPadstackLayer(ps, 10, padR);
        const int fp = source.addFootprint(QStringLiteral("F"));
        source.addPin(fp, ps, QStringLiteral("1"));
        source.addPin(fp, ps, QStringLiteral("2"));

        ProjectBuilder project(app.filePath(QStringLiteral("p.zem")));
        project.addPad(QStringLiteral("P"));
        const QList<QStringList> inMaster{{"14_fp_master", "fp_name", "F"},
                                          {"05_padstack_master", "pds_name", "A"},
                                          {"01_pad_master", "pad_name", "P_1"}};
        for (const QStringList &row : inMaster)
            QVERIFY2(m_master->exec(QStringLiteral("INSERT INTO `%1` (%2) VALUES (?)").arg(row[0], row[1]),
                                    {row[2]}),
                     qPrintable(m_master->lastError()));
        g_localDBFilePath = project.path();

        ZemraLocalDB db;
        QCOMPARE(db.fetch_Zem2Zem_fpName(source.path()), -1);
        QSignalSpy log(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("F"), QStringLiteral("#Footprint")), 11);
        QVERIFY(!DefaultConnection::isOpenOnMySql());
        QCOMPARE(TestSupport::spyStrings(log),
                 (QStringList{"A was imported as A_1: a padstack of the master has that name",
                              "F was imported as F_1: a footprint of the master has that name"}));
        // F and A are taken in the master; the project's P is the same pad as the other file's
        // (name and values), so it is taken, not copied; R is free.
        QCOMPARE(project.count("14_fp_master", "fp_name = 'F_1'"), 1);
        QCOMPARE(project.count("05_padstack_master", "pds_name = 'A_1'"), 1);
        QCOMPARE(project.count("01_pad_master", "pad_name IN ('P', 'R')"), 2);
        QCOMPARE(project.count("01_pad_master"), 2);
        const int copy =
            project.scalar("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'A_1'").toInt();
        QCOMPARE(project.count("15_fp_detail", "pds_reg_id = ?", {copy}), 2);
        QCOMPARE(project.count("06_padstack_detail",
                               "pds_reg_id = ? AND pad_id IN (SELECT pad_id FROM "
                               "`01_pad_master` WHERE pad_name IN ('P', 'R'))",
                               {copy}),
                 2);
        // The master itself is only read.
        QCOMPARE(m_master->scalar(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master`")).toInt(), 1);
    }

    // A padstack or pad whose name the master holds keeps it where the master's item is the same
    // (name and content, as the upload tells it): the copy notes the master's row and revision,
    // and a later upload sends nothing of it. Only a different item is renamed, and told.
    void itemsEqualToTheMastersKeepTheirNames_data()
    {
        QTest::addColumn<bool>("padEdited");
        QTest::newRow("the master's items") << false;
        QTest::newRow("a pad edited in the other file") << true;
    }
    void itemsEqualToTheMastersKeepTheirNames()
    {
        QFETCH(bool, padEdited);
        TempAppDir app;
        // Two files of one library: the first goes up to the master (user 1 approves at once),
        // the second is imported by another user.
        const auto library = [&app](const QString &fileName, int *fpId) {
            ProjectBuilder file(app.filePath(fileName));
            const int pad = file.addPad(QStringLiteral("P"));
            const int padR = file.addPad(QStringLiteral("R"));
            const int ps = file.addPadstack(QStringLiteral("A"));
            file.addPadstackLayer(ps, 1, pad);
            file.addPadstackLayer(ps, 10, padR);
            *fpId = file.addFootprint(QStringLiteral("F"));
            file.addPin(*fpId, ps, QStringLiteral("1"));
            file.addPin(*fpId, ps, QStringLiteral("2"));
            return file.path();
        };
        int fp = 0;
        const QString first = library(QStringLiteral("first.zem"), &fp);
        const QString second = library(QStringLiteral("second.zem"), &fp);
        g_localDBFilePath = first;
        {
            ZemraLocalDB librarian;
            QVERIFY(librarian.setUploadDetail(true, false));
            QCOMPARE(librarian.insert_MasterDB(QStringLiteral("F"), fp, 1111), 1);
        }
        if (padEdited)
            ProjectBuilder::open(second).exec(
                QStringLiteral("UPDATE `01_pad_master` SET width = 2.5 WHERE pad_name = 'R'"));
        const auto masterId = [this](const char *sql) {
            return m_master->scalar(QLatin1String(sql)).toInt();
        };
        const int masterA = masterId("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'A'");
        const int masterP = masterId("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'P'");
        const int masterR = masterId("SELECT pad_id FROM `01_pad_master` WHERE pad_name = 'R'");
        QVERIFY(masterA > 0 && masterP > 0 && masterR > 0);

        g_userId = 3;
        ProjectBuilder project(app.filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = project.path();
        ZemraLocalDB db;
        QCOMPARE(db.fetch_Zem2Zem_fpName(second), -1);
        QCOMPARE(db.insert_ZemToZem_Import_Data(QStringLiteral("F"), QStringLiteral("#Footprint")), 11);
        QStringList renames;
        if (padEdited)
            renames << QStringLiteral("R was imported as R_1: a pad of the master has that name")
                    << QStringLiteral("A was imported as A_1: a padstack of the master has that name");
        renames << QStringLiteral("F was imported as F_1: a footprint of the master has that name");
        QCOMPARE(db.takeImportRenames(), renames);
        QVERIFY(db.takeImportRenames().isEmpty());

        // The same items note the master's rows and revisions; the different ones note nothing.
        const QString noted =
            QStringLiteral("%1 = ? AND %2 = ? AND revision_number = 1 AND rev_no_cloud = 1");
        QCOMPARE(project.count("01_pad_master", noted.arg("pad_name", "pad_id_cloud"), {"P", masterP}), 1);
        QCOMPARE(project.count("01_pad_master", noted.arg("pad_name", "pad_id_cloud"), {"R", masterR}),
                 padEdited ? 0 : 1);
        QCOMPARE(
            project.count("05_padstack_master", noted.arg("pds_name", "pds_reg_id_cloud"), {"A", masterA}),
            padEdited ? 0 : 1);
        QCOMPARE(project.count("01_pad_master", "pad_name = 'R_1' AND COALESCE(pad_id_cloud, 0) < 1"),
                 padEdited ? 1 : 0);
        QCOMPARE(
            project.count("05_padstack_master", "pds_name = 'A_1' AND COALESCE(pds_reg_id_cloud, 0) < 1"),
            padEdited ? 1 : 0);
        QCOMPARE(project.count("01_pad_master"), 2);
        QCOMPARE(project.count("05_padstack_master"), 1);

        // The upload sends the footprint; the master gains copies only of the different items.
        QVERIFY(db.setUploadDetail(true, false));
        const int copy = project.scalar("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'F_1'").toInt();
        QCOMPARE(db.insert_MasterDB(QStringLiteral("F_1"), copy, 1111), 1);
        QCOMPARE(db.takeUploadRenames(), QStringList());
        QStringList pads;
        for (const QVariantList &row :
             m_master->rows(QStringLiteral("SELECT pad_name FROM `01_pad_master` ORDER "
                                           "BY pad_name")))
            pads << row.value(0).toString();
        QCOMPARE(pads, padEdited ? QStringList({"P", "R", "R_1"}) : QStringList({"P", "R"}));
        QCOMPARE(m_master
                     ->scalar(QStringLiteral("SELECT GROUP_CONCAT(pds_name ORDER BY pds_name) FROM "
                                             "`05_padstack_master`"))
                     .toString(),
                 padEdited ? QStringLiteral("A,A_1") : QStringLiteral("A"));
        // F_1 stands on the master's A unless its A is another item.
        QCOMPARE(m_master
                     ->scalar(QStringLiteral("SELECT COUNT(*) FROM `15_fp_detail` d JOIN `14_fp_master` f ON "
                                             "f.fp_reg_id = d.fp_reg_id WHERE f.fp_name = 'F_1' AND "
                                             "d.pds_reg_id = ?"),
                              {masterA})
                     .toInt(),
                 padEdited ? 0 : 2);
    }
};

QTEST_GUILESS_MAIN(TestZemImportMaster)
#include "tst_zemimportmaster.moc"
