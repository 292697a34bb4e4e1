#include "masterdb/zemramasterdb.h"
#include "masteritems.h"
#include "mastertestcase.h"
#include "mastertestdb.h"
#include "models/reviewtablemodels.h"
#include "shell/globals.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// A master made before the record of what became of each revision: db/master_upgrade.sql gives it
// the record without losing a row, reads what the review's earlier notes tell, and changes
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

    bool upgrade()
    {
        QFile file(qEnvironmentVariable("ZEMRA_SOURCE_DIR") + QStringLiteral("/db/master_upgrade.sql"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qWarning() << "cannot read" << file.fileName();
            return false;
        }
        for (const QString &statement :
             TestSupport::MasterTestDb::splitScript(QString::fromUtf8(file.readAll()))) {
            if (!m_master->exec(statement)) {
                qWarning() << m_master->lastError() << "in" << statement;
                return false;
            }
        }
        return true;
    }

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

    QString createTable(TestSupport::MasterTestDb &db)
    {
        const QList<QVariantList> rows = db.rows(QStringLiteral("SHOW CREATE TABLE `16_revision_fate`"));
        return rows.isEmpty() ? QString()
                              : rows.first().value(1).toString().remove(
                                    QRegularExpression(QStringLiteral(" AUTO_INCREMENT=\\d+")));
    }

    bool note(const char *table, const char *column, const char *idColumn, int on, int id)
    {
        return m_master->exec(QStringLiteral("UPDATE `%1` SET %2 = ? WHERE %3 = ?")
                                  .arg(QLatin1String(table), QLatin1String(column), QLatin1String(idColumn)),
                              {id, on});
    }
    bool owner(const char *table, int id, int user)
    {
        return m_master->exec(
            QStringLiteral("UPDATE `%1` SET user_id = ? WHERE %2 = ?")
                .arg(QLatin1String(table),
                     QLatin1String(qstrcmp(table, "14_fp_master") == 0 ? "fp_reg_id" : "pds_reg_id")),
            {user, id});
    }

private slots:
    // An earlier master's review notes and downloads' ids, and what the upgrade reads of them.
    void upgradeRecordsWhatTheRowsTell()
    {
        QVERIFY(dropRecord());
        TestSupport::MasterItems m = items();
        const int pad = m.pad(QStringLiteral("P"));
        const int otherPad = m.pad(QStringLiteral("Q"));
        const auto padstack = [&](const QString &name, int revision, int review, int active, int layerPad) {
            const int id = m.padstack(name, revision, review, active);
            return m.layer(id, 1, 1, layerPad) ? id : -1;
        };
        // PA carries every footprint's pins.
        const int pa = padstack(QStringLiteral("PA"), 1, 2, 1, pad);
        const auto footprint = [&](const QString &name, int revision, int review, int active, double x) {
            const int id = m.footprint(name, revision, review, active, 1);
            return m.pin(id, pa, QStringLiteral("1"), x) ? id : -1;
        };
        // FC 2 was carried onto the current line as 4 (noted, the uploader kept); FC 3 was active
        // and a download reached it, then 4 replaced it.
        footprint(QStringLiteral("FC"), 1, 3, 0, 0.0);
        const int fc2 = footprint(QStringLiteral("FC"), 2, 3, 0, 2.0);
        const int fc3 = footprint(QStringLiteral("FC"), 3, 3, 0, 3.0);
        const int fc4 = footprint(QStringLiteral("FC"), 4, 2, 1, 2.0);
        QVERIFY(note("14_fp_master", "fp_reg_id_local", "fp_reg_id", fc2, fc4));
        QVERIFY(note("14_fp_master", "fp_reg_id_local", "fp_reg_id", fc3, 77));
        // FD 1, the engineer's, was downloaded by the librarian into a project whose id for it is
        // FD 2's master id: FD 2 is hers (approved at once, same content). Replaced by it.
        const int fd1 = footprint(QStringLiteral("FD"), 1, 3, 0, 1.0);
        const int fd2 = footprint(QStringLiteral("FD"), 2, 2, 1, 1.0);
        QVERIFY(owner("14_fp_master", fd2, 1));
        QVERIFY(note("14_fp_master", "fp_reg_id_local", "fp_reg_id", fd1, fd2));
        // FN 1 notes a project id that is the master id of FN 2 of other content: a download's.
        const int fn1 = footprint(QStringLiteral("FN"), 1, 3, 0, 1.0);
        const int fn2 = footprint(QStringLiteral("FN"), 2, 2, 1, 9.0);
        QVERIFY(note("14_fp_master", "fp_reg_id_local", "fp_reg_id", fn1, fn2));
        // FR 1: rejected, nothing notes it; FW 1 waits.
        footprint(QStringLiteral("FR"), 1, 3, 0, 1.0);
        footprint(QStringLiteral("FW"), 1, 1, 0, 1.0);
        // PC 1 was carried onto PC 2 (noted, the same layer rows); PU 1 was approved with FU, which
        // stands on it, and replaced by PU 2; PR 2 was rejected though PR 3 is active now.
        const int pc1 = padstack(QStringLiteral("PC"), 1, 3, 0, pad);
        const int pc2 = padstack(QStringLiteral("PC"), 2, 2, 1, pad);
        QVERIFY(note("05_padstack_master", "pds_reg_id_local", "pds_reg_id", pc1, pc2));
        const int pu1 = padstack(QStringLiteral("PU"), 1, 3, 0, pad);
        padstack(QStringLiteral("PU"), 2, 2, 1, otherPad);
        QVERIFY(m.pin(m.footprint(QStringLiteral("FU"), 1, 2, 1, 1), pu1, QStringLiteral("1"), 0.0));
        padstack(QStringLiteral("PR"), 2, 3, 0, pad);
        padstack(QStringLiteral("PR"), 3, 2, 1, otherPad);
        const QStringList before = everything();

        QVERIFY(upgrade());
        // Every row is there as it was; the record is there, as a new master has it.
        QStringList kept = everything();
        kept.erase(std::remove_if(
                       kept.begin(), kept.end(),
                       [](const QString &row) { return row.startsWith(QLatin1String("16_revision_fate|")); }),
                   kept.end());
        QCOMPARE(kept, before);
        TestSupport::MasterTestDb fresh;
        QVERIFY2(fresh.isValid(), qPrintable(fresh.errorString()));
        QVERIFY(!createTable(fresh).isEmpty());
        QCOMPARE(createTable(*m_master), createTable(fresh));
        QVERIFY(m_master->applyToClient());

        QCOMPARE(m.footprintFates(QStringLiteral("FC")),
                 (QStringList{"1|rejected|0", "2|carried|4", "3|replaced|4"}));
        QCOMPARE(m.footprintFates(QStringLiteral("FD")), QStringList{"1|replaced|2"});
        QCOMPARE(m.footprintFates(QStringLiteral("FN")), QStringList{"1|replaced|2"});
        QCOMPARE(m.footprintFates(QStringLiteral("FR")), QStringList{"1|rejected|0"});
        QCOMPARE(m.footprintFates(QStringLiteral("FW")), QStringList{});
        QCOMPARE(m.padstackFates(QStringLiteral("PC")), QStringList{"1|carried|2"});
        QCOMPARE(m.padstackFates(QStringLiteral("PU")), QStringList{"1|replaced|2"});
        QCOMPARE(m.padstackFates(QStringLiteral("PR")), QStringList{"2|rejected|0"});
        QCOMPARE(
            m_master
                ->scalar(QStringLiteral("SELECT usr_id FROM `16_revision_fate` WHERE revision_id = ? AND "
                                        "item_kind = 'footprint'"),
                         {fd1})
                .toInt(),
            1);

        // Run again: nothing changes.
        const QStringList upgraded = everything();
        QVERIFY(upgrade());
        QCOMPARE(everything(), upgraded);

        // The program reads the record: a late decision on FC 2 says what became of it.
        g_userId = 1;
        ZemraMasterDB reviewer;
        QCOMPARE(reviewer.update_Review_Status_Fp(QStringLiteral("FC"), 1, 2, QStringLiteral("engineer"),
                                                  QStringLiteral("&REJECT")),
                 -1);
        QCOMPARE(reviewer.lastFailure().value(QStringLiteral("reason")).toString(),
                 QStringLiteral("FC revision 2 was approved by another reviewer meanwhile, as revision 4."));
        QCOMPARE(everything(), upgraded);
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
