/*
 * Fills a master database with footprints, padstacks, pins and pads in different review states and
 * checks which of them the library table models load. Each test inserts its records through
 * m_master, calls initData on a model and compares the columns read back. The footprint and
 * padstack tables look at the global user id before loading, so it is set before each test and
 * changed inside a test that needs another login. Since initData adds to the rows already there, a
 * test that wants a fresh list calls clearAll first.
 */
#include "masterdb/zemramasterdb.h"
#include "masterrows.h"
#include "mastertestcase.h"
#include "mastertestdb.h"
#include "models/fplibtablemodel.h"
#include "models/padlibtablemodel.h"
#include "models/pslibtablemodel.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QtTest>

using namespace MasterRows;

class TestMasterLibModels : public TestSupport::MasterTestCase
{
    Q_OBJECT

protected:
    // With the id at 0 the footprint and padstack tables refuse to load, as
    // notLoggedInLoadsNothing shows, so the tests start from a non-zero one.
    void beforeEach() override { g_userId = 3; }

private slots:
    void footprintsApprovedAndActiveOnly()
    {
        addFootprint(*m_master, QStringLiteral("SOIC8"), 1, Approved, 0); // retired revision
        const int soic = addFootprint(*m_master, QStringLiteral("SOIC8"), 2, Approved, 1);
        addFootprint(*m_master, QStringLiteral("QFN32"), 1, Pending, 0);
        addFootprint(*m_master, QStringLiteral("DIP14"), 1, Rejected, 0);
        const int r0402 = addFootprint(*m_master, QStringLiteral("r0402"), 3, Approved, 1);

        FPLibTableModel m;
        m.initData();
        // Both sides are sorted because the order of loading is not what is tested here. Revision
        // 1 of SOIC8 is approved but not active, so its absence shows that approval alone is not
        // enough.
        QCOMPARE(sorted(rows(m, {"Id", "Version", "Footprint", "online"})),
                 sorted({QStringLiteral("%1/2/SOIC8/true").arg(soic),
                         QStringLiteral("%1/3/r0402/true").arg(r0402)}));
        QVERIFY(column(m, "Description").join(QString()).isEmpty());

        // A second load without clearing adds the rows again; clearAll empties the table.
        m.initData();
        // Two rows from the first load and the same two from the second.
        QCOMPARE(m.rowCount(), 4);
        TestSupport::LogCapture log;
        m.clearAll();
        QCOMPARE(m.rowCount(), 0);
        QVERIFY(log.contains(QStringLiteral("All FPLibTableModel cleared successfully.")));

        // Search ignores case; sort by the name column.
        m.initData();
        m.search(QStringLiteral("R04"));
        QCOMPARE(column(m, "Footprint"), QStringList{"r0402"});
        // An empty key brings the hidden row back; without this the sort below would have a single
        // row to work on.
        m.search(QString());
        m.setSortRole(QStringLiteral("Footprint"));
        m.sortByRole();
        // The sort, unlike the search, respects case: a capital S comes before a small r, so SOIC8
        // stands ahead of r0402.
        QCOMPARE(column(m, "Footprint"), (QStringList{"SOIC8", "r0402"}));
    }

    void padstacksUsedOnceThenUnused()
    {
        const int fpA = addFootprint(*m_master, QStringLiteral("FPA"), 1, Approved, 1);
        const int fpB = addFootprint(*m_master, QStringLiteral("FPB"), 1, Approved, 1);
        const int fpPending = addFootprint(*m_master, QStringLiteral("FPP"), 1, Pending, 0);
        const int shared = addPadstack(*m_master, QStringLiteral("PS_SHARED"), 1, Approved, 1);
        const int onlyPending = addPadstack(*m_master, QStringLiteral("PS_ON_PENDING"), 1, Approved, 1);
        addPadstack(*m_master, QStringLiteral("PS_FREE"), 2, Approved, 1);
        addPadstack(*m_master, QStringLiteral("PS_WAITING"), 1, Pending, 0);
        // Three pins on two footprints point at the same padstack, twice within fpA and once from
        // fpB, so a plain join would list it three times.
        addPin(*m_master, fpA, shared);
        addPin(*m_master, fpA, shared);
        addPin(*m_master, fpB, shared);
        // This padstack is itself approved and active; what keeps it out of the list is that its
        // one pin belongs to a pending footprint.
        addPin(*m_master, fpPending, onlyPending);

        PSLibTableModel m;
        m.initData();
        // Used ones first (listed once), then the ones no footprint uses; a padstack used only by
        // a footprint that is not approved and active is in neither list.
        QCOMPARE(rows(m, {"Padstack", "Version"}), (QStringList{"PS_SHARED/1", "PS_FREE/2"}));
        QCOMPARE(column(m, "Id").first().toInt(), shared);
    }

