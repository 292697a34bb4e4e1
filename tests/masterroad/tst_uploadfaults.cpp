#include "localdb/zemralocaldb.h"
#include "masterdb/zemramasterdb.h"
#include "masterseed.h"
#include "mastertestdb.h"
#include "models/quicklistitembase.h"
#include "models/reviewtablemodels.h"
#include "privatemasterserver.h"
#include "projectbuilder.h"
#include "shell/defaultconnection.h"
#include "shell/globals.h"
#include "testsupport.h"
#include "tree/padstackwrapper.h"
#include "uploadfixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QTcpServer>
#include <QtTest>

using TestSupport::ServerKiller;
using TestSupport::TempAppDir;

// Faults the upload and the sync must survive: the master server dies in the middle of a
// whole-project upload or of a sync, or the client points at a port where no server listens. The
// result is a failure code, the project file holds only what is true of the master, and a later
// upload or sync completes.
class TestUploadFaults : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempAppDir> m_app;
    std::unique_ptr<ProjectBuilder> m_project;
    const QString kProjectName = QStringLiteral("FaultProject");

    // The private server of the kill test (never the run's shared one).
    TestSupport::PrivateMasterServer m_server;
    QStringList m_serverCommand; // how the server was started, to start it again on its data
    QMap<QString, QString> m_serverEnv;
    QByteArray m_runConnectionFile; // the run's shared server

    // Starts the killed server again on its own data and port, watched like the first one.
    bool restartServer()
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral("bash"),
                QStringList{
                    QStringLiteral("-c"),
                    QStringLiteral(
                        "dir=$1; watch=$2; shift 2; setsid \"$@\" </dev/null >/dev/null 2>&1 & srv=$!; "
                        "echo $srv > \"$dir/server.pid\"; setsid bash -c 'while kill -0 $0 2>/dev/null && "
                        "kill -0 $1 2>/dev/null; do sleep 1; done; kill -TERM $1 2>/dev/null' $watch $srv "
                        "</dev/null >/dev/null 2>&1 &"),
                    QStringLiteral("restart"), m_server.path(),
                    QString::number(QCoreApplication::applicationPid())} +
                    m_serverCommand);
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return false;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000) {
            bool up = false;
            {
                QSqlDatabase db =
                    QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("probe"));
                db.setHostName(m_serverEnv.value(QStringLiteral("ZEMRA_MASTER_HOST")));
                db.setPort(m_serverEnv.value(QStringLiteral("ZEMRA_MASTER_PORT")).toInt());
                db.setUserName(m_serverEnv.value(QStringLiteral("ZEMRA_MASTER_USER")));
                db.setPassword(m_serverEnv.value(QStringLiteral("ZEMRA_MASTER_PASSWORD")));
                up = db.open();
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("probe"));
            if (up)
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    // A connection of the test's own to one database of the private server.
    QList<QVariantList> query(const QString &database, const QString &sql, const QVariantList &binds = {})
    {
        QList<QVariantList> out;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("check"));
            db.setHostName(m_serverEnv.value(QStringLiteral("ZEMRA_MASTER_HOST")));
            db.setPort(m_serverEnv.value(QStringLiteral("ZEMRA_MASTER_PORT")).toInt());
            db.setUserName(m_serverEnv.value(QStringLiteral("ZEMRA_MASTER_USER")));
            db.setPassword(m_serverEnv.value(QStringLiteral("ZEMRA_MASTER_PASSWORD")));
            db.setDatabaseName(database);
            if (!db.open()) {
                qWarning() << "check connection:" << db.lastError().text();
            } else {
                QSqlQuery q(db);
                q.prepare(sql);
                for (const QVariant &v : binds)
                    q.addBindValue(v);
                if (!q.exec())
                    qWarning() << "check query:" << q.lastError().text();
                while (q.next()) {
                    QVariantList row;
                    for (int i = 0; i < q.record().count(); ++i)
                        row << q.value(i);
                    out << row;
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        return out;
    }

    // Two footprints with two padstacks each, two padstacks of their own.
    void buildProject()
    {
        UploadFixture::build(*m_project);
        UploadFixture::build(*m_project, QStringLiteral("2"));
    }

    struct Item
    {
        const char *table;
        const char *key;
        const char *name;
        const char *cloud;
        const char *detailTable; // rows that belong to the item in the master, or nullptr
    };
    const QList<Item> kItems{
        {"14_fp_master", "fp_reg_id", "fp_name", "fp_reg_id_cloud", "15_fp_detail"},
        {"05_padstack_master", "pds_reg_id", "pds_name", "pds_reg_id_cloud", "06_padstack_detail"},
        {"01_pad_master", "pad_id", "pad_name", "pad_id_cloud", nullptr}};

    // (key, name, cloud id, revision_number, rev_no_cloud) of every row of an item table.
    QList<QVariantList> localItems(const Item &item)
    {
        QList<QVariantList> out;
        QSqlQuery q = m_project->exec(
            QStringLiteral("SELECT %1, %2, %3, revision_number, rev_no_cloud FROM `%4` ORDER BY %1")
                .arg(QLatin1String(item.key), QLatin1String(item.name), QLatin1String(item.cloud),
                     QLatin1String(item.table)));
        while (q.next())
            out << QVariantList{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(),
                                q.value(3).toInt(), q.value(4).toInt()};
        return out;
    }

    // Every item row is as it was, or marked as uploaded as a complete master revision of its
    // name (a footprint also approved, as the user is a master user); no name is blank and no
    // cloud id below 1 was written. With `final`, every item must be marked, and each padstack's
    // marked revision approved too.
    void verifyConsistent(const QString &database, const QMap<QString, QList<QVariantList>> &before,
                          bool final)
    {
        for (const Item &item : kItems) {
            const QList<QVariantList> now = localItems(item);
            const QList<QVariantList> was = before.value(QLatin1String(item.table));
            QCOMPARE(now.size(), was.size());
            for (int i = 0; i < now.size(); ++i) {
                const QVariantList &n = now[i];
                const QVariantList &w = was[i];
                const QString where =
                    QStringLiteral("%1 %2").arg(QLatin1String(item.table)).arg(n[1].toString());
                QVERIFY2(!n[1].toString().isEmpty(), qPrintable(where));
                QVERIFY2(n[2] == w[2] || n[2].toInt() >= 1, qPrintable(where));
                const bool marked = n[3] != w[3] || n[4] != w[4];
                if (final)
                    QVERIFY2(n[3] == n[4] && n[4].toInt() >= 1, qPrintable(where));
                if (!marked)
                    continue;
                QVERIFY2(n[3] == n[4] && n[4].toInt() >= 1, qPrintable(where));
                QVERIFY2(n[2].toInt() >= 1, qPrintable(where));
                const QList<QVariantList> row = query(
                    database,
                    QStringLiteral("SELECT %1, revision_number FROM `%2` WHERE %3 = ?")
                        .arg(QLatin1String(item.name), QLatin1String(item.table), QLatin1String(item.key)),
                    {n[2]});
                QCOMPARE(row.size(), 1);
                QCOMPARE(row[0][0].toString(), n[1].toString());
                QCOMPARE(row[0][1].toInt(), n[3].toInt());
                if (item.detailTable) {
                    const QString detailWhere = QStringLiteral("%1 = ?").arg(QLatin1String(item.key));
                    const int local = m_project->count(QLatin1String(item.detailTable), detailWhere, {n[0]});
                    const QList<QVariantList> master =
                        query(database,
                              QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE %2")
                                  .arg(QLatin1String(item.detailTable), detailWhere),
                              {n[2]});
                    QCOMPARE(master.value(0).value(0).toInt(), local);
                }
                if (item.detailTable && QLatin1String(item.table) == QLatin1String("14_fp_master")) {
                    QCOMPARE(query(database,
                                   QStringLiteral("SELECT review_status, active_status FROM `14_fp_master` "
                                                  "WHERE fp_reg_id = ?"),
                                   {n[2]}),
                             (QList<QVariantList>{{2, 1}}));
                }
                if (final && QLatin1String(item.table) == QLatin1String("05_padstack_master")) {
                    QCOMPARE(
                        query(database,
                              QStringLiteral(
                                  "SELECT pds_review_status, pds_active_status FROM `05_padstack_master` "
                                  "WHERE pds_reg_id = ?"),
                              {n[2]}),
                        (QList<QVariantList>{{2, 1}}));
                }
            }
        }
    }
    QMap<QString, QList<QVariantList>> localState()
    {
        QMap<QString, QList<QVariantList>> state;
        for (const Item &item : kItems)
            state.insert(QLatin1String(item.table), localItems(item));
        return state;
    }
    // A fresh database of the case's own on the private server, which the client then uses.
    std::unique_ptr<TestSupport::MasterTestDb> freshMaster()
    {
        qputenv("ZEMRA_MASTER_CONNECTION_FILE", m_server.connectionFile().toLocal8Bit());
        return std::make_unique<TestSupport::MasterTestDb>();
    }
    // No table of the upload holds a row in the master.
    void masterHoldsNoUploadRow(const QString &database)
    {
        for (const Item &item : kItems) {
            for (const char *table : {item.table, item.detailTable}) {
                if (table)
                    QCOMPARE(
                        query(database, QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(QLatin1String(table)))
                            .value(0)
                            .value(0)
                            .toInt(),
                        0);
            }
        }
    }
    QStringList detailRows()
    {
        return UploadFixture::snapshot(*m_project)
            .filter(QRegularExpression(QStringLiteral("^\\d+\\|\\d+\\|")));
    }

private slots:
    void initTestCase()
    {
        m_runConnectionFile = qgetenv("ZEMRA_MASTER_CONNECTION_FILE");
        QVERIFY(m_server.isValid());
        QVERIFY2(QFile::exists(m_server.script()), qPrintable(m_server.script()));
        QVERIFY(m_server.run(QStringLiteral("start")));
        QString error;
        m_serverEnv = TestSupport::readEnvFile(m_server.connectionFile(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(m_serverEnv.value(QStringLiteral("ZEMRA_MASTER_PORT")).toInt() > 0);
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(m_server.pid()));
        QVERIFY(cmdline.open(QIODevice::ReadOnly));
        for (const QByteArray &arg : cmdline.readAll().split('\0')) {
            if (!arg.isEmpty())
                m_serverCommand << QString::fromLocal8Bit(arg);
        }
        QVERIFY(m_serverCommand.size() > 3);
    }
    void cleanupTestCase() { QVERIFY(m_server.run(QStringLiteral("stop"))); }
    void init()
    {
        TestSupport::resetGlobals();
        m_app = std::make_unique<TempAppDir>();
        m_project = std::make_unique<ProjectBuilder>(m_app->filePath(QStringLiteral("p.zem")));
        g_localDBFilePath = m_project->path();
        PadstackWrapper wrapper;
        wrapper.setCustomNode(kProjectName);
        g_userId = 1; // a master user: the approvals are part of every upload
    }
    void cleanup()
    {
        TestSupport::resetGlobals();
        m_project.reset();
        m_app.reset();
    }

    void serverDiesDuringWholeProjectUpload_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("occurrence");
        QTest::newRow("after the second footprint header") << "14_fp_master MDB Inserted! " << 2;
        QTest::newRow("among the pads") << "01_pad_master MDB Inserted! " << 4;
        QTest::newRow("among the layer rows") << "06_padstack_detail MDB Inserted!" << 7;
        QTest::newRow("among the pins") << "15_fp_detail MDB Inserted!" << 4;
        QTest::newRow("in a footprint approval") << "Approved Fp: " << 2;
        QTest::newRow("at a padstack of its own") << "05_padstack_master MDB Inserted! " << 6;
        QTest::newRow("in a padstack approval") << "Approved Padstack: " << 6;
    }
    void serverDiesDuringWholeProjectUpload()
    {
        QFETCH(QString, text);
        QFETCH(int, occurrence);

        auto master = freshMaster();
        QVERIFY2(master->isValid(), qPrintable(master->errorString()));
        const QString database = master->databaseName();

        buildProject();
        const auto before = localState();
        const QStringList details = detailRows();
        ZemraLocalDB db;

        ServerKiller killer;
        const int result = killer.killingAt(text, occurrence, m_server.pid(),
                                            [&] { return db.insert_MasterDB(kProjectName, -1, -1111); });

        QVERIFY(killer.killed());
        QCOMPARE(result, 0);
        QVERIFY(!DefaultConnection::isOpenOnMySql());
        QVERIFY(restartServer());

        // The project file holds nothing the master does not.
        QCOMPARE(detailRows(), details);
        verifyConsistent(database, before, false);
        if (QTest::currentTestFailed())
            return;

        // With the server back, the upload completes, and every item is a complete, approved
        // master revision.
        QCOMPARE(db.insert_MasterDB(kProjectName, -1, -1111), 3);
        verifyConsistent(database, before, true);
        QCOMPARE(detailRows(), details);
        master.reset();
    }

    // The server dies after the second of a footprint's three pins and comes back. Nothing of
    // the footprint is left in the master, not even the padstacks and pads that went up before
    // the pins, and the project records none of them; the review has nothing to list or approve.
    // The next upload sends the footprint whole, and that revision is the one the review offers.
    void serverDiesBeforeTheLastPin()
    {
        auto master = freshMaster();
        QVERIFY2(master->isValid(), qPrintable(master->errorString()));
        const QString database = master->databaseName();
        const UploadFixture::Project p = UploadFixture::build(*m_project);
        const QStringList before = UploadFixture::snapshot(*m_project);
        g_userId = 3; // an engineer: the upload waits for review
        ZemraLocalDB db;

        ServerKiller killer;
        const int result =
            killer.killingAt(QStringLiteral("15_fp_detail MDB Inserted!"), 2, m_server.pid(),
                             [&] { return db.insert_MasterDB(QStringLiteral("F"), p.f, 1111); });
        QVERIFY(killer.killed());
        QCOMPARE(result, 0);
        QVERIFY(restartServer());

        // No row of the footprint's upload is in the master.
        masterHoldsNoUploadRow(database);
        QCOMPARE(UploadFixture::snapshot(*m_project), before);
        const auto reviewList = [] {
            FPReviewTableModel review;
            review.initData();
            QStringList out;
            for (int i = 0; i < review.rowCount(); ++i) {
                const QuickListItemBase *row = review.data(i).value<QuickListItemBase *>();
                out << row->property("Footprint").toString() + QLatin1Char('/') +
                           row->property("PendingApproval").toString();
            }
            return out;
        };
        QCOMPARE(reviewList(), QStringList());
        ZemraMasterDB librarian;
        QCOMPARE(librarian.update_Review_Status_Fp(QStringLiteral("F"), 0, 1, QStringLiteral("engineer"),
                                                   QStringLiteral("&APPROVE")),
                 -1);
        QCOMPARE(librarian.update_Review_Status_Fp(QStringLiteral("F"), 0, 1, QStringLiteral("engineer"),
                                                   QStringLiteral("&REJECT")),
                 -1);
        // The project did not take the revision for an upload of F.
        QCOMPARE(
            m_project->rows(QStringLiteral("SELECT fp_name, fp_reg_id_cloud, revision_number, rev_no_cloud "
                                           "FROM `14_fp_master`")),
            QStringList{"F|0|1|0"});

        // The next upload sends F whole; the review offers that revision, and approves it.
        QCOMPARE(db.insert_MasterDB(QStringLiteral("F"), p.f, 1111), 1);
        QCOMPARE(reviewList(), QStringList{"F/1"});
        const int whole =
            m_project->scalar(QStringLiteral("SELECT fp_reg_id_cloud FROM `14_fp_master`")).toInt();
        QCOMPARE(query(database, QStringLiteral("SELECT COUNT(*) FROM `15_fp_detail` WHERE fp_reg_id = ?"),
                       {whole})
                     .value(0)
                     .value(0)
                     .toInt(),
                 3);
        QCOMPARE(librarian.update_Review_Status_Fp(QStringLiteral("F"), 0, 1, QStringLiteral("engineer"),
                                                   QStringLiteral("&APPROVE")),
                 -5);
        QCOMPARE(query(database, QStringLiteral("SELECT revision_number, review_status, active_status FROM "
                                                "`14_fp_master` ORDER BY revision_number")),
                 (QList<QVariantList>{{1, 2, 1}}));
        master.reset();
    }

    // The server dies after an item's last row and approval, as its commit is sent: the commit
    // fails, and that is the item's failure. Nothing of the item is in the master once the server
    // is back, the project records none of it, and the next upload sends it whole.
    void failedCommitFailsTheItem_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("user");
        QTest::newRow("footprint of an engineer") << 1111 << 3;
        QTest::newRow("footprint of a master user") << 1111 << 1;
        QTest::newRow("padstack of a master user") << 2222 << 1;
    }
    void failedCommitFailsTheItem()
    {
        QFETCH(int, kind);
        QFETCH(int, user);
        auto master = freshMaster();
        QVERIFY2(master->isValid(), qPrintable(master->errorString()));
        const QString database = master->databaseName();
        const UploadFixture::Project p = UploadFixture::build(*m_project);
        const QStringList before = UploadFixture::snapshot(*m_project);
        g_userId = user;
        const QString itemName = kind == 1111 ? QStringLiteral("F") : QStringLiteral("U");
        const int id = kind == 1111 ? p.f : p.u;
        ZemraLocalDB db;
        QSignalSpy lines(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);

        ServerKiller killer;
        const int result =
            killer.killingAt(QStringLiteral("Committing the master rows of"), 1, m_server.pid(),
                             [&] { return db.insert_MasterDB(itemName, id, kind); });
        QVERIFY(killer.killed());
        QCOMPARE(result, 0);
        QCOMPARE(
            TestSupport::spyStrings(lines),
            QStringList{kind == 1111
                            ? QStringLiteral("F - Footprint Upload Failed: the master database did not take "
                                             "the footprint.")
                            : QStringLiteral("U - Padstack Upload Failed: the master database did not take "
                                             "the padstack.")});
        QVERIFY(!DefaultConnection::inMasterTransaction());
        QVERIFY(restartServer());

        masterHoldsNoUploadRow(database);
        QCOMPARE(UploadFixture::snapshot(*m_project), before);

        QCOMPARE(db.insert_MasterDB(itemName, id, kind), kind == 1111 ? 1 : 2);
        const char *states = kind == 1111 ? "SELECT revision_number, review_status, active_status FROM "
                                            "`14_fp_master`"
                                          : "SELECT revision_number, pds_review_status, pds_active_status "
                                            "FROM `05_padstack_master`";
        QCOMPARE(query(database, QString::fromLatin1(states)),
                 (QList<QVariantList>{{1, user == 1 ? 2 : 1, user == 1 ? 1 : 0}}));
        if (user != 1) {
            ZemraMasterDB librarian;
            QCOMPARE(librarian.update_Review_Status_Fp(QStringLiteral("F"), 0, 1, QStringLiteral("engineer"),
                                                       QStringLiteral("&APPROVE")),
                     -5);
        }
        master.reset();
    }

    // A sync loses the master right after it deleted the downloaded copy: the download cannot
    // follow, the sync fails, and the project file is as it was, byte for byte. With the server
    // back, the same sync succeeds.
    void syncLosingTheMasterAfterTheDeleteKeepsTheFile()
    {
        auto master = freshMaster();
        QVERIFY2(master->isValid(), qPrintable(master->errorString()));
        const UploadFixture::Project p = UploadFixture::build(*m_project);
        ZemraLocalDB db;
        QCOMPARE(db.insert_MasterDB(QStringLiteral("F"), p.f, 1111), 1);

        ProjectBuilder target(m_app->filePath(QStringLiteral("target.zem")));
        g_localDBFilePath = target.path();
        QCOMPARE(MasterSeed::download(db, true, QStringLiteral("F"), 1), 1);
        const QStringList rows = UploadFixture::snapshot(target);
        QCOMPARE(rows.size(), 3 + 2 + 5 + 1 + 3);
        const QByteArray before = TestSupport::fileBytes(target.path());

        ServerKiller killer;
        const int result =
            killer.killingAt(QStringLiteral("Local Unsynced Footprint F is Deleted"), 1, m_server.pid(),
                             [&] { return db.syncDownloadedFpAsMasterFp(QStringLiteral("F"), 1); });
        QVERIFY(killer.killed());
        QCOMPARE(result, -1);
        QVERIFY(!DefaultConnection::isOpenOnMySql());
        QVERIFY(TestSupport::fileBytes(target.path()) == before);

        QVERIFY(restartServer());
        QCOMPARE(db.syncDownloadedFpAsMasterFp(QStringLiteral("F"), 1), -5);
        QCOMPARE(UploadFixture::snapshot(target).size(), rows.size());
        QCOMPARE(MasterSeed::danglingRows(target), 0);
        master.reset();
    }

    void deadPort()
    {
        // The run's shared server serves as the one that comes back.
        qputenv("ZEMRA_MASTER_CONNECTION_FILE", m_runConnectionFile);
        auto master = std::make_unique<TestSupport::MasterTestDb>();
        QVERIFY2(master->isValid(), qPrintable(master->errorString()));

        buildProject();
        const QStringList before = UploadFixture::snapshot(*m_project);
        const int footprint =
            m_project->scalar(QStringLiteral("SELECT MIN(fp_reg_id) FROM `14_fp_master`")).toInt();
        const int padstack =
            m_project
                ->scalar(QStringLiteral("SELECT MIN(pds_reg_id) FROM `05_padstack_master` WHERE "
                                        "pds_name = 'U'"))
                .toInt();

        int deadPort = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            deadPort = probe.serverPort();
        }
        ZemraMasterDB client;
        QCOMPARE(
            client.setConnectionStrings(master->host(), deadPort, master->userName(), master->password()), 0);

        ZemraLocalDB db;
        QSignalSpy lines(&db, &ZemraLocalDB::sendLogMessage_sgnl_LDB);
        QCOMPARE(db.insert_MasterDB(kProjectName, -1, -1111), 0);
        QCOMPARE(db.insert_MasterDB(QStringLiteral("F"), footprint, 1111), 0);
        QCOMPARE(db.insert_MasterDB(QStringLiteral("U"), padstack, 2222), 0);
        QCOMPARE(UploadFixture::snapshot(*m_project), before);
        QVERIFY(TestSupport::spyStrings(lines).contains(
            QStringLiteral("F - Footprint Upload Failed: the master database did not take the footprint.")));
        QVERIFY(!g_is_master); // no verdict on the user's rights without a master

        QVERIFY(master->applyToClient());
        QCOMPARE(db.insert_MasterDB(kProjectName, -1, -1111), 3);
        QCOMPARE(master->scalar(QStringLiteral("SELECT COUNT(*) FROM `14_fp_master` WHERE review_status = 2"))
                     .toInt(),
                 2);
        QCOMPARE(master->scalar(QStringLiteral("SELECT COUNT(*) FROM `15_fp_detail`")).toInt(), 6);
        QCOMPARE(m_project->count(QStringLiteral("14_fp_master"),
                                  QStringLiteral("revision_number = rev_no_cloud AND fp_reg_id_cloud > 0")),
                 2);
        QCOMPARE(m_project->count(QStringLiteral("05_padstack_master"),
                                  QStringLiteral("revision_number = rev_no_cloud AND pds_reg_id_cloud > 0")),
                 6);
    }
};

QTEST_GUILESS_MAIN(TestUploadFaults)
#include "tst_uploadfaults.moc"
