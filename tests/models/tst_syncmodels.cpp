/*
 * Checks the two lists that compare a local project with the master database, one for footprints
 * and one for padstacks. A test writes local rows with a ProjectBuilder and master rows through
 * m_master, lets initData of a model read both, then compares the rows joined as text. The two
 * sides meet through shared state: the models take the project from g_localDBFilePath and the
 * master from the client's connection settings, so both must be right before initData runs. Later
 * tests break one side at a time (no project, no reachable master, a failing statement) and check
 * what the model shows and logs.
 */
#include "masterdb/zemramasterdb.h"
#include "masterrows.h"
#include "mastertestcase.h"
#include "mastertestdb.h"
#include "models/synctablemodels.h"
#include "projectbuilder.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QtTest>

using namespace MasterRows;

class TestSyncModels : public TestSupport::MasterTestCase
{
    Q_OBJECT

    QScopedPointer<TestSupport::TempAppDir> app;

    // The numbers are the local revision, the revision last known in the master and the downloaded
    // flag: 3, 2, 1 is a downloaded footprint edited once since revision 2. cloudId keeps the
    // builder's default; a test that wants the row tied to a master row sets it afterwards.
    static ProjectBuilder::Footprint localFp(const QString &name, int revision, int cloud, int downloaded)
    {
        ProjectBuilder::Footprint fp{name};
        fp.revision = revision;
        fp.revNoCloud = cloud;
        fp.isDownloaded = downloaded;
        return fp;
    }
    static ProjectBuilder::Padstack localPs(const QString &name, int revision, int cloud, int downloaded)
    {
        ProjectBuilder::Padstack ps{name};
        ps.revision = revision;
        ps.revNoCloud = cloud;
        ps.isDownloaded = downloaded;
        return ps;
    }

protected:
    // The project of the previous test function goes once the globals no longer point at it.
    void beforeEach() override
    {
        // The argument is evaluated first, so the new directory is set up before reset deletes the
        // old one.
        app.reset(new TestSupport::TempAppDir);
        // Has to be set before a test opens its builder, as builder and models both go by this
        // path.
        g_localDBFilePath = app->newProjectFile(QStringLiteral("sync.zem"));
    }

private slots:
    // Local (revision, cloud revision, downloaded) against the master's active revision.
    void footprintStatuses()
    {
        {
            // The builder lives in this inner block so that it is gone before the model reads the
            // same file.
            ProjectBuilder b = ProjectBuilder::open(g_localDBFilePath);
            b.addFootprint(localFp(QStringLiteral("U_PENDING"), 1, 1, 0)); // uploaded, not approved yet
            b.addFootprint(localFp(QStringLiteral("D_SAME"), 2, 2, 1));
            // Out of Sync although the master still stands at the known revision 2: the local 3 is
            // ahead of it.
            b.addFootprint(localFp(QStringLiteral("D_EDITED"), 3, 2, 1));
            b.addFootprint(localFp(QStringLiteral("LOCAL_ONLY"), 1, 0, 0)); // never listed
            // The opposite case: nothing changed locally (2, 2), but the active master revision is
            // 3.
            b.addFootprint(localFp(QStringLiteral("D_NEWER"), 2, 2, 1));
            // A downloaded row without an active master revision drops out of the list, whereas
            // the uploaded U_PENDING in the same position stays, as version 0 and Not Approved.
            b.addFootprint(localFp(QStringLiteral("D_GONE"), 1, 1, 1)); // no active master revision
            b.addFootprint(localFp(QStringLiteral("U_SAME"), 2, 2, 0));
            b.addFootprint(localFp(QStringLiteral("U_EDITED"), 3, 2, 0));
        }
        addFootprint(*m_master, QStringLiteral("U_PENDING"), 1, Pending, 0);
        addFootprint(*m_master, QStringLiteral("D_SAME"), 2, Approved, 1);
        addFootprint(*m_master, QStringLiteral("D_EDITED"), 2, Approved, 1);
        // The same name is active in the master, yet the local row stays unlisted: its cloud
        // revision is 0 and it was not downloaded.
        addFootprint(*m_master, QStringLiteral("LOCAL_ONLY"), 1, Approved, 1);
        // Both revisions are approved; the last argument, the active flag, makes 3 the one
        // compared.
        addFootprint(*m_master, QStringLiteral("D_NEWER"), 2, Approved, 0);
        addFootprint(*m_master, QStringLiteral("D_NEWER"), 3, Approved, 1);
        addFootprint(*m_master, QStringLiteral("D_GONE"), 1, Rejected, 0);
        addFootprint(*m_master, QStringLiteral("U_SAME"), 2, Approved, 1);
        addFootprint(*m_master, QStringLiteral("U_EDITED"), 2, Approved, 1);

        FPSyncTableModel m;
        m.initData();
        // Downloaded first, then uploaded, each in the project's order.
        QCOMPARE(
            rows(m, {"Footprint", "MasterDBVersion", "Status", "WaiveSync", "Comment"}),
            (QStringList{"D_SAME/2/In-Sync/true/No Comment", "D_EDITED/2/Out of Sync/true/No Comment",
                         "D_NEWER/3/Out of Sync/true/No Comment", "U_PENDING/0/Not Approved/true/No Comment",
                         "U_SAME/2/In-Sync/true/No Comment", "U_EDITED/2/Out of Sync/true/No Comment"}));
        // initData must not leave the default connection on the master's MySQL server. The tests
        // of failing runs check this too.
        QVERIFY(!DefaultConnection::isOpenOnMySql());

        // Ascending order puts In-Sync before Not Approved and Out of Sync.
        m.setSortRole(QStringLiteral("Status"));
        m.sortByRole();
        QCOMPARE(column(m, "Status").first(), QStringLiteral("In-Sync"));
        // WaiveSync is true in all six rows, so this sort sees equal keys and must keep the order
        // it finds.
        m.setSortRole(QStringLiteral("WaiveSync"));
        const QStringList before = column(m, "Footprint");
        m.sortByRole();
        QCOMPARE(column(m, "Footprint"), before);
        // Six rows have the indexes 0 to 5. Index 6 is one past the end and must change nothing,
        // hence a count of 1.
        m.doUpdateFPStatus(0, QStringLiteral("Ready For Sync"));
        m.doUpdateFPStatus(6, QStringLiteral("Ready For Sync"));
        QCOMPARE(column(m, "Status").count(QStringLiteral("Ready For Sync")), 1);
    }

