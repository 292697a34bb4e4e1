/*
 * Sets up footprint and padstack revisions directly in the master tables, lets a ZemraMasterDB
 * client decide on them, then checks both the client's return code and the rows left behind. The
 * add helpers insert revisions and pins through m_master, and the states helpers read them back
 * the same way, so the expected result does not depend on the client's own answer. Review scope
 * and user reach the client through globals (g_userId, g_is_footprint, g_is_padstack,
 * g_is_master), which a test sets before it calls the client. The entry points answer -5 for a
 * footprint and -10 for a padstack, while the approve and reject steps called directly answer with
 * small positive codes; a refused or failed call gives -1.
 */
#include "masterdb/zemramasterdb.h"
#include "masteritems.h"
#include "mastertestcase.h"
#include "mastertestdb.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QtTest>

// Review against the master server: approve and reject of footprint and padstack revisions,
// retiring the active revision, padstacks carried by a footprint's review, and the immediate
// approval of a master user's upload.
class TestMasterReview : public TestSupport::MasterTestCase
{
    Q_OBJECT

    // Quotes and a statement separator: the names must travel as binds.
    const QString kName = QStringLiteral("R0402'x\"; --");

    // Inserts one footprint revision and returns its fp_reg_id, or -1 when the insert fails, so
    // callers check for a value above 0. In the review column 1 is pending, 2 approved and 3
    // rejected.
    int addFp(const QString &name, int revision, int review, int active, int user = 3)
    {
        if (!m_master->exec(
                QStringLiteral("INSERT INTO `14_fp_master`(fp_name, revision_number, review_status, "
                               "active_status, user_id) VALUES(?, ?, ?, ?, ?)"),
                {name, revision, review, active, user}))
            return -1;
        // The highest id is that of the row just inserted only as long as ids rise and nothing
        // else inserts in between.
        return m_master->scalar(QStringLiteral("SELECT MAX(fp_reg_id) FROM `14_fp_master`")).toInt();
    }
    // The padstack counterpart of addFp, with the same argument order and the same -1 on failure,
    // so the data-driven tests can swap one for the other.
    int addPds(const QString &name, int revision, int review, int active, int user = 3)
    {
        if (!m_master->exec(
                QStringLiteral("INSERT INTO `05_padstack_master`(pds_name, revision_number, "
                               "pds_review_status, pds_active_status, user_id) VALUES(?, ?, ?, ?, ?)"),
                {name, revision, review, active, user}))
            return -1;
        return m_master->scalar(QStringLiteral("SELECT MAX(pds_reg_id) FROM `05_padstack_master`")).toInt();
    }
    // Takes registration ids as returned by addFp and addPds, not revision numbers: a pin ties one
    // exact footprint revision to one exact padstack revision. Calling it twice with the same pair
    // adds a second pin.
    bool addPin(int fpRegId, int pdsRegId)
    {
        return m_master->exec(
            QStringLiteral("INSERT INTO `15_fp_detail`(fp_reg_id, pds_reg_id) VALUES(?, ?)"),
            {fpRegId, pdsRegId});
    }
    // Gives "review/active" for the revisions of a name in revision order, separated by commas.
    // "3/0,2/1" means revision 1 is rejected and inactive, revision 2 approved and active.
    QString fpStates(const QString &name)
    {
        return TestSupport::MasterItems(m_master.get()).footprintStates(name);
    }
    QString pdsStates(const QString &name)
    {
        return TestSupport::MasterItems(m_master.get()).padstackStates(name);
    }

protected:
    void beforeEach() override { g_userId = 1; }

private slots:
    // Qt Test runs this before entryPoints and then calls that once per row. QFETCH finds the
    // values by column name and type, so both must match there.
    void entryPoints_data()
    {
        QTest::addColumn<bool>("padstack");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("oldVersion");
        QTest::addColumn<int>("newVersion");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("states"); // of revisions 1 (active), 2 and 3 (pending)

        for (bool padstack : {false, true}) {
            // The success code tells the two entry points apart, so a call that ended up in the
            // wrong one would fail the comparison.
            const int ok = padstack ? -10 : -5;
            const QString kind = QLatin1String(padstack ? "pds: " : "fp: ");
            // Returns a pointer because a plain auto return would try to copy the QTestData that
            // newRow refers to, and that type cannot be copied. Hence the star before each use.
            auto row = [&](const char *what) {
                return &QTest::newRow(qPrintable(kind + QLatin1String(what)));
            };
            *row("approve retires the active revision")
                << padstack << "&APPROVE" << 1 << 2 << ok << "3/0,2/1,1/0";
            // A footprint name keeps one active revision, whatever active version the caller saw.
            *row("approve without an old revision")
                << padstack << "&APPROVE" << 0 << 3 << ok << (padstack ? "2/1,1/0,2/1" : "3/0,1/0,2/1");
            *row("reject keeps the active revision")
                << padstack << "&REJECT" << 1 << 2 << ok << "2/1,3/0,1/0";
            *row("approve of a missing revision keeps the active one")
                << padstack << "&APPROVE" << 1 << 9 << -1 << "2/1,1/0,1/0";
            *row("status without ampersand") << padstack << "APPROVE" << 1 << 2 << -1 << "2/1,1/0,1/0";
            *row("empty status") << padstack << "" << 1 << 2 << -1 << "2/1,1/0,1/0";
        }
    }
    void entryPoints()
    {
        QFETCH(bool, padstack);
        QFETCH(QString, status);
        QFETCH(int, oldVersion);
        QFETCH(int, newVersion);
        QFETCH(int, expected);
        QFETCH(QString, states);

        // Starting point for every row is "2/1,1/0,1/0". Approving 2 over 1 turns it into
        // "3/0,2/1,1/0": revision 1 is retired as rejected and revision 3 keeps waiting. Rows that
        // expect -1 must end exactly where they started.
        const int first = padstack ? addPds(kName, 1, 2, 1) : addFp(kName, 1, 2, 1);
        QVERIFY(first > 0);
        QVERIFY((padstack ? addPds(kName, 2, 1, 0) : addFp(kName, 2, 1, 0)) > 0);
        QVERIFY((padstack ? addPds(kName, 3, 1, 0) : addFp(kName, 3, 1, 0)) > 0);

        ZemraMasterDB client;
        const int result = padstack ? client.update_Review_Status_Pds(kName, oldVersion, newVersion,
                                                                      QStringLiteral("engineer"), status)
                                    : client.update_Review_Status_Fp(kName, oldVersion, newVersion,
                                                                     QStringLiteral("engineer"), status);
        QCOMPARE(result, expected);
        QCOMPARE(padstack ? pdsStates(kName) : fpStates(kName), states);
    }

