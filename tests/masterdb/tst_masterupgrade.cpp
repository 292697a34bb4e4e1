#include "masterdb/zemramasterdb.h"
#include "masteritems.h"
#include "mastertestcase.h"
#include "mastertestdb.h"
#include "models/reviewtablemodels.h"
#include "previousprogram.h"
#include "shell/globals.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// A master made before the record of what became of each revision: db/master_upgrade.sql gives it
// the record without losing a row, writes what the rows prove and nothing else, and changes
// nothing when run again. Without the upgrade, what needs the record says so and changes nothing.
class TestMasterUpgrade : public TestSupport::MasterTestCase
{
    Q_OBJECT

    TestSupport::MasterItems items() const { return TestSupport::MasterItems(m_master.get()); }

    static const QString &noRecord()
    {
        static const QString words = QStringLiteral(
            "The master database has no record of what became of each revision (its table "
            "`16_revision_fate` is missing): its administrator must run db/master_upgrade.sql on it.");
        return words;
    }

    // The master as an earlier schema made it.
    bool dropRecord() { return m_master->exec(QStringLiteral("DROP TABLE `16_revision_fate`")); }

    // Every row of every table, as text, table by table.
    QStringList everything()
    {
        QStringList out;
        for (const QVariantList &table :
             m_master->rows(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                           "table_schema = DATABASE() ORDER BY 1"))) {
            const QString name = table.value(0).toString();
            for (const QVariantList &row :
                 m_master->rows(QStringLiteral("SELECT * FROM `%1` ORDER BY 1").arg(name))) {
                QStringList cells{name};
                for (const QVariant &v : row)
                    cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
                out << cells.join(QLatin1Char('|'));
            }
        }
        out.sort();
        return out;
    }
    static QStringList withoutRecord(QStringList rows)
    {
        rows.erase(std::remove_if(
                       rows.begin(), rows.end(),
                       [](const QString &row) { return row.startsWith(QLatin1String("16_revision_fate|")); }),
                   rows.end());
        return rows;
    }

    QString createTable(TestSupport::MasterTestDb &db)
    {
        const QList<QVariantList> rows = db.rows(QStringLiteral("SHOW CREATE TABLE `16_revision_fate`"));
        return rows.isEmpty() ? QString()
                              : rows.first().value(1).toString().remove(
                                    QRegularExpression(QStringLiteral(" AUTO_INCREMENT=\\d+")));
    }
    // The record as a new master has it.
    QString newRecord()
    {
        TestSupport::MasterTestDb fresh;
        return fresh.isValid() ? createTable(fresh) : fresh.errorString();
    }

    // The logged-in user's Upload Status rows, footprints then padstacks, as
    // "name/revision/status/comment".
    static QStringList uploadStatus(int user)
    {
        g_userId = user;
        QStringList out;
        const auto read = [&out](QuickListModel &model, const char *nameRole) {
            for (int i = 0; i < model.rowCount(); ++i) {
                const QObject *row = model.data(i).value<QuickListItemBase *>();
                out << QStringLiteral("%1/%2/%3/%4")
                           .arg(row->property(nameRole).toString(),
                                row->property("PendingApproval").toString(),
                                row->property("Status").toString(), row->property("Comments").toString());
            }
        };
        FPUploadStatusTableModel footprints;
        footprints.initData();
        read(footprints, "Footprint");
        PSUploadStatusTableModel padstacks;
        padstacks.initData();
        read(padstacks, "Padstack");
        out.sort();
        return out;
    }

protected:
    void beforeEach() override
    {
        // A second engineer of the team.
        QVERIFY(m_master->exec(QStringLiteral(
            "INSERT INTO user_dtls (usr_id, login_key, password) VALUES (4, 'engineer2', 'Eng2@2023')")));
        QVERIFY(
            m_master->exec(QStringLiteral("INSERT INTO usr_grp_mapping (usr_id, usr_grp_id) VALUES (4, 3)")));
    }
    // A test that took the record away leaves the master as the next one expects it.
    void afterEach() override { QVERIFY2(m_master->upgrade(), qPrintable(m_master->errorString())); }