    // A row whose upload or download noted its master row follows the line of that master item:
    // "Not Approved" while its own revision waits for review (the revision that stands would
    // only take its place), else as a downloaded row, against the item's newest active
    // revision, whether footprints use it in the master or not.
    void notedRowsFollowTheirLine()
    {
        // The one revision serves as local and cloud revision, so the row never counts as edited
        // locally. cloudId is the id addFootprint returned for a master row.
        const auto noted = [](const QString &name, int revision, int downloaded, int cloudId) {
            ProjectBuilder::Footprint fp = localFp(name, revision, revision, downloaded);
            fp.cloudId = cloudId;
            return fp;
        };
        const auto notedPs = [](const QString &name, int revision, int cloudId) {
            ProjectBuilder::Padstack ps = localPs(name, revision, revision, 0);
            ps.cloudId = cloudId;
            return ps;
        };
        // Revision 1 stands while the noted revision 2 is pending: the list shows version 1 with
        // Not Approved, not Out of Sync.
        addFootprint(*m_master, QStringLiteral("U_WAITS"), 1, Approved, 1);
        const int waits = addFootprint(*m_master, QStringLiteral("U_WAITS"), 2, Pending, 0);
        // The noted revision 2 was rejected and 3 is active, so local 2 against 3 gives Out of
        // Sync.
        const int carried = addFootprint(*m_master, QStringLiteral("U_CARRIED"), 2, Rejected, 0);
        addFootprint(*m_master, QStringLiteral("U_CARRIED"), 3, Approved, 1);
        const int approved = addFootprint(*m_master, QStringLiteral("U_APPROVED"), 1, Approved, 1);
        // Nothing of this item is active, which leaves version 0 and Not Approved.
        const int rejected = addFootprint(*m_master, QStringLiteral("U_REJECTED"), 1, Rejected, 0);
        addFootprint(*m_master, QStringLiteral("D_WAITS"), 1, Approved, 1);
        const int downloadWaits = addFootprint(*m_master, QStringLiteral("D_WAITS"), 2, Pending, 0);
        // Two active revisions of a padstack, the newer one used by a footprint of the master.
        const int twice = addPadstack(*m_master, QStringLiteral("P_TWICE"), 1, Approved, 1);
        const int used = addPadstack(*m_master, QStringLiteral("P_TWICE"), 2, Approved, 1);
        addPin(*m_master, addFootprint(*m_master, QStringLiteral("MFP"), 1, Approved, 1), used);
        {
            ProjectBuilder b = ProjectBuilder::open(g_localDBFilePath);
            b.addFootprint(noted(QStringLiteral("D_WAITS"), 2, 1, downloadWaits));
            b.addFootprint(noted(QStringLiteral("U_WAITS"), 2, 0, waits));
            b.addFootprint(noted(QStringLiteral("U_CARRIED"), 2, 0, carried));
            b.addFootprint(noted(QStringLiteral("U_APPROVED"), 1, 0, approved));
            b.addFootprint(noted(QStringLiteral("U_REJECTED"), 1, 0, rejected));
            // A note that names another item is not taken: the name decides, as before.
            b.addFootprint(noted(QStringLiteral("U_OTHER"), 1, 0, approved));
            // The note names revision 1, itself still active, but the newest active one counts:
            // local 1 against 2 is Out of Sync.
            b.addPadstack(notedPs(QStringLiteral("P_TWICE"), 1, twice));
        }
        FPSyncTableModel fp;
        fp.initData();
        QCOMPARE(
            rows(fp, {"Footprint", "MasterDBVersion", "Status"}),
            (QStringList{"D_WAITS/1/Not Approved", "U_WAITS/1/Not Approved", "U_CARRIED/3/Out of Sync",
                         "U_APPROVED/1/In-Sync", "U_REJECTED/0/Not Approved", "U_OTHER/0/Not Approved"}));
        PSSyncTableModel ps;
        ps.initData();
        QCOMPARE(rows(ps, {"Padstack", "MasterDBVersion", "Status"}), QStringList{"P_TWICE/2/Out of Sync"});
    }

