#include "masterdb/zemramasterdb.h"
#include "masteritems.h"
#include "mastertestcase.h"
#include "mastertestdb.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"

#include <QProcess>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <cstdio>

// Two reviewers at once, against the master server: two program sessions, each a process of its
// own (this executable run with "--reviewer"), released together on one approval each. Both are
// told it went through, and the master holds the sum of the two. And a step the server ends as a
// deadlock is run again from its start.
namespace {

// The decision of one reviewer: "pds:NAME:old:new" (a padstack-only review, then the sweep of
// the new footprint revisions, as the review dialog does) or "fp:NAME:old:new"; an approval, or
// with ":reject" after it a rejection.
struct Approval
{
    QString kind, name;
    int oldVersion = 0, newVersion = 0;
    QString status = QStringLiteral("&APPROVE");
    static Approval parse(const QString &text)
    {
        const QStringList p = text.split(QLatin1Char(':'));
        if (p.size() == 5 && p[4] == QLatin1String("reject"))
            return Approval{p[0], p[1], p[2].toInt(), p[3].toInt(), QStringLiteral("&REJECT")};
        return p.size() == 4 ? Approval{p[0], p[1], p[2].toInt(), p[3].toInt()} : Approval{};
    }
};

// "--reviewer host port user password database approval [nolock]": connects as the librarian,
// says "ready", waits for "go" on its input, decides, and prints "result <entry> <sweep>", and
// after a failed entry "reason <why>" on a line of its own.
int runReviewer(const QStringList &args)
{
    if (args.size() < 8)
        return 2;
    ZemraMasterDB::setMasterDatabaseName(args.at(6));
    if (args.value(8) == QLatin1String("nolock"))
        DefaultConnection::setMasterWriterLock(false);
    ZemraMasterDB client;
    if (client.setConnectionStrings(args.at(2), args.at(3).toInt(), args.at(4), args.at(5)) != 1)
        return 3;
    g_userId = 1;
    std::printf("ready\n");
    std::fflush(stdout);
    char line[16] = {};
    if (!std::fgets(line, sizeof line, stdin) || QByteArray(line).trimmed() != "go")
        return 4;

    const Approval a = Approval::parse(args.at(7));
    int entry = 0, sweep = 2;
    QString reason; // read right after the entry call, as the review dialog does
    if (a.kind == QLatin1String("pds")) {
        g_is_padstack = true;
        g_is_footprint = false;
        entry = client.update_Review_Status_Pds(a.name, a.oldVersion, a.newVersion,
                                                QStringLiteral("engineer"), a.status);
        reason = client.lastFailure().value(QStringLiteral("reason")).toString();
        g_is_padstack = false;
        g_is_footprint = true;
        sweep = client.approve_Updated_FootprintList();
    } else {
        g_is_padstack = false;
        g_is_footprint = true;
        entry = client.update_Review_Status_Fp(a.name, a.oldVersion, a.newVersion, QStringLiteral("engineer"),
                                               a.status);
        reason = client.lastFailure().value(QStringLiteral("reason")).toString();
    }
    std::printf("result %d %d\n", entry, sweep);
    if (entry != -5 && entry != -10)
        std::printf("reason %s\n", reason.toUtf8().constData());
    std::fflush(stdout);
    return 0;
}

// A session of the test's own that holds a lock the approval needs while it waits for one the
// approval holds: the server ends one of the two as a deadlock. It writes many rows first, so
// that the server chooses the approval, the lighter transaction, to end.
class DeadlockPartner : public QThread
{
public:
    DeadlockPartner(TestSupport::MasterTestDb *master) : m_master(master) {}
    QSemaphore locked, go;
    QString error;

protected:
    void run() override
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("partner"));
            db.setHostName(m_master->host());
            db.setPort(m_master->port());
            db.setUserName(m_master->userName());
            db.setPassword(m_master->password());
            db.setDatabaseName(m_master->databaseName());
            QSqlQuery q(db);
            const auto step = [&](const QString &sql) {
                if (!q.exec(sql) && error.isEmpty())
                    error = sql + QStringLiteral(": ") + q.lastError().text();
            };
            if (!db.open()) {
                error = db.lastError().text();
            } else {
                step(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 20"));
                step(QStringLiteral("START TRANSACTION"));
                step(QStringLiteral("INSERT INTO partner_weight SELECT seq FROM seq_1_to_5000"));
                step(QStringLiteral("SELECT fp_reg_id FROM `14_fp_master` WHERE fp_name = 'FP' FOR UPDATE"));
            }
            locked.release();
            go.acquire();
            if (error.isEmpty())
                step(QStringLiteral(
                    "SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = 'PA' FOR UPDATE"));
            q.exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("partner"));
    }

