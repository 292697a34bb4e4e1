#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "masterseed.h"
#include "mastertestcase.h"
#include "mastertestdb.h"
#include "models/fplibtablemodel.h"
#include "projectbuilder.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"
#include "tree/padstackwrapper.h"
#include "uploadfixture.h"
#include "writerlockholder.h"

#include <QElapsedTimer>
#include <QtTest>

using TestSupport::TempAppDir;

// A master that another client holds locked (its LOCK TABLES ... WRITE, taken on a connection of
// the test's own, a second session on the server): each call that needs the locked table waits
// a few seconds at most, fails, and names the master as busy, not as lost or refusing; once the
// lock is let go, the same call goes through on the same connection.
//
// A master whose writer lock another program's session holds (WriterLockHolder): every master
// write (a review step, a master user's approval, an upload item) waits one bound in all, however
// often it is run again, then fails with the time it waited and changes nothing; beside a lock let
// go within the bound it goes through; and a project's upload ends at the first busy item.
class TestMasterBusy : public TestSupport::MasterTestCase
{
    Q_OBJECT

    TempAppDir m_app;
    int m_bfp2 = 0;

    QString busyText(int seconds = 3) const
    {
        return QStringLiteral(
                   "The master database at %1:%2 is busy: it did not answer within %3 s. Try again "
                   "later.")
            .arg(m_master->host())
            .arg(m_master->port())
            .arg(seconds);
    }
    QString writerBusyText(int seconds) const
    {
        return QStringLiteral("The master database at %1:%2 is busy with another user's change: waited %3 s. "
                              "Try again later.")
            .arg(m_master->host())
            .arg(m_master->port())
            .arg(seconds);
    }
    // The review states of the seeded items and the names of every footprint and padstack.
    QString masterState()
    {
        MasterSeed s(m_master.get());
        return s.footprintStates(QStringLiteral("BFP")) + QLatin1Char(' ') +
               s.padstackStates(QStringLiteral("BPS")) + QLatin1Char(' ') +
               m_master
                   ->scalar(
                       QStringLiteral("SELECT GROUP_CONCAT(fp_name ORDER BY fp_reg_id) FROM `14_fp_master`"))
                   .toString() +
               QLatin1Char(' ') +
               m_master
                   ->scalar(QStringLiteral(
                       "SELECT GROUP_CONCAT(pds_name ORDER BY pds_reg_id) FROM `05_padstack_master`"))
                   .toString();
    }
    // One master write of the kind `call` as the window makes it; true when it went through.
    bool write(const QString &call, ZemraLocalDB &db, const UploadFixture::Project &project)
    {
        ZemraMasterDB client;
        if (call == QLatin1String("approve footprint")) {
            g_is_footprint = true;
            g_is_padstack = false;
            return client.update_Review_Status_Fp(QStringLiteral("BFP"), 1, 2, QStringLiteral("engineer"),
                                                  QStringLiteral("&APPROVE")) == -5;
        }
        if (call == QLatin1String("reject padstack")) {
            g_is_footprint = false;
            g_is_padstack = true;
            return client.update_Review_Status_Pds(QStringLiteral("BPS"), 1, 2, QStringLiteral("engineer"),
                                                   QStringLiteral("&REJECT")) == -10;
        }
        if (call == QLatin1String("master user's approval")) {
            g_userId = 1;
            g_is_footprint = true;
            g_is_padstack = false;
            return client.do_Appove_Master_Uploaded_Fp(m_bfp2, QStringLiteral("BFP"), 2) == 1;
        }
        return db.insert_MasterDB(QStringLiteral("F"), project.f, 1111) == 1;
    }

protected:
    void beforeEach() override
    {
        MasterSeed s(m_master.get());
        const int pad = s.pad(QStringLiteral("BP"));
        const int pds = s.padstack(QStringLiteral("BPS"), 1);
        QVERIFY(s.layer(pds, 1, 1, pad));
        QVERIFY(s.pin(s.footprint(QStringLiteral("BFP"), 1, 2, 1, 1), pds, QStringLiteral("1"), 0.0));
        // Waiting for review: BFP revision 2 on BPS revision 2.
        const int pds2 = s.padstack(QStringLiteral("BPS"), 2, 1, 0);
        QVERIFY(s.layer(pds2, 1, 1, pad));
        m_bfp2 = s.footprint(QStringLiteral("BFP"), 2, 1, 0, 1);
        QVERIFY(s.pin(m_bfp2, pds2, QStringLiteral("1"), 0.0));
        g_localDBFilePath = m_app.newProjectFile(QStringLiteral("busy%1%2.zem")
                                                     .arg(QTest::currentTestFunction())
                                                     .arg(QTest::currentDataTag())
                                                     .remove(QLatin1Char(' ')));
    }
    void afterEach() override { m_master->exec(QStringLiteral("UNLOCK TABLES")); }

private slots:
    void busyMasterIsNamedWithinSeconds_data()
    {
        QTest::addColumn<QString>("call");
        // The time the call waits, as its reason says it.
        QTest::addColumn<int>("seconds");
        QTest::newRow("download") << "download" << 3;
        QTest::newRow("upload") << "upload" << 3;
        QTest::newRow("library table") << "table" << 3;
        // Run again once: the bound leaves room for a second lock wait, not a third.
        QTest::newRow("review") << "review" << 6;
    }
    void busyMasterIsNamedWithinSeconds()
    {
        QFETCH(QString, call);
        QFETCH(int, seconds);
        ZemraLocalDB db;
        UploadFixture::Project project;
        g_userId = 3; // the engineer
        if (call == QLatin1String("upload")) {
            ProjectBuilder p = ProjectBuilder::open(g_localDBFilePath);
            project = UploadFixture::build(p);
            PadstackWrapper wrapper;
            wrapper.setCustomNode(QStringLiteral("busy"));
        }
        // Each gives true when it went through.
        const auto run = [&]() -> bool {
            if (call == QLatin1String("download"))
                return MasterSeed::download(db, true, QStringLiteral("BFP"), 1) == 1;
            if (call == QLatin1String("upload"))
                return db.insert_MasterDB(QStringLiteral("F"), project.f, 1111) == 1;
            if (call == QLatin1String("review"))
                return write(QStringLiteral("approve footprint"), db, project);
            FPLibTableModel model;
            model.initData();
            return model.rowCount() == 1;
        };
        ZemraMasterDB client;
        QVERIFY(client.connectMDB());

        QVERIFY2(m_master->exec(QStringLiteral("LOCK TABLES `14_fp_master` WRITE")),
                 qPrintable(m_master->lastError()));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!run());
        const qint64 waited = clock.elapsed();
        const QVariantMap failure = client.lastFailure();
        QVERIFY(m_master->exec(QStringLiteral("UNLOCK TABLES")));
        QVERIFY2(waited >= seconds * 1000 - 500 && waited < seconds * 1000 + 2500,
                 qPrintable(QString::number(waited)));
        QCOMPARE(failure.value(QStringLiteral("reason")).toString(), busyText(seconds));
        QVERIFY(failure.value(QStringLiteral("unreachable")).toBool());
        QVERIFY(failure.value(QStringLiteral("busy")).toBool());