    void padstacksUsedByFootprintsAreLeftOut()
    {
        {
            ProjectBuilder b = ProjectBuilder::open(g_localDBFilePath);
            const int used = b.addPadstack(localPs(QStringLiteral("PS_USED"), 1, 1, 1));
            b.addPadstack(localPs(QStringLiteral("PS_DOWN"), 2, 2, 1));
            b.addPadstack(localPs(QStringLiteral("PS_UP"), 1, 1, 0));
            b.addPadstack(localPs(QStringLiteral("PS_UP_EDITED"), 2, 1, 0));
            // FP gets two pins. The first uses PS_USED and so takes it off the list, although it
            // would be in sync. The second has a NULL padstack: in SQL, NOT IN over a set that
            // holds NULL is never true, so a filter written that way would return no rows.
            const int fp = b.addFootprint(QStringLiteral("FP"));
            b.addPin(fp, used, QStringLiteral("1"));
            // A pin without a padstack must not hide every padstack.
            b.exec(QStringLiteral("INSERT INTO `15_fp_detail` (fp_reg_id, pds_reg_id) VALUES (?, NULL)"),
                   {fp});
        }
        addPadstack(*m_master, QStringLiteral("PS_USED"), 1, Approved, 1);
        addPadstack(*m_master, QStringLiteral("PS_DOWN"), 2, Approved, 1);
        // Active in the master but used there by a footprint: counts as not approved.
        const int masterUp = addPadstack(*m_master, QStringLiteral("PS_UP"), 1, Approved, 1);
        addPin(*m_master, addFootprint(*m_master, QStringLiteral("MFP"), 1, Approved, 1), masterUp);
        addPadstack(*m_master, QStringLiteral("PS_UP_EDITED"), 1, Approved, 1);

        PSSyncTableModel m;
        m.initData();
        QCOMPARE(rows(m, {"Padstack", "MasterDBVersion", "Status", "WaiveSync"}),
                 (QStringList{"PS_DOWN/2/In-Sync/true", "PS_UP/0/Not Approved/true",
                              "PS_UP_EDITED/1/Out of Sync/true"}));
        // The text comparison above can't tell a bool from the string "true", so the type is
        // checked on the item itself.
        QCOMPARE(m.data(0).value<QuickListItemBase *>()->property("WaiveSync").userType(),
                 int(QMetaType::Bool));
    }

    void noProjectOrNoMaster()
    {
        {
            ProjectBuilder b = ProjectBuilder::open(g_localDBFilePath);
            b.addFootprint(localFp(QStringLiteral("D"), 1, 1, 1));
        }
        addFootprint(*m_master, QStringLiteral("D"), 1, Approved, 1);
        TestSupport::LogCapture log;
        FPSyncTableModel m;

        const QString project = g_localDBFilePath;
        g_localDBFilePath.clear();
        m.initData();
        QVERIFY(log.contains(QStringLiteral("Local Project file path is empty: ")));
        QCOMPARE(m.rowCount(), 0);

        // A path is set this time, but no project was created there.
        g_localDBFilePath = app->filePath(QStringLiteral("missing.zem"));
        m.initData();
        QCOMPARE(m.rowCount(), 0);

        g_localDBFilePath = project;
        // The model is never handed this object; the settings reach it through state the client
        // objects share. User and password are right, so the address alone makes the connection
        // fail.
        ZemraMasterDB client;
        client.setConnectionStrings(QStringLiteral("127.0.0.1"), 1, m_master->userName(),
                                    m_master->password());
        m.initData();
        QCOMPARE(m.rowCount(), 0);
        QVERIFY(!DefaultConnection::isOpenOnMySql());

        // Points the settings back at the test server. The same model then fills, so the failed
        // runs before left it usable.
        QVERIFY(m_master->applyToClient());
        m.initData();
        QCOMPARE(column(m, "Status"), QStringList{"In-Sync"});
    }

