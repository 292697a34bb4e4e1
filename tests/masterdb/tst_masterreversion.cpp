#include "masterdb/zemramasterdb.h"
#include "masteritems.h"
#include "mastertestcase.h"
#include "mastertestdb.h"
#include "models/reviewtablemodels.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QtTest>

// New footprint revisions after a padstack-only approval, against the master server: which
// footprints get one, what it stands on, the older revisions retired, and an approval that fails
// anywhere leaving the master as it was.
class TestMasterReversion : public TestSupport::MasterTestCase
{
    Q_OBJECT

    QString m_account; // a restricted server account made by a test

    int m_pa1 = 0, m_pa2 = 0, m_pb1 = 0, m_fp = 0;

    TestSupport::MasterItems items() const { return TestSupport::MasterItems(m_master.get()); }
    int addPad(const QString &name)
    {
        return items().insert(
            QStringLiteral("INSERT INTO `01_pad_master`(pad_name, zem_unit_id, zempad_shape_id, diameter, "
                           "cornerleftright, drillchar, plated, revision_number, usr_id) VALUES(?, 3, 2, "
                           "0.5, 2.0, 'A', 'Plated', 1, 3)"),
            {name}, QStringLiteral("SELECT MAX(pad_id) FROM `01_pad_master`"));
    }
    int count(const QString &sql, const QVariantList &binds = {})
    {
        return m_master->scalar(sql, binds).toInt();
    }
    int padstackId(const QString &name, int revision)
    {
        return count(QStringLiteral("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = ? AND "
                                    "revision_number = ?"),
                     {name, revision});
    }

    // PA revision 1 is active, revision 2 waits with a pad of its own. FP uses PA 1 and PB 1,
    // which share a pad; OTHER uses only PB; WAITING (pending) uses PA 1.
    void seed()
    {
        const int shared = addPad(QStringLiteral("shared"));
        const int onlyA = addPad(QStringLiteral("onlyA"));
        const int onlyA2 = addPad(QStringLiteral("onlyA2"));
        const int onlyB = addPad(QStringLiteral("onlyB"));
        m_pa1 = items().padstack(QStringLiteral("PA"), 1, 2, 1);
        m_pa2 = items().padstack(QStringLiteral("PA"), 2, 1, 0);
        m_pb1 = items().padstack(QStringLiteral("PB"), 1, 2, 1);
        QVERIFY(items().layer(m_pa1, 1, 1, shared) && items().layer(m_pa1, 13, 1, onlyA));
        QVERIFY(items().layer(m_pa2, 1, 1, shared) && items().layer(m_pa2, 13, 2, onlyA2));
        QVERIFY(items().layer(m_pb1, 1, 1, shared) && items().layer(m_pb1, 2, 1, onlyB));
        m_fp = items().footprint(QStringLiteral("FP"), 1, 2, 1);
        QVERIFY(items().pin(m_fp, m_pa1, QStringLiteral("A1"), 1.5) &&
                items().pin(m_fp, m_pa1, QStringLiteral("A2"), 1.5) &&
                items().pin(m_fp, m_pb1, QStringLiteral("B1"), 1.5));
        const int other = items().footprint(QStringLiteral("OTHER"), 1, 2, 1);
        const int waiting = items().footprint(QStringLiteral("WAITING"), 1, 1, 0);
        QVERIFY(items().pin(other, m_pb1, QStringLiteral("1"), 1.5) &&
                items().pin(waiting, m_pa1, QStringLiteral("1"), 1.5));
    }

