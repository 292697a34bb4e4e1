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

#include <QElapsedTimer>
#include <QtTest>

using TestSupport::TempAppDir;

// A master that another client holds locked (its LOCK TABLES ... WRITE, taken on a connection of
// the test's own, a second session on the server): each call that needs the locked table waits
// a few seconds at most, fails, and names the master as busy, not as lost or refusing; once the
// lock is let go, the same call goes through on the same connection.
class TestMasterBusy : public TestSupport::MasterTestCase
{
    Q_OBJECT

    TempAppDir m_app;

    QString busyText() const
    {
        return QStringLiteral("The master database at %1:%2 is busy: it did not answer within 3 s. Try again "
                              "later.")
            .arg(m_master->host())
            .arg(m_master->port());
    }

protected:
    void beforeEach() override
    {
        MasterSeed s(m_master.get());
        const int pad = s.pad(QStringLiteral("BP"));
        const int pds = s.padstack(QStringLiteral("BPS"), 1);
        QVERIFY(s.layer(pds, 1, 1, pad));
        QVERIFY(s.pin(s.footprint(QStringLiteral("BFP"), 1, 2, 1, 1), pds, QStringLiteral("1"), 0.0));
        g_localDBFilePath = m_app.newProjectFile(QStringLiteral("busy%1.zem").arg(QTest::currentDataTag()));
    }
    void afterEach() override { m_master->exec(QStringLiteral("UNLOCK TABLES")); }

private slots:
    void busyMasterIsNamedWithinSeconds_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("download") << "download";
        QTest::newRow("upload") << "upload";
        QTest::newRow("library table") << "table";
    }
    void busyMasterIsNamedWithinSeconds()
    {
        QFETCH(QString, call);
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
        QVERIFY2(waited < 10000, qPrintable(QString::number(waited)));
        QCOMPARE(failure.value(QStringLiteral("reason")).toString(), busyText());
        QVERIFY(failure.value(QStringLiteral("unreachable")).toBool());

        // The lock is gone: the same call goes through.
        QVERIFY(run());
    }
};

QTEST_GUILESS_MAIN(TestMasterBusy)
#include "tst_masterbusy.moc"
