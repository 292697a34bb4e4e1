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
};

QTEST_GUILESS_MAIN(TestZemImportMaster)
#include "tst_zemimportmaster.moc"