        // The lock is gone: the same call goes through.
        QVERIFY(run());
    }

    // Another session holds the writer lock all along: the write gives up once the bound is spent,
    // a few seconds in all however often it would run again, says how long it waited, and leaves
    // the master as it was.
    void writeGivesUpWithinTheBound_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("approve footprint") << "approve footprint";
        QTest::newRow("reject padstack") << "reject padstack";
        QTest::newRow("master user's approval") << "master user's approval";
        QTest::newRow("upload") << "upload";
    }
    void writeGivesUpWithinTheBound()
    {
        QFETCH(QString, call);
        g_userId = 3; // the engineer
        ZemraLocalDB db;
        ProjectBuilder p = ProjectBuilder::open(g_localDBFilePath);
        const UploadFixture::Project project = UploadFixture::build(p);
        const QString before = masterState();
        ZemraMasterDB client;
        QVERIFY(client.connectMDB());

        TestSupport::WriterLockHolder holder(*m_master);
        QVERIFY2(holder.take(), qPrintable(holder.error()));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!write(call, db, project));
        const qint64 waited = clock.elapsed();
        const QVariantMap failure = client.lastFailure();
        holder.release();

        const int bound = DefaultConnection::kMasterWriteBoundSeconds;
        QVERIFY2(waited >= bound * 1000 - 500 && waited < bound * 1000 + 2500,
                 qPrintable(QString::number(waited)));
        QCOMPARE(failure.value(QStringLiteral("reason")).toString(), writerBusyText(bound));
        QVERIFY(failure.value(QStringLiteral("busy")).toBool());
        QCOMPARE(masterState(), before);

        // The lock is gone: the same write goes through.
        QVERIFY(write(call, db, project));
    }

    // Another session holds the writer lock for a while shorter than the bound (an approval that
    // takes its time): the write waits for it and goes through.
    void writeBesideAShorterLockGoesThrough_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("after");
        QTest::newRow("upload") << "upload"
                                << "3/0,2/1 2/1,1/0 BFP,BFP,F BPS,BPS,A,B";
        QTest::newRow("approve footprint") << "approve footprint"
                                           << "3/0,2/1 2/1,2/1 BFP,BFP BPS,BPS";
    }
    void writeBesideAShorterLockGoesThrough()
    {
        QFETCH(QString, call);
        QFETCH(QString, after);
        g_userId = 3;
        ZemraLocalDB db;
        ProjectBuilder p = ProjectBuilder::open(g_localDBFilePath);
        const UploadFixture::Project project = UploadFixture::build(p);

        TestSupport::WriterLockHolder holder(*m_master);
        QVERIFY2(holder.take(6000), qPrintable(holder.error()));
        QElapsedTimer clock;
        clock.start();
        const bool ok = write(call, db, project);
        const qint64 waited = clock.elapsed();
        QVERIFY2(ok, qPrintable(ZemraMasterDB().lastFailure().value(QStringLiteral("reason")).toString()));
        QVERIFY2(waited >= 5000 && waited < DefaultConnection::kMasterWriteBoundSeconds * 1000 + 2500,
                 qPrintable(QString::number(waited)));
        if (call == QLatin1String("upload")) {
            // The engineer's upload waits for review.
            QCOMPARE(MasterSeed(m_master.get()).footprintStates(QStringLiteral("F")), QStringLiteral("1/0"));
            return;
        }
        QCOMPARE(masterState(), after);
    }

    // A project's upload meets a busy master at its first item: it ends there, within the bound,
    // says so, and sends none of the items after it.
    void projectUploadEndsAtTheFirstBusyItem()
    {
        g_userId = 3;
        ZemraLocalDB db;
        PadstackWrapper wrapper;
        wrapper.setCustomNode(QStringLiteral("BusyProject"));
        {
            ProjectBuilder p = ProjectBuilder::open(g_localDBFilePath);
            UploadFixture::build(p);
            UploadFixture::build(p, QStringLiteral("2"));
        }
        const QString before = masterState();
        TestSupport::LogCapture log;
        QSignalSpy lines(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);

        TestSupport::WriterLockHolder holder(*m_master);
        QVERIFY2(holder.take(), qPrintable(holder.error()));
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(db.insert_MasterDB(QStringLiteral("BusyProject"), -1, -1111), 0);
        const qint64 waited = clock.elapsed();
        holder.release();

        QVERIFY2(waited < DefaultConnection::kMasterWriteBoundSeconds * 1000 + 2500,
                 qPrintable(QString::number(waited)));
        QCOMPARE(masterState(), before);
        const QStringList said = TestSupport::spyStrings(lines);
        QVERIFY2(said.contains(QStringLiteral("Project Upload stopped: 3 items were not tried. %1")
                                   .arg(writerBusyText(DefaultConnection::kMasterWriteBoundSeconds))),
                 qPrintable(said.join(QLatin1Char('\n'))));
        // Only the first item was tried.
        QCOMPARE(log.lines().filter(QStringLiteral("fpRegIdList - ")).size(), 1);
        QCOMPARE(log.lines().filter(QStringLiteral("pdsRegIdList - ")).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestMasterBusy)
#include "tst_masterbusy.moc"