    // A server account with SELECT and UPDATE on the database and INSERT on `insertable`.
    bool useAccount(const QStringList &insertable, bool canUpdate = true)
    {
        m_account = QStringLiteral("rv_") + m_master->databaseName();
        const QString db = m_master->databaseName();
        bool ok = m_master->exec(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY 'rv'").arg(m_account));
        ok =
            ok && m_master->exec(QStringLiteral("GRANT SELECT%1 ON `%2`.* TO '%3'@'%'")
                                     .arg(canUpdate ? QStringLiteral(", UPDATE") : QString(), db, m_account));
        for (const QString &t : insertable)
            ok = ok && m_master->exec(
                           QStringLiteral("GRANT INSERT ON `%1`.`%2` TO '%3'@'%'").arg(db, t, m_account));
        DefaultConnection::close();
        ZemraMasterDB client;
        return ok && client.setConnectionStrings(m_master->host(), m_master->port(), m_account,
                                                 QStringLiteral("rv")) == 1;
    }

    void padstackOnly()
    {
        g_is_padstack = true;
        g_is_footprint = false;
    }
    void footprintKind()
    {
        g_is_padstack = false;
        g_is_footprint = true;
    }

protected:
    void beforeEach() override
    {
        seed();
        g_userId = 1; // the reviewer
    }
    void afterEach() override
    {
        if (!m_account.isEmpty()) {
            DefaultConnection::close();
            m_master->exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(m_account));
            m_account.clear();
            m_master->applyToClient();
        }
    }

    // "pin:padstack id:st_id" of every pin of a footprint revision, by pin name.
    QStringList pinsOf(const QString &name, int revision)
    {
        QStringList pins;
        for (const QVariantList &r : m_master->rows(
                 QStringLiteral("SELECT d.pinname, d.pds_reg_id, d.st_id FROM `15_fp_detail` d JOIN "
                                "`14_fp_master` f ON f.fp_reg_id = d.fp_reg_id WHERE f.fp_name = ? AND "
                                "f.revision_number = ? ORDER BY d.pinname"),
                 {name, revision}))
            pins << QStringLiteral("%1:%2:%3")
                        .arg(r.at(0).toString())
                        .arg(r.at(1).toInt())
                        .arg(r.at(2).toInt());
        return pins;
    }
    int approvePa(int active, int pending)
    {
        padstackOnly();
        return ZemraMasterDB().update_Review_Status_Pds(
            QStringLiteral("PA"), active, pending, QStringLiteral("engineer"), QStringLiteral("&APPROVE"));
    }
    // A second footprint on PA 1, after FP.
    void addSecond()
    {
        const int second = items().footprint(QStringLiteral("SECOND"), 1, 2, 1);
        QVERIFY(items().pin(second, m_pa1, QStringLiteral("1"), 1.5));
    }

private slots:
    // The footprints on the padstack get new revisions on the approved revision itself and on
    // the revisions of their other padstacks: nothing is copied, and nothing waits for a sweep.
    void approvalMovesTheFootprintsOntoTheApprovedRevision_data()
    {
        QTest::addColumn<bool>("masterUserUpload");
        QTest::newRow("review dialog") << false;
        QTest::newRow("master user's own upload") << true;
    }
    void approvalMovesTheFootprintsOntoTheApprovedRevision()
    {
        QFETCH(bool, masterUserUpload);
        padstackOnly();
        ZemraMasterDB client;
        if (masterUserUpload)
            QCOMPARE(client.do_Appove_Master_Uploaded_Pds(m_pa2, QStringLiteral("PA"), 2), 1);
        else
            QCOMPARE(approvePa(1, 2), -10);

        QCOMPARE(items().padstackStates(QStringLiteral("PA")), QStringLiteral("3/0,2/1"));
        QCOMPARE(items().padstackStates(QStringLiteral("PB")), QStringLiteral("2/1"));
        QCOMPARE(items().footprintStates(QStringLiteral("FP")), QStringLiteral("3/0,2/1"));
        QCOMPARE(items().footprintStates(QStringLiteral("OTHER")), QStringLiteral("2/1"));
        QCOMPARE(items().footprintStates(QStringLiteral("WAITING")), QStringLiteral("1/0"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM `05_padstack_master`")), 3);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM `01_pad_master`")), 4);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM `06_padstack_detail`")), 6);