    void safeUpdateSwitchRunsOnItsOwn()
    {
        QVERIFY(addFp(kName, 1, 1, 0) > 0);
        ZemraMasterDB client;
        QVERIFY(client.connectMDB());
        {
            // The inner scope destroys this query before the client works on the same connection.
            // SQL_SAFE_UPDATES belongs to the session, so it has to be set on the connection the
            // client will use.
            QSqlQuery q(DefaultConnection::handle());
            // In this mode the server refuses an UPDATE whose WHERE uses no key and that has no
            // LIMIT. The approval has to switch it off as a statement of its own before it
            // updates.
            QVERIFY(q.exec(QStringLiteral("SET SQL_SAFE_UPDATES = 1")));
        }
        // Capturing starts after the setup, so a "Query Error" found below comes from the
        // approval.
        TestSupport::LogCapture log;
        QCOMPARE(client.approve_Reviewed_Footprint(kName, 1), 1);
        QVERIFY(!log.contains(QStringLiteral("Query Error")));
        QCOMPARE(fpStates(kName), QStringLiteral("2/1"));
        QSqlQuery q(DefaultConnection::handle());
        // Read on the default connection again, because another session would report its own
        // value. 0 shows that the 1 set above no longer holds.
        QVERIFY(q.exec(QStringLiteral("SELECT @@SQL_SAFE_UPDATES")) && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }

    void footprintApprovalCarriesItsPadstacks_data()
    {
        // The three rows share one set of expected states: whatever the flags hold when the review
        // begins, the footprint entry point must carry the padstacks along.
        QTest::addColumn<bool>("isFootprint");
        QTest::addColumn<bool>("isPadstack");
        QTest::newRow("footprint review") << true << false;
        QTest::newRow("padstack-only flags left over") << false << true;
        QTest::newRow("no flags") << false << false;
    }
    void footprintApprovalCarriesItsPadstacks()
    {
        QFETCH(bool, isFootprint);
        QFETCH(bool, isPadstack);
        // Revision 2 of the footprint uses a new padstack revision A2 and the approved B1.
        const int a1 = addPds(QStringLiteral("A"), 1, 2, 1);
        const int a2 = addPds(QStringLiteral("A"), 2, 1, 0);
        const int b1 = addPds(QStringLiteral("B"), 1, 2, 1);
        const int fp1 = addFp(kName, 1, 2, 1);
        const int fp2 = addFp(kName, 2, 1, 0);
        // A2 is pinned twice on purpose: a padstack revision used by several pins must still be
        // approved correctly. The && stops at the first insert that fails, and QVERIFY then ends
        // the test.
        QVERIFY(addPin(fp1, a1) && addPin(fp1, b1) && addPin(fp2, a2) && addPin(fp2, a2) && addPin(fp2, b1));
        g_is_footprint = isFootprint;
        g_is_padstack = isPadstack;

        ZemraMasterDB client;
        QCOMPARE(client.update_Review_Status_Fp(kName, 1, 2, QStringLiteral("engineer"),
                                                QStringLiteral("&APPROVE")),
                 -5);
        QCOMPARE(fpStates(kName), QStringLiteral("3/0,2/1"));
        // The padstacks come along; a footprint approval retires no padstack revision and
        // makes no new footprint revisions.
        QCOMPARE(pdsStates(QStringLiteral("A")), QStringLiteral("2/1,2/1"));
        QCOMPARE(pdsStates(QStringLiteral("B")), QStringLiteral("2/1"));
        // The two rows are fp1 and fp2 from the setup. A third would mean that approving A2 had
        // started the creation of new footprint revisions, which belongs to a padstack-only
        // review.
        QCOMPARE(m_master->scalar(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master`")).toInt(), 2);
    }

    void footprintRejectionSparesApprovedPadstacks()
    {
        // S is approved and used by another footprint; N is new with the rejected footprint.
        const int s1 = addPds(QStringLiteral("S"), 1, 2, 1);
        const int n1 = addPds(QStringLiteral("N"), 1, 1, 0);
        const int other = addFp(QStringLiteral("other"), 1, 2, 1);
        const int fp1 = addFp(kName, 1, 2, 1);
        const int fp2 = addFp(kName, 2, 1, 0);
        const int fp3 = addFp(kName, 3, 1, 0);
        // S hangs on all four footprint revisions and N on revision 3 alone, so rejecting revision
        // 3 has one padstack to take along and one to leave.
        QVERIFY(addPin(other, s1) && addPin(fp1, s1) && addPin(fp2, s1) && addPin(fp3, s1) &&
                addPin(fp3, n1));
        g_is_footprint = true;

        ZemraMasterDB client;
        QCOMPARE(client.update_Review_Status_Fp(kName, 1, 3, QStringLiteral("engineer"),
                                                QStringLiteral("&REJECT")),
                 -5);
        // Only the revision under review changes: the active revision 1 and the pending revision 2
        // stay as they were.
        QCOMPARE(fpStates(kName), QStringLiteral("2/1,1/0,3/0"));
        QCOMPARE(pdsStates(QStringLiteral("N")), QStringLiteral("3/0"));
        QCOMPARE(pdsStates(QStringLiteral("S")), QStringLiteral("2/1"));

        // Retiring revision 1 in favour of 2 rejects revision 1 but not the padstack it shares.
        QCOMPARE(client.update_Review_Status_Fp(kName, 1, 2, QStringLiteral("engineer"),
                                                QStringLiteral("&APPROVE")),
                 -5);
        // The second call builds on the first: revision 3 keeps its earlier rejection, revision 1
        // goes from 2/1 to 3/0 and revision 2 from 1/0 to 2/1.
        QCOMPARE(fpStates(kName), QStringLiteral("3/0,2/1,3/0"));
        QCOMPARE(pdsStates(QStringLiteral("S")), QStringLiteral("2/1"));
    }

    // Two footprints uploaded together stand on one new padstack revision: rejecting one leaves
    // the padstack waiting for the other, and approving the other approves it.
    void footprintRejectionSparesPadstacksAnotherUploadShares()
    {
        const int shared = addPds(QStringLiteral("S"), 1, 1, 0);
        const int own = addPds(QStringLiteral("OWN"), 1, 1, 0);
        const int refused = addFp(QStringLiteral("REFUSED"), 1, 1, 0);
        const int kept = addFp(QStringLiteral("KEPT"), 1, 1, 0);
        // Already rejected (review 3) and pinned to OWN, so a pin by itself must not count as a
        // use that keeps a padstack waiting.
        const int rejectedEarlier = addFp(QStringLiteral("GONE"), 1, 3, 0);
        QVERIFY(addPin(refused, shared) && addPin(refused, own) && addPin(kept, shared) &&
                addPin(rejectedEarlier, own));
        g_is_footprint = true;

        ZemraMasterDB client;
        // Old version 0 stands for no active revision to retire; REFUSED has only its pending
        // revision 1.
        QCOMPARE(client.update_Review_Status_Fp(QStringLiteral("REFUSED"), 0, 1, QStringLiteral("engineer"),
                                                QStringLiteral("&REJECT")),
                 -5);
        QCOMPARE(fpStates(QStringLiteral("REFUSED")), QStringLiteral("3/0"));
        // KEPT is still pending and uses S, so S must stay pending too. Had it been rejected here,
        // approving KEPT would have to bring back a rejected padstack.
        QCOMPARE(pdsStates(QStringLiteral("S")), QStringLiteral("1/0"));
        // A padstack only rejected footprints use goes with the rejection.
        QCOMPARE(pdsStates(QStringLiteral("OWN")), QStringLiteral("3/0"));

        QCOMPARE(client.update_Review_Status_Fp(QStringLiteral("KEPT"), 0, 1, QStringLiteral("engineer"),
                                                QStringLiteral("&APPROVE")),
                 -5);
        QCOMPARE(pdsStates(QStringLiteral("S")), QStringLiteral("2/1"));
    }

    void padstackApprovalFromTheFootprintPathKeepsOtherRevisions()
    {
        QVERIFY(addPds(kName, 1, 2, 1) > 0);
        QVERIFY(addPds(kName, 2, 1, 0) > 0);
        g_is_footprint = true;
        // With both flags set the approval counts as part of a footprint review, so the active
        // revision 1 survives next to revision 2. With g_is_padstack alone, as in the next test,
        // it would be retired.
        g_is_padstack = true;
        ZemraMasterDB client;
        QCOMPARE(client.approve_Reviewed_Padstack(kName, 2), 3);
        QCOMPARE(pdsStates(kName), QStringLiteral("2/1,2/1"));
        // Revision 7 does not exist. The call fails, and the states checked after the next step
        // show that revision 2 was left alone.
        QCOMPARE(client.approve_Reviewed_Padstack(kName, 7), -1);
        // The direct reject also works on an approved, active revision: revision 1 goes from 2/1
        // to 3/0, and no other revision is made active or retired for it.
        QCOMPARE(client.reject_Reviewed_Padstack(kName, 1), 4);
        QCOMPARE(pdsStates(kName), QStringLiteral("3/0,2/1"));
    }

    void padstackOnlyApprovalRetiresEveryActiveRevision()
    {
        // A footprint approval can leave two active revisions of a name; a padstack-only
        // approval leaves one. No footprint uses the padstack, so no new revisions follow.
        QVERIFY(addPds(kName, 1, 2, 1) > 0);
        QVERIFY(addPds(kName, 2, 2, 1) > 0);
        QVERIFY(addPds(kName, 3, 1, 0) > 0);
        g_is_padstack = true;
        ZemraMasterDB client;
        // Revisions 1 and 2 are both active beforehand and both must end at 3/0, so retiring goes
        // by name and cannot stop at one old revision.
        QCOMPARE(client.approve_Reviewed_Padstack(kName, 3), 3);
        QCOMPARE(pdsStates(kName), QStringLiteral("3/0,3/0,2/1"));
        // Approving the active revision again keeps it active.
        QCOMPARE(client.approve_Reviewed_Padstack(kName, 3), 3);
        QCOMPARE(pdsStates(kName), QStringLiteral("3/0,3/0,2/1"));
    }

    // The expected states cover revision 1, active or pending according to withActive, and
    // revision 2, the upload. In "first revision" the pending revision 1 stays 1/0, since only an
    // active one is retired.
    void masterUserUploadIsApprovedAtOnce_data()
    {
        QTest::addColumn<bool>("padstack");
        QTest::addColumn<bool>("withActive");
        QTest::addColumn<int>("newVersion");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("states");
        QTest::addColumn<int>("activeUploader");
        for (bool padstack : {false, true}) {
            const QString kind = QLatin1String(padstack ? "pds: " : "fp: ");
            QTest::newRow(qPrintable(kind + "replaces the active revision"))
                << padstack << true << 2 << 1 << "3/0,2/1" << 3;
            QTest::newRow(qPrintable(kind + "first revision"))
                << padstack << false << 2 << 1 << "1/0,2/1" << 3;
            // The upload is revision 2 but approval is asked for revision 5. The call must fail
            // without having retired revision 1, which would leave the name with no active
            // revision.
            QTest::newRow(qPrintable(kind + "missing revision"))
                << padstack << true << 5 << -1 << "2/1,1/0" << 3;
            // The uploader of the active revision is no longer a user: it is retired all the same.
            QTest::newRow(qPrintable(kind + "active revision of a removed user"))
                << padstack << true << 2 << 1 << "3/0,2/1" << 99;
        }
    }
    void masterUserUploadIsApprovedAtOnce()
    {
        QFETCH(bool, padstack);
        QFETCH(bool, withActive);
        QFETCH(int, newVersion);
        QFETCH(int, expected);
        QFETCH(QString, states);
        QFETCH(int, activeUploader);
        const int review = withActive ? 2 : 1;
        const int active = withActive ? 1 : 0;
        QVERIFY((padstack ? addPds(kName, 1, review, active, activeUploader)
                          : addFp(kName, 1, review, active, activeUploader)) > 0);
        // Uploaded by user 1, the same user that beforeEach puts in g_userId, while revision 1
        // belongs to activeUploader.
        const int id = padstack ? addPds(kName, 2, 1, 0, 1) : addFp(kName, 2, 1, 0, 1);
        QVERIFY(id > 0);
        g_is_master = true;
        g_is_footprint = !padstack;

        ZemraMasterDB client;
        TestSupport::LogCapture log;
        const int result = padstack ? client.do_Appove_Master_Uploaded_Pds(id, kName, newVersion)
                                    : client.do_Appove_Master_Uploaded_Fp(id, kName, newVersion);
        QCOMPARE(result, expected);
        QCOMPARE(padstack ? pdsStates(kName) : fpStates(kName), states);
        // The name is expected in the log only where an active revision of user 3 was replaced.
        // User 99 has no name to find, and the other rows replace nothing.
        if (withActive && expected == 1 && activeUploader == 3)
            QVERIFY(log.contains(QStringLiteral("user_name is:  \"engineer\"")));
    }

    void unreachableServerFails()
    {
        QVERIFY(addFp(kName, 1, 1, 0) > 0);
        QVERIFY(addPds(kName, 1, 1, 0) > 0);
        // Drops the open connection, so the client cannot go on using it and has to connect with
        // the settings given next.
        DefaultConnection::close();
        ZemraMasterDB client;
        // Host and login stay right and only the port is wrong, so the failure comes from the
        // connection. setConnectionStrings reports it with 0, whereas the review calls below use
        // -1.
        QCOMPARE(client.setConnectionStrings(m_master->host(), 1, m_master->userName(), m_master->password()),
                 0);
        QCOMPARE(client.update_Review_Status_Fp(kName, 0, 1, QString(), QStringLiteral("&APPROVE")), -1);
        QCOMPARE(client.update_Review_Status_Pds(kName, 0, 1, QString(), QStringLiteral("&APPROVE")), -1);
        QCOMPARE(client.do_Appove_Master_Uploaded_Fp(1, kName, 1), -1);
        QCOMPARE(client.reject_Reviewed_Padstack(kName, 1), -1);
        QVERIFY(m_master->applyToClient());
        // Both rows are still pending as inserted, so the failed calls left no partial decision on
        // the master.
        QCOMPARE(fpStates(kName), QStringLiteral("1/0"));
        QCOMPARE(pdsStates(kName), QStringLiteral("1/0"));
    }
};

// Builds a main with a QCoreApplication, so the test runs without a display. The moc include below
// is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestMasterReview)
#include "tst_masterreview.moc"