private:
    TestSupport::MasterTestDb *m_master;
};

// Lets the partner ask for its second lock once the approval has approved the padstack (and so
// holds its rows): the first time only.
QSemaphore *g_partnerGo = nullptr;
QtMessageHandler g_previousHandler = nullptr;
void releasePartner(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_partnerGo && message.contains(QLatin1String("Approved Padstack: "))) {
        g_partnerGo->release();
        g_partnerGo = nullptr;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

class TestMasterReviewers : public TestSupport::MasterTestCase
{
    Q_OBJECT

    TestSupport::MasterItems items() const { return TestSupport::MasterItems(m_master.get()); }

    // PA and PB: revision 1 active, revision 2 pending, each with a pad of its own. FP revision 1
    // (active) stands on PA 1 and PB 1; FP revision 2, an engineer's upload, waits with one more
    // pin on PB.
    void seed()
    {
        for (const QString &name : {QStringLiteral("PA"), QStringLiteral("PB")}) {
            for (int revision = 1; revision <= 2; ++revision) {
                const int pds =
                    items().padstack(name, revision, revision == 1 ? 2 : 1, revision == 1 ? 1 : 0);
                QVERIFY(items().layer(pds, 1, 1, items().pad(name + QString::number(revision))));
            }
        }
        const int pa1 = padstackId(QStringLiteral("PA"), 1), pb1 = padstackId(QStringLiteral("PB"), 1);
        const int fp1 = items().footprint(QStringLiteral("FP"), 1, 2, 1);
        QVERIFY(items().pin(fp1, pa1, QStringLiteral("A1"), 1) &&
                items().pin(fp1, pa1, QStringLiteral("A2"), 2) &&
                items().pin(fp1, pb1, QStringLiteral("B1"), 3));
        const int fp2 = items().footprint(QStringLiteral("FP"), 2, 1, 0);
        QVERIFY(items().pin(fp2, pa1, QStringLiteral("A1"), 1) &&
                items().pin(fp2, pa1, QStringLiteral("A2"), 2) &&
                items().pin(fp2, pb1, QStringLiteral("B1"), 3) &&
                items().pin(fp2, pb1, QStringLiteral("B2"), 4));
    }

    int padstackId(const QString &name, int revision)
    {
        return m_master
            ->scalar(QStringLiteral("SELECT pds_reg_id FROM `05_padstack_master` WHERE pds_name = ? AND "
                                    "revision_number = ?"),
                     {name, revision})
            .toInt();
    }

    // "pin:padstack:revision" of every pin of FP's active revisions, by pin name.
    QStringList activeFootprintPins()
    {
        QStringList pins;
        for (const QVariantList &r : m_master->rows(QStringLiteral(
                 "SELECT d.pinname, p.pds_name, p.revision_number FROM `15_fp_detail` d JOIN `14_fp_master` "
                 "f ON "
                 "f.fp_reg_id = d.fp_reg_id JOIN `05_padstack_master` p ON p.pds_reg_id = d.pds_reg_id WHERE "
                 "f.fp_name = 'FP' AND f.active_status = 1 ORDER BY d.pinname")))
            pins << QStringLiteral("%1:%2:%3")
                        .arg(r.at(0).toString(), r.at(1).toString())
                        .arg(r.at(2).toInt());
        return pins;
    }

    // Reviewer processes, one per decision, each connected and waiting for "go". Killed and
    // deleted at the end of the test function that made them.
    QList<QProcess *> startReviewers(const QStringList &decisions)
    {
        QList<QProcess *> reviewers;
        for (const QString &decision : decisions) {
            auto *p = new QProcess(this);
            p->setProcessChannelMode(QProcess::SeparateChannels);
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--reviewer"), m_master->host(), QString::number(m_master->port()),
                      m_master->userName(), m_master->password(), m_master->databaseName(), decision});
            reviewers << p;
        }
        for (QProcess *p : qAsConst(reviewers)) {
            if (!p->waitForReadyRead(30000) || p->readLine().trimmed() != "ready")
                qWarning() << "reviewer not ready:" << p->readAllStandardError().right(2000);
        }
        return reviewers;
    }
    static void stopReviewers(const QList<QProcess *> &reviewers)
    {
        for (QProcess *p : reviewers) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
            delete p;
        }
    }
    // Sends "go" to the reviewers (together: the second hears it right after the first) and
    // waits for them; the lines each printed, its log's tail last when it did not end well.
    static QList<QByteArray> release(const QList<QProcess *> &reviewers)
    {
        for (QProcess *p : reviewers) {
            if (p->write("go\n") != 3 || !p->waitForBytesWritten(5000))
                return {};
        }
        QList<QByteArray> outputs;
        for (QProcess *p : reviewers) {
            const bool ended = p->waitForFinished(60000) && p->exitCode() == 0;
            QByteArray out = p->readAllStandardOutput().trimmed();
            if (!ended)
                out += "\n" + p->readAllStandardError().right(3000);
            outputs << out;
        }
        return outputs;
    }

    // One active revision per name, approved; every active footprint revision on active padstack
    // revisions only.
    void verifyOneLine()
    {
        QCOMPARE(m_master->rows(
                     QStringLiteral("SELECT fp_name FROM `14_fp_master` WHERE active_status = 1 GROUP BY "
                                    "fp_name HAVING COUNT(*) <> 1 OR MIN(review_status) <> 2")),
                 QList<QVariantList>{});
        QCOMPARE(m_master->rows(
                     QStringLiteral("SELECT pds_name FROM `05_padstack_master` WHERE pds_active_status = 1 "
                                    "GROUP BY pds_name HAVING COUNT(*) <> 1 OR MIN(pds_review_status) <> 2")),
                 QList<QVariantList>{});
        QCOMPARE(m_master
                     ->scalar(QStringLiteral("SELECT COUNT(*) FROM `15_fp_detail` d JOIN `14_fp_master` f ON "
                                             "f.fp_reg_id = d.fp_reg_id "
                                             "JOIN `05_padstack_master` p ON p.pds_reg_id = d.pds_reg_id "
                                             "WHERE f.active_status = 1 AND "
                                             "(p.pds_active_status <> 1 OR p.pds_review_status <> 2)"))
                     .toInt(),
                 0);
    }