        const QVariantList header =
            m_master
                ->rows(
                    QStringLiteral("SELECT zemfp_mnt_id, zemfp_pkg_id, comp_height, zem_unit_id, total_pins, "
                                   "source, user_id FROM `14_fp_master` WHERE fp_name = 'FP' AND "
                                   "revision_number = 2"))
                .value(0);
        QCOMPARE(header, (QVariantList{1, 7, 1.25, 3, 3, "Allegro", 1}));
        QCOMPARE(pinsOf(QStringLiteral("FP"), 2),
                 (QStringList{QStringLiteral("A1:%1:5").arg(m_pa2), QStringLiteral("A2:%1:5").arg(m_pa2),
                              QStringLiteral("B1:%1:5").arg(m_pb1)}));
        // The old revision keeps its pins.
        QCOMPARE(pinsOf(QStringLiteral("FP"), 1),
                 (QStringList{QStringLiteral("A1:%1:5").arg(m_pa1), QStringLiteral("A2:%1:5").arg(m_pa1),
                              QStringLiteral("B1:%1:5").arg(m_pb1)}));
        footprintKind();
        QCOMPARE(client.approve_Updated_FootprintList(), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master`")), 4);
    }

    void unusedPadstackMakesNoRevisions()
    {
        QVERIFY(items().padstack(QStringLiteral("LONE"), 1, 1, 0) > 0);
        padstackOnly();
        ZemraMasterDB client;
        QCOMPARE(client.approve_Reviewed_Padstack(QStringLiteral("LONE"), 1), 3);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master`")), 3);
        QCOMPARE(client.approve_Updated_FootprintList(), 2);
    }