    // Pads have no review state: the library lists the pads an approved, active padstack revision
    // uses. A rejected upload's pads go from the list with the reject; a pad it shares with an
    // active revision stays.
    void padsOfActivePadstacksOnly()
    {
        const auto pad = [this](const QString &name) {
            if (!m_master->exec(QStringLiteral("INSERT INTO `01_pad_master` (pad_name) VALUES (?)"), {name}))
                qWarning() << m_master->lastError();
            // The new pad's id is read back as the highest one, which holds while ids grow and
            // this test is the only writer.
            return m_master->scalar(QStringLiteral("SELECT MAX(pad_id) FROM `01_pad_master`")).toInt();
        };
        const auto layer = [this](int pds, int padId) {
            // Inside a lambda a failing QVERIFY leaves the lambda and not the test: the test is
            // marked as failed but runs on.
            QVERIFY(m_master->exec(QStringLiteral("INSERT INTO `06_padstack_detail` (pds_reg_id, "
                                                  "zempds_layer_id, seq_id, pad_id) VALUES (?, 1, 1, ?)"),
                                   {pds, padId}));
        };
        const int active = addPadstack(*m_master, QStringLiteral("PS"), 2, Approved, 1);
        const int retired = addPadstack(*m_master, QStringLiteral("PS"), 1, Rejected, 0);
        const int waiting = addPadstack(*m_master, QStringLiteral("PS_NEW"), 1, Pending, 0);
        const int shared = pad(QStringLiteral("SHARED"));
        layer(active, pad(QStringLiteral("P1")));
        layer(active, shared);
        layer(retired, pad(QStringLiteral("OLD")));
        layer(waiting, pad(QStringLiteral("NEW")));
        layer(waiting, shared);
        pad(QStringLiteral("LOOSE"));

        g_userId = 0; // the pad table makes no login test
        PadLibTableModel m;
        m.initData();
        // Five pads exist by now. OLD hangs on a retired revision, NEW on a waiting one and LOOSE
        // on none, which leaves P1 and SHARED; SHARED is listed once although the waiting padstack
        // uses it too.
        QCOMPARE(sorted(column(m, "PadName")), (QStringList{"P1", "SHARED"}));

        // Approved, the upload's pads are offered; rejected, they are not.
        g_userId = 1;
        g_is_padstack = true;
        // In this test -10 is the result of a review that took effect: after it the pad NEW joins
        // the list.
        QCOMPARE(ZemraMasterDB().update_Review_Status_Pds(
                     QStringLiteral("PS_NEW"), 0, 1, QStringLiteral("engineer"), QStringLiteral("&APPROVE")),
                 -10);
        m.clearAll();
        m.initData();
        QCOMPARE(sorted(column(m, "PadName")), (QStringList{"NEW", "P1", "SHARED"}));
        // A rejected upload's pads are not offered; a rejection that comes after the approval
        // changes nothing.
        const int refused = addPadstack(*m_master, QStringLiteral("PS_GONE"), 1, Pending, 0);
        layer(refused, pad(QStringLiteral("GONE")));
        layer(refused, shared);
        // The reject gives the same -10 as the approval, so the result does not tell the two
        // decisions apart; the reloaded list does.
        QCOMPARE(ZemraMasterDB().update_Review_Status_Pds(
                     QStringLiteral("PS_GONE"), 0, 1, QStringLiteral("engineer"), QStringLiteral("&REJECT")),
                 -10);
        // PS_NEW was approved above, so this late reject returns -1 and NEW must still be in the
        // reloaded list.
        QCOMPARE(ZemraMasterDB().update_Review_Status_Pds(
                     QStringLiteral("PS_NEW"), 0, 1, QStringLiteral("engineer"), QStringLiteral("&REJECT")),
                 -1);
        m.clearAll();
        m.initData();
        QCOMPARE(sorted(column(m, "PadName")), (QStringList{"NEW", "P1", "SHARED"}));

        // Gives one row a type in memory and finds it by that type in another case, so the search
        // looks at the type column as well as the name.
        m.doUpdateType(0, QStringLiteral("SMD"));
        m.search(QStringLiteral("smd"));
        QCOMPARE(m.rowCount(), 1);
    }