private slots:
    // A master the previous version made, with its history: uploads by the engineers and the
    // librarian (whose uploads are approved as they arrive), approvals, a rejection, a carry, a
    // padstack approval that made new revisions of the footprints on it, downloads. The upgrade
    // keeps every row, records what the rows prove, and nothing more: no revision of this history
    // gets a fate it did not have. Run again, it changes nothing. Then no Upload Status says
    // "Rejected" of an upload that was approved, and the review approves a footprint that waits on
    // a padstack revision the previous version retired.
    void upgradeRecordsWhatTheRowsProve()
    {
        QVERIFY(dropRecord());
        TestSupport::MasterItems m = items();
        TestSupport::PreviousProgram previous(m_master.get());
        const int p1 = m.pad(QStringLiteral("P1")), p2 = m.pad(QStringLiteral("P2"));
        using Pin = TestSupport::PreviousProgram::Pin;
        // T, the engineer's padstack, under most footprints.
        const int t1 = previous.uploadPadstack(QStringLiteral("T"), 3, p1);
        // LF, the librarian's footprint on her padstack Z and on T, approved as it arrived; EF, the
        // engineer's on Z, approved; he downloads it. Then the engineer's Z 2, approved: LF and EF
        // go on as new revisions the librarian makes.
        const int z1 = previous.uploadPadstack(QStringLiteral("Z"), 1, p1);
        previous.uploadFootprint(QStringLiteral("LF"), 1, {Pin{"1", 0, z1}, Pin{"2", 2.54, t1}});
        const int ef1 = previous.uploadFootprint(QStringLiteral("EF"), 3, {Pin{"1", 0, z1}});
        previous.approveFootprint(ef1);
        previous.download(true, ef1, 3);
        QCOMPARE(previous.approvePadstack(previous.uploadPadstack(QStringLiteral("Z"), 3, p2), 1).size(), 2);
        // Y, the engineer's, waits on the librarian's W 1, which her W 2 replaced as it arrived.
        previous.uploadFootprint(QStringLiteral("Y"), 3,
                                 {Pin{"1", 0, previous.uploadPadstack(QStringLiteral("W"), 1, p1)}});
        previous.uploadPadstack(QStringLiteral("W"), 1, p2);
        // G: the engineer's 1, approved; his edit 2 waits while the second engineer's 3 is approved
        // (and downloaded); then 2 is approved: carried onto the line as 4.
        previous.approveFootprint(previous.uploadFootprint(QStringLiteral("G"), 3, {Pin{"1", 0, t1}}));
        const int g2 = previous.uploadFootprint(QStringLiteral("G"), 3, {Pin{"1", 1.0, t1}});
        const int g3 = previous.uploadFootprint(QStringLiteral("G"), 4, {Pin{"1", 2.0, t1}});
        previous.approveFootprint(g3);
        previous.download(true, g3, 7);
        const int g4 = previous.approveFootprint(g2);
        QCOMPARE(g4, previous.footprintId(QStringLiteral("G"), 4));
        // R: rejected.
        previous.rejectFootprint(previous.uploadFootprint(QStringLiteral("R"), 3, {Pin{"1", 0, t1}}));
        // H: the librarian's 1 and 2, then the engineer's 3, approved.
        previous.uploadFootprint(QStringLiteral("H"), 1, {Pin{"1", 0, t1}});
        previous.uploadFootprint(QStringLiteral("H"), 1, {Pin{"1", 1.0, t1}});
        previous.approveFootprint(previous.uploadFootprint(QStringLiteral("H"), 3, {Pin{"1", 2.0, t1}}));
        // K: the engineer's, approved; the librarian downloads it into a project whose id for it
        // is the master id her unchanged upload of it takes next.
        const int k1 = previous.uploadFootprint(QStringLiteral("K"), 3, {Pin{"1", 0, t1}});
        previous.approveFootprint(k1);
        previous.download(true, k1, k1 + 1);
        QCOMPARE(previous.uploadFootprint(QStringLiteral("K"), 1, {Pin{"1", 0, t1}}), k1 + 1);
        // V: the engineer's padstack, approved; the librarian's V 2 replaced it as it arrived.
        previous.approvePadstack(previous.uploadPadstack(QStringLiteral("V"), 3, p1), 1);
        previous.uploadPadstack(QStringLiteral("V"), 1, p2);
        for (const auto &states : {std::make_pair(QStringLiteral("LF"), QStringLiteral("3/0,2/1")),
                                   {"EF", "3/0,2/1"},
                                   {"Y", "1/0"},
                                   {"G", "3/0,3/0,3/0,2/1"},
                                   {"R", "3/0"},
                                   {"H", "3/0,3/0,2/1"},
                                   {"K", "3/0,2/1"}})
            QCOMPARE(m.footprintStates(states.first), states.second);
        for (const auto &states : {std::make_pair(QStringLiteral("Z"), QStringLiteral("3/0,2/1")),
                                   {"W", "3/0,2/1"},
                                   {"T", "2/1"},
                                   {"V", "3/0,2/1"}})
            QCOMPARE(m.padstackStates(states.first), states.second);
        const QStringList before = everything();

        QVERIFY2(m_master->upgrade(), qPrintable(m_master->errorString()));
        // Every row is there as it was; the record is there, as a new master has it.
        QCOMPARE(withoutRecord(everything()), before);
        QVERIFY(newRecord().startsWith(QLatin1String("CREATE TABLE")));
        QCOMPARE(createTable(*m_master), newRecord());
        QVERIFY(m_master->applyToClient());

        // Replaced where the revision was approved once: the librarian's uploads, the revisions
        // a download reached, made anew (LF, EF) or carried (G 2) by the review; the successor
        // only where one newer revision could have replaced it (H 1: 2 or 3). G 1, approved and
        // replaced without a mark, and the rejected R 1 have no record.
        const QMap<QString, QStringList> fates{{"LF", {"1|replaced|2"}},
                                               {"EF", {"1|replaced|2"}},
                                               {"Y", {}},
                                               {"G", {"2|carried|4", "3|replaced|4"}},
                                               {"R", {}},
                                               {"H", {"1|replaced|0", "2|replaced|3"}},
                                               {"K", {"1|replaced|2"}}};
        for (auto it = fates.cbegin(); it != fates.cend(); ++it)
            QVERIFY2(m.footprintFates(it.key()) == it.value(),
                     qPrintable(it.key() + QLatin1String(": ") + m.footprintFates(it.key()).join(' ')));
        for (const auto &f : {std::make_pair(QStringLiteral("Z"), QStringList{"1|replaced|2"}),
                              {QStringLiteral("W"), QStringList{"1|replaced|2"}},
                              {QStringLiteral("T"), QStringList{}},
                              {QStringLiteral("V"), QStringList{}}})
            QVERIFY2(m.padstackFates(f.first) == f.second,
                     qPrintable(f.first + QLatin1String(": ") + m.padstackFates(f.first).join(' ')));
        // What the review made of a revision, and who made the new revisions for Z 2.
        QCOMPARE(m_master->rows(QStringLiteral("SELECT m.fp_name, m.revision_number, f.usr_id FROM "
                                               "`16_revision_fate` f JOIN `14_fp_master` m "
                                               "ON m.fp_reg_id = f.revision_id AND f.item_kind = 'footprint' "
                                               "WHERE f.successor_made = 1 ORDER "
                                               "BY 1")),
                 (QList<QVariantList>{{"EF", 1, 1}, {"G", 2, 0}, {"LF", 1, 1}}));

        // Run again: nothing changes.
        const QStringList upgraded = everything();
        QVERIFY2(m_master->upgrade(), qPrintable(m_master->errorString()));
        QCOMPARE(everything(), upgraded);

        // Upload Status: no approved upload is told rejected; one upload a row.
        const QString noRecordWords =
            QStringLiteral("Left review/The master holds no record of how it left review.");
        QCOMPARE(uploadStatus(3),
                 (QStringList{
                     "EF/1/Approved/Approved; made anew as revision 2 for a padstack approval; it stands "
                     "now.",
                     "G/1/" + noRecordWords,
                     "G/2/Approved/Approved as revision 4, carried onto the current line; it stands now.",
                     "H/3/Approved/No Comments", "K/1/Approved/Approved; replaced since by revision 2.",
                     "R/1/" + noRecordWords, "V/1/" + noRecordWords, "Y/1/Pending Approval/No Comments"}));
        QCOMPARE(
            uploadStatus(1),
            (QStringList{"H/1/Approved/Approved; replaced since by a newer revision.",
                         "H/2/Approved/Approved; replaced since by revision 3.", "K/2/Approved/No Comments",
                         "LF/1/Approved/Approved; made anew as revision 2 for a padstack approval; it stands "
                         "now.",
                         "V/2/Approved/No Comments", "W/2/Approved/No Comments"}));

        // The review approves Y: carried onto W's line, on W 2.
        g_userId = 1;
        g_is_footprint = true;
        QCOMPARE(ZemraMasterDB().update_Review_Status_Fp(
                     QStringLiteral("Y"), 0, 1, QStringLiteral("engineer"), QStringLiteral("&APPROVE")),
                 -5);
        QCOMPARE(m.footprintStates(QStringLiteral("Y")), QStringLiteral("3/0,2/1"));
        QCOMPARE(m.footprintFates(QStringLiteral("Y")), QStringList{"1|carried|2"});
        QCOMPARE(m.pinPadstacks(QStringLiteral("Y"), 2), QStringList{"W 2"});
    }

    // A record made before it named what the review made of a revision gets that column (and its
    // index on the successor), its rows kept; until then a decision fails with the reason and
    // changes nothing.
    void recordMadeBeforeItsLastColumn()
    {
        TestSupport::MasterItems m = items();
        const int pa = m.padstack(QStringLiteral("PA"), 1);
        QVERIFY(m.layer(pa, 1, 1, m.pad(QStringLiteral("P"))));
        const int fp1 = m.footprint(QStringLiteral("FP"), 1, 3, 0, 1);
        QVERIFY(m.pin(fp1, pa, QStringLiteral("1"), 0.0));
        QVERIFY(m.pin(m.footprint(QStringLiteral("FP"), 2, 1, 0, 1), pa, QStringLiteral("1"), 1.0));
        QVERIFY(
            m_master->exec(QStringLiteral("ALTER TABLE `16_revision_fate` DROP KEY "
                                          "`idx_16_revision_fate_successor`, DROP COLUMN `successor_made`")));
        QVERIFY(m_master->exec(
            QStringLiteral("INSERT INTO `16_revision_fate` (item_kind, revision_id, fate, usr_id) "
                           "VALUES ('footprint', ?, 'rejected', 1)"),
            {fp1}));
        const QStringList before = m.libraryState();

        g_userId = 1;
        g_is_footprint = true;
        ZemraMasterDB reviewer;
        QCOMPARE(reviewer.update_Review_Status_Fp(QStringLiteral("FP"), 0, 2, QStringLiteral("engineer"),
                                                  QStringLiteral("&REJECT")),
                 -1);
        QCOMPARE(reviewer.lastFailure().value(QStringLiteral("reason")).toString(),
                 QStringLiteral("The master database's record of what became of each revision (its table "
                                "`16_revision_fate`) is older than this program: its administrator must run "
                                "db/master_upgrade.sql on it."));
        QCOMPARE(m.libraryState(), before);

        QVERIFY2(m_master->upgrade(), qPrintable(m_master->errorString()));
        QCOMPARE(createTable(*m_master), newRecord());
        QCOMPARE(m.libraryState(), before);
        QVERIFY(m_master->applyToClient());
        QCOMPARE(reviewer.update_Review_Status_Fp(QStringLiteral("FP"), 0, 2, QStringLiteral("engineer"),
                                                  QStringLiteral("&REJECT")),
                 -5);
        QCOMPARE(m.footprintFates(QStringLiteral("FP")), (QStringList{"1|rejected|0", "2|rejected|0"}));
    }

    // A record filled by the upgrade of the time before `successor_made` came holds that upgrade's
    // guesses, rows without a user, which no decision writes: `rejected` for a revision it could
    // not place (G 1, approved and replaced; the librarian's L 1, approved as it arrived), `carried`
    // by its same-uploader rule (L 2, which the librarian's own upload replaced).
    // They go, and what the rows prove takes their place; the row a reviewer's decision wrote
    // stays as it is. Run again, the upgrade changes nothing.
    void guessesOfAnEarlierUpgradeGo()
    {
        TestSupport::MasterItems m = items();
        TestSupport::PreviousProgram previous(m_master.get());
        using Pin = TestSupport::PreviousProgram::Pin;
        const int t1 = previous.uploadPadstack(QStringLiteral("T"), 3, m.pad(QStringLiteral("P1")));
        const int g1 = previous.uploadFootprint(QStringLiteral("G"), 3, {Pin{"1", 0, t1}});
        previous.approveFootprint(g1);
        const int g2 = previous.uploadFootprint(QStringLiteral("G"), 3, {Pin{"1", 1.0, t1}});
        previous.approveFootprint(g2);
        const int l1 = previous.uploadFootprint(QStringLiteral("L"), 1, {Pin{"1", 0, t1}});
        const int l2 = previous.uploadFootprint(QStringLiteral("L"), 1, {Pin{"1", 1.0, t1}});
        const int l3 = previous.uploadFootprint(QStringLiteral("L"), 1, {Pin{"1", 2.0, t1}});
        const int r1 = previous.uploadFootprint(QStringLiteral("R"), 3, {Pin{"1", 0, t1}});
        previous.rejectFootprint(r1);
        QCOMPARE(m.footprintStates(QStringLiteral("G")), QStringLiteral("3/0,2/1"));
        QCOMPARE(m.footprintStates(QStringLiteral("L")), QStringLiteral("3/0,3/0,2/1"));

        QVERIFY(
            m_master->exec(QStringLiteral("ALTER TABLE `16_revision_fate` DROP KEY "
                                          "`idx_16_revision_fate_successor`, DROP COLUMN `successor_made`")));
        const QString insert =
            QStringLiteral("INSERT INTO `16_revision_fate` (item_kind, revision_id, fate, "
                           "successor_id, usr_id, date_time) VALUES ('footprint', ?, ?, ?, ?, ?)");
        QVERIFY(m_master->exec(insert, {g1, QStringLiteral("rejected"), 0, 0, QVariant()}));
        QVERIFY(m_master->exec(insert, {l1, QStringLiteral("rejected"), 0, 0, QVariant()}));
        QVERIFY(m_master->exec(insert,
                               {l2, QStringLiteral("carried"), l3, 0, QStringLiteral("2026-12-14 9:00:00")}));
        QVERIFY(m_master->exec(insert,
                               {r1, QStringLiteral("rejected"), 0, 1, QStringLiteral("2026-12-14 9:30:00")}));

        QVERIFY2(m_master->upgrade(), qPrintable(m_master->errorString()));
        QCOMPARE(m.footprintFates(QStringLiteral("G")), QStringList());
        QCOMPARE(m.footprintFates(QStringLiteral("L")), (QStringList{"1|replaced|0", "2|replaced|3"}));
        QCOMPARE(m_master->rows(QStringLiteral("SELECT fate, successor_id, usr_id, date_time FROM "
                                               "`16_revision_fate` WHERE item_kind = 'footprint' AND "
                                               "revision_id = ?"),
                                {r1}),
                 (QList<QVariantList>{{"rejected", 0, 1, "2026-12-14 9:30:00"}}));

        const QStringList upgraded = everything();
        QVERIFY2(m_master->upgrade(), qPrintable(m_master->errorString()));
        QCOMPARE(everything(), upgraded);
    }

    // MySQL refuses an INSERT ... SELECT that reads its own table in a subquery (MariaDB takes it):
    // each statement of the upgrade that writes the record reads the record in its FROM only.
    void upgradeReadsTheRecordOnlyWhereMySqlTakesIt()
    {
        QFile file(qEnvironmentVariable("ZEMRA_SOURCE_DIR") + QStringLiteral("/db/master_upgrade.sql"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        int writes = 0;
        for (const QString &statement :
             TestSupport::MasterTestDb::splitScript(QString::fromUtf8(file.readAll()))) {
            if (!statement.contains(QLatin1String("INSERT")))
                continue;
            ++writes;
            // Every parenthesised SELECT, the record not among what it reads.
            int depth = 0;
            QList<int> opened;
            for (int i = 0; i < statement.size(); ++i) {
                if (statement.at(i) == QLatin1Char('(')) {
                    opened << i;
                    ++depth;
                } else if (statement.at(i) == QLatin1Char(')') && depth > 0) {
                    --depth;
                    const QString inner = statement.mid(opened.last(), i - opened.takeLast());
                    if (inner.startsWith(QLatin1String("(SELECT")))
                        QVERIFY2(!inner.contains(QLatin1String("16_revision_fate")), qPrintable(inner));
                }
            }
        }
        QCOMPARE(writes, 4);
    }

    // Not upgraded: a decision, which records what became of the revisions it decides on, fails
    // with the reason and changes nothing; the lists that read the record say why they are empty.
    void masterWithoutTheRecordSaysSo()
    {
        TestSupport::MasterItems m = items();
        const int pa = m.padstack(QStringLiteral("PA"), 1);
        QVERIFY(m.layer(pa, 1, 1, m.pad(QStringLiteral("P"))));
        QVERIFY(m.pin(m.footprint(QStringLiteral("FP"), 1, 2, 1, 1), pa, QStringLiteral("1"), 0.0));
        QVERIFY(m.pin(m.footprint(QStringLiteral("FP"), 2, 1, 0, 1), pa, QStringLiteral("1"), 1.0));
        QVERIFY(m.pin(m.footprint(QStringLiteral("FQ"), 1, 1, 0, 1), pa, QStringLiteral("1"), 1.0));
        QVERIFY(dropRecord());
        const QStringList before = m.libraryState();

        g_userId = 1;
        g_is_footprint = true;
        ZemraMasterDB reviewer;
        for (const auto &decision : {std::make_pair(QStringLiteral("FP"), QStringLiteral("&APPROVE")),
                                     std::make_pair(QStringLiteral("FQ"), QStringLiteral("&REJECT")),
                                     std::make_pair(QStringLiteral("FQ"), QStringLiteral("&APPROVE"))}) {
            const int active = decision.first == QLatin1String("FP") ? 1 : 0;
            const int pending = decision.first == QLatin1String("FP") ? 2 : 1;
            QCOMPARE(reviewer.update_Review_Status_Fp(decision.first, active, pending,
                                                      QStringLiteral("engineer"), decision.second),
                     -1);
            QCOMPARE(reviewer.lastFailure().value(QStringLiteral("reason")).toString(), noRecord());
            QCOMPARE(m.libraryState(), before);
        }

        FPReviewTableModel review;
        review.initData();
        QCOMPARE(review.rowCount(), 0);
        QCOMPARE(reviewer.lastFailure().value(QStringLiteral("reason")).toString(), noRecord());
        g_userId = 3;
        FPUploadStatusTableModel status;
        status.initData();
        QCOMPARE(status.rowCount(), 0);
        QCOMPARE(reviewer.lastFailure().value(QStringLiteral("reason")).toString(), noRecord());
    }
};

QTEST_MAIN(TestMasterUpgrade)
#include "tst_masterupgrade.moc"