    // Round after round, a new revision of PA is approved: each leaves one active revision of PA
    // and of each footprint, on it, and no other row but the footprints' new revisions. An
    // approval sent again changes nothing.
    void repeatedApprovalsKeepOneActiveRevision()
    {
        addSecond();
        const int pads = count(QStringLiteral("SELECT COUNT(*) FROM `01_pad_master`"));
        int pending = m_pa2;
        for (int round = 2; round <= 4; ++round) {
            if (round > 2) {
                pending = items().padstack(QStringLiteral("PA"), round, 1, 0);
                QVERIFY(items().layer(pending, 1, 1, items().pad(QStringLiteral("round%1").arg(round))));
            }
            QCOMPARE(approvePa(round - 1, round), -10);
            QCOMPARE(approvePa(round - 1, round), -10);
            QCOMPARE(
                count(QStringLiteral("SELECT COUNT(*) FROM `05_padstack_master` WHERE pds_name = 'PA' AND "
                                     "pds_active_status = 1")),
                1);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM `05_padstack_master`")), round + 1);
            for (const QString &fp : {QStringLiteral("FP"), QStringLiteral("SECOND")}) {
                QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master` WHERE fp_name = ?"), {fp}),
                         round);
                QCOMPARE(
                    count(QStringLiteral("SELECT revision_number FROM `14_fp_master` WHERE fp_name = ? AND "
                                         "active_status = 1"),
                          {fp}),
                    round);
            }
            QCOMPARE(pinsOf(QStringLiteral("SECOND"), round),
                     QStringList{QStringLiteral("1:%1:5").arg(pending)});
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM `01_pad_master`")), pads + 2);
    }

    // A footprint approval keeps an older revision of its padstack active; a later padstack-only
    // approval retires it once the footprints on it are moved.
    void olderRevisionGoesWithTheLastFootprintOnIt()
    {
        QVERIFY(items().setPadstackState(QStringLiteral("PA"), 2, 2, 1));
        const int onTwo = items().footprint(QStringLiteral("ON_TWO"), 1, 2, 1);
        QVERIFY(items().pin(onTwo, m_pa2, QStringLiteral("1"), 1.5));
        const int pa3 = items().padstack(QStringLiteral("PA"), 3, 1, 0);
        QVERIFY(items().layer(pa3, 1, 1, items().pad(QStringLiteral("three"))));
        QCOMPARE(approvePa(0, 3), -10);
        QCOMPARE(items().padstackStates(QStringLiteral("PA")), QStringLiteral("3/0,3/0,2/1"));
        QCOMPARE(items().footprintStates(QStringLiteral("ON_TWO")), QStringLiteral("3/0,2/1"));
        QCOMPARE(items().footprintStates(QStringLiteral("FP")), QStringLiteral("3/0,2/1"));
    }

    // The server refuses the second footprint's new revision: the approval fails with the reason
    // and leaves the master as it was. A retry from a new session approves once.
    void refusedFootprintLeavesTheMasterAsItWas()
    {
        addSecond();
        QVERIFY2(m_master->exec(QStringLiteral(
                     "CREATE TRIGGER refuse_second BEFORE INSERT ON `14_fp_master` FOR EACH ROW BEGIN IF "
                     "NEW.fp_name = 'SECOND' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'SECOND is "
                     "refused'; END IF; END")),
                 qPrintable(m_master->lastError()));
        const QStringList before = items().libraryState();
        ZemraMasterDB client;
        QCOMPARE(approvePa(1, 2), -1);
        QVERIFY2(client.lastFailure()
                     .value(QStringLiteral("reason"))
                     .toString()
                     .contains(QStringLiteral("SECOND is refused")),
                 qPrintable(client.lastFailure().value(QStringLiteral("reason")).toString()));
        QVERIFY(!DefaultConnection::inMasterTransaction());
        QCOMPARE(items().libraryState(), before);
        footprintKind();
        QCOMPARE(client.approve_Updated_FootprintList(), 2);
        QCOMPARE(items().libraryState(), before);

        // The trigger goes; the client's session is ended by the server, and the retry runs on
        // a new one.
        QVERIFY(m_master->exec(QStringLiteral("DROP TRIGGER refuse_second")));
        const int session = m_master
                                ->scalar(QStringLiteral("SELECT id FROM information_schema.PROCESSLIST WHERE "
                                                        "db = DATABASE() AND id <> CONNECTION_ID() "
                                                        "ORDER BY id DESC LIMIT 1"))
                                .toInt();
        QVERIFY(session > 0);
        QVERIFY(m_master->exec(QStringLiteral("KILL CONNECTION %1").arg(session)));
        QCOMPARE(approvePa(1, 2), -10);
        QCOMPARE(items().footprintStates(QStringLiteral("FP")), QStringLiteral("3/0,2/1"));
        QCOMPARE(items().footprintStates(QStringLiteral("SECOND")), QStringLiteral("3/0,2/1"));
        QCOMPARE(items().padstackStates(QStringLiteral("PA")), QStringLiteral("3/0,2/1"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master`")), 6);
    }

    // A pending footprint revision made on an older line than the active one (an engineer's
    // upload waiting while a padstack approval moved the footprint on; a new footprint on a
    // padstack revision retired meanwhile) does not turn the library back: the Review list says
    // it is based on an older revision, and its approval carries it onto the current line as a new
    // revision, its pins of moved padstacks on their active revisions.
    void staleRevisionIsCarriedOntoTheCurrentLine_data()
    {
        QTest::addColumn<QString>("footprint");
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("pending");
        QTest::addColumn<QString>("states");
        QTest::addColumn<QStringList>("pins"); // of the active revision, padstacks as "PA2"
        QTest::addColumn<QString>("comment");

        QTest::newRow("an upload older than the active revision")
            << "FP" << 3 << 2 << "3/0,3/0,3/0,2/1" << QStringList{"A1:PA2:5", "B1:PB1:5", "C1:PB1:5"}
            << "Based on an older revision than the active 3: approving makes it a new revision after 3.";
        QTest::newRow("a new footprint on a retired padstack revision")
            << "WAITING" << 0 << 1 << "3/0,2/1" << QStringList{"1:PA2:5"} << "No Comments";
    }
    void staleRevisionIsCarriedOntoTheCurrentLine()
    {
        QFETCH(QString, footprint);
        QFETCH(int, active);
        QFETCH(int, pending);
        QFETCH(QString, states);
        QFETCH(QStringList, pins);
        QFETCH(QString, comment);

        // FP revision 2: the engineer's edit of revision 1 (A2 gone, C1 new), waiting for review.
        const int edited = items().footprint(QStringLiteral("FP"), 2, 1, 0);
        QVERIFY(items().pin(edited, m_pa1, QStringLiteral("A1"), 1.5) &&
                items().pin(edited, m_pb1, QStringLiteral("B1"), 1.5) &&
                items().pin(edited, m_pb1, QStringLiteral("C1"), 2.5));
        QCOMPARE(approvePa(1, 2), -10);
        footprintKind();
        QCOMPARE(items().padstackStates(QStringLiteral("PA")), QStringLiteral("3/0,2/1"));

        FPReviewTableModel review;
        review.initData();
        QString shown;
        for (int i = 0; i < review.rowCount(); ++i) {
            QObject *row = review.data(i).value<QuickListItemBase *>();
            if (row->property("Footprint").toString() == footprint)
                shown = row->property("Comments").toString();
        }
        QCOMPARE(shown, comment);

        QCOMPARE(ZemraMasterDB().update_Review_Status_Fp(
                     footprint, active, pending, QStringLiteral("engineer"), QStringLiteral("&APPROVE")),
                 -5);
        QCOMPARE(items().footprintStates(footprint), states);
        QCOMPARE(items().padstackStates(QStringLiteral("PA")), QStringLiteral("3/0,2/1"));
        QCOMPARE(items().padstackStates(QStringLiteral("PB")), QStringLiteral("2/1"));
        const int current =
            count(QStringLiteral(
                      "SELECT revision_number FROM `14_fp_master` WHERE fp_name = ? AND active_status = 1"),
                  {footprint});
        QStringList expected;
        for (QString pin : pins)
            expected << pin.replace(QStringLiteral("PA2"), QString::number(m_pa2))
                            .replace(QStringLiteral("PB1"), QString::number(m_pb1));
        QCOMPARE(pinsOf(footprint, current), expected);
        // The carried revision keeps its uploader.
        QCOMPARE(count(QStringLiteral(
                           "SELECT user_id FROM `14_fp_master` WHERE fp_name = ? AND active_status = 1"),
                       {footprint}),
                 count(QStringLiteral(
                           "SELECT user_id FROM `14_fp_master` WHERE fp_name = ? AND revision_number = ?"),
                       {footprint, pending}));
    }

    // A pending padstack revision older than the active one is approved as a new revision after
    // it, on the same pads; the footprints follow onto that one.
    void stalePadstackRevisionIsCarried()
    {
        const int pa3 = items().padstack(QStringLiteral("PA"), 3, 1, 0);
        QVERIFY(items().layer(pa3, 1, 1, items().pad(QStringLiteral("three"))));
        QCOMPARE(approvePa(1, 3), -10);
        const int layers = count(QStringLiteral("SELECT COUNT(*) FROM `06_padstack_detail`"));
        QCOMPARE(approvePa(3, 2), -10);
        QCOMPARE(items().padstackStates(QStringLiteral("PA")), QStringLiteral("3/0,3/0,3/0,2/1"));
        const int pa4 = padstackId(QStringLiteral("PA"), 4);
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM `06_padstack_detail` WHERE pds_reg_id = ?"), {pa4}),
            2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM `06_padstack_detail`")), layers + 2);
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM `06_padstack_detail` a JOIN `06_padstack_detail` b ON "
                                 "a.pad_id = b.pad_id AND a.zempds_layer_id = b.zempds_layer_id WHERE "
                                 "a.pds_reg_id = ? AND b.pds_reg_id = ?"),
                  {pa4, m_pa2}),
            2);
        QCOMPARE(pinsOf(QStringLiteral("FP"), 3),
                 (QStringList{QStringLiteral("A1:%1:5").arg(pa4), QStringLiteral("A2:%1:5").arg(pa4),
                              QStringLiteral("B1:%1:5").arg(m_pb1)}));
        QCOMPARE(items().footprintStates(QStringLiteral("FP")), QStringLiteral("3/0,3/0,2/1"));
    }

    // FQ revision 1 stands on a padstack revision uploaded with it, which the reviewer rejects.
    // The Review list says so before the decision, and FQ's approval is refused with the reason:
    // it would put FQ on pads nobody uploaded with it (the active revision's), or approve the
    // rejected revision again. Nothing of the master changes.
    void approvalOnARejectedPadstackIsRefused_data()
    {
        QTest::addColumn<QString>("padstack");
        QTest::addColumn<int>("rejected");
        QTest::addColumn<QString>("states"); // of the padstack, after the rejection
        QTest::newRow("the name has an active revision") << "PA" << 2 << "2/1,3/0";
        QTest::newRow("the name's only revision") << "PN" << 1 << "3/0";
    }
    void approvalOnARejectedPadstackIsRefused()
    {
        QFETCH(QString, padstack);
        QFETCH(int, rejected);
        QFETCH(QString, states);
        if (padstack == QLatin1String("PN"))
            QVERIFY(
                items().layer(items().padstack(padstack, 1, 1, 0), 1, 1, items().pad(QStringLiteral("pn"))));
        const int fq = items().footprint(QStringLiteral("FQ"), 1, 1, 0);
        QVERIFY(items().pin(fq, padstackId(padstack, rejected), QStringLiteral("1"), 1.5) &&
                items().pin(fq, m_pb1, QStringLiteral("2"), 2.5));

        padstackOnly();
        ZemraMasterDB client;
        QCOMPARE(client.update_Review_Status_Pds(padstack, padstack == QLatin1String("PA") ? 1 : 0, rejected,
                                                 QStringLiteral("engineer"), QStringLiteral("&REJECT")),
                 -10);
        QCOMPARE(items().padstackStates(padstack), states);

        const QString words =
            QStringLiteral("stands on %1 revision %2, which was rejected: it cannot be approved.")
                .arg(padstack)
                .arg(rejected);
        FPReviewTableModel review;
        review.initData();
        QString shown;
        for (int i = 0; i < review.rowCount(); ++i) {
            QObject *row = review.data(i).value<QuickListItemBase *>();
            if (row->property("Footprint").toString() == QLatin1String("FQ"))
                shown = row->property("Comments").toString();
        }
        QCOMPARE(shown, QStringLiteral("S") + words.mid(1));

        footprintKind();
        const QStringList before = items().libraryState();
        QCOMPARE(client.update_Review_Status_Fp(QStringLiteral("FQ"), 0, 1, QStringLiteral("engineer"),
                                                QStringLiteral("&APPROVE")),
                 -1);
        QCOMPARE(client.lastFailure().value(QStringLiteral("reason")).toString(),
                 QStringLiteral("FQ revision 1 ") + words);
        QCOMPARE(items().libraryState(), before);
        QCOMPARE(items().footprintStates(QStringLiteral("FQ")), QStringLiteral("1/0"));
        QCOMPARE(items().padstackStates(padstack), states);

        // Rejected, it goes as any rejection does.
        QCOMPARE(client.update_Review_Status_Fp(QStringLiteral("FQ"), 0, 1, QStringLiteral("engineer"),
                                                QStringLiteral("&REJECT")),
                 -5);
        QCOMPARE(items().footprintStates(QStringLiteral("FQ")), QStringLiteral("3/0"));
        QCOMPARE(items().padstackStates(padstack), states);
    }

    // A statement of the approval refused (an account that may not insert pins): nothing of it
    // stays, the padstack is still pending, and the review lists it again.
    void failedApprovalChangesNothing()
    {
        QVERIFY(useAccount({QStringLiteral("14_fp_master")}));
        const QStringList before = items().libraryState();
        QCOMPARE(approvePa(1, 2), -1);
        QCOMPARE(items().libraryState(), before);
        QCOMPARE(items().padstackStates(QStringLiteral("PA")), QStringLiteral("2/1,1/0"));
    }
};

QTEST_GUILESS_MAIN(TestMasterReversion)
#include "tst_masterreversion.moc"