    void failedStatementsKeepTheRows()
    {
        {
            ProjectBuilder b = ProjectBuilder::open(g_localDBFilePath);
            b.addPadstack(localPs(QStringLiteral("P"), 1, 1, 1));
        }
        addPadstack(*m_master, QStringLiteral("P"), 1, Approved, 1);
        PSSyncTableModel m;
        m.initData();
        QCOMPARE(m.rowCount(), 1);

        // Starts after the first load, which has to succeed: its one row is what the failing runs
        // must keep.
        TestSupport::LogCapture log;
        QVERIFY(m_master->exec(QStringLiteral("RENAME TABLE `05_padstack_master` TO `05_gone`")));
        m.initData();
        QCOMPARE(m.rowCount(), 1);
        QVERIFY(log.contains(QStringLiteral("Select Failed: ")));
        QVERIFY(!DefaultConnection::isOpenOnMySql());
        // The master is whole again, so the next failure can come from the project alone.
        QVERIFY(m_master->exec(QStringLiteral("RENAME TABLE `05_gone` TO `05_padstack_master`")));

        {
            ProjectBuilder b = ProjectBuilder::open(g_localDBFilePath);
            b.exec(QStringLiteral("ALTER TABLE `05_padstack_master` RENAME COLUMN `rev_no_cloud` TO `gone`"));
        }
        // Without this, the line logged by the first failure would satisfy the check below.
        log.clear();
        m.initData();
        QCOMPARE(m.rowCount(), 1);
        QVERIFY2(log.contains(QStringLiteral("Select Failed: ")), qPrintable(log.lines().join("\n")));
    }

    // The master lookup of a downloaded padstack's note fails while the list's own statement
    // would run: the failure line names the lookup's error, not the other statement's, and the
    // list stays empty. The account may read every column of the padstack table but its id, which
    // only the lookup reads.
    void failedNoteLookupTellsItsOwnError()
    {
        const int masterId = addPadstack(*m_master, QStringLiteral("P"), 1, Approved, 1);
        {
            ProjectBuilder b = ProjectBuilder::open(g_localDBFilePath);
            ProjectBuilder::Padstack ps = localPs(QStringLiteral("P"), 1, 1, 1);
            ps.cloudId = masterId;
            b.addPadstack(ps);
        }
        // Carries the database name, which keeps it apart from accounts made for other test
        // databases.
        const QString account = QStringLiteral("sy_") + m_master->databaseName();
        const QString db = m_master->databaseName();
        // QString::arg replaces %1 and leaves the lone % as it is, which MySQL reads as any host.
        QVERIFY(m_master->exec(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY 'sy'").arg(account)));
        // Runs also when a check below returns early. The connection opened under the account is
        // closed before the account is dropped, then the settings go back to the usual user.
        const auto dropAccount = qScopeGuard([&] {
            DefaultConnection::close();
            m_master->exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(account));
            m_master->applyToClient();
        });
        // Leaves out pds_reg_id, so a statement reading that column is refused with an error that
        // names it.
        QVERIFY2(m_master->exec(QStringLiteral("GRANT SELECT (pds_name, revision_number, pds_review_status, "
                                               "pds_active_status) ON `%1`.`05_padstack_master` TO '%2'@'%'")
                                    .arg(db, account)),
                 qPrintable(m_master->lastError()));
        ZemraMasterDB client;
        QCOMPARE(
            client.setConnectionStrings(m_master->host(), m_master->port(), account, QStringLiteral("sy")),
            1);

        TestSupport::LogCapture log;
        PSSyncTableModel m;
        m.initData();
        QCOMPARE(m.rowCount(), 0);
        const QStringList failed = log.lines().filter(QStringLiteral("Select Failed: "));
        // Exactly one line: a second would mean that the list's own statement had failed or been
        // reported as well.
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed.first().contains(QStringLiteral("pds_reg_id")), qPrintable(failed.first()));
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(TestSyncModels)
#include "tst_syncmodels.moc"