protected:
    void beforeEach() override { seed(); }

private slots:
    void twoReviewersAtOnce_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("pins");
        QTest::addColumn<QString>("padstackStates");

        QTest::newRow("same padstack")
            << "pds:PA:1:2"
            << "pds:PA:1:2" << QStringList{"A1:PA:2", "A2:PA:2", "B1:PB:1"} << "3/0,2/1 2/1,1/0";
        QTest::newRow("two padstacks of one footprint")
            << "pds:PA:1:2"
            << "pds:PB:1:2" << QStringList{"A1:PA:2", "A2:PA:2", "B1:PB:2"} << "3/0,2/1 3/0,2/1";
        QTest::newRow("a footprint and its padstack")
            << "fp:FP:1:2"
            << "pds:PA:1:2" << QStringList{"A1:PA:2", "A2:PA:2", "B1:PB:1", "B2:PB:1"} << "3/0,2/1 2/1,1/0";
    }
    void twoReviewersAtOnce()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QStringList, pins);
        QFETCH(QString, padstackStates);

        const QList<QProcess *> reviewers = startReviewers({first, second});
        const auto cleanup = qScopeGuard([&] { stopReviewers(reviewers); });
        const QList<QByteArray> outputs = release(reviewers);
        QCOMPARE(outputs.size(), 2);
        for (const QByteArray &result : outputs) {
            // Both are told it went through.
            QVERIFY2(result == "result -10 2" || result == "result -5 2", result.constData());
        }

        QCOMPARE(activeFootprintPins(), pins);
        QCOMPARE(items().padstackStates(QStringLiteral("PA")) + QLatin1Char(' ') +
                     items().padstackStates(QStringLiteral("PB")),
                 padstackStates);
        verifyOneLine();
    }

    // Two reviewers hold the same pending revision and decide on it the opposite ways, one after
    // the other or both at once. The decision that comes second finds the revision decided
    // already: it changes nothing and is refused with the reason; the master holds the first.
    // A padstack approval moved FP onto the approved revision: a late rejection must not retire
    // it under the active footprint.
    void lateDecisionChangesNothing_data()
    {
        QTest::addColumn<QString>("item"); // "fp:FP" or "pds:PA", revision 2 decided on
        QTest::addColumn<bool>("approveFirst");
        QTest::addColumn<bool>("together");
        QTest::addColumn<QString>("ifApproved"); // the states of the item's revisions, and of FP's
        QTest::addColumn<QString>("ifRejected");

        for (bool together : {false, true}) {
            for (bool approveFirst : {true, false}) {
                const QString when = QLatin1String(together ? "at once: " : "one after the other: ");
                const QString order = QLatin1String(approveFirst ? "approve, reject" : "reject, approve");
                QTest::newRow(qPrintable(when + QStringLiteral("fp, ") + order))
                    << "fp:FP" << approveFirst << together << "3/0,2/1 | 3/0,2/1"
                    << "2/1,3/0 | 2/1,3/0";
                QTest::newRow(qPrintable(when + QStringLiteral("pds, ") + order))
                    << "pds:PA" << approveFirst << together << "3/0,2/1 | 3/0,1/0,2/1"
                    << "2/1,3/0 | 2/1,1/0";
            }
        }
    }
    void lateDecisionChangesNothing()
    {
        QFETCH(QString, item);
        QFETCH(bool, approveFirst);
        QFETCH(bool, together);
        QFETCH(QString, ifApproved);
        QFETCH(QString, ifRejected);
        const QString approve = item + QStringLiteral(":1:2");
        const QString reject = approve + QStringLiteral(":reject");
        const QString name = item.section(QLatin1Char(':'), 1);
        const bool padstack = item.startsWith(QLatin1String("pds"));
        const QByteArray ok = padstack ? "result -10 2" : "result -5 2";

        QStringList decisions{approveFirst ? approve : reject, approveFirst ? reject : approve};
        QList<QByteArray> outputs;
        if (together) {
            const QList<QProcess *> reviewers = startReviewers(decisions);
            const auto cleanup = qScopeGuard([&] { stopReviewers(reviewers); });
            outputs = release(reviewers);
        } else {
            for (const QString &decision : qAsConst(decisions)) {
                const QList<QProcess *> reviewer = startReviewers({decision});
                const auto cleanup = qScopeGuard([&] { stopReviewers(reviewer); });
                outputs += release(reviewer);
            }
        }
        QCOMPARE(outputs.size(), 2);

        // One decision went through, the other was refused as late; one after the other, the
        // first went through.
        const int won = outputs.at(0).startsWith(ok) ? 0 : 1;
        if (!together)
            QVERIFY2(won == 0, (outputs.at(0) + "\n" + outputs.at(1)).constData());
        QVERIFY2(outputs.at(won) == ok, outputs.at(won).constData());
        const bool approved = decisions.at(won) == approve;
        const QByteArray refused =
            QStringLiteral("result -1 2\nreason %1 revision 2 was %2 by another reviewer "
                           "meanwhile.")
                .arg(name, QLatin1String(approved ? "approved" : "rejected"))
                .toUtf8();
        QVERIFY2(outputs.at(1 - won) == refused,
                 (outputs.at(1 - won) + "\n expected: " + refused).constData());

        QCOMPARE((padstack ? items().padstackStates(name) : items().footprintStates(name)) +
                     QStringLiteral(" | ") + items().footprintStates(QStringLiteral("FP")),
                 approved ? ifApproved : ifRejected);
        verifyOneLine();
        QCOMPARE(activeFootprintPins(),
                 padstack && approved ? (QStringList{"A1:PA:2", "A2:PA:2", "B1:PB:1"})
                                      : (approved ? QStringList{"A1:PA:1", "A2:PA:1", "B1:PB:1", "B2:PB:1"}
                                                  : QStringList{"A1:PA:1", "A2:PA:1", "B1:PB:1"}));
    }

    // The server ends the approval as a deadlock with another session: it is run again from its
    // start, as a whole, and goes through; nothing of the first run stays.
    void deadlockedApprovalIsRunAgain()
    {
        QVERIFY2(m_master->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS partner_weight (n INT)")),
                 qPrintable(m_master->lastError()));
        DeadlockPartner partner(m_master.get());
        partner.start();
        QVERIFY(partner.locked.tryAcquire(1, 30000));
        QVERIFY2(partner.error.isEmpty(), qPrintable(partner.error));

        TestSupport::LogCapture log;
        g_partnerGo = &partner.go;
        g_previousHandler = qInstallMessageHandler(releasePartner);
        g_is_padstack = true;
        const int r = ZemraMasterDB().update_Review_Status_Pds(
            QStringLiteral("PA"), 1, 2, QStringLiteral("engineer"), QStringLiteral("&APPROVE"));
        qInstallMessageHandler(g_previousHandler);
        if (g_partnerGo)
            partner.go.release();
        g_partnerGo = nullptr;
        QVERIFY(partner.wait(30000));

        QCOMPARE(r, -10);
        QVERIFY2(log.contains(QStringLiteral("Deadlock found when trying to get lock")),
                 qPrintable(log.lines().join(QLatin1Char('\n')).right(3000)));
        QVERIFY(log.contains(QStringLiteral("trying again (attempt 2 of 4)")));
        QCOMPARE(activeFootprintPins(), (QStringList{"A1:PA:2", "A2:PA:2", "B1:PB:1"}));
        QCOMPARE(items().footprintStates(QStringLiteral("FP")), QStringLiteral("3/0,1/0,2/1"));
        verifyOneLine();
    }
};

int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--reviewer") {
        QCoreApplication app(argc, argv);
        return runReviewer(app.arguments());
    }
    QCoreApplication app(argc, argv);
    TestMasterReviewers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_masterreviewers.moc"