    void notLoggedInLoadsNothing()
    {
        addFootprint(*m_master, QStringLiteral("SOIC8"), 1, Approved, 1);
        addPadstack(*m_master, QStringLiteral("PS"), 1, Approved, 1);
        g_userId = 0;
        // The capture has to exist before the loads, as their messages are what is checked.
        TestSupport::LogCapture log;
        FPLibTableModel fp;
        PSLibTableModel ps;
        fp.initData();
        ps.initData();
        QCOMPARE(fp.rowCount() + ps.rowCount(), 0);
        QVERIFY(log.contains(QStringLiteral("FPLibTableModel.initData() not possible.")));
        QVERIFY(log.contains(QStringLiteral("PSLibTableModel.initData() not possible.")));
    }

    // A master that is down or a statement that fails: the rows stay, the failure is logged.
    void failuresKeepTheRows()
    {
        addFootprint(*m_master, QStringLiteral("SOIC8"), 1, Approved, 1);
        FPLibTableModel fp;
        PadLibTableModel pads;
        fp.initData();
        QCOMPARE(fp.rowCount(), 1);

        TestSupport::LogCapture log;
        // Renaming the table makes the select fail while the connection still works, which
        // separates a failing statement from a master that is down.
        QVERIFY(m_master->exec(QStringLiteral("RENAME TABLE `14_fp_master` TO `14_fp_gone`")));
        fp.initData();
        QCOMPARE(fp.rowCount(), 1);
        QVERIFY(log.contains(QStringLiteral("Select Failed: ")));
        // The table gets its name back before the next step, so that what fails there is the
        // connection and not the statement.
        QVERIFY(m_master->exec(QStringLiteral("RENAME TABLE `14_fp_gone` TO `14_fp_master`")));

        // Down: nothing listens on the port.
        ZemraMasterDB client;
        // The models are not handed this object, yet their next load is expected to fail, so the
        // connection settings reach beyond the one ZemraMasterDB they are set on.
        client.setConnectionStrings(QStringLiteral("127.0.0.1"), 1, m_master->userName(),
                                    m_master->password());
        // Drops the messages of the failed select, so the checks below see those of the failed
        // connection.
        log.clear();
        fp.initData();
        pads.initData();
        QCOMPARE(fp.rowCount(), 1);
        // This table had no successful load before the failure, so keeping its rows means staying
        // at zero.
        QCOMPARE(pads.rowCount(), 0);
        QVERIFY(log.contains(QStringLiteral("Failed to FPLibTableModel loadValues: ")));
        QVERIFY(log.contains(QStringLiteral("Failed to PadLibTableModel loadValues: ")));
    }

    void editSlots()
    {
        addFootprint(*m_master, QStringLiteral("SOIC8"), 1, Approved, 1);
        FPLibTableModel m;
        m.initData();
        // A name of blanks alone is refused and the old one stays, but a name with any other
        // character is stored as given, with its outer blanks.
        m.doUpdateFPName(0, QStringLiteral("   "));
        QCOMPARE(column(m, "Footprint"), QStringList{"SOIC8"});
        m.doUpdateFPName(0, QStringLiteral(" X "));
        QCOMPARE(column(m, "Footprint"), QStringList{" X "});
        // The table has one row, so -1 and 1 lie just outside it on both sides; the height must
        // still be 0 afterwards.
        m.doUpdateHeight(-1, 5);
        m.doUpdateHeight(1, 5);
        QCOMPARE(column(m, "Height"), QStringList{"0"});
        m.doUpdateHeight(0, 5);
        QCOMPARE(column(m, "Height"), QStringList{"5"});
        // In memory only.
        QCOMPARE(m_master->scalar(QStringLiteral("SELECT fp_name FROM `14_fp_master`")).toString(),
                 QStringLiteral("SOIC8"));
    }
};

QTEST_MAIN(TestMasterLibModels)
#include "tst_masterlibmodels.moc"
