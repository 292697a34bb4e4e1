#include "masterdb/zemramasterdb.h"
#include "masteritems.h"
#include "mastertestcase.h"
#include "mastertestdb.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QtTest>

// New footprint revisions after a padstack-only approval, against the master server: which
// footprints are copied, what the copies hold, pads copied once, the approval sweep, and the
// stops when an insert or a statement fails.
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
        ZemraMasterDB().approve_Updated_FootprintList(); // empties the list of copies
        if (!m_account.isEmpty()) {
            DefaultConnection::close();
            m_master->exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(m_account));
            m_account.clear();
            m_master->applyToClient();
        }
    }

private slots:
    void approvalCopiesTheLinkedFootprints_data()
    {
        QTest::addColumn<bool>("sweepWithFootprintKind");
        QTest::newRow("sweep as the dialog runs it") << true;
        QTest::newRow("padstack-only flags left for the sweep") << false;
    }
    void approvalCopiesTheLinkedFootprints()
    {
        QFETCH(bool, sweepWithFootprintKind);
        padstackOnly();
        ZemraMasterDB client;
        QCOMPARE(client.update_Review_Status_Pds(QStringLiteral("PA"), 1, 2, QStringLiteral("engineer"),
                                                 QStringLiteral("&APPROVE")),
                 -10);

        // PA 2 replaces PA 1; copies of PA 2 and PB 1 and a new revision of FP wait for review.
        QCOMPARE(items().padstackStates(QStringLiteral("PA")), QStringLiteral("3/0,2/1,1/0"));
        QCOMPARE(items().padstackStates(QStringLiteral("PB")), QStringLiteral("2/1,1/0"));
        QCOMPARE(items().footprintStates(QStringLiteral("FP")), QStringLiteral("2/1,1/0"));
        QCOMPARE(items().footprintStates(QStringLiteral("OTHER")), QStringLiteral("2/1"));
        QCOMPARE(items().footprintStates(QStringLiteral("WAITING")), QStringLiteral("1/0"));

        const QVariantList header =
            m_master
                ->rows(QStringLiteral("SELECT fp_reg_id, zemfp_mnt_id, zemfp_pkg_id, "
                                      "comp_height, zem_unit_id, total_pins, source, user_id "
                                      "FROM `14_fp_master` WHERE fp_name = 'FP' AND "
                                      "revision_number = 2"))
                .value(0);
        QCOMPARE(header.mid(1), (QVariantList{1, 7, 1.25, 3, 3, "Allegro", 1}));
        const int copy = header.value(0).toInt();
        const int paCopy = padstackId(QStringLiteral("PA"), 3);
        const int pbCopy = padstackId(QStringLiteral("PB"), 2);
        QVERIFY(paCopy > 0 && pbCopy > 0);
        // The padstack map is by name: every revision of PA points at the copy.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM `05_padstack_master` WHERE pds_name = 'PA' AND "
                                      "pds_reg_id_local = ?"),
                       {paCopy}),
                 3);

        // Pins of PA now use the copy of the approved revision, with st_id 1.
        QStringList pins;
        for (const QVariantList &r : m_master->rows(
                 QStringLiteral(
                     "SELECT pinname, pds_reg_id, st_id FROM `15_fp_detail` WHERE fp_reg_id = ? ORDER "
                     "BY pinname"),
                 {copy}))
            pins << QStringLiteral("%1:%2:%3")
                        .arg(r.at(0).toString())
                        .arg(r.at(1).toInt())
                        .arg(r.at(2).toInt());
        QCOMPARE(pins,
                 (QStringList{QStringLiteral("A1:%1:1").arg(paCopy), QStringLiteral("A2:%1:1").arg(paCopy),
                              QStringLiteral("B1:%1:1").arg(pbCopy)}));

        // The copied layer rows name copied pads; the shared pad is copied once.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM `01_pad_master` WHERE pad_name = 'shared'")), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM `01_pad_master` WHERE pad_name = 'onlyA'")), 1);
        QStringList layers;
        for (const QVariantList &r : m_master->rows(
                 QStringLiteral(
                     "SELECT d.pds_reg_id, d.zempds_layer_id, d.seq_id, p.pad_name, p.revision_number "
                     "FROM `06_padstack_detail` d JOIN `01_pad_master` p ON p.pad_id = d.pad_id WHERE "
                     "d.pds_reg_id IN (?, ?) ORDER BY d.pds_reg_id, d.zempds_layer_id"),
                 {paCopy, pbCopy})) {
            QStringList f;
            for (const QVariant &v : r)
                f << v.toString();
            layers << f.join(QLatin1Char(':'));
        }
        QCOMPARE(layers, (QStringList{QStringLiteral("%1:1:1:shared:2").arg(paCopy),
                                      QStringLiteral("%1:13:2:onlyA2:2").arg(paCopy),
                                      QStringLiteral("%1:1:1:shared:2").arg(pbCopy),
                                      QStringLiteral("%1:2:1:onlyB:2").arg(pbCopy)}));

        // The sweep approves the new revision, retires the old one and makes no further copies.
        if (sweepWithFootprintKind)
            footprintKind();
        QCOMPARE(client.approve_Updated_FootprintList(), 2);
        QCOMPARE(items().footprintStates(QStringLiteral("FP")), QStringLiteral("3/0,2/1"));
        QCOMPARE(items().padstackStates(QStringLiteral("PA")), QStringLiteral("3/0,2/1,2/1"));
        QCOMPARE(items().padstackStates(QStringLiteral("PB")), QStringLiteral("2/1,2/1"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master`")), 4);
        QCOMPARE(client.approve_Updated_FootprintList(), 2);
    }

    void linkedFootprintsAreCopiedOnOneConnection()
    {
        const int second = items().footprint(QStringLiteral("SECOND"), 1, 2, 1);
        QVERIFY(items().pin(second, m_pa1, QStringLiteral("1"), 1.5));
        padstackOnly();
        ZemraMasterDB client;
        QVERIFY(client.connectMDB());
        const quint64 connection = DefaultConnection::generation();
        QCOMPARE(client.update_Review_Status_Pds(QStringLiteral("PA"), 1, 2, QStringLiteral("engineer"),
                                                 QStringLiteral("&APPROVE")),
                 -10);
        QCOMPARE(items().footprintStates(QStringLiteral("FP")), QStringLiteral("2/1,1/0"));
        QCOMPARE(items().footprintStates(QStringLiteral("SECOND")), QStringLiteral("2/1,1/0"));
        // Both copies were made on the connection that was open; it is closed once they are done.
        QCOMPARE(DefaultConnection::generation(), connection);
        QVERIFY(!DefaultConnection::isOpenOnMySql());
    }

    void unusedPadstackMakesNoCopies()
    {
        QVERIFY(items().padstack(QStringLiteral("LONE"), 1, 1, 0) > 0);
        padstackOnly();
        ZemraMasterDB client;
        QCOMPARE(client.approve_Reviewed_Padstack(QStringLiteral("LONE"), 1), 3);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master`")), 3);
        QCOMPARE(client.approve_Updated_FootprintList(), 2);
    }

    void masterUserPadstackUploadStartsTheCopies()
    {
        padstackOnly();
        g_is_master = true;
        ZemraMasterDB client;
        QCOMPARE(client.do_Appove_Master_Uploaded_Pds(m_pa2, QStringLiteral("PA"), 2), 1);
        QCOMPARE(items().padstackStates(QStringLiteral("PA")), QStringLiteral("3/0,2/1,1/0"));
        footprintKind();
        QCOMPARE(client.approve_Updated_FootprintList(), 2);
        QCOMPARE(items().footprintStates(QStringLiteral("FP")), QStringLiteral("3/0,2/1"));
    }

    void failedCopyWritesNoRowBelowOne()
    {
        // The account may not insert pads: the first pad copy fails.
        QVERIFY(useAccount({QStringLiteral("14_fp_master"), QStringLiteral("05_padstack_master"),
                            QStringLiteral("06_padstack_detail"), QStringLiteral("15_fp_detail")}));
        padstackOnly();
        ZemraMasterDB client;
        QCOMPARE(client.update_Review_Status_Pds(QStringLiteral("PA"), 1, 2, QStringLiteral("engineer"),
                                                 QStringLiteral("&APPROVE")),
                 -1);
        // The padstack stays approved; nothing points at an id below 1.
        QCOMPARE(items().padstackStates(QStringLiteral("PA")).left(7), QStringLiteral("3/0,2/1"));
        QCOMPARE(count(QStringLiteral(
                     "SELECT COUNT(*) FROM `06_padstack_detail` WHERE pds_reg_id < 1 OR pad_id < 1")),
                 0);
        QCOMPARE(count(QStringLiteral(
                     "SELECT COUNT(*) FROM `15_fp_detail` WHERE fp_reg_id < 1 OR pds_reg_id < 1")),
                 0);
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM `05_padstack_master` WHERE pds_reg_id_local < 0")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master` WHERE fp_reg_id_local < 0")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM `01_pad_master` WHERE pad_id_local < 0")), 0);
        // The half-made revision has no pins and is not in the sweep; its rows never all arrived,
        // so the review does not list it (state 0) and it cannot be approved.
        const int copy = count(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'FP' AND "
                                              "revision_number = 2"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM `15_fp_detail` WHERE fp_reg_id = ?"), {copy}), 0);
        footprintKind();
        QCOMPARE(client.approve_Updated_FootprintList(), 2);
        QCOMPARE(items().footprintStates(QStringLiteral("FP")), QStringLiteral("2/1,0/0"));
        QCOMPARE(client.update_Review_Status_Fp(QStringLiteral("FP"), 1, 2, QStringLiteral("librarian"),
                                                QStringLiteral("&APPROVE")),
                 -1);
        QCOMPARE(items().footprintStates(QStringLiteral("FP")), QStringLiteral("2/1,0/0"));
    }

    void failedApprovalInTheSweepFails()
    {
        padstackOnly();
        ZemraMasterDB client;
        QCOMPARE(client.approve_Reviewed_Padstack(QStringLiteral("PA"), 2), 3);
        // The sweep runs on an account that may only read.
        QVERIFY(useAccount({}, false));
        footprintKind();
        QCOMPARE(client.approve_Updated_FootprintList(), -1);
        QCOMPARE(items().footprintStates(QStringLiteral("FP")), QStringLiteral("2/1,1/0"));
        QCOMPARE(client.approve_Updated_FootprintList(), 2); // the list was emptied
    }

    // The sweep fails once the padstack is approved; the approval is sent again and finishes
    // the first attempt's work: the copy made then is approved, none is made twice.
    void retriedApprovalTakesUpItsCopies()
    {
        const int second = items().footprint(QStringLiteral("SECOND"), 1, 2, 1);
        QVERIFY(items().pin(second, m_pa1, QStringLiteral("1"), 1.5));
        ZemraMasterDB client;
        const auto approveAndSweep = [&client, this] {
            padstackOnly();
            const int approved = client.update_Review_Status_Pds(
                QStringLiteral("PA"), 1, 2, QStringLiteral("engineer"), QStringLiteral("&APPROVE"));
            footprintKind();
            return QPair<int, int>(approved, client.approve_Updated_FootprintList());
        };
        padstackOnly();
        QCOMPARE(client.update_Review_Status_Pds(QStringLiteral("PA"), 1, 2, QStringLiteral("engineer"),
                                                 QStringLiteral("&APPROVE")),
                 -10);
        // The sweep runs on an account that may only read: it cannot approve the copies.
        QVERIFY(useAccount({}, false));
        footprintKind();
        QCOMPARE(client.approve_Updated_FootprintList(), -1);
        QCOMPARE(items().footprintStates(QStringLiteral("FP")), QStringLiteral("2/1,1/0"));
        QCOMPARE(items().footprintStates(QStringLiteral("SECOND")), QStringLiteral("2/1,1/0"));

        // The same server with the full account: the retry approves the waiting copies.
        QCOMPARE(client.setConnectionStrings(m_master->host(), m_master->port(), m_master->userName(),
                                             m_master->password()),
                 1);
        QCOMPARE(approveAndSweep(), qMakePair(-10, 2));
        QCOMPARE(items().footprintStates(QStringLiteral("FP")), QStringLiteral("3/0,2/1"));
        QCOMPARE(items().footprintStates(QStringLiteral("SECOND")), QStringLiteral("3/0,2/1"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master`")), 6);

        // A further approval of the revision finds the new revisions already on it.
        QCOMPARE(approveAndSweep(), qMakePair(-10, 2));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master`")), 6);
    }
};

QTEST_GUILESS_MAIN(TestMasterReversion)
#include "tst_masterreversion.moc"
